// print-cutlist [DIR] --quote N [--pdf FILE] [--labels FILE]: the workshop's cut list of a kitchen
// job and the labels of its pieces written as PDFs without a window, the documents the job
// editor previews with "Szabásjegyzék" and "Címkék".
#include "DB_DatabaseConnection.h"
#include "IFACE_BASE_w58.h"
#include "KitchenCutList.h"
#include "KitchenStore.h"
#include "W58AdminCommands.h"
#include "W58Error.h"
#include "W58Platform.h"
#include "W58ReportRenderer.h"
#include "tables/W58Schema.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

using namespace w58::store;

using namespace Qt::StringLiterals;

namespace {

const char* const Usage = "usage: w58admin print-cutlist [DIR] --quote N [--pdf FILE] [--labels FILE]\n";

const char* const Help =
    "w58admin print-cutlist [DIR] --quote N [--pdf FILE] [--labels FILE]\n"
    "\n"
    "Writes the cut list of a kitchen-system quote's job (its custom boards and worktops grouped\n"
    "by material, with the edges of every side and each material's totals) and the labels of its\n"
    "pieces (A4 sheets of 3 x 8 labels of 70 x 37 mm, one per piece) as PDF files, created or\n"
    "replaced: the documents the job editor previews with \"Szabásjegyzék\" and \"Címkék\".\n"
    "\n"
    "  DIR           the installation (default: $W58_ASZTALOS_HOME, else ~/W58_asztalos)\n"
    "  --quote N     the quote number (SORSZAM in the register); it must own a kitchen job\n"
    "  --pdf FILE    where the cut list goes\n"
    "  --labels FILE where the labels go\n"
    "At least one of --pdf and --labels is given.\n"
    "\n"
    "Exit code 0 when the PDFs were written, 1 on a failure, 2 on wrong usage.\n";

std::unique_ptr<QCoreApplication> PaintingApplication(int& argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return std::make_unique<QGuiApplication>(argc, argv);
}

const QString MaterialsSchema = u"W58_ALAPANYAG"_s;

bool IsWholeNumber(const QString& text)
{
    bool ok = false;
    return text.toLongLong(&ok) > 0 && ok;
}

int PrintCutList(w58admin::CommandContext& context)
{
    QStringList args = context.args;
    if (w58admin::TakeFlag(args, u"--help"_s)) {
        context.out << Help;
        return 0;
    }
    const QString quoteId = w58admin::TakeOption(args, u"--quote"_s);
    const QString pdf = w58admin::TakeOption(args, u"--pdf"_s);
    const QString labels = w58admin::TakeOption(args, u"--labels"_s);
    if (quoteId.isEmpty() || (pdf.isEmpty() && labels.isEmpty()) || args.size() > 1 ||
        (args.size() == 1 && args.first().startsWith(u"--"_s))) {
        context.err << Usage;
        return 2;
    }
    if (!IsWholeNumber(quoteId)) {
        context.err << "w58admin print-cutlist: the quote number is a whole number\n";
        return 2;
    }
    if (args.size() == 1)
        qputenv("W58_ASZTALOS_HOME", QFileInfo(args.first()).absoluteFilePath().toLocal8Bit());

    QStringList failures;
    TDatabaseConnection connection;
    connection.SetErrorSink(
        [&failures](const QString& message, const QString& statement, TDatabaseConnection::Severity) {
            failures << message + u" | "_s + statement;
        });
    const auto fail = [&context](const QString& message) {
        context.err << "w58admin print-cutlist: " << message << '\n';
        return 1;
    };
    try {
        connection.Open();
        if (!connection.IsAttached(MaterialsSchema))
            return fail(u"Hiányzik az alapanyag katalógus (%1)!"_s.arg(QDir::toNativeSeparators(
                w58::platform::InstallPath(w58::store::StoreFileName(w58::store::StoreFile::Materials)))));
        const auto quote = IFACE_BASE_w58::Get<Ttable_w58_arajanlat>(quoteId);
        if (!quote || quote->active != u"1"_s)
            return fail(u"no quote %1"_s.arg(quoteId));
        const QString jobId = w58::kitchen::FirstActiveJobOfQuote(quoteId);
        if (quote->arajanlat_tipus != u"1"_s || jobId.isEmpty())
            return fail(u"quote %1 has no kitchen job"_s.arg(quoteId));

        const w58::kitchen::TCutList list = w58::kitchen::CutListOfJob(quoteId, jobId);
        // A statement that failed left a part out: such a list is not the job's.
        if (!failures.isEmpty())
            return fail(failures.join(u'\n'));
        const std::pair<QString, w58::report::Document> outputs[] = {
            {pdf, pdf.isEmpty() ? w58::report::Document() : w58::kitchen::CutListDocument(list)},
            {labels, labels.isEmpty() ? w58::report::Document() : w58::kitchen::LabelDocument(list)}};
        for (const auto& [path, document] : outputs) {
            if (path.isEmpty())
                continue;
            QString error;
            if (!w58::report::WritePdf(document, path, &error))
                return fail(error);
            context.out << "quote " << quoteId << ": " << path << '\n';
        }
        return 0;
    } catch (const w58::platform::W58Error& e) {
        return fail(e.detail().isEmpty() ? e.message() : e.message() + u" | "_s + e.detail());
    }
}

const w58admin::RegisterCommand
    printCutListCommand(u"print-cutlist"_s, u"print-cutlist [DIR] --quote N [--pdf FILE] [--labels FILE]"_s,
                        PrintCutList, PaintingApplication);

} // namespace
