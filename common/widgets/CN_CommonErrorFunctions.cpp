#include "CN_CommonErrorFunctions.h"

#include "CN_CommonFunctions.h"
#include "CN_CommonMathFunctions.h"
#include "DB_DatabaseConnection.h"
#include "DB_DatabaseFunctions.h"
#include "DecipherSecret.h"
#include "ErrorDialog.h"
#include "W58InstallSettings.h"
#include "W58Platform.h"

#include <QApplication>
#include <QMessageBox>
#include <QThread>

#include <cstdio>
#include <cstdlib>
#include <functional>

using namespace Qt::StringLiterals;

namespace CN_CommonErrorFunctions {

namespace {

// Windows belong to the main thread; a transfer thread waits there until the user answered.
void OnGuiThread(const std::function<void()>& show)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!qobject_cast<QApplication*>(app)) {
        return;
    }
    if (QThread::currentThread() == app->thread())
        show();
    else
        QMetaObject::invokeMethod(app, show, Qt::BlockingQueuedConnection);
}

void WriteToStandardError(const QString& message, const QString& detail)
{
    std::fprintf(stderr, "%s\n%s\n", message.toUtf8().constData(), detail.toUtf8().constData());
}

template <class Error> bool MessageOf(const std::exception& error, QString& message)
{
    if (const auto* e = dynamic_cast<const Error*>(&error)) {
        message = e->message();
        return true;
    }
    return false;
}

} // namespace

void ShowStandardErrorBox(const QString& message, const QString& detail)
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        WriteToStandardError(message, detail);
        return;
    }
    OnGuiThread([&] {
        QMessageBox box(QMessageBox::Critical, QApplication::applicationDisplayName(), message,
                        QMessageBox::Ok);
        box.setObjectName(u"StandardErrorBox"_s);
        if (!detail.isEmpty())
            box.setInformativeText(detail);
        box.exec();
    });
}

void ShowErrorDialog(const QString& message, const QString& detail, bool fatal)
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        WriteToStandardError(message, detail);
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
    QString message;
    if (const auto* store = dynamic_cast<const DB_DatabaseFunctions::StoreError*>(&error)) {
        if (detail)
            *detail = store->statement();
        return store->message();
    }
    if (MessageOf<CN_CommonMathFunctions::ConversionError>(error, message) ||
        MessageOf<CN_CommonFunctions::FileError>(error, message) ||
        MessageOf<w58::platform::SettingsError>(error, message) ||
        MessageOf<w58::platform::PathError>(error, message) || MessageOf<SecretError>(error, message))
        return message;
    return QString::fromUtf8(error.what());
}

void ShowException(const std::exception& error)
{
    QString detail;
    const QString message = ExceptionMessage(error, &detail);
    ShowStandardErrorBox(message, detail);
}

void InstallStoreErrorDialog(TDatabaseConnection& connection)
{
    connection.SetErrorSink(
        [](const QString& message, const QString& statement, TDatabaseConnection::Severity severity) {
            ShowErrorDialog(message, statement, severity == TDatabaseConnection::Severity::Fatal);
            // The sink of a fatal failure must not return, dialog or none.
            if (severity == TDatabaseConnection::Severity::Fatal)
                std::exit(EXIT_FAILURE);
        });
}

} // namespace CN_CommonErrorFunctions
