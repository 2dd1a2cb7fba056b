#include "ZelkaInputRules.h"

#include "CN_CommonMathFunctions.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace w58::common {

namespace ZelkaInputRules {

namespace {

bool IsDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool IsBackspaceOrEnter(QChar c)
{
    return c == u'\b' || c == u'\r';
}

} // namespace

bool AcceptsCharacter(TInputStyle style, const QString& text, QChar c)
{
    switch (style) {
    case isText:
        return true;
    case isInteger:
    case isCurrency:
        return IsDigit(c) || IsBackspaceOrEnter(c);
    case isFloat:
    case isFloat_2_decimals:
        // One decimal mark at most, never first; a sign only first.
        if (c == u'-')
            return text.isEmpty();
        if (c == u',' || c == u'.')
            return !text.isEmpty() && !text.contains(u',') && !text.contains(u'.');
        return IsDigit(c) || IsBackspaceOrEnter(c);
    }
    return false;
}

bool IsStorableText(QStringView text)
{
    return text.isValidUtf16();
}

QString NormalisedTwoDecimals(const QString& text)
{
    QString t = text;
    if (const qsizetype comma = t.indexOf(u','); comma >= 0)
        t[comma] = u'.';
    if (t.isEmpty())
        return u"0.00"_s;
    const qsizetype point = t.indexOf(u'.');
    if (point < 0)
        return t + u".00"_s;
    const qsizetype decimals = t.size() - point - 1;
    if (decimals == 0)
        return t + u"00"_s;
    if (decimals == 1)
        return t + u"0"_s;
    if (decimals > 2)
        return CN_CommonMathFunctions::NumberToText2(CN_CommonMathFunctions::TextToNumber(t));
    return t;
}

QString RegroupedCurrency(const QString& text, const QLocale& locale)
{
    if (text.isEmpty() || text == u"0"_s)
        return text;

    // What a currency text may carry besides the number: its symbol, grouping and blanks.
    QString number = text;
    for (const QString& symbol : {locale.currencySymbol(QLocale::CurrencySymbol),
                                  locale.currencySymbol(QLocale::CurrencyIsoCode), u"¤"_s}) {
        if (!symbol.isEmpty())
            number.remove(symbol);
    }
    number.remove(locale.groupSeparator());
    number.removeIf([](QChar c) { return c.isSpace() || c == QChar(0x00A0) || c == QChar(0x202F); });

    bool ok = false;
    double value = locale.toDouble(number, &ok);
    if (!ok) {
        // A store number set by the program ("2400.00") reads in every locale.
        const QLocale c = QLocale::c();
        value = c.toDouble(CN_CommonMathFunctions::CommaToPoint(number), &ok);
    }
    if (!ok || !(std::fabs(value) < 1e15))
        return text;

    const long long whole = std::llround(value);
    // Grouped by hand: the C locale omits group separators by default, and "###,###" must
    // group in every locale. Zero is written "0", so an amount of nothing stays readable.
    QString digits = QString::number(whole < 0 ? -whole : whole);
    for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, locale.groupSeparator());
    return whole < 0 ? locale.negativeSign() + digits : digits;
}

} // namespace ZelkaInputRules

} // namespace w58::common
