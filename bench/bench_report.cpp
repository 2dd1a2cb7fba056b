// The band engine against a bare QPainter on QPdfWriter drawing the same texts at their boxes'
// places (bands stacked, no measuring): a section of 300 rows of seven texts each laid out and
// written, and the whole printed quote of a kitchen job with 300 board lines prepared from a
// keyed demo store and written. Best of five runs each; the goal for the quote is under 1 s and
// within twice the bare painter.
#include "DB_DatabaseConnection.h"
#include "DB_DatabaseFunctions.h"
#include "DB_Transaction.h"
#include "IFACE_BASE_w58.h"
#include "KitchenQuote.h"
#include "KitchenStore.h"
#include "W58Demo.h"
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
#include <cstdlib>

using namespace w58::store;

using namespace Qt::StringLiterals;

namespace {

constexpr int Rows = 300;
constexpr int Runs = 5;

w58::report::Document Document()
{
    using w58::report::BandKind;
    using w58::report::Caption;
    using w58::report::Format;
    using w58::report::MakeBand;
    using w58::report::Value;

    w58::report::Section section;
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
                 {w58::report::Line(QLineF(0, 1, 520, 1)).FromBottom()}),
        MakeBand(BandKind::Summary, 16,
                 {Caption(u"EGYEDILEG SZABANDÓK ÖSSZESEN:"_s, {200, 2, 220, 12}).Bold(),
                  Value(u"osszesen"_s, {430, 2, 90, 12}).As(Format::Money).Aligned(Qt::AlignRight)}),
        MakeBand(BandKind::PageFooter, 30,
                 {w58::report::PrintedAt({0, 4, 120, 12}), w58::report::PageNumber({250, 4, 20, 12}),
                  Caption(u"ellenőrizte (megrendelő)"_s, {380, 16, 140, 12})},
                 {w58::report::Line(QLineF(380, 14, 520, 14))}),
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
    w58::report::Document document;
    document.sections = {section};
    return document;
}

// The texts the engine prints, each drawn once at its box's place with a bare QPainter: bands
// stacked down the page, a new page when the next band would pass the footer, the footer's texts
// on every page. No measuring, wrapping or clipping: the floor any layout is compared with.
int BarePainter(const QString& path, const w58::report::Document& document)
{
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(document.margins, QPageLayout::Point);
    QPainter painter(&writer);
    const qreal k = writer.logicalDpiY() / 72.0;
    const qreal bottom = w58::report::PageHeight - document.margins.top() - document.margins.bottom();
    w58::report::PagePlace place;
    place.printedAt = QDateTime::currentDateTime();
    QFont font;
    qreal y = 0;
    const auto draw = [&](const w58::report::Band& band, const w58::report::Values* row,
                          const w58::report::Values& values, qreal top) {
        for (const w58::report::Field& field : band.fields) {
            font.setPointSizeF(field.pointSize);
            font.setBold(field.bold);
            painter.setFont(font);
            painter.drawText(QPointF(field.box.left(), top + field.box.top() + field.pointSize) * k,
                             w58::report::FieldText(field, row, values, place));
        }
        for (const w58::report::Rule& rule : band.rules) {
            const QLineF line = rule.line.translated(0, top);
            painter.drawLine(line.p1() * k, line.p2() * k);
        }
    };
    for (qsizetype s = 0; s < document.sections.size(); ++s) {
        const w58::report::Section& section = document.sections[s];
        const w58::report::Band* footer = nullptr;
        for (const w58::report::Band& band : section.bands) {
            if (band.kind == w58::report::BandKind::PageFooter)
                footer = &band;
        }
        const qreal footerHeight = footer ? footer->height : 0;
        const auto newPage = [&] {
            if (footer)
                draw(*footer, nullptr, section.values, bottom - footerHeight);
            writer.newPage();
            ++place.number;
            y = 0;
        };
        const auto place_band = [&](const w58::report::Band& band, const w58::report::Values* row) {
            const qreal height = w58::report::BandHeight(band, row, section.values);
            if (y + height > bottom - footerHeight)
                newPage();
            draw(band, row, section.values, y);
            y += height;
        };
        if (s > 0)
            newPage();
        for (const w58::report::Band& band : section.bands) {
            if (band.kind == w58::report::BandKind::Title || band.kind == w58::report::BandKind::ColumnHeader)
                place_band(band, nullptr);
        }
        for (const w58::report::Values& row : section.rows) {
            for (const w58::report::Band& band : section.bands) {
                if (band.kind == w58::report::BandKind::Detail)
                    place_band(band, &row);
            }
        }
        for (const w58::report::Band& band : section.bands) {
            if (band.kind == w58::report::BandKind::Summary)
                place_band(band, nullptr);
        }
        if (footer)
            draw(*footer, nullptr, section.values, bottom - footerHeight);
    }
    return place.number;
}

