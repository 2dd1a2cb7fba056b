// The rules of a front order without a store: exact decimals, the size check, the category line,
// the price, area and class of a front line, the other-product line and its antique rule, the
// order's totals, the new order row and the lock handed between lines.
#include "CN_CommonMathFunctions.h"
#include "FrontRules.h"
#include "W58Decimal.h"

#include <QLocale>
#include <QTest>

using namespace w58::common;
using namespace w58::fronts;
using namespace w58::store;

using namespace Qt::StringLiterals;

namespace {

// Turns a test literal into a Decimal for the arithmetic checks. A text that Parse refuses ends
// the whole run through qFatal, so a mistyped literal can't pass as a zero. Texts that are meant
// to be refused go to Decimal::Parse directly.
Decimal D(const QString& text)
{
    const std::optional<Decimal> d = Decimal::Parse(text);
    if (!d)
        qFatal("not a decimal: %s", qPrintable(text));
    return *d;
}

using Line = Ttable_w58_r_quellan_megrendeles_tetelei;

// Lists each area class column that holds something other than "0", joined by commas. A line that
// filled two classes gives two names and so fails against a single expected one, and a column left
// empty is listed too, since only the text "0" counts as unused.
QString AreaClassOf(const Line& t)
{
    QStringList classes;
    if (t.terulet_szeria != u"0"_s)
        classes << u"terulet_szeria"_s;
    if (t.terulet_uveges != u"0"_s)
        classes << u"terulet_uveges"_s;
    if (t.terulet_egyedi != u"0"_s)
        classes << u"terulet_egyedi"_s;
    if (t.terulet_egyedi_uveges != u"0"_s)
        classes << u"terulet_egyedi_uveges"_s;
    return classes.join(u',');
}

} // namespace

// Qt Test runs the private slots as tests; a slot named like another with _data at the end fills
// the table whose rows the other then runs through one by one. The order logic is called directly
// with filled structs, so no database or dialog is needed. Expected amounts are texts rather than
// doubles, because the number of decimals and the rounding are part of what is checked.
class FrontsCoreTest : public QObject
{
    Q_OBJECT

private slots:
    // ---- exact decimals ----

