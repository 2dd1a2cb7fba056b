// Searches and orders of names on the real keyed store: the text functions every connection has,
// and the register's key table kept beside the quotes.
#include "DB_DatabaseConnection.h"
#include "DB_DatabaseFunctions.h"
#include "W58RegisterSearch.h"
#include "W58TextSearch.h"
#include "tables/W58Schema.h"

#include <QTemporaryDir>
#include <QTest>

using namespace w58::common;
using namespace w58::store;

using namespace Qt::StringLiterals;

namespace {

// One key serves the catalogue and the main store alike, so the single connection made by Open can
// read both.
const QString Key = u"kereső-kulcs-42"_s;

} // namespace

// Qt Test calls init and cleanup around each test function, and around each data row of one, so no
// row sees the store another row wrote.
class TextSearchTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_home;
    // Declared after m_home and so destroyed before it: the connection goes away while its folder
    // still exists.
    std::unique_ptr<TDatabaseConnection> m_db;

    QString Path(const QString& name) const { return m_home->filePath(name); }

    // The tests of the key table call MakeMainStore first; the others need only the connection's
    // functions, its collation or the attached catalogue.
    void Open()
    {
        m_db = std::make_unique<TDatabaseConnection>();
        m_db->MakeInstance();
        m_db->OpenWithKey(Path(u"w58.s3db"_s), Key, true);
    }

    QString Single(const QString& statement, const QStringList& bound = {})
    {
        // value(0) gives an empty string where there is no row or column, so a statement without a
        // result fails the caller's comparison and does not stop on a bad index.
        return m_db->Execute(statement, bound).rows.value(0).value(0);
    }

    QString AddQuote(const QString& name)
    {
        return m_db->ExecuteInsert(
            u"insert into w58_arajanlat (megrendelo_neve, rogzitette) values (?, 1);"_s, {name});
    }

    // The quotes the register's key range finds, by id.
    QStringList Found(const QString& typed)
    {
        // The range is half open, from included and to excluded: a prefix "ki" ends before "kj".
        const KeyRange range = RegisterKeyRange(typed);
        QString statement =
            u"select arajanlat_id from w58_arajanlat_kereso where active=1 and kereso_kulcs >= ?"_s;
        QStringList bound{range.from};
        // An empty end means no upper bound. Bound as a value it would ask for keys below the
        // empty text, and nothing sorts below that.
        if (!range.to.isEmpty()) {
            statement += u" and kereso_kulcs < ?"_s;
            bound << range.to;
        }
        QStringList ids;
        // Ordered by id, so the callers can compare with their ids in the order of insertion.
        for (const QStringList& row : m_db->Execute(statement + u" order by arajanlat_id;"_s, bound).rows)
            ids << row.value(0);
        return ids;
    }

    // A connection as an earlier version of the program had it: no triggers keep the keys.
    static void OpenAsEarlierVersion(TDatabaseConnection& db, const QString& path)
    {
        db.OpenWithKey(path, Key, false);
        // The triggers live in the temp schema, which belongs to one connection: dropping them
        // here changes neither the file nor what a later Open sets up.
        for (const QString& trigger : {u"uj"_s, u"modositas"_s, u"torles"_s})
            db.Execute(u"drop trigger if exists temp.w58_arajanlat_kereso_"_s + trigger + u';', {}, false);
    }

    // A main store with the program's tables, as an installation holds it.
    void MakeMainStore()
    {
        TDatabaseConnection maker;
        maker.OpenWithKey(Path(u"w58.s3db"_s), Key, false);
        for (const QString& s : SchemaStatements(StoreFile::Main))
            maker.Execute(s, {}, false);
    }

