// backup DIR and restore DIR --from FILE: the backups of an installation's main store, headless,
// as the client's "Biztonsági mentések" window makes and restores them.
#include "DB_DatabaseConnection.h"
#include "DB_DatabaseFunctions.h"
#include "DecipherSecret.h"
#include "W58AdminCommands.h"
#include "W58Backup.h"
#include "W58InstallSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>

using namespace w58::platform;
using namespace w58::store;

using namespace Qt::StringLiterals;

namespace {

// Opens DIR's main store with its key and runs `work` on it; reports what failed.
int WithStore(w58admin::CommandContext& context, const QString& command, const QString& folder,
              const std::function<int(TDatabaseConnection&, const QString& backups)>& work)
{
    const QDir dir(folder);
    try {
        const auto settings = InstallSettings::LoadFrom(dir.filePath(u"W58_asztalos.ini"_s));
        const SecretPair pair = settings.StoreKey();
        const QString store = dir.filePath(u"w58.s3db"_s);
        // Checked before the connection is made, so a wrong folder or a missing store is reported
        // with the full path.
        if (!QFile::exists(store)) {
            context.err << "w58admin " << command << ": missing " << store << '\n';
            return 1;
        }
        TDatabaseConnection connection;
        connection.OpenWithKey(store, DecipherSecret(pair.text, pair.phrase), false);
        // Called inside the try block, so the three error types are also caught when the work
        // itself throws them. The connection lives only until the work returns; its result becomes
        // the exit code.
        return work(connection, dir.filePath(u"backups"_s));
    } catch (const SettingsError& e) {
        context.err << "w58admin " << command << ": " << e.message() << '\n';
    } catch (const SecretError& e) {
        context.err << "w58admin " << command << ": " << e.message() << '\n';
    } catch (const DB_DatabaseFunctions::StoreError& e) {
        context.err << "w58admin " << command << ": " << e.message() << '\n';
    }
    // Reached only after one of the handlers above has reported; exceptions of other types pass on
    // to the caller.
    return 1;
}

int Backup(w58admin::CommandContext& context)
{
    // An argument starting with "--" is refused so that a mistyped option is not taken for a
    // folder. Wrong usage ends with 2, a failed backup with 1.
    if (context.args.size() != 1 || context.args.first().startsWith(u"--"_s)) {
        context.err << "usage: w58admin backup DIR   (a checked copy of DIR/w58.s3db into DIR/backups)\n";
        return 2;
    }
    return WithStore(context, u"backup"_s, context.args.first(),
                     [&](TDatabaseConnection& db, const QString& folder) {
                         const BackupResult made = MakeBackup(db, BackupKind::Manual, folder);
                         if (!made.ok) {
                             context.err << "w58admin backup: " << made.message << '\n';
                             return 1;
                         }
                         // Only the path goes to out and messages go to err, so a script can read
                         // the result directly.
                         context.out << QDir::toNativeSeparators(made.path) << '\n';
                         return 0;
                     });
}

int Restore(w58admin::CommandContext& context)
{
    QStringList args = context.args;
    // Takes the option and its value out of the copy, so that DIR alone must remain, whether it
    // stood before or after them. A "--from" without a value gives an empty string and ends in the
    // usage message.
    const QString from = w58admin::TakeOption(args, u"--from"_s);
    if (args.size() != 1 || from.isEmpty() || args.first().startsWith(u"--"_s)) {
        context.err << "usage: w58admin restore DIR --from FILE   (DIR/w58.s3db saved as a backup first)\n";
        return 2;
    }
    return WithStore(
        context, u"restore"_s, args.first(), [&](TDatabaseConnection& db, const QString& folder) {
            // A relative FILE is resolved against the working folder, not against DIR. The folder
            // passed last is DIR/backups.
            const BackupResult restored = RestoreBackup(db, QFileInfo(from).absoluteFilePath(), folder);
            if (!restored.ok) {
                context.err << "w58admin restore: " << restored.message << '\n';
                return 1;
            }
            // This path is the saved copy of the replaced store, not the file restored from.
            context.out << "restored; the store before: " << QDir::toNativeSeparators(restored.path) << '\n';
            return 0;
        });
}

// Nothing uses these two objects by name: constructing them at program start is what enters the
// commands in the table.
const w58admin::RegisterCommand backupCommand(u"backup"_s, u"backup DIR"_s, Backup);
const w58admin::RegisterCommand restoreCommand(u"restore"_s, u"restore DIR --from FILE"_s, Restore);

} // namespace
