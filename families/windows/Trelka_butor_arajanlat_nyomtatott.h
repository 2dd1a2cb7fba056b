#pragma once

#include "W58Report.h"

#include <QString>
#include <QStringList>

class QWidget;

namespace w58::families {

// The printed family quote: the quote number and the group lines the editor shows go in, the
// document is prepared from the store (FamilyQuotePrint) and shown in the report preview, which
// prints it and saves it as PDF.
class Trelka_butor_arajanlat_nyomtatott
{
public:
    // groupTexts: for groups A to G, "A:245.00cm" for a shown group, empty for a hidden one.
    Trelka_butor_arajanlat_nyomtatott(const QString& quoteId, const QStringList& groupTexts);

    const report::Document& Document() const { return m_document; }

    // The preview, modal; returns when it is closed. The PDF is named after the quote number.
    void Preview(QWidget* parent) const;

private:
    QString m_quoteId;
    report::Document m_document;
};

} // namespace w58::families
