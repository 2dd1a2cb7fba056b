/*
 * Starts the server script as a child process and learns its port from the first line it prints;
 * url() is built from that port. The script logs to a file in m_work, which requests() reads
 * afresh at each call. If the start fails m_port stays 0, so ok() must be asked before url() is
 * used.
 */
#include "TestPictureServer.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>

using namespace Qt::StringLiterals;

namespace W58Test {

TestPictureServer::TestPictureServer(const QString& root, const QStringList& arguments)
{
    QDir().mkpath(root);
    m_process.setProgram(QStringLiteral(W58_TEST_PYTHON3));
    m_process.setArguments(QStringList{QStringLiteral(W58_TEST_HTTPD_SCRIPT), u"--root"_s, root, u"--log"_s,
                                       m_work.filePath(u"log"_s), u"--watch-stdin"_s} +
                           arguments);
    m_process.setStandardErrorFile(m_work.filePath(u"errors"_s));
    m_process.start();
    if (!m_process.waitForStarted()) {
        qWarning("TestPictureServer: %s did not start", W58_TEST_PYTHON3);
        return;
    }
    const QDeadlineTimer deadline(30000);
    QByteArray output;
    while (!output.contains('\n') && !deadline.hasExpired() && m_process.state() == QProcess::Running) {
        // Waiting in steps of a second lets the loop notice a server that has ended, or the 30
        // second limit.
        m_process.waitForReadyRead(1000);
        output += m_process.readAllStandardOutput();
    }
    const QByteArray line = output.left(output.indexOf('\n')).trimmed();
    // "PORT 8123" gives 8123 from position 5; a line without that prefix leaves m_port at 0.
    if (line.startsWith("PORT "))
        m_port = line.mid(5).toInt();
    if (m_port <= 0)
        qWarning("TestPictureServer: no port (output \"%s\")", output.constData());
}

TestPictureServer::~TestPictureServer()
{
    m_process.kill();
    // Waits so that the process is gone before m_work removes the folder with its log.
    m_process.waitForFinished();
}

QUrl TestPictureServer::url() const
{
    return QUrl(u"http://127.0.0.1:%1/"_s.arg(m_port));
}

QStringList TestPictureServer::requests() const
{
    QFile log(m_work.filePath(u"log"_s));
    return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()).split(u'\n', Qt::SkipEmptyParts)
                                         : QStringList();
}

QString PictureRequestPath(const QString& article)
{
    return u"/szerelveny/pictures/small/"_s + article + u".jpg"_s;
}

} // namespace W58Test
