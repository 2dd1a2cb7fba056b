#pragma once

#include "W58Report.h"

#include <QString>
#include <QStringList>

// The printed family quote prepared from the store as report data (read only): the header block,
// one row per active line as the editor lists it, and the worktop groups the editor shows.
namespace w58::families {

// Names of the values the print fills, so tests and the layout agree.
namespace PrintValue {
inline const QString Title = QStringLiteral("cim");
inline const QString QuoteNumber = QStringLiteral("arajanlat_szama");
inline const QString Customer = QStringLiteral("megrendelo_neve");
inline const QString Net = QStringLiteral("netto");
inline const QString Gross = QStringLiteral("brutto");
inline const QString Colour = QStringLiteral("szin");
inline const QString Worktop = QStringLiteral("munkalap");
inline const QString Glass = QStringLiteral("uveg");
inline const QString Cornice = QStringLiteral("parkanylec");
inline const QString LightStrip = QStringLiteral("fenylec");
inline const QString Splashback = QStringLiteral("vizveto");
inline const QString EndCap = QStringLiteral("vizveto_veg");
inline const QString Corner = QStringLiteral("vizveto_sarok");
// "csoport_1" to "csoport_7": the line of group A to G.
QString Group(int group);
} // namespace PrintValue

// The whole printed quote. groupTexts are what the editor hands in for groups A to G, in order
// ("A:245.00cm", empty for a hidden group); missing ones count as empty. The header block's
// values from the header row are filled only when the quote has one; its title, number and
// customer always; its amounts are printed as money, so a stored amount that is no number (or
// none a price can be) throws CN_CommonMathFunctions::ConversionError.
report::Document PrepareFamilyQuote(const QString& quoteId, const QStringList& groupTexts);

} // namespace w58::families
