// The family quote's editor rules on a real keyed demo installation: the header row, the header
// strip, accessory lines and totals written into the header row, the header dialog's lists, the
// splashback pieces, the default group of the next element, the run labels and the item list.
#include "DB_DatabaseFunctions.h"
#include "FamilyQuote.h"
#include "FamilyTable.h"
#include "TestInstallation.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace w58::families;
using namespace w58::store;

namespace {

// The rows are asked for without an order, so this suits conditions that match one row or a
// count(*). value(0) on an empty list gives a null QString, so a missing row comes back as an
// empty text instead of failing.
QString One(const QString& fields, const QString& table, const QString& condition, const QStringList& bound)
{
    const QStringList found = DB_DatabaseFunctions::SelectValues(fields, table, condition, QString(), bound);
    return found.value(0);
}

// Ids are looked up by worktop code, so the tests carry no row numbers of the demo data. An
// unknown code gives an empty id, which headerStrip relies on for its missing worktop case.
QString WorktopId(const QString& code)
{
    return One(u"munkalap_id"_s, u"w58_munkalapok"_s, u"sorszama=?"_s, {code});
}

// An unknown product name gives an empty id and AddLine would still store the line, so
// nextDefaultGroup checks the result before it adds one.
QString ItemId(const QString& code)
{
    return One(u"katalogus_adat_id"_s, u"w58_katalogus_adatok_relka"_s, u"termek_neve=?"_s, {code});
}

} // namespace

class FamilyQuoteTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<W58Test::TestInstallation> m_install;
    // Counted up before use, so the first quote is 7001. The tests share one installation and
    // don't clear their rows away; a fresh number per quote is what keeps their lines and headers
    // apart.
    int m_quote = 7000;

    QString NewQuote() { return QString::number(++m_quote); }

    // Returns the new line's id, which groupLabels needs to switch the line off again. The
    // overhangs, block flag, second group and second width are fixed at 0 and the count at 1, so a
    // line adds exactly its width to its run. The bound values must stay in the order of the
    // question marks: active, quote, group, item, width, gross price.
    QString AddLine(const QString& quote, const QString& code, int group, int width,
                    const QString& gross = u"0"_s, int active = 1)
    {
        return m_install->connection().ExecuteInsert(
            u"insert into w58_arajanlat_tetel_relka (active, arajanlat_id, munkalap_hogyan, "
            u"katalogus_adat_id, "
            u"tullogas_bal, tullogas_jobb, db, blokk, munkalap_hogyan2, korpusz_szelesseg, "
            u"korpusz_szelesseg2, "
            u"brutto_eladasi_ar) values (?, ?, ?, ?, 0, 0, 1, 0, 0, ?, 0, ?)"_s,
            {QString::number(active), quote, QString::number(group), ItemId(code), QString::number(width),
             gross});
    }

    // A complete entry that HeaderEntryRefusal accepts; tests then change only the fields they are
    // about. The counts and the metres stay at their defaults, which a save stores as 0 and 0.00.
    HeaderEntry Entry(const QString& worktop = u"K101"_s, bool base = true)
    {
        HeaderEntry e;
        e.family = 1;
        e.worktopId = WorktopId(worktop);
        e.baseWorktop = base;
        // The first base glass of the demo data. value(0) on an empty list would give a default
        // Choice rather than crash.
        e.glassId = GlassChoices(true).value(0).id;
        e.baseGlass = true;
        return e;
    }

