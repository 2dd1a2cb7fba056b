/*
 * Drives widgets through QtTest's key events and reads grids through their models, so cells
 * scrolled out of view or in hidden columns are read as well. The grid functions accept a null
 * grid or one without a model and answer with 0, -1 or an empty text, so a failed FindControl can
 * be passed straight on. By-header access goes through GridColumn, which counts in the model's
 * column order, not in the order on screen.
 */
#include "WidgetHelpers.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTest>

using namespace Qt::StringLiterals;

namespace W58Test {

void FailLookup(const QString& objectName, const QMetaObject& type, const QWidget* root,
                const std::source_location& at)
{
    const QString where =
        root ? u"%1 \"%2\""_s.arg(QString::fromLatin1(root->metaObject()->className()), root->objectName())
             : u"no window at all"_s;
    const QByteArray text =
        u"No %1 named \"%2\" in %3"_s.arg(QString::fromLatin1(type.className()), objectName, where).toUtf8();
    // Outside a test function there is no test to fail, so the message is only logged.
    if (QTest::currentTestFunction())
        QTest::qFail(text.constData(), at.file_name(), int(at.line()));
    else
        qWarning("%s (%s:%u)", text.constData(), at.file_name(), at.line());
}

bool ShowAndActivate(QWidget* window)
{
    window->show();
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

void TypeInto(QWidget* control, const QString& text)
{
    control->setFocus(Qt::OtherFocusReason);
    // An accented letter is sent with its capital's code as the key and itself as the text: é
    // (0xE9) goes out as key 0xC9 with the text "é". Text already in the control is not cleared
    // first.
    for (const QChar c : text) {
        // keyClick() takes ASCII only; accented letters come as key events of their own.
        if (c.unicode() < 0x80)
            QTest::keyClick(control, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, control, Qt::Key(c.toUpper().unicode()), QString(c),
                                Qt::NoModifier);
    }
}

void PressKey(Qt::Key key, QWidget* control)
{
    QWidget* target = control ? control : QApplication::focusWidget();
    // With no control given and none focused, no key is sent and nothing is reported.
    if (target)
        QTest::keyClick(target, key);
}

void PressEnter(QWidget* control)
{
    PressKey(Qt::Key_Return, control);
}

int GridRowCount(const QTableView* grid)
{
    return grid && grid->model() ? grid->model()->rowCount() : 0;
}

int GridColumn(const QTableView* grid, const QString& header)
{
    if (!grid || !grid->model())
        return -1;
    const QAbstractItemModel* model = grid->model();
    for (int c = 0; c < model->columnCount(); ++c) {
        if (model->headerData(c, Qt::Horizontal).toString() == header)
            return c;
    }
    return -1;
}

QString GridCell(const QTableView* grid, int row, int column)
{
    if (!grid || !grid->model())
        return QString();
    return grid->model()->index(row, column).data(Qt::DisplayRole).toString();
}

QString GridCell(const QTableView* grid, int row, const QString& header)
{
    // An unknown header gives column -1, for which Qt's own models return an invalid index, and
    // its data reads as an empty text.
    return GridCell(grid, row, GridColumn(grid, header));
}

QString GridShownCell(const QTableView* grid, int row, const QString& header)
{
    const int column = GridColumn(grid, header);
    if (!grid || !grid->model() || column < 0)
        return QString();
    const QModelIndex index = grid->model()->index(row, column);
    // Only displayText() is asked, so text a delegate changes while painting is not seen here. A
    // delegate of another kind falls back to the row's own text.
    if (auto* delegate = qobject_cast<QStyledItemDelegate*>(grid->itemDelegateForIndex(index)))
        return delegate->displayText(index.data(Qt::DisplayRole), grid->locale());
    return index.data(Qt::DisplayRole).toString();
}

QStringList GridRow(const QTableView* grid, int row)
{
    QStringList cells;
    if (!grid || !grid->model())
        return cells;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        cells << GridCell(grid, row, c);
    return cells;
}

QString SaveScreenshot(QWidget* widget, const QString& name)
{
    const QString path = QDir::temp().filePath(name.endsWith(u".png"_s) ? name : name + u".png"_s);
    widget->grab().save(path, "PNG");
    return path;
}

} // namespace W58Test
