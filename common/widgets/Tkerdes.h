#pragma once

#include <QDialog>

class QFrame;
class QLabel;

namespace w58::common {
class TZelkaButton;

// The yes/no question: a borderless window with a light blue panel, the question centred in
// black and the buttons "IGEN" (blue) and "NEM" (red). The answer is yes only when "IGEN"
// was pressed; "NEM", Esc or any other way of closing answer no.
//   if (Tkerdes::Ask(this, u"Kilép a programból?"_s)) ...
class Tkerdes : public QDialog
{
    Q_OBJECT
public:
    static inline const QColor PanelColor = QColor(201, 217, 241);

    explicit Tkerdes(const QString& question, QWidget* parent = nullptr);

    bool Answer() const { return m_answer; }

    // Creates the dialog, shows it modally, returns its answer and frees it.
    static bool Ask(QWidget* parent, const QString& question);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QFrame* m_panel;
    QLabel* m_question;
    TZelkaButton* m_yes;
    TZelkaButton* m_no;
    bool m_answer = false;
};

} // namespace w58::common
