// The client's program body as it starts (shell/main.cpp), up to the end of the main window's
// first activation, linked as the client is (the shell's windows only). Prints the moment of the
// first paint, the moment the log-in is usable (stores open, first activation done; the update
// check held back), the main thread's and the process's CPU time at the first paint, and the
// shared libraries loaded by then.
#include "BenchProcess.h"
#include "CN_CommonErrorFunctions.h"
#include "DB_DatabaseConnection.h"
#include "TErrorDialog.h"
#include "W58Application.h"
#include "W58StoreErrorDialog.h"
#include "W58StoreKeys.h"
#include "W58main.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstdio>

using namespace w58::common;
using namespace w58::shell;
using namespace w58::store;

namespace {

class FirstPaint : public QObject
{
public:
    long long at = 0, threadCpu = 0, processCpu = 0;
    int libraries = 0;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && at == 0) {
            at = w58::bench::Now();
            threadCpu = w58::bench::ThreadCpuNs();
            processCpu = w58::bench::ProcessCpuNs();
            libraries = w58::bench::LoadedLibraries();
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

int main(int argc, char** argv)
{
    w58::store::BeginStartupKeys();
    TW58Application app(argc, argv);
    QTranslator qtTexts;
    const QLocale hungarian(QLocale::Hungarian, QLocale::Hungary);
    if (qtTexts.load(hungarian, QStringLiteral("qtbase"), QStringLiteral("_"),
                     QCoreApplication::applicationDirPath() + QStringLiteral("/translations")) ||
        qtTexts.load(hungarian, QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(&qtTexts);
    TMainForm::Options options = TMainForm::DefaultOptions();
    options.updateCheckDelayMs = 60000;
    TMainForm mainForm(options);
    TErrorDialog errorDialog(&mainForm);
    TDatabaseConnection database;
    w58::shell::ConnectStoreErrorDialog(database);
    mainForm.setEnabled(false);
    bool failed = false;
    database.OpenInBackground(&mainForm, [&](std::exception_ptr failure) {
        mainForm.setEnabled(true);
        w58::store::BeginTransferKeys(database.Keys());
        failed = bool(failure);
    });
    FirstPaint paint;
    mainForm.installEventFilter(&paint);
    mainForm.show();
    while (mainForm.FirstActivationPending() || !mainForm.isEnabled())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const long long ready = w58::bench::Now();
    while (paint.at == 0)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    std::printf("%lld %lld %lld %lld %d\n", paint.at, ready, paint.threadCpu, paint.processCpu,
                paint.libraries);
    return failed ? 1 : 0;
}
