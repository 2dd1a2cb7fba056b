#include "CN_CommonDateFunctions.h"

using namespace Qt::StringLiterals;

namespace w58::common::CN_CommonDateFunctions {

// Format strings are read with the C locale, so the digits are ASCII in every locale.
QString DateStamp()
{
    return DateStamp(QDateTime::currentDateTime());
}

QString DateStamp(const QDateTime& moment)
{
    return moment.toLocalTime().toString(u"yyyy.MM.dd."_s);
}

QString TimeStamp()
{
    return TimeStamp(QDateTime::currentDateTime());
}

QString TimeStamp(const QDateTime& moment)
{
    return moment.toLocalTime().toString(u"yyyy.MM.dd. HH:mm"_s);
}

} // namespace w58::common::CN_CommonDateFunctions