struct Figures
{
    double engine = 1e9; // best run, ms
    double bare = 1e9;
    qint64 engineBytes = 0;
    qint64 bareBytes = 0;
    int pages = 0;
};

// Best of the runs: `make` prepares the document (timed with the engine), the engine lays it out
// and writes it, the bare painter draws its texts.
template <class Make> Figures Measure(const QTemporaryDir& dir, Make make)
{
    Figures f;
    for (int run = 0; run < Runs; ++run) {
        const QString enginePath = dir.filePath(u"engine.pdf"_s);
        QElapsedTimer timer;
        timer.start();
        const w58::report::Document document = make();
        if (!w58::report::WritePdf(document, enginePath)) {
            std::fprintf(stderr, "the PDF could not be written\n");
            std::exit(1);
        }
        f.engine = std::min(f.engine, timer.nsecsElapsed() / 1e6);
        f.engineBytes = QFileInfo(enginePath).size();

        const QString barePath = dir.filePath(u"bare.pdf"_s);
        timer.restart();
        BarePainter(barePath, document);
        f.bare = std::min(f.bare, timer.nsecsElapsed() / 1e6);
        f.bareBytes = QFileInfo(barePath).size();
    }
    QPdfWriter writer(dir.filePath(u"count.pdf"_s));
    f.pages = w58::report::Render(make(), &writer);
    return f;
}

void Print(const char* what, const Figures& f)
{
    std::printf("%s, %d pages\n", what, f.pages);
    std::printf("  band engine:  %8.1f ms  (%lld bytes)\n", f.engine, static_cast<long long>(f.engineBytes));
    std::printf("  bare painter: %8.1f ms  (%lld bytes)\n", f.bare, static_cast<long long>(f.bareBytes));
    std::printf("  ratio:        %8.2f\n", f.engine / f.bare);
}

// A new kitchen job of the demo installation with that many custom board lines, both edges banded.
QString KitchenJob(TDatabaseConnection& db, int lines, QString* quoteId)
{
    Ttable_w58_arajanlat q;
    q.megrendelo_neve = u"Mérő Mária"_s;
    q.megrendelo_telefonszama = u"06 30 555 0101"_s;
    q.megrendelo_cime = u"6000 Kecskemét, Fő tér 3."_s;
    q.arajanlat_tipus = u"1"_s;
    q.statusza = u"0"_s;
    *quoteId = IFACE_BASE_w58::Insert(q);
    const QString job = w58::kitchen::CreateKitchenJob(*quoteId, u"1"_s, u"2026.03.05. 14:07"_s);
    const QStringList board = DB_DatabaseFunctions::SelectValues(u"min(butorlap_id)"_s, u"w58_butorlapok"_s,
                                                                 u"active=1"_s, QString(), {});
    const QStringList edging = DB_DatabaseFunctions::SelectValues(u"min(elzaro_id)"_s, u"w58_elzarok"_s,
                                                                  u"active=1"_s, QString(), {});
    Transaction transaction(db);
    for (int i = 0; i < lines; ++i) {
        Ttable_w58_b_basic_szabott_lapok l;
        l.basic_munka_id = job;
        l.butorlap_id = board.value(0);
        l.a = QString::number(300 + i);
        l.b = u"560"_s;
        l.db = u"2"_s;
        l.forgathato = i % 3 ? u"1"_s : u"0"_s;
        l.elzaro1_id = l.elzaro2_id = edging.value(0);
        l.elzaro1_kod = u"AB"_s;
        l.elzaro2_kod = u"A"_s;
        l.tetel_brutto_erteke = u"%1.40"_s.arg(4000 + i * 3);
        l.netto_beszerzesi_ar = u"%1.00"_s.arg(2100 + i);
        IFACE_BASE_w58::Insert(l);
    }
    transaction.Commit();
    return job;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;

    const w58::report::Document section = Document();
    Print("one section of 300 rows", Measure(dir, [&] { return section; }));

    // The whole printed quote of a kitchen job, prepared from a keyed demo store and written.
    w58admin::DemoOptions options;
    options.installFolder = dir.filePath(u"W58_asztalos"_s);
    options.pictures = false;
    const w58admin::DemoResult demo = w58admin::BuildDemoInstallation(options);
    if (!demo.ok) {
        std::fprintf(stderr, "demo installation failed: %s\n", qPrintable(demo.error));
        return 1;
    }
    qputenv("W58_ASZTALOS_HOME", demo.installFolder.toUtf8());
    TDatabaseConnection db;
    db.Open();
    QString quote;
    const QString job = KitchenJob(db, Rows, &quote);
    Print("kitchen quote of 300 board lines, prepared and written", Measure(dir, [&] {
              return w58::kitchen::PrepareKitchenQuote(quote, job, u"Üzletvezető"_s).document;
          }));
    return 0;
}
