// The line rules of a kitchen job without a store: board and worktop prices, the edge-code and
// size rules of the two dialogs, and the starting quote lines of a new job.
#include "CN_CommonMathFunctions.h"
#include "KitchenLineRules.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace w58::common;
using namespace w58::kitchen;
using namespace w58::store;
using CN_CommonMathFunctions::TextToNumber;

// Gives the type to Qt's meta-type system, so that it can be a test-data column and be read with
// QFETCH. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(w58::kitchen::BoardLineEntry)
Q_DECLARE_METATYPE(w58::kitchen::BoardRefusal)
Q_DECLARE_METATYPE(w58::kitchen::WorktopRefusal)

namespace {

// An empty edging price stands for "no edging" and sets that edging's id to 0; otherwise the ids
// are the fixed 21 and 22 which boardLine expects back. The flags and the multiplier keep their
// defaults.
BoardLineInput BoardInput(const QString& a, const QString& b, const QString& db, const QString& boardPrice,
                          const QString& edging1Price, const QString& code1, const QString& edging2Price,
                          const QString& code2)
{
    BoardLineInput in;
    in.jobId = u"7"_s;
    in.userId = u"2"_s;
    in.partName = u"polc"_s;
    in.boardId = u"11"_s;
    in.boardUnitPrice = boardPrice;
    in.edging1Id = edging1Price.isEmpty() ? u"0"_s : u"21"_s;
    in.edging1UnitPrice = edging1Price;
    in.edging2Id = edging2Price.isEmpty() ? u"0"_s : u"22"_s;
    in.edging2UnitPrice = edging2Price;
    // Sizes as the dialog reads them: empty is 0.
    in.sizes = {qMax<qint64>(TypedWhole(a), 0), qMax<qint64>(TypedWhole(b), 0),
                qMax<qint64>(TypedWhole(db), 0)};
    in.code1 = code1;
    in.code2 = code2;
    return in;
}

// Sizes stay as typed text, since CheckBoardLine judges the raw entry. An edging counts as chosen
// as soon as its code is not empty, so a code without an edging has to be made afterwards by
// clearing the flag.
BoardLineEntry Entry(const QString& a, const QString& b, const QString& db, const QString& code1 = QString(),
                     const QString& code2 = QString(),
                     const QString& board = u"22 - Cseresznye (vastagság: 18mm)"_s)
{
    BoardLineEntry e;
    e.a = a;
    e.b = b;
    e.db = db;
    e.code1 = code1;
    e.code2 = code2;
    e.edging1Chosen = !code1.isEmpty();
    e.edging2Chosen = !code2.isEmpty();
    e.boardListText = board;
    return e;
}

// Prices are fixed at 8000 for the worktop and 500 for the decor, so the expected values in the
// rows depend on sizes, pieces and code alone.
WorktopLineInput WorktopInput(const QString& length, const QString& depth, const QString& pieces,
                              const QString& code)
{
    WorktopLineInput in;
    in.jobId = u"7"_s;
    in.userId = u"2"_s;
    in.stamp = u"2024.09.02. 10:15"_s;
    in.worktopId = u"3"_s;
    in.worktopUnitPrice = u"8000.00"_s;
    in.sizes = {qMax<qint64>(TypedWhole(length), 0), qMax<qint64>(TypedWhole(depth), 0),
                qMax<qint64>(TypedWhole(pieces), 0)};
    in.code = code;
    in.decorPrice = u"500.00"_s;
    return in;
}

} // namespace

// Qt Test runs the private slots as tests. Where a slot has a partner ending in _data, that one
// runs first and the test is then repeated for each of its rows, so column names and types must
// match the QFETCH calls.
class KitchenCoreTest : public QObject
{
    Q_OBJECT

private slots:
    // ---- custom boards ----

