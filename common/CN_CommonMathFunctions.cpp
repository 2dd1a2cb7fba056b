#include "CN_CommonMathFunctions.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

using namespace Qt::StringLiterals;

namespace w58::common::CN_CommonMathFunctions {

namespace {

bool IsAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Appends the ASCII digits starting at pos to out; returns how many there were.
qsizetype TakeDigits(QStringView text, qsizetype& pos, std::string& out)
{
    const qsizetype start = pos;
    while (pos < text.size() && IsAsciiDigit(text[pos]))
        out += char(text[pos++].unicode());
    return pos - start;
}

// The number in the form from_chars reads ("-12.5e3"), or "" when the text is not
// [+-]digits[,digits][(e|E)[+-]digits] with at least one digit before the exponent.
std::string CanonicalNumber(QStringView text)
{
    std::string out;
    qsizetype pos = 0;
    if (pos < text.size() && (text[pos] == u'+' || text[pos] == u'-')) {
        if (text[pos] == u'-')
            out += '-';
        ++pos;
    }
    std::string whole, fraction;
    qsizetype digits = TakeDigits(text, pos, whole);
    if (pos < text.size() && text[pos] == u',') {
        ++pos;
        digits += TakeDigits(text, pos, fraction);
    }
    if (digits == 0)
        return {};
    out += whole.empty() ? "0" : whole;
    out += '.';
    out += fraction.empty() ? "0" : fraction;
    if (pos < text.size() && (text[pos] == u'e' || text[pos] == u'E')) {
        out += 'e';
        ++pos;
        if (pos < text.size() && (text[pos] == u'+' || text[pos] == u'-'))
            out += char(text[pos++].unicode());
        if (TakeDigits(text, pos, out) == 0)
            return {};
    }
    return pos == text.size() ? out : std::string();
}

// Adds one unit in the last place to a string of decimal digits.
void IncrementDigits(std::string& digits)
{
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    digits.insert(digits.begin(), '1');
}

// The value of a canonical number ([-]digits.digits[e[+-]digits]) whose digits and power of ten
// are both exact in a long double: one multiplication or division then rounds once, as a correct
// reader does. MinGW's from_chars reads a long double to double precision only, and "2,675" would
// then round to 2.67. Nothing for longer numbers, which from_chars reads.
std::optional<long double> ExactDecimal(const std::string& number)
{
    constexpr int Bits = std::numeric_limits<long double>::digits;
    constexpr std::uint64_t Limit =
        Bits >= 64 ? std::numeric_limits<std::uint64_t>::max() : (1ULL << Bits) - 1;
    std::size_t pos = 0;
    const bool negative = !number.empty() && number[0] == '-';
    if (negative)
        ++pos;
    std::uint64_t mantissa = 0;
    int digits = 0;
    int exponent = 0;
    int zeros = 0; // zeros after the last other digit, not yet in the mantissa
    bool fraction = false;
    for (; pos < number.size() && number[pos] != 'e'; ++pos) {
        if (number[pos] == '.') {
            fraction = true;
            continue;
        }
        if (fraction)
            --exponent;
        if (number[pos] == '0') {
            if (mantissa != 0)
                ++zeros;
            continue;
        }
        for (; zeros > 0; --zeros) {
            if (++digits > 19)
                return std::nullopt;
            mantissa *= 10;
        }
        if (++digits > 19)
            return std::nullopt;
        mantissa = mantissa * 10 + std::uint64_t(number[pos] - '0');
    }
    exponent += zeros;
    if (mantissa > Limit)
        return std::nullopt;
    if (pos < number.size()) {
        const std::string_view written = std::string_view(number).substr(pos + 1);
        int power = 0;
        if (written.size() > 6 ||
            std::from_chars(written.data() + (written[0] == '+'), written.data() + written.size(), power)
                    .ec != std::errc())
            return std::nullopt;
        exponent += power;
    }
    const int magnitude = exponent < 0 ? -exponent : exponent;
    std::uint64_t fives = 1;
    for (int i = 0; i < magnitude; ++i) {
        if (fives > Limit / 5)
            return std::nullopt;
        fives *= 5;
    }
    const long double scale = std::ldexp(static_cast<long double>(fives), magnitude);
    long double value = static_cast<long double>(mantissa);
    value = exponent < 0 ? value / scale : value * scale;
    return negative ? -value : value;
}

} // namespace

ConversionError::ConversionError(const QString& message) : W58Error(message) {}

long double TextToNumber(const QString& text)
{
    QString commaText = text;
    if (const qsizetype point = commaText.indexOf(u'.'); point >= 0)
        commaText[point] = u',';
    // Parsed by hand and read with from_chars: neither QLocale nor the C library locale may
    // change what a stored number means.
    const std::string number = CanonicalNumber(QStringView(commaText).trimmed());
    long double value = 0;
    if (!number.empty()) {
        if (const std::optional<long double> exact = ExactDecimal(number))
            return *exact;
        const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
        if (error == std::errc() && end == number.data() + number.size())
            return value;
    }
    throw ConversionError(u"'%1' nem érvényes szám."_s.arg(text));
}

qint64 TextToInteger(const QString& text)
{
    qsizetype pos = 0;
    while (pos < text.size() && text[pos].isSpace())
        ++pos;
    const QStringView number = QStringView(text).mid(pos);
    qsizetype digit = !number.isEmpty() && (number[0] == u'+' || number[0] == u'-') ? 1 : 0;
    if (digit == number.size())
        return -1;
    for (; digit < number.size(); ++digit) {
        if (!IsAsciiDigit(number[digit]))
            return -1;
    }
    bool ok = false;
    const qint64 value = number.toLongLong(&ok);
    return ok ? value : -1;
}

long double RoundTo2(long double value)
{
    // The plain formula would move negative amounts towards zero by up to a cent.
    if (value < 0)
        return -RoundTo2(-value);
    return std::trunc(value / 0.01L + 0.5L) * 0.01L;
}

QString NumberToText2(long double value)
{
    return NumberToTextDecimals(RoundTo2(value), 2);
}

QString NumberToWholeText(long double value)
{
    return NumberToTextDecimals(RoundTo2(value), 0);
}

QString NumberToTextDecimals(long double value, int decimals)
{
    if (std::isnan(value))
        return u"NAN"_s;
    if (std::isinf(value))
        return value < 0 ? u"-INF"_s : u"INF"_s;
    decimals = std::max(decimals, 0);

    // The 18 significant digits d.ddddddddddddddddde±x; digit i has the weight 10^(x - i).
    constexpr int Significant = 18;
    char buffer[64];
    const char* const end = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                          std::chars_format::scientific, Significant - 1)
                                .ptr;
    const std::string_view scientific(buffer, std::size_t(end - buffer));
    const std::size_t e = scientific.find('e');
    const std::string digits =
        std::string(scientific.substr(0, 1)) + std::string(scientific.substr(2, e - 2));
    const std::string_view exponentText = scientific.substr(scientific[e + 1] == '+' ? e + 2 : e + 1);
    int exponent = 0;
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);

    // Keep the digits down to 10^-decimals; the next one decides the rounding.
    const int keep = exponent + decimals + 1;
    std::string units; // the result in units of 10^-decimals
    if (keep <= 0) {
        units = keep == 0 && digits[0] >= '5' ? "1" : "0";
    } else if (keep >= Significant) {
        units = digits + std::string(keep - Significant, '0');
    } else {
        units = digits.substr(0, keep);
        if (digits[keep] >= '5')
            IncrementDigits(units);
    }
    if (units.size() < std::size_t(decimals) + 1)
        units.insert(0, decimals + 1 - units.size(), '0');
    const std::size_t wholeDigits = units.size() - decimals;
    const std::size_t firstDigit = std::min(units.find_first_not_of('0'), wholeDigits - 1);

    QString text;
    if (value < 0 && units.find_first_not_of('0') != std::string::npos)
        text += u'-';
    text += QLatin1StringView(units.data() + firstDigit, qsizetype(wholeDigits - firstDigit));
    if (decimals > 0) {
        text += u'.';
        text += QLatin1StringView(units.data() + wholeDigits, decimals);
    }
    return text;
}

QString CommaToPoint(const QString& text)
{
    QString result = text;
    if (const qsizetype comma = result.indexOf(u','); comma >= 0)
        result[comma] = u'.';
    return result;
}

} // namespace w58::common::CN_CommonMathFunctions
