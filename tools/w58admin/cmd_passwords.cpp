// check-passwords DIR: tells, for the user passwords read from standard input, whether each still
// logs in, so the run command can say that a password changed in the client since the demo.
#include "CN_CommonFunctions.h"
#include "DB_DatabaseConnection.h"
#include "DB_DatabaseFunctions.h"
#include "DecipherSecret.h"
#include "W58AdminCommands.h"
#include "W58InstallSettings.h"

#include <QDir>
#include <QFile>

using namespace w58::common;
using namespace w58::platform;
using namespace w58::store;

using namespace Qt::StringLiterals;

namespace {

// Answers one line for each usable input line, in input order, so a caller can match answers to
// questions by the user id. The exit code tells whether the check could run, not whether the
// passwords matched.
int CheckPasswords(w58admin::CommandContext& context)
{
    const QStringList& args = context.args;
    if (args.size() != 1 || args.first().startsWith(u"--"_s)) {
        context.err << "usage: w58admin check-passwords DIR   (reads \"USER_ID PASSWORD\" lines on standard "
                       "input; prints \"USER_ID same\", \"USER_ID changed\" or \"USER_ID unknown\")\n";
        return 2;
    }
    const QDir dir(args.first());
    try {
        const auto settings = w58::platform::InstallSettings::LoadFrom(dir.filePath(u"W58_asztalos.ini"_s));
        const w58::platform::SecretPair pair = settings.StoreKey();
        const QString store = dir.filePath(u"w58.s3db"_s);
        // Tested before opening so that a wrong DIR is answered with the path that was looked for.
        if (!QFile::exists(store)) {
            context.err << "w58admin check-passwords: missing " << store << '\n';
            return 1;
        }
        TDatabaseConnection connection;
        connection.OpenWithKey(store, DecipherSecret(pair.text, pair.phrase), false);
        // The passwords come on standard input, never on the command line where others can read them.
        while (!context.in.atEnd()) {
            const QString line = context.in.readLine().trimmed();
            // The line is trimmed, so the first blank is either at position 1 or later or absent
            // (-1). "7 secret" gives 1, hence the id "7" and the password "secret". An empty line,
            // or an id without a password, is skipped without an answer.
            const qsizetype blank = line.indexOf(u' ');
            if (line.isEmpty() || blank < 1)
                continue;
            const QString id = line.left(blank);
            // The id is bound as a parameter and not pasted into the statement. Because of
            // active=1 a deactivated user gives no row and is answered "unknown", just like an id
            // that does not exist.
            const auto rows =
                connection.Execute(u"select pwd from w58_users where user_id=? and active=1;"_s, {id}, true)
                    .rows;
            const char* verdict = "unknown";
            // The store holds a digest, so the typed password is put through PasswordDigest and
            // the two digests are compared. The password is what follows the first blank, so it
            // may hold blanks itself: "7 my word" tests "my word".
            if (!rows.isEmpty())
                verdict = rows.first().value(0) == CN_CommonFunctions::PasswordDigest(line.mid(blank + 1))
                              ? "same"
                              : "changed";
            context.out << id << ' ' << verdict << '\n';
        }
        return 0;
    } catch (const w58::platform::SettingsError& e) {
        context.err << "w58admin check-passwords: " << e.message() << '\n';
    } catch (const SecretError& e) {
        context.err << "w58admin check-passwords: " << e.message() << '\n';
    } catch (const DB_DatabaseFunctions::StoreError& e) {
        context.err << "w58admin check-passwords: " << e.message() << '\n';
    }
    // Reached from the handlers above. Verdicts printed before the error stay printed, so the
    // caller has to look at the exit code as well.
    return 1;
}

const w58admin::RegisterCommand passwordsCommand(u"check-passwords"_s,
                                                 u"check-passwords DIR   (USER_ID PASSWORD lines on stdin)"_s,
                                                 CheckPasswords);

} // namespace
