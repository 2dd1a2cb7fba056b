// The kitchen job's store articles and Forest lines on a real keyed demo installation: the store-article
// chooser's listing with its filters and count, the line "Rögzítés" writes, the pages' grids and their
// "Törlés"; the order store carries the lines.
#include "CN_CommonFunctions.h"
#include "DB_DatabaseConnection.h"
#include "DB_DatabaseFunctions.h"
#include "IFACE_BASE_w58.h"
#include "KitchenExtras.h"
#include "KitchenStore.h"
#include "W58Demo.h"
#include "W58OrderStore.h"
#include "W58RunValues.h"

#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace w58::common;
using namespace w58::store;

using namespace Qt::StringLiterals;
using namespace w58::kitchen;

// One demo installation, built once, serves the whole run, while init gives each test function its
// own connection and cleanup fails the test if that connection reported an error. Tests that count
// lines make their own job with NewJob, so lines of other tests do not mix in. The catalogue is
// shared, so a test that changes an article has to put it back, as pages does.
class KitchenExtrasTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_root;
    // Kept after the build because addLines and pages find the demo's own job through its last
    // quote id.
    w58admin::DemoResult m_demo;
    // Lives from init to cleanup; a lister got from it should not be used beyond the test.
    std::unique_ptr<TDatabaseConnection> m_db;
    // Filled by the sink set in init and read in cleanup, so a failing statement is noticed even
    // where its result is dropped.
    QStringList m_errors;
    // Takes the default locale when the test object is built, before caption changes it.
    QLocale m_startLocale;

    // First column of the first row. No row gives a null string, which compares equal to an empty
    // value, so a caller cannot tell the two apart.
    QString Scalar(const QString& statement, const QStringList& values = {})
    {
        const TDatabaseConnection::Result r = m_db->Execute(statement, values, true);
        return r.rows.isEmpty() ? QString() : r.rows.first().value(0);
    }
    void Exec(const QString& statement, const QStringList& values = {})
    {
        m_db->Execute(statement, values, false);
    }
    // Ids are given on insert, so tests look them up by article number. There is no condition on
    // active: a switched-off article is found too, and an unknown number gives an empty string.
    QString ArticleId(const QString& number)
    {
        return Scalar(u"select aruhazi_arucikk_id from w58_r_aruhazi_arucikkek where cikkszam=?"_s, {number});
    }
    // Refreshes the numbered lister and returns the connection's own object. A second call with
    // the same number replaces the rows, so values needed later must be copied out first.
    TLister* Fill(int number, const TStatement& s)
    {
        DB_DatabaseFunctions::RefreshLister(number, s);
        return m_db->Lister(number);
    }
    // Keeps the row order, so comparing the result checks the sorting as well as the content.
    QStringList Values(TLister* lister, const QString& column)
    {
        QStringList values;
        for (int row = 0; row < lister->rowCount(); ++row)
            values << lister->value(row, column);
        return values;
    }
    // Makes a new quote and a kitchen job under it. The quote's id is handed out only when the
    // caller passes a place for it; orderStoreCarriesTheLines needs it to write the order store.
    QString NewJob(QString* quoteId = nullptr)
    {
        Ttable_w58_arajanlat q;
        q.megrendelo_neve = u"Teszt Elek"_s;
        q.arajanlat_tipus = u"1"_s;
        q.statusza = u"0"_s;
        const QString quote = IFACE_BASE_w58::Insert(q);
        if (quoteId)
            *quoteId = quote;
        return CreateKitchenJob(quote, u"2"_s, u"2024.09.02. 10:15"_s);
    }
    // The multiplier of 1.0 leaves the list price as it is, so a line added with this input can be
    // compared with the demo's own.
    StoreArticleLineInput Input(const QString& job) { return {job, u"2"_s, u"2024.09.02. 10:20"_s, 1.0}; }

