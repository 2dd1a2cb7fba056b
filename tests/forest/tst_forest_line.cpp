// The Forest line: its values as rules, and the look-up, the save rules and the writing on a real
// keyed demo installation with the Forest store attached; the order store carries what was written.
#include "CN_CommonFunctions.h"
#include "DB_DatabaseConnection.h"
#include "DB_DatabaseFunctions.h"
#include "ForestLine.h"
#include "W58Demo.h"
#include "W58OrderStore.h"
#include "W58Platform.h"
#include "W58RunValues.h"

#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace w58::common;
using namespace w58::store;

using namespace Qt::StringLiterals;
using namespace w58::forest;

namespace {

// Builds a catalogue row in memory, so lineValues() and lineGross() need no article from the
// store. Apart from the price the fields are fixed, and lineValues() compares the computed line
// with these same texts; change them in both places.
Ttable_w58_r_forest_arucikkek Article(const QString& ownPrice)
{
    Ttable_w58_r_forest_arucikkek a;
    a.forest_arucikk_id = u"7"_s;
    a.cikkszam = u"00012043151"_s;
    a.csoport = u"ASZTALLAPOK"_s;
    a.tipus = u"ASZTALLAP"_s;
    a.szin = u"ANTRACIT"_s;
    a.meret = u"4100x600x38"_s;
    a.meegys = u"fm"_s;
    // The price stays text as in the catalogue row; a null string stands for an article without a
    // price.
    a.sajat_ar = ownPrice;
    return a;
}

} // namespace