private slots:
    void init()
    {
        m_home = std::make_unique<QTemporaryDir>();
        QVERIFY(m_home->isValid());
        // The folder is new for each row, so the variable is set again, before the first
        // connection is opened.
        qputenv("W58_ASZTALOS_HOME", m_home->path().toUtf8());
        TDatabaseConnection catalogue;
        catalogue.OpenWithKey(Path(u"W58_CAT_ALAPANYAG_asztalos.s3db"_s), Key, false);
        catalogue.Execute(
            u"create table w58_butorlapok (butorlap_id INTEGER PRIMARY KEY, megnevezes TEXT);"_s, {}, false);
        // Inserted out of alphabetical order, so hungarianOrder cannot pass on the order of
        // insertion.
        for (const QString& name : {u"Zsálya"_s, u"Csillám"_s, u"cukor"_s, u"Őszi tölgy"_s, u"Ottó"_s,
                                    u"Öböl"_s, u"Ábel"_s, u"Adria"_s, u"Szürke"_s, u"Sötét"_s})
            catalogue.Execute(u"insert into w58_butorlapok (megnevezes) values (?);"_s, {name}, false);
    }

    void cleanup()
    {
        // The connection goes first, because QTemporaryDir deletes its folder when destroyed, and
        // Windows does not delete a file that is still open.
        m_db.reset();
        m_home.reset();
    }

    void beginsWithTyped_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("found");
        // SQLite's own LIKE and lower() fold only ASCII letters, so a row like this one needs the
        // program's own folding.
        QTest::newRow("capitals with accents, typed small")
            << u"ECORGAN BÉKA 45"_s << u"ecorgan bé"_s << true;
        QTest::newRow("small, typed in capitals") << u"őszi tölgy"_s << u"ŐSZI T"_s << true;
        QTest::newRow("accents left off") << u"Kovács Béla"_s << u"kovacs"_s << true;
        QTest::newRow("double acute left off") << u"ŐRÜLT"_s << u"orul"_s << true;
        QTest::newRow("only the beginning") << u"Béla Kovács"_s << u"kovács"_s << false;
        QTest::newRow("percent is a percent") << u"50% akció"_s << u"50%"_s << true;
        // As a LIKE pattern "50%" would match "505 akció"; likewise "a_" would match "axb" two
        // rows below.
        QTest::newRow("percent matches nothing else") << u"505 akció"_s << u"50%"_s << false;
        QTest::newRow("underscore is an underscore") << u"a_b"_s << u"a_"_s << true;
        QTest::newRow("underscore matches nothing else") << u"axb"_s << u"a_"_s << false;
        QTest::newRow("apostrophe") << u"O'Brien"_s << u"o'b"_s << true;
        QTest::newRow("backslash") << u"c\\d"_s << u"C\\"_s << true;
        QTest::newRow("longer than the text") << u"Kis"_s << u"Kiss"_s << false;
        QTest::newRow("empty typed text") << u"bármi"_s << QString() << true;
    }
    void beginsWithTyped()
    {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(bool, found);
        QCOMPARE(BeginsWithTyped(stored, typed), found);
        Open();
        QCOMPARE(Single(u"select w58_begins(?, ?);"_s, {stored, typed}), found ? u"1"_s : u"0"_s);
        // The index's range says the same as the function.
        const KeyRange range = RegisterKeyRange(typed);
        // The key is compared here as QString does it, by UTF-16 units. That agrees with SQLite's
        // byte order for these rows, none of which has a character beyond the surrogates.
        const QString key = SearchKey(stored);
        QCOMPARE(key >= range.from && (range.to.isEmpty() || key < range.to), found);
    }

    void nullNameIsNoMatch()
    {
        Open();
        QCOMPARE(Single(u"select w58_begins(null, 'a');"_s), u"0"_s);
        // The key of a null stays null and does not become empty text: a null satisfies no
        // comparison, while an empty key would lie in the range of an empty search.
        QCOMPARE(Single(u"select w58_search_key(null) is null;"_s), u"1"_s);
    }

    // Names of an attached catalogue, sorted on the one connection.
    void hungarianOrder()
    {
        Open();
        QStringList names;
        for (const QStringList& row :
             m_db->Execute(u"select megnevezes from w58_butorlapok order by megnevezes collate hungarian;"_s,
                           {})
                 .rows)
            names << row.value(0);
        // á with a; cs after every other c, sz after s, zs after z; ö after o, ő with ö.
        QCOMPARE(names, (QStringList{u"Ábel"_s, u"Adria"_s, u"cukor"_s, u"Csillám"_s, u"Ottó"_s, u"Öböl"_s,
                                     u"Őszi tölgy"_s, u"Sötét"_s, u"Szürke"_s, u"Zsálya"_s}));
    }

    void prefixEndBoundsTheRange_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("end");
        QTest::newRow("plain") << u"ki"_s << u"kj"_s;
        QTest::newRow("accented") << u"é"_s << u"ê"_s;
        // The next code unit, D800, is a surrogate and no character by itself, so the end skips to
        // E000.
        QTest::newRow("before the surrogates") << QString(QChar(0xD7FF)) << QString(QChar(0xE000));
        // Nothing follows U+10FFFF, so it is dropped and the character before it is raised: "a"
        // becomes "b".
        QTest::newRow("the last character") << u"a"_s + QString::fromUcs4(U"\U0010FFFF") << u"b"_s;
        QTest::newRow("empty") << QString() << QString();
    }
    void prefixEndBoundsTheRange()
    {
        QFETCH(QString, key);
        QFETCH(QString, end);
        QCOMPARE(PrefixEnd(key), end);
    }

    // Every write of a quote header keeps its key: the insert, a new name, the switch-off, a delete.
    void keysFollowEveryWrite()
    {
        MakeMainStore();
        Open();
        QVERIFY(KeepsRegisterSearch(*m_db));
        const QString kovacs = AddQuote(u"KOVÁCS Béla"_s);
        const QString kiss = AddQuote(u"Kiss Éva"_s);
        QCOMPARE(Found(u"kovacs"_s), QStringList{kovacs});
        QCOMPARE(Found(u"k"_s), (QStringList{kovacs, kiss}));

        // UpdateRecords is given no connection, yet the temp triggers fire only on their own: the
        // new key shows that the write went through m_db.
        DB_DatabaseFunctions::UpdateRecords(u"w58_arajanlat"_s, {u"megrendelo_neve"_s}, {u"Nagy Éva"_s},
                                            u"arajanlat_id="_s + kiss);
        // The old key must be gone, not merely joined by the new one.
        QCOMPARE(Found(u"ki"_s), QStringList{});
        QCOMPARE(Found(u"nagy é"_s), QStringList{kiss});

        // Found reads the active column of the key table, so the switch has to be carried over
        // there from the quote.
        DB_DatabaseFunctions::UpdateRecords(u"w58_arajanlat"_s, {u"active"_s}, {u"0"_s},
                                            u"arajanlat_id="_s + kovacs);
        QCOMPARE(Found(u"k"_s), QStringList{});
        DB_DatabaseFunctions::UpdateRecords(u"w58_arajanlat"_s, {u"active"_s}, {u"1"_s},
                                            u"arajanlat_id="_s + kovacs);
        QCOMPARE(Found(u"k"_s), QStringList{kovacs});

        m_db->Execute(u"delete from w58_arajanlat where arajanlat_id=?;"_s, {kovacs}, false);
        // Counted directly, since Found would also be empty if the key row were still there but
        // inactive.
        QCOMPARE(Single(u"select count(*) from w58_arajanlat_kereso where arajanlat_id=?;"_s, {kovacs}),
                 u"0"_s);
        // The file holds no trigger of its own: another program writes the quotes as before.
        QCOMPARE(Single(u"select count(*) from main.sqlite_master where type='trigger';"_s), u"0"_s);
    }

    // A store of an earlier version has no key table: it is made at opening, for every quote, and
    // quotes written later by such a version get theirs at the next opening.
    void storeOfAnEarlierVersionGetsItsKeys()
    {
        MakeMainStore();
        QStringList ids;
        {
            TDatabaseConnection earlier;
            OpenAsEarlierVersion(earlier, Path(u"w58.s3db"_s));
            // Possible only because the triggers are already dropped: with them, the inserts below
            // would write to a missing table.
            earlier.Execute(u"drop table w58_arajanlat_kereso;"_s, {}, false);
            for (const QString& name : {u"Ürge Ödön"_s, u"ürmös"_s, u"Urbán"_s})
                ids << earlier.ExecuteInsert(
                    u"insert into w58_arajanlat (megrendelo_neve, rogzitette) values (?, 1);"_s, {name});
        }
        Open();
        // Typed without accents, "UR" finds Ürge, ürmös and Urbán.
        QCOMPARE(Found(u"UR"_s), ids);
        QCOMPARE(Found(u"ürm"_s), QStringList{ids.at(1)});

        m_db.reset();
        {
            TDatabaseConnection earlier;
            OpenAsEarlierVersion(earlier, Path(u"w58.s3db"_s));
            // This time the key table exists and lacks just this one row, so the next opening has
            // to notice a gap, not a missing table.
            ids << earlier.ExecuteInsert(
                u"insert into w58_arajanlat (megrendelo_neve, rogzitette) values (?, 1);"_s, {u"Úrhatnám"_s});
        }
        Open();
        QCOMPARE(Found(u"ur"_s), ids);
    }
};

QTEST_GUILESS_MAIN(TextSearchTest)
#include "test_text_search.moc"
