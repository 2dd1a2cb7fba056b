// The order store as the manufacturer reads it: every table and column checked against the
// source rows of the main store by a reader of its own, which knows the layout (the tables in
// writing order, their columns, which of them are decimal) and nothing of the writer.
#include "CN_CommonDateFunctions.h"
#include "CN_CommonFunctions.h"
#include "DB_DatabaseConnection.h"
#include "DB_DatabaseFunctions.h"
#include "IFACE_BASE_w58.h"
#include "W58Demo.h"
#include "W58OrderState.h"
#include "W58OrderStore.h"
#include "W58Platform.h"
#include "W58RegisterRules.h"
#include "W58RunValues.h"
#include "tables/W58Schema.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <memory>

using namespace w58::common;
using namespace w58::store;

using namespace Qt::StringLiterals;

namespace {

// Which source rows a table takes.
enum class Rows {
    Info,          // w58_info row 1
    Quote,         // the quote itself
    FirstOfQuote,  // the first live row of the quote
    FirstOfJob,    // the first live row of the job
    EveryOfJob,    // every live row of the job
    EveryOfParent, // every live row of each row of the table before it, that row's id matching
};

// One table as the order store should have it. Column order carries meaning: columns are selected
// in it and cells are compared by position. The first column also has a role, as the job number
// when taken from w5_b_basic_munka, as the parent's id for EveryOfParent, and as the sort key in
// Difference.
struct LayoutTable
{
    QString name;
    QString columns; // blank-separated; ":d" marks a decimal column
    Rows rows;
    QString parentColumn; // EveryOfParent: the column holding the parent's id
};

// The order store, table by table in writing order.
const QList<LayoutTable>& Layout()
{
    // Built once, on the first call, and shared by reference afterwards. The texts give names and
    // columns; the row rule of each table is then worked out from its name in the loop below.
    static const QList<LayoutTable> layout = [] {
        struct Text
        {
            QString name;
            QString columns;
        };
        // The order of this list is part of the check. w5_b_basic_munka must precede the tables
        // that are read by job, since its row supplies the job number, and each EveryOfParent
        // table must stand directly after its parent: frames after w5_b_basic_elemsor, items after
        // w5_r_quellan_megrendelesek. ExpectedStore remembers just the rows of the table before.
        const QList<Text> texts{
            {u"w5_info"_s, u"basic_katalogus_verzio relka_katalogus_verzio egyeb_katalogus_verzio "
                           u"alapanyag_katalogus_verzio megrendelo_id "_s},
            {u"w5_arajanlat"_s,
             u"arajanlat_id megrendelo_neve megrendelo_telefonszama megrendelo_cime rogzitette "
             u"rogzites_ideje arajanlat_tipus statusza rendelesszam munka_mappa_id basic_munka_id "_s},
            {u"w5_b_basic_munka"_s,
             u"basic_munka_id frontszin maras arkategoria takaro_szin raktari_fogo_id quelan_szin_id "
             u"maras_id munka_mappa_id takaro_szin_butorlap_id rogzitette rogzites_ideje takaro_szin_kodja "
             u"ob_munkalap_id munkalap_kodja viszonteladonak fogo_es_furas_nelkul uveg_arlista_id "
             u"teljes_netto_ar:d teljes_brutto_ar:d terheltsegi_ar:d quellan_kategoria_id "
             u"teljesen_hianytalan szabasjegyzek_keszult szabasjegyzeket_keszitette szabasjegyzek_id "
             u"uvegezendo_negyzetmeter:d uvegezes_egysegara:d uvegezes_ara:d keszrejelentes_id "
             u"szallitolevel_id uvegezes_egysegara_ajanlott:d uvegezes_ara_ajanlott:d rendezve "
             u"laminalt_front laminalt_front_butorlap_id labazat_tipus labazat_magassag hozott_mosival "
             u"laminalt_front_vizszintes_szalirannyal csak_kiegeszites arajanlat_id blum_pant_tipus "_s},
            {u"w5_b_basic_arajanlaton_szerepel"_s,
             u"basic_arajanlaton_szerepel_id dekorozas:d vizveto:d vizveto_vegzarok:d labazati_vizveto:d "
             u"munkalap_osszemaras:d egymed_mosi_maras:d ketmed_mosi_maras:d fozolap_maras:d szokli:d "
             u"parkanylec:d fenylec:d basic_munka_id egys_dekorozas:d egys_vizveto:d "
             u"egys_vizveto_vegzarok:d egys_labazati_vizveto:d egys_munkalap_osszemaras:d "
             u"egys_egymed_mosi_maras:d egys_ketmed_mosi_maras:d egys_fozolap_maras:d egys_szokli:d "
             u"egys_parkanylec:d egys_fenylec:d vizveto_sarok:d egys_vizveto_sarok:d ar_dekorozas:d "
             u"ar_vizveto:d ar_vizveto_vegzarok:d ar_labazati_vizveto:d ar_vizveto_sarok:d "
             u"ar_munkalap_osszemaras:d ar_egymed_mosi_maras:d ar_ketmed_mosi_maras:d ar_fozolap_maras:d "
             u"ar_szokli:d ar_parkanylec:d ar_fenylec:d modern_parkanylec modern_fenylec t_toldo "
             u"egys_t_toldo:d ar_t_toldo:d fordito egys_fordito:d ar_fordito:d mlap_vegzaro_fem "
             u"egys_mlap_vegzaro_fem:d ar_mlap_vegzaro_fem:d parkanylec_szin_id parkanylec_szin "
             u"fenylec_szin_id fenylec_szin vinklivas:d egys_vinklivas:d ar_vinklivas:d munkalap_tores "
             u"egys_munkalap_tores:d ar_munkalap_tores:d lampatarto:d egys_lampatarto:d ar_lampatarto:d "
             u"parkanylec_szereles:d egys_parkanylec_szereles:d ar_parkanylec_szereles:d fenylec_szereles:d "
             u"egys_fenylec_szereles:d ar_fenylec_szereles:d spot_maras egys_spot_maras:d ar_spot_maras:d "
             u"netto_beszerzesi_ar:d netto_eladasi_ar:d "_s},
            {u"w5_b_basic_automatikusan_szamolt"_s,
             u"basic_automatikusan_szamolt_id dekorozas:d vizveto:d vizveto_vegzarok:d labazati_vizveto:d "
             u"munkalap_osszemaras:d egymed_mosi_maras:d ketmed_mosi_maras:d fozolap_maras:d szokli:d "
             u"parkanylec:d fenylec:d basic_munka_id vizveto_sarok:d "_s},
            {u"w5_b_basic_ecorgan_termekek"_s,
             u"basic_ecorgan_termek_id aruhazi_arucikk_id arajanlatkor_brutto_eladasi_ar cikkszam mennyiseg "
             u"basic_munka_id rogzitette rogzites_ideje arajanlatkor_brutto_egysegar "
             u"arajanlatkor_netto_eladasi_ar kedvezmeny_szazalek kedv_arajanlatkor_netto_eladasi_ar "
             u"kedv_arajanlatkor_brutto_eladasi_ar kedv_arajanatkor_brutto_egysegar netto_beszerzesi_ar "
             u"netto_eladasi_ar "_s},
            {u"w5_b_basic_elemsor"_s,
             u"basic_elemsor_id jeloles szekrenyvaz_id rogzitette rogzites_ideje basic_munka_id alsoelem "
             u"alap_brutto_ar:d szinazonos_korpusz emelt_brutto_ar:d emeles_szazalek kedvezmeny_szazalek "
             u"kedvezmenyes_brutto_ar:d frontban_elter quellan_szin_id maras_id frontszin maras arkategoria "
             u"quellan_kategoria_id osztott_uveges uvegezendo_negyzetmeter:d megjegyzes atemelve sorszam "
             u"spot_maras alu_quellan_szin_id laminalt_front laminalt_front_butorlap_id "
             u"garnituraszorzo_furdoszobahoz alukeretje_van netto_beszerzesi_ar:d antikolt_front "
             u"netto_eladasi_ar:d fioktipus:d "_s},
            {u"w5_b_basic_elemsor_alukeret"_s,
             u"basic_elemsor_alukeret_id quellan_parameter_id basic_elemsor_id netto_beszerzesi_ar:d "_s},
            {u"w5_b_basic_forest_termekek"_s,
             u"basic_forest_termek_id forest_arucikk_id cikkszam mennyiseg:d arajanlat_id rogzitette "
             u"rogzites_ideje basic_munka_id netto_eladasi_egysegar brutto_eladasi_ar netto_beszerzesi_ar "
             u"csoport tipus meret szin meegys netto_eladasi_ar "_s},
            {u"w5_b_basic_munkalap_toresek"_s,
             u"basic_munkalap_tores_id fozolap_maras egymed_mosi_maras basic_munka_id ketmed_mosi_maras "
             u"atemelve "_s},
            {u"w5_b_basic_raktari_fogok"_s,
             u"basic_raktari_fogo_id raktari_fogo_id mennyiseg rogzitette rogzites_ideje basic_munka_id "_s},
            {u"w5_b_basic_szabadaras_tetelek"_s,
             u"szabadaras_tetel_id tetel netto_ertek:d brutto_ertek:d basic_munka_id "
             u"kedvezmenyes_netto_ertek:d kedvezmenyes_brutto_ertek:d "_s},
            {u"w5_b_basic_szabott_lapok"_s,
             u"basic_szabott_lapok_id basic_munka_id rogzitette rogzites_ideje butorlap_id a b db "
             u"butorlap_terulete:d butorlap_erteke:d butorlap_egysegara:d elzaro1_id elzaro1_kod "
             u"elzaro1_hossza:d elzaro1_egysegara:d elzaro1_erteke:d elzaro2_id elzaro2_kod "
             u"elzaro2_hossza:d elzaro2_egysegara:d elzaro2_erteke:d tetel_brutto_erteke:d forgathato "
             u"atemelve netto_beszerzesi_ar:d netto_eladasi_ar:d "_s},
            {u"w5_b_basic_szabott_munkalapok"_s,
             u"basic_szabott_munkalapok_id basic_munka_id rogzitette rogzites_ideje munkalap_id hossz "
             u"munkalap_egysegara:d melyseg darab elzaro_kod elzaro_id elzaro_egysegara elzaro_hossza:d "
             u"munkalap_erteke:d elzaras_erteke:d csak_a_munkalap_erteke:d elzaras_kedv munkalap_kedv "
             u"kedv_ar_elzaras:d kedv_ar_csak_a_munkalap:d kedv_ar_munkalap:d sarokosszemarasok_szama "
             u"mosogatohely_1_maras_szama mosogatohely_2_maras_szama fozolap_maras_szama atemelve "
             u"megjegyzes ba bf jf ja netto_beszerzesi_ar:d netto_eladasi_ar:d "_s},
            {u"w5_b_basic_szalas_darabok"_s,
             u"szalas_darab_id hossz:d basic_munka_id rogzitette rogzites_ideje besorolas atemelve "_s},
            {u"w5_r_quellan_megrendelesek"_s,
             u"quellan_megrendeles_id megrendelo_id rogzitette rogzites_ideje rendeleskor_osszes_besz_ar:d "
             u"rendeleskor_osszes_elad_ar:d tmp rendeles_datum napnev_id terulet_szeria:d terulet_uveges:d "
             u"terulet_egyedi:d terulet_egyedi_uveges:d terulet_g_szeria:d terulet_g_uveges:d "
             u"terulet_g_egyedi:d terulet_g_egyedi_uveges:d megjegyzes basic_munka_id terulet_falcolas:d "
             u"terulet_g_falcolas:d kiegeszito_frontrendeles netto_beszerzesi_ar:d netto_eladasi_ar:d "_s},
            {u"w5_r_quellan_megrendeles_tetelei"_s,
             u"quellan_megrendeles_id rendelt_mennyiseg:d rendeleskor_besz_ar:d rendeleskor_elad_ar:d "
             u"tetel_brutto_beszerzesi_ara:d tetel_brutto_eladasi_ara:d quellan_kategoria_id maras_id "
             u"quellan_szin_id front_tipus_id terulet:d magassag szelesseg meret egyedi_meret "
             u"quellan_egyebtermek_id panthelymarasok_szama panthelymarasokert_fizetni_kell:d "
             u"terulet_szeria:d terulet_uveges:d terulet_egyedi:d terulet_egyedi_uveges:d garanciaban_kerve "
             u"terulet_g_szeria:d terulet_g_uveges:d terulet_g_egyedi:d terulet_g_egyedi_uveges:d besorolas "
             u"nem_lesz_marasminta_rajta_mert_kicsi terulet_falcolas:d terulet_g_falcolas:d falcolassal "_s},
        };
        QList<LayoutTable> tables;
        for (const Text& t : texts) {
            // EveryOfJob is the default, so a table added to the list is read by basic_munka_id
            // and needs that column in its source table. The names below are the exceptions.
            LayoutTable table{t.name, t.columns, Rows::EveryOfJob, QString()};
            if (t.name == u"w5_info")
                table.rows = Rows::Info;
            else if (t.name == u"w5_arajanlat")
                table.rows = Rows::Quote;
            else if (t.name == u"w5_b_basic_munka")
                table.rows = Rows::FirstOfQuote;
            else if (t.name == u"w5_b_basic_arajanlaton_szerepel" ||
                     t.name == u"w5_b_basic_automatikusan_szamolt")
                table.rows = Rows::FirstOfJob;
            else if (t.name == u"w5_b_basic_elemsor_alukeret")
                table = {t.name, t.columns, Rows::EveryOfParent, u"basic_elemsor_id"_s};
            else if (t.name == u"w5_r_quellan_megrendeles_tetelei")
                table = {t.name, t.columns, Rows::EveryOfParent, u"quellan_megrendeles_id"_s};
            // Appended in the order of the texts, so positions such as Layout().at(1) for the
            // quote and Layout().last() for the front items follow from the list above.
            tables.append(table);
        }
        return tables;
    }();
    return layout;
}

// The names without their decimal mark: "hossz:d" gives "hossz", "cikkszam" stays as it is. Empty
// parts are skipped, so the blank that ends each piece of the column text adds no empty name.
QStringList ColumnNames(const LayoutTable& t)
{
    QStringList names;
    for (const QString& word : t.columns.split(u' ', Qt::SkipEmptyParts))
        names.append(word.section(u':', 0, 0));
    return names;
}

// Compares whole words of the column list, not parts of them. In w5_b_basic_szabott_lapok
// "elzaro1_hossza" matches "elzaro1_hossza:d", while "elzaro1_kod", which has no mark, finds no
// "elzaro1_kod:d" and counts as plain text.
bool IsDecimal(const LayoutTable& t, const QString& column)
{
    return t.columns.split(u' ', Qt::SkipEmptyParts).contains(column + u":d"_s);
}

// The tables whose rows the order store numbers itself: their first column is not written.
bool NumberedByStore(const LayoutTable& t)
{
    return t.name == u"w5_info" || t.name == u"w5_r_quellan_megrendeles_tetelei";
}

// Source and order-store tables share the name after the prefix: mid(3) drops "w5_", so
// w5_b_basic_elemsor is read from w58_b_basic_elemsor.
QString SourceOf(const LayoutTable& t)
{
    return t.name == u"w5_info" ? u"w58_info"_s : u"w58_"_s + t.name.mid(3);
}

// What the order store must hold for a source value.
QString Expected(const LayoutTable& t, const QString& column, QString value)
{
    // Columns of the front items where an empty source value must arrive as 0. Other columns of
    // that table, terulet_egyedi and meret for example, stay empty, and so do columns of these
    // names in other tables.
    static const QStringList zeroWhenEmpty{u"egyedi_meret"_s,
                                           u"panthelymarasok_szama"_s,
                                           u"panthelymarasokert_fizetni_kell"_s,
                                           u"garanciaban_kerve"_s,
                                           u"nem_lesz_marasminta_rajta_mert_kicsi"_s,
                                           u"terulet_falcolas"_s,
                                           u"terulet_g_falcolas"_s,
                                           u"falcolassal"_s};
    if (IsDecimal(t, column)) {
        // Just the first comma turns into a point: "12,5" gives "12.5" and "1,2,3" gives "1.2,3".
        // A text without a comma, such as "2400.00", passes unchanged, and an empty one is left
        // for the zero rule below.
        const qsizetype comma = value.indexOf(u',');
        if (comma >= 0)
            value[comma] = u'.';
    }
    // Tested apart from the decimal rule because the two lists overlap without being equal:
    // terulet_falcolas is decimal and listed here, falcolassal is listed but not decimal.
    if (t.name == u"w5_r_quellan_megrendeles_tetelei" && value.isEmpty() && zeroWhenEmpty.contains(column))
        value = u"0"_s;
    return value;
}

using TableRows = QList<QStringList>;

QByteArray FileHash(const QString& path)
{
    // A file that can't be opened gives an empty array instead of a hash. Two missing files would
    // therefore compare equal, which is why the tests that expect an unchanged file first check
    // with FilesOf that it is there.
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256)
                                       : QByteArray();
}

} // namespace