    void decimalText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("expected");
        // Padding with zeros up to the asked number of decimals matters because the front line's
        // values further down are compared in this twenty-decimal form.
        QTest::newRow("twenty decimals") << u"190.5"_s << 20 << u"190.50000000000000000000"_s;
        QTest::newRow("half rounds up") << u"0.2835"_s << 3 << u"0.284"_s;
        QTest::newRow("below half rounds down") << u"0.28349999"_s << 3 << u"0.283"_s;
        // The tie moves away from zero, so -0.005 becomes -0.01 and mirrors what +0.005 would
        // give; rounding towards plus infinity would give 0.00 here.
        QTest::newRow("negative half away from zero") << u"-0.005"_s << 2 << u"-0.01"_s;
        // -0.004 rounds to nought at two decimals, and the sign has to go with the digits, or the
        // text would read "-0.00".
        QTest::newRow("never minus zero") << u"-0.004"_s << 2 << u"0.00"_s;
        // The last kept digit goes up and the carry runs through all the nines, so the text gets
        // one more whole digit than it came with.
        QTest::newRow("carry into a new digit") << u"999.995"_s << 2 << u"1000.00"_s;
        QTest::newRow("decimal comma") << u"1,5"_s << 2 << u"1.50"_s;
        // Outer blanks and a plus sign are accepted. The value is again a tie at two decimals:
        // 12.345 gives 12.35.
        QTest::newRow("blanks and sign") << u"  +12.345 "_s << 2 << u"12.35"_s;
        QTest::newRow("exponent") << u"1.27e3"_s << 0 << u"1270"_s;
        QTest::newRow("negative exponent") << u"5e-3"_s << 3 << u"0.005"_s;
        QTest::newRow("no whole part") << u".5"_s << 1 << u"0.5"_s;
        // Leading zeros disappear and 123.45 is a tie at one decimal, hence 123.5.
        QTest::newRow("leading zeros") << u"000123.4500"_s << 1 << u"123.5"_s;
        QTest::newRow("whole text") << u"42"_s << 0 << u"42"_s;
    }

    void decimalText()
    {
        QFETCH(QString, text);
        QFETCH(int, decimals);
        QFETCH(QString, expected);
        QCOMPARE(D(text).ToText(decimals), expected);
    }

    void decimalRefused_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QString();
        QTest::newRow("blank") << u"  "_s;
        QTest::newRow("two separators") << u"1.2.3"_s;
        QTest::newRow("letters") << u"12a"_s;
        QTest::newRow("only a point") << u"."_s;
        QTest::newRow("exponent without digits") << u"1e"_s;
        // The form is valid but the exponent is far out of range. It has to be refused, not
        // expanded into about a million digits.
        QTest::newRow("huge exponent") << u"1e999999"_s;
        // Blanks are trimmed only at the ends; one between digits makes the text unreadable, so
        // grouped thousands are not accepted.
        QTest::newRow("thousands blank") << u"1 000"_s;
    }

    void decimalRefused()
    {
        QFETCH(QString, text);
        QVERIFY(!Decimal::Parse(text));
        // Parse reports a refusal with an empty optional, FromStore with an exception. Empty and
        // blank rows are left out of the second check, because FromStore reads an empty text as
        // nought, as decimalArithmetic shows.
        if (!text.trimmed().isEmpty())
            QVERIFY_THROWS_EXCEPTION(CN_CommonMathFunctions::ConversionError, Decimal::FromStore(text));
    }

    void decimalArithmetic()
    {
        // The sums a binary float cannot hold.
        QCOMPARE((D(u"0.1"_s) + D(u"0.2"_s)).ToText(20), u"0.30000000000000000000"_s);
        // These are the figures of the first front line row: a gross unit of 127.00 times 1.500 m²
        // is 190.5.
        QCOMPARE((D(u"127.00"_s) * D(u"1.500"_s)).ToText(20), u"190.50000000000000000000"_s);
        QCOMPARE((D(u"100"_s) - D(u"100.01"_s)).ToText(2), u"-0.01"_s);
        // Opposite values cancel to a plain zero that carries no sign from either side.
        QCOMPARE((D(u"-2.5"_s) + D(u"2.5"_s)).ToText(1), u"0.0"_s);
        QCOMPARE((D(u"-1.5"_s) * D(u"-2"_s)).ToText(1), u"3.0"_s);
        // The second argument is the number of decimals the quotient is rounded to, since 1/3 has
        // no finite decimal form. The rounding is the same as in ToText: 2/3 ends in 7, and -1/8 =
        // -0.125 becomes -0.13.
        QCOMPARE(D(u"1"_s).DividedBy(D(u"3"_s), 4).ToText(4), u"0.3333"_s);
        QCOMPARE(D(u"2"_s).DividedBy(D(u"3"_s), 4).ToText(4), u"0.6667"_s);
        QCOMPARE(D(u"-1"_s).DividedBy(D(u"8"_s), 2).ToText(2), u"-0.13"_s);
        QCOMPARE(D(u"241.3"_s).DividedBy(D(u"1.27"_s), 2).ToText(2), u"190.00"_s);
        QCOMPARE(D(u"0.001"_s).DividedBy(D(u"0.25"_s), 3).ToText(3), u"0.004"_s);
        // A default Decimal is nought. Dividing by it throws std::domain_error and not the
        // ConversionError used for unreadable text, so a caller that catches only the latter
        // doesn't catch this.
        QVERIFY_THROWS_EXCEPTION(std::domain_error, D(u"1"_s).DividedBy(Decimal(), 2));
        // A double enters as its shortest text: 1.1 is 1.1, not 1.100000000000000088817...
        QCOMPARE((Decimal::FromDouble(1.1) * D(u"3"_s)).ToText(20), u"3.30000000000000000000"_s);
        QCOMPARE(Decimal::FromDouble(1.0).ToText(0), u"1"_s);
        // The smallest qint64 has no positive counterpart in the type, so taking its absolute
        // value in qint64 would overflow. The digits must come out complete all the same.
        QCOMPARE(Decimal::FromInteger(std::numeric_limits<qint64>::min()).ToText(0),
                 u"-9223372036854775808"_s);
        // An empty column counts as nought. The order totals rely on this kind of reading, because
        // other-product lines leave their area columns empty.
        QCOMPARE(Decimal::FromStore(QString()), Decimal());
        // Equality goes by value and not by the number of decimals written, so totals can be
        // compared without first bringing both sides to the same scale.
        QVERIFY(D(u"1.50"_s) == D(u"1.5"_s));
        QVERIFY(D(u"-0.01"_s) < Decimal());
        QVERIFY(D(u"10"_s) > D(u"9.999"_s));
        // 190.5 has an exact binary form, so comparing doubles is exact here.
        QCOMPARE(double(D(u"190.5"_s).ToLongDouble()), 190.5);
    }

    // ---- the size of a front line ----

    void sizeCheck_data()
    {
        // Height and width stay texts, as typed, so that empty and malformed entries can be rows
        // too. The two results are independent: a size may be orderable and still be marked as too
        // small for the pattern.
        QTest::addColumn<QString>("height");
        QTest::addColumn<QString>("width");
        QTest::addColumn<bool>("customEnabled");
        QTest::addColumn<bool>("customTicked");
        QTest::addColumn<bool>("typeCustom");
        QTest::addColumn<bool>("orderable");
        QTest::addColumn<bool>("tooSmall");
        // series sizes of the type: 716x396, 1000x500, 100x300
        QTest::newRow("716 x 396 listed series size")
            << u"716"_s << u"396"_s << false << false << false << true << false;
        // A size from the series list passes with the custom box ticked as well.
        QTest::newRow("series size with custom ticked")
            << u"716"_s << u"396"_s << true << true << true << true << false;
        // The milling and the type both allow custom sizes, but without the tick only the series
        // list counts, and 700 x 400 is not in it.
        QTest::newRow("not listed, custom unticked")
            << u"700"_s << u"400"_s << true << false << true << false << false;
        // This row and the next fix the upper limit of the width at this height: 1200 passes, 1201
        // is refused.
        QTest::newRow("custom 1000 x 1201")
            << u"1000"_s << u"1201"_s << true << true << true << false << false;
        QTest::newRow("custom 1000 x 1200")
            << u"1000"_s << u"1200"_s << true << true << true << true << false;
        // Height may go up to 2500, and 2501 is refused in the next row. The width of 250 is also
        // the lowest that isn't marked as too small; 249 is marked further down.
        QTest::newRow("custom 2500 x 250") << u"2500"_s << u"250"_s << true << true << true << true << false;
        QTest::newRow("custom 2501 x 500") << u"2501"_s << u"500"_s << true << true << true << false << false;
        // A height of 126 is no longer too small for the pattern, while 120 in the next row is.
        QTest::newRow("custom 126 x 1200") << u"126"_s << u"1200"_s << true << true << true << true << false;
        QTest::newRow("custom 120 x 300 too small")
            << u"120"_s << u"300"_s << true << true << true << true << true;
        QTest::newRow("custom 300 x 249 too small")
            << u"300"_s << u"249"_s << true << true << true << true << true;
        // 115 is the lower limit for both sides: 115 x 115 can be ordered, though without the
        // pattern, while 114 on either side is refused in the rows that follow.
        QTest::newRow("custom 115 x 115 too small")
            << u"115"_s << u"115"_s << true << true << true << true << true;
        QTest::newRow("custom 114 x 300") << u"114"_s << u"300"_s << true << true << true << false << false;
        QTest::newRow("custom 300 x 114") << u"300"_s << u"114"_s << true << true << true << false << false;
        // The pattern rule asks only for the smaller side: a low front passes whatever its width.
        QTest::newRow("custom 120 x 1300 too small")
            << u"120"_s << u"1300"_s << true << true << true << true << true;
        // 1000 x 500 is one of the series sizes, so it passes although the type takes no custom
        // sizes. The next row asks for 800 x 500, which is not in the list, and is refused.
        QTest::newRow("type not custom: custom size refused")
            << u"1000"_s << u"500"_s << true << true << false << true << false;
        QTest::newRow("type not custom: 800 x 500 refused")
            << u"800"_s << u"500"_s << true << true << false << false << false;
        QTest::newRow("type not custom: series passes")
            << u"716"_s << u"396"_s << true << true << false << true << false;
        // The tick has no effect when the milling offers no custom sizes, so the unlisted 800 x
        // 500 is refused even though the front type would allow it.
        QTest::newRow("milling without custom sizes")
            << u"800"_s << u"500"_s << false << true << true << false << false;
        // The lower limit of 115 and the too-small mark belong to custom sizes; a listed size is
        // taken as it is, even at a height of 100.
        QTest::newRow("listed series size under 115")
            << u"100"_s << u"300"_s << false << false << false << false << false;
        // Unreadable sizes are answered with "not orderable" and no exception, so the check can
        // run on a half-filled form.
        QTest::newRow("empty height") << QString() << u"500"_s << true << true << true << false << false;
        QTest::newRow("letters") << u"8OO"_s << u"500"_s << true << true << true << false << false;
        // Size fields are read more strictly than Decimal::Parse, which accepts a leading plus
        // sign.
        QTest::newRow("signed") << u"+800"_s << u"500"_s << true << true << true << false << false;
    }

    void sizeCheck()
    {
        QFETCH(QString, height);
        QFETCH(QString, width);
        QFETCH(bool, customEnabled);
        QFETCH(bool, customTicked);
        QFETCH(bool, typeCustom);
        QFETCH(bool, orderable);
        QFETCH(bool, tooSmall);
        FrontSizeEntry e;
        e.height = height;
        e.width = width;
        // Each pair is height, then width, matching the order of the two text fields.
        e.seriesSizes = {{716, 396}, {1000, 500}, {100, 300}};
        e.customEnabled = customEnabled;
        e.customTicked = customTicked;
        e.typeCustomOrderable = typeCustom;
        // The braced value is in parentheses because the preprocessor would otherwise split the
        // macro's arguments at the comma inside the braces.
        QCOMPARE(CheckFrontSize(e), (FrontSizeCheck{orderable, tooSmall}));
    }

    void saveDecision_data()
    {
        // The checks run in a fixed order: quantity, size, pattern, category. A refusal ends them,
        // so at most one refusal is shown, while the too-small message is only a warning and lets
        // the next check run.
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<bool>("orderable");
        QTest::addColumn<bool>("tooSmall");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<bool>("save");
        QTest::newRow("saved") << u"1"_s << true << false << u"4"_s << QStringList() << true;
        // Quantity, size and category are all wrong here, yet only the missing quantity is
        // reported.
        QTest::newRow("no quantity, before everything")
            << QString() << false << false << u"0"_s << QStringList{Text::MissingQuantity} << false;
        QTest::newRow("quantity 0") << u"0"_s << true << false << u"4"_s << QStringList{Text::MissingQuantity}
                                    << false;
        // Zero is recognised by value and not by comparing with "0", so "000" is a missing
        // quantity while "007" further down counts as seven.
        QTest::newRow("quantity 000")
            << u"000"_s << true << false << u"4"_s << QStringList{Text::MissingQuantity} << false;
        QTest::newRow("quantity blank")
            << u" "_s << true << false << u"4"_s << QStringList{Text::MissingQuantity} << false;
        QTest::newRow("quantity 10") << u"10"_s << true << false << u"4"_s << QStringList() << true;
        QTest::newRow("quantity 007") << u"007"_s << true << false << u"4"_s << QStringList() << true;
        // The category is "0" as well, but a refused size stops the decision before the category
        // is looked at.
        QTest::newRow("size refused first")
            << u"1"_s << false << false << u"0"_s << QStringList{Text::SizeRefused} << false;
        QTest::newRow("too small, saved")
            << u"1"_s << true << true << u"4"_s << QStringList{Text::TooSmallForPattern} << true;
        // The warning is kept in front of the refusal, so both messages appear and the line isn't
        // saved.
        QTest::newRow("too small, then no category")
            << u"1"_s << true << true << u"0"_s << QStringList{Text::TooSmallForPattern, Text::NoCategory}
            << false;
        QTest::newRow("no category") << u"1"_s << true << false << u"0"_s << QStringList{Text::NoCategory}
                                     << false;
        // An empty category, before any was worked out, is treated like the stored "0".
        QTest::newRow("category never computed")
            << u"1"_s << true << false << QString() << QStringList{Text::NoCategory} << false;
    }

    void saveDecision()
    {
        QFETCH(QString, quantity);
        QFETCH(bool, orderable);
        QFETCH(bool, tooSmall);
        QFETCH(QString, category);
        QFETCH(QStringList, messages);
        QFETCH(bool, save);
        const FrontSaveDecision d = DecideFrontSave(quantity, FrontSizeCheck{orderable, tooSmall}, category);
        QCOMPARE(d.messages, messages);
        QCOMPARE(d.save, save);
    }

    void categoryLine_data()
    {
        // The same state can give two texts, depending on whether it follows a choice in the lists
        // or a click on the custom-size box. They differ only while the box is ticked.
        QTest::addColumn<QString>("category");
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<QString>("irregular"); // "" for none
        QTest::addColumn<QString>("afterChoice");
        QTest::addColumn<QString>("afterClick");
        QTest::newRow("no category") << u"0"_s << false << QString() << Text::CategoryUnknown
                                     << Text::CategoryUnknown;
        // With the box ticked a choice still reports the missing category, whereas a click shows
        // the custom-size text whatever the category is.
        QTest::newRow("no category, ticked")
            << u"0"_s << true << QString() << Text::CategoryUnknown << Text::CustomSize;
        QTest::newRow("irregular price shown for custom size")
            << u"6"_s << true << u"34900.00"_s << u"kat.:6 bruttó ár:34900.00Ft/nm"_s << Text::CustomSize;
        // Without the tick the irregular price stays out of the text, since it applies to custom
        // sizes only.
        QTest::newRow("series size of a category with an irregular price")
            << u"6"_s << false << u"34900.00"_s << u"kat.:6"_s << u"kat.:6"_s;
        QTest::newRow("series size") << u"3"_s << false << QString() << u"kat.:3"_s << u"kat.:3"_s;
        QTest::newRow("custom size without irregular price")
            << u"3"_s << true << QString() << Text::CustomSize << Text::CustomSize;
    }

    // The line shows what the front will be stored with; an earlier text (a colour without a
    // category, "EGYEDI MÉRET!" unticked again, another category's price) never stays.
    void categoryLine()
    {
        QFETCH(QString, category);
        QFETCH(bool, ticked);
        QFETCH(QString, irregular);
        QFETCH(QString, afterChoice);
        QFETCH(QString, afterClick);
        CategoryLineInput in;
        in.categoryId = category;
        // Id and number are the same here, so these rows can't show which of them the text uses;
        // seriesClass does that with id 12 and number 3.
        in.sorszam = category;
        in.customTicked = ticked;
        // The price is set only when the row has one, since a missing price and an empty text are
        // different inputs.
        if (!irregular.isEmpty())
            in.irregularPrice = irregular;
        QCOMPARE(CategoryLineAfterChoice(in), afterChoice);
        QCOMPARE(CategoryLineAfterCheckBoxClick(in), afterClick);
        // A series front is stored with the category the line shows.
        if (!ticked)
            QCOMPARE(u"SZÉRIA "_s + afterChoice, SeriesClass(category, in.sorszam));
    }

    // ---- the price and area of a front line ----

    void frontLine_data()
    {
        // unit is the gross purchase price per m² and unitSale the same price times the
        // multiplier, both with two decimals. purchase and sale are the values of the whole line
        // with twenty decimals. Gross means the net price times 1.27, and the area is rounded to
        // three decimals before it is multiplied.
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("height");
        QTest::addColumn<QString>("width");
        QTest::addColumn<bool>("custom");
        QTest::addColumn<bool>("glazed");
        QTest::addColumn<bool>("rebated");
        QTest::addColumn<QString>("categoryPrice");
        QTest::addColumn<QString>("customSolid");
        QTest::addColumn<QString>("irregular");
        QTest::addColumn<double>("multiplier");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("unitSale");
        QTest::addColumn<QString>("purchase");
        QTest::addColumn<QString>("sale");
        QTest::addColumn<QString>("area");
        QTest::addColumn<QString>("areaClass");
        QTest::addColumn<QString>("besorolas");

        // 100 × 1.27 = 127.00 a square metre and 3 × 1.000 × 0.500 = 1.500 m², so the line is
        // worth 190.50.
        QTest::newRow("3 of 1000 x 500 at 100")
            << u"3"_s << u"1000"_s << u"500"_s << false << false << false << u"100"_s << u"18900.00"_s
            << QString() << 1.0 << u"127.00"_s << u"127.00"_s << u"190.50000000000000000000"_s
            << u"190.50000000000000000000"_s << u"1.500"_s << u"terulet_szeria"_s << u"SZÉRIA kat.:2"_s;
        // 716 × 396 mm² is 0.283536 m², rounded to 0.284 first: 12446.00 × 0.284 = 3534.664. With
        // the unrounded area the line would come to about 3528.89.
        QTest::newRow("716 x 396 series")
            << u"1"_s << u"716"_s << u"396"_s << false << false << false << u"9800.00"_s << u"18900.00"_s
            << QString() << 1.0 << u"12446.00"_s << u"12446.00"_s << u"3534.66400000000000000000"_s
            << u"3534.66400000000000000000"_s << u"0.284"_s << u"terulet_szeria"_s << u"SZÉRIA kat.:2"_s;
        // An empty quantity counts as one piece on a front line, while an other-product line
        // counts it as nought.
        QTest::newRow("empty quantity is one")
            << QString() << u"716"_s << u"396"_s << false << false << false << u"9800.00"_s << u"18900.00"_s
            << QString() << 1.0 << u"12446.00"_s << u"12446.00"_s << u"3534.66400000000000000000"_s
            << u"3534.66400000000000000000"_s << u"0.284"_s << u"terulet_szeria"_s << u"SZÉRIA kat.:2"_s;
        // 100.55 × 1.27 = 127.6985: the series unit is rounded before it meets the area.
        QTest::newRow("series unit rounded first")
            << u"1"_s << u"1000"_s << u"1000"_s << false << false << false << u"100.55"_s << u"18900.00"_s
            << QString() << 1.0 << u"127.70"_s << u"127.70"_s << u"127.70000000000000000000"_s
            << u"127.70000000000000000000"_s << u"1.000"_s << u"terulet_szeria"_s << u"SZÉRIA kat.:2"_s;
        // 12400 × 1.27 = 15748.00 and 2 × 716 × 446 mm² gives 0.639 m², so 10062.972. A glazed
        // series front is priced from its category like a solid one; the flag only moves the area
        // to terulet_uveges, and the stored class stays the series text.
        QTest::newRow("series glazed")
            << u"2"_s << u"716"_s << u"446"_s << false << true << false << u"12400.00"_s << u"18900.00"_s
            << QString() << 1.0 << u"15748.00"_s << u"15748.00"_s << u"10062.97200000000000000000"_s
            << u"10062.97200000000000000000"_s << u"0.639"_s << u"terulet_uveges"_s << u"SZÉRIA kat.:2"_s;
        // Rebating adds 3500 × 1.27 = 4445 per m²: (12446 + 4445) × 0.284 = 4797.044. The unit
        // columns stay without it, so a rebated line's value can't be worked out again from unit
        // price and area alone.
        QTest::newRow("rebated series")
            << u"1"_s << u"716"_s << u"396"_s << false << false << true << u"9800.00"_s << u"18900.00"_s
            << QString() << 1.0 << u"12446.00"_s << u"12446.00"_s << u"4797.04400000000000000000"_s
            << u"4797.04400000000000000000"_s << u"0.284"_s << u"terulet_szeria"_s << u"SZÉRIA kat.:2"_s;
        // A custom size ignores the category price of 9800 and takes the solid custom price: 18900
        // × 1.27 = 24003, times 0.315 m² = 7560.945.
        QTest::newRow("custom solid")
            << u"1"_s << u"700"_s << u"450"_s << true << false << false << u"9800.00"_s << u"18900.00"_s
            << QString() << 1.0 << u"24003.00"_s << u"24003.00"_s << u"7560.94500000000000000000"_s
            << u"7560.94500000000000000000"_s << u"0.315"_s << u"terulet_egyedi"_s << u"EGYEDI"_s;
        // 18900.55 × 1.27 = 24003.6985 goes into the value unrounded.
        QTest::newRow("custom unit unrounded in the value")
            << u"1"_s << u"1000"_s << u"1000"_s << true << false << false << u"9800.00"_s << u"18900.55"_s
            << QString() << 1.0 << u"24003.70"_s << u"24003.70"_s << u"24003.69850000000000000000"_s
            << u"24003.69850000000000000000"_s << u"1.000"_s << u"terulet_egyedi"_s << u"EGYEDI"_s;
        // A glazed custom front uses its own price of 22900, which gives 29083.00 gross, and here
        // both the area column and the class text name the glazing.
        QTest::newRow("custom glazed")
            << u"1"_s << u"700"_s << u"450"_s << true << true << false << u"9800.00"_s << u"18900.00"_s
            << QString() << 1.0 << u"29083.00"_s << u"29083.00"_s << u"9161.14500000000000000000"_s
            << u"9161.14500000000000000000"_s << u"0.315"_s << u"terulet_egyedi_uveges"_s
            << u"EGYEDI ÜVEGES"_s;
        // The irregular price is not multiplied by 1.27: 34900 × 0.315 = 10993.5. It goes into the
        // line value only; the unit columns still show the ordinary custom price.
        QTest::newRow("irregular custom price is gross")
            << u"1"_s << u"700"_s << u"450"_s << true << false << false << u"9800.00"_s << u"18900.00"_s
            << u"34900.00"_s << 1.0 << u"24003.00"_s << u"24003.00"_s << u"10993.50000000000000000000"_s
            << u"10993.50000000000000000000"_s << u"0.315"_s << u"terulet_egyedi"_s << u"EGYEDI"_s;
        // With an irregular price the class text is plain EGYEDI even for a glazed type, although
        // the area still goes to the glazed custom column and the unit columns show the glazed
        // price.
        QTest::newRow("irregular custom price, glazed type")
            << u"1"_s << u"700"_s << u"450"_s << true << true << false << u"9800.00"_s << u"18900.00"_s
            << u"34900.00"_s << 1.0 << u"29083.00"_s << u"29083.00"_s << u"10993.50000000000000000000"_s
            << u"10993.50000000000000000000"_s << u"0.315"_s << u"terulet_egyedi_uveges"_s << u"EGYEDI"_s;
        // The rebating surcharge is still grossed up and added: (34900 + 4445) × 0.315 =
        // 12393.675.
        QTest::newRow("irregular custom price, rebated")
            << u"1"_s << u"700"_s << u"450"_s << true << false << true << u"9800.00"_s << u"18900.00"_s
            << u"34900.00"_s << 1.0 << u"24003.00"_s << u"24003.00"_s << u"12393.67500000000000000000"_s
            << u"12393.67500000000000000000"_s << u"0.315"_s << u"terulet_egyedi"_s << u"EGYEDI"_s;
        // The multiplier touches only the sale side: 127 × 1.1 = 139.70, with the purchase side
        // left at 127. It arrives as a double, so it has to be read as exactly 1.1 for the twenty
        // decimals to match.
        QTest::newRow("multiplier on a series line")
            << u"1"_s << u"1000"_s << u"1000"_s << false << false << false << u"100"_s << u"18900.00"_s
            << QString() << 1.1 << u"127.00"_s << u"139.70"_s << u"127.00000000000000000000"_s
            << u"139.70000000000000000000"_s << u"1.000"_s << u"terulet_szeria"_s << u"SZÉRIA kat.:2"_s;
        // The surcharge is multiplied too: (127 + 4445) × 1.1 = 5029.20, while the sale unit stays
        // 127 × 1.1 = 139.70.
        QTest::newRow("multiplier on a rebated custom line")
            << u"1"_s << u"1000"_s << u"1000"_s << true << false << true << u"100"_s << u"100"_s << QString()
            << 1.1 << u"127.00"_s << u"139.70"_s << u"4572.00000000000000000000"_s
            << u"5029.20000000000000000000"_s << u"1.000"_s << u"terulet_egyedi"_s << u"EGYEDI"_s;
    }

    void frontLine()
    {
        QFETCH(QString, quantity);
        QFETCH(QString, height);
        QFETCH(QString, width);
        QFETCH(bool, custom);
        QFETCH(bool, glazed);
        QFETCH(bool, rebated);
        QFETCH(QString, categoryPrice);
        QFETCH(QString, customSolid);
        QFETCH(QString, irregular);
        QFETCH(double, multiplier);

        FrontLineInput in;
        // Order, milling, colour and front type have different ids, so two swapped columns among
        // them show up in the id comparison below.
        in.orderId = u"7"_s;
        in.millingId = u"2"_s;
        in.colourId = u"1"_s;
        in.frontTypeId = u"3"_s;
        in.categoryId = u"2"_s;
        in.quantity = quantity;
        in.height = height;
        in.width = width;
        in.custom = custom;
        in.rebated = rebated;
        in.categoryNumber = u"2"_s;
        in.multiplier = multiplier;
        in.categoryPrice = categoryPrice;
        in.glazed = glazed;
        in.customSolidPrice = customSolid;
        // The glazed and rebating prices are the same in all rows; they may reach the result only
        // when the row is custom and glazed, or rebated.
        in.customGlazedPrice = u"22900.00"_s;
        if (!irregular.isEmpty())
            in.irregularPrice = irregular;
        in.rebatingPrice = u"3500.00"_s;

        // No step may read or write a number through the locale: a decimal comma must not creep in.
        const QLocale start;
        QLocale::setDefault(QLocale(u"hu_HU"_s));
        const Line hungarian = ComputeFrontLine(in);
        // The second run uses the C locale, so both results must agree whatever the machine's own
        // locale is.
        QLocale::setDefault(QLocale::c());
        const Line t = ComputeFrontLine(in);
        // The default locale belongs to the whole process, so it is put back before the checks; a
        // failed check leaves the method early and would otherwise pass the changed locale on to
        // later tests.
        QLocale::setDefault(start);
        QVERIFY(hungarian == t);
        // QTEST compares with the named column of the current row, so these columns need no
        // QFETCH. The area is fetched separately because it is also the expected rebated area.
        QTEST(t.rendeleskor_besz_ar, "unit");
        QTEST(t.rendeleskor_elad_ar, "unitSale");
        QTEST(t.tetel_brutto_beszerzesi_ara, "purchase");
        QTEST(t.tetel_brutto_eladasi_ara, "sale");
        QTEST(t.terulet, "area");
        QTEST(AreaClassOf(t), "areaClass");
        QTEST(t.besorolas, "besorolas");

        QFETCH(QString, area);
        // The count that was used is also what gets stored: an empty entry is saved as "1", any
        // other text as typed.
        QCOMPARE(t.rendelt_mennyiseg, quantity.isEmpty() ? u"1"_s : quantity);
        QCOMPARE(t.meret, height + u'x' + width);
        QCOMPARE((QStringList{t.quellan_megrendeles_id, t.maras_id, t.quellan_szin_id, t.front_tipus_id,
                              t.quellan_kategoria_id, t.magassag, t.szelesseg}),
                 (QStringList{u"7"_s, u"2"_s, u"1"_s, u"3"_s, u"2"_s, height, width}));
        QCOMPARE(t.egyedi_meret, custom ? u"1"_s : u"0"_s);
        QCOMPARE(t.falcolassal, rebated ? u"1"_s : u"0"_s);
        // Rebating covers the area of the whole line or nothing. It comes on top of the area
        // class, so a rebated line appears in both columns.
        QCOMPARE(t.terulet_falcolas, rebated ? area : u"0"_s);
        // The "0" here marks the line as a front; FollowFirstFrontLine tells fronts from other
        // products by lines filled this way.
        QCOMPARE(t.quellan_egyebtermek_id, u"0"_s);
        QCOMPARE(t.panthelymarasok_szama, u"0"_s);
        QCOMPARE(t.panthelymarasokert_fizetni_kell, u"0.00"_s);
        QCOMPARE(t.nem_lesz_marasminta_rajta_mert_kicsi, u"0"_s);
        // The five terulet_g_ columns are written as "0" on a new front line and not left empty.
        QCOMPARE((QStringList{t.terulet_g_szeria, t.terulet_g_uveges, t.terulet_g_egyedi,
                              t.terulet_g_egyedi_uveges, t.terulet_g_falcolas}),
                 QStringList(5, u"0"_s));
        QVERIFY(t.garanciaban_kerve.isEmpty());
        // The computed line carries neither its own id nor an active mark, so whoever saves it
        // can't take either from here.
        QVERIFY(t.quellan_megrendeles_tetel_id.isEmpty() && t.active.isEmpty());
    }

    void frontLineMarks()
    {
        FrontLineInput in;
        in.quantity = u"2"_s;
        in.height = u"120"_s;
        in.width = u"300"_s;
        in.custom = true;
        // The too-small mark is handed in with the input. 120 x 300 is a size that CheckFrontSize
        // reports as orderable but too small, so the two agree.
        in.tooSmall = true;
        in.customSolidPrice = u"18900.00"_s;
        const Line t = ComputeFrontLine(in);
        QCOMPARE(t.nem_lesz_marasminta_rajta_mert_kicsi, u"1"_s);
        // 2 × 120 × 300 mm² is exactly 0.072 m², with nothing to round.
        QCOMPARE(t.terulet, u"0.072"_s);
        QCOMPARE(t.meret, u"120x300"_s);
        // Three decimals of area, half away from zero: 1 × 125 × 124 mm² is 0.0155 m².
        QCOMPARE(FrontArea(1, 125, 124).ToText(3), u"0.016"_s);
        // 115 × 115 mm² is 0.013225 m² and is cut to 0.013, the opposite direction to the tie
        // above.
        QCOMPARE(FrontArea(1, 115, 115).ToText(3), u"0.013"_s);
        QCOMPARE(FrontArea(0, 716, 396).ToText(3), u"0.000"_s);

        // Only an empty quantity falls back to one; a text that isn't a number throws, so no line
        // with an invented count can come out.
        in.quantity = u"x"_s;
        QVERIFY_THROWS_EXCEPTION(CN_CommonMathFunctions::ConversionError, ComputeFrontLine(in));
    }

    void seriesClass_data()
    {
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("expected");
        // Id and number differ on purpose: the text must show the number 3 and not the id 12.
        QTest::newRow("the category that prices it") << u"12"_s << u"3"_s << u"SZÉRIA kat.:3"_s;
        QTest::newRow("no category") << u"0"_s << QString() << u"SZÉRIA Nem meghatározható!"_s;
        QTest::newRow("never computed") << QString() << QString() << u"SZÉRIA Nem meghatározható!"_s;
        // An id without a number means the category couldn't be read, and it is classed as unknown
        // instead of leaving "kat.:" with nothing after it.
        QTest::newRow("category row gone") << u"12"_s << QString() << u"SZÉRIA Nem meghatározható!"_s;
    }

    // The stored class follows the category read with its price, not the category line's text.
    void seriesClass()
    {
        QFETCH(QString, category);
        QFETCH(QString, number);
        QTEST(SeriesClass(category, number), "expected");
        FrontLineInput in;
        in.categoryId = category;
        in.categoryNumber = number;
        in.quantity = u"1"_s;
        in.height = u"716"_s;
        in.width = u"396"_s;
        in.categoryPrice = u"100"_s;
        // The same expectation is checked through ComputeFrontLine, so the stored class can't
        // drift away from SeriesClass. The input leaves custom unset, which makes it a series
        // line.
        QTEST(ComputeFrontLine(in).besorolas, "expected");
    }

    // ---- other products ----

    void otherProductText_data()
    {
        QTest::addColumn<QStringList>("dimensions"); // height, width, length, diameter
        QTest::addColumn<QString>("expected");
        // A dimension of "0" is left out of the text together with its label. The rest follow in
        // the order height, width, length, diameter.
        QTest::newRow("strip") << QStringList{u"0"_s, u"45"_s, u"2000"_s, u"0"_s}
                               << u"LÉC szél.:45 hossz.:2000"_s;
        QTest::newRow("pillar") << QStringList{u"720"_s, u"0"_s, u"0"_s, u"60"_s}
                                << u"LÉC mag.:720 átm.:60"_s;
        QTest::newRow("all four") << QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s}
                                  << u"LÉC mag.:1 szél.:2 hossz.:3 átm.:4"_s;
        // With no dimensions the bare name is left, without a trailing blank.
        QTest::newRow("none") << QStringList(4, u"0"_s) << u"LÉC"_s;
    }

    void otherProductText()
    {
        QFETCH(QStringList, dimensions);
        Ttable_w58_r_quellan_egyeb_termekek p;
        p.megnevezes = u"LÉC"_s;
        p.magassag = dimensions.at(0);
        p.szelesseg = dimensions.at(1);
        p.hosszusag = dimensions.at(2);
        p.atmero = dimensions.at(3);
        QTEST(OtherProductText(p), "expected");
    }

    void antiqueRule_data()
    {
        // The rule holds when colour and product are both marked ANTIK or neither is; one marked
        // side alone breaks it, whichever side it is.
        QTest::addColumn<QString>("colour");
        QTest::addColumn<QString>("product");
        QTest::addColumn<bool>("kept");
        QTest::newRow("antique with antique") << u"ANTIK FEHÉR"_s << u"ANTIK PÁRKÁNYLÉC szél.:60"_s << true;
        QTest::newRow("antique colour, plain product")
            << u"ANTIK DIÓ"_s << u"MODERN FÉNYLÉC szél.:30"_s << false;
        QTest::newRow("plain colour, antique product") << u"FEHÉR"_s << u"ANTIK ESZTERGÁLT PILLÉR"_s << false;
        QTest::newRow("neither") << u"WENGE"_s << u"MODERN PÁRKÁNYLÉC"_s << true;
        // The mark is matched in capitals only, unlike the colour filter further down, which
        // ignores case. The lower-case colour counts as plain and so goes with a plain product.
        QTest::newRow("lower case is no mark") << u"antik fehér"_s << u"MODERN PÁRKÁNYLÉC"_s << true;
    }

    void antiqueRule()
    {
        QFETCH(QString, colour);
        QFETCH(QString, product);
        QTEST(AntiqueRuleKept(colour, product), "kept");
    }

    void otherLineRefusal_data()
    {
        QTest::addColumn<QString>("colour");
        QTest::addColumn<QString>("product");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("refusal"); // "" when saved
        QTest::newRow("saved") << u"FEHÉR"_s << u"MODERN FÉNYLÉC"_s << u"2"_s << QString();
        QTest::newRow("no quantity") << u"FEHÉR"_s << u"MODERN FÉNYLÉC"_s << QString()
                                     << Text::MissingQuantity;
        QTest::newRow("quantity 0") << u"FEHÉR"_s << u"MODERN FÉNYLÉC"_s << u"0"_s << Text::MissingQuantity;
        QTest::newRow("quantity 00") << u"FEHÉR"_s << u"MODERN FÉNYLÉC"_s << u"00"_s << Text::MissingQuantity;
        // Both the antique rule and the quantity are broken here, and only the antique rule is
        // reported. Unlike DecideFrontSave, which gives a list of messages, this function returns
        // a single text.
        QTest::newRow("the antique rule first")
            << u"ANTIK FEHÉR"_s << u"MODERN FÉNYLÉC"_s << QString() << Text::AntiqueRule;
        QTest::newRow("antique with antique")
            << u"ANTIK FEHÉR"_s << u"ANTIK FÉNYLÉC"_s << u"1"_s << QString();
    }

    void otherLineRefusal()
    {
        QFETCH(QString, colour);
        QFETCH(QString, product);
        QFETCH(QString, quantity);
        QTEST(OtherLineRefusal(colour, product, quantity), "refusal");
    }

    void otherLine_data()
    {
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("price");
        QTest::addColumn<double>("multiplier");
        QTest::addColumn<QStringList>("expected"); // unit, unit sale, purchase, sale
        // 4500 × 1.27 = 5715.00 and two pieces make 11430.00. The price goes by the piece and not
        // by area, and the line values are written with two decimals instead of a front line's
        // twenty.
        QTest::newRow("two strips") << u"2"_s << u"4500.00"_s << 1.0
                                    << QStringList{u"5715.00"_s, u"5715.00"_s, u"11430.00"_s, u"11430.00"_s};
        // Nought pieces give a line worth 0.00 with the unit prices still filled. OtherLineRefusal
        // turns an empty quantity down, so a caller has to ask it before computing the line.
        QTest::newRow("empty quantity is nought")
            << QString() << u"4500.00"_s << 1.0
            << QStringList{u"5715.00"_s, u"5715.00"_s, u"0.00"_s, u"0.00"_s};
        // 1.05 × 1.27 = 1.3335 a piece: three pieces are 4.0005, written 4.00, not 3 × 1.33.
        QTest::newRow("unrounded unit into the value")
            << u"3"_s << u"1.05"_s << 1.0 << QStringList{u"1.33"_s, u"1.33"_s, u"4.00"_s, u"4.00"_s};
        // As on a front line, the multiplier raises the sale unit and the sale value and leaves
        // the purchase side alone.
        QTest::newRow("multiplier") << u"1"_s << u"100"_s << 1.1
                                    << QStringList{u"127.00"_s, u"139.70"_s, u"127.00"_s, u"139.70"_s};
    }

    void otherLine()
    {
        QFETCH(QString, quantity);
        QFETCH(QString, price);
        QFETCH(double, multiplier);
        OtherLineInput in;
        in.orderId = u"7"_s;
        in.productId = u"4"_s;
        in.colourId = u"10"_s;
        in.quantity = quantity;
        in.unitPrice = price;
        in.multiplier = multiplier;
        const Line t = ComputeOtherLine(in);
        QTEST((QStringList{t.rendeleskor_besz_ar, t.rendeleskor_elad_ar, t.tetel_brutto_beszerzesi_ara,
                           t.tetel_brutto_eladasi_ara}),
              "expected");
        QCOMPARE(t.rendelt_mennyiseg, quantity.isEmpty() ? u"0"_s : quantity);
        QCOMPARE((QStringList{t.quellan_megrendeles_id, t.quellan_egyebtermek_id, t.quellan_szin_id}),
                 (QStringList{u"7"_s, u"4"_s, u"10"_s}));
        // The columns that describe a front are set to "0" here, among them category, milling and
        // front type, and so is garanciaban_kerve, which a front line leaves empty.
        QCOMPARE((QStringList{t.quellan_kategoria_id, t.maras_id, t.front_tipus_id, t.magassag, t.szelesseg,
                              t.egyedi_meret, t.garanciaban_kerve}),
                 QStringList(7, u"0"_s));
        // Size text, areas and class stay empty and not "0", so code that adds up lines has to
        // read an empty area as nought.
        QVERIFY(t.meret.isEmpty() && t.terulet.isEmpty() && t.terulet_szeria.isEmpty() &&
                t.besorolas.isEmpty());
    }

    // ---- the order ----

    void orderTotals()
    {
        Line series;
        series.tetel_brutto_eladasi_ara = u"3534.66400000000000000000"_s;
        series.panthelymarasokert_fizetni_kell = u"1270.00"_s;
        series.terulet_szeria = u"0.284"_s;
        series.terulet_falcolas = u"0.284"_s;
        series.terulet_uveges = series.terulet_egyedi = series.terulet_egyedi_uveges = u"0"_s;
        // The copy takes over all of the series line's fields, so its hinge charge, series area
        // and rebated area have to be set back before the custom values mean anything.
        Line custom = series;
        custom.tetel_brutto_eladasi_ara = u"7560.94500000000000000000"_s;
        custom.panthelymarasokert_fizetni_kell = u"0.00"_s;
        custom.terulet_szeria = u"0"_s;
        custom.terulet_falcolas = u"0"_s;
        custom.terulet_egyedi = u"0.315"_s;
        custom.terulet_g_egyedi = u"0.001"_s;
        Line strip; // an other-product line writes no areas and no hinge charge
        strip.tetel_brutto_eladasi_ara = u"11430.00"_s;

        FrontOrderTotals t = ComputeOrderTotals({series, series, custom, strip}, 1.0);
        // 2 × 3534.664 + 2 × 1270 + 7560.945 + 11430 = 28600.273
        QCOMPARE(t.gross, D(u"28600.273"_s));
        // The exact sum is kept in gross; only the text is rounded to two decimals.
        QCOMPARE(t.grossText, u"28600.27"_s);
        // 28600.273 × 0.7874015748031497 = 22519.9000000000026...
        QCOMPARE(t.netText, u"22519.90"_s);
        // The net purchase total is the net sale total divided by the multiplier, so with 1.0 the
        // two are equal.
        QCOMPARE(t.netPurchaseText, u"22519.90"_s);
        // The order of this array matters: series, glazed, custom, custom glazed and rebated
        // areas, then the five terulet_g_ columns in the same order. Two series lines give 2 ×
        // 0.284 = 0.5680, and the 0.001 of terulet_g_egyedi lands in the eighth place. Order areas
        // have four decimals, line areas three.
        QCOMPARE(t.areas,
                 (std::array<QString, 10>{u"0.5680"_s, u"0.0000"_s, u"0.3150"_s, u"0.0000"_s, u"0.5680"_s,
                                          u"0.0000"_s, u"0.0000"_s, u"0.0010"_s, u"0.0000"_s, u"0.0000"_s}));

        // 11430 gross is 9000.00 net, and 9000 / 0.8 = 11250.00. A multiplier below one therefore
        // makes the purchase total larger than the sale total.
        t = ComputeOrderTotals({strip}, 0.8);
        QCOMPARE(t.netText, u"9000.00"_s);
        QCOMPARE(t.netPurchaseText, u"11250.00"_s);

        // An order without lines gets written zeros and not empty texts, so the totals of an
        // emptied order are overwritten as well.
        t = ComputeOrderTotals({}, 1.0);
        QCOMPARE(t.grossText, u"0.00"_s);
        QCOMPARE(t.areas[0], u"0.0000"_s);

        Ttable_w58_r_quellan_megrendelesek order;
        // The purchase total already on the order isn't replaced by the lines' sum; it is only
        // rewritten in the standard form, with a decimal point.
        order.rendeleskor_osszes_besz_ar = u"12,50"_s;
        order.megjegyzes = u"marad"_s;
        ApplyOrderTotals(order, ComputeOrderTotals({series}, 1.0));
        QCOMPARE(order.rendeleskor_osszes_besz_ar, u"12.50"_s);
        // 3534.664 + 1270 = 4804.664, so the hinge charge is part of the gross total, and 4804.664
        // / 1.27 = 3783.20 is the net.
        QCOMPARE(order.rendeleskor_osszes_elad_ar, u"4804.66"_s);
        QCOMPARE(order.netto_eladasi_ar, u"3783.20"_s);
        QCOMPARE(order.terulet_szeria, u"0.2840"_s);
        QCOMPARE(order.terulet_falcolas, u"0.2840"_s);
        QCOMPARE(order.terulet_g_falcolas, u"0.0000"_s);
        // Applying the totals must leave the order's other columns as they were; the note stands
        // for them here.
        QCOMPARE(order.megjegyzes, u"marad"_s);
    }

    void newOrderAndLock()
    {
        // The first argument ends up in basic_munka_id and the second in rogzitette. The row
        // starts with tmp set to "1", and its two date columns are empty.
        const Ttable_w58_r_quellan_megrendelesek o = NewFrontOrder(u"12"_s, u"3"_s);
        QCOMPARE((QStringList{o.megrendelo_id, o.rogzitette, o.rogzites_ideje, o.rendeleskor_osszes_besz_ar,
                              o.tmp, o.rendeles_datum, o.napnev_id, o.megjegyzes, o.basic_munka_id,
                              o.kiegeszito_frontrendeles}),
                 (QStringList{u"0"_s, u"3"_s, QString(), u"0"_s, u"1"_s, QString(), u"0"_s, QString(),
                              u"12"_s, u"1"_s}));
        QVERIFY(o.quellan_megrendeles_id.isEmpty() && o.active.isEmpty());

        FrontOrderState s;
        QVERIFY(!s.ColourAndMillingLocked());
        s.OtherLineSaved({u"1"_s, u"4"_s, u"10"_s});
        // Saving an other-product line stores its choices for the next such line but doesn't lock
        // colour and milling; only a front line does that.
        QVERIFY(!s.ColourAndMillingLocked());
        QCOMPARE(s.otherDefaults.productId, u"4"_s);
        s.FrontLineSaved({u"2"_s, u"5"_s, u"3"_s});
        QVERIFY(s.ColourAndMillingLocked());
        QCOMPARE(
            (QStringList{s.frontDefaults.millingId, s.frontDefaults.colourId, s.frontDefaults.frontTypeId}),
            (QStringList{u"2"_s, u"5"_s, u"3"_s}));
        // Fronts and other products remember their choices separately, so the front's colour 5
        // leaves the other product's colour 10 in place.
        QCOMPARE(s.otherDefaults.colourId, u"10"_s);
    }

    void firstFrontLine_data()
    {
        // Active lines by line id: "front:<milling>:<colour>" or "strip:<colour>".
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<QString>("milling");
        QTest::addColumn<QString>("colour");
        QTest::newRow("no lines") << QStringList() << false << QString() << QString();
        QTest::newRow("a front first")
            << QStringList{u"front:2:5"_s, u"strip:9"_s} << true << u"2"_s << u"5"_s;
        // The strip is passed over and the first front in the list decides; the later front with
        // 2:5 doesn't change that.
        QTest::newRow("a strip first")
            << QStringList{u"strip:9"_s, u"front:3:4"_s, u"front:2:5"_s} << true << u"3"_s << u"4"_s;
        QTest::newRow("only strips") << QStringList{u"strip:9"_s, u"strip:4"_s} << false << QString()
                                     << QString();
    }

    // The lock of the next front lines comes from the first front line; a strip's colour and its
    // milling "0" decide nothing.
    void firstFrontLine()
    {
        QFETCH(QStringList, lines);
        QFETCH(bool, locked);
        QList<Line> active;
        // std::as_const keeps the loop from calling the non-const begin(), which could make the
        // shared Qt list detach and copy itself.
        for (const QString& what : std::as_const(lines)) {
            // "front:3:4" splits into kind, milling and colour, "strip:9" into kind and colour, so
            // the colour is the last part in both forms while the milling exists only for a front.
            const QStringList parts = what.split(u':');
            Line t;
            const bool strip = parts.first() == u"strip"_s;
            t.quellan_egyebtermek_id = strip ? u"7"_s : u"0"_s;
            t.maras_id = strip ? u"0"_s : parts.at(1);
            t.quellan_szin_id = parts.last();
            active.append(t);
        }
        FrontOrderState s;
        // Left from before: a deleted first line's choices and the last front type.
        s.hasFrontLine = true;
        // Milling 8 and colour 8 occur in none of the rows, so a value that wasn't refreshed can't
        // pass by chance.
        s.frontDefaults = {u"8"_s, u"8"_s, u"6"_s};
        s.FollowFirstFrontLine(active);
        QCOMPARE(s.ColourAndMillingLocked(), locked);
        // When no front line is left, the remembered milling and colour are emptied and the lock
        // is released, so the next front can be chosen freely again.
        QTEST(s.frontDefaults.millingId, "milling");
        QTEST(s.frontDefaults.colourId, "colour");
        // The front type isn't part of the lock: it survives the change of first line and is only
        // a suggestion for the next one.
        QCOMPARE(s.frontDefaults.frontTypeId, u"6"_s);
        const FrontLineDialogSetup d = SetupFrontLineDialog(s, std::nullopt);
        QCOMPARE(d.locked, locked);
        // With colour and milling fixed, the first thing left to choose on a new line is the front
        // type, so the focus goes there.
        QCOMPARE(d.focusFrontTypes, locked);
        QTEST(d.millingId, "milling");
        QTEST(d.colourId, "colour");
    }

    // ---- what the line dialogs open with ----

    void frontLineDialogSetup()
    {
        FrontOrderState s;
        // A new order's first line chooses freely, from the first rows of the lists.
        FrontLineDialogSetup d = SetupFrontLineDialog(s, std::nullopt);
        QVERIFY(!d.locked && !d.focusFrontTypes);
        QVERIFY(d.colourId.isEmpty() && d.millingId.isEmpty() && d.frontTypeId.isEmpty());

        // The next new line opens locked to the first line's colour and milling.
        s.FrontLineSaved({u"2"_s, u"5"_s, u"3"_s});
        d = SetupFrontLineDialog(s, std::nullopt);
        QVERIFY(d.locked && d.focusFrontTypes);
        // Both the chosen and the default front type come from the last saved line.
        QCOMPARE((QStringList{d.millingId, d.colourId, d.frontTypeId, d.defaultFrontTypeId}),
                 (QStringList{u"2"_s, u"5"_s, u"3"_s, u"3"_s}));
        QVERIFY(d.quantity.isEmpty() && !d.custom);

        // A modified line opens with its own choices and values, locked as well.
        Line line;
        line.quellan_szin_id = u"5"_s;
        line.maras_id = u"2"_s;
        line.front_tipus_id = u"4"_s;
        line.rendelt_mennyiseg = u"3"_s;
        line.magassag = u"716"_s;
        line.szelesseg = u"396"_s;
        line.egyedi_meret = u"1"_s;
        line.falcolassal = u"0"_s;
        d = SetupFrontLineDialog(s, line);
        // A modified line is locked like a new one, but the focus isn't moved to the front types,
        // as its type is already chosen.
        QVERIFY(d.locked && !d.focusFrontTypes);
        // The line's own type 4 is selected, while the default stays at 3 from the last saved
        // line; quantity and size come from the line.
        QCOMPARE((QStringList{d.millingId, d.colourId, d.frontTypeId, d.defaultFrontTypeId, d.quantity,
                              d.height, d.width}),
                 (QStringList{u"2"_s, u"5"_s, u"4"_s, u"3"_s, u"3"_s, u"716"_s, u"396"_s}));
        QVERIFY(d.custom && !d.rebated);

        // An existing order with a front line is locked from the start.
        FrontOrderState existing;
        existing.hasFrontLine = true;
        // For an order opened again the state is filled directly, without FrontLineSaved, and may
        // lack a front type; the lock needs only the front line flag.
        existing.frontDefaults = {u"7"_s, u"8"_s, QString()};
        d = SetupFrontLineDialog(existing, std::nullopt);
        QVERIFY(d.locked);
        QCOMPARE((QStringList{d.millingId, d.colourId}), (QStringList{u"7"_s, u"8"_s}));
    }

    void millingChoice_data()
    {
        QTest::addColumn<QString>("custom"); // van_egyedi_merete
        QTest::addColumn<QStringList>("types");
        QTest::addColumn<QString>("defaultType");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("index");
        // The index is the place of the default type in the list the milling offers: "5" is third,
        // so 2.
        QTest::newRow("custom sizes, default present")
            << u"1"_s << QStringList{u"1"_s, u"2"_s, u"5"_s} << u"5"_s << true << 2;
        QTest::newRow("no custom sizes, no default")
            << u"0"_s << QStringList{u"1"_s, u"2"_s} << QString() << false << 0;
        // A default type the milling doesn't offer, or no default at all, falls back to the first
        // entry.
        QTest::newRow("default not offered") << u"1"_s << QStringList{u"1"_s, u"2"_s} << u"3"_s << true << 0;
        // With an empty list there is no first entry to fall back to, so the result is -1, the
        // usual Qt value for no selection.
        QTest::newRow("no front types") << u"0"_s << QStringList() << u"3"_s << false << -1;
    }

    void millingChoice()
    {
        QFETCH(QString, custom);
        QFETCH(QStringList, types);
        QFETCH(QString, defaultType);
        Ttable_w58_r_quellan_marasok m;
        m.van_egyedi_merete = custom;
        QList<Ttable_w58_r_quellan_fronttipusok> list;
        for (const QString& id : types) {
            Ttable_w58_r_quellan_fronttipusok t;
            t.front_tipus_id = id;
            list.append(t);
        }
        const MillingChoice c = ChooseMilling(m, list, defaultType);
        QTEST(c.customEnabled, "enabled");
        QTEST(c.frontTypeIndex, "index");
    }

    void colourFilter_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<int>("index");
        QTest::newRow("first match in list order") << u"ANTIK"_s << 0;
        QTest::newRow("whole name") << u"CSERESZNYE"_s << 2;
        // "DIÓ" occurs only inside "ANTIK DIÓ", and only the beginning of a name is matched, so
        // nothing is found.
        QTest::newRow("beginning only") << u"DIÓ"_s << -1;
        QTest::newRow("whatever the case") << u"cseresz"_s << 2;
        // Accents and case are both ignored: "BUKK N" finds "bükk natúr".
        QTest::newRow("accents left off") << u"BUKK N"_s << 3;
        QTest::newRow("accented capital typed for a small one") << u"BÜKK"_s << 3;
        // Every name begins with an empty text, so without a special case the first colour would
        // be picked; an empty filter must select nothing.
        QTest::newRow("empty filter") << QString() << -1;
    }

    void colourFilter()
    {
        QFETCH(QString, filter);
        QList<Ttable_w58_r_quellan_szinek> colours;
        // The order of this list gives the expected indexes, and the two ANTIK names at its start
        // show that the first match wins.
        for (const QString& name : {u"ANTIK DIÓ"_s, u"ANTIK FEHÉR"_s, u"CSERESZNYE"_s, u"bükk natúr"_s}) {
            Ttable_w58_r_quellan_szinek c;
            c.szin = name;
            colours.append(c);
        }
        QTEST(ColourByFilter(colours, filter), "index");
    }

    void otherLineDialogSetup()
    {
        FrontOrderState s;
        OtherLineDialogSetup d = SetupOtherLineDialog(s, std::nullopt, QString());
        QVERIFY(d.groupId.isEmpty() && d.productId.isEmpty() && d.colourId.isEmpty());
        s.OtherLineSaved({u"2"_s, u"6"_s, u"10"_s});
        d = SetupOtherLineDialog(s, std::nullopt, QString());
        // Group, product and colour are carried over to the next new line, but the quantity starts
        // empty and has to be typed each time.
        QCOMPARE((QStringList{d.groupId, d.productId, d.colourId, d.quantity}),
                 (QStringList{u"2"_s, u"6"_s, u"10"_s, QString()}));
        Line line;
        line.quellan_egyebtermek_id = u"8"_s;
        line.quellan_szin_id = u"11"_s;
        line.rendelt_mennyiseg = u"4"_s;
        // The group is handed in separately, since the line holds only the product id. The line's
        // own values win over the remembered ones.
        d = SetupOtherLineDialog(s, line, u"3"_s);
        QCOMPARE((QStringList{d.groupId, d.productId, d.colourId, d.quantity}),
                 (QStringList{u"3"_s, u"8"_s, u"11"_s, u"4"_s}));
    }
};

// The guiless main creates only a QCoreApplication, so the tests also run without a display. The
// .moc include after it is needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(FrontsCoreTest)
#include "tst_fronts_core.moc"
