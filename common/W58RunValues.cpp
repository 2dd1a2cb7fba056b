#include "W58RunValues.h"

TW58RunValues& RunValues()
{
    static TW58RunValues values;
    return values;
}
