/*
 * Runs pdftotext twice over the same PDF, first for the laid-out text of the pages and then for
 * the boxes of their words, and joins both results in one object. Read stops at the first run that
 * fails and returns what it has so far with failure set, so callers look at failure before they
 * use pages or words. Once the two page counts have been found equal, one index means the same
 * page in both lists.
 */
#include "PdfReadBack.h"

#include <QProcess>
#include <QXmlStreamReader>

using namespace Qt::StringLiterals;

namespace W58Test {

namespace {

// Writes to failure only when the run goes wrong, so Read can pass the same string to both runs
// and test it for emptiness.
QString Run(const QStringList& arguments, QString& failure)
{
    QProcess process;
    process.start(QStringLiteral(W58_PDFTOTEXT_EXECUTABLE), arguments);
    // A program that could not be started ends here too, since waitForFinished then returns false,
    // as it does after 60 seconds.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        failure = u"pdftotext %1: %2"_s.arg(arguments.join(u' '),
                                            QString::fromUtf8(process.readAllStandardError()));
        return {};
    }
    QString text = QString::fromUtf8(process.readAllStandardOutput());
    text.replace(QChar(0x00A0), u' ');
    return text;
}

} // namespace

PdfReadBack PdfReadBack::Read(const QString& path)
{
    PdfReadBack pdf;
    const QString layout = Run({u"-layout"_s, u"-enc"_s, u"UTF-8"_s, path, u"-"_s}, pdf.failure);
    if (!pdf.failure.isEmpty())
        return pdf;
    // Every page ends in a form feed, so the piece after the last one is no page.
    pdf.pages = layout.split(u'\f');
    pdf.pages.removeLast();

    const QString boxes = Run({u"-bbox"_s, u"-enc"_s, u"UTF-8"_s, path, u"-"_s}, pdf.failure);
    if (!pdf.failure.isEmpty())
        return pdf;
    QXmlStreamReader xml(boxes);
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == u"page"_s) {
            pdf.words.append(QList<PdfWord>());
        } else if (xml.name() == u"word"_s && !pdf.words.isEmpty()) {
            const auto a = xml.attributes();
            const QPointF topLeft(a.value(u"xMin"_s).toDouble(), a.value(u"yMin"_s).toDouble());
            const QPointF bottomRight(a.value(u"xMax"_s).toDouble(), a.value(u"yMax"_s).toDouble());
            // The attributes are fetched before this, because readElementText moves the reader on
            // to the word's end tag.
            pdf.words.back().append({xml.readElementText(), QRectF(topLeft, bottomRight)});
        }
    }
    if (xml.hasError())
        pdf.failure = u"pdftotext -bbox: %1"_s.arg(xml.errorString());
    else if (pdf.words.size() != pdf.pages.size())
        pdf.failure =
            u"pdftotext: %1 pages of text, %2 of words"_s.arg(pdf.pages.size()).arg(pdf.words.size());
    return pdf;
}

QList<PdfWord> PdfReadBack::Find(qsizetype page, const QString& text) const
{
    QList<PdfWord> found;
    if (page >= 0 && page < words.size()) {
        for (const PdfWord& word : words[page]) {
            if (word.text == text)
                found << word;
        }
    }
    return found;
}

} // namespace W58Test
