#pragma once

#include "W58Report.h"

#include <QString>

// The printed other-furniture quote: its one section prepared from the store (read only) as report
// data with its bands. The totals are summed from the lines' numeric values, the line prices are
// the currency texts stored with each line.
namespace w58::other {

struct OtherQuotePrint
{
    report::Document document;
    long double net = 0;   // sum of netto_eladasi_ar
    long double gross = 0; // sum of brutto_eladasi_ar
};

// Names of the prepared values of the section and of each line row.
namespace PrintValue {
inline const QString QuoteId = QStringLiteral("arajanlat_id");
inline const QString Customer = QStringLiteral("megrendelo_neve");
inline const QString Net = QStringLiteral("osszes_netto");
inline const QString Gross = QStringLiteral("osszes_brutto");
} // namespace PrintValue

// Throws CN_CommonMathFunctions::ConversionError for a stored line value that is no number.
OtherQuotePrint PrepareOtherQuote(const QString& quoteId, const QString& customerName);

} // namespace w58::other