// The tests share one demo installation and one connection, both set up in initTestCase, and
// nothing is rolled back between them. Most therefore make a quote of their own, and Qt Test runs
// the slots in the order they are declared: everyColumnComesFromItsSameNamedColumn reads the
// distinct quote before valueRules begins to change it.
class OrderStoreTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_root;
    // Supplies the installation folder, the ids of the demo's quotes and the materials version
    // that the tests compare with.
    w58admin::DemoResult m_demo;
    std::unique_ptr<TDatabaseConnection> m_db;
    // What the connection reported since the current test began, as "message | statement". Filled
    // by the sink set in initTestCase and emptied by init.
    QStringList m_errors;
    // Set by a test that provokes a store error. While it is false, cleanup fails the test on any
    // reported error, even when the test's own checks passed.
    bool m_errorsExpected = false;
    // The quote of every column's own value (see BuildDistinctQuote).
    struct
    {
        QString quote, job, frontOrder;
    } m_distinct;

    QString Install(const QString& name) const { return m_demo.installFolder + u'/' + name; }

    // Select and Exec differ in the last argument to Execute: true here, where the rows are
    // wanted, and false in Exec, where the result is dropped.
    TableRows Select(const QString& statement, const QStringList& values = {})
    {
        return m_db->Execute(statement, values, true).rows;
    }
    // The first column of the first row. A query without a row gives "<no row>", so a missing row
    // is not mistaken for an empty value; through toInt() it would count as 0.
    QString Scalar(const QString& statement, const QStringList& values = {})
    {
        const TableRows rows = Select(statement, values);
        return rows.isEmpty() ? u"<no row>"_s : rows.first().value(0);
    }
    void Exec(const QString& statement, const QStringList& values = {})
    {
        m_db->Execute(statement, values, false);
    }
    QString Status(const QString& quote)
    {
        return Scalar(u"select statusza from w58_arajanlat where arajanlat_id=?"_s, {quote});
    }
    // The path Write must return for an order made today. The 42 is the customer code that
    // initTestCase sets, so the two have to be changed together.
    QString TodaysPath(const QString& quote) const
    {
        return w58::platform::InstallPath(u"rendelesek/"_s + CN_CommonDateFunctions::DateStamp() +
                                          u"_asztalos_42-"_s + quote + u".s3db"_s);
    }
    // Every file of the order folder that belongs to the quote, leftovers of a write included.
    QStringList FilesOf(const QString& quote) const
    {
        // The hyphen before the number keeps quote 5 apart from quote 45, and the star after
        // ".s3db" takes in names with something appended. QDir::Files leaves folders out, which
        // orderStateAtEachStep relies on when it puts a folder in the file's place.
        return QDir(Install(u"rendelesek"_s)).entryList({u"*-"_s + quote + u".s3db*"_s}, QDir::Files);
    }

    // A row with every column but the id and active set: the fixed ones as given, the others to
    // a text of their own ("t<tag>c<column>,4,2": two commas, and letters so that no column
    // affinity changes it), or all empty.
    QString InsertRow(const QString& table, const QHash<QString, QString>& fixed, int tag, bool empty = false)
    {
        // Columns come from the schema of the main store rather than from Layout(), so a row also
        // fills source columns that the order store does not carry.
        const w58::store::TableDef* def = w58::store::FindTable(table);
        QStringList columns;
        QStringList values;
        int i = 0;
        for (const QString& c : def->ColumnNames()) {
            // Counted before the skip below, so the number in a text is the column's 1-based place
            // in the whole table. With tag 5, the third column gets "t5c3,4,2", which a decimal
            // column must deliver as "t5c3.4,2".
            ++i;
            // The id is left for the store to assign and active to the column's own default.
            // ExpectedStore asks for active=1 in nearly every table, so rows made here are live
            // through that default.
            if (c == def->IdColumn() || c == u"active")
                continue;
            columns << c;
            // A fixed value wins over the empty setting, so an otherwise empty item still points
            // to its front order.
            values << (fixed.contains(c) ? fixed.value(c)
                       : empty           ? QString()
                                         : u"t%1c%2,4,2"_s.arg(tag).arg(i));
        }
        QStringList marks;
        for (qsizetype k = 0; k < columns.size(); ++k)
            marks << u"?"_s;
        // Table and column names are put into the statement text, since SQLite binds values but
        // not names. The values, commas and all, go through the question marks.
        Exec(u"insert into %1 (%2) values (%3)"_s.arg(table, columns.join(u','), marks.join(u',')), values);
        // last_insert_rowid() belongs to the connection and gives its latest insert, so it has to
        // be asked right after the statement above, before another row goes in.
        return Scalar(u"select last_insert_rowid()"_s);
    }

    // A quote not yet ordered, with status 0. Type and status are fixed because the distinct texts
    // would otherwise fill them. Tests pass tags far enough apart that the texts of their rows do
    // not coincide.
    QString NewQuote(int tag)
    {
        return InsertRow(u"w58_arajanlat"_s, {{u"arajanlat_tipus"_s, u"1"_s}, {u"statusza"_s, u"0"_s}}, tag);
    }

    // A quote whose job has rows in every table, each column holding a value of its own: two
    // cabinets with frames, a front order with a full and an empty item.
    void BuildDistinctQuote()
    {
        const QString q = NewQuote(1);
        const QString job = InsertRow(u"w58_b_basic_munka"_s, {{u"arajanlat_id"_s, q}}, 2);
        const QHash<QString, QString> ofJob{{u"basic_munka_id"_s, job}};
        // The quote and the job took tags 1 and 2. From here each row takes the next one: the nine
        // tables below 3 to 11, the Forest row 12, cabinets 13 and 14, frames 15 to 17, the front
        // order 18 and its items 19 and 20. A value from a wrong row or column thus shows in the
        // comparison.
        int tag = 3;
        for (const QString& t : {u"w58_b_basic_arajanlaton_szerepel"_s,
                                 u"w58_b_basic_automatikusan_szamolt"_s, u"w58_b_basic_ecorgan_termekek"_s,
                                 u"w58_b_basic_munkalap_toresek"_s, u"w58_b_basic_raktari_fogok"_s,
                                 u"w58_b_basic_szabadaras_tetelek"_s, u"w58_b_basic_szabott_lapok"_s,
                                 u"w58_b_basic_szabott_munkalapok"_s, u"w58_b_basic_szalas_darabok"_s})
            InsertRow(t, ofJob, tag++);
        // Kept out of the loop because this table has an arajanlat_id as well as a job number, and
        // both are to hold real ids.
        InsertRow(u"w58_b_basic_forest_termekek"_s, {{u"basic_munka_id"_s, job}, {u"arajanlat_id"_s, q}},
                  tag++);
        const QString cabinet1 = InsertRow(u"w58_b_basic_elemsor"_s, ofJob, tag++);
        const QString cabinet2 = InsertRow(u"w58_b_basic_elemsor"_s, ofJob, tag++);
        // The second cabinet's frame comes first in the store: frames follow their cabinet.
        InsertRow(u"w58_b_basic_elemsor_alukeret"_s, {{u"basic_elemsor_id"_s, cabinet2}}, tag++);
        // Both belong to the first cabinet. Expected by parent, the frames come as tags 16, 17,
        // 15, although their ids run 15, 16, 17; Difference sorts by id before it compares.
        InsertRow(u"w58_b_basic_elemsor_alukeret"_s, {{u"basic_elemsor_id"_s, cabinet1}}, tag++);
        InsertRow(u"w58_b_basic_elemsor_alukeret"_s, {{u"basic_elemsor_id"_s, cabinet1}}, tag++);
        const QString order = InsertRow(u"w58_r_quellan_megrendelesek"_s, ofJob, tag++);
        InsertRow(u"w58_r_quellan_megrendeles_tetelei"_s, {{u"quellan_megrendeles_id"_s, order}}, tag++);
        // The empty item, inserted second and so read back as the second row. It makes the zero
        // rule visible: listed columns must come out as 0, the others as an empty text.
        InsertRow(u"w58_r_quellan_megrendeles_tetelei"_s, {{u"quellan_megrendeles_id"_s, order}}, tag++,
                  true);
        // valueRules finds the rows it changes through these ids.
        m_distinct = {q, job, order};
    }

    // The rows each table must hold for the quote, by the layout: read from the main store.
    QHash<QString, TableRows> ExpectedStore(const QString& quote)
    {
        // Goes through the layout once, carrying two things from table to table: the job number
        // and the rows of the previous table. It has to run before Write, which sets the quote's
        // status to 1; read afterwards, the expected status would be the new one.
        QHash<QString, TableRows> expected;
        // Stays 0 when the quote has no live job row, and the job tables are then read for job 0.
        // That is the case quoteWithoutJob checks.
        QString job = u"0"_s;
        TableRows parents;
        for (const LayoutTable& t : Layout()) {
            QStringList columns = ColumnNames(t);
            const bool info = t.name == u"w5_info";
            // megrendelo_id is not read from the source table but added below as a fixed 0. It is
            // the last column of w5_info, so appending it puts it back in its place.
            if (info)
                columns.removeAll(u"megrendelo_id"_s);
            const QString select =
                u"select "_s + columns.join(u',') + u" from "_s + SourceOf(t) + u" where "_s;
            TableRows rows;
            switch (t.rows) {
            case Rows::Info:
                // mid(0, 1) keeps at most one row and, unlike first(), also accepts an empty
                // result.
                rows = Select(select + u"info_id=1"_s).mid(0, 1);
                break;
            case Rows::Quote:
                // Read by id alone, without the active filter that the job tables have: the quote
                // to be ordered was named by the caller.
                rows = Select(select + u"arajanlat_id=?"_s, {quote});
                break;
            case Rows::FirstOfQuote:
                rows = Select(select + u"active=1 and arajanlat_id=?"_s, {quote}).mid(0, 1);
                // The first column of w5_b_basic_munka is basic_munka_id, so this row's first
                // value becomes the job number for the tables after it. If there were several live
                // jobs, just the first would be followed.
                if (!rows.isEmpty())
                    job = rows.first().first();
                break;
            case Rows::FirstOfJob:
                rows = Select(select + u"active=1 and basic_munka_id=?"_s, {job}).mid(0, 1);
                break;
            case Rows::EveryOfJob:
                rows = Select(select + u"active=1 and basic_munka_id=?"_s, {job});
                break;
            case Rows::EveryOfParent:
                // Children are gathered parent by parent. Since parents holds live rows alone,
                // children of a row that was switched off are not expected either, whatever their
                // own active value. No parents means no rows.
                for (const QStringList& parent : parents)
                    rows += Select(select + u"active=1 and "_s + t.parentColumn + u"=?"_s, {parent.first()});
                break;
            }
            if (info) {
                // Without an info row the order store must still hold one, with the catalogue
                // versions empty: four empty texts here and the 0 appended below.
                if (rows.isEmpty())
                    rows.append(QStringList(columns.size()));
                rows.first().append(u"0"_s);
            }
            // The full column list again, as the one used for the select lost megrendelo_id. The
            // rows now have as many values as this list, so a position in one fits the other.
            const QStringList all = ColumnNames(t);
            for (QStringList& row : rows)
                for (qsizetype c = 0; c < row.size(); ++c)
                    row[c] = Expected(t, all.at(c), row.at(c));
            expected.insert(t.name, rows);
            // Replaced after each table, so it holds the rows of the directly preceding one and
            // nothing older.
            parents = rows;
        }
        return expected;
    }

    // What the order store holds, table by table in the order rows were written. Fails the test
    // when a table's columns are not the layout's.
    QHash<QString, TableRows> ReadStore(const QString& path)
    {
        QHash<QString, TableRows> read;
        // The name chk is free again at every return of this function. An early exit added here
        // must detach too, or the next attach under this name would be refused.
        DB_DatabaseFunctions::AttachDatabase(path, u"chk"_s);
        for (const LayoutTable& t : Layout()) {
            QStringList names;
            // Each row of SQLite's table_info describes one column, with the name as its second
            // value. A table that does not exist gives no rows at all, so it fails the comparison
            // below as well.
            for (const QStringList& c : Select(u"pragma chk.table_info(%1)"_s.arg(t.name)))
                names << c.value(1);
            // Where the store numbers the rows itself, it has one column more in front, and the
            // layout does not know it. Its name is taken from the store, so the comparison covers
            // the remaining columns.
            QStringList columns = ColumnNames(t);
            if (NumberedByStore(t))
                columns.prepend(names.value(0));
            // Compares names, count and order. The empty result returned here is what Difference
            // recognises as a wrong layout, since a good read has an entry for each table, even an
            // empty one.
            if (names != columns) {
                DB_DatabaseFunctions::DetachDatabase(u"chk"_s);
                qWarning("%s has the columns %s", qPrintable(t.name), qPrintable(names.join(u' ')));
                return {};
            }
            // Rowid order makes the result repeatable. For the numbered front items it is also
            // compared as it stands, so their writing order counts.
            TableRows rows =
                Select(u"select "_s + columns.join(u',') + u" from chk."_s + t.name + u" order by rowid"_s);
            if (NumberedByStore(t)) {
                // Numbered by the store in writing order, from 1.
                for (qsizetype i = 0; i < rows.size(); ++i) {
                    // takeFirst reads the number and removes it at the same time, which leaves the
                    // row with just the layout's columns. It must run once for each row.
                    if (rows[i].takeFirst() != QString::number(i + 1))
                        qWarning("%s: row %lld is not numbered %lld", qPrintable(t.name), i, i + 1);
                }
            }
            read.insert(t.name, rows);
        }
        DB_DatabaseFunctions::DetachDatabase(u"chk"_s);
        return read;
    }

    // The first difference between the order store and the layout's reading of the source, or "".
    QString Difference(const QHash<QString, TableRows>& expected, const QHash<QString, TableRows>& read)
    {
        // Without this check a failed read would be reported as missing rows in the first table,
        // which hides the real cause.
        if (read.isEmpty())
            return u"the order store does not have the layout's tables and columns"_s;
        for (const LayoutTable& t : Layout()) {
            TableRows want = expected.value(t.name);
            const TableRows got = read.value(t.name);
            // Tables that keep the source ids read back in id order.
            if (!NumberedByStore(t))
                std::sort(want.begin(), want.end(), [](const QStringList& a, const QStringList& b) {
                    // Compared as numbers: as texts "10" would come before "9". The id is the
                    // first column of each table sorted here. Front items are left in their
                    // expected order, because they carry no id of their own to sort by.
                    return a[0].toLongLong() < b[0].toLongLong();
                });
            // Counts are compared first, since the loops below index both lists with the same r.
            if (want.size() != got.size())
                return u"%1: %2 rows instead of %3"_s.arg(t.name).arg(got.size()).arg(want.size());
            const QStringList columns = ColumnNames(t);
            for (qsizetype r = 0; r < want.size(); ++r)
                for (qsizetype c = 0; c < columns.size(); ++c)
                    if (got[r].value(c) != want[r].value(c))
                        return u"%1.%2, row %3: \"%4\" instead of \"%5\""_s.arg(t.name, columns[c])
                            .arg(r + 1)
                            .arg(got[r].value(c), want[r].value(c));
        }
        return QString();
    }

    // A table missing from the hash counts as 0 rows, so a failed ReadStore can't pass for a
    // filled one.
    qsizetype RowCount(const QHash<QString, TableRows>& store, const QString& table) const
    {
        return store.value(table).size();
    }

    w58::online::OrderStoreResult Write(const QString& quote) { return w58::online::WriteOrderStore(quote); }

    // The quote's "Megrendelve?" text as the register lists it.
    QString RegisterText(const QString& quote)
    {
        // Runs the register's own statement and looks its columns up by name, so the answer is
        // what the list would show rather than a second reading of the status. "(not listed)"
        // keeps an absent quote apart from one listed with an empty text.
        const auto result = m_db->Execute(w58::shell::QuoteListStatement(false), {}, true);
        const qsizetype id = result.columns.indexOf(u"arajanlat_id"_s);
        const qsizetype text = result.columns.indexOf(u"mergendelve"_s);
        for (const QStringList& row : result.rows)
            if (row.value(id) == quote)
                return row.value(text);
        return u"(not listed)"_s;
    }

