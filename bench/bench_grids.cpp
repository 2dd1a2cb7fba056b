// The other-furniture editor's grid of quote lines painted again, per visible row: with its
// plain-text cells and, in the same run and the same grid, with the style's own item painting
// (a text layout built for every cell), interleaved pair by pair. From a keyed demo installation
// whose other-furniture quote is given enough lines to fill the grid.
#include "BenchPairs.h"
#include "DB_DatabaseConnection.h"
#include "DB_DatabaseFunctions.h"
#include "Tegyeb_butor_arajanlat_keszites.h"
#include "W58Demo.h"
#include "W58PlainTextCells.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

using namespace w58::store;

using namespace Qt::StringLiterals;

namespace {

// Odd, so that SpreadOf's middle element, index 15 / 2 = 7, is a true median.
constexpr int Pairs = 15;
constexpr int Paints = 20;

// Doubles the quote's lines `times` times over.
void MultiplyLines(const QString& quoteId, int times)
{
    QStringList columns;
    for (const QStringList& row : TDatabaseConnection::Instance()
                                      ->Execute(u"PRAGMA table_info(w58_arajanlat_tetel_egyeb);"_s, {})
                                      .rows) {
        if (row.value(1) != u"arajanlat_tetel_egyeb_id"_s)
            columns << row.value(1);
    }
    const QString list = columns.join(u',');
    for (int i = 0; i < times; ++i) {
        // The select sees the lines present before the statement, so a pass doubles them: with
        // times = 5, 3 lines become 3 * 32 = 96.
        DB_DatabaseFunctions::RunStatement(u"insert into w58_arajanlat_tetel_egyeb ("_s + list +
                                               u") select "_s + list +
                                               u" from w58_arajanlat_tetel_egyeb where arajanlat_id=?"_s,
                                           {quoteId});
    }
}

// ms per visible row of one paint of the grid, over `Paints` paints.
double PerRow(QTableView* grid, int visibleRows)
{
    // repaint() paints before it returns, whereas update() would merge the requests into one later
    // paint. 100 ms for 20 paints of 25 rows gives 100 / 20 / 25 = 0.2 ms. visibleRows must not be
    // 0.
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < Paints; ++i)
        grid->viewport()->repaint();
    return double(timer.nsecsElapsed()) / 1e6 / Paints / visibleRows;
}

} // namespace

int main(int argc, char** argv)
{
    // Has to be set before QApplication is constructed, which picks the platform plugin; offscreen
    // needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir dir;
    const QString home = dir.filePath(u"W58_asztalos"_s);
    qputenv("W58_ASZTALOS_HOME", home.toUtf8());
    QApplication app(argc, argv);
    w58admin::DemoOptions demo;
    demo.installFolder = home;
    demo.pictures = false;
    if (!w58admin::BuildDemoInstallation(demo).ok)
        return 1;
    TDatabaseConnection db;
    db.Open();
    const QStringList quote =
        DB_DatabaseFunctions::SelectValues(u"arajanlat_id"_s, u"w58_arajanlat"_s, u"arajanlat_tipus=3"_s);
    if (quote.isEmpty())
        return 1;
    // Done before the editor is created, so that the lines it loads are already the multiplied
    // ones, 32 times the demo's.
    MultiplyLines(quote.first(), 5);

    w58::other::Tegyeb_butor_arajanlat_keszites editor(quote.first());
    editor.show();
    editor.activateWindow();
    // Looked up by object name, so the name has to match the one the editor gives its grid.
    auto* grid = editor.findChild<QTableView*>(u"DBGridTetelek"_s);
    QElapsedTimer wait;
    wait.start();
    // The rows arrive while events are processed, so the loop keeps the event queue running. It
    // gives up after 10 s; with no rows visible stays 0 and the program ends with 1.
    while (grid->model()->rowCount() == 0 && wait.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    QCoreApplication::processEvents();
    int visible = 0;
    for (int r = 0; r < grid->model()->rowCount(); ++r) {
        // A row counts when its top edge lies inside the viewport, so a last row cut off at the
        // bottom counts too: at 30 pixels a row, a height of 310 gives tops 0 to 300, 11 rows.
        const int y = grid->rowViewportPosition(r);
        if (y >= 0 && y < grid->viewport()->height())
            ++visible;
    }
    if (visible == 0)
        return 1;

    // setItemDelegate neither takes ownership nor deletes the previous delegate, so the two can be
    // swapped back and forth; styled is freed by the grid, its parent.
    QAbstractItemDelegate* plain = grid->itemDelegate();
    auto* styled = new QStyledItemDelegate(grid);
    std::vector<double> plainMs, styledMs;
    // The swaps lie outside the timed part, as PerRow starts its timer after them.
    for (int pair = 0; pair < Pairs; ++pair) {
        grid->setItemDelegate(plain);
        plainMs.push_back(PerRow(grid, visible));
        grid->setItemDelegate(styled);
        styledMs.push_back(PerRow(grid, visible));
    }
    grid->setItemDelegate(plain);
    // The ratio is taken within a pair, so its median can differ from the quotient of the two
    // medians. Below 1 the plain cells are faster: 0.2 ms against 0.5 ms gives 0.4.
    const w58::bench::Spread p = w58::bench::SpreadOf(plainMs), s = w58::bench::SpreadOf(styledMs),
                             ratio = w58::bench::Ratios(plainMs, styledMs);
    std::printf(
        "other-furniture editor grid, %d visible rows x %d columns, %d interleaved pairs of %d paints\n",
        visible, grid->model()->columnCount() - 1, Pairs, Paints);
    std::printf("  plain-text cells  per visible row: min %.3f, median %.3f, max %.3f ms (goal <= 0.3 ms)\n",
                p.min, p.median, p.max);
    std::printf("  style's item text per visible row: min %.3f, median %.3f, max %.3f ms\n", s.min, s.median,
                s.max);
    std::printf("  plain / style's of each pair: min %.2f, median %.2f, max %.2f\n", ratio.min, ratio.median,
                ratio.max);
    return 0;
}