    void boardLine_data()
    {
        // An empty price and code mean that this edging is not used.
        QTest::addColumn<QStringList>(
            "input"); // a, b, db, board price, edging 1 price, code 1, edging 2 price, code 2
        // First row worked through: 0.6 x 0.4 x 2 = 0.48 of area, times 5000 = 2400. AAB is two A
        // sides and one B side, (0.6 + 0.6 + 0.4) x 2 pieces = 3.2, times 100 = 320. Gross is
        // 2720, and net is 2720 / 1.27 = 2141.73.
        QTest::addColumn<QStringList>("expected");
        // area, board value, edge 1 length, edge 1 value, edge 2 length, edge 2 value, gross, net
        QTest::newRow("600 x 400 x 2, AAB")
            << QStringList{u"600"_s,    u"400"_s, u"2"_s,    u"5000.00"_s,
                           u"100.00"_s, u"AAB"_s, QString(), QString()}
            << QStringList{u"0.48"_s, u"2400.00"_s, u"3.20000"_s, u"320.00"_s,
                           u"0"_s,    u"0"_s,       u"2720.00"_s, u"2141.73"_s};
        // The edgings are measured and priced apart: A is 1.0 x 90 = 90 and B is 0.5 x 240 = 120.
        // With the board's 0.5 x 4000 = 2000 the gross is 2210.
        QTest::newRow("two edgings") << QStringList{u"1000"_s,  u"500"_s, u"1"_s,      u"4000.00"_s,
                                                    u"90.00"_s, u"A"_s,   u"240.00"_s, u"B"_s}
                                     << QStringList{u"0.5"_s,     u"2000.00"_s, u"1.00000"_s, u"90.00"_s,
                                                    u"0.50000"_s, u"120.00"_s,  u"2210.00"_s, u"1740.16"_s};
        // The area is rounded to two decimals before it is priced: 0.125 becomes 0.12 and costs
        // 120, where the unrounded area would cost 125.
        QTest::newRow("area tie to even, down: 0.125")
            << QStringList{u"500"_s,  u"250"_s,  u"1"_s,    u"1000.00"_s,
                           QString(), QString(), QString(), QString()}
            << QStringList{u"0.12"_s, u"120.00"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"120.00"_s, u"94.49"_s};
        // The counterpart of the row above: between 0.13 and 0.14 the even last digit is 4, so the
        // price rises to 140 instead of 135.
        QTest::newRow("area tie to even, up: 0.135")
            << QStringList{u"450"_s,  u"300"_s,  u"1"_s,    u"1000.00"_s,
                           QString(), QString(), QString(), QString()}
            << QStringList{u"0.14"_s, u"140.00"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"140.00"_s, u"110.24"_s};
        // Rounding the exact decimal half up would give 0.05 and a value of 50; the line must come
        // to 0.04 and 40.
        QTest::newRow("area tie whose binary value lies below the half: 0.045")
            << QStringList{u"150"_s,  u"300"_s,  u"1"_s,    u"1000.00"_s,
                           QString(), QString(), QString(), QString()}
            << QStringList{u"0.04"_s, u"40.00"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"40.00"_s, u"31.50"_s};
        // 0.425 x 0.301 x 2 = 0.25585 lies past the middle between 0.25 and 0.26, so the rule for
        // ties plays no part.
        QTest::newRow("no tie: 0.25585 to the nearest")
            << QStringList{u"425"_s,  u"301"_s,  u"2"_s,    u"1000.00"_s,
                           QString(), QString(), QString(), QString()}
            << QStringList{u"0.26"_s, u"260.00"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"260.00"_s, u"204.72"_s};
    }

    // The line's values as the table of the dialog gives them, read back as numbers where the text
    // form is free (the area with 20 decimals, lengths with 5).
    void boardLine()
    {
        QFETCH(QStringList, input);
        QFETCH(QStringList, expected);
        BoardLineInput in =
            BoardInput(input[0], input[1], input[2], input[3], input[4], input[5], input[6], input[7]);
        const Ttable_w58_b_basic_szabott_lapok line = ComputeBoardLine(in);

        // The stored area keeps 20 decimals even though its value is rounded to two, so the text
        // is checked for length here and for value in the next comparison.
        QCOMPARE(line.butorlap_terulete.section(u'.', 1).size(), 20);
        QCOMPARE(TextToNumber(line.butorlap_terulete), TextToNumber(expected[0]));
        QCOMPARE(line.butorlap_egysegara, input[3]);
        // Money and lengths are compared as text, which also pins the number of decimals: two for
        // values, five for lengths, and a bare 0 where no edging is used.
        QCOMPARE(line.butorlap_erteke, expected[1]);
        QCOMPARE(line.elzaro1_hossza, expected[2]);
        QCOMPARE(line.elzaro1_erteke, expected[3]);
        QCOMPARE(line.elzaro2_hossza, expected[4]);
        QCOMPARE(line.elzaro2_erteke, expected[5]);
        QCOMPARE(line.tetel_brutto_erteke, expected[6]);
        QCOMPARE(line.netto_eladasi_ar, expected[7]);
        QCOMPARE(line.netto_beszerzesi_ar, expected[7]); // multiplier 1.0
        // An edging that is not used is written as 0 in both price and id, not left empty.
        QCOMPARE(line.elzaro1_egysegara, input[4].isEmpty() ? u"0"_s : input[4]);
        QCOMPARE(line.elzaro1_id, input[4].isEmpty() ? u"0"_s : u"21"_s);
        QCOMPARE(line.elzaro2_id, input[6].isEmpty() ? u"0"_s : u"22"_s);
        // The code is passed through unchanged and, unlike the price and id, stays empty when
        // there is no edging.
        QCOMPARE(line.elzaro1_kod, input[5]);
        QCOMPARE(line.a, input[0]);
        QCOMPARE(line.db, input[2]);
        QCOMPARE(line.basic_munka_id, u"7"_s);
        QCOMPARE(line.rogzitette, u"2"_s);
        QCOMPARE(line.butorlap_id, u"11"_s);
    }

