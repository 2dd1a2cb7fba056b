// A 100 MB catalogue store fetched from a loopback FTP server by the catalogue download thread,
// against the curl command line fetching the same file into the same folder in the same run (active
// mode both).
// Reports throughput and the thread's peak memory above what the process held before.
#include "TestFtpServer.h"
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

using namespace Qt::StringLiterals;

namespace {

constexpr qint64 Size = 100 * 1024 * 1024;
const QString Remote = u"W58_CAT_BASIC.s3db"_s; // fetched only, nothing installed

qint64 PeakKiB()
{
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString home = dir.filePath(u"W58_asztalos"_s);
    qputenv("W58_ASZTALOS_HOME", home.toUtf8());
    QDir().mkpath(home + u"/tmp"_s);
    const QString root = dir.filePath(u"ftp"_s);
    QDir().mkpath(root + u"/asztalos"_s);
    {
        QFile file(root + u"/asztalos/"_s + Remote);
        file.open(QIODevice::WriteOnly);
        QByteArray block(1 << 20, Qt::Uninitialized);
        for (qint64 written = 0; written < Size; written += block.size()) {
            QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(block.data()), block.size() / 4);
            file.write(block);
        }
    }
    TestFtpServer server(root);
    w58::online::TransferSettings settings{server.hostWithPort(), server.user(), server.password(), true};

    const qint64 baseline = PeakKiB();
    double threadBest = 1e9, curlBest = 1e9;
    for (int run = 0; run < 3; ++run) {
        QElapsedTimer timer;
        timer.start();
        w58::online::TKatalogusLetoltes thread(1, settings, Size);
        QEventLoop loop;
        bool ok = false;
        QObject::connect(&thread, &w58::online::TTransferThread::Done, &loop,
                         [&](bool success, const QString& m) {
                             ok = success;
                             if (!success)
                                 std::fprintf(stderr, "download failed: %s\n", m.toUtf8().constData());
                             loop.quit();
                         });
        thread.start();
        loop.exec();
        thread.wait();
        threadBest = std::min(threadBest, timer.nsecsElapsed() / 1e9);
        if (!ok)
            return 1;

        QProcess curl;
        timer.restart();
        curl.start(u"curl"_s, {u"-s"_s, u"--ftp-port"_s, u"-"_s, u"-o"_s, home + u"/tmp/curl-"_s + Remote,
                               u"--user"_s, server.user() + u':' + server.password(),
                               u"ftp://%1/asztalos/%2"_s.arg(server.hostWithPort(), Remote)});
        curl.waitForFinished(600000);
        curlBest = std::min(curlBest, timer.nsecsElapsed() / 1e9);
        if (curl.exitCode() != 0)
            std::fprintf(stderr, "curl failed: %d\n", curl.exitCode());
    }
    const double mb = Size / 1048576.0;
    std::printf(
        "catalogue download of %.0f MB (best of 3): thread %.2f s (%.0f MB/s), curl %.2f s (%.0f MB/s), "
        "throughput ratio %.2f\n",
        mb, threadBest, mb / threadBest, curlBest, mb / curlBest, curlBest / threadBest);
    std::printf("peak memory above the start: %.1f MB (file %.0f MB, limit file + 50 MB)\n",
                (PeakKiB() - baseline) / 1024.0, mb);
    return 0;
}
