#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

#include <source_location>

class QTableView;

// Small helpers for tests that drive real windows.
namespace W58Test {

// Records a failure of the running test naming what was looked for, where, and from which line.
void FailLookup(const QString& objectName, const QMetaObject& type, const QWidget* root,
                const std::source_location& at);

// The control of that objectName (and type) under root. A missing one fails the running test,
// naming it, and gives nullptr: the caller stops there (a QVERIFY on it, or a path taking null).
// Whether a control is absent is asked with findChild itself.
template <class T = QWidget>
T* FindControl(QWidget* root, const QString& objectName,
               const std::source_location at = std::source_location::current())
{
    T* control = root ? root->findChild<T*>(objectName) : nullptr;
    if (!control)
        FailLookup(objectName, T::staticMetaObject, root, at);
    return control;
}

// Shows the window and waits until it is the active window (offscreen too).
bool ShowAndActivate(QWidget* window);

// Gives the control the focus and types the text into it key by key.
void TypeInto(QWidget* control, const QString& text);
// Enter (or another key) to the control, or to the focused control when none is given.
void PressEnter(QWidget* control = nullptr);
void PressKey(Qt::Key key, QWidget* control = nullptr);

// A grid's rows and cells as it shows them (display texts).
int GridRowCount(const QTableView* grid);
int GridColumn(const QTableView* grid, const QString& header); // -1 when no such header
QString GridCell(const QTableView* grid, int row, int column);
QString GridCell(const QTableView* grid, int row, const QString& header);
QStringList GridRow(const QTableView* grid, int row);
// The cell's text as the grid draws it: through the column's delegate (an amount as its currency
// text, say), where GridCell gives the text the row holds.
QString GridShownCell(const QTableView* grid, int row, const QString& header);

// Saves what the widget shows as a PNG under the temporary folder; returns the path.
QString SaveScreenshot(QWidget* widget, const QString& name);

} // namespace W58Test
