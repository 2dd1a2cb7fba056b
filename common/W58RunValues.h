#pragma once

#include <QString>

namespace w58::common {

// The values of the run, held from log-in to the end of the program and read by many windows.
struct W58RunValues
{
    QString currentUserId = QStringLiteral("0"); // written into rogzitette of every new row
    QString currentUserName;
    QString customerCode;     // the first three digits of the card number, without leading zeros
    QString materialsVersion; // w58_info row 1, alapanyag_katalogus_verzio, read at start
    QString forestVersion;    // w58_info_forest row 1, forest_katalogus_verzio, read at start
};

// The one instance of the run (main thread).
W58RunValues& RunValues();

} // namespace w58::common
