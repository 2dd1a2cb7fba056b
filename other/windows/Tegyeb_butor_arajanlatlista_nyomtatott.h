#pragma once

#include "OtherQuotePrint.h"

#include <QString>

class QWidget;

namespace w58::other {

// The printed other-furniture quote as the editor uses it: given the quote number and the
// customer name as the editor shows it, filled from the store, shown in the report preview
// (print and "PDF mentése" from there), freed when the preview closes.
class Tegyeb_butor_arajanlatlista_nyomtatott
{
public:
    void SetQuote(const QString& quoteId) { m_quoteId = quoteId; }
    void SetCustomer(const QString& name) { m_customer = name; }
    // Prepares the document afresh from the store.
    void Fill();
    const w58::other::OtherQuotePrint& Print() const { return m_print; }
    // Modal; the PDF is proposed under the quote number.
    void Preview(QWidget* parent) const;

private:
    QString m_quoteId;
    QString m_customer;
    w58::other::OtherQuotePrint m_print;
};

} // namespace w58::other
