// print-quote [DIR] --quote N --pdf FILE [--user ID]: the printed quote of a kitchen job, of a
// furniture-family quote or of an other-furniture quote written as a PDF without a window, the
// very document the editor previews, so a print can be checked and scripted.
#include "CN_CommonErrorFunctions.h"
#include "DB_DatabaseConnection.h"
#include "FamilyQuote.h"
#include "FamilyQuotePrint.h"
#include "IFACE_BASE_w58.h"
#include "KitchenQuote.h"
#include "KitchenStore.h"
#include "OtherQuotePrint.h"
#include "W58AdminCommands.h"
#include "W58Error.h"
#include "W58Platform.h"
#include "W58ReportRenderer.h"
#include "tables/W58Schema.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

using namespace w58::common;
using namespace w58::store;

using namespace Qt::StringLiterals;

namespace {

const char* const Usage = "usage: w58admin print-quote [DIR] --quote N --pdf FILE [--user ID]\n";

const char* const Help =
    "w58admin print-quote [DIR] --quote N --pdf FILE [--user ID]\n"
    "\n"
    "Writes the printed quote of a kitchen-system quote, a furniture-family quote or an\n"
    "other-furniture quote as a PDF file (created or replaced), the same document its editor\n"
    "previews and prints with \"Nyomtat\" (a family quote with the worktop runs its editor shows).\n"
    "\n"
    "  DIR        the installation (default: $W58_ASZTALOS_HOME, else ~/W58_asztalos)\n"
    "  --quote N  the quote number (SORSZAM in the register); a kitchen-system quote must own a\n"
    "             kitchen job\n"
    "  --pdf FILE where the PDF goes\n"
    "  --user ID  the user printed as \"Nyomtatta:\" on a kitchen quote (default: the active user\n"
    "             with the lowest id, the one the client logs in as)\n"
    "\n"
    "No window opens: the document is painted on Qt's offscreen platform unless QT_QPA_PLATFORM\n"
    "names another. Exit code 0 when the PDF was written, 1 on a failure, 2 on wrong usage.\n";

// Fonts come with a GUI application; no window is ever shown, so no display is needed.
std::unique_ptr<QCoreApplication> PaintingApplication(int& argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return std::make_unique<QGuiApplication>(argc, argv);
}

// The schema the store connection attaches the materials catalogue under.
const QString MaterialsSchema = u"W58_ALAPANYAG"_s;

bool IsWholeNumber(const QString& text)
{
    bool ok = false;
    return text.toLongLong(&ok) > 0 && ok;
}

// Writes a prepared document, unless a statement failed while it was prepared (a section would be
// missing: such a print is not the quote).
int WriteDocument(w58admin::CommandContext& context, const QString& quoteId,
                  const w58::report::Document& document, const QString& pdf, const QStringList& failures)
{
    QString error;
    if (failures.isEmpty() && w58::report::WritePdf(document, pdf, &error)) {
        context.out << "quote " << quoteId << ": " << pdf << '\n';
        return 0;
    }
    context.err << "w58admin print-quote: " << (failures.isEmpty() ? error : failures.join(u'\n')) << '\n';
    return 1;
}

// The family quote prints the worktop runs as its editor shows them, from the same rules.
int PrintFamilyQuote(w58admin::CommandContext& context, const QString& quoteId, const QString& pdf,
                     const QStringList& failures)
{
    const bool baseWorktop = w58::families::HeaderStrip(quoteId).baseWorktop;
    const QStringList groups =
        w58::families::PrintedGroupTexts(w58::families::GroupLabels(quoteId, baseWorktop));
    return WriteDocument(context, quoteId, w58::families::PrepareFamilyQuote(quoteId, groups), pdf, failures);
}

// The other-furniture quote prints with the customer name the quote holds, as its editor shows it.
int PrintOtherQuote(w58admin::CommandContext& context, const Ttable_w58_arajanlat& quote, const QString& pdf,
                    const QStringList& failures)
{
    const w58::other::OtherQuotePrint prepared =
        w58::other::PrepareOtherQuote(quote.arajanlat_id, quote.megrendelo_neve);
    return WriteDocument(context, quote.arajanlat_id, prepared.document, pdf, failures);
}

int PrintQuote(w58admin::CommandContext& context)
{
    QStringList args = context.args;
    if (w58admin::TakeFlag(args, u"--help"_s)) {
        context.out << Help;
        return 0;
    }
    const QString quoteId = w58admin::TakeOption(args, u"--quote"_s);
    const QString pdf = w58admin::TakeOption(args, u"--pdf"_s);
    const QString userOption = w58admin::TakeOption(args, u"--user"_s);
    if (quoteId.isEmpty() || pdf.isEmpty() || args.size() > 1 ||
        (args.size() == 1 && args.first().startsWith(u"--"_s))) {
        context.err << Usage;
        return 2;
    }
    if (!IsWholeNumber(quoteId) || (!userOption.isEmpty() && !IsWholeNumber(userOption))) {
        context.err << "w58admin print-quote: the quote number and the user id are whole numbers\n";
        return 2;
    }
    // The store and the catalogues are found through the install folder, as the client finds them.
    if (args.size() == 1)
        qputenv("W58_ASZTALOS_HOME", QFileInfo(args.first()).absoluteFilePath().toLocal8Bit());

    QStringList failures;
    TDatabaseConnection connection;
    connection.SetErrorSink(
        [&failures](const QString& message, const QString& statement, TDatabaseConnection::Severity) {
            failures << message + u" | "_s + statement;
        });
    const auto fail = [&context](const QString& message) {
        context.err << "w58admin print-quote: " << message << '\n';
        return 1;
    };
    try {
        connection.Open();
        // Every print names catalogue rows. Without the catalogue each of its statements would fail
        // on its own; the client names the missing file instead, and so does this.
        if (!connection.IsAttached(MaterialsSchema))
            return fail(u"Hiányzik az alapanyag katalógus (%1)!"_s.arg(QDir::toNativeSeparators(
                w58::platform::InstallPath(w58::store::StoreFileName(w58::store::StoreFile::Materials)))));
        const auto quote = IFACE_BASE_w58::Get<Ttable_w58_arajanlat>(quoteId);
        if (!quote || quote->active != u"1"_s)
            return fail(u"no quote %1"_s.arg(quoteId));
        if (quote->arajanlat_tipus == u"2"_s)
            return PrintFamilyQuote(context, quoteId, pdf, failures);
        if (quote->arajanlat_tipus == u"3"_s)
            return PrintOtherQuote(context, *quote, pdf, failures);
        if (quote->arajanlat_tipus != u"1"_s)
            return fail(u"quote %1 is of no kind that prints (arajanlat_tipus %2)"_s.arg(
                quoteId, quote->arajanlat_tipus));
        const QString jobId = w58::kitchen::FirstActiveJobOfQuote(quoteId);
        if (jobId.isEmpty())
            return fail(u"quote %1 has no kitchen job"_s.arg(quoteId));

        QString userName;
        if (userOption.isEmpty()) {
            const Ttable_w58_usersArray users =
                IFACE_BASE_w58::List<Ttable_w58_users>(u"active=1"_s, u"user_id"_s);
            if (IFACE_BASE_w58::High(users) < 1)
                return fail(u"the installation has no active user"_s);
            userName = users[1].user_name;
        } else {
            const auto user = IFACE_BASE_w58::Get<Ttable_w58_users>(userOption);
            if (!user || user->active != u"1"_s)
                return fail(u"no active user %1"_s.arg(userOption));
            userName = user->user_name;
        }

        const w58::kitchen::KitchenQuote prepared =
            w58::kitchen::PrepareKitchenQuote(quoteId, jobId, userName);
        return WriteDocument(context, quoteId, prepared.document, pdf, failures);
    } catch (const std::exception& e) {
        QString detail;
        const QString message = CN_CommonErrorFunctions::ExceptionMessage(e, &detail);
        return fail(detail.isEmpty() ? message : message + u" | "_s + detail);
    }
}

const w58admin::RegisterCommand printQuoteCommand(u"print-quote"_s,
                                                  u"print-quote [DIR] --quote N --pdf FILE [--user ID]"_s,
                                                  PrintQuote, PaintingApplication);

} // namespace
