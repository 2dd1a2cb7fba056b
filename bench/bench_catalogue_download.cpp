// The two downloads of 100 MB from a loopback FTP server, each against the curl command line
// fetching the same files into the same folder in the same run (active mode both), in paired runs
// whose order alternates: a catalogue store by the catalogue download thread, and the update
// archive with its signature by the program download thread.
//
// Per download: the whole time, split by the thread's own signals into the transfer (up to
// Downloaded: connecting, receiving, writing and the file put in place) and what follows it (to
// Done: where the saving used to come), with curl's own split at its first byte; min / median /
// max over the runs; and the thread's peak memory above what the process held when it started.
//
//   bench_catalogue_download [runs]     (default 9)
#include "TestFtpServer.h"
#include "W58Platform.h"
#include "W58TransferThreads.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;
namespace online = w58::online;

namespace {

constexpr qint64 Size = 100 * 1024 * 1024;
const QString Catalogue = u"W58_CAT_BASIC.s3db"_s; // index 1: fetched only, nothing installed

qint64 StatusKiB(const char* field)
{
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qsizetype(qstrlen(field))).trimmed().split(' ').first().toLongLong();
    return 0;
}

// Starts the peak anew at what the process holds now (Linux 4.0 on); false where it can't, and
// the peak then counts from the start of the program.
bool ResetPeak()
{
    QFile clear(u"/proc/self/clear_refs"_s);
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

struct Figures
{
    std::vector<double> values;
    void Add(double value) { values.push_back(value); }
    double Min() const { return *std::min_element(values.begin(), values.end()); }
    double Max() const { return *std::max_element(values.begin(), values.end()); }
    double Median() const
    {
        std::vector<double> sorted = values;
        std::sort(sorted.begin(), sorted.end());
        const size_t n = sorted.size();
        return n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
    }
};

void Print(const char* label, const Figures& f, const char* unit = "s")
{
    std::printf("  %-34s %7.3f / %7.3f / %7.3f %s\n", label, f.Min(), f.Median(), f.Max(), unit);
}

struct ThreadRun
{
    bool ok = false;
    double total = 0;    // start to Done
    double transfer = 0; // start to Downloaded
    double peakMiB = 0;  // above the resident size at the start
};

ThreadRun RunThread(online::TTransferThread& thread)
{
    ThreadRun run;
    const bool reset = ResetPeak();
    const qint64 before = reset ? StatusKiB("VmRSS:") : StatusKiB("VmHWM:");
    QElapsedTimer timer;
    QEventLoop loop;
    QObject::connect(&thread, &online::TTransferThread::Downloaded, &loop,
                     [&] { run.transfer = timer.nsecsElapsed() / 1e9; });
    QObject::connect(&thread, &online::TTransferThread::Done, &loop, [&](bool ok, const QString& message) {
        run.total = timer.nsecsElapsed() / 1e9;
        run.ok = ok;
        if (!ok)
            std::fprintf(stderr, "download failed: %s\n", message.toUtf8().constData());
        loop.quit();
    });
    timer.start();
    thread.start();
    loop.exec();
    thread.wait();
    run.peakMiB = std::max<qint64>(StatusKiB("VmHWM:") - before, 0) / 1024.0;
    return run;
}

struct CurlRun
{
    bool ok = false;
    double total = 0;     // the process, start to end
    double firstByte = 0; // curl's own time to the first byte of the (first) file
};

CurlRun RunCurl(const TestFtpServer& server, const QStringList& remotes, const QString& folder)
{
    QStringList arguments{u"-s"_s,
                          u"--ftp-port"_s,
                          u"-"_s,
                          u"--user"_s,
                          server.user() + u':' + server.password(),
                          u"-w"_s,
                          u"%{time_starttransfer}\\n"_s};
    for (const QString& remote : remotes)
        arguments << u"-o"_s << folder + u"/curl-"_s + remote
                  << u"ftp://%1/asztalos/%2"_s.arg(server.hostWithPort(), remote);
    CurlRun run;
    QProcess curl;
    QElapsedTimer timer;
    timer.start();
    curl.start(u"curl"_s, arguments);
    curl.waitForFinished(600000);
    run.total = timer.nsecsElapsed() / 1e9;
    run.ok = curl.exitStatus() == QProcess::NormalExit && curl.exitCode() == 0;
    if (!run.ok)
        std::fprintf(stderr, "curl failed: %d\n", curl.exitCode());
    run.firstByte = curl.readAllStandardOutput().split('\n').first().toDouble();
    return run;
}

struct Comparison
{
    Figures total, transfer, after, peak, curlTotal, curlFirstByte, ratio;
};

// One paired run; false when either side failed.
bool Pair(int run, Comparison& c, const std::function<std::unique_ptr<online::TTransferThread>()>& make,
          const std::function<CurlRun()>& curl, const std::function<void()>& clean)
{
    ThreadRun t;
    CurlRun k;
    auto thread = [&] {
        clean();
        std::unique_ptr<online::TTransferThread> worker = make();
        t = RunThread(*worker);
    };
    auto other = [&] {
        clean();
        k = curl();
    };
    // Alternating, so the write-back of the previous run's 100 MB weighs on both alike.
    if (run % 2) {
        other();
        thread();
    } else {
        thread();
        other();
    }
    if (!t.ok || !k.ok)
        return false;
    c.total.Add(t.total);
    c.transfer.Add(t.transfer);
    c.after.Add((t.total - t.transfer) * 1000);
    c.peak.Add(t.peakMiB);
    c.curlTotal.Add(k.total);
    c.curlFirstByte.Add(k.firstByte);
    c.ratio.Add(k.total / t.total);
    return true;
}

void Report(const char* title, const Comparison& c, bool peakFromStart)
{
    const double mb = Size / 1048576.0;
    std::printf("%s, %.0f MB, %zu paired runs (min / median / max):\n", title, mb, c.total.values.size());
    Print("thread, start to Done", c.total);
    Print("  transfer (start to Downloaded)", c.transfer);
    Print("  after it (Downloaded to Done)", c.after, "ms");
    Print("curl, process start to end", c.curlTotal);
    Print("  curl's own time to first byte", c.curlFirstByte);
    Print("speed against curl (curl / thread)", c.ratio, "x");
    std::printf("  thread median %.0f MB/s, curl median %.0f MB/s\n", mb / c.total.Median(),
                mb / c.curlTotal.Median());
    Print(peakFromStart ? "peak memory above the program start" : "peak memory above the run's start", c.peak,
          "MB");
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int runs = std::max(argc > 1 ? std::atoi(argv[1]) : 9, 1);
    QTemporaryDir dir;
    const QString home = dir.filePath(u"W58_asztalos"_s);
    qputenv("W58_ASZTALOS_HOME", home.toUtf8());
    const QString tmp = home + u"/tmp"_s;
    QDir().mkpath(tmp);
    const QString root = dir.filePath(u"ftp"_s);
    QDir().mkpath(root + u"/asztalos"_s);
    const QString served = root + u"/asztalos/"_s;
    {
        QFile file(served + Catalogue);
        if (!file.open(QIODevice::WriteOnly))
            return 1;
        QByteArray block(1 << 20, Qt::Uninitialized);
        for (qint64 written = 0; written < Size; written += block.size()) {
            QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(block.data()), block.size() / 4);
            file.write(block);
        }
    }
    // The update archive is the same bytes under its own name.
    if (!w58::platform::LinkFile(served + Catalogue, served + u"update.zip"_s) &&
        !QFile::copy(served + Catalogue, served + u"update.zip"_s))
        return 1;
    {
        QFile signature(served + u"update.zip.sig"_s);
        if (!signature.open(QIODevice::WriteOnly) ||
            signature.write(QByteArray(online::TProgramLetoltes::SignatureSize, 's')) !=
                online::TProgramLetoltes::SignatureSize)
            return 1;
    }
    TestFtpServer server(root);
    const online::TransferSettings settings{server.hostWithPort(), server.user(), server.password(), true};
    auto clean = [&] {
        for (const QString& name : QDir(tmp).entryList(QDir::Files | QDir::Hidden))
            QFile::remove(tmp + u'/' + name);
    };
    const bool peakFromStart = !ResetPeak();

    Comparison catalogue;
    Comparison update;
    for (int run = 0; run < runs; ++run) {
        if (!Pair(
                run, catalogue,
                [&] { return std::make_unique<online::TKatalogusLetoltes>(1, settings, Size); },
                [&] { return RunCurl(server, {Catalogue}, tmp); }, clean))
            return 1;
        if (!Pair(
                run, update, [&] { return std::make_unique<online::TProgramLetoltes>(settings, Size); },
                [&] {
                    return RunCurl(server, {u"update.zip.sig"_s, u"update.zip"_s}, tmp);
                },
                clean))
            return 1;
    }
    clean();
    Report("catalogue download", catalogue, peakFromStart);
    Report("update download (archive and signature)", update, peakFromStart);
    return 0;
}