    // The part name comes back in rogzites_ideje, and the mark is an exclamation mark put in front
    // of it. The two flags are stored as the texts 1 and 0.
    void boardLineMarksAndFlags()
    {
        BoardLineInput in =
            BoardInput(u"600"_s, u"400"_s, u"1"_s, u"5000"_s, QString(), QString(), QString(), QString());
        in.turnable = true;
        Ttable_w58_b_basic_szabott_lapok line = ComputeBoardLine(in);
        QCOMPARE(line.rogzites_ideje, u"polc"_s);
        QCOMPARE(line.forgathato, u"1"_s);
        // Nothing was given for atemelve in this input, so the line gets 0; further down a given 1
        // has to be passed on.
        QCOMPARE(line.atemelve, u"0"_s);
        QCOMPARE(line.butorlap_egysegara, u"5000.00"_s); // the catalogue price written with two decimals

        in.mark = true;
        in.turnable = false;
        in.atemelve = u"1"_s;
        line = ComputeBoardLine(in);
        QCOMPARE(line.rogzites_ideje, u"!polc"_s);
        QCOMPARE(line.forgathato, u"0"_s);
        QCOMPARE(line.atemelve, u"1"_s);
        // A line that carries the mark already is not marked twice.
        QCOMPARE(MarkedPartName(u"!polc"_s, true), u"!polc"_s);
        // Removing the mark must give back the bare name, so that marking and unmarking a name can
        // be repeated without changing it.
        QCOMPARE(UnmarkedPartName(u"!pótpolc"_s), u"pótpolc"_s);
        QVERIFY(!IsMarkedPartName(u"polc"_s));

        // Empty sizes count as 0.
        in.sizes.a = 0;
        // The size is written as 0 and the value as 0.00, so a line without area still has
        // readable numbers in both fields.
        line = ComputeBoardLine(in);
        QCOMPARE(line.a, u"0"_s);
        QCOMPARE(line.butorlap_erteke, u"0.00"_s);
    }

    // Letters are counted over both codes together, with at most two A and two B, as a board has
    // two sides of each length. AAB with B makes two of each and passes; AAB with BB has three B
    // and fails.
    void edgeCodes_data()
    {
        QTest::addColumn<QString>("code1");
        QTest::addColumn<QString>("code2");
        QTest::addColumn<bool>("valid");
        QTest::newRow("AA + AB: three A") << u"AA"_s << u"AB"_s << false;
        QTest::newRow("AB + AB") << u"AB"_s << u"AB"_s << true;
        QTest::newRow("AAB + B") << u"AAB"_s << u"B"_s << true;
        QTest::newRow("AAB + BB: three B, five letters") << u"AAB"_s << u"BB"_s << false;
        QTest::newRow("BBB alone") << u"BBB"_s << QString() << false;
        // Having no code at all is valid, as is a second code without a first. Whether an edging
        // was chosen for a code is left to CheckBoardLine.
        QTest::newRow("none") << QString() << QString() << true;
        QTest::newRow("AABB in the second code") << QString() << u"AABB"_s << true;
    }

    void edgeCodes()
    {
        QFETCH(QString, code1);
        QFETCH(QString, code2);
        QFETCH(bool, valid);
        QCOMPARE(EdgeCodesValid(code1, code2), valid);
    }

    // Typing is cleaned letter by letter: 1 becomes A, 2 becomes B, small letters become capitals
    // and anything else is dropped. The result stops at four letters, so 12121 gives ABAB and
    // loses its last 1.
    void edgeCodeTyping()
    {
        QCOMPARE(EdgeCodeTyped(u"1a2b"_s), u"AABB"_s);
        QCOMPARE(EdgeCodeTyped(u"x A+b9"_s), u"AB"_s);
        QCOMPARE(EdgeCodeTyped(u"12121"_s), u"ABAB"_s);
        QCOMPARE(EdgeCodeTyped(u"ccc"_s), QString());
    }

