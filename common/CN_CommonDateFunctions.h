#pragma once

#include <QDateTime>
#include <QString>

// Date and time stamps in local time: "2009.03.05." (11 characters) and "2009.03.05. 14:07"
// (17 characters). Catalogue versions have the date-stamp form and compare as plain texts.
namespace w58::common::CN_CommonDateFunctions {

QString DateStamp();
QString DateStamp(const QDateTime& moment);

QString TimeStamp();
QString TimeStamp(const QDateTime& moment);

} // namespace w58::common::CN_CommonDateFunctions
