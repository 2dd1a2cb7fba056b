#pragma once

#include <QString>
#include <QStringView>
#include <compare>
#include <optional>
#include <string>

namespace w58::common {

// An exact decimal number: a sign, a magnitude of any length and a count of decimals. Front
// line values are stored with 20 decimals, far more than a binary float carries, so they are
// computed here digit by digit: 127.00 × 1.500 is 190.5 exactly, and its stored text is
// 190.50000000000000000000, not the noise of the nearest double.
class Decimal
{
public:
    Decimal() = default; // zero

    // [+-]digits[(.|,)digits][(e|E)[+-]digits], blanks around ignored; nothing for anything
    // else, the empty text included.
    static std::optional<Decimal> Parse(QStringView text);
    // A number read from a store column: empty (a column left blank) is 0; a text that is no
    // number throws CN_CommonMathFunctions::ConversionError.
    static Decimal FromStore(const QString& text);
    static Decimal FromInteger(qint64 value);
    // The shortest decimal that reads back as the double (1.0 gives 1, 0.1 gives 0.1), so a
    // factor such as the price multiplier adds no binary tail. Throws ConversionError for
    // infinite and undefined values.
    static Decimal FromDouble(double value);

    friend Decimal operator+(const Decimal& a, const Decimal& b);
    friend Decimal operator-(const Decimal& a, const Decimal& b);
    friend Decimal operator*(const Decimal& a, const Decimal& b);
    Decimal& operator+=(const Decimal& other) { return *this = *this + other; }

    // Rounded to that many decimals, a half away from zero (0.2835 gives 0.284, -0.005 gives -0.01).
    Decimal Rounded(int decimals) const;
    // This divided by the divisor, rounded to that many decimals, a half away from zero.
    // Throws std::domain_error for a zero divisor.
    Decimal DividedBy(const Decimal& divisor, int decimals) const;

    // Rounded as above and written with exactly that many decimals and a point; no exponent,
    // never "-0".
    QString ToText(int decimals) const;
    // For display only (currency texts); the nearest long double.
    long double ToLongDouble() const;

    bool IsZero() const { return m_digits.empty(); }
    bool IsNegative() const { return m_negative; }

    friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b);
    friend bool operator==(const Decimal& a, const Decimal& b) { return (a <=> b) == 0; }

private:
    Decimal(std::string digits, int scale, bool negative);
    void Normalize();

    std::string m_digits; // the magnitude's decimal digits, most significant first, no leading zeros; "" is 0
    int m_scale = 0;      // value = ±m_digits × 10^-m_scale
    bool m_negative = false;
};

} // namespace w58::common

namespace w58 {
// The project's amount type.
using common::Decimal;
} // namespace w58
