#include "W58TextSearch.h"

#include <QCollator>
#include <QLocale>

#include <mutex>

namespace w58::common {

namespace {

bool IsAscii(QStringView text)
{
    for (const QChar c : text) {
        if (c.unicode() >= 0x80)
            return false;
    }
    return true;
}

} // namespace

QString SearchKey(QStringView text)
{
    // Most names of the store are plain ASCII: no decomposition needed.
    if (IsAscii(text)) {
        QString key(text.size(), Qt::Uninitialized);
        QChar* out = key.data();
        for (const QChar c : text)
            *out++ = (c >= u'A' && c <= u'Z') ? QChar(c.unicode() + 32) : c;
        return key;
    }
    const QString decomposed = text.toString().normalized(QString::NormalizationForm_D);
    QString bare;
    bare.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        if (c.category() != QChar::Mark_NonSpacing)
            bare.append(c);
    }
    // Case folding after the marks are gone: the folded forms of the base letters are plain.
    return bare.toCaseFolded().normalized(QString::NormalizationForm_C);
}

bool BeginsWithTyped(QStringView stored, QStringView typed)
{
    return SearchKey(stored).startsWith(SearchKey(typed));
}

QString PrefixEnd(QStringView key)
{
    QList<uint> points = key.toUcs4();
    while (!points.isEmpty()) {
        uint last = points.takeLast();
        if (last >= 0x10FFFF)
            continue; // nothing above it: the text without it, made one larger, bounds the range
        ++last;
        if (last >= 0xD800 && last <= 0xDFFF) // no character there; UTF-8 orders them as absent
            last = 0xE000;
        points.append(last);
        return QString::fromUcs4(reinterpret_cast<const char32_t*>(points.constData()), points.size());
    }
    return QString();
}

int HungarianCompare(QStringView a, QStringView b)
{
    // One collator for the run; comparing through it is serialised (the store connection's
    // statements are anyway).
    static QCollator collator(QLocale(QLocale::Hungarian, QLocale::Hungary));
    static std::mutex lock;
    std::lock_guard guard(lock);
    return collator.compare(a, b);
}

} // namespace w58::common
