// The band engine against a bare QPainter on QPdfWriter drawing the same texts at their boxes'
// places (bands stacked, no measuring): a section of 300 rows of seven texts each laid out and
// written, and the whole printed quote of a kitchen job with 300 board lines prepared from a
// keyed demo store and written. Best of five runs each; the goal for the quote is under 1 s and
// within twice the bare painter. Then `w58admin print-quote` of a 30-line quote as a process against
// a process that paints the same texts with a bare QPdfWriter, in interleaved pairs.
#include "BenchPairs.h"
#include "DB_DatabaseConnection.h"
#include "DB_DatabaseFunctions.h"
#include "DB_Transaction.h"
#include "IFACE_BASE_w58.h"
#include "KitchenQuote.h"
#include "KitchenStore.h"
#include "W58Demo.h"
#include "W58Report.h"
#include "W58ReportRenderer.h"

#include <QDataStream>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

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

// What the bare painter draws: texts at points and lines, page by page, in the writer's units.
struct Marks
{
    QMarginsF margins;
    QList<qint32> pages; // the page of each text
    QList<QPointF> at;
    QList<qreal> sizes;
    QList<bool> bold;
    QStringList texts;
    QList<qint32> linePages;
    QList<QLineF> lines;
    int pageCount = 1;
};

QDataStream& operator<<(QDataStream& out, const Marks& m)
{
    return out << m.margins << m.pages << m.at << m.sizes << m.bold << m.texts << m.linePages << m.lines
               << qint32(m.pageCount);
}

QDataStream& operator>>(QDataStream& in, Marks& m)
{
    qint32 pages = 0;
    in >> m.margins >> m.pages >> m.at >> m.sizes >> m.bold >> m.texts >> m.linePages >> m.lines >> pages;
    m.pageCount = pages;
    return in;
}

// The texts the engine prints, each placed once at its box's place: bands stacked down the page,
// a new page when the next band would pass the footer, the footer's texts on every page. No
// measuring, wrapping or clipping: the floor any layout is compared with. In points.
Marks BareMarks(const w58::report::Document& document)
{
    Marks marks;
    marks.margins = document.margins;
    const qreal bottom = w58::report::PageHeight - document.margins.top() - document.margins.bottom();
    w58::report::PagePlace place;
    place.printedAt = QDateTime::currentDateTime();
    qreal y = 0;
    int page = 0;
    const auto draw = [&](const w58::report::Band& band, const w58::report::Values* row,
                          const w58::report::Values& values, qreal top) {
        for (const w58::report::Field& field : band.fields) {
            marks.pages << page;
            marks.at << QPointF(field.box.left(), top + field.box.top() + field.pointSize);
            marks.sizes << field.pointSize;
            marks.bold << field.bold;
            marks.texts << w58::report::FieldText(field, row, values, place);
        }
        for (const w58::report::Rule& rule : band.rules) {
            marks.linePages << page;
            marks.lines << rule.line.translated(0, top);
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
            ++page;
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
    marks.pageCount = page + 1;
    return marks;
}

// Draws the marks with a bare QPainter on a QPdfWriter; the pages written.
int PaintMarks(const QString& path, const Marks& marks)
{
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(marks.margins, QPageLayout::Point);
    QPainter painter(&writer);
    const qreal k = writer.logicalDpiY() / 72.0;
    QFont font;
    qsizetype text = 0, line = 0;
    for (int page = 0; page < marks.pageCount; ++page) {
        if (page > 0)
            writer.newPage();
        for (; text < marks.texts.size() && marks.pages[text] == page; ++text) {
            font.setPointSizeF(marks.sizes[text]);
            font.setBold(marks.bold[text]);
            painter.setFont(font);
            painter.drawText(marks.at[text] * k, marks.texts[text]);
        }
        for (; line < marks.lines.size() && marks.linePages[line] == page; ++line)
            painter.drawLine(marks.lines[line].p1() * k, marks.lines[line].p2() * k);
    }
    return marks.pageCount;
}

int BarePainter(const QString& path, const w58::report::Document& document)
{
    return PaintMarks(path, BareMarks(document));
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

// The bare side of the print-quote pairs, a process of its own: reads the marks and paints them.
int BareProcess(const QString& marksFile, const QString& pdf)
{
    QFile file(marksFile);
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    QDataStream in(&file);
    Marks marks;
    in >> marks;
    return PaintMarks(pdf, marks) > 0 ? 0 : 1;
}

// Runs a program to its end; ms, or a negative value when it failed.
double RunMs(const QString& program, const QStringList& arguments)
{
    QProcess child;
    QElapsedTimer timer;
    timer.start();
    child.start(program, arguments);
    const bool finished = child.waitForFinished(120000);
    const double ms = timer.nsecsElapsed() / 1e6;
    if (!finished || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(program), child.readAllStandardError().constData());
        return -1;
    }
    return ms;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && QByteArray(argv[1]) == "--bare-pdf") {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication app(argc, argv);
        return BareProcess(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    }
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

    // The command line's print of a 30-line quote, a whole process (start, keys, store, document,
    // PDF), against a process that paints the same texts with a bare QPdfWriter, in interleaved
    // pairs.
    QString shortQuote;
    const QString shortJob = KitchenJob(db, 30, &shortQuote);
    QString user =
        DB_DatabaseFunctions::SelectValues(u"user_name"_s, u"w58_users"_s, u"active=1"_s, u"user_id"_s)
            .value(0);
    const QString marksFile = dir.filePath(u"marks.bin"_s);
    {
        QFile file(marksFile);
        if (!file.open(QIODevice::WriteOnly))
            return 1;
        QDataStream out(&file);
        out << BareMarks(w58::kitchen::PrepareKitchenQuote(shortQuote, shortJob, user).document);
    }
    db.Close();
    constexpr int Pairs = 15;
    std::vector<double> command, bare;
    for (int pair = 0; pair < Pairs; ++pair) {
        const double c =
            RunMs(QStringLiteral(W58ADMIN_PROGRAM), {u"print-quote"_s, demo.installFolder, u"--quote"_s,
                                                     shortQuote, u"--pdf"_s, dir.filePath(u"command.pdf"_s)});
        const double b = RunMs(QCoreApplication::applicationFilePath(),
                               {u"--bare-pdf"_s, marksFile, dir.filePath(u"bare-process.pdf"_s)});
        if (c < 0 || b < 0)
            return 1;
        command.push_back(c);
        bare.push_back(b);
    }
    const w58::bench::Spread ratio = w58::bench::Ratios(command, bare);
    std::printf("w58admin print-quote, 30 lines / a bare QPdfWriter process drawing the same texts, %d "
                "interleaved pairs\n",
                Pairs);
    std::printf(
        "  medians: print-quote %.1f ms, bare %.1f ms; ratio min %.2f, median %.2f, max %.2f (goal <= "
        "1.5x)\n",
        w58::bench::SpreadOf(command).median, w58::bench::SpreadOf(bare).median, ratio.min, ratio.median,
        ratio.max);
    return 0;
}
