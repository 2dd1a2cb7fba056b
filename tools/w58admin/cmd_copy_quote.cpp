// copy-quote [DIR] --quote N [--user ID]: copies a quote of any kind with all its lines into a new
// quote, as "Árajánlat másolása" in the register does, and prints the new quote number.
#include "CN_CommonDateFunctions.h"
#include "DB_DatabaseConnection.h"
#include "W58AdminCommands.h"
#include "W58Error.h"
#include "W58QuoteCopy.h"

#include <QFileInfo>

using namespace w58::common;
using namespace w58::store;

using namespace Qt::StringLiterals;

namespace {

// Shown when the arguments don't add up; --help prints the longer text below instead, and that one
// goes to standard output with exit code 0.
const char* const Usage = "usage: w58admin copy-quote [DIR] --quote N [--user ID]\n";

const char* const Help =
    "w58admin copy-quote [DIR] --quote N [--user ID]\n"
    "\n"
    "Copies the quote with all its lines (a kitchen job with every line table, a family quote with\n"
    "its header, pieces and lines, an other-furniture quote with its lines) into a new quote dated\n"
    "now, not ordered, for the same customer, with the stored prices, in one transaction, and\n"
    "prints the new quote number.\n"
    "\n"
    "  DIR        the installation (default: $W58_ASZTALOS_HOME, else ~/W58_asztalos)\n"
    "  --quote N  the quote number (SORSZAM in the register)\n"
    "  --user ID  the user recorded as the copy's maker (default: the original's)\n"
    "\n"
    "Exit code 0 when copied, 1 on a failure (nothing is written then), 2 on wrong usage.\n";

// The conversion runs first, so ok is already set when it is read on the right of &&. Text that is
// no number, or too large for 64 bits, gives 0 with ok false. "12" passes, while "0", "-3" and
// "12a" do not.
bool IsWholeNumber(const QString& text)
{
    bool ok = false;
    return text.toLongLong(&ok) > 0 && ok;
}

int CopyQuoteCommand(w58admin::CommandContext& context)
{
    QStringList args = context.args;
    if (w58admin::TakeFlag(args, u"--help"_s)) {
        context.out << Help;
        return 0;
    }
    const QString quoteId = w58admin::TakeOption(args, u"--quote"_s);
    const QString user = w58admin::TakeOption(args, u"--user"_s);
    // The options have been taken out of args by now, so what is left may be at most the one DIR.
    // A leftover that starts with "--" is an option this command does not know and must not be
    // mistaken for a folder.
    if (quoteId.isEmpty() || args.size() > 1 || (args.size() == 1 && args.first().startsWith(u"--"_s))) {
        context.err << Usage;
        return 2;
    }
    if (!IsWholeNumber(quoteId) || (!user.isEmpty() && !IsWholeNumber(user))) {
        context.err << "w58admin copy-quote: the quote number and the user id are whole numbers\n";
        return 2;
    }
    // Open() below takes no path, so a DIR from the command line has to reach it through the
    // environment, and this must happen before the connection is opened. Without DIR the variable
    // stays as the caller set it.
    if (args.size() == 1)
        qputenv("W58_ASZTALOS_HOME", QFileInfo(args.first()).absoluteFilePath().toLocal8Bit());

    // Declared before the connection because the sink keeps a reference to it: locals are
    // destroyed in reverse order, so the list outlives the connection that may still report into
    // it.
    QStringList failures;
    TDatabaseConnection connection;
    connection.SetErrorSink(
        [&failures](const QString& message, const QString& statement, TDatabaseConnection::Severity) {
            failures << message + u" | "_s + statement;
        });
    try {
        connection.Open();
        // Checked before copying so that the new quote can't be recorded under a user who is
        // missing or inactive. Without --user the check is skipped and the empty id goes on to
        // CopyQuote, which stands for the original's maker.
        if (!user.isEmpty() &&
            connection.Execute(u"select user_id from w58_users where active=1 and user_id=?;"_s, {user})
                .rows.isEmpty()) {
            context.err << "w58admin copy-quote: no active user " << user << '\n';
            return 1;
        }
        const w58::shell::TQuoteCopy copy =
            w58::shell::CopyQuote(connection, quoteId, user, CN_CommonDateFunctions::TimeStamp());
        // CopyQuote reports an ordinary failure by an empty quoteId and a reason rather than by an
        // exception. The store messages gathered by the sink follow, indented, since they tell
        // which statement failed.
        if (copy.quoteId.isEmpty()) {
            context.err << "w58admin copy-quote: " << copy.failure << '\n';
            for (const QString& failure : failures)
                context.err << "  " << failure << '\n';
            return 1;
        }
        context.out << copy.quoteId << '\n';
        return 0;
    } catch (const w58::platform::W58Error& e) {
        // The settings, the key or the store itself: nothing was copied.
        context.err << "w58admin copy-quote: " << e.message();
        if (!e.detail().isEmpty())
            context.err << " | " << e.detail();
        context.err << '\n';
        return 1;
    }
}

// CopyQuoteCommand has internal linkage, so this object, constructed at program start, is the way
// the rest of the tool gets at it.
const w58admin::RegisterCommand copyQuoteCommand(u"copy-quote"_s, u"copy-quote [DIR] --quote N [--user ID]"_s,
                                                 CopyQuoteCommand);

} // namespace
