#pragma once

#include <QChar>
#include <QLocale>
#include <QString>

namespace w58::common {

// Input styles of the labelled edit; the values are the stored ones.
enum TInputStyle { isText = 0, isInteger = 1, isFloat = 2, isFloat_2_decimals = 3, isCurrency = 4 };

// The text rules of the labelled edit as plain functions, so that the edit, paste and the
// tests share one definition.
namespace ZelkaInputRules {

// The character keys a style accepts, given the text the character goes into: the edit's text
// without its selection, which the character replaces (the caret does not matter). '\b' is
// Backspace, '\r' Enter. isText accepts everything.
// isFloat and isFloat_2_decimals: a minus only into an empty text; a comma or a point only
// after something and only when the text has no decimal mark yet.
bool AcceptsCharacter(TInputStyle style, const QString& text, QChar character);

// Whether the stores can keep the text exactly, in every style: well-formed UTF-16, so no lone
// surrogate (half of a character outside the basic plane has no UTF-8 form). Edits refuse a
// change whose result is not.
bool IsStorableText(QStringView text);

// The two-decimal form of a typed number: "" -> "0.00", "5" -> "5.00", "5." -> "5.00",
// "5,5" -> "5.50", "5.128" -> "5.13" (rounded to cents, half up). Throws
// CN_CommonMathFunctions::ConversionError when more than two decimals follow a text that is
// not a number.
QString NormalisedTwoDecimals(const QString& text);

// The whole-number grouping of an amount in the locale: thousands separated by the locale's
// group separator, no decimals, no currency symbol ("12 346 Ft" -> "12 346" in hu_HU).
// Group separators, blanks and the currency symbol are ignored when reading; a decimal mark
// may be the locale's or a point. "" and "0" stay as they are; a text that is no number is
// returned unchanged.
QString RegroupedCurrency(const QString& text, const QLocale& locale = QLocale());

} // namespace ZelkaInputRules

} // namespace w58::common
