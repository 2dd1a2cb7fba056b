// A register of 100,000 and of 1,000,000 quotes in the real register window: one keystroke in the
// name filter, from the key press to the grid painted again (the refill, the model reset, the view's
// own fetch and the paint), for prefixes that many quotes share, for a rare one, and for ones near
// the count where the register changes its way of reading (store::RegisterKeyRange, FewQuotes).
// Beside them, the time the opening takes to key a store of an earlier version, and the whole
// statement run by the sqlcipher command line on the same file: what reading every matching row
// costs the engine alone.
#include "DB_DatabaseConnection.h"
#include "DB_DatabaseFunctions.h"
#include "W58Register.h"
#include "W58RegisterRules.h"
#include "W58RegisterSearch.h"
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
constexpr int Runs = 21;
// Three in ten begin with K; one in ten thousand is the rare one; one in 120 a name just more
// frequent than FewQuotes at a million quotes (the register reads it newest first, at its sparsest).
// The numbers after the names bunch their beginnings: "Kovács 1" is shared by the quotes 100,000 to
// 199,999 and hardly any newer one.
const QStringList Names{u"Kovács"_s,  u"Kiss"_s,  u"Nagy"_s,    u"Tóth"_s,   u"Szabó"_s,
                        u"Horváth"_s, u"Varga"_s, u"Kelemen"_s, u"Molnár"_s, u"Németh"_s};
const QString Rare = u"Zsigmond"_s;
const QString Sparse = u"Zámbó"_s;

// The statement with the values written in, in order, for the command line only (the program binds
// them). None of the statement's own texts holds a "?".
QString Literal(const QString& statement, const QStringList& values)
{
    QString text;
    int next = 0;
    for (const QChar c : statement) {
        if (c != u'?') {
            text += c;
            continue;
        }
        QString quoted = values.value(next++);
        quoted.replace(u"'"_s, u"''"_s);
        text += u'\'' + quoted + u'\'';
    }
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

void Fill(int quotes)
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
    for (int i = 0; i < quotes; ++i) {
        const QString name = i % 10000 == 5000 ? Rare : i % 120 == 31 ? Sparse : Names.at(i % Names.size());
        DB_DatabaseFunctions::InsertRecord(u"w58_arajanlat"_s, columns,
                                           {name + u' ' + QString::number(i), u"06 30 123 4567"_s, QString(),
                                            u"1"_s, u"2009.03.05. 14:07"_s, u"1"_s,
                                            QString::number(i % 3 == 0), QString(), u"0"_s, u"0"_s});
    }
    DB_DatabaseFunctions::RunStatement(u"commit"_s);
}

void Run(int quotes)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(u"w58.s3db"_s);
    std::printf("\n== %d quotes ==\n", quotes);
    {
        TDatabaseConnection maker;
        maker.OpenWithKey(file, Key, false);
        QElapsedTimer timer;
        timer.start();
        Fill(quotes); // on a connection opened before the tables: no keys kept, as by an earlier version
        std::printf("filled in %.1f s\n", double(timer.elapsed()) / 1000.0);
        maker.Execute(u"drop table if exists w58_arajanlat_kereso;"_s, {}, false);
    }
    TDatabaseConnection db;
    db.MakeInstance();
    QElapsedTimer opening;
    opening.start();
    db.OpenWithKey(file, Key, false);
    std::printf("opening a store without the key table, the keys made: %.1f ms\n",
                double(opening.nsecsElapsed()) / 1e6);
    RunValues().currentUserId = u"1"_s;

    TQuoteRegister window;
    window.resize(1000, 680);
    window.show();
    QCoreApplication::processEvents();
    window.RefreshQuotes();
    auto* filter = window.findChild<TZelkaLabeledEdit*>(u"filter_megrendelo_neve"_s);
    auto* grid = window.findChild<QTableView*>(u"DBGridArajanlatok"_s);
    TLister* quotes1 = db.Lister(1);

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
        {"\"1\" after \"Kovács \": few, by the index", u"Kovács "_s, u"1"_s, 0},
        {"\"2\" after \"Kovács 1\"", u"Kovács 1"_s, u"2"_s, 0},
        {"\"Z\" typed", QString(), u"Z"_s, 0},
        {"\"a\" after \"Z\": sparse, newest first", u"Z"_s, u"a"_s, 0},
        {"\"s\" after \"Z\": rare", u"Z"_s, u"s"_s, 0},
        {"\"x\" after \"Zs\": none", u"Zs"_s, u"x"_s, 0},
    };

    std::printf("one keystroke to the grid painted (%d runs)\n", Runs);
    std::printf("  %-44s %7s %8s %8s %8s\n", "keystroke", "rows", "min ms", "median", "max ms");
    for (const Case& c : cases) {
        std::vector<double> ms;
        for (int r = 0; r < Runs; ++r) {
            filter->setText(c.before);
            quotes1->setCurrentRow(c.selected);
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
        const int matching =
            db.Execute(u"select count(*) from w58_arajanlat where w58_begins(megrendelo_neve, ?);"_s,
                       {c.before + c.key})
                .rows.value(0)
                .value(0)
                .toInt();
        const Figures f = Summary(ms);
        std::printf("  %-44s %7d %8.1f %8.1f %8.1f\n", c.what, matching, f.min, f.median, f.max);
    }

    std::printf("the refill alone, on a lister no view shows (%d runs):\n", Runs);
    const QStringList typedOnes{u"K"_s, u"Kovács 1"_s, u"Za"_s, u"Z"_s};
    for (const QString& typed : typedOnes) {
        std::vector<double> ms;
        for (int r = 0; r < Runs; ++r) {
            QElapsedTimer timer;
            timer.start();
            const QuoteListQuery query = QuoteList(db, typed);
            DB_DatabaseFunctions::RefreshLister(2, query.statement, query.bound);
            ms.push_back(double(timer.nsecsElapsed()) / 1e6);
        }
        const Figures f = Summary(ms);
        std::printf("  %-10s %8.1f %8.1f %8.1f ms\n", (u'"' + typed + u'"').toUtf8().constData(), f.min,
                    f.median, f.max);
    }

    std::printf("the whole statement, every row read, in the sqlcipher command line (best of 3, warm):\n");
    for (const QString& typed : typedOnes) {
        const QuoteListQuery query = QuoteList(db, typed);
        const QString statement = Literal(query.statement, query.bound);
        double best = 1e9;
        for (int r = 0; r < 3; ++r)
            best = std::min(best, CommandLineMs(file, statement));
        std::printf("  %-10s %8.1f ms\n", (u'"' + typed + u'"').toUtf8().constData(), best);
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // "bench_register 100000" runs one size only.
    const int only = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 0;
    for (const int quotes : {100000, 1000000}) {
        if (only == 0 || only == quotes)
            Run(quotes);
    }
    return 0;
}
