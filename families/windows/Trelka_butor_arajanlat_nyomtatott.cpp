/*
 * Prepares the printable document of a family quote once, in the constructor, and hands that same
 * document to the modal report preview whenever Preview is called.
 */
#include "Trelka_butor_arajanlat_nyomtatott.h"

#include "FamilyQuotePrint.h"
#include "W58ReportPreview.h"

namespace w58::families {

Trelka_butor_arajanlat_nyomtatott::Trelka_butor_arajanlat_nyomtatott(const QString& quoteId,
                                                                     const QStringList& groupTexts)
    : m_quoteId(quoteId), m_document(w58::families::PrepareFamilyQuote(quoteId, groupTexts))
{
}

void Trelka_butor_arajanlat_nyomtatott::Preview(QWidget* parent) const
{
    report::TReportPreview::Show(parent, m_document, m_quoteId);
}

} // namespace w58::families
