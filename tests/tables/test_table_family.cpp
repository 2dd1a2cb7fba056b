// The table record family and the store schemas against a real keyed store built from the
// schema code.
#include "DB_DatabaseConnection.h"
#include "DB_DatabaseFunctions.h"
#include "IFACE_BASE_W58_FOREST.h"
#include "IFACE_BASE_w58.h"
#include "tables/W58Schema.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace w58::store;

namespace {

// Tests the generated record types, the generic calls that insert, read, update, switch off and
// delete them, and the schema statements, all against a real SQLite store opened with a key. The
// store is built once as a template; before each test a copy is opened, with a sink collecting the
// errors it reports, and after the test any collected error fails it. Sample records are filled
// from the declared column types, so many checks follow the table definitions instead of naming
// columns. The last test attaches a second store file and compares its tables with the main ones.
const QString Key = u"tábla-próba-kulcs-42"_s;

// A value of the column's declared type that must read back exactly as written.
QString SampleValue(ColumnType type)
{
    // The text sample ends in .00 on purpose: a column with numeric affinity would read back 2400
    // instead. Types not listed, such as Id and Active, get an empty value, which leaves them to
    // the store.
    switch (type) {
    case ColumnType::Integer:
        return u"25"_s;
    case ColumnType::Numeric:
        return u"0.8"_s;
    case ColumnType::Text:
        return u"2400.00"_s;
    default:
        return QString();
    }
}

// A record whose every written column holds a sample value.
template <Record R> R FullRecord()
{
    R record = RecordFrom<R>(QStringList());
    const TableDef& table = R::Table();
    // Fields() and the table's columns are walked in step, so both must have the same order and
    // length; the field at position i takes the sample for column i.
    qsizetype i = 0;
    for (auto field : R::Fields())
        record.*field = SampleValue(table.columns[std::size_t(i++)].type);
    return record;
}

} // namespace

class TableFamilyTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_template;
    std::unique_ptr<QTemporaryDir> m_dir;
    // Declared after m_dir, so on destruction the connection closes before the folder holding its
    // file is removed.
    std::unique_ptr<TDatabaseConnection> m_db;
    // Filled by the error sink set in init, and checked and reported in cleanup.
    QStringList m_errors;

    QString Scalar(const QString& statement, const QStringList& values = {})
    {
        const TDatabaseConnection::Result r = m_db->Execute(statement, values, true);
        // The marker keeps a query without rows apart from one whose first value is empty.
        return r.rows.isEmpty() ? u"<no row>"_s : r.rows.first().value(0);
    }

    // Leaves the table's insertDefault column empty, inserts, and expects 0 both in the caller's
    // record and in the stored row; then shows that a given 1 is not replaced. A failed check here
    // returns from this helper alone, so the caller has to ask whether the test has failed.
    template <Record R> void CheckInsertDefault()
    {
        const TableDef& table = R::Table();
        const int column = table.IndexOf(ToQString(table.insertDefault));
        // The other columns hold samples, so the column emptied next is the one whose default is
        // being tested.
        R record = FullRecord<R>();
        record.*R::Fields()[std::size_t(column)] = QString();
        const QString id = IFACE_BASE_w58::Insert(record);
        QVERIFY2(!id.isEmpty(), qPrintable(table.Name()));
        QCOMPARE(record.*R::Fields()[std::size_t(column)], u"0"_s);
        const std::optional<R> stored = IFACE_BASE_w58::Get<R>(id);
        QVERIFY(stored);
        QCOMPARE((*stored).*R::Fields()[std::size_t(column)], u"0"_s);

        // A value given is kept.
        R given = FullRecord<R>();
        given.*R::Fields()[std::size_t(column)] = u"1"_s;
        const std::optional<R> kept = IFACE_BASE_w58::Get<R>(IFACE_BASE_w58::Insert(given));
        QVERIFY(kept);
        QCOMPARE((*kept).*R::Fields()[std::size_t(column)], u"1"_s);
    }

