#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace w58::common {

// The notice dialog: a borderless white window of 692 x 164 pixels, a picture in the top left
// corner, the message centred in maroon 16-pixel Arial across the window and "OK".
// "OK" and Esc close it. Created for one message:  TMessageDialog::Show(this, u"..."_s);
class TMessageDialog : public QDialog
{
    Q_OBJECT
public:
    static constexpr int Width = 692;
    static constexpr int Height = 164;

    explicit TMessageDialog(const QString& message, QWidget* parent = nullptr);

    // Creates the dialog, shows it modally and frees it.
    static void Show(QWidget* parent, const QString& message);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLabel* m_picture;
    QLabel* m_message;
    QPushButton* m_ok;
};

} // namespace w58::common
