// Start-up of the client against a minimal Qt program that shows one empty window, each a fresh
// process on the offscreen platform, paired runs: the first paint of the window, the log-in ready
// (the stores open and the main window's first activation done; the 2-second update check
// excluded), and the whole process.
#include "CN_CommonErrorFunctions.h"
#include "DB_DatabaseConnection.h"
#include "TErrorDialog.h"
#include "W58Application.h"
#include "W58Demo.h"
#include "W58StoreErrorDialog.h"
#include "W58StoreKeys.h"
#include "W58main.h"

#include <QApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

using namespace w58::common;
using namespace w58::shell;
using namespace w58::store;

using namespace Qt::StringLiterals;

namespace {

// The monotonic clock is the same for every process of the machine, so a child's moments compare
// with the parent's start.
qint64 Now()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Notes the moment of the first paint of a window.
class FirstPaint : public QObject
{
public:
    qint64 at = 0;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && at == 0)
            at = Now();
        return QObject::eventFilter(watched, event);
    }
};

int Minimal(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(1000, 680);
    FirstPaint paint;
    window.installEventFilter(&paint);
    window.show();
    while (paint.at == 0)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    std::printf("%lld %lld\n", paint.at, paint.at);
    return 0;
}

int Client(int argc, char** argv)
{
    // The program body as the client runs it, up to the end of the main window's first activation.
    w58::store::BeginStartupKeys();
    TW58Application app(argc, argv);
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
        failed = bool(failure);
    });
    FirstPaint paint;
    mainForm.installEventFilter(&paint);
    mainForm.show();
    while (mainForm.FirstActivationPending() || !mainForm.isEnabled())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const qint64 ready = Now();
    while (paint.at == 0)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    std::printf("%lld %lld\n", paint.at, ready);
    return failed ? 1 : 0;
}

struct Run
{
    double paint, ready, whole; // ms from the start of the process
};

Run Start(const QString& self, const QString& mode)
{
    QProcess child;
    const qint64 start = Now();
    child.start(self, {mode});
    child.waitForFinished(60000);
    const qint64 end = Now();
    long long paint = 0, ready = 0;
    if (child.exitCode() != 0 ||
        std::sscanf(child.readAllStandardOutput().constData(), "%lld %lld", &paint, &ready) != 2)
        std::fprintf(stderr, "%s: %s\n", qPrintable(mode), child.readAllStandardError().constData());
    return {(paint - start) / 1e6, (ready - start) / 1e6, (end - start) / 1e6};
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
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
    QCoreApplication app(argc, argv);
    w58admin::DemoOptions demo;
    demo.installFolder = home;
    demo.pictures = false;
    if (!w58admin::BuildDemoInstallation(demo).ok)
        return 1;
    const QString self = QCoreApplication::applicationFilePath();
    constexpr int Runs = 15;
    std::vector<double> minimalPaint, minimalWhole, paint, ready, whole;
    // Paired and interleaved, so that a busy machine slows both sides alike.
    for (int run = 0; run < Runs; ++run) {
        const Run minimal = Start(self, u"--minimal"_s);
        const Run client = Start(self, u"--client"_s);
        minimalPaint.push_back(minimal.paint);
        minimalWhole.push_back(minimal.whole);
        paint.push_back(client.paint);
        ready.push_back(client.ready);
        whole.push_back(client.whole);
    }
    const double anchor = Median(minimalPaint);
    std::printf("start-up, medians of %d paired runs, ms from the process start\n", Runs);
    std::printf("  empty Qt window: first paint %6.1f, whole process %6.1f\n", anchor, Median(minimalWhole));
    std::printf("  client:          first paint %6.1f (%.2fx), log-in ready %6.1f (%.2fx), whole process "
                "%6.1f (%.2fx)\n",
                Median(paint), Median(paint) / anchor, Median(ready), Median(ready) / anchor, Median(whole),
                Median(whole) / Median(minimalWhole));
    return 0;
}
