#pragma once

#include "W58Decimal.h"
#include "W58Error.h"

#include <QString>

namespace w58::common::CN_CommonFunctions {

// A file that could not be read or written. what() is the UTF-8 form of message().
class FileError : public w58::platform::W58Error
{
public:
    explicit FileError(const QString& message);
};

// The amount in the currency format of the default QLocale (symbol, its place, grouping) with
// no decimals: first rounded to cents (RoundTo2), then to whole units, a half away from zero,
// so 1000.495 shows as 1001. hu_HU: 12345.6 gives "12 346 Ft" (no-break spaces).
// Throws CN_CommonMathFunctions::ConversionError for an undefined value or one beyond the
// fixed-point range.
QString CurrencyText(long double value);
QString CurrencyText(const Decimal& value);

// The "#,##Ft" mask of printed prices: the whole amount rounded as CurrencyText does, grouped in
// thousands with the default QLocale's group separator (the C locale's comma too) and "Ft" right
// after it, without a blank. hu_HU: 12345.6 gives "12 346Ft" (a no-break space); C: "12,346Ft".
// Zero is "0Ft", so an empty price still reads as an amount. Throws like CurrencyText.
QString GroupedFtText(long double value);

// A stored number as a length, metres or a quantity reads: rounded to three decimals, without
// trailing zeros, with the default QLocale's decimal mark ("3.60000" gives "3,6" in hu_HU, "700"
// stays "700"). A text that is no number is given back as it is.
QString PlainNumberText(const QString& stored);

// MD5 of the password's UTF-8 bytes as 32 uppercase hexadecimal digits.
QString PasswordDigest(const QString& password);

// Copies the whole content of source over destination (created or replaced). The destination
// is replaced only once the copy is complete, so a failed copy leaves it as it was.
// Throws FileError when the source cannot be read or the destination cannot be written.
void CopyFileContents(const QString& sourcePath, const QString& destinationPath);

// Deletes the files of folder (hidden and read-only ones too, not sub-folders) whose names
// match the wildcard mask, such as "oldal.*"; the folder may end in "/" or "\". A file that
// cannot be deleted has its permissions cleared and is tried once more, then left alone.
// A mask with a path separator, or an empty folder or mask, deletes nothing.
void DeleteFilesByMask(const QString& folder, const QString& mask);

} // namespace w58::common::CN_CommonFunctions
