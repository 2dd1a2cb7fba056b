// Copying a quote on a real keyed demo store: every live row under the quote copied column for
// column into the new quote, the original untouched, and a failure anywhere leaving nothing.
#include "DB_DatabaseConnection.h"
#include "W58AdminCommands.h"
#include "W58Demo.h"
#include "W58QuoteCopy.h"
#include "tables/W58TableDef.h"

#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include <memory>

using namespace w58::store;

using namespace Qt::StringLiterals;

namespace {

// The columns that tie a row to the row it hangs under; the deepest one is its parent.
const QStringList LinkColumns{u"basic_elemsor_id"_s, u"quellan_megrendeles_id"_s, u"basic_munka_id"_s,
                              u"arajanlat_id"_s};
// Main-store tables that are no lines of a quote.
const QStringList NotLines{u"w58_users"_s, u"w58_feljegyzesek"_s, u"w58_arajanlat"_s,
                           u"w58_megrendeles_kuldes"_s};

// The column a line table hangs under, found from the table definitions alone, so a line table
// added later is checked too.
QString ParentColumn(const TableDef& table)
{
    // The order of LinkColumns decides the result: the first link the table holds that is not its
    // own id wins. A table whose id is basic_munka_id and which also holds arajanlat_id hangs
    // under the quote, while a table holding both as plain links hangs under the job.
    for (const QString& link : LinkColumns) {
        if (table.IndexOf(link) >= 0 && table.IdColumn() != link)
            return link;
    }
    // Walk asks only for link columns by name, so a table that ends up here matches no parent and
    // is left out of the comparison.
    return QString();
}

} // namespace