private slots:
    // One store with every table of every store file (the family only needs the plain names),
    // built once in a transaction and copied for each test.
    void initTestCase()
    {
        QVERIFY(m_template.isValid());
        TDatabaseConnection builder;
        // The builder is local: it closes when the function returns, so init copies a finished
        // file.
        builder.OpenWithKey(m_template.filePath(u"w58.s3db"_s), Key, false);
        // A single transaction spares SQLite a commit to disk for each CREATE statement.
        builder.Execute(u"BEGIN;"_s, {}, false);
        for (StoreFile f : {StoreFile::Main, StoreFile::Materials, StoreFile::Forest, StoreFile::Internet})
            for (const QString& s : SchemaStatements(f))
                builder.Execute(s, {}, false);
        builder.Execute(u"COMMIT;"_s, {}, false);
    }

    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        // Tests write to the copy and leave the template as built, so ids start from 1 again in
        // each test and no test depends on another's rows.
        QVERIFY(QFile::copy(m_template.filePath(u"w58.s3db"_s), m_dir->filePath(u"w58.s3db"_s)));
        m_db = std::make_unique<TDatabaseConnection>();
        m_errors.clear();
        // Set before opening, so an error reported during the open is collected as well.
        m_db->SetErrorSink(
            [this](const QString& message, const QString& statement, TDatabaseConnection::Severity) {
                m_errors.append(message + u" | "_s + statement);
            });
        m_db->OpenWithKey(m_dir->filePath(u"w58.s3db"_s), Key, false);
    }

    void cleanup()
    {
        // A test whose own checks all pass still fails here if the store reported an error on the
        // way.
        QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join(u'\n')));
        // The connection goes first, so the file is closed before its folder is deleted.
        m_db.reset();
        m_dir.reset();
    }

    void listSlicesRowsFromElementOne()
    {
        const Ttable_w58_usersArray none =
            IFACE_BASE_w58::List<Ttable_w58_users>(u"user_id=?"_s, QString(), {u"999"_s});
        // Lists are counted from 1 with a blank record at index 0, so a loop from 1 to High does
        // not run when nothing matched.
        QVERIFY(IFACE_BASE_w58::High(none) < 1);

        // Accented letters and both kinds of quotes must come through unchanged. Active is not
        // set, yet the query below finds the rows by the column's default of 1.
        for (const QString& name : {u"Üzletvezető"_s, u"Kovács Anna"_s, u"O'Brien \"Bob\""_s}) {
            Ttable_w58_users u;
            u.user_name = name;
            u.pwd = u"D41D8CD98F00B204E9800998ECF8427E"_s;
            QVERIFY(!IFACE_BASE_w58::Insert(u).isEmpty());
        }
        const Ttable_w58_usersArray users =
            IFACE_BASE_w58::List<Ttable_w58_users>(u"active=1"_s, u"user_id"_s);
        // Three rows plus the blank element 0 make a size of 4, while High gives the last usable
        // index, 3.
        QCOMPARE(users.size(), 4);
        QCOMPARE(IFACE_BASE_w58::High(users), 3);
        QCOMPARE(users[0], Ttable_w58_users());
        QCOMPARE(users[1].user_id, u"1"_s);
        QCOMPARE(users[1].user_name, u"Üzletvezető"_s);
        QCOMPARE(users[3].user_name, u"O'Brien \"Bob\""_s);
        QCOMPARE(users[3].pwd, u"D41D8CD98F00B204E9800998ECF8427E"_s);
        QCOMPARE(users[2].active, u"1"_s);

        // The caller's values go to the placeholders, ordering as given.
        const Ttable_w58_usersArray some =
            IFACE_BASE_w58::List<Ttable_w58_users>(u"user_name like ?"_s, u"user_id desc"_s, {u"%o%"_s});
        // LIKE ignores the case of ASCII letters, so %o% finds Kovács and O'Brien, but not
        // Üzletvezető, whose last letter is a different character. With user_id desc, O'Brien (id
        // 3) comes before Kovács (id 2).
        QCOMPARE(some.size(), 3);
        QCOMPARE(some[1].user_name, u"O'Brien \"Bob\""_s);
        QVERIFY(!IFACE_BASE_w58::Get<Ttable_w58_users>(u"4"_s));
        // The id is compared as one value. Were it pasted into the statement as text, the
        // condition would match all rows.
        QVERIFY(!IFACE_BASE_w58::Get<Ttable_w58_users>(u"1 or 1=1"_s));
    }

    void insertNeverWritesActive()
    {
        Ttable_w58_feljegyzesek note;
        note.feljegyzes = u"Szerdán hívni"_s;
        note.rogzitette = u"1"_s;
        note.rogzites_ideje = u"2024.03.05. 14:07"_s;
        const QString id = IFACE_BASE_w58::Insert(note);
        // Insert takes the record by reference and fills its empty active field with the value the
        // row received.
        QCOMPARE(note.active, u"1"_s); // the record, too
        QCOMPARE(IFACE_BASE_w58::Get<Ttable_w58_feljegyzesek>(id)->active, u"1"_s);

        // Even a record saying 0 gets a live row: active is the column default's.
        note.active = u"0"_s;
        const QString second = IFACE_BASE_w58::Insert(note);
        // A value already in the record is left alone, so here the record says 0 while its row
        // says 1.
        QCOMPARE(note.active, u"0"_s);
        QCOMPARE(IFACE_BASE_w58::Get<Ttable_w58_feljegyzesek>(second)->active, u"1"_s);
        QCOMPARE(IFACE_BASE_w58::Get<Ttable_w58_feljegyzesek>(second)->feljegyzes, u"Szerdán hívni"_s);
    }

    void insertDefaultsWriteZero()
    {
// Expands once per entry of W58_TABLES. A string literal without characters has size 1, so tables
// that name no insertDefault column are skipped. The check for a failed test stops the run at the
// first failing table, since the helper's own return does not leave this function.
#define W58_DEFAULT_CASE(table, store, insertDefault)                                                        \
    if constexpr (sizeof(insertDefault) > 1) {                                                               \
        CheckInsertDefault<Ttable_##table>();                                                                \
        if (QTest::currentTestFailed())                                                                      \
            return;                                                                                          \
    }
        W58_TABLES(W58_DEFAULT_CASE)
#undef W58_DEFAULT_CASE
        // The ones named in the family table, spot-checked by name.
        Ttable_w58_b_basic_elemsor row;
        row.jeloles = u"A"_s;
        const QString id = IFACE_BASE_w58::Insert(row);
        QCOMPARE(IFACE_BASE_w58::Get<Ttable_w58_b_basic_elemsor>(id)->szinazonos_korpusz, u"0"_s);
        // Being left empty is not enough to get a 0: fioktipus is not this table's insertDefault
        // column, so it stays empty.
        QCOMPARE(IFACE_BASE_w58::Get<Ttable_w58_b_basic_elemsor>(id)->fioktipus, QString());
        Ttable_w58_r_quellan_megrendelesek order;
        order.kiegeszito_frontrendeles = u"1"_s;
        QCOMPARE(IFACE_BASE_w58::Get<Ttable_w58_r_quellan_megrendelesek>(IFACE_BASE_w58::Insert(order))
                     ->basic_munka_id,
                 u"0"_s);
        Ttable_w58_arajanlat_tetel_relka element;
        element.db = u"1"_s;
        QCOMPARE(
            IFACE_BASE_w58::Get<Ttable_w58_arajanlat_tetel_relka>(IFACE_BASE_w58::Insert(element))->blokk,
            u"0"_s);
    }

    void updateNeverWritesActive()
    {
        Ttable_w58_b_basic_elemsor row = FullRecord<Ttable_w58_b_basic_elemsor>();
        const QString id = IFACE_BASE_w58::Insert(row);
        // The row is switched off first, so that an Update which did write the record's active
        // value of 1 would be noticed.
        QVERIFY(IFACE_BASE_w58::SwitchOff<Ttable_w58_b_basic_elemsor>(id));

        Ttable_w58_b_basic_elemsor changed = row;
        changed.basic_elemsor_id = u"777"_s; // not written either
        changed.active = u"1"_s;
        changed.jeloles = u"B"_s;
        changed.kedvezmenyes_brutto_ar = u"12345.60"_s;
        QVERIFY(IFACE_BASE_w58::Update(id, changed));
        const std::optional<Ttable_w58_b_basic_elemsor> stored =
            IFACE_BASE_w58::Get<Ttable_w58_b_basic_elemsor>(id);
        QVERIFY(stored);
        QCOMPARE(stored->basic_elemsor_id, id);
        QCOMPARE(stored->active, u"0"_s);
        QCOMPARE(stored->jeloles, u"B"_s);
        QCOMPARE(stored->kedvezmenyes_brutto_ar, u"12345.60"_s);
        // The foreign id in the record must neither rename the row nor create another one.
        QVERIFY(!IFACE_BASE_w58::Get<Ttable_w58_b_basic_elemsor>(u"777"_s));
    }

    // A dialog's save: a new row without an id, the same row again with it; a row deleted meanwhile
    // is not reported as written.
    void insertOrUpdate()
    {
        Ttable_w58_b_basic_elemsor row = FullRecord<Ttable_w58_b_basic_elemsor>();
        const QString id = IFACE_BASE_w58::InsertOrUpdate(QString(), row);
        QVERIFY(!id.isEmpty());
        row.jeloles = u"C"_s;
        QCOMPARE(IFACE_BASE_w58::InsertOrUpdate(id, row), id);
        QCOMPARE(IFACE_BASE_w58::Get<Ttable_w58_b_basic_elemsor>(id)->jeloles, u"C"_s);
        QVERIFY(IFACE_BASE_w58::Delete<Ttable_w58_b_basic_elemsor>(id));
        // Updating a row that is gone returns an empty string, which a caller can tell from the id
        // returned on success. The row is not inserted again under its old id.
        QCOMPARE(IFACE_BASE_w58::InsertOrUpdate(id, row), QString());
        QVERIFY(!IFACE_BASE_w58::Get<Ttable_w58_b_basic_elemsor>(id));
    }

    void switchOffChangesOnlyActive()
    {
        Ttable_w58_b_basic_szabott_lapok row = FullRecord<Ttable_w58_b_basic_szabott_lapok>();
        // Not a time at all, so the full comparison below also shows that this column is kept as
        // plain text.
        row.rogzites_ideje = u"!polc"_s;
        const QString id = IFACE_BASE_w58::Insert(row);
        const Ttable_w58_b_basic_szabott_lapok before =
            *IFACE_BASE_w58::Get<Ttable_w58_b_basic_szabott_lapok>(id);
        Ttable_w58_b_basic_szabott_lapok other = row;
        const QString otherId = IFACE_BASE_w58::Insert(other);

        QVERIFY(IFACE_BASE_w58::SwitchOff<Ttable_w58_b_basic_szabott_lapok>(id));
        Ttable_w58_b_basic_szabott_lapok after = *IFACE_BASE_w58::Get<Ttable_w58_b_basic_szabott_lapok>(id);
        QCOMPARE(after.active, u"0"_s);
        // With active put back, comparing the whole records covers all the other columns at once.
        after.active = before.active;
        QCOMPARE(after, before);
        QCOMPARE(IFACE_BASE_w58::Get<Ttable_w58_b_basic_szabott_lapok>(otherId)->active, u"1"_s);
        // One active row is left, and the blank element 0 makes the size 2.
        QCOMPARE(IFACE_BASE_w58::List<Ttable_w58_b_basic_szabott_lapok>(u"active=1"_s).size(), 2);
    }

    void deleteRemovesTheRow()
    {
        Ttable_w58_b_basic_szabadaras_tetelek a, b;
        a.tetel = u"Szállítás"_s;
        b.tetel = u"Felmérés"_s;
        const QString first = IFACE_BASE_w58::Insert(a);
        const QString second = IFACE_BASE_w58::Insert(b);
        QVERIFY(IFACE_BASE_w58::Delete<Ttable_w58_b_basic_szabadaras_tetelek>(first));
        QVERIFY(!IFACE_BASE_w58::Get<Ttable_w58_b_basic_szabadaras_tetelek>(first));
        QCOMPARE(IFACE_BASE_w58::Get<Ttable_w58_b_basic_szabadaras_tetelek>(second)->tetel, u"Felmérés"_s);
        // Ids are never given twice, not even the highest after its row was deleted.
        QVERIFY(IFACE_BASE_w58::Delete<Ttable_w58_b_basic_szabadaras_tetelek>(second));
        // Both rows are gone, yet the next id is 3. A plain SQLite integer key would start again
        // at 1 in an empty table, and old references to that id would then point to the wrong row.
        QCOMPARE(IFACE_BASE_w58::Insert(a), u"3"_s);
    }

    void newQuoteRowReadsBack()
    {
        // As the new-quote dialog writes it.
        Ttable_w58_arajanlat q;
        // A name of blanks must be stored as given, not trimmed to an empty value.
        q.megrendelo_neve = u"   "_s;
        q.megrendelo_telefonszama = u"06 30 123 4567"_s;
        q.rogzitette = u"1"_s;
        q.rogzites_ideje = u"2009.03.05. 14:07"_s;
        q.arajanlat_tipus = u"1"_s;
        q.statusza = u"0"_s;
        q.munka_mappa_id = u"0"_s;
        q.basic_munka_id = u"0"_s;
        const std::optional<Ttable_w58_arajanlat> stored =
            IFACE_BASE_w58::Get<Ttable_w58_arajanlat>(IFACE_BASE_w58::Insert(q));
        QVERIFY(stored);
        QCOMPARE(stored->statusza, u"0"_s);
        // Fields the dialog leaves unset read back empty, in contrast to the two ids explicitly
        // written as 0.
        QCOMPARE(stored->rendelesszam, QString());
        QCOMPARE(stored->megrendelo_cime, QString());
        QCOMPARE(stored->munka_mappa_id, u"0"_s);
        QCOMPARE(stored->basic_munka_id, u"0"_s);
        QCOMPARE(stored->active, u"1"_s);
        QCOMPARE(stored->megrendelo_neve, u"   "_s);
        QCOMPARE(stored->megrendelo_telefonszama, u"06 30 123 4567"_s);
    }

    void statusText_data()
    {
        QTest::addColumn<QString>("statusza");
        QTest::addColumn<QString>("text");
        QTest::newRow("quote") << u"0"_s << QString();
        QTest::newRow("ordered") << u"1"_s << u"megrendelve"_s;
        QTest::newRow("other value") << u"2"_s << QString();
        QTest::newRow("empty") << QString() << QString();
    }

    void statusText()
    {
        QFETCH(QString, statusza);
        QFETCH(QString, text);
        Ttable_w58_arajanlat q;
        q.statusza = statusza;
        const QString id = IFACE_BASE_w58::Insert(q);
        // The register's status column.
        const QStringList values = DB_DatabaseFunctions::SelectValues(
            u"case statusza when 0 then '' when 1 then 'megrendelve' end"_s, u"w58_arajanlat"_s,
            u"arajanlat_id=?"_s, QString(), {id});
        // Status 2 and an empty status match no WHEN branch, so CASE yields NULL, which reads back
        // as empty text just like status 0.
        QCOMPARE(values, QStringList{text});
    }

    void everyColumnReadsBackAsWritten_data()
    {
        QTest::addColumn<QString>("table");
        // One data row per table, so a failure names the table. The name is passed as a C string
        // and has to be null-terminated.
        for (const TableDef* t : AllTables())
            QTest::newRow(t->name.data()) << t->Name();
    }

    // Amounts keep their two decimals, codes their leading zeros, whole numbers stay whole.
    void everyColumnReadsBackAsWritten()
    {
        QFETCH(QString, table);
        const TableDef* def = FindTable(table);
        QVERIFY(def);
        // Numeric affinity would turn 2400.00 into 2400 and 0042 into 42; the decimal comma must
        // stay as typed.
        for (const QString& text : {u"2400.00"_s, u"0042"_s, u"12,5"_s}) {
            QStringList values;
            for (const Column& c : def->columns)
                values.append(c.type == ColumnType::Text ? text : SampleValue(c.type));
            const QString id = detail::InsertRow(*def, values);
            QVERIFY(!id.isEmpty());
            // The id is always the first column, and the store chose it. The sample for active is
            // empty while its stored value is 1, so the comparison below also relies on InsertRow
            // having put the written value back into the list.
            values[0] = id;
            // SelectRows returns the cells as one flat list, which for a single row compares
            // directly with the values.
            QCOMPARE(detail::SelectRows(*def, def->IdColumn() + u"=?"_s, QString(), {id}), values);
        }
    }

    // Part of the naming convention: a column named as an amount holds text.
    void amountColumnsAreText()
    {
        // Alternatives without an anchor match anywhere in the name: sajat_ar is caught by _ar$,
        // while arajanlat_id is not caught by ^ar\d?_, because a letter follows its ar.
        static const QRegularExpression amount(u"(^ft_|_ar$|_ar_|^ar\\d?_|_ara$|egysegara?$|egysegar_|ertek|_"
                                               u"kedv$|^kedv_|_listaar$|szorzo$|^egys_|"
                                               "^terulet|_hossza$|negyzetmeter)"_s);
        for (const TableDef* t : AllTables())
            for (const Column& c : t->columns)
                if (c.type != ColumnType::Id && amount.match(ToQString(c.name)).hasMatch())
                    QVERIFY2(c.type == ColumnType::Text, qPrintable(t->Name() + u'.' + ToQString(c.name)));
    }

    void wholeNumberArithmeticStaysWhole()
    {
        for (const auto& [left, right] : {std::pair{u"25"_s, u"30"_s}, std::pair{u"39"_s, u"0"_s}}) {
            Ttable_w58_arajanlat_tetel_relka line;
            line.arajanlat_id = u"7"_s;
            line.tullogas_bal = left;
            line.tullogas_jobb = right;
            line.korpusz_szelesseg = u"60"_s;
            line.korpusz_szelesseg2 = u"0"_s;
            line.munkalap_hogyan = u"1"_s;
            IFACE_BASE_w58::Insert(line);
        }
        // 25 mm counts as 2 cm, 39 mm as 3 cm.
        QCOMPARE(
            Scalar(
                u"select tullogas_bal/10 from w58_arajanlat_tetel_relka order by arajanlat_tetel_relka_id"_s),
            u"2"_s);
        // Each row is divided before summing: widths 60 + 60 = 120, left 2 + 3 = 5, right 3 + 0 =
        // 3, together 128. Adding the left values first would give 64 / 10 = 6 and a total of 129.
        QCOMPARE(Scalar(u"select sum(korpusz_szelesseg) + sum(tullogas_bal/10) + sum(tullogas_jobb/10) "
                        "from w58_arajanlat_tetel_relka where arajanlat_id=? and munkalap_hogyan=?"_s,
                        {u"7"_s, u"1"_s}),
                 u"128"_s);

        // Whole numbers compare and sort as numbers, also against bound text.
        for (const QString& number : {u"10"_s, u"9"_s, u"100"_s}) {
            Ttable_w58_r_quellan_kategoriak k;
            k.sorszam = number;
            k.sajat_ar = u"9800.00"_s;
            IFACE_BASE_w58::Insert(k);
        }
        const Ttable_w58_r_quellan_kategoriakArray sorted =
            IFACE_BASE_w58::List<Ttable_w58_r_quellan_kategoriak>(u"sorszam>?"_s, u"sorszam"_s, {u"9"_s});
        // 10 and 100 are above 9, plus the blank element 0. Compared as text, neither would be
        // greater than 9 and the list would be empty.
        QCOMPARE(sorted.size(), 3);
        QCOMPARE(sorted[1].sorszam, u"10"_s);
        QCOMPARE(sorted[2].sorszam, u"100"_s);
        // The prices are text, so SQLite's sum converts them and returns a floating-point result:
        // 3 * 9800 reads back with .0 at the end.
        QCOMPARE(Scalar(u"select sum(sajat_ar) from w58_r_quellan_kategoriak"_s), u"29400.0"_s);
    }

    void forestFamilyReadsItsTables()
    {
        Ttable_w58_r_forest_arucikkek a = FullRecord<Ttable_w58_r_forest_arucikkek>();
        a.cikkszam = u"00012040137"_s;
        a.sajat_ar = u"790.00"_s;
        IFACE_BASE_w58::Insert(a);
        // Written through IFACE_BASE_w58 and read through IFACE_BASE_W58_FOREST, so both must
        // reach the same table. The leading zeros have to match for the row to be found.
        const Ttable_w58_r_forest_arucikkekArray found =
            IFACE_BASE_W58_FOREST::List<Ttable_w58_r_forest_arucikkek>(u"active=1 and cikkszam=?"_s,
                                                                       u"cikkszam"_s, {u"00012040137"_s});
        QCOMPARE(IFACE_BASE_W58_FOREST::High(found), 1);
        QCOMPARE(found[1].cikkszam, u"00012040137"_s);
        QCOMPARE(found[1].sajat_ar, u"790.00"_s);
        QCOMPARE(Ttable_w58_r_forest_arucikkek::Fields().size(), std::size_t(16));
    }

    // The store's own view of every table matches the definitions: names, order, types, the
    // active default and the indexes.
    void schemaMatchesDefinitions()
    {
        for (const TableDef* t : AllTables()) {
            // cid, name, type, notnull, dflt_value, pk
            const TDatabaseConnection::Result info =
                m_db->Execute(u"PRAGMA table_info(%1);"_s.arg(t->Name()), {}, true);
            QCOMPARE(info.rows.size(), qsizetype(t->columns.size()));
            for (qsizetype i = 0; i < info.rows.size(); ++i) {
                const Column& c = t->columns[std::size_t(i)];
                const QStringList& row = info.rows.at(i);
                QCOMPARE(row.at(1), ToQString(c.name));
                // SQLite reports 1 for the first primary key column and 0 for columns outside the
                // key, so the id has to be the whole key.
                QCOMPARE(row.at(5), c.type == ColumnType::Id ? u"1"_s : u"0"_s);
                if (c.type == ColumnType::Active) {
                    QCOMPARE(row.at(2), u"INTEGER"_s);
                    QCOMPARE(row.at(3), u"1"_s);
                    QCOMPARE(row.at(4), u"1"_s);
                }
            }
            // Gathers the columns of all the table's indexes, so a column counts as indexed even
            // when it is just one part of a combined index.
            QStringList indexed;
            for (const QStringList& index :
                 m_db->Execute(u"PRAGMA index_list(%1);"_s.arg(t->Name()), {}, true).rows)
                for (const QStringList& column :
                     m_db->Execute(u"PRAGMA index_info(%1);"_s.arg(index.at(1)), {}, true).rows)
                    indexed.append(column.at(2));
            // Position 0 is skipped below because it is the table's own id, such as arajanlat_id
            // in w58_arajanlat. As the primary key it needs no index of its own.
            for (const QString& column : {u"arajanlat_id"_s, u"basic_munka_id"_s, u"sorszama"_s,
                                          u"cikkszam"_s, u"termek_neve"_s, u"megnevezes"_s})
                if (t->IndexOf(column) > 0)
                    QVERIFY2(indexed.contains(column), qPrintable(t->Name() + u'.' + column));
        }
        QCOMPARE(AllTables().size(), std::size_t(72));
        // Id names do not follow one pattern: this one keeps the w58_ prefix, while w58_arajanlat
        // uses arajanlat_id.
        QCOMPARE(FindTable(u"w58_fiokoldal_felarak")->IdColumn(), u"w58_fiokoldal_felar_id"_s);
    }

    // The order store: each w5_ table has its main-store table's columns in order, without active.
    void orderStoreTablesTwinTheMainStore()
    {
        const QString path = m_dir->filePath(u"EBR.s3db"_s);
        DB_DatabaseFunctions::AttachDatabase(path, u"basic_1"_s);
        // The statements carry plain table names. Without the basic_1. prefix SQLite would create
        // the tables in the main store instead of the attached one. The loop variable is a copy
        // because replace changes it.
        for (QString s : OrderStoreSchemaStatements())
            m_db->Execute(s.replace(u"CREATE TABLE "_s, u"CREATE TABLE basic_1."_s), {}, false);
        QCOMPARE(OrderStoreTables().size(), std::size_t(17));
        QCOMPARE(OrderStoreTables().front().name, u"w5_info"_s);
        for (const OrderStoreTable& t : OrderStoreTables()) {
            QStringList expected = t.source->ColumnNames();
            expected.removeAll(u"active"_s);
            if (t.name == u"w5_info"_s)
                expected.append(u"megrendelo_id"_s);
            // This table stops after fioktipus, so the later columns of its source are cut off;
            // the + 1 keeps fioktipus itself.
            if (t.name == u"w5_b_basic_elemsor"_s)
                expected = expected.mid(0, expected.indexOf(u"fioktipus"_s) + 1);
            const TDatabaseConnection::Result info =
                m_db->Execute(u"PRAGMA basic_1.table_info(%1);"_s.arg(t.name), {}, true);
            QStringList stored;
            for (const QStringList& row : info.rows)
                stored.append(row.at(1));
            // The columns actually stored and those the definition reports are both held against
            // the same expected list, so neither can drift alone.
            QCOMPARE(stored, expected);
            QCOMPARE(t.ColumnNames(), expected);
        }
        // The store numbers the front order items itself.
        const OrderStoreTable* items = FindOrderStoreTable(u"w5_r_quellan_megrendeles_tetelei");
        QVERIFY(items && items->numberedByStore);
        // The item's own id is left out of the written columns, so the list starts with the id of
        // the order it belongs to.
        QCOMPARE(items->WrittenColumns().first(), u"quellan_megrendeles_id"_s);
        const QStringList written = items->WrittenColumns();
        // The plain name is enough here, since SQLite also searches attached stores for a table
        // the main one does not have.
        QVERIFY(!DB_DatabaseFunctions::InsertRecord(items->name, written, QStringList(written.size(), u"0"_s))
                     .isEmpty());
        QCOMPARE(Scalar(u"select quellan_megrendeles_tetel_id from w5_r_quellan_megrendeles_tetelei"_s),
                 u"1"_s);
        // For a table not numbered by the store the id is among the written columns, so the caller
        // has to supply it.
        QCOMPARE(FindOrderStoreTable(u"w5_arajanlat")->WrittenColumns().first(), u"arajanlat_id"_s);
        DB_DatabaseFunctions::DetachDatabase(u"basic_1"_s);
    }
};

// Needs no GUI application, as the tests here use just the store, files and strings.
QTEST_GUILESS_MAIN(TableFamilyTest)
#include "test_table_family.moc"