    void boardChecks_data()
    {
        QTest::addColumn<BoardLineEntry>("entry");
        QTest::addColumn<BoardRefusal>("refusal");
        // Thin boards are told by their text in the board list, so these names have to contain
        // 1/12 or 1/10 as the catalogue text does.
        const QString thin12 = u"40 - Fehér HDF hátfal 1/12 (vastagság: 3mm)"_s;
        const QString thin10 = u"41 - Bükk HDF hátfal 1/10 (vastagság: 3mm)"_s;
        // Takes the entry by value and clears one chosen flag while the code stays, a state that
        // Entry cannot produce.
        auto notChosen = [](BoardLineEntry e, int which) {
            (which == 1 ? e.edging1Chosen : e.edging2Chosen) = false;
            return e;
        };
        // The largest accepted size is 2774, and the same limit holds for A and B. An empty or
        // zero size gets the same refusal as one that is too large.
        QTest::newRow("2774 accepted") << Entry(u"2774"_s, u"300"_s, u"1"_s) << BoardRefusal::None;
        QTest::newRow("2775 refused") << Entry(u"2775"_s, u"300"_s, u"1"_s) << BoardRefusal::SizesWrong;
        QTest::newRow("B 2775 refused") << Entry(u"300"_s, u"2775"_s, u"1"_s) << BoardRefusal::SizesWrong;
        QTest::newRow("A empty") << Entry(QString(), u"300"_s, u"1"_s) << BoardRefusal::SizesWrong;
        QTest::newRow("B 0") << Entry(u"300"_s, u"0"_s, u"1"_s) << BoardRefusal::SizesWrong;
        QTest::newRow("pieces empty") << Entry(u"300"_s, u"300"_s, QString()) << BoardRefusal::PiecesMissing;
        // Sizes and pieces are both wrong here, so the row fixes the order: pieces are checked
        // before sizes.
        QTest::newRow("pieces 0 before sizes")
            << Entry(QString(), QString(), u"0"_s) << BoardRefusal::PiecesMissing;
        // A and the pieces are empty as well, yet the missing edging is reported, so that check
        // comes before the other two.
        QTest::newRow("code 1 without edging 1")
            << notChosen(Entry(QString(), u"300"_s, QString(), u"A"_s), 1) << BoardRefusal::Edging1NotChosen;
        QTest::newRow("code 2 without edging 2")
            << notChosen(Entry(u"300"_s, u"300"_s, u"1"_s, QString(), u"B"_s), 2)
            << BoardRefusal::Edging2NotChosen;
        // The rows put the limits at 50 for the edged side and 70 for the side across it. Here B
        // itself is edged and 45 is under 50; in the next row A is edged and B, at 60, is under
        // 70.
        QTest::newRow("600 x 45, B: B below 50")
            << Entry(u"600"_s, u"45"_s, u"1"_s, u"B"_s) << BoardRefusal::TooSmallForEdging;
        QTest::newRow("600 x 60, A: B below 70")
            << Entry(u"600"_s, u"60"_s, u"1"_s, u"A"_s) << BoardRefusal::TooSmallForEdging;
        QTest::newRow("60 x 600, B in code 2: A below 70")
            << Entry(u"60"_s, u"600"_s, u"1"_s, QString(), u"B"_s) << BoardRefusal::TooSmallForEdging;
        // Both limits are met exactly, 50 along the edged side and 70 across, so they are
        // inclusive. The next row mirrors this for a B edge.
        QTest::newRow("50 x 70, A") << Entry(u"50"_s, u"70"_s, u"1"_s, u"A"_s) << BoardRefusal::None;
        QTest::newRow("70 x 50, B") << Entry(u"70"_s, u"50"_s, u"1"_s, u"B"_s) << BoardRefusal::None;
        // The limits for edging do not apply without a code: the same 600 x 45 that is refused
        // above passes here.
        QTest::newRow("600 x 45 without edging") << Entry(u"600"_s, u"45"_s, u"1"_s) << BoardRefusal::None;
        QTest::newRow("1/12 without codes")
            << Entry(u"780"_s, u"560"_s, u"1"_s, QString(), QString(), thin12) << BoardRefusal::None;
        QTest::newRow("1/12 with a code")
            << Entry(u"780"_s, u"560"_s, u"1"_s, u"A"_s, QString(), thin12) << BoardRefusal::ThinBoardEdged;
        QTest::newRow("1/10 with code 2")
            << Entry(u"780"_s, u"560"_s, u"1"_s, QString(), u"B"_s, thin10) << BoardRefusal::ThinBoardEdged;
        // Both edgings are chosen and the sizes are large enough, which leaves the three A as the
        // one reason to refuse.
        QTest::newRow("AA + AB") << Entry(u"600"_s, u"400"_s, u"1"_s, u"AA"_s, u"AB"_s)
                                 << BoardRefusal::EdgeCodesWrong;
        QTest::newRow("AB + AB") << Entry(u"600"_s, u"400"_s, u"1"_s, u"AB"_s, u"AB"_s) << BoardRefusal::None;
    }

