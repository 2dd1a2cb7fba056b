// Start-up of the client against a bare shown QWidget built the same way (bench_startup_client and
// bench_startup_bare, programs of their own so that each loads only what it links), each a fresh
// process on the offscreen platform, in interleaved pairs: the first paint of the window, the
// log-in usable (the stores open and the main window's first activation done; the 2-second update
// check excluded), the main thread's CPU time before the first paint, and the whole process.
// Ratios are taken within each pair; the machine may be shared.
#include "BenchPairs.h"
#include "BenchProcess.h"
#include "W58Demo.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

using namespace w58::bench;

using namespace Qt::StringLiterals;

namespace {

struct Run
{
    double paint = 0, ready = 0, whole = 0; // ms from the start of the process
    double threadCpu = 0, processCpu = 0;   // ms of CPU at the first paint
    int libraries = 0;                      // shared libraries loaded at the first paint
};

Run Start(const QString& program)
{
    QProcess child;
    const long long start = Now();
    child.start(program, {});
    child.waitForFinished(60000);
    const long long end = Now();
    long long paint = 0, ready = 0, threadCpu = 0, processCpu = 0;
    int libraries = 0;
    if (child.exitCode() != 0 ||
        std::sscanf(child.readAllStandardOutput().constData(), "%lld %lld %lld %lld %d", &paint, &ready,
                    &threadCpu, &processCpu, &libraries) != 5)
        std::fprintf(stderr, "%s: %s\n", qPrintable(program), child.readAllStandardError().constData());
    return {(paint - start) / 1e6, (ready - start) / 1e6, (end - start) / 1e6,
            threadCpu / 1e6,       processCpu / 1e6,      libraries};
}

void Print(const char* what, const std::vector<double>& client, const std::vector<double>& bare)
{
    const Spread ratio = Ratios(client, bare);
    std::printf("  %-34s client %7.1f ms, bare %7.1f ms; ratio min %.2f, median %.2f, max %.2f\n", what,
                SpreadOf(client).median, SpreadOf(bare).median, ratio.min, ratio.median, ratio.max);
}

} // namespace

int main(int argc, char** argv)
{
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
    const QDir here(QCoreApplication::applicationDirPath());
    const QString bare = here.filePath(u"bench_startup_bare"_s);
    const QString client = here.filePath(u"bench_startup_client"_s);
    constexpr int Runs = 15;
    std::vector<double> barePaint, bareCpu, bareWhole, paint, ready, cpu, processCpu, whole;
    int bareLibraries = 0, clientLibraries = 0;
    // Paired and interleaved, so that a busy machine slows both sides alike.
    for (int run = 0; run < Runs; ++run) {
        const Run b = Start(bare);
        const Run c = Start(client);
        barePaint.push_back(b.paint);
        bareCpu.push_back(b.threadCpu);
        bareWhole.push_back(b.whole);
        paint.push_back(c.paint);
        ready.push_back(c.ready);
        cpu.push_back(c.threadCpu);
        processCpu.push_back(c.processCpu);
        whole.push_back(c.whole);
        bareLibraries = b.libraries;
        clientLibraries = c.libraries;
    }
    std::printf("start-up, %d interleaved pairs, client / bare shown QWidget\n", Runs);
    Print("first paint (goal <= 1.5x)", paint, barePaint);
    Print("log-in usable / bare paint (<= 2.0x)", ready, barePaint);
    Print("main thread CPU before first paint", cpu, bareCpu);
    Print("whole process", whole, bareWhole);
    std::printf("  process CPU at the client's first paint (all threads): median %.1f ms\n",
                SpreadOf(processCpu).median);
    std::printf("  shared libraries loaded at the first paint: client %d, bare %d\n", clientLibraries,
                bareLibraries);
    return 0;
}
