/*
 * Each factor is parsed from its decimal text once, on the first call, and then shared by
 * reference, so no double touches its digits.
 */
#include "W58Factors.h"

using namespace Qt::StringLiterals;

namespace w58::common {

const Decimal& VatFactor()
{
    static const Decimal factor = *Decimal::Parse(u"1.27");
    return factor;
}

const Decimal& NetFactor()
{
    static const Decimal factor = *Decimal::Parse(u"0.7874015748031496");
    return factor;
}

const Decimal& DoubleNetFactor()
{
    static const Decimal factor = *Decimal::Parse(u"0.7874015748031497");
    return factor;
}

} // namespace w58::common
