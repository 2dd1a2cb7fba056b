#pragma once

#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

namespace W58Test {

// A PDF read back by pdftotext: the text of each page as -layout lays it out, and each page's
// words with their boxes (points from the page's top left corner, as -bbox gives them).
// No-break spaces read back as plain blanks, so texts compare as a reader sees them.
struct PdfWord
{
    QString text;
    QRectF box;
};

struct PdfReadBack
{
    QStringList pages;
    QList<QList<PdfWord>> words; // per page
    QString failure;             // why the file could not be read; empty when it was

    static PdfReadBack Read(const QString& path);

    // The words of a page whose text is exactly that.
    QList<PdfWord> Find(qsizetype page, const QString& text) const;
};

} // namespace W58Test
