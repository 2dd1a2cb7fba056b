// The keyed store connection and the statement layer against real SQLCipher files.
#include "DB_DatabaseConnection.h"
#include "DB_DatabaseFunctions.h"
#include "DecipherSecret.h"
#include "W58InstallSettings.h"
#include "W58Platform.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <thread>

using namespace w58::platform;
using namespace w58::store;

using namespace Qt::StringLiterals;
using namespace DB_DatabaseFunctions;

namespace {

// The ó takes two bytes in UTF-8, so this key also exercises a key that is not plain ASCII.
const QString Key = u"próba-kulcs-0123456789"_s;

// One call of the error sink, kept as copies so that a test can look at it after the failing call
// has returned.
struct Report
{
    QString message;
    QString statement;
    TDatabaseConnection::Severity severity;
};

} // namespace

// Qt Test runs init() before and cleanup() after each test function and each of its data rows, so
// no test sees another's rows. The free functions such as InsertRecord() take no connection; the
// tests expect them to work on m_db, whose failures end up in m_reports.
class StoreLayerTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_home;
    // Declared after m_home, so it is destroyed first and the connection is gone before its folder
    // is removed.
    std::unique_ptr<TDatabaseConnection> m_db;
    // Grows through a whole test, so the sizes compared below are running totals, not counts since
    // the last check.
    QList<Report> m_reports;

    QString Path(const QString& name) const { return m_home->filePath(name); }

    // A materials store with its own copy of a table that the main store also has.
    void MakeMaterialsStore()
    {
        // A local connection, gone before init() opens the main store. It opens the materials file
        // by itself; init() passes true as the third argument, and the tests then find this file's
        // tables through the main connection.
        TDatabaseConnection other;
        other.OpenWithKey(Path(u"W58_CAT_ALAPANYAG_asztalos.s3db"_s), Key, false);
        other.Execute(
            u"create table w58_info (info_id INTEGER PRIMARY KEY, active INTEGER NOT NULL DEFAULT 1, "
            "basic_katalogus_verzio TEXT);"_s,
            {}, false);
        // The text differs from the one the main store gets in mainStoreWinsOverAttached(), so the
        // value read back tells which table answered.
        other.Execute(u"insert into w58_info (basic_katalogus_verzio) values ('from-materials');"_s, {},
                      false);
        other.Execute(u"create table w58_butorlapok (butorlap_id INTEGER PRIMARY KEY, megnevezes TEXT);"_s,
                      {}, false);
        other.Execute(u"insert into w58_butorlapok (megnevezes) values ('Bükk 18');"_s, {}, false);
    }

