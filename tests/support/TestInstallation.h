#pragma once

#include "DB_DatabaseConnection.h"
#include "W58Demo.h"

#include <QTemporaryDir>

#include <memory>

namespace W58Test {

// A complete demo installation in a temporary folder, with W58_ASZTALOS_HOME pointing at it and
// its store opened as the program opens it (key deciphered from the settings). The manufacturer's
// side lies beside it (result().serverFolder, result().ftpRootFolder).
class TestInstallation
{
public:
    struct Options
    {
        bool pictures = false;
        bool open = true; // open the store connection right away
        QString ftpHost;  // what the transfer settings point at; empty: the demo's default
    };
    TestInstallation() : TestInstallation(Options{}) {}
    explicit TestInstallation(const Options& options);
    ~TestInstallation();

    bool ok() const { return m_result.ok; }
    const w58admin::DemoResult& result() const { return m_result; }
    QString folder() const { return m_result.installFolder; }
    QString path(const QString& relative) const;
    w58::store::TDatabaseConnection& connection() { return *m_connection; }

    // Points the transfer-settings stores (update_host of row 1) at another server.
    void SetFtpHost(const QString& hostWithPort);
    // Points [PictureServer] Url of the settings at another server; the other settings stay.
    void SetPictureServer(const QString& url);

private:
    QTemporaryDir m_dir;
    w58admin::DemoResult m_result;
    std::unique_ptr<w58::store::TDatabaseConnection> m_connection;
};

} // namespace W58Test