    void boardChecks()
    {
        QFETCH(BoardLineEntry, entry);
        QFETCH(BoardRefusal, refusal);
        const auto checked = CheckBoardLine(entry);
        // The error is read only when the check failed; an accepted line counts as None, so one
        // column can describe both outcomes.
        QCOMPARE(checked ? BoardRefusal::None : checked.Error(), refusal);
        if (checked) // the sizes the line is priced with are the typed ones
            QCOMPARE(checked->a, TypedWhole(entry.a));
    }

    void boardRefusalTexts()
    {
        // The messages are compared word for word, so a changed wording in the rules needs the
        // same change here.
        QCOMPARE(BoardRefusalMessage(BoardRefusal::SizesWrong),
                 u"A méretek nincsenek megadva, vagy túl nagy/kicsi!"_s);
        QCOMPARE(BoardRefusalMessage(BoardRefusal::ThinBoardEdged),
                 u"Az 1/10 illetve az 1/12 anyagokat nem élzárjuk!"_s);
        QCOMPARE(BoardRefusalMessage(BoardRefusal::Edging2NotChosen), u"A 2. élzáró nincs kiválasztva!"_s);
    }

    // ---- worktops ----

    void worktopLine_data()
    {
        QTest::addColumn<QStringList>("input"); // length, depth, pieces, code
        // First row worked through: the worktop is 3.0 x 8000 = 24000, priced by length with the
        // depth left out. In the code, A is the length and b one end, so the decor is 3.0 + 0.6 =
        // 3.6, times 500 = 1800. The sum 25800 / 1.27 gives 20314.96.
        QTest::addColumn<QStringList>("expected");
        // decor length, worktop value, decor value, gross, net, purchase
        QTest::newRow("3000 x 600, bA") << QStringList{u"3000"_s, u"600"_s, u"1"_s, u"bA"_s}
                                        << QStringList{u"3.60000"_s,  u"24000.00"_s, u"1800.00"_s,
                                                       u"25800.00"_s, u"20314.96"_s, u"20314.96"_s};
        // Both ends and the length make 2.4 + 0.6 + 0.6 = 3.6, doubled by the pieces to 7.2. The
        // worktop's length is doubled too: 4.8 x 8000 = 38400.
        QTest::newRow("all three boxes, 2 pieces")
            << QStringList{u"2400"_s, u"600"_s, u"2"_s, u"bBA"_s}
            << QStringList{u"7.20000"_s,  u"38400.00"_s, u"3600.00"_s,
                           u"42000.00"_s, u"33070.87"_s, u"33070.87"_s};
        QTest::newRow("length 0") << QStringList{u"0"_s, u"600"_s, u"1"_s, QString()}
                                  << QStringList{u"0.00000"_s, u"0.00"_s, u"0.00"_s,
                                                 u"0.00"_s,    u"0.00"_s, u"0.00"_s};
        // A line without length still costs its decor: two ends of 0.6 make 1.2, times 500 = 600.
        QTest::newRow("empty length, ends only")
            << QStringList{QString(), u"600"_s, u"1"_s, u"bB"_s}
            << QStringList{u"1.20000"_s, u"0.00"_s, u"600.00"_s, u"600.00"_s, u"472.44"_s, u"472.44"_s};
    }

