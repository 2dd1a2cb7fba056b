#include "W58GridColumns.h"

#include "CN_CommonFunctions.h"
#include "W58Decimal.h"

#include <QAbstractItemModel>
#include <QEvent>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QLocale>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QtMath>

#include <algorithm>
#include <exception>

namespace w58::kit {

QString ShownNumber(const QString& stored, NumberShown how)
{
    const auto number = common::Decimal::Parse(stored);
    if (!number)
        return stored;
    if (how == NumberShown::Money) {
        try {
            return common::CN_CommonFunctions::CurrencyText(number->ToLongDouble());
        } catch (const std::exception&) {
            return stored; // beyond what a currency text holds: shown as it is
        }
    }
    return common::CN_CommonFunctions::PlainNumberText(stored);
}

namespace {

// The width a column needs for its title drawn bold (the current column's title is) and centred:
// the header's hint counts the letters' advances, but the ink of bold letters reaches a pixel or
// so beyond them, which a centred title loses at both edges.
int BoldTitleWidth(const QHeaderView* header, const QString& title)
{
    QFont bold = header->font();
    bold.setBold(true);
    const QFontMetricsF metrics(bold);
    const qreal advance = metrics.horizontalAdvance(title);
    const QRectF ink = metrics.tightBoundingRect(title);
    const qreal label =
        std::max({advance, advance - 2 * ink.left(), 2 * (ink.left() + ink.width()) - advance});
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    // A pixel more for the antialiased edge and the rounding at 125 %.
    return qCeil(label) + 2 * margin + 1;
}

// One column's numbers as its kind shows them.
class TNumberColumn : public QStyledItemDelegate
{
public:
    TNumberColumn(NumberShown how, QObject* parent) : QStyledItemDelegate(parent), m_how(how) {}

    QString displayText(const QVariant& value, const QLocale& locale) const override
    {
        if (value.typeId() == QMetaType::QString)
            return ShownNumber(value.toString(), m_how);
        return QStyledItemDelegate::displayText(value, locale);
    }

    NumberShown How() const { return m_how; }

private:
    NumberShown m_how;
};

// Lives on the grid: sizes it after each refill and each resize of its viewport.
class TColumnSizer : public QObject
{
public:
    TColumnSizer(QTableView* grid, GridColumns columns)
        : QObject(grid), m_grid(grid), m_columns(std::move(columns))
    {
        QHeaderView* header = grid->horizontalHeader();
        header->setStretchLastSection(false);
        header->setSectionResizeMode(QHeaderView::Interactive);
        if (m_columns.fitContents)
            grid->verticalHeader()->setResizeContentsPrecision(-1); // every row, not a sample
        if (m_columns.wrapLines > 0)
            grid->setWordWrap(true);
        grid->viewport()->installEventFilter(this);
        QAbstractItemModel* model = grid->model();
        connect(model, &QAbstractItemModel::modelReset, this, &TColumnSizer::Apply);
        connect(model, &QAbstractItemModel::layoutChanged, this, &TColumnSizer::Apply);
        connect(model, &QAbstractItemModel::rowsInserted, this, &TColumnSizer::Apply);
        connect(model, &QAbstractItemModel::rowsRemoved, this, &TColumnSizer::Apply);
        connect(model, &QAbstractItemModel::columnsInserted, this, &TColumnSizer::Apply);
        connect(model, &QAbstractItemModel::dataChanged, this, &TColumnSizer::Apply);
        connect(model, &QAbstractItemModel::headerDataChanged, this, &TColumnSizer::Apply);
        Apply();
    }

