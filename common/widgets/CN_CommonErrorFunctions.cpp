/*
 * Brings failures to the user from whichever thread they occur on. Both display functions first
 * check for a QApplication: without one the text goes to standard error, otherwise a modal dialog
 * opens through OnGuiThread, which blocks the caller until it closes. ShowException takes the same
 * path after ExceptionMessage has split the exception into message and detail.
 */
#include "CN_CommonErrorFunctions.h"

#include "TErrorDialog.h"
#include "W58AccentRoom.h"
#include "W58Error.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QThread>

#include <cstdio>
#include <cstdlib>
#include <functional>

using namespace w58::common;

using namespace Qt::StringLiterals;

namespace w58::common::CN_CommonErrorFunctions {

namespace {

// Windows belong to the main thread; a transfer thread waits there until the user answered.
void OnGuiThread(const std::function<void()>& show)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!qobject_cast<QApplication*>(app)) {
        return;
    }
    // A blocking queued call from the main thread to itself would deadlock, so there show runs
    // directly.
    if (QThread::currentThread() == app->thread())
        show();
    else
        QMetaObject::invokeMethod(app, show, Qt::BlockingQueuedConnection);
}

void WriteToStandardError(const QString& message, const QString& detail)
{
    std::fprintf(stderr, "%s\n%s\n", message.toUtf8().constData(), detail.toUtf8().constData());
}

} // namespace

void ShowStandardErrorBox(const QString& message, const QString& detail)
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        WriteToStandardError(message, detail);
        return;
    }
    // Capturing by reference works because OnGuiThread does not return while the box is open, so
    // message and detail outlive the lambda.
    OnGuiThread([&] {
        QMessageBox box(QMessageBox::Critical, QApplication::applicationDisplayName(), message,
                        QMessageBox::Ok);
        box.setObjectName(u"StandardErrorBox"_s);
        w58::kit::GiveAccentsRoom(box.findChild<QLabel*>(u"qt_msgbox_label"_s));
        if (!detail.isEmpty())
            box.setInformativeText(detail);
        box.exec();
    });
}

void ShowErrorDialog(const QString& message, const QString& detail, bool fatal)
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        WriteToStandardError(message, detail);
        // No dialog is there to end the program, so it ends here; the fatal text is enough, even
        // when fatal is false.
        if (fatal || message == TErrorDialog::FatalMessage)
            std::exit(EXIT_FAILURE);
        return;
    }
    OnGuiThread([&] {
        TErrorDialog* dialog = TErrorDialog::Instance();
        if (dialog && !dialog->isVisible()) {
            dialog->ShowModal(message, detail, fatal);
        } else {
            // The one of the run is open already (an error while it is shown): a second one.
            TErrorDialog second;
            second.ShowModal(message, detail, fatal);
        }
    });
}

QString ExceptionMessage(const std::exception& error, QString* detail)
{
    // For exceptions of other types *detail is left untouched, so ShowException passes on its
    // empty string and the box shows no second text.
    if (const auto* own = dynamic_cast<const w58::platform::W58Error*>(&error)) {
        if (detail)
            *detail = own->detail();
        return own->message();
    }
    return QString::fromUtf8(error.what());
}

void ShowException(const std::exception& error)
{
    QString detail;
    const QString message = ExceptionMessage(error, &detail);
    ShowStandardErrorBox(message, detail);
}

} // namespace w58::common::CN_CommonErrorFunctions