private slots:
    void initTestCase()
    {
        QVERIFY(m_root.isValid());
        const QString home = m_root.filePath(u"W58_asztalos"_s);
        // The environment and the build options name the same folder: the demo is built there, and
        // Open() in init is handed no path.
        qputenv("W58_ASZTALOS_HOME", home.toUtf8());
        w58admin::DemoOptions options;
        options.installFolder = home;
        options.pictures = false;
        m_demo = w58admin::BuildDemoInstallation(options);
        QVERIFY2(m_demo.ok, qPrintable(m_demo.error));

        // Articles whose filters must match literally, and one switched off.
        init();
        // Each article sits next to a wrong match: "50%" read as a pattern would also find
        // "500-1", and an apostrophe pasted into a statement would end the text at "O'". EC-9001
        // begins like the other Ecorgan articles but is switched off, so it shows up if a listing
        // forgets the active flag.
        const struct
        {
            const char16_t *number, *name, *active;
        } added[] = {{u"50%-1", u"50% AKCIÓS TÁLCA", u"1"},
                     {u"500-1", u"500 TÁLCA", u"1"},
                     {u"ON-1", u"O'NEIL MOSOGATÓ", u"1"},
                     {u"EC-9001", u"ECORGAN ALFA RÉGI", u"0"}};
        for (const auto& a : added) {
            Ttable_w58_r_aruhazi_arucikkek r;
            r.cikkszam = QString::fromUtf16(a.number);
            r.megnevezes = QString::fromUtf16(a.name);
            r.mennyiseg_egyseg = u"db"_s;
            r.netto_eladasi_ar = u"1000.00"_s;
            r.akcios_blanco = u"0"_s;
            r.melvana = u"0"_s;
            r.rendelheto = u"1"_s;
            QVERIFY(!IFACE_BASE_w58::Insert(r).isEmpty());
            // The insert leaves active unset; the article is switched off afterwards through its
            // id, found again by number.
            if (QString::fromUtf16(a.active) == u"0")
                QVERIFY(IFACE_BASE_w58::SwitchOff<Ttable_w58_r_aruhazi_arucikkek>(ArticleId(r.cikkszam)));
        }
        // Qt Test runs init and cleanup around test functions but not around initTestCase, so both
        // are called by hand here: the inserts need a connection, and their errors are checked at
        // once.
        cleanup();
    }

    void init()
    {
        m_errors.clear();
        m_db = std::make_unique<TDatabaseConnection>();
        // The sink is set before Open(), so errors while opening are collected too.
        m_db->SetErrorSink(
            [this](const QString& message, const QString& statement, TDatabaseConnection::Severity) {
                m_errors.append(message + u" | "_s + statement);
            });
        m_db->Open();
    }

    void cleanup()
    {
        QLocale::setDefault(m_startLocale);
        // The connection goes before the errors are read, so whatever it reports while closing
        // still fails the test.
        m_db.reset();
        QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join(u'\n')));
    }

    // The gross price is net times 1.27, with two decimals. The net price is kept twice: rounded
    // to a whole number without decimals, and with two decimals.
    void lineValues_data()
    {
        QTest::addColumn<QString>("netList");
        QTest::addColumn<double>("multiplier");
        QTest::addColumn<QString>("gross");    // the four gross columns
        QTest::addColumn<QString>("wholeNet"); // arajanlatkor_netto_eladasi_ar
        QTest::addColumn<QString>("net");      // kedv_arajanlatkor_netto_eladasi_ar and netto_eladasi_ar
        QTest::addColumn<QString>("purchase"); // netto_beszerzesi_ar
        QTest::newRow("10000") << u"10000"_s << 1.0 << u"12700.00"_s << u"10000"_s << u"10000.00"_s
                               << u"10000.00"_s;
        QTest::newRow("32900.00") << u"32900.00"_s << 1.0 << u"41783.00"_s << u"32900"_s << u"32900.00"_s
                                  << u"32900.00"_s;
        // 10000.40 * 1.27 = 12700.508, which becomes 12700.51, while the whole net drops the 40
        // and stays 10000.
        QTest::newRow("cents") << u"10000.40"_s << 1.0 << u"12700.51"_s << u"10000"_s << u"10000.40"_s
                               << u"10000.40"_s;
        // 14.99 * 1.27 = 19.0373 gives 19.04; the whole net goes up to 15, so it is rounded and
        // not cut. The gross comes from 14.99: from 15 it would be 19.05.
        QTest::newRow("whole net rounds up")
            << u"14.99"_s << 1.0 << u"19.04"_s << u"15"_s << u"14.99"_s << u"14.99"_s;
        // The purchase value is the list price without the multiplier.
        QTest::newRow("multiplier") << u"1000"_s << 1.5 << u"1905.00"_s << u"1500"_s << u"1500.00"_s
                                    << u"1000.00"_s;
        // An empty list price counts as zero, and the columns are written as "0.00" and "0", not
        // left empty.
        QTest::newRow("no list price") << QString() << 1.0 << u"0.00"_s << u"0"_s << u"0.00"_s << u"0.00"_s;
    }

    void lineValues()
    {
        QFETCH(QString, netList);
        QFETCH(double, multiplier);
        QFETCH(QString, gross);
        QFETCH(QString, net);
        Ttable_w58_r_aruhazi_arucikkek article;
        article.aruhazi_arucikk_id = u"5"_s;
        article.cikkszam = u"EC-1001"_s;
        article.netto_eladasi_ar = netList;
        // Only computes the record from the article in memory; nothing is inserted, so the article
        // needs no row in the catalogue.
        const Ttable_w58_b_basic_ecorgan_termekek line =
            ComputeStoreArticleLine(article, {u"12"_s, u"2"_s, u"2024.09.02. 10:20"_s, multiplier});
        // QStringList(4, gross) is four copies of the one expected text, so all four gross columns
        // must agree.
        QCOMPARE(
            (QStringList{line.arajanlatkor_brutto_eladasi_ar, line.arajanlatkor_brutto_egysegar,
                         line.kedv_arajanlatkor_brutto_eladasi_ar, line.kedv_arajanatkor_brutto_egysegar}),
            QStringList(4, gross));
        // QTEST fetches the expected value by column name, which is why wholeNet and purchase have
        // no QFETCH above.
        QTEST(line.arajanlatkor_netto_eladasi_ar, "wholeNet");
        QCOMPARE(line.kedv_arajanlatkor_netto_eladasi_ar, net);
        QCOMPARE(line.netto_eladasi_ar, net);
        QTEST(line.netto_beszerzesi_ar, "purchase");
        // No discount is given, so the percentage stays empty instead of "0".
        QCOMPARE(line.kedvezmeny_szazalek, QString());
        QCOMPARE(line.mennyiseg, u"1"_s);
        QCOMPARE((QStringList{line.aruhazi_arucikk_id, line.cikkszam, line.basic_munka_id, line.rogzitette,
                              line.rogzites_ideje}),
                 (QStringList{u"5"_s, u"EC-1001"_s, u"12"_s, u"2"_s, u"2024.09.02. 10:20"_s}));
    }

    void chooser_data()
    {
        QTest::addColumn<bool>("melvana");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QStringList>("listed");
        // The twelve live, orderable Ecorgan articles in order of name, which is why EC-2002
        // stands before EC-2001. The rows below cut their expected lists from the front of this
        // one.
        const QStringList ecorgan{u"50%-1"_s,   u"500-1"_s,   u"EC-1001"_s, u"EC-1002"_s,
                                  u"EC-1003"_s, u"EC-2002"_s, u"EC-2001"_s, u"EC-3001"_s,
                                  u"EC-1004"_s, u"EC-1005"_s, u"ON-1"_s,    u"SZIFON"_s};
        QTest::newRow("count 10, by name")
            << false << QString() << QString() << u"10"_s << ecorgan.mid(0, 10);
        // 20 is more than the twelve there are, so this row shows the whole list, and EC-9001 is
        // missing from it because it is switched off.
        QTest::newRow("count 20: the orderable, live ones")
            << false << QString() << QString() << u"20"_s << ecorgan;
        QTest::newRow("count 3") << false << QString() << QString() << u"3"_s << ecorgan.mid(0, 3);
        QTest::newRow("empty count lists 10")
            << false << QString() << QString() << QString() << ecorgan.mid(0, 10);
        // In SQLite a negative LIMIT means no limit; passed on as it is, -1 would list all twelve.
        QTest::newRow("negative count lists 10, not all")
            << false << QString() << QString() << u"-1"_s << ecorgan.mid(0, 10);
        // Zero is a valid count and lists nothing, unlike an empty one, which falls back to 10.
        QTest::newRow("count 0") << false << QString() << QString() << u"0"_s << QStringList{};
        QTest::newRow("count with leading zeros")
            << false << QString() << QString() << u"002"_s << ecorgan.mid(0, 2);
        QTest::newRow("name with %") << false << QString() << u"50%"_s << u"10"_s << QStringList{u"50%-1"_s};
        QTest::newRow("name with '") << false << QString() << u"O'"_s << u"10"_s << QStringList{u"ON-1"_s};
        QTest::newRow("name begins with")
            << false << QString() << u"ECORGAN K"_s << u"10"_s << QStringList{u"EC-1004"_s};
        // SQLite's own LIKE ignores case for ASCII letters only, so finding "BÉ" by "bé" needs
        // more than that.
        QTest::newRow("name typed small, accented letters too")
            << false << QString() << u"ecorgan bé"_s << u"10"_s << QStringList{u"EC-1003"_s};
        QTest::newRow("name typed without accents")
            << false << QString() << u"ecorgan kor"_s << u"10"_s << QStringList{u"EC-1004"_s};
        // Five numbers begin with EC-100; the count of 3 keeps the first three by name.
        QTest::newRow("number typed small") << false << u"ec-100"_s << QString() << u"3"_s
                                            << QStringList{u"EC-1001"_s, u"EC-1002"_s, u"EC-1003"_s};
        QTest::newRow("name inside does not match")
            << false << QString() << u"KÖR"_s << u"10"_s << QStringList{};
        // In a LIKE pattern _ stands for one character, so unescaped it would find the ECORGAN
        // articles; here it must be a real underscore.
        QTest::newRow("name _ is no wildcard")
            << false << QString() << u"ECORGAN _"_s << u"10"_s << QStringList{};
        QTest::newRow("number begins with")
            << false << u"EC-1"_s << QString() << u"10"_s
            << QStringList{u"EC-1001"_s, u"EC-1002"_s, u"EC-1003"_s, u"EC-1004"_s, u"EC-1005"_s};
        QTest::newRow("number with %")
            << false << u"50%"_s << QString() << u"10"_s << QStringList{u"50%-1"_s};
        // Both filters must hold at once, and the result is still sorted by name.
        QTest::newRow("both filters")
            << false << u"EC-2"_s << u"ECORGAN CSAP"_s << u"10"_s << QStringList{u"EC-2002"_s, u"EC-2001"_s};
        // The quote and the words after it are only letters to compare, and no name begins with
        // them.
        QTest::newRow("bound, not pasted")
            << false << QString() << u"' or 1=1 --"_s << u"10"_s << QStringList{};
        QTest::newRow("Melvana") << true << QString() << QString() << u"10"_s
                                 << QStringList{u"MV-440"_s, u"MV-760"_s, u"MV-480"_s, u"MV-4848"_s,
                                                u"SZIFON-2"_s};
        // "SZIFON" begins an article number in both product lines; only the Melvana one may be
        // listed.
        QTest::newRow("Melvana, number filter")
            << true << u"SZIFON"_s << QString() << u"10"_s << QStringList{u"SZIFON-2"_s};
    }

    void chooser()
    {
        QFETCH(bool, melvana);
        QFETCH(QString, number);
        QFETCH(QString, name);
        QFETCH(QString, count);
        QFETCH(QStringList, listed);
        const TStatement s =
            ChooserStatement(melvana ? ProductLine::Melvana : ProductLine::Ecorgan, {number, name, count});
        TLister* lister = Fill(StoreArticleChooserLister, s);
        QCOMPARE(Values(lister, ChooserColumn::Number), listed);
    }

    void chooserRow()
    {
        // The empty count means 10, enough for the five articles whose numbers begin with EC-100.
        TLister* lister =
            Fill(StoreArticleChooserLister, ChooserStatement(ProductLine::Ecorgan, {u"EC-100"_s, {}, {}}));
        QCOMPARE(lister->columnNames(), (QStringList{u"aruhazi_arucikk_id"_s, u"Cikkszám"_s, u"Megnevezés"_s,
                                                     u"Méret"_s, u"akcios"_s, u"netto_eladasi_ar"_s}));
        // Of EC-1001 to EC-1005 the first and the fourth are on offer; the others give an empty
        // text.
        QCOMPARE(Values(lister, ChooserColumn::Status),
                 (QStringList{u"AKCIÓS ECORGAN"_s, QString(), QString(), u"AKCIÓS ECORGAN"_s, QString()}));
        QCOMPARE(lister->value(0, ChooserColumn::Name), u"ECORGAN ALFA 1 MEDENCÉS CSEPEGTETŐS"_s);
        QCOMPARE(lister->value(0, ChooserColumn::Size), u"860x500"_s);
        QCOMPARE(lister->value(0, 0), ArticleId(u"EC-1001"_s));
        QCOMPARE(ChooserCountText(QString()), u"10"_s);
        // Blanks around the number are dropped; a text that is no whole number, such as "2,5",
        // falls back to 10.
        QCOMPARE(ChooserCountText(u" 25 "_s), u"25"_s);
        QCOMPARE(ChooserCountText(u"2,5"_s), u"10"_s);
    }

    void caption_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<double>("multiplier");
        QTest::addColumn<QString>("caption");
        // 32900 * 1.27 = 41783. The thousands and the currency are set off by no-break spaces, so
        // a plain space in the expected text would not match.
        QTest::newRow("hu_HU") << u"hu_HU"_s << 1.0 << u"kiválaszt:EC-1001 (Ára: 41\u00a0783\u00a0Ft)"_s;
        QTest::newRow("hu_HU multiplier")
            << u"hu_HU"_s << 2.0 << u"kiválaszt:EC-1001 (Ára: 83\u00a0566\u00a0Ft)"_s;
        // An empty caption means no fixed text is expected; this row is compared with CurrencyText
        // only.
        QTest::newRow("C") << u"C"_s << 1.0 << QString();
    }

    void caption()
    {
        QFETCH(QString, locale);
        QFETCH(double, multiplier);
        QFETCH(QString, caption);
        // This changes the default for the whole process; cleanup sets it back even when a
        // comparison fails.
        QLocale::setDefault(QLocale(locale));
        const QString shown = SaveButtonCaption(u"EC-1001"_s, u"32900.00"_s, multiplier);
        QCOMPARE(shown, u"kiválaszt:EC-1001 (Ára: "_s +
                            CN_CommonFunctions::CurrencyText(32900.0L * 1.27L * multiplier) + u')');
        if (!caption.isEmpty())
            QCOMPARE(shown, caption);
    }

    // One line a "Rögzítés": the same article twice gives two lines of one piece, priced as the
    // demo's own job prices the article.
    void addLines()
    {
        const QString job = NewJob();
        const QString first = AddStoreArticleLine(ArticleId(u"EC-1001"_s), Input(job));
        const QString second = AddStoreArticleLine(ArticleId(u"EC-1001"_s), Input(job));
        QVERIFY(!first.isEmpty() && !second.isEmpty() && first != second);
        // An unknown article gives an empty id and writes no line, as the count of two below
        // confirms.
        QCOMPARE(AddStoreArticleLine(u"99999"_s, Input(job)), QString());
        const auto rows = IFACE_BASE_w58::List<Ttable_w58_b_basic_ecorgan_termekek>(
            u"basic_munka_id=?"_s, u"basic_ecorgan_termek_id"_s, {job});
        // These lists count from 1: High is the last index, so two lines are at(1) and at(2).
        QCOMPARE(IFACE_BASE_w58::High(rows), 2);

        const QString demoJob = FirstActiveJobOfQuote(m_demo.quoteIds.last());
        const auto demoLine = IFACE_BASE_w58::List<Ttable_w58_b_basic_ecorgan_termekek>(
            u"basic_munka_id=? and cikkszam='EC-1001'"_s, QString(), {demoJob});
        QCOMPARE(IFACE_BASE_w58::High(demoLine), 1);
        for (qsizetype i = 1; i <= 2; ++i) {
            Ttable_w58_b_basic_ecorgan_termekek line = rows.at(i);
            QCOMPARE(line.mennyiseg, u"1"_s);
            QCOMPARE(line.active, u"1"_s);
            QCOMPARE(line.arajanlatkor_brutto_eladasi_ar, u"41783.00"_s);
            Ttable_w58_b_basic_ecorgan_termekek expected = demoLine.at(1);
            // The id, the job, the user and the time belong to each line alone. They are blanked
            // on both sides so that the whole records can be compared.
            for (auto* own : {&line, &expected})
                own->basic_ecorgan_termek_id = own->basic_munka_id = own->rogzitette = own->rogzites_ideje =
                    QString();
            QCOMPARE(line, expected);
        }

        // Both are listed in the upper grid with the article's name, size and unit.
        TLister* upper = Fill(EcorganLister, StoreArticleGridStatement(job, false));
        QCOMPARE(Values(upper, u"Cikkszám"_s), (QStringList{u"EC-1001"_s, u"EC-1001"_s}));
        QCOMPARE(upper->value(0, u"Tipus"_s), u"ECORGAN ALFA 1 MEDENCÉS CSEPEGTETŐS"_s);
        QCOMPARE(upper->value(0, u"M.E."_s), u"db"_s);
        QCOMPARE(upper->value(0, u"M."_s), u"1"_s);
        QCOMPARE(upper->value(0, Column::Gross), u"41783.00"_s);
        // The same job's lower grid stays empty, because the article belongs to the Ecorgan line.
        QCOMPARE(Fill(MelvanaLister, StoreArticleGridStatement(job, true))->rowCount(), 0);
    }

    // A line whose article was switched off in the catalogue is still listed; one whose article is
    // gone is not. "Törlés" switches a line off; the FOREST grid's deletes it.
    void pages()
    {
        const QString job = NewJob();
        const QString sink = AddStoreArticleLine(ArticleId(u"MV-440"_s), Input(job));
        const QString tap = AddStoreArticleLine(ArticleId(u"MV-760"_s), Input(job));
        QVERIFY(!sink.isEmpty() && !tap.isEmpty());
        const QString tapArticle = ArticleId(u"MV-760"_s);
        QVERIFY(IFACE_BASE_w58::SwitchOff<Ttable_w58_r_aruhazi_arucikkek>(ArticleId(u"MV-440"_s)));
        // Moving the article to another id leaves the line pointing at nothing, as if the article
        // were gone, and can be undone with the two updates below.
        Exec(u"update w58_r_aruhazi_arucikkek set aruhazi_arucikk_id=99990 where aruhazi_arucikk_id=?"_s,
             {tapArticle});
        const QStringList lower =
            Values(Fill(MelvanaLister, StoreArticleGridStatement(job, true)), u"Cikkszám"_s);
        Exec(u"update w58_r_aruhazi_arucikkek set aruhazi_arucikk_id=? where aruhazi_arucikk_id=99990"_s,
             {tapArticle});
        Exec(u"update w58_r_aruhazi_arucikkek set active=1 where cikkszam='MV-440'"_s);
        // Compared only after the catalogue is put back: a failing QCOMPARE leaves the function at
        // once and would leave the changed articles to other tests.
        QCOMPARE(lower, QStringList{u"MV-440"_s});

        QVERIFY(!SwitchOffStoreArticleLine(QString())); // an empty grid
        QVERIFY(SwitchOffStoreArticleLine(sink));
        QCOMPARE(Values(Fill(MelvanaLister, StoreArticleGridStatement(job, true)), u"Cikkszám"_s),
                 QStringList{u"MV-760"_s});
        // The grid no longer lists the line, but its row stays in the table with active 0.
        QCOMPARE(IFACE_BASE_w58::Get<Ttable_w58_b_basic_ecorgan_termekek>(sink)->active, u"0"_s);

        // The FOREST page: the demo job's lines; "Törlés" removes the row itself.
        const QString demoJob = FirstActiveJobOfQuote(m_demo.quoteIds.last());
        TLister* forest = Fill(ForestLister, ForestGridStatement(demoJob));
        QCOMPARE(forest->rowCount(), 3);
        // The first column is the line's id, read by index below, so only the names after it are
        // compared.
        QCOMPARE(forest->columnNames().mid(1),
                 (QStringList{u"M."_s, u"M.E."_s, u"Cikkszám"_s, u"Csoport"_s, u"Tipus"_s, u"Méret"_s,
                              u"Szín"_s, u"Bruttó ár"_s}));
        // Both ids are copied before the lister is filled again; the second row is deleted and the
        // first must remain.
        const QString gone = forest->value(1, 0);
        const QString kept = forest->value(0, 0);
        QVERIFY(!DeleteForestLine(QString()));
        QVERIFY(DeleteForestLine(gone));
        QVERIFY(!IFACE_BASE_w58::Get<Ttable_w58_b_basic_forest_termekek>(gone));
        forest = Fill(ForestLister, ForestGridStatement(demoJob));
        QCOMPARE(forest->rowCount(), 2);
        QCOMPARE(forest->value(0, 0), kept);
    }

    // The order store carries the live store-article lines as written; a switched-off one stays home.
    void orderStoreCarriesTheLines()
    {
        QString quote;
        const QString job = NewJob(&quote);
        const QString first = AddStoreArticleLine(ArticleId(u"EC-1001"_s), Input(job));
        const QString off = AddStoreArticleLine(ArticleId(u"EC-1002"_s), Input(job));
        const QString melvana = AddStoreArticleLine(ArticleId(u"MV-4848"_s), Input(job));
        QVERIFY(SwitchOffStoreArticleLine(off));
        RunValues().customerCode = u"42"_s;
        const w58::online::OrderStoreResult order = w58::online::WriteOrderStore(quote);
        QVERIFY2(order.ok, qPrintable(order.message));

        // Named columns give both selects the same order whatever the tables' own order is. The
        // index 9 used at the end is arajanlatkor_netto_eladasi_ar.
        const QString columns =
            u"basic_ecorgan_termek_id, aruhazi_arucikk_id, arajanlatkor_brutto_eladasi_ar, cikkszam, "
            u"mennyiseg, "
            u"basic_munka_id, rogzitette, rogzites_ideje, arajanlatkor_brutto_egysegar, "
            u"arajanlatkor_netto_eladasi_ar, kedvezmeny_szazalek, kedv_arajanlatkor_netto_eladasi_ar, "
            u"kedv_arajanlatkor_brutto_eladasi_ar, kedv_arajanatkor_brutto_egysegar, netto_beszerzesi_ar, "
            u"netto_eladasi_ar"_s;
        // Sorting by the first column, the line id, in both selects pairs the rows for the
        // comparison.
        const TDatabaseConnection::Result source = m_db->Execute(
            u"select "_s + columns +
                u" from w58_b_basic_ecorgan_termekek where basic_ecorgan_termek_id in (?, ?) order by 1"_s,
            {first, melvana});
        DB_DatabaseFunctions::AttachDatabase(order.path, u"chk"_s);
        const TDatabaseConnection::Result sent =
            m_db->Execute(u"select "_s + columns + u" from chk.w5_b_basic_ecorgan_termekek order by 1"_s, {});
        // Detached before the comparisons, since a failing one would leave the function and skip
        // this.
        DB_DatabaseFunctions::DetachDatabase(u"chk"_s);
        QCOMPARE(sent.rows.size(), 2);
        QCOMPARE(sent.rows, source.rows);
        // The whole net price arrives as "32900", not as "32900.00": the text is carried over
        // unchanged.
        QCOMPARE(sent.rows.first().at(9), u"32900"_s);
    }
};

// No widget is used, so a core application without a display is enough.
QTEST_GUILESS_MAIN(KitchenExtrasTest)
#include "tst_kitchen_extras.moc"
