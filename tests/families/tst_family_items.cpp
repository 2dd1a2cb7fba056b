// The lines of a family quote written through the rules on a real keyed demo installation: the
// element table against the demo catalogue, the length check with the modified line left out, the
// L-corner fit and its runs, the prices (overhangs, surcharge worktop, surcharge glass), upper
// elements without a worktop, and the block line.
#include "CN_CommonFunctions.h"
#include "FamilyItems.h"
#include "FamilyRuns.h"
#include "IFACE_BASE_w58.h"
#include "TestInstallation.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace w58::common;
using namespace w58::families;
using namespace w58::store;

namespace {

// User and Stamp are passed through Save into each stored line; elementPrices reads them back from
// rogzitette and rogzites_ideje.
const QString User = u"3"_s;
const QString Stamp = u"2026.12.21 10:00:00"_s;

// One element as a test row gives it. With the defaults it has its own worktop piece (group 0) and
// no overhangs; groups 1 to 7 are the runs A to G. The overhangs are millimetres held as text, as
// the entry takes them.
struct LineSpec
{
    QString code; // without the family prefix
    int group = 0;
    QString left = u"0"_s, right = u"0"_s;
};

} // namespace

// Lets the data tables carry a LineSpec through addColumn and QFETCH. The macro specialises a Qt
// template, so it has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(LineSpec)

class FamilyItemsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<W58Test::TestInstallation> m_install;
    // The tests share one installation, so each quote gets a fresh number from this counter.
    // Reusing a number would mix the lines of two tests and falsify their run lengths and line
    // counts.
    int m_quote = 7000;

    // Looks up the worktop's id by its sorszama. The hit is read at index 1, hence the size check
    // against 1 and not 0; an unknown number gives an empty id.
    static QString Worktop(const QString& sorszama)
    {
        const auto rows =
            IFACE_BASE_w58::List<Ttable_w58_munkalapok>(u"sorszama=?"_s, u"munkalap_id"_s, {sorszama});
        return rows.size() > 1 ? rows.at(1).munkalap_id : QString();
    }

    // A quote of family 1 with its header: the base worktop K101 or the surcharge worktop K110, and
    // the given glass (the base glass when empty).
    QString Quote(bool baseWorktop, const QString& glassId = {})
    {
        const QString quote = QString::number(++m_quote);
        Ttable_w58_arajanlat_fejlec_relka h;
        h.butortipus = u"1"_s;
        h.munkalap_id = Worktop(baseWorktop ? u"K101"_s : u"K110"_s);
        // The flag has to agree with the worktop chosen in the line above, as the header stores
        // both. The glass id and alap_uveg below are paired in the same way: a given glassId marks
        // the glass as a surcharge one, even if no such glass exists.
        h.alap_munkalap = baseWorktop ? u"1"_s : u"0"_s;
        h.uveg_arlista_id = glassId.isEmpty() ? u"1"_s : glassId;
        h.alap_uveg = glassId.isEmpty() ? u"1"_s : u"0"_s;
        h.arajanlat_id = quote;
        // QVERIFY returns without a value, so it cannot be used in a function that returns a
        // QString; a failed insert is therefore reported as a warning and the number is still
        // returned.
        if (IFACE_BASE_w58::Insert(h).isEmpty())
            qWarning("no header");
        return quote;
    }

    // Fills an entry from a short code, deriving the corner kind and the two "shown" flags from
    // the full RELKA code. baseWorktop is not read from the quote's header, so a caller that used
    // Quote(false) must pass false here too.
    static ElementEntry Entry(const QString& quote, const LineSpec& s, bool baseWorktop = true)
    {
        ElementEntry e;
        e.quoteId = quote;
        const auto item = FindActiveItem(u"RELKA-"_s + s.code);
        // A code without a catalogue row gives the id 0, which SaveElement refuses as NoElement.
        // The "nothing chosen" row of refusals depends on this.
        e.katalogusAdatId = item ? item->katalogus_adat_id : u"0"_s;
        e.quantity = u"1"_s;
        e.group = s.group;
        e.left = s.left;
        e.right = s.right;
        e.lCornerKind = LCornerKind(u"RELKA-"_s + s.code);
        e.blindCornerShown = IsBlindCorner(u"RELKA-"_s + s.code);
        e.groupShown = !StandsUnderNoWorktop(u"RELKA-"_s + s.code);
        e.baseWorktop = baseWorktop;
        return e;
    }

    // Writes the entry with the fixed user and time. The id matters for LineMode::Modify, where it
    // names the line to be replaced.
    static SaveResult Save(const ElementEntry& e, LineMode mode = LineMode::New, const QString& id = {})
    {
        return SaveElement(e, mode, id, User, Stamp);
    }

    // A missing line comes back as a row of default values, so a test comparing its fields fails
    // with a readable difference instead of dereferencing an empty optional.
    static Ttable_w58_arajanlat_tetel_relka Line(const QString& id)
    {
        return IFACE_BASE_w58::Get<Ttable_w58_arajanlat_tetel_relka>(id).value_or(
            Ttable_w58_arajanlat_tetel_relka{});
    }

    // The lower bound of 0 keeps a negative High from being reported as a count, so a quote
    // without lines gives 0.
    static int LineCount(const QString& quote)
    {
        return int(std::max<qsizetype>(
            0, IFACE_BASE_w58::High(IFACE_BASE_w58::List<Ttable_w58_arajanlat_tetel_relka>(
                   u"arajanlat_id=?"_s, {}, {quote}))));
    }

