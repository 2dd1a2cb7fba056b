/*
 * Puts together a table with up to three buttons for adding, modifying and removing, and ties them
 * to the caller's actions. ListerGrid creates the widgets and their row; Connect then takes that
 * result and links the clicks. Modify and remove act on the id of the row that is current when the
 * user clicks, and do nothing without one.
 */
#include "W58ListerGrid.h"

#include "ZelkaButton.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QTableView>

#include <memory>

namespace w58::kit {

namespace {

// An empty name means the lister has no such button; the null result is tested by ButtonRow and
// Connect.
common::TZelkaButton* Make(QWidget* parent, const ListerButton& button)
{
    return button.name.isEmpty() ? nullptr : Button(parent, button.name, button.caption, button.look);
}

// The fullest case comes first, because a test for two buttons would also match all three. The
// closing stretch keeps the buttons at the left.
Row ButtonRow(common::TZelkaButton* add, common::TZelkaButton* modify, common::TZelkaButton* remove)
{
    // A missing button leaves no gap: the row holds those there are.
    if (add && modify && remove)
        return Row{add, modify, remove, Stretch{}};
    if (add && remove)
        return Row{add, remove, Stretch{}};
    if (add && modify)
        return Row{add, modify, Stretch{}};
    if (modify && remove)
        return Row{modify, remove, Stretch{}};
    if (add)
        return Row{add, Stretch{}};
    if (modify)
        return Row{modify, Stretch{}};
    if (remove)
        return Row{remove, Stretch{}};
    return Row{Stretch{}};
}

} // namespace

TListerGrid ListerGrid(QWidget* parent, const QString& name, QAbstractItemModel* model,
                       QItemSelectionModel* selection, const ListerGridOptions& options)
{
    // The table comes before the buttons, so Tab visits it first.
    QTableView* grid = Table(parent, name, model, selection);
    SizeColumns(grid, options.columns);
    common::TZelkaButton* add = Make(parent, options.add);
    common::TZelkaButton* modify = Make(parent, options.modify);
    common::TZelkaButton* remove = Make(parent, options.remove);
    return {grid, add, modify, remove, ButtonRow(add, modify, remove)};
}

QString CurrentId(const QTableView* grid)
{
    const QAbstractItemModel* model = grid ? grid->model() : nullptr;
    if (!model || model->rowCount() == 0 || !grid->selectionModel())
        return QString();
    const QModelIndex current = grid->selectionModel()->currentIndex();
    if (!current.isValid())
        return QString();
    // Whichever cell is current, the id is the text in column 0 of its row: with row 3, column 2
    // current, row 3, column 0 is read.
    return model->index(current.row(), 0).data().toString();
}

void Connect(const TListerGrid& lister, QObject* context, ListerActions actions)
{
    // The connected lambdas share this one copy, which lives as long as any of them. The
    // connections end with context.
    auto shared = std::make_shared<ListerActions>(std::move(actions));
    QTableView* grid = lister.grid;
    const auto onCurrent = [shared, grid](const std::function<void(const QString&)>& act) {
        // Asked at each click, as the current row changes. A currentId function from the caller
        // takes precedence over column 0.
        const QString id = shared->currentId ? shared->currentId() : CurrentId(grid);
        if (!id.isEmpty() && act)
            act(id);
    };
    if (lister.add && shared->add)
        QObject::connect(lister.add, &QAbstractButton::clicked, context, [shared] { shared->add(); });
    if (lister.modify && shared->modify)
        QObject::connect(lister.modify, &QAbstractButton::clicked, context,
                         [shared, onCurrent] { onCurrent(shared->modify); });
    if (lister.remove && shared->remove)
        QObject::connect(lister.remove, &QAbstractButton::clicked, context,
                         [shared, onCurrent] { onCurrent(shared->remove); });
    // Does not depend on a modify button: a lister without one can still open a row by double
    // click.
    if (grid && shared->doubleClickModifies && shared->modify)
        QObject::connect(grid, &QAbstractItemView::doubleClicked, context,
                         [shared, onCurrent] { onCurrent(shared->modify); });
}

} // namespace w58::kit
