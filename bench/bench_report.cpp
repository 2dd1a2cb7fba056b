// A section of 300 rows of seven texts each (with its headers, footer and page numbers) laid out
// and rendered to a PDF by the band engine, against a bare QPainter on QPdfWriter drawing the same
// texts at fixed places with the same page breaks. Best of five runs each.
#include "W58Report.h"
#include "W58ReportRenderer.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

constexpr int Rows = 300;
constexpr int Runs = 5;

report::Document Document()
{
    using report::BandKind;
    using report::Caption;
    using report::Format;
    using report::MakeBand;
    using report::Value;

    report::Section section;
    section.bands = {
        MakeBand(BandKind::Title, 24,
                 {Caption(u"Egyedileg szabandó bútorlap tételek"_s, {0, 0, 400, 16}).Bold()}),
        MakeBand(BandKind::ColumnHeader, 14,
                 {Caption(u"A"_s, {0, 0, 40, 12}), Caption(u"B"_s, {44, 0, 40, 12}),
                  Caption(u"db"_s, {88, 0, 24, 12}), Caption(u"szálirány"_s, {116, 0, 50, 12}),
                  Caption(u"bútorlap kódja és megnevezése"_s, {170, 0, 250, 12}),
                  Caption(u"bruttó ár"_s, {430, 0, 90, 12})}),
        MakeBand(BandKind::Detail, 26,
                 {Value(u"a"_s, {0, 0, 40, 12}), Value(u"b"_s, {44, 0, 40, 12}),
                  Value(u"db"_s, {88, 0, 24, 12}), Value(u"irany"_s, {116, 0, 50, 12}),
                  Value(u"lap"_s, {170, 0, 250, 12}),
                  Value(u"ar"_s, {430, 0, 90, 12}).As(Format::GroupedFt).Aligned(Qt::AlignRight),
                  Value(u"el"_s, {170, 12, 250, 12})},
                 {report::Line(QLineF(0, 1, 520, 1)).FromBottom()}),
        MakeBand(BandKind::Summary, 16,
                 {Caption(u"EGYEDILEG SZABANDÓK ÖSSZESEN:"_s, {200, 2, 220, 12}).Bold(),
                  Value(u"osszesen"_s, {430, 2, 90, 12}).As(Format::Money).Aligned(Qt::AlignRight)}),
        MakeBand(BandKind::PageFooter, 30,
                 {report::PrintedAt({0, 4, 120, 12}), report::PageNumber({250, 4, 20, 12}),
                  Caption(u"ellenőrizte (megrendelő)"_s, {380, 16, 140, 12})},
                 {report::Line(QLineF(380, 14, 520, 14))}),
    };
    section.values = {{u"osszesen"_s, u"4567890.00"_s}};
    for (int i = 0; i < Rows; ++i) {
        section.rows.append({{u"a"_s, QString::number(300 + i)},
                             {u"b"_s, QString::number(500 + i)},
                             {u"db"_s, u"2"_s},
                             {u"irany"_s, i % 2 ? u"FIX!"_s : u"mindegy"_s},
                             {u"lap"_s, u"U%1 Fehér bútorlap 18mm"_s.arg(100 + i)},
                             {u"ar"_s, u"%1.50"_s.arg(12000 + i * 7)},
                             {u"el"_s, u"1. élzárás: %1-ABS fehér 22/0,4"_s.arg(i)}});
    }
    report::Document document;
    document.sections = {section};
    return document;
}

// The same texts as the engine prints, at fixed places, a new page every 28 rows.
void BarePainter(const QString& path, const report::Document& document)
{
    const report::Section& section = document.sections.front();
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    QPainter painter(&writer);
    const qreal k = writer.logicalDpiY() / 72.0;
    QFont font;
    font.setPointSizeF(9);
    painter.setFont(font);
    const QStringList columns{u"a"_s, u"b"_s, u"db"_s, u"irany"_s, u"lap"_s, u"ar"_s};
    const QList<qreal> x{0, 44, 88, 116, 170, 430};
    qreal y = 40;
    int onPage = 0;
    for (const report::Values& row : section.rows) {
        if (onPage == 28) {
            writer.newPage();
            y = 40;
            onPage = 0;
        }
        for (qsizetype c = 0; c < columns.size(); ++c)
            painter.drawText(QPointF(x[c], y) * k, row.value(columns[c]));
        painter.drawText(QPointF(170, y + 12) * k, row.value(u"el"_s));
        painter.drawLine(QPointF(0, y + 14) * k, QPointF(520, y + 14) * k);
        y += 26;
        ++onPage;
    }
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    const report::Document document = Document();

    double engineBest = 1e9;
    double bareBest = 1e9;
    qint64 engineSize = 0;
    qint64 bareSize = 0;
    int pages = 0;
    for (int run = 0; run < Runs; ++run) {
        const QString enginePath = dir.filePath(u"engine.pdf"_s);
        QElapsedTimer timer;
        timer.start();
        if (!report::WritePdf(document, enginePath)) {
            std::fprintf(stderr, "the PDF could not be written\n");
            return 1;
        }
        engineBest = std::min(engineBest, timer.nsecsElapsed() / 1e6);
        engineSize = QFileInfo(enginePath).size();

        const QString barePath = dir.filePath(u"bare.pdf"_s);
        timer.restart();
        BarePainter(barePath, document);
        bareBest = std::min(bareBest, timer.nsecsElapsed() / 1e6);
        bareSize = QFileInfo(barePath).size();
    }
    {
        QPdfWriter writer(dir.filePath(u"count.pdf"_s));
        pages = report::Render(document, &writer);
    }
    std::printf("%d rows, %d pages\n", Rows, pages);
    std::printf("band engine:  %8.1f ms  (%lld bytes)\n", engineBest, static_cast<long long>(engineSize));
    std::printf("bare painter: %8.1f ms  (%lld bytes)\n", bareBest, static_cast<long long>(bareSize));
    std::printf("ratio:        %8.2f\n", engineBest / bareBest);
    return 0;
}
