// The reference of bench_startup: a bare shown QWidget, built the way the client is (the same
// compiler options, Qt Widgets only). Prints, at its first paint: the moment, the moment again
// (it has no log-in to wait for), the main thread's and the process's CPU time, and the shared
// libraries loaded.
#include "BenchProcess.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include <cstdio>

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
    QApplication app(argc, argv);
    QWidget window;
    window.resize(1000, 680);
    FirstPaint paint;
    window.installEventFilter(&paint);
    window.show();
    while (paint.at == 0)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    std::printf("%lld %lld %lld %lld %d\n", paint.at, paint.at, paint.threadCpu, paint.processCpu,
                paint.libraries);
    return 0;
}
