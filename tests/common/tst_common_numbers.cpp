// Number texts, rounding and currency texts, under the Hungarian locale (decimal comma, no-break
// space grouping) and the C locale: stored numbers must not depend on either.
#include "CN_CommonFunctions.h"
#include "CN_CommonMathFunctions.h"

#include <QLocale>
#include <QMetaEnum>
#include <QTest>

#include <charconv>
#include <cmath>
#include <limits>

using namespace w58::common;

using namespace Qt::StringLiterals;
using namespace CN_CommonMathFunctions;

// Makes long double known to Qt's meta-type system, through which addColumn and QFETCH handle the
// row values.
Q_DECLARE_METATYPE(long double)

namespace {

// Enough digits to tell long double values apart in a failure message.
QByteArray Digits(long double value)
{
    char buffer[64];
    // 21 significant digits tell apart any two values with a 64-bit mantissa. to_chars ignores the
    // locale and writes no closing zero, hence the length taken from its end pointer.
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 21).ptr;
    return QByteArray(buffer, end - buffer);
}

} // namespace

// Most conversions share one table: conversions_data() lists an operation with its input and
// expected result, and conversions() switches on the operation. The other texts have test pairs of
// their own. The default locale is global to the process, so the tests set it themselves and
// cleanup() restores it.
class CommonNumbersTest : public QObject
{
    Q_OBJECT

public:
    // Each value selects a branch of conversions(). NotANumber also calls TextToNumber, but
    // expects it to throw.
    enum class Op {
        TextToNumber,
        NotANumber,
        TextToInteger,
        RoundTo2,
        NumberToText2,
        NumberToWholeText,
        NumberToTextDecimals,
        CommaToPoint
    };
    // Gives AddRow the enumerator names for the row titles.
    Q_ENUM(Op)

private:
    QLocale m_startLocale;

    // Fills all columns of a row; a caller passes zero or a null text for those its operation does
    // not use.
    static void AddRow(const QString& locale, Op op, const QString& text, long double number, int decimals,
                       const QString& expectedText, long double expectedNumber)
    {
        // A null text means that the input is the number, shown with full digits. A given text is
        // quoted so that blanks can be seen, as in hu_HU TextToNumber ' 12.5 '.
        const QByteArray input = text.isNull() ? Digits(number) : "'" + text.toUtf8() + "'";
        // The decimals appear only for the operation that takes them. The temporaries behind
        // qPrintable last until the end of this statement, so they must be created inside it.
        QTest::addRow("%s %s %s%s", qPrintable(locale), QMetaEnum::fromType<Op>().valueToKey(int(op)),
                      input.constData(),
                      op == Op::NumberToTextDecimals ? qPrintable(u" /%1"_s.arg(decimals)) : "")
            << locale << op << text << number << decimals << expectedText << expectedNumber;
    }

private slots:
    // QLocale() is the default at this moment, before any test has changed it.
    void initTestCase() { m_startLocale = QLocale(); }
    // Runs after every row, also a failed one, so no locale leaks into the next.
    void cleanup() { QLocale::setDefault(m_startLocale); }

    void conversions_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<Op>("op");
        QTest::addColumn<QString>("text");
        QTest::addColumn<long double>("number");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("expectedText");
        QTest::addColumn<long double>("expectedNumber");