// The demo store is built once and shared by all tests, and nothing puts it back between them:
// quotes copied and rows changed by an earlier test are still there in a later one. Checks
// therefore compare with a dump taken in the same test or look under one quote's id, not at fixed
// totals.
class QuoteCopyTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_root;
    // Holds the ids of the demo's quotes; the data tables name a quote by its index in quoteIds,
    // since the ids themselves are known only after the build.
    w58admin::DemoResult m_demo;
    // A new connection for each data row, made in init() and dropped in cleanup(). A temp trigger
    // belongs to the connection that made it, so one set up for a refused insert is not part of
    // the store file.
    std::unique_ptr<TDatabaseConnection> m_db;
    // Filled by the error sink as message and statement. cleanup() fails the test if anything is
    // left here, so a test that provokes an error has to check it and then clear the list itself.
    QStringList m_errors;
    QStringList m_filled; // the tables in which the walk compared rows

    // Gives the first column of each row. The last argument of Execute is true for the statements
    // here that read rows and false for those that write.
    QStringList Column(const QString& statement, const QStringList& values = {})
    {
        QStringList out;
        for (const QStringList& row : m_db->Execute(statement, values, true).rows)
            out << row.value(0);
        return out;
    }
    // No row at all gives an empty string, the same as a row holding an empty text, so it suits
    // lookups where the row is known to exist or where both mean the same.
    QString Scalar(const QString& statement, const QStringList& values = {})
    {
        return Column(statement, values).value(0);
    }

    // The rows under the parent, by id: every column but the id and the link columns, each as the
    // literal SQLite makes of it (so a number turned text shows). Only live rows unless all.
    struct Rows
    {
        // Parallel lists: texts[i] describes the row whose id is ids[i].
        QStringList texts;
        QStringList ids;
    };
    // Rows come back in id order, and Walk pairs them by position. The comparison thus also
    // expects the copy's lines to get their new ids in the order of the original's.
    Rows Under(const TableDef& table, const QString& parentColumn, const QString& parent, bool all)
    {
        QStringList literals;
        // quote() turns the number 5 into 5, the text '5' into '5' in quotes and a null into the
        // word NULL. Without it one null column would make the whole || chain null and hide the
        // other columns. Ids and links are left out because they must differ in the copy.
        for (const QString& column : table.ColumnNames()) {
            if (column != table.IdColumn() && !LinkColumns.contains(column))
                literals << u"quote("_s + column + u')';
        }
        // Table and column names cannot be bound as values, so they are joined in from the
        // definitions; only the parent's id is bound. With all false the table needs an active
        // column.
        const QString statement = u"select "_s + table.IdColumn() + u", "_s +
                                  literals.join(u" || '|' || "_s) + u" from "_s + table.Name() +
                                  u" where "_s + parentColumn + u"=?"_s +
                                  (all ? QString() : u" and active=1"_s) + u" order by "_s + table.IdColumn();
        Rows rows;
        for (const QStringList& row : m_db->Execute(statement, {parent}, true).rows) {
            rows.ids << row.value(0);
            rows.texts << row.value(1);
        }
        return rows;
    }

    // Compares every line table under the original parent with the same table under its copy,
    // then goes down to the rows hanging under the rows compared.
    void Walk(const QString& parentColumn, const QString& original, const QString& copy)
    {
        // Works down from the quote: the first call handles the tables under arajanlat_id, and a
        // table whose own id is a link column starts a further call for each of its rows.
        for (const TableDef* table : TablesOf(StoreFile::Main)) {
            if (NotLines.contains(table->Name()) || ParentColumn(*table) != parentColumn)
                continue;
            // The two sides are read differently on purpose: only live rows of the original, but
            // all rows of the copy. A switched-off line carried over, live or not, then shows as a
            // surplus row.
            const Rows from = Under(*table, parentColumn, original, false);
            const Rows to = Under(*table, parentColumn, copy, true);
            // Equal lists also mean equal counts, which is what makes to.ids[i] valid in the loop
            // below. A mismatch returns from this call before that loop is reached.
            QCOMPARE(to.texts, from.texts);
            // Two empty lists compare equal and prove nothing, so a table counts as filled only
            // when the original had rows in it.
            if (!from.ids.isEmpty() && !m_filled.contains(table->Name()))
                m_filled << table->Name();
            // A line that also names the quote names the copy.
            if (table->IndexOf(u"arajanlat_id") >= 0 && parentColumn != u"arajanlat_id"_s) {
                // Under() leaves out the link columns, so a line still carrying the original's
                // quote id would pass the text comparison; it is looked up separately here.
                for (const QString& id : to.ids)
                    QCOMPARE(Scalar(u"select arajanlat_id from "_s + table->Name() + u" where "_s +
                                        table->IdColumn() + u"=?"_s,
                                    {id}),
                             m_copyQuote);
            }
            // Only a table whose id is itself a link can have rows under it; for the rest the walk
            // ends here.
            if (LinkColumns.contains(table->IdColumn())) {
                // Row i of the original and row i of the copy are taken as a pair, and their
                // children are compared under their two different ids.
                for (qsizetype i = 0; i < from.ids.size(); ++i)
                    Walk(table->IdColumn(), from.ids[i], to.ids[i]);
            }
        }
    }
    // Has to be set before Walk() is called, which reads it when a deeper line also names its
    // quote.
    QString m_copyQuote;

    // Every row of every main-store table, as literals: what must not change.
    QStringList Dump()
    {
        // Unlike Under(), this keeps the ids and links and reads switched-off rows and the tables
        // in NotLines too, so a row moved, renumbered or switched off counts as changed.
        QStringList out;
        for (const TableDef* table : TablesOf(StoreFile::Main)) {
            QStringList literals;
            for (const QString& column : table->ColumnNames())
                literals << u"quote("_s + column + u')';
            // The table name goes in front of each row, so equal rows of two tables cannot stand
            // in for each other.
            for (const QString& row : Column(u"select "_s + literals.join(u" || '|' || "_s) + u" from "_s +
                                             table->Name() + u" order by "_s + table->IdColumn()))
                out << table->Name() + u": "_s + row;
        }
        return out;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_root.isValid());
        const QString home = m_root.filePath(u"W58_asztalos"_s);
        // Set to the folder the demo is built in, before the build and before the first connection
        // is opened.
        qputenv("W58_ASZTALOS_HOME", home.toUtf8());
        w58admin::DemoOptions options;
        options.installFolder = home;
        options.pictures = false;
        m_demo = w58admin::BuildDemoInstallation(options);
        QVERIFY2(m_demo.ok, qPrintable(m_demo.error));
    }

    void init()
    {
        m_errors.clear();
        m_filled.clear();
        m_db = std::make_unique<TDatabaseConnection>();
        // The sink is in place before Open(), so an error reported while opening is collected as
        // well. The severity is ignored: anything reported fails the test.
        m_db->SetErrorSink(
            [this](const QString& message, const QString& statement, TDatabaseConnection::Severity) {
                m_errors.append(message + u" | "_s + statement);
            });
        m_db->Open();
    }

    void cleanup()
    {
        // The connection goes before the list is checked, so what is reported while it is being
        // dropped counts too. QTest runs this after each data row, also after a failed one.
        m_db.reset();
        QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join(u'\n')));
    }

    void copy_data()
    {
        QTest::addColumn<int>("quote"); // index into the demo's quotes
        // The least that must have been compared, not the full list: further tables with rows are
        // compared as well without being named here.
        QTest::addColumn<QStringList>("filled");
        const QStringList kitchen{u"w58_b_basic_munka"_s,
                                  u"w58_b_basic_elemsor"_s,
                                  u"w58_b_basic_elemsor_alukeret"_s,
                                  u"w58_b_basic_szabott_lapok"_s,
                                  u"w58_b_basic_szabott_munkalapok"_s,
                                  u"w58_b_basic_szalas_darabok"_s,
                                  u"w58_b_basic_munka_megjegyzes"_s,
                                  u"w58_b_basic_automatikusan_szamolt"_s,
                                  u"w58_b_basic_arajanlaton_szerepel"_s,
                                  u"w58_b_basic_forest_termekek"_s,
                                  u"w58_b_basic_ecorgan_termekek"_s,
                                  u"w58_b_basic_raktari_fogok"_s,
                                  u"w58_b_basic_munkalap_toresek"_s,
                                  u"w58_b_basic_szabadaras_tetelek"_s,
                                  u"w58_r_quellan_megrendelesek"_s,
                                  u"w58_r_quellan_megrendeles_tetelei"_s};
        QTest::newRow("full kitchen job") << 4 << kitchen;
        QTest::newRow("ordered kitchen job")
            << 0
            << QStringList{u"w58_b_basic_munka"_s, u"w58_b_basic_szabott_lapok"_s,
                           u"w58_b_basic_szabott_munkalapok"_s};
        QTest::newRow("family quote")
            << 1
            << QStringList{u"w58_arajanlat_fejlec_relka"_s, u"w58_arajanlat_tetel_relka"_s,
                           u"w58_arajanlat_relka_vizvetok"_s};
        QTest::newRow("other furniture") << 2 << QStringList{u"w58_arajanlat_tetel_egyeb"_s};
    }

    void copy()
    {
        QFETCH(int, quote);
        QFETCH(QStringList, filled);
        const QString original = m_demo.quoteIds.at(quote);
        // What the copy must not take over: the reseller's number, the confirmation numbers, lines
        // switched off.
        m_db->Execute(u"update w58_arajanlat set rendelesszam='R-77', munka_mappa_id=12, basic_munka_id=34 "
                      "where arajanlat_id=?"_s,
                      {original}, false);
        // The first live job of the quote, if it has one; the switched-off board below needs a job
        // to hang under and is skipped without one.
        const QString job =
            Scalar(u"select min(basic_munka_id) from w58_b_basic_munka where active=1 and arajanlat_id=?"_s,
                   {original});
        if (!job.isEmpty())
            m_db->Execute(
                u"insert into w58_b_basic_szabott_lapok (basic_munka_id, active, rogzites_ideje, a, b, db) "
                "values (?, 0, 'törölt', 100, 100, 1)"_s,
                {job}, false);
        // Taken after the preparations above, so that only what CopyQuote does can make a
        // difference.
        const QStringList before = Dump();

        // The user and the time given here are the ones the new quote's row is checked against
        // below.
        const w58::shell::TQuoteCopy copy =
            w58::shell::CopyQuote(*m_db, original, u"2"_s, u"2025.01.15. 08:30"_s);
        QVERIFY2(!copy.quoteId.isEmpty(), qPrintable(copy.failure));
        QVERIFY(copy.quoteId != original);
        m_copyQuote = copy.quoteId;

        // The original's rows are all still there, unchanged; the new ones come after them.
        const QStringList after = Dump();
        // Tests for containment, not equality: the dump goes table by table, so the new rows stand
        // between the old ones.
        for (const QString& row : before)
            QVERIFY2(after.contains(row), qPrintable(row));

        const QString quoteColumns =
            u"megrendelo_neve, megrendelo_telefonszama, megrendelo_cime, arajanlat_tipus"_s;
        QCOMPARE(m_db->Execute(u"select "_s + quoteColumns + u" from w58_arajanlat where arajanlat_id=?"_s,
                               {copy.quoteId}, true)
                     .rows,
                 m_db->Execute(u"select "_s + quoteColumns + u" from w58_arajanlat where arajanlat_id=?"_s,
                               {original}, true)
                     .rows);
        // The 12, the 34 and 'R-77' written above must come out as 0, 0 and an empty text; quote()
        // keeps that empty text apart from a null. The parentheses around the expected list stop
        // its commas from splitting the macro's arguments.
        QCOMPARE(m_db->Execute(u"select active, rogzitette, rogzites_ideje, statusza, quote(rendelesszam), "
                               "munka_mappa_id, basic_munka_id from w58_arajanlat where arajanlat_id=?"_s,
                               {copy.quoteId}, true)
                     .rows.value(0),
                 (QStringList{u"1"_s, u"2"_s, u"2025.01.15. 08:30"_s, u"0"_s, u"''"_s, u"0"_s, u"0"_s}));
        // Not ordered, so not sent either.
        QCOMPARE(
            Scalar(u"select count(*) from w58_megrendeles_kuldes where arajanlat_id=?"_s, {copy.quoteId}),
            u"0"_s);

        Walk(u"arajanlat_id"_s, original, copy.quoteId);
        // Guards against a comparison that passed because both sides were empty.
        for (const QString& table : filled)
            QVERIFY2(m_filled.contains(table), qPrintable(table + u" had no rows to compare"_s));
    }

    void failureLeavesNothing_data()
    {
        QTest::addColumn<int>("quote");
        QTest::addColumn<QString>("refusing"); // the table whose insert fails; empty: none
        QTest::addColumn<QString>("failure");
        const QString notCopied = u"Az árajánlat másolása nem sikerült!"_s;
        QTest::newRow("last front-order line") << 4 << u"w58_r_quellan_megrendeles_tetelei"_s << notCopied;
        QTest::newRow("aluminium frame") << 4 << u"w58_b_basic_elemsor_alukeret"_s << notCopied;
        QTest::newRow("the quote row") << 4 << u"w58_arajanlat"_s << notCopied;
        QTest::newRow("family splashback") << 1 << u"w58_arajanlat_relka_vizvetok"_s << notCopied;
        QTest::newRow("other-furniture line") << 2 << u"w58_arajanlat_tetel_egyeb"_s << notCopied;
        // Nothing is refused here: the quote is reported as not found, with its own message and no
        // failed statement.
        QTest::newRow("switched-off quote") << 3 << QString() << u"A kijelölt árajánlat nem található!"_s;
    }

    void failureLeavesNothing()
    {
        QFETCH(int, quote);
        QFETCH(QString, refusing);
        QFETCH(QString, failure);
        // raise(abort) undoes only the refused insert itself. Rows the copy had already written
        // stay until its transaction is rolled back, and that rollback is what the comparison of
        // the dumps tests.
        if (!refusing.isEmpty())
            m_db->Execute(u"create temp trigger refuse before insert on "_s + refusing +
                              u" begin select raise(abort, 'refused'); end;"_s,
                          {}, false);
        const QStringList before = Dump();
        const w58::shell::TQuoteCopy copy =
            w58::shell::CopyQuote(*m_db, m_demo.quoteIds.at(quote), u"1"_s, u"2025.01.15. 08:30"_s);
        QCOMPARE(copy.quoteId, QString());
        QCOMPARE(copy.failure, failure);
        // Full equality this time, since a failed copy may neither change a row nor leave a new
        // one.
        QCOMPARE(Dump(), before);
        // The refused statement was reported, once.
        QCOMPARE(m_errors.size(), refusing.isEmpty() ? 0 : 1);
        if (!refusing.isEmpty())
            QVERIFY2(m_errors.first().contains(refusing), qPrintable(m_errors.first()));
        // The expected error has been checked, and cleanup() would otherwise fail the test for it.
        // This has to stay after the checks above.
        m_errors.clear();
    }

    // The tool copies as the register does and prints only the new number; it refuses wrong usage
    // with 2 and a quote it cannot copy with 1, writing nothing.
    void tool_data()
    {
        QTest::addColumn<QStringList>("args"); // after "copy-quote DIR"; "<quote>N": the demo's quote N
        QTest::addColumn<int>("exitCode");
        QTest::newRow("kitchen job") << QStringList{u"--quote"_s, u"<quote>4"_s} << 0;
        QTest::newRow("family quote, user 2")
            << QStringList{u"--quote"_s, u"<quote>1"_s, u"--user"_s, u"2"_s} << 0;
        QTest::newRow("no quote") << QStringList{} << 2;
        QTest::newRow("quote no number") << QStringList{u"--quote"_s, u"4x"_s} << 2;
        QTest::newRow("unknown user") << QStringList{u"--quote"_s, u"<quote>4"_s, u"--user"_s, u"99"_s} << 1;
        QTest::newRow("switched-off quote") << QStringList{u"--quote"_s, u"<quote>3"_s} << 1;
        QTest::newRow("unknown quote") << QStringList{u"--quote"_s, u"99999"_s} << 1;
    }
    void tool()
    {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QString original;
        QString user;
        // "<quote>" is seven characters long, so mid(7) of "<quote>4" is "4" and the argument
        // becomes the id at index 4. The id is kept in original as well, for the comparisons after
        // the run.
        for (qsizetype i = 0; i < args.size(); ++i) {
            if (args[i].startsWith(u"<quote>"_s))
                args[i] = original = m_demo.quoteIds.at(args[i].mid(7).toInt());
            if (args[i] == u"--user"_s)
                user = args.value(i + 1);
        }
        const QStringList before = Dump();
        QString input, output, errors;
        QTextStream in(&input), out(&output), err(&errors);
        // The command runs inside the test with strings in place of the console, so both its
        // output and its error text can be checked.
        const int rc = w58admin::Dispatch(
            QStringList{u"copy-quote"_s, m_root.filePath(u"W58_asztalos"_s)} + args, in, out, err);
        QCOMPARE(rc, exitCode);
        // A refusal must leave the output empty, say something on the error stream and leave the
        // store as it was.
        if (exitCode != 0) {
            QCOMPARE(output, QString());
            QVERIFY(!errors.isEmpty());
            QCOMPARE(Dump(), before);
            return;
        }
        QVERIFY2(errors.isEmpty(), qPrintable(errors));
        const QString copy = output.trimmed();
        // Exactly the number and one line end: a caption, a leading blank or an extra empty line
        // would fail here.
        QCOMPARE(output, copy + u'\n');
        QCOMPARE(Scalar(u"select megrendelo_neve from w58_arajanlat where arajanlat_id=?"_s, {copy}),
                 Scalar(u"select megrendelo_neve from w58_arajanlat where arajanlat_id=?"_s, {original}));
        // Without --user the copy keeps the original's recorder; with it, the given user is
        // entered.
        QCOMPARE(Scalar(u"select rogzitette from w58_arajanlat where arajanlat_id=?"_s, {copy}),
                 user.isEmpty()
                     ? Scalar(u"select rogzitette from w58_arajanlat where arajanlat_id=?"_s, {original})
                     : user);
        m_copyQuote = copy;
        Walk(u"arajanlat_id"_s, original, copy);
        // The data rows of this test name no tables, so it only makes sure that the walk found
        // something to compare.
        QVERIFY(!m_filled.isEmpty());
    }
};

// No widgets are used, so a core application is enough and the test runs without a display.
QTEST_GUILESS_MAIN(QuoteCopyTest)
#include "test_quote_copy.moc"