    void worktopLine()
    {
        QFETCH(QStringList, input);
        QFETCH(QStringList, expected);
        const Ttable_w58_b_basic_szabott_munkalapok line =
            ComputeWorktopLine(WorktopInput(input[0], input[1], input[2], input[3]));
        QCOMPARE(line.elzaro_hossza, expected[0]);
        QCOMPARE(line.csak_a_munkalap_erteke, expected[1]);
        QCOMPARE(line.elzaras_erteke, expected[2]);
        QCOMPARE(line.munkalap_erteke, expected[3]);
        QCOMPARE(line.netto_eladasi_ar, expected[4]);
        QCOMPARE(line.netto_beszerzesi_ar, expected[5]);
        // The three kedv_ar_ values must repeat the plain ones, in step with elzaras_kedv and
        // munkalap_kedv being 0.
        QCOMPARE(line.kedv_ar_csak_a_munkalap, line.csak_a_munkalap_erteke);
        QCOMPARE(line.kedv_ar_elzaras, line.elzaras_erteke);
        QCOMPARE(line.kedv_ar_munkalap, line.munkalap_erteke);
        QCOMPARE(line.elzaras_kedv, u"0"_s);
        QCOMPARE(line.munkalap_kedv, u"0"_s);
        // The decor is priced from decorPrice, so these two stay at zero even in rows that have a
        // code and a decor value.
        QCOMPARE(line.elzaro_id, u"0"_s);
        QCOMPARE(line.elzaro_egysegara, u"0.00"_s);
        QCOMPARE(line.munkalap_egysegara, u"8000.00"_s);
        QCOMPARE(line.elzaro_kod, input[3]);
        QCOMPARE(line.rogzites_ideje, u"2024.09.02. 10:15"_s);
        // The fields are visited through pointers to keep the list short. A failure names *zero
        // and not the field, so the field has to be found by hand.
        for (const QString* zero : {&line.sarokosszemarasok_szama, &line.mosogatohely_1_maras_szama,
                                    &line.mosogatohely_2_maras_szama, &line.fozolap_maras_szama, &line.ba,
                                    &line.bf, &line.jf, &line.ja})
            QCOMPARE(*zero, u"0"_s);
        QVERIFY(line.megjegyzes.isEmpty());
    }

    // The price multiplier raises the sale values only.
    void worktopMultiplier()
    {
        // The decor is left out of the multiplier: 1.0 x 8000 x 1.5 = 12000, and the 500 of decor
        // is added as it is, giving 12500.
        WorktopLineInput in = WorktopInput(u"1000"_s, u"600"_s, u"1"_s, u"A"_s);
        in.multiplier = 1.5;
        const Ttable_w58_b_basic_szabott_munkalapok line = ComputeWorktopLine(in);
        QCOMPARE(line.csak_a_munkalap_erteke, u"12000.00"_s);
        QCOMPARE(line.munkalap_erteke, u"12500.00"_s);
        QCOMPARE(line.netto_beszerzesi_ar, u"6692.91"_s); // (500 + 8000) / 1.27
    }

    // What the dialog does not set stays as it was on a modified line.
    void worktopModifyKeepsStoredValues()
    {
        Ttable_w58_b_basic_szabott_munkalapok stored;
        // The stored values differ from what a new line would get, so a field that was reset
        // instead of kept shows up.
        stored.basic_szabott_munkalapok_id = u"5"_s;
        stored.active = u"1"_s;
        stored.sarokosszemarasok_szama = u"1"_s;
        stored.mosogatohely_1_maras_szama = u"2"_s;
        stored.mosogatohely_2_maras_szama = u"1"_s;
        stored.fozolap_maras_szama = u"1"_s;
        stored.ja = u"1"_s;
        stored.megjegyzes = u"falhoz"_s;
        stored.atemelve = u"1"_s;
        stored.hossz = u"1800"_s;
        WorktopLineInput in = WorktopInput(u"2000"_s, u"600"_s, u"1"_s, u"B"_s);
        in.stored = stored;
        const Ttable_w58_b_basic_szabott_munkalapok line = ComputeWorktopLine(in);
        QCOMPARE(line.sarokosszemarasok_szama, u"1"_s);
        QCOMPARE(line.mosogatohely_1_maras_szama, u"2"_s);
        QCOMPARE(line.mosogatohely_2_maras_szama, u"1"_s);
        QCOMPARE(line.fozolap_maras_szama, u"1"_s);
        QCOMPARE(line.ja, u"1"_s);
        QCOMPARE(line.megjegyzes, u"falhoz"_s);
        QCOMPARE(line.atemelve, u"1"_s);
        // Typed sizes win over stored ones: the length goes from 1800 to 2000, and the value is
        // worked out anew as 2.0 x 8000.
        QCOMPARE(line.hossz, u"2000"_s);
        QCOMPARE(line.csak_a_munkalap_erteke, u"16000.00"_s);
        // The stored id is the exception: 5 is not carried over to the computed line.
        QVERIFY(line.basic_szabott_munkalapok_id.isEmpty());
    }

