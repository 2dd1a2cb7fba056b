// A register of 100,000 quotes in the real register window: one keystroke in the name filter, from
// the key press to the grid painted again (the refill, the model reset, the view's own fetch and
// the paint), for a prefix that 30,000 quotes share and for a rare one. Beside them, the whole
// statement run by the sqlcipher command line on the same file: what reading every matching row
// costs the engine alone, the floor of a filter that has to look at every quote.
#include "DB_DatabaseConnection.h"
#include "DB_DatabaseFunctions.h"
#include "W58Register.h"
#include "W58RegisterRules.h"
#include "W58RunValues.h"
#include "ZelkaLabeledEdit.h"
#include "tables/W58Schema.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QProcess>
#include <QRegularExpression>
#include <QTableView>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace w58::common;
using namespace w58::shell;
using namespace w58::store;

using namespace Qt::StringLiterals;

namespace {

const QString Key = u"bench-register-key"_s;
constexpr int Quotes = 100000;
constexpr int Runs = 21;
// Three in ten begin with K; one in ten thousand is the rare one.
const QStringList Names{u"Kovács"_s,  u"Kiss"_s,  u"Nagy"_s,    u"Tóth"_s,   u"Szabó"_s,
                        u"Horváth"_s, u"Varga"_s, u"Kelemen"_s, u"Molnár"_s, u"Németh"_s};
const QString Rare = u"Zsigmond"_s;

// The statement with the filter value written in, for the command line only (the program binds it).
QString Literal(const QString& statement, const QString& value)
{
    QString quoted = value;
    quoted.replace(u"'"_s, u"''"_s);
    QString text = statement;
    text.replace(u"like ?"_s, u"like '"_s + quoted + u'\'');
    return text;
}

double CommandLineMs(const QString& file, const QString& statement)
{
    QProcess cli;
    cli.start(u"sqlcipher"_s, {file});
    cli.waitForStarted();
    // The same page cache as the program, the statement run twice (the second run warm, like the
    // program's refills), its rows written nowhere.
    cli.write((u"PRAGMA key='"_s + Key +
               u"';\nPRAGMA cache_size = -65536;\n.output /dev/null\n.timer on\n"_s + statement + u"\n"_s +
               statement + u"\n"_s)
                  .toUtf8());
    cli.closeWriteChannel();
    cli.waitForFinished(60000);
    static const QRegularExpression timer(u"Run Time: real ([0-9.]+)"_s);
    const QString out = QString::fromUtf8(cli.readAllStandardOutput());
    double last = 0;
    for (auto it = timer.globalMatch(out); it.hasNext();)
        last = it.next().captured(1).toDouble() * 1000.0; // the last one is the warm run
    return last;
}

struct Figures
{
    double min, median, max;
};

Figures Summary(std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    return {ms.front(), ms[ms.size() / 2], ms.back()};
}

void Fill()
{
    DB_DatabaseFunctions::RunStatement(u"begin"_s);
    for (const QString& s : w58::store::SchemaStatements(w58::store::StoreFile::Main))
        DB_DatabaseFunctions::RunStatement(s);
    DB_DatabaseFunctions::InsertRecord(u"w58_users"_s, {u"user_name"_s, u"pwd"_s},
                                       {u"Üzletvezető"_s, u"X"_s});
    const QStringList columns{
        u"megrendelo_neve"_s, u"megrendelo_telefonszama"_s, u"megrendelo_cime"_s, u"rogzitette"_s,
        u"rogzites_ideje"_s,  u"arajanlat_tipus"_s,         u"statusza"_s,        u"rendelesszam"_s,
        u"munka_mappa_id"_s,  u"basic_munka_id"_s};
    for (int i = 0; i < Quotes; ++i) {
        const QString name = i % 10000 == 5000 ? Rare : Names.at(i % Names.size());
        DB_DatabaseFunctions::InsertRecord(u"w58_arajanlat"_s, columns,
                                           {name + u' ' + QString::number(i), u"06 30 123 4567"_s, QString(),
                                            u"1"_s, u"2009.03.05. 14:07"_s, u"1"_s,
                                            QString::number(i % 3 == 0), QString(), u"0"_s, u"0"_s});
    }
    DB_DatabaseFunctions::RunStatement(u"commit"_s);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString file = dir.filePath(u"w58.s3db"_s);
    TDatabaseConnection db;
    db.OpenWithKey(file, Key, false);
    Fill();
    RunValues().currentUserId = u"1"_s;

    TQuoteRegister window;
    window.resize(1000, 680);
    window.show();
    QCoreApplication::processEvents();
    window.RefreshQuotes();
    auto* filter = window.findChild<TZelkaLabeledEdit*>(u"filter_megrendelo_neve"_s);
    auto* grid = window.findChild<QTableView*>(u"DBGridArajanlatok"_s);
    TLister* quotes = db.Lister(1);

    struct Case
    {
        const char* what;
        QString before; // the filter's text before the key
        QString key;
        int selected; // the row selected before the key: whether the new filter keeps it
    };
    // Newest first, the rows of the empty filter are Németh, Molnár, Kelemen, ...; those of "K" are
    // Kelemen, Kiss, Kovács, ...
    const std::vector<Case> cases{
        {"\"K\" typed, the selected quote a K one", QString(), u"K"_s, 2},
        {"\"K\" typed, the selected quote not a K one", QString(), u"K"_s, 0},
        {"\"o\" after \"K\", the selected quote stays", u"K"_s, u"o"_s, 2},
        {"\"Z\" typed, a rare prefix", QString(), u"Z"_s, 0},
        {"\"s\" after \"Z\"", u"Z"_s, u"s"_s, 0},
    };

    std::printf("register of %d quotes in the window: one keystroke to the grid painted (%d runs)\n", Quotes,
                Runs);
    std::printf("  %-44s %7s %8s %8s %8s\n", "keystroke", "rows", "min ms", "median", "max ms");
    for (const Case& c : cases) {
        std::vector<double> ms;
        int matching = 0;
        for (int r = 0; r < Runs; ++r) {
            filter->setText(c.before);
            quotes->setCurrentRow(c.selected);
            grid->viewport()->repaint();
            QCoreApplication::processEvents();

            QElapsedTimer timer;
            timer.start();
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, c.key);
            QApplication::sendEvent(filter, &press);
            QCoreApplication::processEvents(); // the view's layout and its own fetch
            grid->viewport()->repaint();
            ms.push_back(double(timer.nsecsElapsed()) / 1e6);
            QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, c.key);
            QApplication::sendEvent(filter, &release);
            if (filter->text() != c.before + c.key)
                std::fprintf(stderr, "the key did not reach the filter\n");
        }
        const QString value = w58::shell::RegisterFilterValue(c.before + c.key);
        matching =
            db.Execute(u"select count(*) from w58_arajanlat where megrendelo_neve like ? escape '\\';"_s,
                       {value})
                .rows.value(0)
                .value(0)
                .toInt();
        const Figures f = Summary(ms);
        std::printf("  %-44s %7d %8.1f %8.1f %8.1f\n", c.what, matching, f.min, f.median, f.max);
    }

    std::printf("the refill alone, on a lister no view shows (%d runs):\n", Runs);
    for (const QString& typed : {u"K"_s, u"Z"_s}) {
        std::vector<double> ms;
        for (int r = 0; r < Runs; ++r) {
            QElapsedTimer timer;
            timer.start();
            DB_DatabaseFunctions::RefreshLister(2, w58::shell::QuoteListStatement(true),
                                                {w58::shell::RegisterFilterValue(typed)});
            ms.push_back(double(timer.nsecsElapsed()) / 1e6);
        }
        const Figures f = Summary(ms);
        std::printf("  \"%s\": %8.1f %8.1f %8.1f ms\n", typed.toUtf8().constData(), f.min, f.median, f.max);
    }

    std::printf("the whole statement in the sqlcipher command line (best of 3, warm):\n");
    for (const QString& typed : {u"K"_s, u"Z"_s}) {
        const QString statement =
            Literal(w58::shell::QuoteListStatement(true), w58::shell::RegisterFilterValue(typed));
        double best = 1e9;
        for (int r = 0; r < 3; ++r)
            best = std::min(best, CommandLineMs(file, statement));
        std::printf("  \"%s\": %8.1f ms\n", typed.toUtf8().constData(), best);
    }
    return 0;
}
