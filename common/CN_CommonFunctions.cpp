#include "CN_CommonFunctions.h"

#include "CN_CommonMathFunctions.h"
#include "W58Decimal.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>

#include <cmath>

using namespace Qt::StringLiterals;

namespace w58::common::CN_CommonFunctions {

FileError::FileError(const QString& message) : W58Error(message) {}

namespace {

// An amount as it is shown: to cents first, as every amount of the program is rounded, then to
// whole units with a half away from zero. Rounding straight to whole units would show 1000.495
// as 1000 where its cents, 1000.50, make 1001.
qint64 WholeCurrencyUnits(long double value)
{
    if (!(std::fabs(value) < 0x1p62L / 10000.0L)) {
        throw CN_CommonMathFunctions::ConversionError(u"A(z) %1 érték nem alakítható pénzösszeggé."_s.arg(
            CN_CommonMathFunctions::NumberToTextDecimals(value, 2)));
    }
    // The rounded amount is a whole number of cents up to the last bits of its binary form.
    const qint64 cents = std::llround(CN_CommonMathFunctions::RoundTo2(value) * 100.0L);
    return (cents < 0 ? cents - 50 : cents + 50) / 100;
}

} // namespace

QString CurrencyText(long double value)
{
    return QLocale().toCurrencyString(qlonglong(WholeCurrencyUnits(value)));
}

QString CurrencyText(const Decimal& value)
{
    return CurrencyText(value.ToLongDouble());
}

QString GroupedFtText(long double value)
{
    const qint64 whole = WholeCurrencyUnits(value);
    const QLocale locale;
    // Grouped by hand: the C locale leaves group separators out unless asked, the mask groups always.
    QString digits = QString::number(whole < 0 ? -whole : whole);
    for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, locale.groupSeparator());
    return (whole < 0 ? locale.negativeSign() : QString()) + digits + u"Ft"_s;
}

QString PlainNumberText(const QString& stored)
{
    const auto number = Decimal::Parse(stored);
    if (!number)
        return stored;
    // Three decimals hold every length and quantity the catalogues have (0.567 m²).
    QString text = number->ToText(3);
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    return text.replace(u'.', QLocale().decimalPoint());
}

QString PasswordDigest(const QString& password)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(password.toUtf8(), QCryptographicHash::Md5).toHex().toUpper());
}

void CopyFileContents(const QString& sourcePath, const QString& destinationPath)
{
    const QString source = QDir::toNativeSeparators(sourcePath);
    const QString destination = QDir::toNativeSeparators(destinationPath);
    QFile in(sourcePath);
    if (!in.open(QIODevice::ReadOnly))
        throw FileError(u"A(z) %1 fájl nem nyitható meg olvasásra."_s.arg(source));
    // Written beside the destination and renamed over it at the end: a catalogue or order
    // store is never left half-copied.
    QSaveFile out(destinationPath);
    if (!out.open(QIODevice::WriteOnly))
        throw FileError(u"A(z) %1 fájl nem hozható létre."_s.arg(destination));
    char buffer[64 * 1024];
    for (;;) {
        const qint64 count = in.read(buffer, sizeof buffer);
        if (count < 0)
            throw FileError(u"A(z) %1 fájl olvasása nem sikerült."_s.arg(source));
        if (count == 0)
            break;
        if (out.write(buffer, count) != count)
            break; // commit() reports it
    }
    // Windows renames nothing over a file that is open, and the source may be the destination.
    in.close();
    if (!out.commit())
        throw FileError(u"A(z) %1 fájl írása nem sikerült."_s.arg(destination));
}

void DeleteFilesByMask(const QString& folder, const QString& mask)
{
    // The mask names files of this one folder: a separator could reach outside it, and an
    // empty mask or folder would mean every file, or the working folder.
    if (mask.trimmed().isEmpty() || mask.contains(u'/') || mask.contains(u'\\') || folder.isEmpty())
        return;
    QString path = QDir::fromNativeSeparators(folder);
    if (path.size() > 1 && path.endsWith(u'\\'))
        path.chop(1);
    const QDir dir(path);
    // Without QDir::CaseSensitive the mask ignores case, as it does on Windows.
    const QStringList names =
        dir.entryList({mask}, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        const QString file = dir.filePath(name);
        if (QFile::remove(file))
            continue;
        // Clearing the permissions of a link would change its target, which may lie elsewhere.
        if (!QFileInfo(file).isSymLink()) {
            QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                            QFileDevice::ReadUser | QFileDevice::WriteUser);
            QFile::remove(file); // what still cannot be deleted stays
        }
    }
}

} // namespace w58::common::CN_CommonFunctions
