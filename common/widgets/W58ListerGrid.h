#pragma once

#include "W58GridColumns.h"
#include "W58Kit.h"

#include <QString>

#include <functional>

class QAbstractButton;
class QAbstractItemModel;
class QItemSelectionModel;
class QObject;
class QTableView;
class QWidget;

// A lister's grid with its "Új tétel / Módosítás / Törlés" row. The buttons that change a line act
// on the record of the grid's current row, found by its id; on an empty grid they do nothing, so
// no window checks for an empty id again.
//
//   const kit::TListerGrid lines = kit::ListerGrid(page, u"DBGridTetelek"_s, lister,
//       lister->selectionModel(), {.columns = {.hiddenFirst = 1},
//                                  .add = {u"btn_uj_tetel"_s, u"Új tétel"_s}, ...});
//   kit::Connect(lines, this, {.add = ..., .modify = [this](const QString& id) { ... }});
//   kit::Column{kit::Grow(1, lines.grid), lines.row}.SetOn(page);
namespace w58::kit {

struct ListerButton
{
    QString name{}; // empty: the grid has no such button
    QString caption{};
    ButtonOptions look{};
};

struct ListerGridOptions
{
    GridColumns columns{};
    ListerButton add{};
    ListerButton modify{};
    ListerButton remove{};
};

struct TListerGrid
{
    QTableView* grid = nullptr;
    common::TZelkaButton* add = nullptr; // null where the options name no such button
    common::TZelkaButton* modify = nullptr;
    common::TZelkaButton* remove = nullptr;
    Row row = Row{}; // the buttons left to right, then the room
};

// The grid (created first, so the Tab key reaches it before its buttons), its columns sized, and
// its buttons. A window whose buttons come before its grid names its own: {.grid = ..., .add = ...}.
TListerGrid ListerGrid(QWidget* parent, const QString& name, QAbstractItemModel* model,
                       QItemSelectionModel* selection, const ListerGridOptions& options);

// The id of the grid's current row: the text of its first column. Empty on an empty grid or
// without a current row.
QString CurrentId(const QTableView* grid);

struct ListerActions
{
    std::function<void()> add{};
    std::function<void(const QString& id)> modify{};
    std::function<void(const QString& id)> remove{};
    // The current row's id where it is not the first column; unset: CurrentId(grid).
    std::function<QString()> currentId{};
    // A double click in the grid modifies its current row too.
    bool doubleClickModifies = false;
};

// Connects the grid's buttons to what they do, for as long as `context` lives. "modify" and
// "remove" get the current row's id and are not called without one.
void Connect(const TListerGrid& lister, QObject* context, ListerActions actions);

} // namespace w58::kit
