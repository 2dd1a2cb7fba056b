/*
 * Shows a document in a modal print preview and saves it as a PDF on request. The dialog keeps its
 * own copy of the document; each repaint and each save lays that copy out anew for the device at
 * hand, through Render or WritePdf. The folder of the last successful save is shared by all
 * previews of the run.
 */
#include "W58ReportPreview.h"

#include "CN_CommonErrorFunctions.h"
#include "W58ReportRenderer.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QScreen>
#include <QToolBar>

using namespace w58::common;

using namespace Qt::StringLiterals;

namespace w58::report {

namespace {

// The folder of the last PDF saved in this run, proposed for the next one.
QString& LastPdfFolder()
{
    static QString folder = QDir::homePath();
    return folder;
}

} // namespace

TReportPreview::TReportPreview(const Document& document, const QString& pdfName, QWidget* parent)
    : QPrintPreviewDialog(parent), m_document(document), m_pdfName(pdfName)
{
    setObjectName(u"TReportPreview"_s);
    setWindowTitle(document.title);
    // Qt::CustomizeWindowHint turns off the default title bar hints, so that clearing the two
    // button flags takes effect.
    setWindowFlags((windowFlags() | Qt::CustomizeWindowHint) &
                   ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    printer()->setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, document.margins, QPageLayout::Point));
    printer()->setDocName(document.title);
    // Without a maximise button the window must open large enough to read a page.
    if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        resize(QSize(900, 1100).boundedTo(screen->availableGeometry().size() * 0.9));
    // The signal comes after the constructor has returned, so the lambda draws the member copy,
    // not the document parameter.
    connect(this, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter* printer) { Render(m_document, printer); });

    // When no tool bar is found, m_savePdf stays null and the preview opens without the save
    // command.
    if (auto* toolBar = findChild<QToolBar*>()) {
        toolBar->addSeparator();
        m_savePdf = toolBar->addAction(u"PDF mentése"_s);
        m_savePdf->setObjectName(u"act_pdf_mentese"_s);
        connect(m_savePdf, &QAction::triggered, this, &TReportPreview::AskAndSavePdf);
    }
}

TReportPreview::~TReportPreview() = default;

void TReportPreview::Show(QWidget* parent, const Document& document, const QString& pdfName)
{
    TReportPreview preview(document, pdfName, parent);
    preview.exec();
}

QString TReportPreview::ProposedPdfPath() const
{
    const QString name = m_pdfName.isEmpty() ? u"nyomtatvany"_s : m_pdfName;
    return QDir(LastPdfFolder()).filePath(name + u".pdf"_s);
}

bool TReportPreview::SavePdf(const QString& path)
{
    QString error;
    if (!WritePdf(m_document, path, &error)) {
        CN_CommonErrorFunctions::ShowErrorDialog(error);
        return false;
    }
    // Reached only after a successful write, so a folder that could not be written does not become
    // the next proposal.
    LastPdfFolder() = QFileInfo(path).absolutePath();
    return true;
}

void TReportPreview::AskAndSavePdf()
{
    QString path =
        QFileDialog::getSaveFileName(this, u"PDF mentése"_s, ProposedPdfPath(), u"PDF fájl (*.pdf)"_s);
    // An empty path means the dialog was cancelled.
    if (path.isEmpty())
        return;
    if (!path.endsWith(u".pdf"_s, Qt::CaseInsensitive))
        path += u".pdf"_s;
    SavePdf(path);
}

} // namespace w58::report