        // Every row is added once per locale with the same expectation, so a result that follows
        // the decimal comma or the grouping fails under one of the two.
        for (const QString& locale : {u"hu_HU"_s, u"C"_s}) {
            const auto parses = [&](const QString& text, long double expected) {
                AddRow(locale, Op::TextToNumber, text, 0, 0, {}, expected);
            };
            const auto rejects = [&](const QString& text) {
                AddRow(locale, Op::NotANumber, text, 0, 0, {}, 0);
            };
            // The expected integer travels in the long double column and is cast back in
            // conversions(); the values below are small enough to stay exact on the way.
            const auto integer = [&](const QString& text, qint64 expected) {
                AddRow(locale, Op::TextToInteger, text, 0, 0, {}, expected);
            };
            const auto rounds = [&](long double value, long double expected) {
                AddRow(locale, Op::RoundTo2, {}, value, 0, {}, expected);
            };
            const auto writes = [&](Op op, long double value, int decimals, const QString& expected) {
                AddRow(locale, op, {}, value, decimals, expected, 0);
            };

            // Point or comma, exactly as typed: 0.1 is the long double nearest to 0.1, not a
            // double widened afterwards.
            parses(u"0.125"_s, 0.125L);
            parses(u"3,5"_s, 3.5L);
            parses(u"0.1"_s, 0.1L);
            parses(u" 12.5 "_s, 12.5L);
            parses(u"-1234,56"_s, -1234.56L);
            parses(u"2,675"_s, 2.675L); // read to double precision it rounds to 2.67, not 2.68
            // Negative and positive zero compare equal, so this row proves that the text is
            // accepted, not which sign the zero has.
            parses(u"-0,0"_s, -0.0L);
            // Comma, leading zeros and exponent together: 0.000125 times 1000 is 0.125.
            parses(u"0,000125e3"_s, 0.125L);
            parses(u"100000000000000000000000"_s, 1e23L); // its zeros go into the power of ten
            // Digits on one side of the decimal mark are enough, here after it and in the next row
            // before it; a mark alone is rejected below.
            parses(u"+,5"_s, 0.5L);
            parses(u"7."_s, 7.0L);
            parses(u"1,5E3"_s, 1500.0L);
            // Only one decimal mark is allowed, and a point and a comma count as the same kind of
            // mark.
            rejects(u"1.5.2"_s);
            rejects(u"1,5,2"_s);
            rejects(u"1.5,2"_s);
            // Null or blank text is an error, not zero.
            rejects({});
            rejects(u"   "_s);
            rejects(u"abc"_s);
            rejects(u"12a"_s);
            rejects(u"1\u00a0234,5"_s); // Hungarian grouping is display only
            // Blanks are dropped only at the ends, as in ' 12.5 ' above, not between digits.
            rejects(u"1 234"_s);
            rejects(u"-"_s);
            rejects(u","_s);
            rejects(u"1e"_s);
            // The standard C parsers accept inf, nan and hexadecimal; a stored number may be none
            // of these.
            rejects(u"inf"_s);
            rejects(u"nan"_s);
            rejects(u"0x10"_s);
            // Too large for a long double: reported as an error instead of becoming infinity.
            rejects(u"1e99999"_s);

            integer(u"12"_s, 12);
            // Leading blanks are skipped, but a trailing one makes the text invalid, as '12 '
            // below shows.
            integer(u"  -12"_s, -12);
            integer(u"+7"_s, 7);
            integer(u"4294967296"_s, 4294967296LL); // row ids are 64-bit
            // Bad text gives -1 here, where TextToNumber would throw.
            integer(u"12a"_s, -1);
            integer({}, -1);
            integer(u"12 "_s, -1);
            integer(u"1.5"_s, -1);
            integer(u"-"_s, -1);
            integer(u"١٢"_s, -1); // Arabic-Indic digits are digits to Unicode, not to us
            // Past the largest 64-bit value, 9223372036854775807: the result is -1, neither
            // wrapped nor clipped.
            integer(u"99999999999999999999"_s, -1);

            rounds(2.346L, 2.35L);
            rounds(2.344L, 2.34L);
            // 2.125 is exact in binary, so this is a true half, and it goes up to 2.13.
            rounds(2.125L, 2.13L);
            rounds(1.005, 1.00L); // the double just below 1.005
            // Negative values mirror the positive ones: -2.346 goes away from zero to -2.35,
            // -2.344 towards it to -2.34.
            rounds(-2.346L, -2.35L);
            rounds(-2.344L, -2.34L);
            rounds(0, 0);

            // Stored amounts have a decimal point, two decimals and no grouping, under hu_HU too.
            writes(Op::NumberToText2, 5, 0, u"5.00"_s);
            writes(Op::NumberToText2, 1234.567L, 0, u"1234.57"_s);
            writes(Op::NumberToText2, 1234567.891L, 0, u"1234567.89"_s);
            writes(Op::NumberToText2, 0.004L, 0, u"0.00"_s);
            // What rounds to zero loses its minus sign.
            writes(Op::NumberToText2, -0.001L, 0, u"0.00"_s);
            writes(Op::NumberToText2, -1234.567L, 0, u"-1234.57"_s);
            writes(Op::NumberToText2, 123456789012.345L, 0, u"123456789012.35"_s);
            // 1e20 does not fit a 64-bit integer, so the digits cannot be produced by way of one.
            writes(Op::NumberToText2, 1e20L, 0, u"100000000000000000000.00"_s);

            // Halves go away from zero: 1234.5 gives 1235, and -1234.5 below gives -1235.
            writes(Op::NumberToWholeText, 1234.5L, 0, u"1235"_s);
            writes(Op::NumberToWholeText, 0.49L, 0, u"0"_s);
            writes(Op::NumberToWholeText, 0.4951L, 0, u"1"_s); // cents first: 0.50
            writes(Op::NumberToWholeText, -1234.5L, 0, u"-1235"_s);
            // Rounding to cents already carries 999.996 to 1000.00.
            writes(Op::NumberToWholeText, 999.996L, 0, u"1000"_s);

            writes(Op::NumberToTextDecimals, 0.4951L, 0, u"0"_s); // no cents first
            // 0.125 is exact in binary, so this is a true half and goes away from zero, as does
            // its negative in the next row.
            writes(Op::NumberToTextDecimals, 0.125L, 2, u"0.13"_s);
            writes(Op::NumberToTextDecimals, -0.125L, 2, u"-0.13"_s);
            writes(Op::NumberToTextDecimals, 1.005L, 2, u"1.01"_s); // 18 digits: 1.00500000000000000
            writes(Op::NumberToTextDecimals, 1.005, 2, u"1.00"_s);  // 18 digits: 1.00499999999999989
            // The carry runs through all digits and adds one before the point: 9.9996 becomes
            // 10.000.
            writes(Op::NumberToTextDecimals, 9.9996L, 3, u"10.000"_s);
            // The first non-zero digit lies behind the last one kept, yet it still has to round
            // up: 0.06 gives 0.1, while 0.04 gives 0.0.
            writes(Op::NumberToTextDecimals, 0.06L, 1, u"0.1"_s);
            writes(Op::NumberToTextDecimals, 0.04L, 1, u"0.0"_s);
            writes(Op::NumberToTextDecimals, 0.0004L, 3, u"0.000"_s);
            writes(Op::NumberToTextDecimals, -0.004L, 2, u"0.00"_s);
            // Missing decimals are filled with zeros up to the number asked for.
            writes(Op::NumberToTextDecimals, 123.456L, 5, u"123.45600"_s);
            writes(Op::NumberToTextDecimals, 7, 0, u"7"_s);
            // A negative number of decimals counts as none, so 2.5 becomes 3.
            writes(Op::NumberToTextDecimals, 2.5L, -1, u"3"_s);
            // Small values are written out in full, without an exponent.
            writes(Op::NumberToTextDecimals, 0.000123456789L, 12, u"0.000123456789"_s);
            // Infinity and NaN come out as words, while CurrencyText throws for NaN.
            writes(Op::NumberToTextDecimals, std::numeric_limits<long double>::infinity(), 2, u"INF"_s);
            writes(Op::NumberToTextDecimals, std::numeric_limits<long double>::quiet_NaN(), 2, u"NAN"_s);

            // Only the first comma is changed. The second one stays, and TextToNumber rejects a
            // text with both marks, as it does 1.5,2 above.
            AddRow(locale, Op::CommaToPoint, u"1,2,3"_s, 0, 0, u"1.2,3"_s, 0);
            AddRow(locale, Op::CommaToPoint, u"12.5"_s, 0, 0, u"12.5"_s, 0);
            AddRow(locale, Op::CommaToPoint, {}, 0, 0, {}, 0);
        }
    }

    void conversions()
    {
        QFETCH(QString, locale);
        QFETCH(Op, op);
        QFETCH(QString, text);
        QFETCH(long double, number);
        QFETCH(int, decimals);
        QFETCH(QString, expectedText);
        QFETCH(long double, expectedNumber);
        // Set before the call under test, since the conversions take no locale argument.
        QLocale::setDefault(QLocale(locale));

        switch (op) {
        case Op::TextToNumber: {
            const long double value = TextToNumber(text);
            // Compared exactly, without tolerance, because the text must give the nearest long
            // double. Digits shows a difference that a shorter output would hide.
            QVERIFY2(value == expectedNumber, (Digits(value) + " != " + Digits(expectedNumber)).constData());
            break;
        }
        case Op::NotANumber:
            QVERIFY_THROWS_EXCEPTION(ConversionError, TextToNumber(text));
            break;
        case Op::TextToInteger:
            QCOMPARE(TextToInteger(text), qint64(expectedNumber));
            break;
        case Op::RoundTo2: {
            const long double value = RoundTo2(number);
            // Results such as 2.35 have no exact binary form, so a tolerance far below a cent is
            // allowed.
            QVERIFY2(std::fabs(value - expectedNumber) < 1e-12L,
                     (Digits(value) + " != " + Digits(expectedNumber)).constData());
            break;
        }
        case Op::NumberToText2:
            QCOMPARE(NumberToText2(number), expectedText);
            break;
        case Op::NumberToWholeText:
            QCOMPARE(NumberToWholeText(number), expectedText);
            break;
        case Op::NumberToTextDecimals:
            QCOMPARE(NumberToTextDecimals(number, decimals), expectedText);
            break;
        case Op::CommaToPoint:
            QCOMPARE(CommaToPoint(text), expectedText);
            break;
        }
    }

    // The message names the offending text for the error box; what() carries it as UTF-8.
    void conversionErrorMessage()
    {
        // The exception is caught by hand because its text is checked; QFAIL ends the test if
        // nothing is thrown.
        try {
            TextToNumber(u"két és fél"_s);
            QFAIL("no conversion error");
        } catch (const ConversionError& error) {
            QCOMPARE(error.message(), u"'két és fél' nem érvényes szám."_s);
            // The accented letters make this fail if what() holds any encoding but UTF-8.
            QCOMPARE(QString::fromUtf8(error.what()), error.message());
        }
    }

    // A stored amount read back and written again is the same text.
    void storeNumberRoundTrip()
    {
        for (const QString& locale : {u"hu_HU"_s, u"C"_s}) {
            QLocale::setDefault(QLocale(locale));
            // Amounts such as 2.35 are not exact in binary; writing them with two decimals must
            // bring back the same digits, with the closing zero of 1234.50 and no grouping in
            // 1000000.10.
            for (const QString& text :
                 {u"0.01"_s, u"2.35"_s, u"1234.50"_s, u"99999.99"_s, u"0.00"_s, u"1000000.10"_s})
                QCOMPARE(NumberToText2(TextToNumber(text)), text);
        }
    }

    void currencyText_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<long double>("value");
        QTest::addColumn<QString>("expected");

        // A no-break space, U+00A0, separates both the thousands and the currency sign, so a
        // printed amount cannot be split between lines.
        QTest::newRow("hu_HU grouping") << u"hu_HU"_s << 12345.6L << u"12\u00a0346\u00a0Ft"_s;
        QTest::newRow("hu_HU millions") << u"hu_HU"_s << 1234567.5L << u"1\u00a0234\u00a0568\u00a0Ft"_s;
        QTest::newRow("hu_HU half up") << u"hu_HU"_s << 2.5L << u"3\u00a0Ft"_s;
        QTest::newRow("hu_HU negative half") << u"hu_HU"_s << -2.5L << u"-3\u00a0Ft"_s;
        // Cents first, then whole units: 1000.495 is 1000.50, so 1001.
        QTest::newRow("hu_HU cents half up") << u"hu_HU"_s << 1000.495L << u"1\u00a0001\u00a0Ft"_s;
        // The same amount passed through double, which can differ from the long double in its last
        // digits; the text must not change.
        QTest::newRow("hu_HU cents half up, double")
            << u"hu_HU"_s << static_cast<long double>(1000.495) << u"1\u00a0001\u00a0Ft"_s;
        // Just under the half cent: 1000.4949 becomes 1000.49, and so 1000.
        QTest::newRow("hu_HU below the cents half") << u"hu_HU"_s << 1000.4949L << u"1\u00a0000\u00a0Ft"_s;
        QTest::newRow("hu_HU whole half") << u"hu_HU"_s << 1000.5L << u"1\u00a0001\u00a0Ft"_s;
        // The carry from the cents reaches the thousands, so a separator appears that 999 would
        // not have.
        QTest::newRow("hu_HU cents to the next thousand")
            << u"hu_HU"_s << 999.995L << u"1\u00a0000\u00a0Ft"_s;
        QTest::newRow("hu_HU small cents half") << u"hu_HU"_s << 2.495L << u"3\u00a0Ft"_s;
        QTest::newRow("hu_HU cents up to a forint") << u"hu_HU"_s << 0.49996L << u"1\u00a0Ft"_s;
        // Below half a forint as it stands, but 0.50 once rounded to cents, and so 1.
        QTest::newRow("hu_HU cents half of a forint") << u"hu_HU"_s << 0.49994L << u"1\u00a0Ft"_s;
        // 0.494 becomes 0.49 in cents, which goes down to 0.
        QTest::newRow("hu_HU below half a forint") << u"hu_HU"_s << 0.494L << u"0\u00a0Ft"_s;
        QTest::newRow("hu_HU negative cents half") << u"hu_HU"_s << -1000.495L << u"-1\u00a0001\u00a0Ft"_s;
        // An amount that rounds to zero is shown without a minus sign.
        QTest::newRow("hu_HU small negative") << u"hu_HU"_s << -0.4L << u"0\u00a0Ft"_s;
        QTest::newRow("hu_HU negative cent") << u"hu_HU"_s << -0.004L << u"0\u00a0Ft"_s;
        QTest::newRow("hu_HU zero") << u"hu_HU"_s << 0.0L << u"0\u00a0Ft"_s;
        // The C locale has no currency: the bare whole amount, ungrouped.
        QTest::newRow("C") << u"C"_s << 12345.6L << u"12346"_s;
        QTest::newRow("C negative") << u"C"_s << -1234.5L << u"-1235"_s;
        QTest::newRow("C cents half up") << u"C"_s << 1000.495L << u"1001"_s;
        QTest::newRow("C below the cents half") << u"C"_s << 1000.4949L << u"1000"_s;
        QTest::newRow("C negative cents half") << u"C"_s << -1000.495L << u"-1001"_s;
    }

    void currencyText()
    {
        QFETCH(QString, locale);
        QFETCH(long double, value);
        QFETCH(QString, expected);
        // CurrencyText takes only the value, so grouping and currency come from the default
        // locale.
        QLocale::setDefault(QLocale(locale));
        QCOMPARE(CN_CommonFunctions::CurrencyText(value), expected);
    }

    // The printed-price mask groups in every locale and puts "Ft" right after the digits.
    void groupedFtText_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<long double>("value");
        QTest::addColumn<QString>("expected");

        QTest::newRow("hu_HU grouping") << u"hu_HU"_s << 12345.6L << u"12\u00a0346Ft"_s;
        QTest::newRow("hu_HU millions") << u"hu_HU"_s << 1234567.5L << u"1\u00a0234\u00a0568Ft"_s;
        // Below a thousand there is no separator; the exact thousand in a later row is the
        // smallest amount that has one.
        QTest::newRow("hu_HU below a thousand") << u"hu_HU"_s << 999.4L << u"999Ft"_s;
        QTest::newRow("hu_HU zero") << u"hu_HU"_s << 0.0L << u"0Ft"_s;
        QTest::newRow("hu_HU negative") << u"hu_HU"_s << -1234.5L << u"-1\u00a0235Ft"_s;
        // Here the C locale groups with a comma, while CurrencyText leaves the same amount
        // ungrouped as 12346.
        QTest::newRow("C grouping") << u"C"_s << 12345.6L << u"12,346Ft"_s;
        QTest::newRow("C exact thousand") << u"C"_s << 1000.0L << u"1,000Ft"_s;
        QTest::newRow("C four decimals up") << u"C"_s << 0.49996L << u"1Ft"_s;
        // Cents come first here too: 1000.495 becomes 1000.50, and so 1001.
        QTest::newRow("hu_HU cents half up") << u"hu_HU"_s << 1000.495L << u"1\u00a0001Ft"_s;
        QTest::newRow("C cents half up") << u"C"_s << 1000.495L << u"1,001Ft"_s;
        QTest::newRow("C negative cents half") << u"C"_s << -1000.495L << u"-1,001Ft"_s;
    }

    void groupedFtText()
    {
        QFETCH(QString, locale);
        QFETCH(long double, value);
        QFETCH(QString, expected);
        QLocale::setDefault(QLocale(locale));
        QCOMPARE(CN_CommonFunctions::GroupedFtText(value), expected);
    }

    // Lengths, metres and quantities as they are shown and printed: the stored number without its
    // tail of zeros, with the locale's decimal mark; anything else as it is.
    void plainNumberText_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("expected");
        QTest::newRow("hu_HU whole metres") << u"hu_HU"_s << u"3.00000"_s << u"3"_s;
        QTest::newRow("hu_HU edging length") << u"hu_HU"_s << u"3.60000"_s << u"3,6"_s;
        QTest::newRow("hu_HU area") << u"hu_HU"_s << u"0.567"_s << u"0,567"_s;
        // The fourth decimal is rounded half up, not cut: 0.5675 gives 0,568.
        QTest::newRow("hu_HU three decimals at most") << u"hu_HU"_s << u"0.5675"_s << u"0,568"_s;
        // Only zeros behind the decimal mark are dropped; those of 2400 stay, and no grouping is
        // added.
        QTest::newRow("hu_HU whole length") << u"hu_HU"_s << u"2400"_s << u"2400"_s;
        QTest::newRow("hu_HU zero") << u"hu_HU"_s << u"0.00"_s << u"0"_s;
        QTest::newRow("hu_HU negative") << u"hu_HU"_s << u"-1.50"_s << u"-1,5"_s;
        QTest::newRow("C metres") << u"C"_s << u"4.20"_s << u"4.2"_s;
        // A comma is read as the decimal mark and written back as the mark of the locale, here a
        // point.
        QTest::newRow("C comma typed") << u"C"_s << u"4,20"_s << u"4.2"_s;
        // Text that is no number comes back unchanged, without a ConversionError.
        QTest::newRow("no number") << u"hu_HU"_s << u"EGYEDI"_s << u"EGYEDI"_s;
        QTest::newRow("empty") << u"hu_HU"_s << QString() << QString();
    }

    void plainNumberText()
    {
        QFETCH(QString, locale);
        QFETCH(QString, stored);
        QFETCH(QString, expected);
        QLocale::setDefault(QLocale(locale));
        QCOMPARE(CN_CommonFunctions::PlainNumberText(stored), expected);
    }

    void currencyTextOutOfRange()
    {
        // 1e300 is far beyond any 64-bit whole amount; it must give an error, not a wrong price.
        QVERIFY_THROWS_EXCEPTION(ConversionError, CN_CommonFunctions::CurrencyText(1e300L));
        // Every ordered comparison with NaN is false, so a check that only asks whether the value
        // is above a limit would let it through.
        QVERIFY_THROWS_EXCEPTION(
            ConversionError, CN_CommonFunctions::CurrencyText(std::numeric_limits<long double>::quiet_NaN()));
        QVERIFY_THROWS_EXCEPTION(ConversionError, CN_CommonFunctions::GroupedFtText(1e300L));
    }
};

QTEST_GUILESS_MAIN(CommonNumbersTest)
#include "tst_common_numbers.moc"