    void worktopChecks_data()
    {
        QTest::addColumn<QString>("length");
        QTest::addColumn<QString>("depth");
        QTest::addColumn<QString>("pieces");
        QTest::addColumn<WorktopRefusal>("refusal");
        // The depth has to lie from 40 to 600, both included, and an empty depth counts as out of
        // range.
        QTest::newRow("depth 39") << u"3000"_s << u"39"_s << u"1"_s << WorktopRefusal::DepthOutOfRange;
        QTest::newRow("depth 40") << u"3000"_s << u"40"_s << u"1"_s << WorktopRefusal::None;
        QTest::newRow("depth 600") << u"3000"_s << u"600"_s << u"1"_s << WorktopRefusal::None;
        QTest::newRow("depth 601") << u"3000"_s << u"601"_s << u"1"_s << WorktopRefusal::DepthOutOfRange;
        QTest::newRow("depth empty") << u"3000"_s << QString() << u"1"_s << WorktopRefusal::DepthOutOfRange;
        QTest::newRow("length 4100") << u"4100"_s << u"600"_s << u"1"_s << WorktopRefusal::None;
        QTest::newRow("length 4101") << u"4101"_s << u"600"_s << u"1"_s << WorktopRefusal::TooLong;
        // Unlike a board side, a worktop length may be 0 or empty; only the upper limit of 4100 is
        // checked.
        QTest::newRow("length 0") << u"0"_s << u"600"_s << u"1"_s << WorktopRefusal::None;
        QTest::newRow("length empty") << QString() << u"600"_s << u"1"_s << WorktopRefusal::None;
        // Depth, length and pieces are all wrong here, and the depth is the one reported.
        QTest::newRow("depth before length")
            << u"5000"_s << u"39"_s << QString() << WorktopRefusal::DepthOutOfRange;
        QTest::newRow("pieces empty") << u"3000"_s << u"600"_s << QString() << WorktopRefusal::PiecesMissing;
        QTest::newRow("pieces 0") << u"3000"_s << u"600"_s << u"0"_s << WorktopRefusal::PiecesMissing;
    }

    void worktopChecks()
    {
        QFETCH(QString, length);
        QFETCH(QString, depth);
        QFETCH(QString, pieces);
        QFETCH(WorktopRefusal, refusal);
        const auto checked = CheckWorktopLine(length, depth, pieces);
        QCOMPARE(checked ? WorktopRefusal::None : checked.Error(), refusal);
        // An accepted entry must hand on the same whole numbers that TypedWhole reads from the
        // texts, including the one for an empty length.
        if (checked)
            QCOMPARE((QList<qint64>{checked->length, checked->depth, checked->pieces}),
                     (QList<qint64>{TypedWhole(length), TypedWhole(depth), TypedWhole(pieces)}));
    }

    void worktopCodes()
    {
        // The letters come in the fixed order b, B, A, whichever boxes are ticked, and no tick
        // gives an empty code.
        QCOMPARE(WorktopDecorCode(true, true, true), u"bBA"_s);
        QCOMPARE(WorktopDecorCode(false, true, true), u"BA"_s);
        QCOMPARE(WorktopDecorCode(true, false, false), u"b"_s);
        QCOMPARE(WorktopDecorCode(false, false, false), QString());
        QVERIFY(WorktopCodeValid(u"bBA"_s));
        QVERIFY(WorktopCodeValid(u"bbBB"_s)); // "b" is not counted with "B"
        // A letter may occur twice at most, with small and capital letters counted apart; bBBB
        // fails on its three B.
        QVERIFY(!WorktopCodeValid(u"AAA"_s));
        QVERIFY(!WorktopCodeValid(u"bBBB"_s));
        QVERIFY(!WorktopCodeValid(u"bbbbb"_s));
        QCOMPARE(WorktopRefusalMessage(WorktopRefusal::DepthOutOfRange),
                 u"A mélység túl kicsi vagy túl nagy! (max: 600mm, min: 40mm"_s);
    }

    // ---- a new job ----

    void newJob()
    {
        const Ttable_w58_b_basic_munka job = NewJob(u"12"_s, u"3"_s, u"2024.09.02. 10:15"_s);
        QCOMPARE(job.arajanlat_id, u"12"_s);
        QCOMPARE(job.rogzitette, u"3"_s);
        QCOMPARE(job.viszonteladonak, u"1"_s);
        // A new job starts with these values already filled in, while frontszin and maras below
        // must stay empty and not become 0.
        QCOMPARE(job.labazat_tipus, u"1"_s);
        QCOMPARE(job.labazat_magassag, u"10"_s);
        QCOMPARE(job.arkategoria, u"0"_s);
        QCOMPARE(job.ob_munkalap_id, u"0"_s);
        QCOMPARE(job.uvegezes_ara, u"0"_s);
        QVERIFY(job.frontszin.isEmpty() && job.maras.isEmpty());
        // The automatic counts are a row of their own, tied to the job by its number and starting
        // at 0.
        const Ttable_w58_b_basic_automatikusan_szamolt counts = NewAutomaticCounts(u"9"_s);
        QCOMPARE(counts.basic_munka_id, u"9"_s);
        QCOMPARE(counts.vizveto_sarok, u"0"_s);
        QCOMPARE(counts.fenylec, u"0"_s);
    }

