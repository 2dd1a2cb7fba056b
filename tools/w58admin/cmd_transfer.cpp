// transfer-settings DIR [--host HOST[:PORT]] [--picture-url URL]: points an installation's
// transfer-settings stores at another FTP server and its pictures at another picture server (the
// run command's local servers, a test server).
#include "DB_DatabaseConnection.h"
#include "DB_DatabaseFunctions.h"
#include "DecipherSecret.h"
#include "W58AdminCommands.h"
#include "W58InstallSettings.h"

#include <QDir>
#include <QFile>

using namespace w58::platform;
using namespace w58::store;

using namespace Qt::StringLiterals;

namespace {

// Changes the FTP host, the picture address or both. The two parts are independent, but both need
// the ini file: the first takes the store key from it, the second rewrites it.
int TransferSettings(w58admin::CommandContext& context)
{
    QStringList args = context.args;
    const QString host = w58admin::TakeOption(args, u"--host"_s);
    const QString pictureUrl = w58admin::TakeOption(args, u"--picture-url"_s);
    // A DIR alone would leave nothing to change, so at least one of the two options has to be
    // given.
    if (args.size() != 1 || (host.isEmpty() && pictureUrl.isEmpty()) || args.first().startsWith(u"--"_s)) {
        context.err << "usage: w58admin transfer-settings DIR [--host HOST[:PORT]] [--picture-url URL]\n";
        return 2;
    }
    const QDir dir(args.first());
    const QString ini = dir.filePath(u"W58_asztalos.ini"_s);
    try {
        const auto settings = w58::platform::InstallSettings::LoadFrom(ini);
        const w58::platform::SecretPair pair = settings.StoreKey();
        if (!host.isEmpty()) {
            // Deciphered only when a store has to be opened; changing just the picture address
            // works without the plain key.
            const QString key = DecipherSecret(pair.text, pair.phrase);
            // Both stores open with the same key and get the same host, one after the other.
            for (const QString& name : {u"internet.s3db"_s, u"internet2.s3db"_s}) {
                const QString path = dir.filePath(name);
                if (!QFile::exists(path)) {
                    context.err << "w58admin transfer-settings: missing " << path << '\n';
                    return 1;
                }
                // Declared inside the loop so that the connection to one store is gone before the
                // next is opened. RunStatement below is not handed a connection, so this object
                // has to stay open until the statement has run.
                TDatabaseConnection connection;
                connection.OpenWithKey(path, key, false);
                // The host goes in as typed, a ":PORT" included, and only the row with id 1 is
                // changed.
                DB_DatabaseFunctions::RunStatement(u"update internet set update_host=? where internet_id=1"_s,
                                                   {host});
                context.out << name << ": update_host=" << host << '\n';
            }
        }
        if (!pictureUrl.isEmpty()) {
            // The file is written whole: every other value goes back as it was.
            w58::platform::InstallSettings::Values values;
            // Write gets a fresh Values object, so what is not copied here would be lost from the
            // ini file. Whoever adds a setting to Values has to add it to this list as well. The
            // store key goes back as the enciphered pair, not as plain text.
            values.storeKey = pair;
            values.updateArchive = settings.UpdateArchive();
            values.updatePublicKey = settings.UpdatePublicKey();
            values.pictureServerUrl = pictureUrl;
            values.manufacturerName = settings.ManufacturerName();
            values.manufacturerAddress = settings.ManufacturerAddress();
            values.manufacturerEmail = settings.ManufacturerEmail();
            values.manufacturerWeb = settings.ManufacturerWeb();
            w58::platform::InstallSettings::Write(ini, values);
            context.out << "W58_asztalos.ini: [PictureServer] Url=" << pictureUrl << '\n';
        }
        return 0;
    } catch (const w58::platform::SettingsError& e) {
        context.err << "w58admin transfer-settings: " << e.message() << '\n';
    } catch (const SecretError& e) {
        context.err << "w58admin transfer-settings: " << e.message() << '\n';
    } catch (const DB_DatabaseFunctions::StoreError& e) {
        context.err << "w58admin transfer-settings: " << e.message() << '\n';
    }
    // The three handlers print their message and end here; success has returned 0 above.
    return 1;
}

const w58admin::RegisterCommand
    transferCommand(u"transfer-settings"_s,
                    u"transfer-settings DIR [--host HOST[:PORT]] [--picture-url URL]"_s, TransferSettings);

} // namespace
