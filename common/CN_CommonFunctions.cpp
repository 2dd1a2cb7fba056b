#include "CN_CommonFunctions.h"
#include "CN_CommonMathFunctions.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>

#include <cmath>

using namespace Qt::StringLiterals;

namespace CN_CommonFunctions {

FileError::FileError(const QString& message) : W58Error(message) {}

namespace {

// Four decimals in a 64-bit integer, as the currency type of the price lists holds them, then
// whole units with a half away from zero.
qint64 WholeCurrencyUnits(long double value)
{
    const long double scaled = value * 10000.0L;
    if (!(std::fabs(scaled) < 0x1p62L)) {
        throw CN_CommonMathFunctions::ConversionError(u"A(z) %1 érték nem alakítható pénzösszeggé."_s.arg(
            CN_CommonMathFunctions::NumberToTextDecimals(value, 2)));
    }
    const qint64 units = std::llrint(scaled); // the default rounding mode: nearest, ties to even
    return (units < 0 ? units - 5000 : units + 5000) / 10000;
}

} // namespace

QString CurrencyText(long double value)
{
    return QLocale().toCurrencyString(qlonglong(WholeCurrencyUnits(value)));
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

} // namespace CN_CommonFunctions