private slots:
    // The order matters: the home variable and the materials file are in place before the main
    // store is opened, and the sink is set before that too. If a check fails here, Qt Test skips
    // the test function.
    void init()
    {
        m_home = std::make_unique<QTemporaryDir>();
        QVERIFY(m_home->isValid());
        qputenv("W58_ASZTALOS_HOME", m_home->path().toUtf8());
        MakeMaterialsStore();
        m_db = std::make_unique<TDatabaseConnection>();
        m_reports.clear();
        m_db->SetErrorSink(
            [this](const QString& message, const QString& statement, TDatabaseConnection::Severity s) {
                m_reports.append({message, statement, s});
            });
        m_db->OpenWithKey(Path(u"w58.s3db"_s), Key, true);
        // active defaults to 1, so rows inserted without naming it still pass the "active=1"
        // filters used further down.
        RunStatement(u"create table w58_notes (note_id INTEGER PRIMARY KEY, a TEXT, b TEXT, "
                     "active INTEGER NOT NULL DEFAULT 1)"_s);
    }

    // The connection goes before the folder, because on Windows a file that is still open cannot
    // be deleted.
    void cleanup()
    {
        m_db.reset();
        m_home.reset();
    }

    void mainStoreWinsOverAttached()
    {
        // An unqualified create goes into the main store. SQLite looks a plain name up in main
        // before the attached stores, so from here on w58_info means this table, although the
        // materials store has one as well.
        RunStatement(
            u"create table w58_info (info_id INTEGER PRIMARY KEY, active INTEGER NOT NULL DEFAULT 1, "
            "basic_katalogus_verzio TEXT)"_s);
        InsertRecord(u"w58_info"_s, {u"basic_katalogus_verzio"_s}, {u"from-main"_s});
        QCOMPARE(SelectValues(u"basic_katalogus_verzio"_s, u"w58_info"_s), QStringList{u"from-main"_s});
        // Only in the attached materials store: reachable by its plain name at once.
        QCOMPARE(SelectValues(u"megnevezes"_s, u"w58_butorlapok"_s), QStringList{u"Bükk 18"_s});
    }

    void storeFilesAreKeyed()
    {
        // The file checks below read from disk, so the test's own connection is closed first.
        m_db->Close();
        for (const QString& name : {u"w58.s3db"_s, u"W58_CAT_ALAPANYAG_asztalos.s3db"_s}) {
            QFile file(Path(name));
            QVERIFY(file.open(QIODevice::ReadOnly));
            // A plain SQLite file begins with this text in its first 16 bytes. SQLCipher by
            // default keeps its salt there, so the text is missing from a keyed file.
            QVERIFY2(!file.read(16).startsWith("SQLite format 3"), qPrintable(name));
        }
        // The engine's own command line, without the key, cannot read it.
        QProcess cli;
        cli.start(u"sqlcipher"_s, {Path(u"w58.s3db"_s), u"select count(*) from sqlite_master;"_s});
        // The sqlcipher program has to be on the path: if it cannot be started, waitForFinished()
        // returns false and the test fails here.
        QVERIFY(cli.waitForFinished(10000));
        QVERIFY(cli.exitCode() != 0 || !cli.readAllStandardError().isEmpty());

        TDatabaseConnection wrong;
        // SQLCipher does not notice a wrong key when the key is set, only when the first page is
        // read. OpenWithKey() therefore has to read from the file before it returns, or this error
        // would surface at some later statement.
        try {
            wrong.OpenWithKey(Path(u"w58.s3db"_s), u"nem ez a kulcs"_s, false);
            QFAIL("a wrong key opened the store");
        } catch (const StoreError& e) {
            QCOMPARE(e.code(), 26); // SQLITE_NOTADB
        }
        // The failed open must not leave a half-open connection behind.
        QVERIFY(!wrong.IsOpen());
    }

    // Open() takes no arguments, so the key has to come from the settings file written here in the
    // home folder, where it is kept enciphered together with its phrase.
    void openReadsTheKeyFromTheSettings()
    {
        m_db->Close();
        const QString phrase = u"tizenhárom13!"_s;
        w58::platform::InstallSettings::Values values;
        values.storeKey = {EncipherSecret(Key, phrase), phrase};
        w58::platform::InstallSettings::Write(Path(u"W58_asztalos.ini"_s), values);
        TDatabaseConnection connection;
        connection.Open();
        QVERIFY(connection.IsOpen());
        QVERIFY(connection.IsAttached(u"W58_ALAPANYAG"_s));
        // Makes the free functions use this connection. m_db is closed, so the answer below has to
        // come from the new one, and a count of 0 instead of an error shows that it opened the
        // same main store, with the table from init().
        connection.MakeInstance();
        QCOMPARE(SelectValues(u"count(*)"_s, u"w58_notes"_s), QStringList{u"0"_s});
    }

    // Each row would be damaged by some shortcut. Pasted into the statement, the quotes would end
    // the literal and an unquoted null or b would be read as NULL or as the column; taken as a
    // number, 2400.00 would lose its zeros; handled as a C string, the last row would stop after
    // its first letter.
    void valuesAreStoredExactly_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("double quotes") << u"12\" x 3\""_s;
        QTest::newRow("apostrophe") << u"O'Brien'); drop table w58_notes; --"_s;
        QTest::newRow("percent") << u"50% _x_"_s;
        QTest::newRow("semicolon") << u"a;b;"_s;
        QTest::newRow("null text") << u"null"_s;
        QTest::newRow("column name") << u"b"_s;
        QTest::newRow("accents") << u"Árvíztűrő tükörfúrógép"_s;
        QTest::newRow("amount") << u"2400.00"_s;
        QTest::newRow("leading byte-order mark") << u"\uFEFFBükk 18"_s;
        QTest::newRow("only a byte-order mark") << u"\uFEFF"_s;
        QTest::newRow("emoji") << u"Tölgy 🪵 és 😀"_s;
        QTest::newRow("supplementary letters") << u"𝔄𝔟 𐐷"_s;
        QTest::newRow("embedded NUL") << u"a\0b"_s;
    }

    void valuesAreStoredExactly()
    {
        QFETCH(QString, value);
        const QString id = InsertRecord(u"w58_notes"_s, {u"a"_s, u"b"_s}, {value, u"x"_s});
        QVERIFY(!id.isEmpty());
        QCOMPARE(SelectValues(u"a,b"_s, u"w58_notes"_s, u"note_id=?"_s, QString(), {id}),
                 (QStringList{value, u"x"_s}));
        // Writes the value a second time through the update path, into the column that held only
        // "x", so both ways of writing are checked.
        QVERIFY(UpdateRecords(u"w58_notes"_s, {u"b"_s}, {value}, u"note_id="_s + id));
        QCOMPARE(SelectValues(u"b"_s, u"w58_notes"_s, u"note_id="_s + id), QStringList{value});
        // Its UTF-8 bytes, no more and no fewer.
        QCOMPARE(SelectValues(u"length(cast(b as blob))"_s, u"w58_notes"_s, u"note_id="_s + id),
                 QStringList{QString::number(value.toUtf8().size())});

        // A filter on the text's beginning finds it, in a grid's lister as in a plain select.
        const QString beginning = LikeEscaped(value.left(value.size() > 2 ? 2 : 1)) + u'%';
        // The beginning is at most two UTF-16 units, which keeps a leading surrogate pair such as
        // 𝔄 whole; cutting it in half would make a filter that cannot be bound. The table holds
        // one row, so exactly its id is expected.
        QCOMPARE(
            SelectValues(u"note_id"_s, u"w58_notes"_s, u"a like ? escape '\\'"_s, QString(), {beginning}),
            QStringList{id});
        RefreshLister(1, u"select note_id, a from w58_notes where a like ? escape '\\'"_s, {beginning});
        QCOMPARE(m_db->Lister(1)->rowCount(), 1);
        QCOMPARE(m_db->Lister(1)->value(0, u"a"_s), value);
        QVERIFY(m_reports.isEmpty());
    }

    // A lone surrogate has no UTF-8 form: the store refuses the value instead of keeping another.
    void textThatCannotBeStoredIsRefused_data()
    {
        QTest::addColumn<QString>("value");
        // In the order high, low these two make up 😀. Alone, or the other way round, neither half
        // stands for a character.
        const QChar high(0xD83D), low(0xDE00);
        QTest::newRow("high surrogate at the end") << u"Bükk "_s + high;
        QTest::newRow("low surrogate first") << low + u" tölgy"_s;
        QTest::newRow("pair in the wrong order") << u"a"_s + low + high + u"b"_s;
    }

    // The same refusal reaches the caller in two ways: InsertRecord() and SelectValues() report it
    // to the sink and return something empty, while RunStatement() throws and leaves the sink
    // alone.
    void textThatCannotBeStoredIsRefused()
    {
        QFETCH(QString, value);
        QVERIFY(!value.isValidUtf16());
        QVERIFY(InsertRecord(u"w58_notes"_s, {u"a"_s, u"b"_s}, {u"x"_s, value}).isEmpty());
        QCOMPARE(m_reports.size(), 1);
        QCOMPARE(m_reports.first().statement, u"insert into w58_notes (a,b) values (?,?);"_s);
        QCOMPARE(SelectValues(u"count(*)"_s, u"w58_notes"_s), QStringList{u"0"_s});

        try {
            RunStatement(u"insert into w58_notes (a) values (?)"_s, {value});
            QFAIL("a lone surrogate was stored");
        } catch (const StoreError& e) {
            QCOMPARE(e.code(), 20); // SQLITE_MISMATCH
            QCOMPARE(e.statement(), u"insert into w58_notes (a) values (?);"_s);
        }
        QVERIFY(SelectValues(u"a"_s, u"w58_notes"_s, u"a=?"_s, QString(), {value}).isEmpty());
        // Two and not three: the insert and the select were reported, the thrown error in between
        // was not.
        QCOMPARE(m_reports.size(), 2);
        QCOMPARE(SelectValues(u"count(*)"_s, u"w58_notes"_s), QStringList{u"0"_s});
    }

    void insertsOfOneTableWithOtherColumns()
    {
        // The insert texts are kept between calls: a table's other column list, in turn, and a
        // list of the same names in another order must each get their own.
        for (int round = 0; round < 2; ++round) {
            QVERIFY(!InsertRecord(u"w58_notes"_s, {u"a"_s}, {u"csak a"_s}).isEmpty());
            QVERIFY(!InsertRecord(u"w58_notes"_s, {u"a"_s, u"b"_s}, {u"első a"_s, u"első b"_s}).isEmpty());
            // The same two names in reverse order. If the kept text were looked up by names
            // regardless of order, the two values would land in each other's columns.
            QVERIFY(!InsertRecord(u"w58_notes"_s, {u"b"_s, u"a"_s}, {u"fordított b"_s, u"fordított a"_s})
                         .isEmpty());
        }
        // SelectValues() returns the rows flattened, so one round gives three rows of two values.
        // The first insert leaves b NULL, which coalesce turns into the empty text, and the second
        // round must add the same six values again.
        const QStringList row{u"csak a"_s,      u""_s,           u"első a"_s, u"első b"_s,
                              u"fordított a"_s, u"fordított b"_s};
        QCOMPARE(SelectValues(u"a, coalesce(b, '')"_s, u"w58_notes"_s, QString(), u"note_id"_s), row + row);
        QVERIFY(m_reports.isEmpty());
    }

    void insertsOutliveTheirStatementLeavingTheCache()
    {
        // The prepared statements the connection keeps are let go, the oldest first, when many
        // others have been run since; an insert found again by its table and columns must then
        // be prepared again, not run on a statement already let go.
        const QString first = InsertRecord(u"w58_notes"_s, {u"a"_s, u"b"_s}, {u"előtte"_s, u"1"_s});
        // The number is part of the statement text, so these are 200 different statements. With a
        // bound value they would all be one and would push nothing out of the cache.
        for (int i = 0; i < 200; ++i)
            SelectValues(u"count(*)"_s, u"w58_notes"_s, u"note_id>"_s + QString::number(i));
        const QString second = InsertRecord(u"w58_notes"_s, {u"a"_s, u"b"_s}, {u"utána"_s, u"2"_s});
        // SQLite gives a new row the largest id plus one, so the second insert follows the first
        // directly if it ran exactly once.
        QCOMPARE(second.toLongLong(), first.toLongLong() + 1);
        QCOMPARE(LastInsertId(), second);
        QCOMPARE(SelectValues(u"a,b"_s, u"w58_notes"_s, QString(), u"note_id"_s),
                 (QStringList{u"előtte"_s, u"1"_s, u"utána"_s, u"2"_s}));
        QVERIFY(m_reports.isEmpty());
    }

    void aStatementRunWhileAnotherReadsItsRowsKeepsTheOthersValues()
    {
        // A statement run from inside another's rows (the same thread, the lock held) must not
        // change the values the outer one was bound with and still compares its rows with.
        for (const QString& a : {u"alma"_s, u"körte"_s, u"alma"_s, u"alma"_s})
            InsertRecord(u"w58_notes"_s, {u"a"_s}, {a});
        QStringList columns;
        int rows = 0;
        // No index covers a, so each step compares another row with the bound text, and a value
        // changed in between would alter the result. Both values are bound as text; the INTEGER
        // column makes SQLite compare "1" as a number.
        m_db->ExecuteEach(u"select note_id from w58_notes where a=? and active=?;"_s, {u"alma"_s, u"1"_s},
                          columns, [&](sqlite3_stmt*) {
                              ++rows;
                              // Runs between two steps of the outer select and binds a longer
                              // text. Were the outer values kept in memory that this call reuses,
                              // the remaining "alma" rows would no longer match and fewer than
                              // three would be counted.
                              const QStringList inner =
                                  SelectValues(u"count(*)"_s, u"w58_notes"_s, u"a=?"_s, QString(),
                                               {u"körte, hosszabb szöveg"_s});
                              return inner == QStringList{u"0"_s};
                          });
        QCOMPARE(rows, 3);
        QVERIFY(m_reports.isEmpty());
    }

    void selectShapes()
    {
        for (int i = 1; i <= 3; ++i)
            InsertRecord(u"w58_notes"_s, {u"a"_s, u"b"_s}, {QString::number(i), u"b"_s + QString::number(i)});
        const QStringList all = SelectValues(u"note_id,a,b,active"_s, u"w58_notes"_s);
        // Three rows of four columns come back as one flat list of 12 values, so positions 4 to 7
        // are the second row.
        QCOMPARE(all.size(), 12);
        QCOMPARE(all.mid(4, 4), (QStringList{u"2"_s, u"2"_s, u"b2"_s, u"1"_s}));
        QVERIFY(SelectValues(u"a"_s, u"w58_notes"_s, u"active=0"_s, u"a"_s).isEmpty());
        QCOMPARE(SelectValues(u"a"_s, u"w58_notes"_s, QString(), u"a desc"_s).first(), u"3"_s);
        QVERIFY(m_reports.isEmpty());
    }

    void likeMatchesUserTextLiterally()
    {
        for (const QString& a : {u"50% akció"_s, u"505 akció"_s, u"a_b"_s, u"axb"_s})
            InsertRecord(u"w58_notes"_s, {u"a"_s}, {a});
        // Escapes the typed text first and adds the wildcard afterwards, so only the last % is a
        // pattern. Typed "50%" has to become 50\%%; unescaped, it would also find "505 akció", and
        // "a_" would also find "axb".
        auto like = [](const QString& typed) {
            return SelectValues(u"a"_s, u"w58_notes"_s, u"a like ? escape '\\'"_s, u"a"_s,
                                {LikeEscaped(typed) + u'%'});
        };
        QCOMPARE(like(u"50%"_s), QStringList{u"50% akció"_s});
        QCOMPARE(like(u"a_"_s), QStringList{u"a_b"_s});
        QCOMPARE(like(u"A"_s), (QStringList{u"a_b"_s, u"axb"_s})); // LIKE ignores ASCII case
    }

    // A title is a lister's column name whatever it holds; a quote in it cannot end the name early.
    void titledColumnsKeepTheirTitles()
    {
        InsertRecord(u"w58_notes"_s, {u"a"_s}, {u"x"_s});
        // Both titles need quoting in SQL: the first holds spaces and double quotes, the second a
        // dot that would otherwise separate a table from a column.
        RefreshLister(1, u"select note_id, "_s + Titled(u"a"_s, u"Megnevezés \"A\""_s) + u", "_s +
                             Titled(u"a || '!'"_s, u"M.E."_s) + u" from w58_notes"_s);
        TLister* lister = m_db->Lister(1);
        QCOMPARE(lister->value(0, u"Megnevezés \"A\""_s), u"x"_s);
        QCOMPARE(lister->value(0, u"M.E."_s), u"x!"_s);
        QVERIFY(m_reports.isEmpty());
    }

    void failedStatementsAreReported()
    {
        const QString id = InsertRecord(u"w58_notes"_s, {u"nincs_ilyen"_s}, {u"x"_s});
        QVERIFY(id.isEmpty());
        QCOMPARE(LastInsertId(), QString()); // no stale id of an earlier row
        QCOMPARE(m_reports.size(), 1);
        QCOMPARE(m_reports.first().message, u"Hiba történt a művelet során!"_s);
        QCOMPARE(m_reports.first().statement, u"insert into w58_notes (nincs_ilyen) values (?);"_s);
        QCOMPARE(m_reports.first().severity, TDatabaseConnection::Severity::Error);

        const QString good = InsertRecord(u"w58_notes"_s, {u"a"_s}, {u"x"_s});
        QCOMPARE(LastInsertId(), good);
        // Comes after a successful insert, so an id left over from that one would show up in the
        // next check.
        InsertRecord(u"nincs_tabla"_s, {u"a"_s}, {u"x"_s});
        QCOMPARE(LastInsertId(), QString());

        QVERIFY(SelectValues(u"a"_s, u"nincs_tabla"_s).isEmpty());
        QVERIFY(!UpdateRecords(u"w58_notes"_s, {u"a"_s}, {u"y"_s}, u"nincs=1"_s));
        QVERIFY(!DeleteRecords(u"nincs_tabla"_s, u"a=1"_s));
        // The two failed inserts, the select, the update and the delete, in that order, which puts
        // the select at index 2.
        QCOMPARE(m_reports.size(), 5);
        QCOMPARE(m_reports.at(2).statement, u"select a from nincs_tabla;"_s);

        QVERIFY_THROWS_EXCEPTION(StoreError, RunStatement(u"drop table nincs_tabla"_s));
        // One statement a call: a second one is refused rather than dropped.
        QVERIFY_THROWS_EXCEPTION(StoreError, RunStatement(u"delete from w58_notes; delete from w58_notes"_s));
        // The row is still there, so the text with two statements was refused before its first
        // delete ran.
        QCOMPARE(SelectValues(u"count(*)"_s, u"w58_notes"_s), QStringList{u"1"_s});
    }

    // The message announces that the program stops, but LastInsertId() still returns an empty id.
    // This sink only records, so the test goes on.
    void lastInsertIdFailureIsFatal()
    {
        m_db->Close();
        QCOMPARE(LastInsertId(), QString());
        QCOMPARE(m_reports.size(), 1);
        QCOMPARE(m_reports.first().message, u"Végzetes hiba történt, ezért program működése leáll!"_s);
        QCOMPARE(m_reports.first().severity, TDatabaseConnection::Severity::Fatal);
    }

    void refreshListerKeepsTheCurrentRow()
    {
        for (int i = 1; i <= 8; ++i)
            InsertRecord(u"w58_notes"_s, {u"a"_s}, {QString::number(i)});
        // Fetched once and used to the end, so RefreshLister() has to refill the same object
        // rather than put a new one in its place.
        TLister* lister = m_db->Lister(1);
        RefreshLister(1, u"select note_id, a from w58_notes where active=1 order by note_id"_s);
        QCOMPARE(lister->rowCount(), 8);
        QCOMPARE(lister->currentRow(), 0);
        // Index 4 is the row with note_id 5. The next select starts at note_id 3, so that row
        // moves to index 2 and has to be found by its id, not by its position.
        lister->setCurrentRow(4);

        // The fifth row is still there, now at another position.
        RefreshLister(1, u"select note_id, a from w58_notes where active=1 and note_id>2 order by note_id;"_s,
                      {});
        QCOMPARE(lister->currentValue(u"note_id"_s), u"5"_s);
        QCOMPARE(lister->statement(),
                 u"select note_id, a from w58_notes where active=1 and note_id>2 order by note_id;"_s);

        UpdateRecords(u"w58_notes"_s, {u"active"_s}, {u"0"_s}, u"note_id=5"_s);
        // Row 5 is now inactive and cannot be found again, so the first row becomes current. The
        // text has no semicolon here, and the lister's statement must end with one all the same.
        RefreshLister(1, u"select note_id, a from w58_notes where active=1 and a like ?"_s, {u"%"_s});
        QCOMPARE(lister->currentRow(), 0);
        QCOMPARE(lister->value(0, u"a"_s), u"1"_s);
        QCOMPARE(lister->statement().back(), u';');

        RefreshLister(1, u"select note_id from w58_notes where active=9"_s);
        QCOMPARE(lister->currentRow(), -1);

        QVERIFY(m_db->Lister(249) == nullptr);
        RefreshLister(249, u"select 1"_s); // no such lister: nothing happens
        QVERIFY(m_reports.isEmpty());

        // A failed select empties the lister, so rows of the earlier statement cannot be taken for
        // its result.
        RefreshLister(1, u"select nincs from w58_notes"_s);
        QCOMPARE(lister->rowCount(), 0);
        QCOMPARE(m_reports.size(), 1);
    }

    void threadsNeverInterleave()
    {
        constexpr int Threads = 8;
        constexpr int Rounds = 150;
        // The threads count their failures because a QVERIFY inside the lambda would return only
        // from the lambda; the total is checked after the joins.
        std::atomic<int> broken{0};
        std::vector<std::thread> threads;
        for (int t = 0; t < Threads; ++t) {
            threads.emplace_back([t, &broken] {
                const QString tag = u"szál-"_s + QString::number(t);
                for (int r = 0; r < Rounds; ++r) {
                    const QString id =
                        InsertRecord(u"w58_notes"_s, {u"a"_s, u"b"_s}, {tag, QString::number(r)});
                    // Nothing is locked between the two calls, so other threads can insert in the
                    // meantime. LastInsertId() must still give the id of the calling thread's own
                    // insert.
                    if (id.isEmpty() || LastInsertId() != id)
                        ++broken;
                    const QStringList row =
                        SelectValues(u"a,b"_s, u"w58_notes"_s, u"note_id=?"_s, QString(), {id});
                    if (row != QStringList{tag, QString::number(r)})
                        ++broken;
                    const QStringList mine =
                        SelectValues(u"b"_s, u"w58_notes"_s, u"a=?"_s, u"note_id"_s, {tag});
                    // Each thread selects by its own tag, so after round r it must see r + 1 rows,
                    // the newest last.
                    if (mine.size() != r + 1 || mine.last() != QString::number(r))
                        ++broken;
                }
            });
        }
        for (auto& thread : threads)
            thread.join();
        QCOMPARE(broken.load(), 0);
        QCOMPARE(SelectValues(u"count(*)"_s, u"w58_notes"_s), QStringList{QString::number(Threads * Rounds)});
        QVERIFY(m_reports.isEmpty());
    }

    void attachBindsTheFileName()
    {
        // A quote in the folder name cannot change the statement (Windows allows no double quote
        // in a file name).
#ifdef Q_OS_WIN
        const QString odd = Path(u"név 'idéző' ; mappa.s3db"_s);
#else
        const QString odd = Path(u"név \"idéző\" ' ; mappa.s3db"_s);
#endif
        AttachDatabase(odd, u"idezo"_s);
        // The schema has to lead to the oddly named file; once the table is written, that file
        // must exist under exactly this name.
        RunStatement(u"create table idezo.w58_x (x_id INTEGER PRIMARY KEY, v TEXT)"_s);
        DetachDatabase(u"idezo"_s);
        QVERIFY(QFile::exists(odd));
        QVERIFY_THROWS_EXCEPTION(StoreError, AttachDatabase(odd, u"x; drop table w58_notes"_s));
    }
};

// Runs without a GUI, so no display is needed. The moc file is included below because the Q_OBJECT
// class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(StoreLayerTest)
#include "test_store_layer.moc"
