/*
 * Builds a demo installation inside m_dir, then makes the connection to its store and opens it if
 * asked. The setters change the finished installation on disk: the stores by SQL, the settings
 * file by reading it and writing it anew. A failed build leaves m_connection null, so ok() must be
 * asked before connection(), which dereferences it.
 */
#include "TestInstallation.h"

#include "DB_DatabaseFunctions.h"
#include "W58InstallSettings.h"

#include <QtTest>

using namespace w58::store;

using namespace Qt::StringLiterals;

namespace W58Test {

TestInstallation::TestInstallation(const Options& options)
{
    const QString home = m_dir.filePath(u"W58_asztalos"_s);
    // Every path of the program is built from this; it must be set before any is computed.
    qputenv("W58_ASZTALOS_HOME", home.toUtf8());
    w58admin::DemoOptions demo;
    demo.installFolder = home;
    demo.serverFolder = m_dir.filePath(u"W58_asztalos-server"_s);
    demo.pictures = options.pictures;
    if (!options.ftpHost.isEmpty())
        demo.ftpHost = options.ftpHost;
    m_result = w58admin::BuildDemoInstallation(demo);
    if (!m_result.ok) {
        qWarning("demo installation failed: %s", qPrintable(m_result.error));
        return;
    }
    // Made even when options.open is false, so that the test can open it through connection() at a
    // moment of its choosing.
    m_connection = std::make_unique<TDatabaseConnection>();
    if (options.open)
        m_connection->Open();
}

TestInstallation::~TestInstallation()
{
    // The connection has to go before m_dir removes the folder its store lies in.
    m_connection.reset();
}

QString TestInstallation::path(const QString& relative) const
{
    return m_result.installFolder + u'/' + relative;
}

void TestInstallation::SetFtpHost(const QString& hostWithPort)
{
    // Its own connection, so the program's connection and its attached stores stay as they are.
    for (const QString& name : {u"internet.s3db"_s, u"internet2.s3db"_s}) {
        TDatabaseConnection own;
        own.OpenWithKey(path(name), m_result.storeKey, false);
        own.Execute(u"update internet set update_host=? where internet_id=1;"_s, {hostWithPort}, false);
    }
}

void TestInstallation::SetPictureServer(const QString& url)
{
    using w58::platform::InstallSettings;
    const QString ini = path(w58::platform::SettingsFileName());
    const InstallSettings now = InstallSettings::LoadFrom(ini);
    InstallSettings::Values values;
    // Write gets a complete set of values, so all but the address are carried over from the file.
    // A setting added to Values needs a line here too.
    values.storeKey = now.StoreKey();
    values.updateArchive = now.UpdateArchive();
    values.updatePublicKey = now.UpdatePublicKey();
    values.pictureServerUrl = url;
    values.manufacturerName = now.ManufacturerName();
    values.manufacturerAddress = now.ManufacturerAddress();
    values.manufacturerEmail = now.ManufacturerEmail();
    values.manufacturerWeb = now.ManufacturerWeb();
    InstallSettings::Write(ini, values);
}

} // namespace W58Test