private slots:
    // Qt Test runs this once before the other slots and skips them all if it fails, so no test has
    // to check the installation again.
    void initTestCase()
    {
        m_install = std::make_unique<W58Test::TestInstallation>();
        QVERIFY(m_install->ok());
    }

    void accessoryLine_data()
    {
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("listPrice");
        QTest::addColumn<QString>("discount");
        QTest::addColumn<double>("multiplier");
        QTest::addColumn<double>("line");
        // 3 strips x 200 x 0.9 after the 10 % discount x 1.5 = 810.
        QTest::newRow("three cornice strips") << u"3"_s << u"200.00"_s << u"10"_s << 1.5 << 810.0;
        // The count may be a fraction: 2.05 x 1000 = 2050.
        QTest::newRow("running metres") << u"2.05"_s << u"1000.00"_s << u"0"_s << 1.0 << 2050.0;
        // An empty count is worth nothing, whatever the price, discount and multiplier say.
        QTest::newRow("empty count") << QString() << u"200.00"_s << u"10"_s << 1.5 << 0.0;
        // An empty discount means none is taken off: 2 x 950 = 1900.
        QTest::newRow("no discount column") << u"2"_s << u"950.00"_s << QString() << 1.0 << 1900.0;
    }
    void accessoryLine()
    {
        QFETCH(QString, count);
        QFETCH(QString, listPrice);
        QFETCH(QString, discount);
        QFETCH(double, multiplier);
        QFETCH(double, line);
        // QCOMPARE compares doubles with a relative tolerance, so tiny conversion differences
        // pass. Against 0.0 that tolerance shrinks to nothing, so the empty count must give
        // exactly zero.
        QCOMPARE(double(AccessoryLine(count, listPrice, discount, multiplier).ToLongDouble()), line);
    }

    // Saving twice keeps one active row; the second save updates it and keeps its totals.
    void headerSaveInsertsThenUpdates()
    {
        const QString quote = NewQuote();
        QVERIFY(!ReadHeader(quote));
        HeaderEntry e = Entry();
        e.cornice = u"2"_s;
        QVERIFY(SaveHeader(quote, e));
        const auto first = ReadHeader(quote);
        QVERIFY(first);
        // Only the cornice was filled in. Counts left alone are stored as 0 and the metres as
        // 0.00, and the base worktop flag is stored as 1.
        QCOMPARE(first->parkanylec, u"2"_s);
        QCOMPARE(first->fenylec, u"0"_s);
        QCOMPARE(first->vizveto, u"0.00"_s);
        QCOMPARE(first->alap_munkalap, u"1"_s);
        // The save itself doesn't work out prices; this call puts the cornice price into the row,
        // so that the second save has something to preserve.
        UpdateTotals(quote, 1);
        QCOMPARE(ReadHeader(quote)->parkanylec_brutto_ara, u"12420.00"_s); // 2 x 6900 x 0.9

        // The second entry differs from the first in worktop, glass, cornice, light and metres, so
        // a column the update forgot would show its old value below.
        e = Entry(u"K110"_s, false);
        e.baseGlass = false;
        e.glassId = GlassChoices(false).value(1).id;
        e.light = u"1"_s;
        // Typed with a decimal comma; it must be stored with a point and two decimals, as 1.50.
        e.metres = u"1,5"_s;
        QVERIFY(SaveHeader(quote, e));
        // Counts the quote's header rows without looking at their active flag, so an old row that
        // was merely switched off would fail here too.
        QCOMPARE(One(u"count(*)"_s, u"w58_arajanlat_fejlec_relka"_s, u"arajanlat_id=?"_s, {quote}), u"1"_s);
        const auto second = ReadHeader(quote);
        // The same row id proves an update in place; a delete followed by an insert would also
        // leave one row, but under a new id.
        QCOMPARE(second->arajanlat_fejlec_relka_id, first->arajanlat_fejlec_relka_id);
        QCOMPARE(second->munkalap_id, WorktopId(u"K110"_s));
        QCOMPARE(second->alap_munkalap, u"0"_s);
        QCOMPARE(second->alap_uveg, u"0"_s);
        // The new entry has no cornice, so the count goes back to 0 instead of keeping the earlier
        // 2.
        QCOMPARE(second->parkanylec, u"0"_s);
        QCOMPARE(second->fenylec, u"1"_s);
        QCOMPARE(second->vizveto, u"1.50"_s);
        // The price still belongs to the earlier two strips although the count is now 0.
        // SaveHeader leaves the price columns alone, so they follow a changed count only after
        // UpdateTotals has run again.
        QCOMPARE(second->parkanylec_brutto_ara, u"12420.00"_s);
    }

    // An empty text means the entry may be saved. The entry is rebuilt between the two refusals so
    // that only one choice is missing at a time and each message can be tied to its cause.
    void headerEntryRefusal()
    {
        HeaderEntry e = Entry();
        QCOMPARE(HeaderEntryRefusal(e), QString());
        e.worktopId.clear();
        QCOMPARE(HeaderEntryRefusal(e), NoWorktopChosen);
        e = Entry();
        e.glassId.clear();
        QCOMPARE(HeaderEntryRefusal(e), NoGlassChosen);
    }

    void headerStrip_data()
    {
        QTest::addColumn<bool>("header");
        QTest::addColumn<QString>("worktop");
        QTest::addColumn<bool>("base");
        QTest::addColumn<QString>("cornice");
        QTest::addColumn<QString>("endCaps");
        QTest::addColumn<QString>("metres");
        // Expected texts in the order family, worktop, glass, cornice, light, splashback, the
        // order in which headerStrip puts the fields into its list.
        QTest::addColumn<QStringList>("strip");
        QTest::newRow("no header") << false << QString() << true << QString() << QString() << QString()
                                   << QStringList{NoFamilyLabel(), u"?"_s, u"?"_s, u"?"_s, u"?"_s, u"?"_s};
        QTest::newRow("base worktop, nothing else")
            << true << u"K101"_s << true << u"0"_s << u"0"_s << QString()
            << QStringList{u"Relka (CALVADOS)"_s, u"K101 (alap)"_s, u"alapüveg"_s, u"nincs"_s, u"nincs"_s,
                           u"nincsenek"_s};
        // End caps alone, without any metres, are enough for the splashback field to say "vannak".
        QTest::newRow("surcharge worktop, strips and end caps")
            << true << u"K111"_s << false << u"3"_s << u"2"_s << QString()
            << QStringList{u"Relka (CALVADOS)"_s, u"K111 (feláras)"_s, u"alapüveg"_s,
                           u"3 szál"_s,           u"nincs"_s,          u"vannak"_s};
        // The opposite case: 0.40 metres without end caps also count as having a splashback.
        QTest::newRow("running metres only") << true << u"K101"_s << true << u"0"_s << u"0"_s << u"0.40"_s
                                             << QStringList{u"Relka (CALVADOS)"_s,
                                                            u"K101 (alap)"_s,
                                                            u"alapüveg"_s,
                                                            u"nincs"_s,
                                                            u"nincs"_s,
                                                            u"vannak"_s};
        // No worktop has this code. The strip must show a dash for the code and still add the
        // surcharge mark, which comes from the header's flag and not from the worktop row.
        QTest::newRow("missing worktop row")
            << true << u"nincs ilyen"_s << false << u"0"_s << u"0"_s << QString()
            << QStringList{u"Relka (CALVADOS)"_s, u"- (feláras)"_s, u"alapüveg"_s, u"nincs"_s, u"nincs"_s,
                           u"nincsenek"_s};
    }
    void headerStrip()
    {
        QFETCH(bool, header);
        QFETCH(QString, worktop);
        QFETCH(bool, base);
        QFETCH(QString, cornice);
        QFETCH(QString, endCaps);
        QFETCH(QString, metres);
        QFETCH(QStringList, strip);
        const QString quote = NewQuote();
        if (header) {
            HeaderEntry e = Entry(worktop, base);
            // HeaderEntryRefusal treats an empty id as no choice made. The number instead gives a
            // header that names a worktop whose row can't be found.
            if (e.worktopId.isEmpty())
                e.worktopId = u"99999"_s;
            e.cornice = cornice;
            e.endCaps = endCaps;
            e.metres = metres;
            QVERIFY(SaveHeader(quote, e));
        }
        const THeaderStrip s = HeaderStrip(quote);
        // The inner parentheses keep the preprocessor from splitting the braced list at its commas
        // into extra macro arguments.
        QCOMPARE((QStringList{s.familyLabel, s.worktop, s.glass, s.cornice, s.light, s.splashback}), strip);
        // Family 0 marks a quote without a header. The base worktop flag is then false as well,
        // even though that data row passes true for it.
        QCOMPARE(s.family, header ? 1 : 0);
        QCOMPARE(s.baseWorktop, header && base);
    }

    // Lines but no accessory counts: gross = the lines' gross prices, net = gross / 1.27; both
    // and the five accessory columns land in the header row.
    void totalsWithoutAccessories()
    {
        const QString quote = NewQuote();
        QVERIFY(SaveHeader(quote, Entry()));
        AddLine(quote, u"RELKA-A-2A-80"_s, 1, 80, u"1000.00"_s);
        AddLine(quote, u"RELKA-A-2A-60"_s, 1, 60, u"270.00"_s);
        // This line carries a price of its own, so counting it by mistake would give 6270 instead
        // of 1270.
        AddLine(quote, u"RELKA-A-2A-90"_s, 1, 90, u"5000.00"_s, 0); // switched off
        // The multiplier of 1.5 must not touch the lines: their gross prices are summed as stored,
        // 1000 + 270 = 1270, and the multiplier works on accessories only.
        const Totals totals = UpdateTotals(quote, 1.5);
        QCOMPARE(totals.items.ToText(2), u"1270.00"_s);
        QCOMPARE(totals.gross.ToText(2), u"1270.00"_s);
        const auto h = ReadHeader(quote);
        QCOMPARE(h->osszesen_brutto_ar, u"1270.00"_s);
        QCOMPARE(h->osszesen_netto_ar, u"1000.00"_s);
        // Accessories with a zero count are written as 0.00, not left empty.
        QCOMPARE((QStringList{h->parkanylec_brutto_ara, h->fenylec_brutto_ara, h->vizveto_brutto_ara,
                              h->vizveto_veg_brutto_ara, h->vizveto_sarok_brutto_ara}),
                 QStringList(5, u"0.00"_s));
        // Without a header row nothing counts but the lines, and nothing is written.
        const QString bare = NewQuote();
        AddLine(bare, u"RELKA-A-2A-80"_s, 1, 80, u"127.00"_s);
        // The caller still gets the sum of the lines; only the writing is skipped, and no header
        // row is created on the way.
        const Totals t = UpdateTotals(bare, 1);
        QCOMPARE(t.gross.ToText(2), u"127.00"_s);
        QVERIFY(!ReadHeader(bare));
    }

    // Three cornice strips at a gross list price of 200 with 10 % off, multiplier 1.5: 810 more.
    void corniceStripsAddToTheTotal()
    {
        // This price row is shared by the whole installation, so the change is undone at the end
        // of the test.
        DB_DatabaseFunctions::UpdateRecords(u"w58_relka_egyeb_arak"_s,
                                            {u"parkanylec_brutto_listaar"_s, u"parkanylec_kedvezmeny"_s},
                                            {u"200.00"_s, u"10"_s}, u"relka_egyeb_arak_id=1"_s);
        const QString quote = NewQuote();
        HeaderEntry e = Entry();
        e.cornice = u"3"_s;
        QVERIFY(SaveHeader(quote, e));
        AddLine(quote, u"RELKA-A-2A-80"_s, 1, 80, u"1000.00"_s);
        const Totals totals = UpdateTotals(quote, 1.5);
        QCOMPARE(totals.accessories[Cornice].ToText(2), u"810.00"_s);
        QCOMPARE(totals.gross.ToText(2), u"1810.00"_s);
        QCOMPARE(ReadHeader(quote)->osszesen_brutto_ar, u"1810.00"_s);
        QCOMPARE(ReadHeader(quote)->parkanylec_brutto_ara, u"810.00"_s);
        // The price of one strip already holds discount and multiplier: 200 x 0.9 x 1.5 = 270, and
        // three of them make the 810 above.
        QCOMPARE(AccessoryUnitPrices(1.5)[Cornice].ToText(2), u"270.00"_s);
        // The unit depends on the accessory: cornices are priced by the strip, the splashback by
        // the running metre and corners by the piece. Only the ending is compared, which leaves
        // the number format open.
        QVERIFY(AccessoryUnitPriceText(Cornice, w58::Decimal::FromInteger(270)).endsWith(u"/szál"_s));
        QVERIFY(AccessoryUnitPriceText(Splashback, w58::Decimal::FromInteger(1)).endsWith(u"/fm"_s));
        QVERIFY(AccessoryUnitPriceText(Corner, w58::Decimal::FromInteger(1)).endsWith(u"/db"_s));
        // Puts back the list price of 6900.00 and the 10 % discount, the values behind the
        // 12420.00 in headerSaveInsertsThenUpdates.
        DB_DatabaseFunctions::UpdateRecords(u"w58_relka_egyeb_arak"_s,
                                            {u"parkanylec_brutto_listaar"_s, u"parkanylec_kedvezmeny"_s},
                                            {u"6900.00"_s, u"10"_s}, u"relka_egyeb_arak_id=1"_s);
    }

    // Reads the multiplier before and after the row is changed, so a value remembered from the
    // first call would fail the second check. The row is set back to 1.00 for the tests that
    // follow.
    void multiplierFromThePriceRow()
    {
        QCOMPARE(double(ListPriceMultiplier()), 1.0);
        DB_DatabaseFunctions::UpdateRecords(u"w58_arszorzok"_s, {u"listaras_szorzo"_s}, {u"1.25"_s},
                                            u"arszorzo_id=1"_s);
        QCOMPARE(double(ListPriceMultiplier()), 1.25);
        DB_DatabaseFunctions::UpdateRecords(u"w58_arszorzok"_s, {u"listaras_szorzo"_s}, {u"1.00"_s},
                                            u"arszorzo_id=1"_s);
    }

    // Pieces of 120 and 85 cm are 2.05 running metres, written into the header row at once;
    // deleting the pieces one by one ends at 0.00.
    void splashbackPieces()
    {
        const QString quote = NewQuote();
        QVERIFY(SaveHeader(quote, Entry()));
        QVERIFY(AddSplashbackPiece(quote, u"120"_s));
        QVERIFY(AddSplashbackPiece(quote, u"85"_s));
        // An empty or zero length is refused and must leave no row behind; the two pieces counted
        // further down confirm it.
        QVERIFY(!AddSplashbackPiece(quote, QString()));
        QVERIFY(!AddSplashbackPiece(quote, u"0"_s));
        // The lengths are in centimetres and the result in metres: (120 + 85) / 100 = 2.05. The
        // call returns the text and also stores it in the header.
        QCOMPARE(UpdateSplashbackMetres(quote), u"2.05"_s);
        QCOMPARE(ReadHeader(quote)->vizveto, u"2.05"_s);
        // Sorted by id, so the 120 cm piece comes first and the 85 cm piece second. Deleting the
        // second must therefore leave 1.20.
        const QStringList ids = DB_DatabaseFunctions::SelectValues(
            u"relka_vizveto_id"_s, u"w58_arajanlat_relka_vizvetok"_s, u"arajanlat_id=?"_s,
            u"relka_vizveto_id"_s, QStringList{quote});
        QCOMPARE(ids.size(), 2);
        QVERIFY(DeleteSplashbackPiece(ids.at(1)));
        QCOMPARE(UpdateSplashbackMetres(quote), u"1.20"_s);
        QVERIFY(DeleteSplashbackPiece(ids.at(0)));
        QCOMPARE(UpdateSplashbackMetres(quote), u"0.00"_s);
        QCOMPARE(ReadHeader(quote)->vizveto, u"0.00"_s);
        // The piece row is gone, not switched off.
        QCOMPARE(One(u"count(*)"_s, u"w58_arajanlat_relka_vizvetok"_s, u"arajanlat_id=?"_s, {quote}), u"0"_s);
        // Without a header row the metres are only counted.
        const QString bare = NewQuote();
        QVERIFY(AddSplashbackPiece(bare, u"240"_s));
        QCOMPARE(UpdateSplashbackMetres(bare), u"2.40"_s);
        QVERIFY(!ReadHeader(bare));
    }

    void nextDefaultGroup_data()
    {
        QTest::addColumn<QStringList>("codes"); // in the order entered; the last one decides
        QTest::addColumn<int>("lastActive");
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("next");
        // With nothing entered yet, the current group is kept.
        QTest::newRow("no lines") << QStringList{} << 1 << 0 << 0;
        QTest::newRow("ordinary element") << QStringList{u"RELKA-A-2A-80"_s} << 1 << 1 << 1;
        // A sink moves the default on by one group, here from A to B; the blind corner and the L
        // corner below do the same.
        QTest::newRow("sink") << QStringList{u"RELKA-A-MOSI-80-1MED"_s} << 1 << 1 << 2;
        QTest::newRow("blind corner") << QStringList{u"VIRA-A-SAR-105-B"_s} << 1 << 2 << 3;
        QTest::newRow("L corner") << QStringList{u"LORN-A-SAROK-J"_s} << 1 << 0 << 1;
        // The sink came first and an ordinary element after it, so the group stays at 1.
        QTest::newRow("only the last line counts")
            << QStringList{u"RELKA-A-MOSI-80-2MED"_s, u"RELKA-A-2A-60"_s} << 1 << 1 << 1;
        // The active flag is ignored when the last line is looked up: the sink is switched off and
        // still moves 3 on to 4.
        QTest::newRow("a switched-off last line counts")
            << QStringList{u"RELKA-A-2A-60"_s, u"RELKA-A-MOSI-80-2MED"_s} << 0 << 3 << 4;
        QTest::newRow("upper corner is no blind corner") << QStringList{u"RELKA-F-SAR-G-B"_s} << 1 << 2 << 2;
    }
    void nextDefaultGroup()
    {
        QFETCH(QStringList, codes);
        QFETCH(int, lastActive);
        QFETCH(int, current);
        QFETCH(int, next);
        const QString quote = NewQuote();
        for (qsizetype i = 0; i < codes.size(); ++i) {
            // Stops on a code the demo catalogue lacks and prints it; the line would otherwise be
            // stored without an item and the outcome would say nothing about the rule.
            QVERIFY2(!ItemId(codes.at(i)).isEmpty(), qPrintable(codes.at(i)));
            // Every line is stored in group 1, whatever the current group is. The result must
            // therefore be counted from the group passed in: 3 becomes 4, not 2. Only the last
            // line takes lastActive.
            AddLine(quote, codes.at(i), 1, 60, u"0"_s, i + 1 == codes.size() ? lastActive : 1);
        }
        QCOMPARE(NextDefaultGroup(quote, current), next);
    }

    // A 256 cm run is red under a base worktop (255) and not under a surcharge one (400);
    // deleting the only line of C hides C.
    void groupLabels()
    {
        // Group A adds up to 80 + 90 + 86 = 256, one centimetre over the base limit. B stays
        // empty, C has a single line, and the line in group 99 belongs to no run and must not show
        // up in a label.
        const QString quote = NewQuote();
        AddLine(quote, u"RELKA-A-2A-80"_s, 1, 80);
        AddLine(quote, u"RELKA-A-2A-90"_s, 1, 90);
        AddLine(quote, u"RELKA-A-2A-80"_s, 1, 86);
        const QString c = AddLine(quote, u"RELKA-A-2A-60"_s, 3, 60);
        AddLine(quote, u"RELKA-F-2A-60"_s, 99, 60);

        TGroupLabels base = GroupLabels(quote, true);
        QCOMPARE(base.groups[0].text, u"256.00cm"_s);
        QVERIFY(base.groups[0].shown);
        QVERIFY(base.groups[0].tooLong);
        QVERIFY(base.warning);
        // An empty group is hidden but still has a text, so callers must go by the shown flag and
        // not by whether the text is empty.
        QVERIFY(!base.groups[1].shown);
        QCOMPARE(base.groups[1].text, u"0.00cm"_s);
        QCOMPARE(base.groups[2].text, u"60.00cm"_s);
        QVERIFY(base.groups[2].shown);
        QVERIFY(!base.groups[2].tooLong);
        // The printed form has one entry for each of the groups A to G and puts the letter in
        // front. Hidden groups give an empty text here, not "B:0.00cm", so the positions stay
        // fixed.
        QCOMPARE(PrintedGroupTexts(base), (QStringList{u"A:256.00cm"_s, QString(), u"C:60.00cm"_s, QString(),
                                                       QString(), QString(), QString()}));

        // The same lines measured against the longer limit: A is still shown, but neither marked
        // nor warned about.
        const TGroupLabels surcharge = GroupLabels(quote, false);
        QVERIFY(surcharge.groups[0].shown);
        QVERIFY(!surcharge.groups[0].tooLong);
        QVERIFY(!surcharge.warning);

        QVERIFY(IFACE_BASE_w58::SwitchOff<Ttable_w58_arajanlat_tetel_relka>(c));
        base = GroupLabels(quote, true);
        QVERIFY(!base.groups[2].shown);
        QCOMPARE(PrintedGroupTexts(base).at(2), QString());
    }

    void worktopLists()
    {
        // The array has a fixed place for each family's base worktop, and the checks further down
        // depend on these positions.
        const auto bases = BaseWorktops();
        QCOMPARE(bases[0].code, u"K101"_s);
        QCOMPARE(bases[3].code, u"K104"_s);
        QCOMPARE(bases[1].id, WorktopId(u"K102"_s));

        QList<Choice> base = WorktopChoices(true, bases);
        QStringList texts;
        for (const Choice& c : base)
            texts << c.text;
        QCOMPARE(texts, (QStringList{u"K101"_s, u"K102"_s, u"K103"_s, u"K104"_s}));
        // For a base list the selection is the family's own base worktop: K103 is third, so index
        // 2.
        QCOMPARE(WorktopSelection(base, true, bases[2].id, QString()), 2);

        // Surcharge: the family worktops that are no base worktop (K112 and K113 are not for families).
        const QList<Choice> surcharge = WorktopChoices(false, bases);
        texts.clear();
        for (const Choice& c : surcharge)
            texts << c.text;
        QCOMPARE(texts, (QStringList{u"K110"_s, u"K111"_s, u"K120"_s}));
        // The surcharge list doesn't contain the base worktop, so without an earlier choice the
        // first entry is selected. An earlier choice that is in the list wins, as K120 at index 2
        // shows.
        QCOMPARE(WorktopSelection(surcharge, false, bases[0].id, QString()), 0);
        QCOMPARE(WorktopSelection(surcharge, false, bases[0].id, WorktopId(u"K120"_s)), 2);
        // An earlier choice from the other list is not in this one: the first is selected.
        QCOMPARE(WorktopSelection(surcharge, false, bases[0].id, WorktopId(u"K102"_s)), 0);

        // A family whose base worktop row is missing gets none, and its base list has no selection.
        DB_DatabaseFunctions::UpdateRecords(u"w58_relka_egyeb_arak"_s, {u"pavona_munkalap_id"_s},
                                            {u"99999"_s}, u"relka_egyeb_arak_id=1"_s);
        const auto missing = BaseWorktops();
        // The place in the array is kept, with id 0 and no code, so the other families don't move
        // up. The choice list leaves it out and shrinks from four to three.
        QCOMPARE(missing[2].id, u"0"_s);
        QCOMPARE(missing[2].code, QString());
        base = WorktopChoices(true, missing);
        QCOMPARE(base.size(), 3);
        QCOMPARE(WorktopSelection(base, true, missing[2].id, QString()), -1);
        // K103 is now no base worktop: the surcharge list offers it.
        QCOMPARE(WorktopChoices(false, missing).size(), 4);
        // Gives the family its K103 back, since other tests use the same price row.
        DB_DatabaseFunctions::UpdateRecords(u"w58_relka_egyeb_arak"_s, {u"pavona_munkalap_id"_s},
                                            {WorktopId(u"K103"_s)}, u"relka_egyeb_arak_id=1"_s);
    }

    // The order of the lists matters as well: Entry takes the first base glass and
    // headerSaveInsertsThenUpdates the second surcharge one.
    void glassLists()
    {
        const QList<Choice> base = GlassChoices(true);
        QCOMPARE(base.size(), 1);
        QCOMPARE(base.at(0).text, u"Float üveg 4 mm"_s);
        QStringList surcharge;
        for (const Choice& c : GlassChoices(false))
            surcharge << c.text;
        QCOMPARE(surcharge,
                 (QStringList{u"Szatinált üveg 4 mm"_s, u"Katedrál üveg 4 mm"_s, u"Bronz üveg 4 mm"_s}));
    }

    // The grid's statement: the CASE texts by group, only active lines, in id order.
    void itemList()
    {
        const QString quote = NewQuote();
        // One line for each separate group value: 0 for a worktop of its own, 1 to 7 for the runs
        // A to G, and 99, which gets no text.
        const QList<int> groups{0, 1, 2, 3, 4, 5, 6, 7, 99};
        for (int g : groups)
            AddLine(quote, u"RELKA-A-2A-80"_s, g, 80);
        AddLine(quote, u"RELKA-A-2A-60"_s, 1, 60, u"0"_s, 0);
        const TStatement s = ItemListStatement(quote);
        const auto result = m_install->connection().Execute(s.text, s.bound);
        // Names and order are both part of the check, because result rows are read by position:
        // column 1 is the worktop text and column 3 the product name.
        QCOMPARE(result.columns,
                 (QStringList{u"arajanlat_tetel_relka_id"_s, u"ml_hogyan"_s, u"db"_s, u"termek_neve"_s,
                              u"tullogas_bal"_s, u"tullogas_jobb"_s, u"ft_brutto_eladasi_ar"_s,
                              u"megjegyzes"_s, u"munkalap_hogyan"_s, u"blokk"_s}));
        // Ten lines were added and nine must come back, as the last one is switched off.
        QCOMPARE(result.rows.size(), groups.size());
        QStringList texts;
        for (const QStringList& row : result.rows)
            texts << row.at(1);
        QCOMPARE(texts,
                 (QStringList{u"erre az elemre külön"_s, u"egybe az A-s korpuszokkal"_s,
                              u"egybe a B-s korpuszokkal"_s, u"egybe a C-s korpuszokkal"_s,
                              u"egybe a D-s korpuszokkal"_s, u"egybe a E-s korpuszokkal"_s,
                              u"egybe a F-s korpuszokkal"_s, u"egybe a G-s korpuszokkal"_s, QString()}));
        QCOMPARE(result.rows.at(0).at(3), u"RELKA-A-2A-80"_s);
        QVERIFY(HasActiveLines(quote));
        QVERIFY(!HasActiveLines(NewQuote()));
    }
};

// Runs the tests under a QCoreApplication, so no display is needed. The moc include after it is
// required because the Q_OBJECT class is defined in this .cpp file.
QTEST_GUILESS_MAIN(FamilyQuoteTest)
#include "tst_family_quote.moc"
