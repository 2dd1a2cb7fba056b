#pragma once

#include "ZelkaButton.h"
#include "ZelkaComboBox.h"
#include "ZelkaInputRules.h"
#include "ZelkaLabeledEdit.h"

#include <QColor>
#include <QSize>
#include <QString>

#include <initializer_list>
#include <memory>
#include <vector>

class QAbstractItemModel;
class QCheckBox;
class QItemSelectionModel;
class QLabel;
class QLayout;
class QRect;
class QScrollArea;
class QTableView;
class QWidget;

// The window kit: named controls (objectName = the given name), the save/cancel row, and
// layouts written as one nested expression, so that a window's constructor reads as its shape,
// top to bottom:
//
//   namespace kit = w58::kit;
//   auto* name = kit::Edit(this, u"nev"_s, {.label = u"Név"_s, .maxLength = 50});
//   const kit::TSaveCancel buttons = kit::SaveCancel(this);
//   kit::Column{name, kit::Stretch{}, buttons.row}.SetOn(this);
//
// The layouts only place the controls: create them with the widget the layout goes on as their
// parent, in the order the Tab key should visit them.
namespace w58::kit {

// Changes to a control's own font; zero and false leave it as it is.
struct Font
{
    bool bold = false;
    int pointSize = 0;
    int pixelSize = 0;
};

struct EditOptions
{
    QString label{};
    common::TInputStyle style = common::isText;
    int maxLength = 0; // 0: no limit of our own
    common::TLabelPosition labelPosition = common::lpAbove;
    int minimumWidth = 0;
    Font font{};
    QColor activeColor{}; // invalid: the edit's own colours
    QColor inactiveColor{};
};

struct ButtonOptions
{
    QColor color{}; // the face; invalid: the button's own
    QColor hover{}; // the face under the mouse; invalid: the face
    QColor text{};  // the caption; invalid: the palette's
    Font font{};
    QSize minimumSize{}; // 0 in a direction: no minimum there
    QSize fixedSize{};   // empty: not fixed
};

struct LabelOptions
{
    Font font{};
    QColor color{}; // invalid: the palette's
    bool wordWrap = false;
    bool plainText = false; // shown as typed, never as rich text
};

// A labelled edit of the entry windows; its label comes with it into a layout.
common::TZelkaLabeledEdit* Edit(QWidget* parent, const QString& name, const EditOptions& options = {});
// A drop-down list; with a label, the label (its buddy) stands above it in a layout.
common::TZelkaComboBox* Combo(QWidget* parent, const QString& name, const QString& label = QString());
common::TZelkaButton* Button(QWidget* parent, const QString& name, const QString& caption,
                             const ButtonOptions& options = {});
QLabel* Label(QWidget* parent, const QString& name, const QString& text, const LabelOptions& options = {});
QCheckBox* Check(QWidget* parent, const QString& name, const QString& caption);
// A read-only grid choosing whole rows, one at a time, without row numbers. Give the lister's
// selection model so that its current row survives every refill.
QTableView* Table(QWidget* parent, const QString& name, QAbstractItemModel* model,
                  QItemSelectionModel* selection = nullptr);

// The label a control brings into a layout: a labelled edit's label, a combo's caption.
QLabel* CaptionOf(const QWidget* control);

// A panel that scrolls up and down when the window has less room than it asks for (a small
// screen, 125 % scaling), and never sideways: it is as wide as the panel. Unlike a plain scroll
// area it asks for the panel's whole height, so that a window shows all of it where it can.
QScrollArea* Scroll(QWidget* parent, const QString& name, QWidget* panel);

// For the message and question windows, which place their controls by hand: their word-wrapped
// text at `place`, in a scroll area named "scr_" + the label's name. A text taller than `place`
// makes the area taller, as far as the screen lets the window grow, and scrolls beyond. Returns
// how much taller the area was made: the window grows by as much.
int PlaceText(QWidget* window, QLabel* label, const QRect& place);

// ---- windows ----

// What the frame of a window takes on the desktop (title bar and borders), in logical pixels.
inline constexpr QSize FrameRoom(16, 40);

// Gives the window its starting size, made smaller where its screen has less room: with its frame
// it stays within the screen's free area (at 125 % a 1366 x 768 screen has 1093 x 614 logical
// pixels, less the task bar). The layout's minimum size still holds.
void StartSize(QWidget* window, const QSize& size);

// ---- layouts ----

class Row;
class Column;
class Grid;
struct LayoutPlan;

// Room that grows: in a Row or Column, between its neighbours; in a Grid, its column takes it.
struct Stretch
{
    int factor = 1;
};
// A fixed gap in a Row or Column.
struct Space
{
    int pixels = 0;
};

// One place of a layout: a control (with its caption), a nested layout, a stretch or a space.
class Item
{
public:
    Item(QWidget* control);
    Item(const Row& row);
    Item(const Column& column);
    Item(const Grid& grid);
    Item(Stretch stretch);
    Item(Space space);

private:
    friend struct LayoutPlan;
    friend Item Span(int columns, Item item);
    friend Item Grow(int factor, Item item);
    friend Item Captioned(QLabel* caption, Item item);

