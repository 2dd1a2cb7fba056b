#pragma once

#include <QString>

#include <exception>

// How failures reach the user. All of these may be called from any thread: the dialog is
// shown on the main thread and the caller waits until it is closed.
namespace w58::common::CN_CommonErrorFunctions {

// The standard error box of what the program does not handle itself (an uncaught error):
// the message and, under it, the detail. The step that failed has ended; the program goes on.
void ShowStandardErrorBox(const QString& message, const QString& detail = QString());

// The error dialog of the run (TErrorDialog::Instance(); a dialog of its own when there is
// none or that one is open already). With the fatal message, or fatal set, the program ends
// after "OK".
void ShowErrorDialog(const QString& message, const QString& detail = QString(), bool fatal = false);

// The user's text of an error: message() of the program's own errors (and their detail, a failed
// statement's text), otherwise what() read as UTF-8.
QString ExceptionMessage(const std::exception& error, QString* detail = nullptr);

// Shows the error in the standard error box.
void ShowException(const std::exception& error);

} // namespace w58::common::CN_CommonErrorFunctions