private slots:
    // The order matters: the demo must exist before its folder is named in the environment, and
    // that comes before the connection is made. The distinct quote needs the open connection and
    // so comes last.
    void initTestCase()
    {
        QVERIFY(m_root.isValid());
        w58admin::DemoOptions options;
        options.installFolder = m_root.filePath(u"W58_asztalos"_s);
        options.pictures = false;
        m_demo = w58admin::BuildDemoInstallation(options);
        QVERIFY2(m_demo.ok, qPrintable(m_demo.error));
        // Expected paths are made with InstallPath, while FilesOf and the template tests use
        // Install. The checks work because both lead to this one folder.
        qputenv("W58_ASZTALOS_HOME", m_demo.installFolder.toUtf8());
        m_db = std::make_unique<TDatabaseConnection>();
        // Set before Open, so that errors from opening are collected too. The lambda holds this,
        // which stays valid because the connection is a member of the same object.
        m_db->SetErrorSink(
            [this](const QString& message, const QString& statement, TDatabaseConnection::Severity) {
                m_errors.append(message + u" | "_s + statement);
            });
        m_db->Open();
        // Becomes the "42" in the names of the order files; TodaysPath spells it out.
        RunValues().customerCode = u"42"_s;
        BuildDistinctQuote();
    }

    // Qt Test calls this before each test function and each of its data rows, so a row that
    // expects errors does not excuse the next one.
    void init()
    {
        m_errors.clear();
        m_errorsExpected = false;
    }

    void cleanup()
    {
        if (!m_errorsExpected)
            QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join(u'\n')));
    }

    // The connection is let go while the temporary folder is still there; the folder is removed
    // later, with the test object.
    void cleanupTestCase() { m_db.reset(); }

    void orderStorePath_data()
    {
        QTest::addColumn<QString>("quote");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name"); // "" for none
        QTest::newRow("plain") << u"345"_s << u"12"_s << u"2024.03.05._asztalos_12-345.s3db"_s;
        // The code is written as a number: "012" gives 12 in the name. In the next row "000"
        // becomes "0" rather than an empty text, which would leave the name without a customer.
        QTest::newRow("code without its leading zero")
            << u"345"_s << u"012"_s << u"2024.03.05._asztalos_12-345.s3db"_s;
        QTest::newRow("code 0") << u"7"_s << u"000"_s << u"2024.03.05._asztalos_0-7.s3db"_s;
        // "3/4" holds a path separator and would point into another folder. The answer for a quote
        // or code that is not a number is an empty path.
        QTest::newRow("quote not a number") << u"3/4"_s << u"12"_s << QString();
        QTest::newRow("no quote") << QString() << u"12"_s << QString();
        QTest::newRow("code not a number") << u"345"_s << u"1/"_s << QString();
    }

    void orderStorePath()
    {
        QFETCH(QString, quote);
        QFETCH(QString, code);
        QFETCH(QString, name);
        // A fixed date, so the expected names do not depend on the day of the run. It also shows
        // the padding: 5 March becomes "2024.03.05.".
        const QString path = w58::online::OrderStorePath(quote, code, QDate(2024, 3, 5));
        // For a refused quote or code the whole path must be empty, not the order folder with
        // nothing after it.
        QCOMPARE(path, name.isEmpty() ? QString() : w58::platform::InstallPath(u"rendelesek/"_s + name));
    }

    // The demo's full kitchen job with a few rows switched off by the carpenter.
    void filledJobMatchesItsSourceRows()
    {
        const QString quote = m_demo.quoteIds.last();
        const QString job =
            Scalar(u"select basic_munka_id from w58_b_basic_munka where arajanlat_id=?"_s, {quote});
        // The starting point for the status check at the end, where 1 must be the work of Write.
        QCOMPARE(Status(quote), u"0"_s);
        // Off: a cabinet, one frame of a framed cabinet, a board, a front item.
        const QString cabinet = Scalar(
            u"select basic_elemsor_id from w58_b_basic_elemsor e where basic_munka_id=? and not exists "
            u"(select 1 "
            "from w58_b_basic_elemsor_alukeret a where a.basic_elemsor_id=e.basic_elemsor_id) limit 1"_s,
            {job});
        // The cabinet above was picked because it has no frame, so this frame belongs to a
        // different one. The frame is then left out for its own active value, not because its
        // cabinet went.
        const QString frame = Scalar(u"select a.basic_elemsor_alukeret_id from w58_b_basic_elemsor_alukeret "
                                     u"a join w58_b_basic_elemsor e "
                                     "using (basic_elemsor_id) where e.basic_munka_id=? limit 1"_s,
                                     {job});
        const QString board = Scalar(
            u"select basic_szabott_lapok_id from w58_b_basic_szabott_lapok where basic_munka_id=? limit 1"_s,
            {job});
        // An item knows its front order but not the job, hence the join.
        const QString item = Scalar(
            u"select t.quellan_megrendeles_tetel_id from w58_r_quellan_megrendeles_tetelei t join "
            "w58_r_quellan_megrendelesek o using (quellan_megrendeles_id) where o.basic_munka_id=? limit 1"_s,
            {job});
        Exec(u"update w58_b_basic_elemsor set active=0 where basic_elemsor_id=?"_s, {cabinet});
        Exec(u"update w58_b_basic_elemsor_alukeret set active=0 where basic_elemsor_alukeret_id=?"_s,
             {frame});
        Exec(u"update w58_b_basic_szabott_lapok set active=0 where basic_szabott_lapok_id=?"_s, {board});
        Exec(u"update w58_r_quellan_megrendeles_tetelei set active=0 where quellan_megrendeles_tetel_id=?"_s,
             {item});

        // Read before the order marks the quote ordered.
        const QHash<QString, TableRows> expected = ExpectedStore(quote);
        const w58::online::OrderStoreResult result = Write(quote);
        QVERIFY2(result.ok, qPrintable(result.message));
        QCOMPARE(result.path, TodaysPath(quote));
        // Exactly one file, under its final name: anything left beside it by the writing would
        // make this list longer and fail.
        QCOMPARE(FilesOf(quote), QStringList{QFileInfo(result.path).fileName()});

        const QHash<QString, TableRows> read = ReadStore(result.path);
        const QString difference = Difference(expected, read);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
        // The job fills every table, so nothing above was compared empty.
        for (const LayoutTable& t : Layout())
            QVERIFY2(RowCount(read, t.name) > 0, qPrintable(t.name + u" is empty"_s));
        QCOMPARE(RowCount(read, u"w5_b_basic_munka"_s), 1);
        // The rows switched off stayed behind.
        for (const QStringList& row : read.value(u"w5_b_basic_elemsor"_s))
            QVERIFY(row.first() != cabinet);
        for (const QStringList& row : read.value(u"w5_b_basic_elemsor_alukeret"_s))
            QVERIFY(row.first() != frame);
        for (const QStringList& row : read.value(u"w5_b_basic_szabott_lapok"_s))
            QVERIFY(row.first() != board);
        // Counts the items of the job's live front orders without asking whether the items are
        // active, then takes off the one switched off above. With five items counted, four must
        // have been written.
        QCOMPARE(RowCount(read, u"w5_r_quellan_megrendeles_tetelei"_s),
                 Scalar(u"select count(*) from w58_r_quellan_megrendeles_tetelei t join "
                        u"w58_r_quellan_megrendelesek o "
                        "using (quellan_megrendeles_id) where o.active=1 and o.basic_munka_id=?"_s,
                        {job})
                         .toInt() -
                     1);
        // Ordered now; the order store carries the status from before.
        QCOMPARE(Status(quote), u"1"_s);
        // Layout().at(1) is w5_arajanlat. The column is found by name, so a change in the column
        // list does not move this check to another value.
        QCOMPARE(read.value(u"w5_arajanlat"_s).first().at(ColumnNames(Layout().at(1)).indexOf(u"statusza"_s)),
                 u"0"_s);
        // The expected row spelt out, independent of what ExpectedStore read from the source: four
        // catalogue versions, the last of them from the demo, then the fixed 0 for megrendelo_id.
        QCOMPARE(read.value(u"w5_info"_s).first(),
                 (QStringList{u"2024.09.02."_s, u"2024.03.15."_s, u"2024.06.20."_s, m_demo.materialsVersion,
                              u"0"_s}));
    }

    void everyColumnComesFromItsSameNamedColumn()
    {
        // Each column holds a text naming its row and column, so two columns swapped by the writer
        // give a difference here, where ordinary data with equal or empty values could hide it.
        const QHash<QString, TableRows> expected = ExpectedStore(m_distinct.quote);
        const w58::online::OrderStoreResult result = Write(m_distinct.quote);
        QVERIFY2(result.ok, qPrintable(result.message));
        const QHash<QString, TableRows> read = ReadStore(result.path);
        const QString difference = Difference(expected, read);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
        QCOMPARE(RowCount(read, u"w5_b_basic_elemsor"_s), 2);
        // Two frames of the first cabinet and one of the second. A writer that followed just one
        // cabinet would deliver 2 or 1.
        QCOMPARE(RowCount(read, u"w5_b_basic_elemsor_alukeret"_s), 3);
        // The items: written in the store's numbering, the empty one with its listed zeros.
        const TableRows items = read.value(u"w5_r_quellan_megrendeles_tetelei"_s);
        QCOMPARE(items.size(), 2);
        const QStringList itemColumns = ColumnNames(Layout().last());
        // The second item is the empty one. falcolassal is on the zero list; meret is not, and
        // neither is terulet_egyedi, although it is decimal. Being decimal alone does not turn an
        // empty value into 0.
        QCOMPARE(items[1].at(itemColumns.indexOf(u"falcolassal"_s)), u"0"_s);
        QCOMPARE(items[1].at(itemColumns.indexOf(u"meret"_s)), QString());
        QCOMPARE(items[1].at(itemColumns.indexOf(u"terulet_egyedi"_s)), QString());
    }

    // A misspelt name in the decimal list would leave that column's comma unmended without a word.
    void everyDecimalColumnIsAColumnOfItsTable()
    {
        const QHash<QString, QSet<QString>>& decimals = w58::online::DecimalColumnsByTable();
        // With an empty list the loop below would check nothing and the test would still pass.
        QVERIFY(!decimals.isEmpty());
        for (auto it = decimals.constBegin(); it != decimals.constEnd(); ++it) {
            // Checked before use, because table is dereferenced right after. A list entry under a
            // wrong table name fails here, with that name in the message.
            const OrderStoreTable* table = FindOrderStoreTable(it.key());
            QVERIFY2(table, qPrintable(it.key()));
            const QStringList columns = table->WrittenColumns();
            for (const QString& column : it.value())
                QVERIFY2(columns.contains(column), qPrintable(it.key() + u'.' + column));
        }
    }

    void valueRules_data()
    {
        QTest::addColumn<QString>("table"); // the order-store table; its first row is changed
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("written");
        const QString boards = u"w5_b_basic_szabott_lapok"_s;
        const QString items = u"w5_r_quellan_megrendeles_tetelei"_s;
        QTest::newRow("decimal comma") << boards << u"butorlap_terulete"_s << u"12,5"_s << u"12.5"_s;
        QTest::newRow("two commas: the first only")
            << boards << u"butorlap_terulete"_s << u"1,2,3"_s << u"1.2,3"_s;
        QTest::newRow("decimal point unchanged")
            << boards << u"butorlap_erteke"_s << u"2400.00"_s << u"2400.00"_s;
        QTest::newRow("not decimal: comma kept") << boards << u"elzaro1_kod"_s << u"4,5"_s << u"4,5"_s;
        QTest::newRow("text with a comma")
            << u"w5_b_basic_munka"_s << u"frontszin"_s << u"Fehér, matt"_s << u"Fehér, matt"_s;
        // Marked decimal in the layout, so the comma has to go although the values are usually
        // whole numbers.
        QTest::newRow("decimal in a whole-number column")
            << u"w5_b_basic_elemsor"_s << u"fioktipus"_s << u"1,5"_s << u"1.5"_s;
        QTest::newRow("strip length")
            << u"w5_b_basic_szalas_darabok"_s << u"hossz"_s << u"240,5"_s << u"240.5"_s;
        QTest::newRow("Forest quantity")
            << u"w5_b_basic_forest_termekek"_s << u"mennyiseg"_s << u"4,1"_s << u"4.1"_s;
        // In the same table as the quantity above, yet its comma stays: the rule goes by column,
        // not by table or by what the value looks like.
        QTest::newRow("Forest price not decimal")
            << u"w5_b_basic_forest_termekek"_s << u"brutto_eladasi_ar"_s << u"1234,50"_s << u"1234,50"_s;
        QTest::newRow("front header area")
            << u"w5_r_quellan_megrendelesek"_s << u"terulet_g_egyedi"_s << u"0,75"_s << u"0.75"_s;
        // This column falls under both rules. Empty it becomes 0, and in the next row "0,25"
        // becomes "0.25".
        QTest::newRow("item: empty listed column") << items << u"terulet_falcolas"_s << QString() << u"0"_s;
        QTest::newRow("item: listed decimal") << items << u"terulet_falcolas"_s << u"0,25"_s << u"0.25"_s;
        QTest::newRow("item: empty flag")
            << items << u"nem_lesz_marasminta_rajta_mert_kicsi"_s << QString() << u"0"_s;
        QTest::newRow("item: empty size text stays") << items << u"meret"_s << QString() << QString();
        QTest::newRow("item: empty area stays") << items << u"terulet_egyedi"_s << QString() << QString();
        // An apostrophe ends a text in SQL and "--" starts a comment, so a value pasted into the
        // statement would break it or be cut short. It must arrive character for character.
        QTest::newRow("quote: quotes and apostrophes")
            << u"w5_arajanlat"_s << u"megrendelo_neve"_s << u"O'Brien \"Bútor\" ; --"_s
            << u"O'Brien \"Bútor\" ; --"_s;
    }

    void valueRules()
    {
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(QString, stored);
        QFETCH(QString, written);
        // The same renaming as in SourceOf: "w5_" goes and "w58_" comes in its place.
        const QString source = u"w58_"_s + table.mid(3);
        // Says how the rows to change are found. Job tables go by the job number, the quote by its
        // own id, and the items by their front order, as they have no job column.
        QString key = u"basic_munka_id"_s;
        QString id = m_distinct.job;
        if (table == u"w5_arajanlat") {
            key = u"arajanlat_id"_s;
            id = m_distinct.quote;
        } else if (table == u"w5_r_quellan_megrendeles_tetelei") {
            key = u"quellan_megrendeles_id"_s;
            id = m_distinct.frontOrder;
        }
        // Changes each row that belongs to the id, both cabinets or both items for instance,
        // though just the first is read back. The change stays for the data rows that follow; each
        // of them sets its own column before it writes.
        Exec(u"update %1 set %2=? where %3=?"_s.arg(source, column, key), {stored, id});
        const w58::online::OrderStoreResult result = Write(m_distinct.quote);
        QVERIFY2(result.ok, qPrintable(result.message));
        DB_DatabaseFunctions::AttachDatabase(result.path, u"chk"_s);
        // The first row in writing order. For the items that is the full one, so its listed
        // columns hold texts until a data row empties them.
        const QString value = Scalar(u"select %1 from chk.%2 order by rowid limit 1"_s.arg(column, table));
        // Asked separately, because a NULL and an empty text could look alike once read into a
        // QString.
        const QString type =
            Scalar(u"select typeof(%1) from chk.%2 order by rowid limit 1"_s.arg(column, table));
        // Detached before the checks: a failing QCOMPARE returns from the function at once, and
        // chk would stay attached for the following data rows.
        DB_DatabaseFunctions::DetachDatabase(u"chk"_s);
        QCOMPARE(value, written);
        QVERIFY2(type != u"null"_s, "an empty value is written as an empty text");
    }

    // No job row: job number 0, so the job tables take the rows of job 0.
    void quoteWithoutJob()
    {
        const QString quote = NewQuote(40);
        // Makes sure job 0 has at least one row. Without it, a writer that skipped the job tables
        // for such a quote could pass.
        InsertRow(u"w58_b_basic_szalas_darabok"_s, {{u"basic_munka_id"_s, u"0"_s}}, 41);
        const QHash<QString, TableRows> expected = ExpectedStore(quote);
        const w58::online::OrderStoreResult result = Write(quote);
        QVERIFY2(result.ok, qPrintable(result.message));
        const QHash<QString, TableRows> read = ReadStore(result.path);
        const QString difference = Difference(expected, read);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
        QCOMPARE(RowCount(read, u"w5_info"_s), 1);
        QCOMPARE(RowCount(read, u"w5_arajanlat"_s), 1);
        QCOMPARE(RowCount(read, u"w5_b_basic_munka"_s), 0);
        // Counted from the source instead of expecting 1, since job 0 may have other live rows
        // besides the one added here.
        QCOMPARE(
            RowCount(read, u"w5_b_basic_szalas_darabok"_s),
            Scalar(u"select count(*) from w58_b_basic_szalas_darabok where active=1 and basic_munka_id=0"_s)
                .toInt());
        QVERIFY(RowCount(read, u"w5_b_basic_szalas_darabok"_s) >= 1);
        QCOMPARE(RowCount(read, u"w5_b_basic_szabott_lapok"_s), 0);
        // A quote without a job can be ordered like another one: its status changes as well.
        QCOMPARE(Status(quote), u"1"_s);
    }

    void orderingTwiceOnOneDayReplacesTheFile()
    {
        const QString quote = NewQuote(50);
        const QString job = InsertRow(u"w58_b_basic_munka"_s, {{u"arajanlat_id"_s, quote}}, 51);
        InsertRow(u"w58_b_basic_szalas_darabok"_s, {{u"basic_munka_id"_s, job}}, 52);

        const w58::online::OrderStoreResult first = Write(quote);
        QVERIFY2(first.ok, qPrintable(first.message));
        // Position 7 of w5_arajanlat. The first store has status 0, because its rows were copied
        // before the quote was marked as ordered.
        QCOMPARE(ReadStore(first.path).value(u"w5_arajanlat"_s).first().at(7), u"0"_s); // statusza
        QCOMPARE(Status(quote), u"1"_s);

        // Added between the two orders, so the second file can be told from the first by its
        // content.
        const QString added = InsertRow(u"w58_b_basic_szalas_darabok"_s, {{u"basic_munka_id"_s, job}}, 53);
        const w58::online::OrderStoreResult second = Write(quote);
        QVERIFY2(second.ok, qPrintable(second.message));
        // The name is made of date, customer and quote, all the same here, so the second order
        // must take the place of the first and not stand beside it.
        QCOMPARE(second.path, first.path);
        QCOMPARE(FilesOf(quote), QStringList{QFileInfo(second.path).fileName()});
        const QHash<QString, TableRows> read = ReadStore(second.path);
        // Now 1, since the first order has already marked the quote. Together with the two strips
        // below it proves that the file was written anew.
        QCOMPARE(read.value(u"w5_arajanlat"_s).first().at(7), u"1"_s);
        QCOMPARE(RowCount(read, u"w5_b_basic_szalas_darabok"_s), 2);
        // The id is the first column and the rows come in id order, so the strip added last is the
        // last row.
        QCOMPARE(read.value(u"w5_b_basic_szalas_darabok"_s).last().first(), added);
        QCOMPARE(Status(quote), u"1"_s);
    }

    void missingTemplateWritesNothing()
    {
        const QString quote = NewQuote(60);
        const QString templatePath = Install(u"EBR.s3db"_s);
        // Moved away, not deleted, because the other tests need the template.
        QVERIFY(QFile::rename(templatePath, templatePath + u".away"_s));
        const w58::online::OrderStoreResult result = Write(quote);
        // Put back before the result is checked. A failing check leaves the function at once, and
        // the later tests would then have no template.
        QVERIFY(QFile::rename(templatePath + u".away"_s, templatePath));
        QVERIFY(!result.ok);
        QCOMPARE(result.message, w58::online::MissingTemplateMessage());
        // The user must be able to see which file is missing, so the message begins with its path,
        // in the separators of the platform.
        QVERIFY(result.message.startsWith(QDir::toNativeSeparators(templatePath)));
        QCOMPARE(FilesOf(quote), QStringList());
        QCOMPARE(Status(quote), u"0"_s);
    }

    void orderStateAtEachStep_data()
    {
        QTest::addColumn<bool>("sentBefore"); // an earlier order of the day reached the server
        QTest::addColumn<QString>("refused"); // what fails: a refused statement, or the file's place
        QTest::addColumn<bool>("written");
        QTest::addColumn<QString>("shown");                     // what the register reads afterwards
        const QString notSent = u"megrendelve, küldésre vár"_s; // the outbox takes it from here
        // These texts are the middle part of a create trigger statement: when it fires and on
        // which table. The test adds the name before and the refusal after.
        const QString status = u"before update of statusza on w58_arajanlat"_s;
        const QString recordInsert = u"before insert on w58_megrendeles_kuldes"_s;
        const QString recordUpdate = u"before update on w58_megrendeles_kuldes"_s;
        // Nothing refused: the moment the sending window would open (and a kill there).
        QTest::newRow("first order, written") << false << QString() << true << notSent;
        QTest::newRow("first order, status refused") << false << status << false << QString();
        QTest::newRow("first order, record refused") << false << recordInsert << false << QString();
        QTest::newRow("first order, file cannot take its place") << false << u"file"_s << false << QString();
        QTest::newRow("re-order, written") << true << QString() << true << notSent;
        QTest::newRow("re-order, status refused") << true << status << false << u"megrendelve"_s;
        // Update here, insert for the first order: a quote that was sent before already has its
        // sending record, and ordering again changes that one.
        QTest::newRow("re-order, record refused") << true << recordUpdate << false << u"megrendelve"_s;
        QTest::newRow("re-order, file cannot take its place")
            << true << u"file"_s << false << u"megrendelve"_s;
    }

    // The quote's status and its sending record change together or not at all: whichever step
    // fails (as a kill there would leave it, the store undoing what was not committed), the
    // register reads the quote as before, or ordered and not sent; never as sent while the server
    // has not confirmed this order store.
    void orderStateAtEachStep()
    {
        QFETCH(bool, sentBefore);
        QFETCH(QString, refused);
        QFETCH(bool, written);
        QFETCH(QString, shown);
        const QString quote = InsertRow(
            u"w58_arajanlat"_s,
            {{u"arajanlat_tipus"_s, u"1"_s}, {u"statusza"_s, u"0"_s}, {u"rogzitette"_s, u"1"_s}}, 80);
        const QString job = InsertRow(u"w58_b_basic_munka"_s, {{u"arajanlat_id"_s, quote}}, 81);
        InsertRow(u"w58_b_basic_szalas_darabok"_s, {{u"basic_munka_id"_s, job}}, 82);
        // Shows that the quote is listed and not yet ordered. "(not listed)" would fail here, so
        // an empty text later does mean a quote as it was before.
        QCOMPARE(RegisterText(quote), QString());
        // Stays empty for a first order, which makes the comparison of hashes after a successful
        // write hold for any readable file.
        QByteArray earlier;
        if (sentBefore) {
            const w58::online::OrderStoreResult first = Write(quote);
            QVERIFY2(first.ok, qPrintable(first.message));
            // Records the first order as confirmed by the server, so the register reads
            // "megrendelve" before the step under test. The hash is that of the file the server
            // now holds.
            QVERIFY(w58::online::RecordOrderSending(quote, first.path, true));
            QCOMPARE(RegisterText(quote), u"megrendelve"_s);
            earlier = FileHash(first.path);
            // The job changed since: this order store differs from the one the server holds.
            InsertRow(u"w58_b_basic_szalas_darabok"_s, {{u"basic_munka_id"_s, job}}, 83);
        }

        const QString path = TodaysPath(quote);
        // Runs at each return, a failed check included. A trigger left behind would refuse the
        // orders of later tests, and a folder left in the file's place would block this name for
        // the day.
        auto undo = qScopeGuard([&] {
            Exec(u"drop trigger if exists refused_by_test"_s);
            if (refused == u"file"_s)
                QDir(path).removeRecursively();
        });
        if (refused == u"file"_s) {
            // After an earlier order the file is there, and no folder can be made under its name
            // until it is gone.
            if (sentBefore)
                QVERIFY(QFile::remove(path));
            // The folder gets a subfolder so that it isn't empty: an empty one could be removed or
            // replaced by a rename on some systems, a filled one can't.
            QVERIFY(QDir().mkpath(path + u"/foglalt"_s));
        } else if (!refused.isEmpty()) {
            // raise(abort) makes SQLite refuse the statement and undo what it did. The trigger is
            // created after the earlier order, so it meets just the write under test.
            Exec(u"create trigger refused_by_test "_s + refused +
                 u" begin select raise(abort, 'refused by the test'); end"_s);
            // Set for the trigger cases alone. A file that can't take its place is no error of the
            // store, and cleanup still insists that none was reported.
            m_errorsExpected = true;
        }
        const w58::online::OrderStoreResult result = Write(quote);

        QCOMPARE(result.ok, written);
        QCOMPARE(RegisterText(quote), shown);
        if (written) {
            QCOMPARE(result.path, path);
            // OrderSent has three answers: no record at all, recorded but not sent, and sent.
            // After a good write it must be the middle one, even if an earlier order had been
            // sent.
            QCOMPARE(w58::online::OrderSent(quote), std::optional<bool>(false));
            // After an earlier order the content must have changed, as a strip was added. For a
            // first order this shows that the file can be read and hashed.
            QVERIFY(FileHash(path) != earlier);
            return;
        }
        QVERIFY(!result.message.isEmpty());
        // Where an earlier order went through, the quote was at status 1 already, and a failed
        // re-order must not take that back.
        QCOMPARE(Status(quote), sentBefore ? u"1"_s : u"0"_s);
        // No record after a failed first order; after a failed re-order the old record still says
        // sent, since the order store it stands for is still the one the server has.
        QCOMPARE(w58::online::OrderSent(quote), sentBefore ? std::optional<bool>(true) : std::nullopt);
        if (refused == u"file"_s) {
            // The folder and its content must survive, so the writer may not clear the place by
            // force.
            QVERIFY(QFileInfo(path + u"/foglalt"_s).isDir());
            // Folders are not listed and the test itself removed the earlier file, so a name here
            // would be something the failed write left behind.
            QCOMPARE(FilesOf(quote), QStringList());
        } else if (sentBefore) {
            // The order store the server holds is still the one in the folder.
            QCOMPARE(FilesOf(quote), QStringList{QFileInfo(path).fileName()});
            QCOMPARE(FileHash(path), earlier);
        } else {
            QCOMPARE(FilesOf(quote), QStringList());
        }
    }

    // A template without one of the tables: the insert into it is refused.
    void refusedInsertSendsNothing_data()
    {
        QTest::addColumn<bool>("orderedBefore");
        QTest::newRow("first order") << false;
        QTest::newRow("re-order of the day") << true;
    }

    void refusedInsertSendsNothing()
    {
        QFETCH(bool, orderedBefore);
        // Each data row makes a new quote, so both may use tag 70: the files are told apart by the
        // quote's id.
        const QString quote = NewQuote(70);
        const QString job = InsertRow(u"w58_b_basic_munka"_s, {{u"arajanlat_id"_s, quote}}, 71);
        // Boards are written before strips in the layout. With the strip table missing, the
        // failure comes when a good part of the store is already written, and that part must not
        // remain either.
        InsertRow(u"w58_b_basic_szabott_lapok"_s, {{u"basic_munka_id"_s, job}}, 72);
        InsertRow(u"w58_b_basic_szalas_darabok"_s, {{u"basic_munka_id"_s, job}}, 73);
        QByteArray earlier;
        if (orderedBefore) {
            const w58::online::OrderStoreResult first = Write(quote);
            QVERIFY2(first.ok, qPrintable(first.message));
            earlier = FileHash(first.path);
            // The first order set the status to 1. Back at 0, the check below can tell whether the
            // failed order marked the quote.
            Exec(u"update w58_arajanlat set statusza=0 where arajanlat_id=?"_s, {quote});
        }

        const QString templatePath = Install(u"EBR.s3db"_s);
        // The good template is kept under another name, because the table is dropped from the real
        // one.
        CN_CommonFunctions::CopyFileContents(templatePath, templatePath + u".good"_s);
        DB_DatabaseFunctions::AttachDatabase(templatePath, u"tpl"_s);
        Exec(u"drop table tpl.w5_b_basic_szalas_darabok"_s);
        // Detached before the write, which needs the template itself; the name tpl is also free
        // again for the next data row.
        DB_DatabaseFunctions::DetachDatabase(u"tpl"_s);

        m_errorsExpected = true;
        const w58::online::OrderStoreResult result = Write(quote);
        // QFile::rename does not overwrite, so the damaged template must go first. Both steps come
        // before the checks of the result, which could leave the function early.
        QVERIFY(QFile::remove(templatePath));
        QVERIFY(QFile::rename(templatePath + u".good"_s, templatePath));

        QVERIFY(!result.ok);
        QCOMPARE(result.message, w58::online::OrderNotWrittenMessage());
        // Reported once, with its statement; the writing stopped there.
        QCOMPARE(m_errors.size(), 1);
        // The sink appends the statement to the message, so the text shows which insert was
        // refused.
        QVERIFY2(m_errors.first().contains(u"insert into w5_b_basic_szalas_darabok"_s),
                 qPrintable(m_errors.first()));
        QCOMPARE(Status(quote), u"0"_s);
        if (orderedBefore) {
            QCOMPARE(FilesOf(quote), QStringList{QFileInfo(TodaysPath(quote)).fileName()});
            // The earlier file of the day must be the same byte for byte: a failed re-order may
            // not touch the order store already in the folder.
            QCOMPARE(FileHash(TodaysPath(quote)), earlier);
        } else {
            QCOMPARE(FilesOf(quote), QStringList());
        }
        // Nothing is left attached: the next order goes through.
        m_errors.clear();
        // From here errors count again: cleanup will fail the test if the repeated order reports
        // one.
        m_errorsExpected = false;
        // Read now, while the status is 0 again and the second Write has not yet changed it.
        const QHash<QString, TableRows> expected = ExpectedStore(quote);
        const w58::online::OrderStoreResult again = Write(quote);
        QVERIFY2(again.ok, qPrintable(again.message));
        QCOMPARE(Difference(expected, ReadStore(again.path)), QString());
    }
};

// A main function with a QCoreApplication, so the tests run without a display. The moc output is
// included after it because the Q_OBJECT class is declared in this source file and not in a
// header.
QTEST_GUILESS_MAIN(OrderStoreTest)
#include "tst_order_store.moc"
