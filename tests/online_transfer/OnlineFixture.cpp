/*
 * Builds a demo installation with its server folder in a temporary directory and opens its stores
 * for the online transfer tests. The constructor points W58_ASZTALOS_HOME at the installation and
 * leaves a text in m_error if a step fails; the destructor restores the variable. Tests then start
 * the FTP server, make changed or foreign catalogues and put them on offer. Most helpers return an
 * empty string for success and the error text otherwise, so steps can be chained without
 * exceptions.
 */
#include "OnlineFixture.h"

#include "CN_CommonFunctions.h"
#include "DB_DatabaseFunctions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace w58::common;
using namespace w58::store;

using namespace Qt::StringLiterals;

// An unreadable file and an empty one give the same result.
QByteArray ReadWholeFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces earlier content and fails on a short write. Empty data succeeds and leaves an empty
// file, which is how OfferCatalogue makes its markers.
bool WriteWholeFile(const QString& path, const QByteArray& data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

namespace {

// "2.15" becomes "215". The parameter is taken by value because remove() changes the string in
// place.
QString Digits(QString version)
{
    return version.remove(u'.');
}

} // namespace

OnlineFixture::OnlineFixture(bool attachForest)
{
    // Saved before anything can fail, since the destructor restores the variable even after an
    // early return.
    m_hadHome = qEnvironmentVariableIsSet("W58_ASZTALOS_HOME");
    m_oldHome = qgetenv("W58_ASZTALOS_HOME");
    if (!m_root.isValid()) {
        m_error = u"no temporary folder"_s;
        return;
    }
    w58admin::DemoOptions options;
    options.installFolder = m_root.filePath(u"W58_asztalos"_s);
    options.serverFolder = m_root.filePath(u"gyarto"_s);
    options.pictures = false;
    m_demo = w58admin::BuildDemoInstallation(options);
    if (!m_demo.ok) {
        m_error = u"demo installation: "_s + m_demo.error;
        return;
    }
    qputenv("W58_ASZTALOS_HOME", QFile::encodeName(m_demo.installFolder));

    m_db = std::make_unique<TDatabaseConnection>();
    // The sink writes to a member through this, so the connection must not outlive the fixture.
    m_db->SetErrorSink(
        [this](const QString& message, const QString& statement, TDatabaseConnection::Severity) {
            m_storeErrors << message + u": "_s + statement;
        });
    try {
        // As the client opens it: the main store with the materials catalogue, then the Forest
        // store at the main window's first activation.
        m_db->OpenWithKey(Install(u"w58.s3db"_s), m_demo.storeKey, true);
        if (attachForest)
            DB_DatabaseFunctions::AttachDatabase(Install(u"W58_FOREST.s3db"_s), u"W58_FOREST"_s);
    } catch (const DB_DatabaseFunctions::StoreError& error) {
        m_error = u"opening the store: "_s + error.message();
    }
}

OnlineFixture::~OnlineFixture()
{
    // The server and the connection go first, so their files are closed when m_root, destroyed
    // after this body, deletes the folder; Windows refuses to delete open files.
    m_server.reset();
    m_db.reset();
    // A variable that was set but empty is restored as empty, not removed.
    if (m_hadHome)
        qputenv("W58_ASZTALOS_HOME", m_oldHome);
    else
        qunsetenv("W58_ASZTALOS_HOME");
}

QString OnlineFixture::Run(const QString& statement, const QStringList& values)
{
    try {
        m_db->Execute(statement, values, false);
        return QString();
    } catch (const DB_DatabaseFunctions::StoreError& error) {
        return error.message() + u": "_s + statement;
    }
}

QString OnlineFixture::Attach(const QString& path, const QString& schema)
{
    try {
        m_db->Attach(path, schema);
        return QString();
    } catch (const DB_DatabaseFunctions::StoreError& error) {
        return error.message() + u": "_s + error.statement();
    }
}

// Three results are possible: the first column of the first row, an empty string when there is no
// row, or a text starting with "<error: ". An empty result can therefore also be an empty value.
QString OnlineFixture::Scalar(const QString& statement, const QStringList& values)
{
    try {
        const TDatabaseConnection::Result result = m_db->Execute(statement, values, true);
        return result.rows.isEmpty() ? QString() : result.rows.first().value(0);
    } catch (const DB_DatabaseFunctions::StoreError& error) {
        return u"<error: "_s + error.message() + u'>';
    }
}

QString OnlineFixture::StartServer(const QStringList& arguments)
{
    // Ends a running server before the new one starts; the assignment alone would build the new
    // one first.
    m_server.reset();
    m_server = std::make_unique<TestFtpServer>(m_demo.ftpRootFolder, arguments, m_demo.download.user,
                                               m_demo.download.password);
    // The settings store names the server; the demo's port was only a guess.
    QString failure = Attach(Install(u"internet.s3db"_s), u"beallitas"_s);
    if (!failure.isEmpty())
        return failure;
    failure = Run(u"update beallitas.internet set update_host=? where internet_id=1;"_s,
                  {m_server->hostWithPort()});
    // Detached even after a failed update, or the schema name would still be taken at the next
    // start.
    const QString detach = Run(u"detach database beallitas;"_s);
    if (!failure.isEmpty() || !detach.isEmpty())
        return failure + detach;
    return QString();
}

// Copies the installed catalogue to path, then sets its version and writes the marker into the
// item with the lowest id. FirstBoardName and FirstForestName read that same item. Index 0 is the
// materials catalogue, any other value the Forest one.
QString OnlineFixture::MakeCatalogue(int index, const QString& version, const QString& marker,
                                     const QString& path)
{
    const QString source = Install(index == 0 ? u"W58_CAT_ALAPANYAG_asztalos.s3db"_s : u"W58_FOREST.s3db"_s);
    try {
        QFile::remove(path);
        CN_CommonFunctions::CopyFileContents(source, path);
    } catch (const CN_CommonFunctions::FileError& error) {
        return error.message();
    }
    const QStringList statements =
        index == 0
            ? QStringList{u"update uj.w58_info set alapanyag_katalogus_verzio=? where info_id=1;"_s,
                          u"update uj.w58_butorlapok set megnevezes=? where butorlap_id=(select "
                          u"min(butorlap_id) "
                          u"from uj.w58_butorlapok);"_s}
            : QStringList{u"update uj.w58_info_forest set forest_katalogus_verzio=? where info_id=1;"_s,
                          u"update uj.w58_r_forest_arucikkek set megnev=? where forest_arucikk_id=(select "
                          u"min(forest_arucikk_id) from uj.w58_r_forest_arucikkek);"_s};
    if (QString failure = Attach(path, u"uj"_s); !failure.isEmpty())
        return failure;
    QString failure = Run(statements.at(0), {version});
    if (failure.isEmpty())
        failure = Run(statements.at(1), {marker});
    const QString detach = Run(u"detach database uj;"_s);
    // The first failure counts; an error of the detach is returned only if the updates went well.
    return failure.isEmpty() ? detach : failure;
}

// Puts a catalogue on the server with two empty files that carry the facts in their names. Version
// 2.15 with 4096 bytes gives "215.0" and "4096.C0" for index 0, "215.4" and "4096.C4" for the
// Forest catalogue.
QString OnlineFixture::OfferCatalogue(int index, const QString& file, const QString& version,
                                      qint64 sizeMarker)
{
    const QString remoteFolder = m_demo.ftpRootFolder + u"/asztalos"_s;
    const QString remoteName = index == 0 ? u"W58_CAT_ALAPANYAG_asztalos.s3db"_s : u"W58_FOREST.s3db"_s;
    const QString versionPattern = index == 0 ? u".0"_s : u".4"_s;
    const QString sizePattern = index == 0 ? u".C0"_s : u".C4"_s;
    for (const QString& name : QDir(remoteFolder).entryList(QDir::Files)) {
        if (name.endsWith(u".s3db"_s))
            continue;
        // Removes the old markers of this catalogue alone: for index 0 "215.0" and "4096.C0" go,
        // while "215.4" and "4096.C4" stay.
        if ((name.contains(versionPattern) && !name.contains(u".C"_s)) || name.contains(sizePattern))
            QFile::remove(remoteFolder + u'/' + name);
    }
    QFile::remove(remoteFolder + u'/' + remoteName);
    try {
        CN_CommonFunctions::CopyFileContents(file, remoteFolder + u'/' + remoteName);
    } catch (const CN_CommonFunctions::FileError& error) {
        return error.message();
    }
    // A negative value announces the real size; any other is written as given, so a test can offer
    // a size that does not fit the file.
    const qint64 size = sizeMarker < 0 ? QFileInfo(file).size() : sizeMarker;
    if (!WriteWholeFile(remoteFolder + u'/' + Digits(version) + versionPattern, {}) ||
        !WriteWholeFile(remoteFolder + u'/' + QString::number(size) + sizePattern, {}))
        return u"cannot write the markers"_s;
    return QString();
}

// Makes a store under a key of its own, with just the info table and one row holding the version,
// so it has none of the item tables.
QString OnlineFixture::MakeForeignStore(int index, const QString& version, const QString& path)
{
    // Attaching creates a missing file but would open an existing one, where the create statement
    // could meet an old table.
    QFile::remove(path);
    if (QString failure = Run(u"attach database ? as idegen key ?;"_s, {path, u"egy-masik-kulcs-9876"_s});
        !failure.isEmpty())
        return failure;
    const QStringList statements =
        index == 0
            ? QStringList{u"create table idegen.w58_info (info_id integer primary key, active integer, "
                          u"basic_katalogus_verzio text, relka_katalogus_verzio text, "
                          u"egyeb_katalogus_verzio text, alapanyag_katalogus_verzio text);"_s,
                          u"insert into idegen.w58_info values (1, 1, '', '', '', ?);"_s}
            : QStringList{u"create table idegen.w58_info_forest (info_id integer primary key, active "
                          u"integer, forest_katalogus_verzio text);"_s,
                          u"insert into idegen.w58_info_forest values (1, 1, ?);"_s};
    QString failure = Run(statements.at(0));
    if (failure.isEmpty())
        failure = Run(statements.at(1), {version});
    const QString detach = Run(u"detach database idegen;"_s);
    return failure.isEmpty() ? detach : failure;
}

// Once a catalogue from MakeCatalogue has taken the place of the attached one, this returns its
// marker.
QString OnlineFixture::FirstBoardName()
{
    return Scalar(u"select megnevezes from W58_ALAPANYAG.w58_butorlapok order by butorlap_id limit 1;"_s);
}

// Needs the Forest store attached as W58_FOREST; otherwise the result is Scalar's error text.
QString OnlineFixture::FirstForestName()
{
    return Scalar(
        u"select megnev from W58_FOREST.w58_r_forest_arucikkek order by forest_arucikk_id limit 1;"_s);
}
