#include "W58RunValues.h"

namespace w58::common {

TW58RunValues& RunValues()
{
    static TW58RunValues values;
    return values;
}

} // namespace w58::common
