#pragma once

#include "W58Decimal.h"

// The tax factors every price is computed with, named once.
namespace w58::common {

// gross = net × VatFactor(): 27 % VAT.
const Decimal& VatFactor(); // 1.27

// net = gross × NetFactor(): 1/1.27 to 16 decimals. Kitchen lines, store articles, Forest, other
// furniture and the family totals take this one.
const Decimal& NetFactor(); // 0.7874015748031496

// The same factor as a binary double writes it out (the double nearest to 0.7874015748031496 reads
// back as ...497); front-order totals and the family worktop and overhang prices were always priced
// with that double, so their stored texts depend on the last digit.
const Decimal& DoubleNetFactor(); // 0.7874015748031497

} // namespace w58::common