    void Apply()
    {
        QAbstractItemModel* model = m_grid->model();
        QHeaderView* header = m_grid->horizontalHeader();
        const int count = model->columnCount();
        m_stretchColumn = -1;
        m_widths.clear();
        int lastShown = -1;
        for (int c = 0; c < count; ++c) {
            const QString title = model->headerData(c, Qt::Horizontal).toString();
            ShowNumbers(c, title);
            const bool shown =
                m_columns.shown.isEmpty() ? c >= m_columns.hiddenFirst : m_columns.shown.contains(title);
            m_grid->setColumnHidden(c, !shown);
            if (!shown)
                continue;
            lastShown = c;
            if (title == m_columns.stretch)
                m_stretchColumn = c;
            m_widths.emplace_back(c, 0);
        }
        if (m_stretchColumn < 0)
            m_stretchColumn = lastShown;
        for (auto& [c, width] : m_widths) {
            const QString title = model->headerData(c, Qt::Horizontal).toString();
            // The title with the header's margins, bold.
            width = std::max(header->sectionSizeHint(c), BoldTitleWidth(header, title));
            // A wrapping column takes what is left and shows its text in lines instead.
            const bool wraps = c == m_stretchColumn && m_columns.wrapLines > 0;
            if (const auto fixed = m_columns.fixed.constFind(title); fixed != m_columns.fixed.cend())
                width = std::max(width, *fixed);
            else if (m_columns.fitContents && !wraps)
                width = std::max(width, View()->sizeHintForColumn(c));
        }
        Place();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize && watched == m_grid->viewport())
            Place();
        return false;
    }

private:
    // Before the widths are taken, so that they fit the texts shown. A column may change its
    // title with a refill: its kind follows the title.
    void ShowNumbers(int column, const QString& title)
    {
        auto* current = dynamic_cast<TNumberColumn*>(m_grid->itemDelegateForColumn(column));
        const auto wanted = m_columns.numbers.constFind(title);
        if (wanted == m_columns.numbers.cend()) {
            if (current)
                m_grid->setItemDelegateForColumn(column, nullptr);
            return;
        }
        if (current && current->How() == *wanted)
            return;
        TNumberColumn*& shared = *wanted == NumberShown::Money ? m_money : m_number;
        if (!shared)
            shared = new TNumberColumn(*wanted, m_grid);
        m_grid->setItemDelegateForColumn(column, shared);
    }

    // The widths worked out, the stretching column given what the viewport leaves.
    void Place()
    {
        int others = 0;
        int stretchFit = 0;
        for (const auto& [column, width] : m_widths) {
            if (column == m_stretchColumn)
                stretchFit = width;
            else
                others += width;
        }
        for (const auto& [column, width] : m_widths) {
            const int placed = column == m_stretchColumn
                                   ? std::max(stretchFit, m_grid->viewport()->width() - others)
                                   : width;
            if (m_grid->columnWidth(column) != placed)
                m_grid->setColumnWidth(column, placed);
        }
        if (m_columns.wrapLines > 0)
            GrowRows();
    }

    // Each row as high as its wrapped text needs, up to wrapLines lines, and never lower than a
    // row of one line.
    void GrowRows()
    {
        QHeaderView* rows = m_grid->verticalHeader();
        const int oneLine = rows->defaultSectionSize();
        const int lineHeight = m_grid->fontMetrics().lineSpacing();
        // The lines, the item's frame margins above and below, and the grid line.
        const int margins =
            2 * (m_grid->style()->pixelMetric(QStyle::PM_FocusFrameVMargin, nullptr, m_grid) + 1) + 1;
        const int most = std::max(oneLine, m_columns.wrapLines * lineHeight + margins);
        for (int r = 0; r < m_grid->model()->rowCount(); ++r) {
            const int height = std::clamp(View()->sizeHintForRow(r), oneLine, most);
            if (m_grid->rowHeight(r) != height)
                m_grid->setRowHeight(r, height);
        }
    }

    // The table view's own hints, public on its base: over every row, as the precision says.
    const QAbstractItemView* View() const { return m_grid; }

    QTableView* m_grid;
    GridColumns m_columns;
    std::vector<std::pair<int, int>> m_widths; // shown column -> its width before stretching
    int m_stretchColumn = -1;
    TNumberColumn* m_money = nullptr; // shared by the columns of a kind, owned by the grid
    TNumberColumn* m_number = nullptr;
};

} // namespace

void SizeColumns(QTableView* grid, const GridColumns& columns)
{
    new TColumnSizer(grid, columns);
}

} // namespace w58::kit