// One demo installation serves the whole run, while Qt Test calls init() and cleanup() around each
// data row, so every row gets a new connection to the same files. Lines written by one test stay
// there for the next, which is why the tests compare line counts with a number taken beforehand
// instead of a fixed one.
class ForestLineTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_root;
    // Kept after the build because init() and orderStoreCarriesTheLine() both take the last of its
    // quote ids and must mean the same quote.
    w58admin::DemoResult m_demo;
    std::unique_ptr<TDatabaseConnection> m_db;
    // Filled by the error sink while a test runs and checked in cleanup(), so a database error
    // fails a test whose own comparisons all passed.
    QStringList m_errors;
    // A default-constructed QLocale takes the default locale of that moment, here before any test
    // has changed it; cleanup() puts it back.
    QLocale m_startLocale;
    QString m_job;

    // Gives the first column of the first row. No row and an empty value both come back as an
    // empty string, so a caller that needs a row has to check for that, as init() does with the
    // job.
    QString Scalar(const QString& statement, const QStringList& values = {})
    {
        const TDatabaseConnection::Result r = m_db->Execute(statement, values, true);
        return r.rows.isEmpty() ? QString() : r.rows.first().value(0);
    }
    // Counts the lines of all jobs, so a line written to the wrong job would be counted too.
    int LineCount() { return Scalar(u"select count(*) from w58_b_basic_forest_termekek"_s).toInt(); }
    // The demo's Forest articles by their place in the catalogue (1: 690.00, 23: 9900.00 per fm).
    QString Number(int n) { return u"%1"_s.arg(12040000 + n * 137, 11, 10, QChar(u'0')); }
    // Passes article and quantity on as typed, leaving the look-up and the conversion to
    // SaveLine(). Mode and line id keep their defaults, with which SaveLine() adds a line;
    // modifyLine() sets both to update one.
    Save NewSave(const QString& article, const QString& quantity)
    {
        Save s;
        s.jobId = m_job;
        s.userId = u"2"_s;
        s.stamp = u"2024.09.02. 10:15"_s;
        s.articleNumber = article;
        s.quantity = quantity;
        return s;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_root.isValid());
        w58admin::DemoOptions options;
        // Inside the temporary folder, so the installation is removed together with m_root.
        options.installFolder = m_root.filePath(u"W58_asztalos"_s);
        options.pictures = false;
        m_demo = w58admin::BuildDemoInstallation(options);
        QVERIFY2(m_demo.ok, qPrintable(m_demo.error));
        // Set before the first init(), because Open() and InstallPath() are not told the folder by
        // their callers.
        qputenv("W58_ASZTALOS_HOME", m_demo.installFolder.toUtf8());
    }

    void init()
    {
        // cleanup() reports the errors but does not empty the list; without this, one failed row
        // would fail all the rows after it.
        m_errors.clear();
        m_db = std::make_unique<TDatabaseConnection>();
        // Installed before Open(), so errors from opening and attaching are collected as well.
        m_db->SetErrorSink(
            [this](const QString& message, const QString& statement, TDatabaseConnection::Severity) {
                m_errors.append(message + u" | "_s + statement);
            });
        m_db->Open();
        // An attached database belongs to its connection, so this is repeated for each new one and
        // has to follow Open(). saveNewLines() uses the alias in its own query.
        DB_DatabaseFunctions::AttachDatabase(w58::platform::InstallPath(u"W58_FOREST.s3db"_s),
                                             u"W58_FOREST"_s);
        // The demo's full kitchen quote (the newest) and its job.
        m_job = Scalar(u"select basic_munka_id from w58_b_basic_munka where active=1 and arajanlat_id=? "
                       u"order by basic_munka_id"_s,
                       {m_demo.quoteIds.last()});
        QVERIFY(!m_job.isEmpty());
    }

    // Runs after a failed test too. The check comes last because a failing QVERIFY2 returns at
    // once and would skip the steps below it.
    void cleanup()
    {
        QLocale::setDefault(m_startLocale);
        // Closed before the check, so an error reported while closing still counts.
        m_db.reset();
        QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join(u'\n')));
    }

    // Unit price is catalogue price × multiplier, net is unit × quantity, gross is net × 1.27,
    // each written with two decimals and a point.
    void lineValues_data()
    {
        QTest::addColumn<QString>("ownPrice");
        QTest::addColumn<QString>("quantity"); // as stored
        QTest::addColumn<double>("multiplier");
        QTest::addColumn<QString>("unit");     // netto_eladasi_egysegar
        QTest::addColumn<QString>("net");      // netto_eladasi_ar
        QTest::addColumn<QString>("gross");    // brutto_eladasi_ar
        QTest::addColumn<QString>("purchase"); // netto_beszerzesi_ar
        QTest::newRow("10000 × 1") << u"10000"_s << u"1"_s << 1.0 << u"10000.00"_s << u"10000.00"_s
                                   << u"12700.00"_s << u"10000.00"_s;
        // 9900 × 4.1 = 40590 net, and 40590 × 1.27 = 51549.30 gross. saveNewLines() expects the
        // same amounts from the stored line.
        QTest::newRow("4.1 fm × 9900") << u"9900.00"_s << u"4.1"_s << 1.0 << u"9900.00"_s << u"40590.00"_s
                                       << u"51549.30"_s << u"40590.00"_s;
        QTest::newRow("half a unit, cents rounded")
            << u"790.00"_s << u"0.5"_s << 1.0 << u"790.00"_s << u"395.00"_s << u"501.65"_s << u"395.00"_s;
        // 333.33 × 1.125 = 374.99625, which rounds to 375.00. The gross is 476.25 whether it is
        // taken from the rounded net (476.25) or the unrounded one (476.245…), so this row does
        // not tell the two ways apart.
        QTest::newRow("three decimals")
            << u"333.33"_s << u"1.125"_s << 1.0 << u"333.33"_s << u"375.00"_s << u"476.25"_s << u"375.00"_s;
        // The purchase value is the catalogue price, whatever the multiplier.
        QTest::newRow("multiplier") << u"1000"_s << u"2"_s << 1.5 << u"1500.00"_s << u"3000.00"_s
                                    << u"3810.00"_s << u"2000.00"_s;
        // A missing price counts as 0 and still gives a complete line with amounts of 0.00.
        QTest::newRow("no catalogue price")
            << QString() << u"3"_s << 1.0 << u"0.00"_s << u"0.00"_s << u"0.00"_s << u"0.00"_s;
    }

    void lineValues()
    {
        QFETCH(QString, ownPrice);
        QFETCH(QString, quantity);
        QFETCH(double, multiplier);
        const Ttable_w58_r_forest_arucikkek article = Article(ownPrice);
        // The quantity is dereferenced unchecked, so each data row must hold one that
        // StoredQuantity() accepts; an empty or zero quantity belongs in quantity_data().
        const Ttable_w58_b_basic_forest_termekek line = ComputeLine(
            article, {u"12"_s, u"2"_s, u"2024.09.02. 10:15"_s, *StoredQuantity(quantity), multiplier});
        QTEST(line.netto_eladasi_egysegar, "unit");
        QTEST(line.netto_eladasi_ar, "net");
        QTEST(line.brutto_eladasi_ar, "gross");
        QTEST(line.netto_beszerzesi_ar, "purchase");
        // Holds because the rows give the quantity in its stored form already, with a point and no
        // blanks.
        QCOMPARE(line.mennyiseg, quantity);
        QCOMPARE(line.forest_arucikk_id, u"7"_s);
        QCOMPARE(line.cikkszam, article.cikkszam);
        // The line is tied to its job alone; the quote id stays empty, also in the saved line in
        // saveNewLines().
        QCOMPARE(line.arajanlat_id, QString());
        QCOMPARE(line.basic_munka_id, u"12"_s);
        QCOMPARE(line.rogzitette, u"2"_s);
        QCOMPARE(line.rogzites_ideje, u"2024.09.02. 10:15"_s);
        // The extra parentheses keep the commas inside the braces from being read as further macro
        // arguments.
        QCOMPARE((QStringList{line.csoport, line.tipus, line.meret, line.szin, line.meegys}),
                 (QStringList{u"ASZTALLAPOK"_s, u"ASZTALLAP"_s, u"4100x600x38"_s, u"ANTRACIT"_s, u"fm"_s}));
    }

    void quantity_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored"); // "" when missing
        QTest::newRow("comma") << u"4,1"_s << u"4.1"_s;
        QTest::newRow("point") << u"8.2"_s << u"8.2"_s;
        QTest::newRow("whole, blanks around") << u" 12 "_s << u"12"_s;
        // The stored text is normalised, not just given a point: ",5" gains its zero and "3," in
        // the next row loses its separator.
        QTest::newRow("leading comma") << u",5"_s << u"0.5"_s;
        QTest::newRow("trailing comma") << u"3,"_s << u"3"_s;
        QTest::newRow("empty") << QString() << QString();
        // Zero counts as missing, however it is written; saveRules() relies on this for its
        // "quantity 0" row.
        QTest::newRow("0") << u"0"_s << QString();
        QTest::newRow("0,00") << u"0,00"_s << QString();
        QTest::newRow("negative") << u"-1"_s << QString();
        QTest::newRow("two separators") << u"1,2.3"_s << QString();
        // A floating-point parser would read this as 1000; here it is no quantity.
        QTest::newRow("exponent") << u"1e3"_s << QString();
        QTest::newRow("separator alone") << u","_s << QString();
    }

    void quantity()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        const std::optional<ForestQuantity> q = StoredQuantity(typed);
        // A refused quantity is compared as an empty string, so one column covers both the
        // accepted and the refused rows.
        QCOMPARE(q ? q->text : QString(), stored);
        if (q) // the value priced is the text stored
            QCOMPARE(q->value, *w58::Decimal::Parse(stored));
    }

    void lineGross_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("shown");
        // 4.1 × 1.27 × 9900 = 51549.3, shown in whole forints. The blanks in the text are no-break
        // spaces; ordinary ones would not compare equal.
        QTest::newRow("hu_HU 4,1 × 9900") << u"hu_HU"_s << u"4,1"_s << u"51\u00a0549\u00a0Ft"_s;
        QTest::newRow("hu_HU empty") << u"hu_HU"_s << QString() << u"0\u00a0Ft"_s;
        // An empty "shown" means that no literal text is expected; lineGross() then compares with
        // CurrencyText() alone.
        QTest::newRow("C 4.1 × 9900") << u"C"_s << u"4.1"_s << QString();
        QTest::newRow("C empty") << u"C"_s << QString() << QString();
    }

    // Quantity × 1.27 × u in the currency format of the locale; a missing quantity counts as 0.
    void lineGross()
    {
        QFETCH(QString, locale);
        QFETCH(QString, quantity);
        QFETCH(QString, shown);
        QLocale::setDefault(QLocale(locale));
        const auto u = UnitPrice(Article(u"9900.00"_s), 1.0);
        // The quantity is written out here as 4.1 and not parsed from the row, so a row with
        // another quantity needs this line changed.
        const long double value = quantity.isEmpty() ? 0.0L : 4.1L * 1.27L * 9900.0L;
        QCOMPARE(LineGrossText(quantity, u), CN_CommonFunctions::CurrencyText(value));
        if (!shown.isEmpty())
            QCOMPARE(LineGrossText(quantity, u), shown);
        // Leaving an empty field puts "0" in it; other text stays as typed, "4,1" with its comma.
        QCOMPARE(QuantityOnLeave(quantity), quantity.isEmpty() ? u"0"_s : quantity);
    }

    // The enums travel as int and are cast back in lookUp(). In these rows emptyQuantity is true
    // for Enter in new mode, whether the article was found or not, and false in modify mode, on a
    // save and for blank input.
    void lookUp_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("trigger");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("unitPrice");
        QTest::addColumn<bool>("emptyQuantity");
        const int newMode = int(Mode::New), modify = int(Mode::Modify);
        const int enter = int(LookupFor::Enter), save = int(LookupFor::Save);
        const int found = int(Lookup::Outcome::Found), notFound = int(Lookup::Outcome::NotFound),
                  ignored = int(Lookup::Outcome::Ignored);
        QTest::newRow("found, new") << Number(1) << newMode << enter << found << u"690.00"_s << true;
        QTest::newRow("found, modify keeps the quantity")
            << Number(23) << modify << enter << found << u"9900.00"_s << false;
        QTest::newRow("found on save") << Number(1) << newMode << save << found << u"690.00"_s << false;
        QTest::newRow("blanks around")
            << u" "_s + Number(2) + u" "_s << newMode << enter << found << u"790.00"_s << true;
        // Number(1) is "00012040137", typed here as "12040137"; it is filled up to eleven digits
        // before it is compared.
        QTest::newRow("without its leading zeros")
            << QString::number(Number(1).toLongLong()) << newMode << enter << found << u"690.00"_s << true;
        // "00012040274" without its first two characters is "012040274", so a partly kept row of
        // zeros is filled up as well.
        QTest::newRow("with some of its leading zeros")
            << Number(2).mid(2) << newMode << save << found << u"790.00"_s << false;
        QTest::newRow("switched off, without its zeros")
            << u"12039999"_s << newMode << enter << notFound << u"0"_s << true;
        QTest::newRow("a zero alone") << u"0"_s << newMode << enter << notFound << u"0"_s << true;
        QTest::newRow("the preset 0000")
            << PresetArticleNumber << newMode << enter << notFound << u"0"_s << true;
        QTest::newRow("not found on save") << u"0000"_s << modify << save << notFound << u"0"_s << false;
        QTest::newRow("switched off in the catalogue")
            << u"00012039999"_s << newMode << enter << notFound << u"0"_s << true;
        // As a LIKE pattern this would match the demo numbers that begin with 0001204; it has to
        // be compared as plain text.
        QTest::newRow("a pattern is no number")
            << u"0001204%"_s << newMode << enter << notFound << u"0"_s << true;
        // Pasted into the statement, the quotes would end the literal and make the condition true
        // for all rows; as a bound value it is just a number no article has.
        QTest::newRow("bound, not pasted")
            << u"0' or '1'='1"_s << newMode << enter << notFound << u"0"_s << true;
        // The blanks are trimmed first, so this counts as empty: no article, price text "0", and
        // the quantity is left alone.
        QTest::newRow("empty: nothing happens") << u"  "_s << newMode << enter << ignored << u"0"_s << false;
    }

    void lookUp()
    {
        QFETCH(QString, typed);
        QFETCH(int, mode);
        QFETCH(int, trigger);
        QFETCH(int, outcome);
        const Lookup r = LookUp(typed, Mode(mode), LookupFor(trigger), 1.0);
        QCOMPARE(int(r.outcome), outcome);
        QTEST(r.unitPriceText, "unitPrice");
        QTEST(r.emptyQuantity, "emptyQuantity");
        // The article is filled exactly when the outcome is Found, so callers can test either one.
        QCOMPARE(r.article.has_value(), outcome == int(Lookup::Outcome::Found));
        if (r.article) {
            // The catalogue's own number, with its leading zeros.
            QCOMPARE(r.article->cikkszam, typed.trimmed().rightJustified(11, u'0'));
            QCOMPARE(r.article->active, u"1"_s);
        }
    }

    void saveRules_data()
    {
        QTest::addColumn<QString>("article");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<int>("refusal");
        QTest::addColumn<QString>("message");
        const int wrong = int(SaveRefusal::WrongArticle), missing = int(SaveRefusal::MissingQuantity);
        QTest::newRow("the preset") << PresetArticleNumber << u"1"_s << wrong << u"Hibás cikkszám!"_s;
        QTest::newRow("switched off") << u"00012039999"_s << u"1"_s << wrong << u"Hibás cikkszám!"_s;
        // LookUp() ignores an empty number, but a save must not: here it is refused like a wrong
        // one.
        QTest::newRow("empty number") << QString() << u"1"_s << wrong << u"Hibás cikkszám!"_s;
        // Both fields are wrong here; the article is checked first, so its message is the one
        // shown.
        QTest::newRow("wrong number first") << u"0000"_s << QString() << wrong << u"Hibás cikkszám!"_s;
        QTest::newRow("no quantity") << Number(1) << QString() << missing << u"Nincs megadva mennyiség!"_s;
        QTest::newRow("quantity 0") << Number(1) << u"0"_s << missing << u"Nincs megadva mennyiség!"_s;
    }

    // A refused save writes nothing.
    void saveRules()
    {
        QFETCH(QString, article);
        QFETCH(QString, quantity);
        QFETCH(int, refusal);
        const int before = LineCount();
        const SaveResult r = SaveLine(NewSave(article, quantity));
        QCOMPARE(int(r.refusal), refusal);
        QTEST(SaveRefusalMessage(r.refusal), "message");
        QCOMPARE(r.lineId, QString());
        QCOMPARE(LineCount(), before);
    }

    // "RÖGZÍTÉS" right after typing a number (no Enter before): the typed number is looked up and the
    // line written with it; the same article twice gives two lines.
    void saveNewLines()
    {
        const int before = LineCount();
        const SaveResult first = SaveLine(NewSave(Number(23), u"4,1"_s));
        QCOMPARE(int(first.refusal), int(SaveRefusal::None));
        // The leading blank shows that a save trims the number as Enter does.
        const SaveResult second = SaveLine(NewSave(u" "_s + Number(23), u"1"_s));
        QVERIFY(!first.lineId.isEmpty() && !second.lineId.isEmpty() && first.lineId != second.lineId);
        QCOMPARE(LineCount(), before + 2);

        const auto line = IFACE_BASE_w58::Get<Ttable_w58_b_basic_forest_termekek>(first.lineId);
        QVERIFY(line);
        // The id is read from the catalogue by number, so the test does not depend on how the demo
        // numbers its articles.
        const QString articleId =
            Scalar(u"select forest_arucikk_id from W58_FOREST.w58_r_forest_arucikkek where cikkszam=?"_s,
                   {Number(23)});
        QCOMPARE(line->forest_arucikk_id, articleId);
        QCOMPARE(line->cikkszam, Number(23));
        QCOMPARE(line->mennyiseg, u"4.1"_s);
        QCOMPARE(line->netto_eladasi_egysegar, u"9900.00"_s);
        QCOMPARE(line->netto_eladasi_ar, u"40590.00"_s);
        QCOMPARE(line->brutto_eladasi_ar, u"51549.30"_s);
        QCOMPARE(line->netto_beszerzesi_ar, u"40590.00"_s);
        QCOMPARE(line->basic_munka_id, m_job);
        QCOMPARE(line->rogzitette, u"2"_s);
        QCOMPARE(line->active, u"1"_s);
        QCOMPARE(line->arajanlat_id, QString());
        QCOMPARE(line->meegys, u"fm"_s);
        // Read back as written, not as a number.
        QCOMPARE(Scalar(u"select mennyiseg || '|' || brutto_eladasi_ar from w58_b_basic_forest_termekek "
                        u"where basic_forest_termek_id=?"_s,
                        {first.lineId}),
                 u"4.1|51549.30"_s);
        const auto other = IFACE_BASE_w58::Get<Ttable_w58_b_basic_forest_termekek>(second.lineId);
        QCOMPARE(other->mennyiseg, u"1"_s);
        // 9900 × 1 × 1.27 = 12573.00.
        QCOMPARE(other->brutto_eladasi_ar, u"12573.00"_s);
    }

    // Modify mode loads the stored quantity, keeps it through the look-up and updates the line in
    // place with the article typed now.
    void modifyLine()
    {
        const SaveResult saved = SaveLine(NewSave(Number(23), u"4,1"_s));
        QVERIFY(!saved.lineId.isEmpty());
        const int before = LineCount();

        // The quantity comes back in its stored form, "4.1" for the typed "4,1", and is handed to
        // the next save unchanged.
        const std::optional<StoredLine> loaded = LoadLine(saved.lineId);
        QVERIFY(loaded);
        QCOMPARE(loaded->articleNumber, Number(23));
        QCOMPARE(loaded->quantity, u"4.1"_s);
        QVERIFY(!LookUp(Number(24), Mode::Modify, LookupFor::Enter, 1.0).emptyQuantity);

        Save modify = NewSave(Number(24), loaded->quantity);
        modify.mode = Mode::Modify;
        modify.lineId = saved.lineId;
        // User and time differ from the first save, so the checks below can tell an update from
        // values left over.
        modify.userId = u"3"_s;
        modify.stamp = u"2024.09.03. 08:00"_s;
        const SaveResult updated = SaveLine(modify);
        QCOMPARE(int(updated.refusal), int(SaveRefusal::None));
        QCOMPARE(updated.lineId, saved.lineId);
        QCOMPARE(LineCount(), before);
        const auto line = IFACE_BASE_w58::Get<Ttable_w58_b_basic_forest_termekek>(saved.lineId);
        QCOMPARE(line->cikkszam, Number(24));
        QCOMPARE(line->mennyiseg, u"4.1"_s);
        QCOMPARE(line->netto_eladasi_ar, u"44690.00"_s); // 4.1 × 10900
        QCOMPARE(line->szin, u"TÖLGY"_s);
        QCOMPARE(line->rogzitette, u"3"_s);
        QCOMPARE(line->rogzites_ideje, u"2024.09.03. 08:00"_s);

        // A line deleted meanwhile is not written again.
        QVERIFY(IFACE_BASE_w58::Delete<Ttable_w58_b_basic_forest_termekek>(saved.lineId));
        // The same save again, its line id now pointing at nothing: it must be refused and not
        // fall back to adding a line. cleanup() also requires that this raises no database error.
        QCOMPARE(int(SaveLine(modify).refusal), int(SaveRefusal::NotWritten));
        QCOMPARE(LineCount(), before - 1);
        QVERIFY(!LoadLine(saved.lineId));
    }

    // The order store carries the written line column for column, the quantity with its point.
    void orderStoreCarriesTheLine()
    {
        // The line goes to m_job, which init() took from the last demo quote; the order store is
        // written for that same quote, otherwise the line would not be in it.
        const SaveResult saved = SaveLine(NewSave(Number(23), u"8,2"_s));
        QVERIFY(!saved.lineId.isEmpty());
        RunValues().customerCode = u"42"_s;
        const w58::online::OrderStoreResult order = w58::online::WriteOrderStore(m_demo.quoteIds.last());
        QVERIFY2(order.ok, qPrintable(order.message));
        // One list serves both queries, so the rows can be compared position by position. The
        // quantity is fourth, which the last check reads as at(3); keep the two in step.
        const QString columns =
            u"basic_forest_termek_id, forest_arucikk_id, cikkszam, mennyiseg, arajanlat_id, "
            u"rogzitette, rogzites_ideje, basic_munka_id, netto_eladasi_egysegar, "
            u"brutto_eladasi_ar, netto_beszerzesi_ar, csoport, tipus, meret, szin, meegys, "
            u"netto_eladasi_ar"_s;
        // A table name cannot be a bound value, so it is put in by arg(), while the line id is
        // bound.
        const QString select = u"select "_s + columns + u" from %1 where basic_forest_termek_id=?"_s;
        const TDatabaseConnection::Result source =
            m_db->Execute(select.arg(u"w58_b_basic_forest_termekek"_s), {saved.lineId});
        DB_DatabaseFunctions::AttachDatabase(order.path, u"chk"_s);
        const TDatabaseConnection::Result sent =
            m_db->Execute(select.arg(u"chk.w5_b_basic_forest_termekek"_s), {saved.lineId});
        // Detached before the comparisons, since a failing one returns from the test at once. The
        // rows are already held in "sent".
        DB_DatabaseFunctions::DetachDatabase(u"chk"_s);
        // Checked before the rows are compared, because two empty results would be equal too, and
        // first() below needs a row.
        QCOMPARE(sent.rows.size(), 1);
        QCOMPARE(sent.rows, source.rows);
        QCOMPARE(sent.rows.first().at(3), u"8.2"_s);
    }
};

// Runs with a QCoreApplication, so no display is needed; a test that opens a widget cannot be
// added here.
QTEST_GUILESS_MAIN(ForestLineTest)
#include "tst_forest_line.moc"
