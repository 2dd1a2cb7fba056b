/*
 * Creates named controls for the kitchen windows, each with a parent widget that owns it. Edit and
 * Combo also place theirs in the grid and fill two rows, the label in row and the control in row +
 * 1, so the next control below starts at row + 2. Button and Label leave the placing to the
 * caller.
 */
#pragma once

#include "ZelkaButton.h"
#include "ZelkaComboBox.h"
#include "ZelkaLabeledEdit.h"

#include <QGridLayout>
#include <QLabel>
#include <QString>

// Building blocks of the kitchen windows: named controls put into a grid layout, the label of a
// labelled edit above it.
namespace w58::kitchen::form {

// The grid must already be set on its widget: until then parentWidget() is null and the control
// has no owner.
inline TZelkaLabeledEdit* Edit(QGridLayout* grid, int row, int column, const QString& name,
                               const QString& label, TInputStyle style = isText, int maxLength = 0,
                               int columnSpan = 1)
{
    auto* edit = new TZelkaLabeledEdit(grid->parentWidget());
    edit->setObjectName(name);
    edit->SetLabelText(label);
    edit->SetInputStyle(style);
    // 0 means no limit of its own; passed on, it would let nothing be typed.
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    grid->addWidget(edit->EditLabel(), row, column, 1, columnSpan);
    grid->addWidget(edit, row + 1, column, 1, columnSpan);
    return edit;
}

inline TZelkaComboBox* Combo(QGridLayout* grid, int row, int column, const QString& name,
                             const QString& label, int columnSpan = 1)
{
    auto* caption = new QLabel(label, grid->parentWidget());
    auto* combo = new TZelkaComboBox(grid->parentWidget());
    combo->setObjectName(name);
    // Lets a shortcut letter in the label move the focus to the combo box.
    caption->setBuddy(combo);
    grid->addWidget(caption, row, column, 1, columnSpan);
    grid->addWidget(combo, row + 1, column, 1, columnSpan);
    return combo;
}

inline TZelkaButton* Button(QWidget* parent, const QString& name, const QString& caption)
{
    auto* button = new TZelkaButton(caption, parent);
    button->setObjectName(name);
    return button;
}

inline QLabel* Label(QWidget* parent, const QString& name, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

} // namespace w58::kitchen::form
