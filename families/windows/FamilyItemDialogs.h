#pragma once

#include <QString>

class QWidget;

// What the family quote editor calls to add and change its lines: the element dialog (with its
// chooser and the L-corner fit) and the block dialog. Each writes the line itself and tells
// whether it did.
namespace w58::families {

struct ElementRequest
{
    QString quoteId;
    QString lineId;          // empty: a new element; otherwise the line to modify
    int family = 0;          // butortipus 1..4
    int defaultGroup = 0;    // the editor's default worktop group (may exceed 7: then no selection)
    bool baseWorktop = true; // the header's worktop is a base worktop (limit 255, else 400)
};

// group: the group list's index at saving (-1 when nothing was selected), the editor's next default.
struct ElementResult
{
    bool saved = false;
    int group = 0;
};

ElementResult RunElementDialog(QWidget* parent, const ElementRequest& request);

// New block (lineId empty, family given) or modify the block line; true when it saved.
bool RunBlockDialog(QWidget* parent, const QString& quoteId, const QString& lineId, int family);

} // namespace w58::families
