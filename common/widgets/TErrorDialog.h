#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace w58::common {

// The error dialog of failed statements: caption "Hiba", the message in bold red, the detail
// (the statement) in a read-only memo that is hidden when there is none, and "OK".
// The program body creates one for the whole run; ShowError uses it from any thread.
// After the fatal message, "OK" ends the program.
class TErrorDialog : public QDialog
{
    Q_OBJECT
public:
    static inline const QString FatalMessage =
        QStringLiteral("Végzetes hiba történt, ezért program működése leáll!");

    explicit TErrorDialog(QWidget* parent = nullptr);
    ~TErrorDialog() override;

    // The instance of the run: the first one created and still alive, or nullptr.
    static TErrorDialog* Instance();

    // Shows the dialog modally with the message and the detail. With the fatal message (or
    // fatal set), the program ends with exit code 1 once "OK" is pressed.
    void ShowModal(const QString& message, const QString& detail = QString(), bool fatal = false);

    QString Message() const;
    QString Detail() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLabel* m_message;
    QPlainTextEdit* m_detail;
    QPushButton* m_ok;
};

} // namespace w58::common
