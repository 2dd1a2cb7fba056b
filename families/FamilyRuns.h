#pragma once

#include <QString>

// Continuous worktop runs of a family quote: lower cabinets that share one worktop piece form a
// group A to G (1 to 7), and a group's run may not grow beyond a limit.
namespace w58::families {

// Run length in centimetres of worktop group `group` (1 to 7) of the quote, summed by the store
// over the quote's active element lines (blocks never count):
// - ordinary lines of the group: width + left overhang/10 + right overhang/10;
// - L corners whose first leg is in the group: first-leg width + left overhang/10;
// - L corners whose second leg is in the group: second-leg width + right overhang/10.
// The store divides whole millimetres by 10 line by line, so 25 mm counts as 2 cm.
// `leaveOutLineId`, when given, is a line left out of the sums (the line being modified).
double egybefuggo_munkalap_hossza(const QString& quoteId, int group, const QString& leaveOutLineId = {});

// The longest run allowed: 255 cm under a base worktop, 400 cm under a surcharge worktop.
double RunLimit(bool baseWorktop);

// The run length as the windows show it: two decimals with a point ("245.00").
QString RunLengthText(double centimetres);

} // namespace w58::families
