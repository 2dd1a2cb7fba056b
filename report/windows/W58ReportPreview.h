#pragma once

#include "W58Report.h"

#include <QPrintPreviewDialog>
#include <QPrinter>

class QAction;

namespace w58::report {

// The print preview of a document: Qt's preview window without minimise and maximise buttons,
// printing from its tool bar, plus "PDF mentése", which asks where to write <pdfName>.pdf.
// The document is laid out again each time the preview repaints, so it shows what prints.
// Created for one document, shown modally, freed:  TReportPreview::Show(this, document, number);
class TReportPreview : public QPrintPreviewDialog
{
    Q_OBJECT
public:
    TReportPreview(const Document& document, const QString& pdfName, QWidget* parent = nullptr);
    ~TReportPreview() override;

    static void Show(QWidget* parent, const Document& document, const QString& pdfName);

    // Writes the PDF to path, reporting a failure in the error dialog; true when written.
    bool SavePdf(const QString& path);

    // The file the save command proposes: <pdfName>.pdf in the last folder used.
    QString ProposedPdfPath() const;

private:
    void AskAndSavePdf();

    Document m_document;
    QString m_pdfName;
    QAction* m_savePdf = nullptr;
};

} // namespace w58::report
