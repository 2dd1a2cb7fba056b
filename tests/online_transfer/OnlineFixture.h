#pragma once

#include "DB_DatabaseConnection.h"
#include "TestFtpServer.h"
#include "W58Demo.h"

#include <QStringList>
#include <QTemporaryDir>

#include <memory>

// A demo installation in a temporary folder, opened as the client opens it (main store keyed,
// materials and Forest catalogues attached), and the manufacturer's FTP folder served by the
// test FTP server with the demo's download account. W58_ASZTALOS_HOME points at the installation
// for the fixture's life.
class OnlineFixture
{
public:
    // attachForest: attach the Forest store as the main window's first activation does; a test
    // of the main window leaves that to the window.
    explicit OnlineFixture(bool attachForest = true);
    ~OnlineFixture();

    // Empty when the installation is ready; otherwise why not.
    QString SetupError() const { return m_error; }

    const w58admin::DemoResult& Demo() const { return m_demo; }
    w58::store::TDatabaseConnection& Db() { return *m_db; }
    QString Install(const QString& name) const { return m_demo.installFolder + u'/' + name; }
    QString Remote(const QString& name) const
    {
        return m_demo.ftpRootFolder + QStringLiteral("/asztalos/") + name;
    }

    // (Re)starts the server with the fault arguments and points internet.s3db at it. Empty on
    // success, otherwise the reason.
    QString StartServer(const QStringList& arguments = {});
    TestFtpServer& Server() { return *m_server; }
    void StopServer() { m_server.reset(); }

    // A statement on the fixture's connection; its failure is the returned text.
    QString Run(const QString& statement, const QStringList& values = {});
    QString Scalar(const QString& statement, const QStringList& values = {});
    // Attaches a store file with its key, as the program does; the failure is the returned text.
    QString Attach(const QString& path, const QString& schema);

    // What the store reported to its error sink.
    QStringList& StoreErrors() { return m_storeErrors; }

    // A copy of the installed catalogue (0 or 4) carrying `version` and, in its first board (or
    // Forest article), the name `marker`; written to `path`.
    QString MakeCatalogue(int index, const QString& version, const QString& marker, const QString& path);
    // Offers the file as the catalogue of that index on the server with its version and size
    // markers (replacing the demo's markers of that catalogue). sizeMarker < 0: the file's size.
    QString OfferCatalogue(int index, const QString& file, const QString& version, qint64 sizeMarker = -1);
    // A store keyed with another key, carrying the version row of the catalogue.
    QString MakeForeignStore(int index, const QString& version, const QString& path);

    // The first board's name in the attached materials catalogue, the first Forest article's
    // name in the attached Forest catalogue.
    QString FirstBoardName();
    QString FirstForestName();

private:
    QTemporaryDir m_root;
    QByteArray m_oldHome;
    bool m_hadHome = false;
    w58admin::DemoResult m_demo;
    std::unique_ptr<w58::store::TDatabaseConnection> m_db;
    std::unique_ptr<TestFtpServer> m_server;
    QStringList m_storeErrors;
    QString m_error;
};

// The whole file, or nothing.
QByteArray ReadWholeFile(const QString& path);
bool WriteWholeFile(const QString& path, const QByteArray& data);
