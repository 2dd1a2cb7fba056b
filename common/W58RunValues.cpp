/*
 * Builds the run's shared values on first use, handing out references.
 */
#include "W58RunValues.h"

namespace w58::common {

W58RunValues& RunValues()
{
    static W58RunValues values;
    return values;
}

} // namespace w58::common
