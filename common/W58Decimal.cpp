/*
 * Does signed decimal arithmetic exactly, on strings of digits instead of binary fractions. A
 * value is m_digits read as a whole number times 10^-m_scale, plus a sign: 12.50 is "1250" with
 * scale 2, and zero is an empty string. The factories and operators compute digits and scale with
 * the magnitude helpers and pass them to the private constructor, where Normalize restores that
 * form. Addition, subtraction and multiplication lose nothing; Rounded and DividedBy drop digits,
 * rounding a half away from zero.
 */
#include "W58Decimal.h"

#include "CN_CommonMathFunctions.h"

#include <QLocale>
#include <algorithm>
#include <charconv>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace w58::common {

namespace {

// Magnitudes are strings of ASCII digits, most significant first.

void StripLeadingZeros(std::string& digits)
{
    // A text of zeros only has no first digit to keep and becomes empty, the form the other
    // helpers take for zero.
    const std::size_t first = digits.find_first_not_of('0');
    digits.erase(0, first == std::string::npos ? digits.size() : first);
}

int CompareMagnitudes(const std::string& a, const std::string& b)
{
    // The longer magnitude is the larger one only because neither has leading zeros; "099" would
    // otherwise rank above "12".
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    const int c = a.compare(b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

std::string AddMagnitudes(const std::string& a, const std::string& b)
{
    std::string sum;
    sum.reserve(std::max(a.size(), b.size()) + 1);
    int carry = 0;
    // Runs from the last digits and goes on while a carry is left: 95 + 7 writes 2, then 0, then
    // the final 1, and reversed that is "102". An empty operand adds nothing.
    for (std::size_t i = 0; i < a.size() || i < b.size() || carry; ++i) {
        int d = carry;
        if (i < a.size())
            d += a[a.size() - 1 - i] - '0';
        if (i < b.size())
            d += b[b.size() - 1 - i] - '0';
        sum.push_back(char('0' + d % 10));
        carry = d / 10;
    }
    std::reverse(sum.begin(), sum.end());
    StripLeadingZeros(sum);
    return sum;
}

// a − b for a ≥ b.
std::string SubtractMagnitudes(const std::string& a, const std::string& b)
{
    std::string difference;
    difference.reserve(a.size());
    int borrow = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        int d = (a[a.size() - 1 - i] - '0') - borrow;
        if (i < b.size())
            d -= b[b.size() - 1 - i] - '0';
        // A negative digit borrows ten from the next place: in 52 − 7 the units give −5, written
        // as 5, and the tens become 5 − 1 = 4.
        borrow = d < 0 ? 1 : 0;
        difference.push_back(char('0' + d + 10 * borrow));
    }
    std::reverse(difference.begin(), difference.end());
    StripLeadingZeros(difference);
    return difference;
}

std::string MultiplyMagnitudes(const std::string& a, const std::string& b)
{
    if (a.empty() || b.empty())
        return {};
    // A product never has more digits than both factors together. The cells first collect plain
    // sums, and the carries are settled afterwards from the right: 25 · 4 gives 0, 8, 20, then 1,
    // 0, 0.
    std::vector<int> cells(a.size() + b.size(), 0);
    for (std::size_t i = 0; i < a.size(); ++i)
        for (std::size_t j = 0; j < b.size(); ++j)
            cells[i + j + 1] += (a[i] - '0') * (b[j] - '0');
    for (std::size_t k = cells.size() - 1; k > 0; --k) {
        cells[k - 1] += cells[k] / 10;
        cells[k] %= 10;
    }
    std::string product;
    product.reserve(cells.size());
    for (int c : cells)
        product.push_back(char('0' + c));
    StripLeadingZeros(product);
    return product;
}

// Long division of magnitudes; the divisor is not zero.
std::string DivideMagnitudes(const std::string& dividend, const std::string& divisor, std::string& remainder)
{
    std::string quotient;
    remainder.clear();
    for (char digit : dividend) {
        remainder.push_back(digit);
        StripLeadingZeros(remainder);
        char q = '0';
        // The remainder is below the divisor before a digit is appended, so at most nine
        // subtractions follow and q stays a digit. An empty divisor would never end this loop.
        while (CompareMagnitudes(remainder, divisor) >= 0) {
            remainder = SubtractMagnitudes(remainder, divisor);
            ++q;
        }
        quotient.push_back(q);
    }
    StripLeadingZeros(quotient);
    return quotient;
}

std::string WithZeros(std::string digits, int zeros)
{
    // Zero stays empty; appended zeros would make it look like a number with digits. The count
    // must not be negative.
    if (!digits.empty())
        digits.append(std::size_t(zeros), '0');
    return digits;
}

// Zero, the empty string, becomes "1", and "999" grows to "1000".
void Increment(std::string& digits)
{
    digits = AddMagnitudes(digits, "1");
}

} // namespace

// Takes digits with leading zeros, a negative scale or a minus on zero, so callers need not tidy
// their results.
Decimal::Decimal(std::string digits, int scale, bool negative)
    : m_digits(std::move(digits)), m_scale(scale), m_negative(negative)
{
    Normalize();
}

void Decimal::Normalize()
{
    StripLeadingZeros(m_digits);
    // A negative scale means zeros before the point: "12e2" arrives as 12 with scale −2 and
    // becomes 1200 with scale 0.
    if (m_scale < 0) {
        m_digits = WithZeros(m_digits, -m_scale);
        m_scale = 0;
    }
    if (m_digits.empty())
        m_negative = false;
}

// Accepts one point or comma as the decimal mark, so "1,234" is 1.234 and "1,234.5" is refused at
// its second mark. ".5" and "5." are numbers. Any other text gives nullopt and no exception.
std::optional<Decimal> Decimal::Parse(QStringView text)
{
    text = text.trimmed();
    qsizetype pos = 0;
    bool negative = false;
    if (pos < text.size() && (text[pos] == u'+' || text[pos] == u'-'))
        negative = text[pos++] == u'-';
    std::string digits;
    int fraction = 0;
    int digitCount = 0;
    bool separator = false;
    for (; pos < text.size(); ++pos) {
        const QChar c = text[pos];
        if (c >= u'0' && c <= u'9') {
            digits.push_back(char(c.unicode()));
            ++digitCount;
            if (separator)
                ++fraction;
        } else if ((c == u'.' || c == u',') && !separator) {
            separator = true;
        } else {
            break;
        }
    }
    // Counts digits rather than testing the value, so "0" passes while "-" and "." do not.
    if (digitCount == 0)
        return std::nullopt;
    int exponent = 0;
    if (pos < text.size() && (text[pos] == u'e' || text[pos] == u'E')) {
        ++pos;
        bool negativeExponent = false;
        if (pos < text.size() && (text[pos] == u'+' || text[pos] == u'-'))
            negativeExponent = text[pos++] == u'-';
        const qsizetype start = pos;
        while (pos < text.size() && text[pos] >= u'0' && text[pos] <= u'9') {
            // No store number comes near this; it keeps a hostile text from asking for a
            // magnitude of millions of digits.
            exponent = exponent * 10 + (text[pos++].unicode() - u'0');
            // Tested after each digit, so the int cannot overflow however long the exponent is.
            if (exponent > 400)
                return std::nullopt;
        }
        if (pos == start)
            return std::nullopt;
        if (negativeExponent)
            exponent = -exponent;
    }
    if (pos != text.size())
        return std::nullopt;
    // The exponent shifts the point: "1.25e1" has digits 125, two of them decimals, and scale 2 −
    // 1 = 1, which is 12.5.
    return Decimal(std::move(digits), fraction - exponent, negative);
}

// Unlike Parse, reads a blank text as zero and throws for one that is no number.
Decimal Decimal::FromStore(const QString& text)
{
    if (text.trimmed().isEmpty())
        return Decimal();
    if (std::optional<Decimal> value = Parse(text))
        return *value;
    throw CN_CommonMathFunctions::ConversionError(u"'%1' nem érvényes szám"_s.arg(text));
}

Decimal Decimal::FromInteger(qint64 value)
{
    const bool negative = value < 0;
    // The magnitude as unsigned, so the lowest qint64 has one too.
    const quint64 magnitude = negative ? quint64(0) - quint64(value) : quint64(value);
    return Decimal(std::to_string(magnitude), 0, negative);
}

Decimal Decimal::FromDouble(double value)
{
    // The shortest text that reads back as the same double, so 0.1 becomes exactly 0.1 and not its
    // long binary expansion. Infinite and undefined values give no digits and end in the
    // exception.
    const QString text = QString::number(value, 'g', QLocale::FloatingPointShortest);
    if (std::optional<Decimal> parsed = Parse(text))
        return *parsed;
    throw CN_CommonMathFunctions::ConversionError(u"'%1' nem érvényes szám"_s.arg(text));
}

Decimal operator+(const Decimal& a, const Decimal& b)
{
    // Both are brought to the larger scale first, so that the digits line up: 1.5 + 0.25 is 150 +
    // 25 = 175 with scale 2.
    const int scale = std::max(a.m_scale, b.m_scale);
    const std::string x = WithZeros(a.m_digits, scale - a.m_scale);
    const std::string y = WithZeros(b.m_digits, scale - b.m_scale);
    if (a.m_negative == b.m_negative)
        return Decimal(AddMagnitudes(x, y), scale, a.m_negative);
    // With opposite signs the smaller magnitude is taken from the larger, as SubtractMagnitudes
    // requires, and the larger one gives the sign.
    if (CompareMagnitudes(x, y) >= 0)
        return Decimal(SubtractMagnitudes(x, y), scale, a.m_negative);
    return Decimal(SubtractMagnitudes(y, x), scale, b.m_negative);
}

Decimal operator-(const Decimal& a, const Decimal& b)
{
    Decimal negated = b;
    negated.m_negative = !b.m_negative;
    // Takes the minus off again when b is zero.
    negated.Normalize();
    return a + negated;
}

Decimal operator*(const Decimal& a, const Decimal& b)
{
    // The scales add up: 1.2 · 0.05 is 12 · 5 = 60 with scale 3, that is 0.060.
    return Decimal(MultiplyMagnitudes(a.m_digits, b.m_digits), a.m_scale + b.m_scale,
                   a.m_negative != b.m_negative);
}

Decimal Decimal::Rounded(int decimals) const
{
    if (decimals < 0)
        throw std::invalid_argument("negative decimal count");
    // Nothing to drop; the result may keep fewer decimals than asked for, and ToText adds the
    // missing zeros.
    if (m_scale <= decimals)
        return *this;
    const std::size_t cut = std::size_t(m_scale - decimals);
    // 2.675 to two decimals keeps 267, drops the 5 and becomes 2.68. If all digits are dropped,
    // kept is empty: 0.06 to one decimal still rounds up to 0.1, while 0.006 has a zero in the
    // deciding place and gives 0.
    std::string kept = m_digits.size() > cut ? m_digits.substr(0, m_digits.size() - cut) : std::string();
    // The most significant dropped digit decides: 5 or more is at least half a unit.
    const char firstDropped = m_digits.size() >= cut ? m_digits[m_digits.size() - cut] : '0';
    if (firstDropped >= '5')
        Increment(kept);
    return Decimal(std::move(kept), decimals, m_negative);
}

Decimal Decimal::DividedBy(const Decimal& divisor, int decimals) const
{
    if (divisor.IsZero())
        throw std::domain_error("division by zero");
    if (decimals < 0)
        throw std::invalid_argument("negative decimal count");
    // (A·10^-a) / (B·10^-b) · 10^d = A·10^(d−a+b) / B: the quotient's digits as a whole division.
    const int shift = decimals - m_scale + divisor.m_scale;
    const std::string numerator = shift >= 0 ? WithZeros(m_digits, shift) : m_digits;
    // For a negative shift the divisor is lengthened instead of cutting the dividend, so the
    // remainder stays exact: 1.2345 / 1 to two decimals is 12345 / 100.
    const std::string denominator = shift >= 0 ? divisor.m_digits : WithZeros(divisor.m_digits, -shift);
    std::string remainder;
    std::string quotient = DivideMagnitudes(numerator, denominator, remainder);
    // Twice the remainder against the divisor tells whether at least half a unit is left: 2 / 3 to
    // two decimals is 200 / 3 = 66, remainder 2, and 4 ≥ 3 makes it 0.67.
    if (CompareMagnitudes(AddMagnitudes(remainder, remainder), denominator) >= 0)
        Increment(quotient);
    return Decimal(std::move(quotient), decimals, m_negative != divisor.m_negative);
}

QString Decimal::ToText(int decimals) const
{
    const Decimal r = Rounded(decimals);
    std::string digits = WithZeros(r.m_digits, decimals - r.m_scale);
    // Leaves at least one digit before the point: 0.05 has only "5", filled up to "005" and
    // written "0.05". Zero, with no digits, becomes "0.00" the same way.
    if (digits.size() < std::size_t(decimals) + 1)
        digits.insert(0, std::size_t(decimals) + 1 - digits.size(), '0');
    if (decimals > 0)
        digits.insert(digits.size() - std::size_t(decimals), 1, '.');
    // Uses the sign after rounding, so −0.001 to two decimals is "0.00" without a minus.
    if (r.m_negative)
        digits.insert(0, 1, '-');
    return QString::fromLatin1(digits.data(), qsizetype(digits.size()));
}

long double Decimal::ToLongDouble() const
{
    // Written with its own scale, so no digit is rounded away before the conversion.
    const std::string text = ToText(m_scale).toStdString();
    long double value = 0;
    // from_chars reads the point in every locale; the C library's strtold would not.
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

std::strong_ordering operator<=>(const Decimal& a, const Decimal& b)
{
    // Compares values, not their stored form: 1.5 and 1.50 differ in digits and scale but come out
    // equal.
    const Decimal difference = a - b;
    if (difference.IsZero())
        return std::strong_ordering::equal;
    return difference.IsNegative() ? std::strong_ordering::less : std::strong_ordering::greater;
}

} // namespace w58::common