private slots:
    // Qt Test runs this once before the other slots, and skips them if it fails, so they can use
    // m_install without checking it again.
    void initTestCase()
    {
        m_install = std::make_unique<W58Test::TestInstallation>();
        QVERIFY(m_install->ok());
    }

    // Every code of every picture, in each family, is an active element of the demo catalogue with
    // its parameter row: a mistyped code in the table would leave a chooser button dead.
    void everyPictureCodeIsInTheCatalogue()
    {
        QCOMPARE(ElementPictures().size(), ElementPictureCount);
        int codes = 0;
        for (const TFamily& f : Families()) {
            for (const TElementPicture& p : ElementPictures()) {
                // A picture has one to four left-hand codes; the right-hand list may be empty, for
                // elements that come in one form.
                QVERIFY(p.left.size() >= 1 && p.left.size() <= 4 && p.right.size() <= 4);
                for (const bool right : {false, true}) {
                    for (const QString& code : ChooserCodes(f.prefix, p, right)) {
                        const auto item = FindActiveItem(code);
                        QVERIFY2(item, qPrintable(code));
                        const auto parameters = ElementParameters(item->katalogus_adat_id);
                        QVERIFY2(parameters, qPrintable(code));
                        // Pictures marked for worktop inputs hold exactly the lower cabinets.
                        QCOMPARE(parameters->elemtipus == u"1"_s, p.worktopInputs);
                        // Three sources must agree on what a lower cabinet is: elemtipus in the
                        // parameter row, the picture's worktopInputs and the rule that reads the
                        // code. If they differed, the worktop inputs would be shown for an element
                        // that is saved without a worktop, or the other way round.
                        QCOMPARE(StandsUnderNoWorktop(code), !p.worktopInputs);
                        ++codes;
                    }
                }
            }
        }
        // Four families with 70 codes each, counted over both hands. The total catches a code
        // dropped from the table, which the loop alone would not notice.
        QCOMPARE(codes, 4 * 70);
        // A quotation mark in the code must be matched as plain text. If the code were pasted into
        // the statement, the added condition would be true and a row would be found.
        QVERIFY(!FindActiveItem(u"RELKA-A-2A-60' or '1'='1"_s));
        QVERIFY(!FindActiveItem(QString()));
    }

    void codeRules_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("lCorner");
        QTest::addColumn<bool>("blindCorner");
        QTest::newRow("left L corner") << u"PAVONA-A-SAROK-B"_s << 1 << false;
        QTest::newRow("right L corner") << u"LORN-A-SAROK-J"_s << 2 << false;
        QTest::newRow("upper L corner") << u"RELKA-F-SAROK-B"_s << 0 << false;
        QTest::newRow("L corner of no family") << u"XY-A-SAROK-B"_s << 0 << false;
        QTest::newRow("blind corner") << u"VIRA-A-SAR-110-J"_s << 0 << true;
        QTest::newRow("upper corner") << u"RELKA-F-SAR-G-B"_s << 0 << true;
        QTest::newRow("ordinary") << u"RELKA-A-2A-60"_s << 0 << false;
    }
    // LCornerKind gives 1 for a left and 2 for a right lower SAROK code of a known family, and 0
    // otherwise. IsBlindCorner answers for the SAR codes, lower and upper, and must not take SAROK
    // for one of them although it begins with the same letters.
    void codeRules()
    {
        QFETCH(QString, code);
        QFETCH(int, lCorner);
        QFETCH(bool, blindCorner);
        QCOMPARE(LCornerKind(code), lCorner);
        QCOMPARE(IsBlindCorner(code), blindCorner);
    }

    void texts()
    {
        // The list has the own worktop piece at index 0 and then the groups A to G, so an index is
        // also the group number: 5 is E. RunCaption uses the same numbers, and has no text for 0
        // because that is no run.
        QCOMPARE(GroupListEntries().size(), 8);
        QCOMPARE(GroupListEntries().at(5), u"egybe az E-s korpuszokkal"_s);
        QCOMPARE(RunCaption(2), u"Egybe munkalap hossza az B jelűek fölött:"_s);
        QCOMPARE(RunCaption(7), u"Egybe munkalap hossza a G jelűek fölött:"_s);
        QCOMPARE(RunCaption(0), QString());
        QCOMPARE(RunValueText(200), u"200.00 cm"_s);
    }

    // Group A holds 60 + 60 + 80 cm; the new element's width and overhangs (whole cm) decide.
    void lengthCheck_data()
    {
        QTest::addColumn<bool>("baseWorktop");
        QTest::addColumn<LineSpec>("added");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("260 > 255") << true << LineSpec{u"A-2A-60"_s, 1} << false;
        QTest::newRow("260 <= 400") << false << LineSpec{u"A-2A-60"_s, 1} << true;
        QTest::newRow("255 with 25 + 30 mm")
            << true << LineSpec{u"A-1A1F-50-B"_s, 1, u"25"_s, u"30"_s} << true;
        // Each overhang is cut to whole centimetres on its own before adding: 29 mm gives 2 and 39
        // mm gives 3, so 200 + 50 + 2 + 3 = 255 fits. Adding first would give 68 mm, thus 6 cm and
        // a refusal. With 30 + 30 mm the sum is 256.
        QTest::newRow("255 with 29 + 39 mm")
            << true << LineSpec{u"A-1A1F-50-B"_s, 1, u"29"_s, u"39"_s} << true;
        QTest::newRow("256 with 30 + 30 mm")
            << true << LineSpec{u"A-1A1F-50-B"_s, 1, u"30"_s, u"30"_s} << false;
        // The limit holds for one run at a time, so the 200 cm in A do not count against B.
        QTest::newRow("another group") << true << LineSpec{u"A-2A-60"_s, 2} << true;
        QTest::newRow("own worktop piece") << true << LineSpec{u"A-2A-90"_s, 0} << true;
    }
    void lengthCheck()
    {
        QFETCH(bool, baseWorktop);
        QFETCH(LineSpec, added);
        QFETCH(bool, accepted);
        const QString quote = Quote(baseWorktop);
        for (const QString& code : {u"A-2A-60"_s, u"A-2A-60"_s, u"A-2A-80"_s})
            QCOMPARE(Save(Entry(quote, {code, 1}, baseWorktop)).refusal, SaveRefusal::None);
        QCOMPARE(egybefuggo_munkalap_hossza(quote, 1), 200.0);
        const SaveResult r = Save(Entry(quote, added, baseWorktop));
        QCOMPARE(r.refusal, accepted ? SaveRefusal::None : SaveRefusal::TooLong);
        // A refused save must leave the quote as it was, with the three lines of the setup.
        QCOMPARE(LineCount(quote), accepted ? 4 : 3);
        if (!accepted)
            QCOMPARE(SaveRefusalMessage(r.refusal),
                     u"Nem rögzíthető! A munkalap hosszabb lenne a megengedettnél!"_s);
    }

    // A line at the limit counts once when it is modified: unchanged it is accepted, one more
    // centimetre of overhang is not.
    void modifyAtTheLimit()
    {
        const QString quote = Quote(true);
        for (const QString& code : {u"A-2A-60"_s, u"A-2A-60"_s, u"A-2A-80"_s})
            Save(Entry(quote, {code, 1}));
        const ElementEntry last = Entry(quote, {u"A-1A1F-50-B"_s, 1, u"25"_s, u"30"_s});
        const QString id = Save(last).lineId;
        QVERIFY(!id.isEmpty());
        QCOMPARE(egybefuggo_munkalap_hossza(quote, 1), 255.0);
        // The line's own 55 cm are left out of the stored 255 before the new size is added: 200 +
        // 55 = 255. Counted twice it would be 310, and no line near the limit could be edited.
        QCOMPARE(Save(last, LineMode::Modify, id).lineId, id);
        ElementEntry longer = last;
        // 40 mm instead of 30 adds one whole centimetre: 200 + 50 + 2 + 4 = 256.
        longer.right = u"40"_s;
        QCOMPARE(Save(longer, LineMode::Modify, id).refusal, SaveRefusal::TooLong);
        // The refused change must not have touched the stored row, so the old overhang is still
        // there.
        QCOMPARE(Line(id).tullogas_jobb, u"30"_s);
        QCOMPARE(LineCount(quote), 4);
        // A new line of the same size no longer fits.
        QCOMPARE(Save(last).refusal, SaveRefusal::TooLong);
        // A line gone meanwhile is not written again.
        QCOMPARE(Save(Entry(quote, {u"A-2A-90"_s, 0}), LineMode::Modify, u"987654"_s).refusal,
                 SaveRefusal::NotWritten);
    }

    void lCornerFit()
    {
        // With no second group chosen yet (0), the one after the first is proposed; a group
        // already chosen is kept.
        QCOMPARE(ProposedSecondGroup(2, 0), 3);
        QCOMPARE(ProposedSecondGroup(2, 5), 5);
        QCOMPARE(ProposedSecondGroup(7, 0), 0); // nothing after G
        // The corner takes 30 cm in one run and 90 cm in the other. Kind 1 puts the 30 into the
        // first group, kind 2 the 90.
        QCOMPARE(FitOf(1, 3).firstWidth, 30);
        QCOMPARE(FitOf(1, 3).secondWidth, 90);
        QCOMPARE(FitOf(2, 3).firstWidth, 90);
        QCOMPARE(FitOf(2, 3).secondWidth, 30);

        const QString quote = Quote(true);
        Save(Entry(quote, {u"A-2A-60"_s, 2}));
        Save(Entry(quote, {u"A-2A-80"_s, 3}));
        ElementEntry corner = Entry(quote, {u"A-SAROK-B"_s, 2, u"45"_s, u"38"_s});
        QCOMPARE(corner.lCornerKind, 1);
        // The steps build on each other: a corner in a group but without a fit asks for one, a
        // corner in group 0 is refused outright, and with both group and fit it is saved.
        QCOMPARE(Save(corner).refusal, SaveRefusal::NeedsFit);
        corner.group = 0;
        QCOMPARE(Save(corner).refusal, SaveRefusal::LCornerWithoutGroup);
        QVERIFY(!SaveRefusalMessage(SaveRefusal::LCornerWithoutGroup).isEmpty());
        corner.group = 2;
        corner.fit = FitOf(1, ProposedSecondGroup(2, 0));
        const QString id = Save(corner).lineId;
        QVERIFY(!id.isEmpty());
        const Ttable_w58_arajanlat_tetel_relka line = Line(id);
        QCOMPARE(line.munkalap_hogyan, u"2"_s);
        QCOMPARE(line.korpusz_szelesseg, u"30"_s);
        QCOMPARE(line.korpusz_szelesseg2, u"90"_s);
        QCOMPARE(line.munkalap_hogyan2, u"3"_s);
        // The left overhang goes to the first run and the right one to the second, each in whole
        // centimetres: 45 mm adds 4 to B, 38 mm adds 3 to C.
        QCOMPARE(egybefuggo_munkalap_hossza(quote, 2), 60.0 + 30 + 4);
        QCOMPARE(egybefuggo_munkalap_hossza(quote, 3), 80.0 + 90 + 3);
        QVERIFY(LoadLine(id)->HasLCornerFit());

        // C now holds 173 cm: a second left-hand corner from B would make C 263 > 255.
        ElementEntry another = Entry(quote, {u"A-SAROK-B"_s, 2});
        another.fit = FitOf(1, 3);
        QCOMPARE(Save(another).refusal, SaveRefusal::TooLong);
        // With D as the second run the 90 cm stand alone there, and B grows from 94 to 124, so
        // both runs fit.
        another.fit = FitOf(1, 4);
        QCOMPARE(Save(another).refusal, SaveRefusal::None);
    }

    // Upper elements stand under no worktop: group 99, in no run, whatever the hidden inputs held.
    void upperElement()
    {
        const QString quote = Quote(true);
        // The entry names group 1 and overhangs on purpose. As groupShown is false they must be
        // ignored, and the line is stored under 99.
        ElementEntry e = Entry(quote, {u"F-1A-40-B"_s, 1, u"20"_s, u"20"_s});
        QVERIFY(!e.groupShown);
        e.quantity = u"2"_s;
        const QString id = Save(e).lineId;
        QCOMPARE(Line(id).munkalap_hogyan, u"99"_s);
        QCOMPARE(Line(id).db, u"2"_s);
        for (int g = 1; g <= GroupCount; ++g)
            QCOMPARE(egybefuggo_munkalap_hossza(quote, g), 0.0);
    }

    // A lower element saved while its group list has no selection (a default beyond G) gets its own
    // worktop piece, as the list's first entry, and counts in no run.
    void lowerElementWithoutGroup()
    {
        const QString quote = Quote(true);
        // The -1 is stored as 0, not as 99: groupShown is true, so the element does stand under a
        // worktop.
        ElementEntry e = Entry(quote, {u"A-2A-60"_s, -1});
        QVERIFY(e.groupShown);
        const QString id = Save(e).lineId;
        QVERIFY(!id.isEmpty());
        QCOMPARE(Line(id).munkalap_hogyan, u"0"_s);
    }

    // RELKA-A-2A-60 sells for 34200 and is bought for 26676; K101 overhang 2400, K110 surcharge
    // 6900 a running metre (gross).
    void elementPrices_data()
    {
        QTest::addColumn<bool>("baseWorktop");
        QTest::addColumn<LineSpec>("line");
        QTest::addColumn<QString>("purchase");
        QTest::addColumn<QString>("net");
        QTest::addColumn<QString>("gross");
        // Gross is net with 27 % added: 34200 × 1.27 = 43434.
        QTest::newRow("plain") << true << LineSpec{u"A-2A-60"_s, 1} << u"26676.00"_s << u"34200.00"_s
                               << u"43434.00"_s;
        // 0.055 m × 2400 / 1.27 = 103.94; 0.85 of it bought.
        QTest::newRow("overhangs 25 + 30 mm") << true << LineSpec{u"A-2A-60"_s, 1, u"25"_s, u"30"_s}
                                              << u"26764.35"_s << u"34303.94"_s << u"43566.00"_s;
        // 0.60 m × 6900 / 1.27 = 3259.84.
        QTest::newRow("surcharge worktop")
            << false << LineSpec{u"A-2A-60"_s, 0} << u"29446.87"_s << u"37459.84"_s << u"47574.00"_s;
        // The worktop is a surcharge one and there is an overhang, yet nothing is added: 26800 ×
        // 1.27 = 34036.
        QTest::newRow("upper, no worktop price") << false << LineSpec{u"F-2A-60"_s, 0, u"20"_s, u"0"_s}
                                                 << u"20904.00"_s << u"26800.00"_s << u"34036.00"_s;
    }
    void elementPrices()
    {
        QFETCH(bool, baseWorktop);
        QFETCH(LineSpec, line);
        QFETCH(QString, purchase);
        QFETCH(QString, net);
        QFETCH(QString, gross);
        const QString quote = Quote(baseWorktop);
        const QString id = Save(Entry(quote, line, baseWorktop)).lineId;
        QVERIFY(!id.isEmpty());
        const Ttable_w58_arajanlat_tetel_relka l = Line(id);
        // Rounding comes last. For the surcharge worktop 4140 / 1.27 is 3259.8425, and 0.85 of
        // that is 2770.87, giving 29446.87; taking 0.85 of the rounded 3259.84 would end in .86.
        // Overhangs are priced by the exact millimetre here, unlike in the length check.
        QCOMPARE(l.netto_beszerzesi_ar, purchase);
        QCOMPARE(l.netto_eladasi_ar, net);
        QCOMPARE(l.brutto_eladasi_ar, gross);
        QCOMPARE(l.ft_brutto_eladasi_ar, CN_CommonFunctions::CurrencyText(gross.toDouble()));
        QCOMPARE(l.rogzitette, User);
        QCOMPARE(l.rogzites_ideje, Stamp);
        QCOMPARE(l.blokk, u"0"_s);
    }

    // A surcharge glass 100 above the base glass on RELKA-F-2ÜVEGA-90 (42700, bought for 33306),
    // quantity 2: 2 × 100 × 0.36 = 72 bought, 72 × 1.20 sold.
    void glazedUpperElement()
    {
        Ttable_w58_uveg_arlista glass;
        glass.megnevezes = u"Próba üveg"_s;
        glass.basic_netto_egysegara = u"6600.00"_s; // the base glass costs 6500
        glass.relka_vira_alap_uveg = u"0"_s;
        const QString glassId = IFACE_BASE_w58::Insert(glass);
        QVERIFY(!glassId.isEmpty());
        const QString quote = Quote(true, glassId);
        ElementEntry e = Entry(quote, {u"F-2ÜVEGA-90"_s, 0});
        e.quantity = u"2"_s;
        const Ttable_w58_arajanlat_tetel_relka l = Line(Save(e).lineId);
        // Stored prices are for the whole line, not for one piece: 2 × 33306 + 72 = 66684, and
        // sold 2 × 42700 + 86.40 = 85486.40.
        QCOMPARE(l.netto_beszerzesi_ar, u"66684.00"_s);
        QCOMPARE(l.netto_eladasi_ar, u"85486.40"_s);
        // With the base glass chosen there is no surcharge.
        const QString plain = Quote(true);
        // The same entry is saved to another quote, so the glass of that quote's header alone
        // makes the difference.
        e.quoteId = plain;
        QCOMPARE(Line(Save(e).lineId).netto_beszerzesi_ar, u"66612.00"_s);
        // Nor with a glass that is not in the list.
        e.quoteId = Quote(true, u"999999"_s);
        QCOMPARE(Line(Save(e).lineId).netto_eladasi_ar, u"85400.00"_s);
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<int>("refusal");
        QTest::newRow("nothing chosen") << QString() << u"1"_s << int(SaveRefusal::NoElement);
        QTest::newRow("empty quantity") << u"A-2A-90"_s << QString() << int(SaveRefusal::MissingQuantity);
        QTest::newRow("zero quantity") << u"A-2A-90"_s << u"0"_s << int(SaveRefusal::MissingQuantity);
        QTest::newRow("three") << u"A-2A-90"_s << u"3"_s << int(SaveRefusal::None);
    }
    void refusals()
    {
        QFETCH(QString, code);
        QFETCH(QString, quantity);
        QFETCH(int, refusal);
        const QString quote = Quote(true);
        // Group 0 keeps the length check out of the way, so a refusal can come only from the code
        // or the quantity.
        ElementEntry e = Entry(quote, {code, 0});
        e.quantity = quantity;
        const SaveResult r = Save(e);
        QCOMPARE(int(r.refusal), refusal);
        QCOMPARE(LineCount(quote), refusal == int(SaveRefusal::None) ? 1 : 0);
        if (refusal != int(SaveRefusal::None))
            QVERIFY(!SaveRefusalMessage(r.refusal).isEmpty());
    }

    void blindCornerNote()
    {
        const QString quote = Quote(true);
        ElementEntry e = Entry(quote, {u"A-SAR-110-J"_s, 0, QString(), QString()});
        e.cutBack = true;
        const Ttable_w58_arajanlat_tetel_relka l = Line(Save(e).lineId);
        QCOMPARE(l.megjegyzes, u"A duplungot visszavágni kérem!"_s);
        QCOMPARE(l.tullogas_bal, u"0"_s); // empty overhangs are stored as 0
        QCOMPARE(l.korpusz_szelesseg, u"110"_s);
        // cutBack stays true; the note depends on both flags. This saves a second new line, so the
        // first one's note is not overwritten.
        e.blindCornerShown = false; // a ticked box that is not shown says nothing
        QCOMPARE(Line(Save(e).lineId).megjegyzes, QString());
    }

    void blockQuantity_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("stored");
        QTest::newRow("empty") << QString() << 1;
        QTest::newRow("zero") << u"0"_s << 1;
        QTest::newRow("two") << u" 2"_s << 2;
        QTest::newRow("no number") << u"x"_s << -1;
    }
    void blockQuantity()
    {
        QFETCH(QString, typed);
        QFETCH(int, stored);
        // The -1 stands for "no value" in the table. Empty and zero input become one piece and
        // spaces are ignored, while text that is no number gives no quantity.
        QCOMPARE(BlockQuantity(typed).value_or(-1), stored);
    }

    // The block's gross value is brutto_sajat_ar, its net value netto_lista_ar.
    void blockLine()
    {
        const QString quote = Quote(true);
        const auto item = FindActiveItem(u"RELKA-BLOKK-200-J"_s);
        QVERIFY(item);
        const BlockResult r = SaveBlock(item->termek_neve, u"0"_s, quote, LineMode::New, {}, User, Stamp);
        QCOMPARE(r.outcome, BlockOutcome::Saved);
        Ttable_w58_arajanlat_tetel_relka l = Line(r.lineId);
        // The typed quantity was 0 and is stored as 1, by the rule tested in blockQuantity. With
        // one piece the line's prices equal the catalogue's, so they can be compared as text
        // below.
        QCOMPARE(l.db, u"1"_s);
        QCOMPARE(l.blokk, u"1"_s);
        QCOMPARE(l.munkalap_hogyan, u"0"_s);
        QCOMPARE(l.korpusz_szelesseg2, u"0"_s);
        QCOMPARE(l.brutto_eladasi_ar, item->brutto_sajat_ar);
        QCOMPARE(l.netto_eladasi_ar, item->netto_lista_ar);
        QCOMPARE(l.netto_beszerzesi_ar, item->netto_beszerzesi_ar);
        QCOMPARE(BlockPriceText(*item),
                 CN_CommonFunctions::CurrencyText(item->brutto_sajat_ar.toDouble()) + u"/db"_s);
        // Blocks never count in a run.
        QCOMPARE(egybefuggo_munkalap_hossza(quote, 1), 0.0);

        QCOMPARE(SaveBlock(item->termek_neve, u"2"_s, quote, LineMode::Modify, r.lineId, User, Stamp).lineId,
                 r.lineId);
        l = Line(r.lineId);
        QCOMPARE(l.db, u"2"_s);
        // Modifying works the price out again from the catalogue row and the new quantity, and
        // writes it with two decimals.
        QCOMPARE(l.brutto_eladasi_ar, u"%1"_s.arg(item->brutto_sajat_ar.toDouble() * 2, 0, 'f', 2));
        QCOMPARE(LineCount(quote), 1);

        // A block the catalogue does not offer is not stored.
        QCOMPARE(SaveBlock(u"RELKA-BLOKK-999"_s, u"1"_s, quote, LineMode::New, {}, User, Stamp).outcome,
                 BlockOutcome::NoCatalogueRow);
        QCOMPARE(LineCount(quote), 1);
    }
};

// These tests need no window, so the main function creates a QCoreApplication and runs without a
// display. The moc output is included below because the Q_OBJECT class is defined in this source
// file.
QTEST_GUILESS_MAIN(FamilyItemsTest)
#include "tst_family_items.moc"
