#pragma once

#include "W58Error.h"

#include <QString>

// Numbers travel as text through the store and the records; these are the only places where
// text becomes a number and back. Store numbers use a point as decimal separator in every
// locale; typed numbers may use a point or a comma.
//
// Values are long double: prices and totals are computed in extended precision, and the
// rounding to cents below decides its rare ties at the third decimal on the extended value.
// A double converts to and from long double implicitly, so callers working in double lose
// nothing but those ties. (Where long double is only as wide as double, e.g. with MSVC, the
// results are the double ones.)
namespace w58::common::CN_CommonMathFunctions {

// A text that is not a number. Callers do not catch it: the application reports it at the
// event loop and the current step ends. what() is the UTF-8 form of message().
class ConversionError : public w58::platform::W58Error
{
public:
    explicit ConversionError(const QString& message);
};

// Reads a typed or stored number: the first point counts as a decimal comma, blanks around
// are ignored; optional sign and exponent. No thousands separators, no rounding.
// Throws ConversionError for anything else, the empty text included ("1.5.2" too).
long double TextToNumber(const QString& text);

// The whole number of the text (leading blanks skipped, optional sign); -1 when the text is
// empty or anything else does not fit, trailing blanks and out-of-range values included.
qint64 TextToInteger(const QString& text);

// Rounds to cents: trunc(value / 0.01 + 0.5) * 0.01 in extended precision, i.e. half up on the
// floating-point value (an amount whose binary value lies just below the half rounds down).
// Negative values are rounded as their magnitude, so -2.346 gives -2.35.
long double RoundTo2(long double value);

// RoundTo2, then exactly two decimals and a point ("5.00", "1234.57").
QString NumberToText2(long double value);

// RoundTo2, then no decimals, a half rounded away from zero ("1235" for 1234.5).
QString NumberToWholeText(long double value);

// The value with that many decimals and a point, the last digit rounded half away from zero on
// the value's 18 significant decimal digits; no thousands separator, no exponent, never "-0".
// Infinite and undefined values are written "INF", "-INF" and "NAN".
QString NumberToTextDecimals(long double value, int decimals);

// The text with its first comma replaced by a point.
QString CommaToPoint(const QString& text);

} // namespace w58::common::CN_CommonMathFunctions
