// Start-up to a shown log-in screen (the 2-second update check excluded), against a minimal Qt
// program that shows one empty window; both on the offscreen platform, each a fresh process.
#include "DB_DatabaseConnection.h"
#include "ErrorDialog.h"
#include "W58Application.h"
#include "W58Demo.h"
#include "W58StoreErrorDialog.h"
#include "W58main.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

int Minimal(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(1000, 680);
    window.show();
    QCoreApplication::processEvents();
    return 0;
}

int Client(int argc, char** argv)
{
    // The program body, up to the end of the main window's first activation.
    TW58Application app(argc, argv);
    TMainForm::Options options = TMainForm::DefaultOptions();
    options.updateCheckDelayMs = 60000;
    TMainForm mainForm(options);
    TErrorDialog errorDialog(&mainForm);
    TDatabaseConnection database;
    w58::shell::ConnectStoreErrorDialog(database);
    database.Open();
    mainForm.show();
    while (mainForm.FirstActivationPending())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return 0;
}

double Run(const QString& self, const QString& mode)
{
    QElapsedTimer timer;
    timer.start();
    QProcess child;
    child.start(self, {mode});
    child.waitForFinished(60000);
    if (child.exitCode() != 0)
        std::fprintf(stderr, "%s: %s\n", qPrintable(mode), child.readAllStandardError().constData());
    return timer.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && QByteArray(argv[1]) == "--minimal")
        return Minimal(argc, argv);
    if (argc > 1 && QByteArray(argv[1]) == "--client")
        return Client(argc, argv);

    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir dir;
    const QString home = dir.filePath(u"W58_asztalos"_s);
    qputenv("W58_ASZTALOS_HOME", home.toUtf8());
    {
        QCoreApplication app(argc, argv);
        w58admin::DemoOptions demo;
        demo.installFolder = home;
        demo.pictures = false;
        if (!w58admin::BuildDemoInstallation(demo).ok)
            return 1;
        const QString self = QCoreApplication::applicationFilePath();
        double minimal = 1e9, client = 1e9;
        for (int run = 0; run < 7; ++run) {
            minimal = std::min(minimal, Run(self, u"--minimal"_s));
            client = std::min(client, Run(self, u"--client"_s));
        }
        std::printf(
            "start-up to a shown window (best of 7): minimal Qt window %.0f ms, log-in screen %.0f ms, "
            "ratio %.2f\n",
            minimal, client, client / minimal);
    }
    return 0;
}
