#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

namespace W58Test {

// The test's picture server for the life of the object: Python's http.server on a free loopback
// port serving `root` (tests/online/w58_test_httpd.py; `arguments` are its --delay and --silent).
class TestPictureServer
{
public:
    explicit TestPictureServer(const QString& root, const QStringList& arguments = {});
    ~TestPictureServer();

    bool ok() const { return m_port > 0; }
    QUrl url() const;
    // The paths asked for so far.
    QStringList requests() const;

private:
    QTemporaryDir m_work;
    QProcess m_process;
    int m_port = 0;
};

// The path the client asks for the picture of a Forest article.
QString PictureRequestPath(const QString& article);

} // namespace W58Test
