/*
 * Preview shows whatever document the last Fill left in m_print, so Fill has to run first, and
 * again after either setter.
 */
#include "Tegyeb_butor_arajanlatlista_nyomtatott.h"

#include "W58ReportPreview.h"

namespace w58::other {

void Tegyeb_butor_arajanlatlista_nyomtatott::Fill()
{
    m_print = w58::other::PrepareOtherQuote(m_quoteId, m_customer);
}

void Tegyeb_butor_arajanlatlista_nyomtatott::Preview(QWidget* parent) const
{
    report::TReportPreview::Show(parent, m_print.document, m_quoteId);
}

} // namespace w58::other