    QWidget* m_control = nullptr;
    QLabel* m_caption = nullptr;
    std::shared_ptr<const LayoutPlan> m_layout;
    int m_stretch = -1; // a Stretch item's factor
    int m_space = -1;   // a Space item's pixels
    int m_span = 1;
    int m_grow = 0;
};

// In a Grid: the item takes that many columns.
Item Span(int columns, Item item);
// In a Row or Column: the item takes that share of the room left.
Item Grow(int factor, Item item);
// The caption stands above the item, as a labelled edit's label does.
Item Captioned(QLabel* caption, Item item);

struct LayoutPlan
{
    enum class Kind { Row, Column, Grid } kind;
    std::vector<std::vector<Item>> lines; // one line for a row or column, the rows of a grid
    int margins[4] = {-1, -1, -1, -1};    // -1: the layout's default
    int spacing = -1;

    QLayout* Build() const;
};

// Puts the layout on the widget (its controls must be its children).
void SetLayout(const LayoutPlan& plan, QWidget* widget);

// What the three layouts share: their margins, spacing and setting on a widget.
template <class Self> class TLayoutBuilder
{
public:
    Self& Margins(int all) { return Margins(all, all, all, all); }
    Self& Margins(int left, int top, int right, int bottom)
    {
        m_plan.margins[0] = left;
        m_plan.margins[1] = top;
        m_plan.margins[2] = right;
        m_plan.margins[3] = bottom;
        return static_cast<Self&>(*this);
    }
    Self& Spacing(int pixels)
    {
        m_plan.spacing = pixels;
        return static_cast<Self&>(*this);
    }
    void SetOn(QWidget* widget) const { SetLayout(m_plan, widget); }
    const LayoutPlan& Plan() const { return m_plan; }

protected:
    explicit TLayoutBuilder(LayoutPlan plan) : m_plan(std::move(plan)) {}

    LayoutPlan m_plan;
};

// Controls side by side, left to right.
class Row : public TLayoutBuilder<Row>
{
public:
    Row(std::initializer_list<Item> items);
};

// Controls one under the other, top to bottom.
class Column : public TLayoutBuilder<Column>
{
public:
    Column(std::initializer_list<Item> items);
};

// Rows of controls in aligned columns. A row whose controls have captions above takes two
// lines: the captions, then the controls (a control without caption stands on the second).
class Grid : public TLayoutBuilder<Grid>
{
public:
    Grid(std::initializer_list<std::initializer_list<Item>> rows);
};

// ---- the save/cancel row ----

struct SaveCancelOptions
{
    enum class Place {
        Apart, // save at the left edge, cancel at the right
        Right, // both at the right
        Wide,  // save takes the room, cancel beside it
    };
    QString saveName = QStringLiteral("btn_rogzites");
    QString saveCaption = QStringLiteral("Rögzítés");
    QString cancelName = QStringLiteral("btn_megsem");
    QString cancelCaption = QStringLiteral("Mégsem");
    ButtonOptions save{};
    ButtonOptions cancel{};
    Place place = Place::Right;
};

struct TSaveCancel
{
    common::TZelkaButton* save;
    common::TZelkaButton* cancel;
    Row row;
};

// The two buttons that end an entry window, and their row for the window's layout.
TSaveCancel SaveCancel(QWidget* window, const SaveCancelOptions& options = {});

} // namespace w58::kit
