#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A real FTP server (pyftpdlib, see w58_test_ftpd.py) serving rootDir on a free loopback port for
// the life of the object. Extra arguments choose faults, e.g.
//     TestFtpServer server(rootDir, {u"--drop-after"_s, u"100000"_s});
// The server logs every command it receives and every reply it sends (PASS shows as "******").
class TestFtpServer
{
public:
    static QString defaultUser();
    static QString defaultPassword();

    // Starts the server and waits until it listens; a server that can't start ends the test run.
    explicit TestFtpServer(const QString& rootDir, const QStringList& arguments = {},
                           const QString& user = defaultUser(), const QString& password = defaultPassword());
    ~TestFtpServer();
    TestFtpServer(const TestFtpServer&) = delete;
    TestFtpServer& operator=(const TestFtpServer&) = delete;

    QString host() const;
    int port() const { return m_port; }
    // "127.0.0.1:<port>", the form the transfer settings carry.
    QString hostWithPort() const;
    QString rootDir() const { return m_rootDir; }
    QString user() const { return m_user; }
    QString password() const { return m_password; }

    // The log so far: commands as received, replies prefixed "-> ", fault notes prefixed "## ".
    QString log() const;
    // The commands alone (their verbs upper-case as sent), without replies and notes.
    QStringList commands() const;
    // What the server wrote to its error output.
    QString errors() const;

    void stop();

private:
    QString m_rootDir;
    QString m_user;
    QString m_password;
    QTemporaryDir m_work;
    QProcess m_process;
    int m_port = 0;
};
