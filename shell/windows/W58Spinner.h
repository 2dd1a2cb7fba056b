#pragma once

#include <QTimer>
#include <QWidget>

namespace w58::shell {

// The animated picture of the update check: a turning ring of dots while the server is asked.
class TW58Spinner : public QWidget
{
    Q_OBJECT
public:
    explicit TW58Spinner(QWidget* parent = nullptr);

    void SetAnimated(bool animated);
    bool Animated() const { return m_timer.isActive(); }
    QSize sizeHint() const override { return {32, 32}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QTimer m_timer;
    int m_step = 0;
};

} // namespace w58::shell
