/*
 * Runs a Python FTP server as a child process for a test and lets the test read back what the
 * server saw. The constructor returns only once the child has printed its port, so a test can
 * connect at once. Log and error output go to files in a private temporary folder, which the
 * accessors read afresh on each call, even while the server runs.
 */
#include "TestFtpServer.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>

using namespace Qt::StringLiterals;

QString TestFtpServer::defaultUser()
{
    return u"asztalos_teszt"_s;
}

QString TestFtpServer::defaultPassword()
{
    return u"Jelsz0-ftp-7731"_s;
}

TestFtpServer::TestFtpServer(const QString& rootDir, const QStringList& arguments, const QString& user,
                             const QString& password)
    : m_rootDir(rootDir), m_user(user), m_password(password)
{
    if (!m_work.isValid())
        qFatal("TestFtpServer: no temporary folder for the log");
    QDir().mkpath(rootDir);

    m_process.setProgram(QStringLiteral(W58_TEST_PYTHON3));
    m_process.setArguments(QStringList{QStringLiteral(W58_TEST_FTPD_SCRIPT), u"--root"_s, rootDir,
                                       u"--user"_s, user, u"--password"_s, password, u"--log"_s,
                                       m_work.filePath(u"log"_s), u"--watch-stdin"_s} +
                           arguments);
    // Only the port line comes on the output; errors go to a file so a full pipe can never block it.
    m_process.setStandardErrorFile(m_work.filePath(u"errors"_s));
    m_process.start();
    if (!m_process.waitForStarted())
        qFatal("TestFtpServer: %s did not start", W58_TEST_PYTHON3);

    const QDeadlineTimer deadline(30000);
    QByteArray output;
    while (!output.contains('\n') && !deadline.hasExpired() && m_process.state() == QProcess::Running) {
        // Waiting in slices of at most a second lets the loop recheck the child's state and the 30
        // s limit.
        m_process.waitForReadyRead(int(std::min<qint64>(deadline.remainingTime(), 1000)));
        output += m_process.readAllStandardOutput();
    }
    const QByteArray line = output.left(output.indexOf('\n')).trimmed();
    // "PORT 40123" gives 40123; text that is no number converts to 0 and is refused as well.
    if (!line.startsWith("PORT ") || (m_port = line.mid(5).toInt()) <= 0) {
        // qFatal ends the process without running destructors, so the child is stopped here first.
        m_process.kill();
        m_process.waitForFinished();
        qFatal("TestFtpServer: the server did not say its port (output \"%s\"): %s", output.constData(),
               qPrintable(errors()));
    }
}

TestFtpServer::~TestFtpServer()
{
    stop();
}

QString TestFtpServer::host() const
{
    return u"127.0.0.1"_s;
}

QString TestFtpServer::hostWithPort() const
{
    return host() + u':' + QString::number(m_port);
}

QString TestFtpServer::log() const
{
    QFile file(m_work.filePath(u"log"_s));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QStringList TestFtpServer::commands() const
{
    QStringList result;
    for (const QString& line : log().split(u'\n', Qt::SkipEmptyParts)) {
        // "USER x" is kept, while "-> 230 ..." and "## drop RETR" are dropped.
        if (!line.startsWith(u"-> "_s) && !line.startsWith(u"## "_s))
            result << line;
    }
    return result;
}

QString TestFtpServer::errors() const
{
    QFile file(m_work.filePath(u"errors"_s));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

void TestFtpServer::stop()
{
    // May run twice, by a test and then the destructor; m_port is kept, so hostWithPort() still
    // names the now dead address.
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished();
    }
}