    void newQuoteLines()
    {
        // A unit price is the catalogue price less its percentage, rounded to a whole number: 4800
        // less 10% is 4320, and 1111 less 5% is 1055.45, so 1055. A half goes up here, unlike the
        // ties of the board area.
        Ttable_w58_ob_egyeb_arak prices;
        prices.vizveto = u"4800.00"_s;
        prices.vizveto_kedv = u"10"_s;
        prices.labazati_vizveto = u"1111.00"_s;
        prices.labazati_vizveto_kedv = u"5"_s; // 1055.45
        prices.szokli = u"1234.50"_s;
        prices.szokli_kedv = u"0"_s; // a half goes up
        prices.parkanylec = u"7800"_s;
        prices.parkanylec_kedv = u"10"_s;
        prices.antikolt_parkanylec = u"11800"_s; // not for a new job
        prices.antikolt_parkanylec_kedv = u"10"_s;
        prices.munkalap_tores_45 = u"14500"_s;
        prices.kedv_munkalap_tores_45 = u"0"_s;
        prices.spotlampa_maras = u"999.00"_s;
        prices.spotlampa_maras_kedv = u"15"_s; // 849.15
        const Ttable_w58_b_basic_arajanlaton_szerepel row = NewQuoteLines(u"9"_s, prices);
        QCOMPARE(row.basic_munka_id, u"9"_s);
        QCOMPARE(row.egys_vizveto, u"4320"_s);
        QCOMPARE(row.egys_labazati_vizveto, u"1055"_s);
        QCOMPARE(row.egys_szokli, u"1235"_s);
        // 7800 less 10% is 7020. The antikolt price would have given 10620, so this shows which of
        // the two a new job takes.
        QCOMPARE(row.egys_parkanylec, u"7020"_s);
        QCOMPARE(row.egys_munkalap_tores, u"14500"_s);
        QCOMPARE(row.egys_spot_maras, u"849"_s);
        QCOMPARE(row.egys_dekorozas, u"0"_s); // blank catalogue columns count as 0
        // Just the unit prices are filled from the catalogue; the fields checked from here to
        // ar_spot_maras start at 0.
        QCOMPARE(row.vizveto, u"0"_s);
        QCOMPARE(row.ar_vizveto, u"0"_s);
        QCOMPARE(row.t_toldo, u"0"_s);
        QCOMPARE(row.ar_spot_maras, u"0"_s);
        QCOMPARE(row.modern_parkanylec, u"1"_s);
        QCOMPARE(row.modern_fenylec, u"1"_s);
        // The two net totals stay empty, which keeps them apart from a computed 0.
        QVERIFY(row.netto_beszerzesi_ar.isEmpty() && row.netto_eladasi_ar.isEmpty());

        // Without a price row the unit prices must still be written as 0, not left empty. A unit
        // price added to the row type needs an entry in this list to be covered.
        const Ttable_w58_b_basic_arajanlaton_szerepel without = NewQuoteLines(u"9"_s, std::nullopt);
        for (const QString* unit : {&without.egys_dekorozas,
                                    &without.egys_vizveto,
                                    &without.egys_vizveto_vegzarok,
                                    &without.egys_vizveto_sarok,
                                    &without.egys_labazati_vizveto,
                                    &without.egys_munkalap_osszemaras,
                                    &without.egys_egymed_mosi_maras,
                                    &without.egys_ketmed_mosi_maras,
                                    &without.egys_fozolap_maras,
                                    &without.egys_szokli,
                                    &without.egys_parkanylec,
                                    &without.egys_fenylec,
                                    &without.egys_t_toldo,
                                    &without.egys_fordito,
                                    &without.egys_mlap_vegzaro_fem,
                                    &without.egys_vinklivas,
                                    &without.egys_munkalap_tores,
                                    &without.egys_lampatarto,
                                    &without.egys_parkanylec_szereles,
                                    &without.egys_fenylec_szereles,
                                    &without.egys_spot_maras})
            QCOMPARE(*unit, u"0"_s);
    }
};

// Runs the tests with a core application and no GUI. The moc file is included below because the
// Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(KitchenCoreTest)
#include "tst_kitchen_core.moc"
