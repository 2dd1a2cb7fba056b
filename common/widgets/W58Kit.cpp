/*
 * Turns short descriptions of a window into Qt widgets and layouts. The factory functions create a
 * control, give it its object name and apply just the options that are set. Row, Column and Grid
 * create no Qt layout themselves: they gather Items into a LayoutPlan, and an Item made from a
 * control picks up that control's caption through CaptionOf. Only when SetOn hands the plan to
 * SetLayout does Build walk it, nested plans included, and create the Qt layouts. The remaining
 * functions fit scroll areas, message texts and starting sizes to the room on the screen.
 */
#include "W58Kit.h"

#include "W58AccentRoom.h"
#include "ZelkaButton.h"
#include "ZelkaComboBox.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>

#include <algorithm>

using namespace w58::common;

using namespace Qt::StringLiterals;

namespace w58::kit {

namespace {

// Dynamic property in which Combo leaves its caption label, as a QObject pointer, for CaptionOf to
// find.
const char* const CaptionProperty = "w58_caption";

// Works on a copy of the control's font, so what the options leave out stays as it was. With
// nothing to change, setFont is not called at all.
void ApplyFont(QWidget* control, const Font& look)
{
    if (!look.bold && look.pointSize <= 0 && look.pixelSize <= 0)
        return;
    QFont font = control->font();
    if (look.bold)
        font.setBold(true);
    if (look.pointSize > 0)
        font.setPointSize(look.pointSize);
    // Set after the point size, so it wins when both are given: QFont keeps just one of the two
    // sizes.
    if (look.pixelSize > 0)
        font.setPixelSize(look.pixelSize);
    control->setFont(font);
}

// The role must be the one the control paints its text with: ButtonText for a button, WindowText
// for a label.
void ApplyTextColor(QWidget* control, QPalette::ColorRole role, const QColor& color)
{
    if (!color.isValid())
        return;
    QPalette palette = control->palette();
    palette.setColor(role, color);
    control->setPalette(palette);
}

} // namespace

TZelkaLabeledEdit* Edit(QWidget* parent, const QString& name, const EditOptions& options)
{
    auto* edit = new TZelkaLabeledEdit(parent);
    edit->setObjectName(name);
    edit->SetLabelPosition(options.labelPosition);
    edit->SetLabelText(options.label);
    edit->SetInputStyle(options.style);
    if (options.maxLength > 0)
        edit->setMaxLength(options.maxLength);
    if (options.minimumWidth > 0)
        edit->setMinimumWidth(options.minimumWidth);
    ApplyFont(edit, options.font);
    if (options.activeColor.isValid())
        edit->SetActiveColor(options.activeColor);
    if (options.inactiveColor.isValid())
        edit->SetInactiveColor(options.inactiveColor);
    return edit;
}

TZelkaComboBox* Combo(QWidget* parent, const QString& name, const QString& label)
{
    auto* combo = new TZelkaComboBox(parent);
    combo->setObjectName(name);
    if (!label.isEmpty()) {
        // The caption is a child of the same parent, not of the combo, because a layout places the
        // two as neighbours. Without a label the property stays unset and CaptionOf answers null.
        auto* caption = new QLabel(label, parent);
        GiveAccentsRoom(caption);
        caption->setBuddy(combo);
        combo->setProperty(CaptionProperty, QVariant::fromValue<QObject*>(caption));
    }
    return combo;
}

TZelkaButton* Button(QWidget* parent, const QString& name, const QString& caption,
                     const ButtonOptions& options)
{
    auto* button = new TZelkaButton(caption, parent);
    button->setObjectName(name);
    if (options.color.isValid())
        button->SetColor(options.color);
    if (options.hover.isValid())
        button->SetHoverColor(options.hover);
    ApplyTextColor(button, QPalette::ButtonText, options.text);
    ApplyFont(button, options.font);
    if (options.minimumSize.width() > 0)
        button->setMinimumWidth(options.minimumSize.width());
    if (options.minimumSize.height() > 0)
        button->setMinimumHeight(options.minimumSize.height());
    // QSize counts as empty when either side is zero or less, so 120 x 0 fixes nothing. When it
    // does apply, it replaces the minimums set just before.
    if (!options.fixedSize.isEmpty())
        button->setFixedSize(options.fixedSize);
    return button;
}

QLabel* Label(QWidget* parent, const QString& name, const QString& text, const LabelOptions& options)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    // Set before the text, so that QLabel never gets to guess that a typed "<b>" is markup.
    if (options.plainText)
        label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setWordWrap(options.wordWrap);
    ApplyFont(label, options.font);
    ApplyTextColor(label, QPalette::WindowText, options.color);
    GiveAccentsRoom(label);
    return label;
}

QCheckBox* Check(QWidget* parent, const QString& name, const QString& caption)
{
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    return box;
}

QTableView* Table(QWidget* parent, const QString& name, QAbstractItemModel* model,
                  QItemSelectionModel* selection)
{
    auto* grid = new QTableView(parent);
    grid->setObjectName(name);
    grid->setModel(model);
    // Must follow setModel, which gives the view a new selection model and would push out the one
    // passed in. The selection model has to belong to the same model.
    if (selection)
        grid->setSelectionModel(selection);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    return grid;
}

QLabel* CaptionOf(const QWidget* control)
{
    if (!control)
        return nullptr;
    if (const auto* edit = qobject_cast<const TLabeledEdit*>(control))
        return edit->EditLabel();
    // A control without the property yields an empty variant, hence a null object and a null
    // label.
    return qobject_cast<QLabel*>(control->property(CaptionProperty).value<QObject*>());
}

namespace {

class TPanelScrollArea : public QScrollArea
{
public:
    using QScrollArea::QScrollArea;

    // The whole panel and the scroll bar beside it: a plain scroll area asks for a few lines only.
    QSize sizeHint() const override
    {
        // With a panel hint of 400 x 900, no frame and a bar 15 wide, the area asks for 415 x 900.
        const int frame = 2 * frameWidth();
        const QSize panel = widget() ? widget()->sizeHint() : QSize();
        return panel + QSize(frame + verticalScrollBar()->sizeHint().width(), frame);
    }
};

} // namespace

// The panel must not be null and should have its layout already, because its minimum width is
// measured once, here. The area becomes the panel's parent.
QScrollArea* Scroll(QWidget* parent, const QString& name, QWidget* panel)
{
    auto* area = new TPanelScrollArea(parent);
    area->setObjectName(name);
    area->setFrameShape(QFrame::NoFrame);
    area->setFocusPolicy(Qt::NoFocus); // the panel's controls take the focus, not the area
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setWidgetResizable(true);
    area->setWidget(panel);
    // There is no horizontal bar, so a narrower area would cut off the panel's right side with no
    // way to reach it. The vertical bar's width is added so that it doesn't cover the controls
    // when it appears.
    area->setMinimumWidth(panel->minimumSizeHint().width() + area->verticalScrollBar()->sizeHint().width());
    return area;
}

int PlaceText(QWidget* window, QLabel* label, const QRect& place)
{
    // The label's parent is read here, before setWidget below moves the label into the area.
    auto* area = new QScrollArea(label->parentWidget());
    area->setObjectName(u"scr_"_s + label->objectName());
    area->setFrameShape(QFrame::NoFrame);
    area->setFocusPolicy(Qt::NoFocus);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setWidgetResizable(true);
    area->setWidget(label);
    // The window's own background behind the text.
    area->viewport()->setAutoFillBackground(false);
    label->setAutoFillBackground(false);
    const QScreen* screen = window->screen();
    // Height the window can still gain. With 728 free pixels, a frame of 40 and a window 300 high,
    // that is 388; without a screen it is 0.
    const int room =
        screen ? screen->availableGeometry().height() - FrameRoom.height() - window->height() : 0;
    // If the text needs 500 at this width and the place is 200 high, 300 is added; if it needs
    // 700, the 500 missing are cut to a room of 388 and the rest scrolls. A text that fits adds 0.
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
    // not allow.
    const int extra = std::clamp(label->heightForWidth(place.width()) - place.height(), 0, std::max(room, 0));
    area->setGeometry(place.adjusted(0, 0, 0, extra));
    return extra;
}

void StartSize(QWidget* window, const QSize& size)
{
    // A window with a parent is measured against the screen its parent's window is on, otherwise
    // against its own.
    const QWidget* over = window->parentWidget() ? window->parentWidget()->window() : window;
    const QScreen* screen = over->screen();
    // Each direction is limited by itself: in a free area of 1093 x 574, less the 16 x 40 frame, a
    // wish of 1200 x 500 becomes 1077 x 500.
    window->resize(screen ? size.boundedTo(screen->availableGeometry().size() - FrameRoom) : size);
}

// ---- layouts ----

Item::Item(QWidget* control) : m_control(control), m_caption(CaptionOf(control)) {}
// The plan is copied at this moment, so margins or spacing set on the row afterwards no longer
// reach the item. Copies of the item share that one unchanging plan.
Item::Item(const Row& row) : m_layout(std::make_shared<LayoutPlan>(row.Plan())) {}
Item::Item(const Column& column) : m_layout(std::make_shared<LayoutPlan>(column.Plan())) {}
Item::Item(const Grid& grid) : m_layout(std::make_shared<LayoutPlan>(grid.Plan())) {}
// Zero is a valid factor; only the default of -1 means that the item is no stretch.
Item::Item(Stretch stretch) : m_stretch(stretch.factor) {}
Item::Item(Space space) : m_space(space.pixels) {}

Item Span(int columns, Item item)
{
    item.m_span = columns;
    return item;
}

Item Grow(int factor, Item item)
{
    item.m_grow = factor;
    return item;
}

// Replaces the caption the control brought along, and gives one to a nested layout, which has none
// of its own.
Item Captioned(QLabel* caption, Item item)
{
    item.m_caption = caption;
    return item;
}

namespace {

TLabelPosition CaptionPlace(const QWidget* control)
{
    const auto* edit = qobject_cast<const TLabeledEdit*>(control);
    return edit ? edit->LabelPosition() : lpAbove;
}

// A control with its caption, as one small layout (the caption above, below or beside it).
QLayout* Pair(QWidget* control, QLabel* caption, QLayout* inner)
{
    // Exactly one of control and inner is set; a nested layout always has its caption above.
    const TLabelPosition place = control ? CaptionPlace(control) : lpAbove;
    const bool beside = place == lpLeft || place == lpRight;
    auto* pair = new QBoxLayout(beside ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    const auto addControl = [&] {
        // Beside its caption the control takes the spare width, and the caption keeps to its own.
        if (control)
            pair->addWidget(control, beside ? 1 : 0);
        else
            pair->addLayout(inner, beside ? 1 : 0);
    };
    if (place == lpBelow || place == lpRight) {
        addControl();
        pair->addWidget(caption);
    } else {
        pair->addWidget(caption);
        addControl();
    }
    return pair;
}

} // namespace

// Every call creates new layouts but places the same widgets, so a plan is meant to be built once.
// The caller takes over the returned layout, which has no parent yet.
QLayout* LayoutPlan::Build() const
{
    QLayout* layout = nullptr;
    if (kind == Kind::Grid) {
        auto* grid = new QGridLayout;
        int line = 0;
        for (const std::vector<Item>& row : lines) {
            const bool captions =
                std::any_of(row.begin(), row.end(), [](const Item& i) { return i.m_caption != nullptr; });
            const int controlLine = captions ? line + 1 : line;
            int column = 0;
            for (const Item& item : row) {
                if (item.m_caption)
                    grid->addWidget(item.m_caption, line, column, 1, item.m_span);
                if (item.m_control)
                    grid->addWidget(item.m_control, controlLine, column, 1, item.m_span);
                else if (item.m_layout)
                    grid->addLayout(item.m_layout->Build(), controlLine, column, 1, item.m_span);
                else if (item.m_stretch >= 0)
                    grid->setColumnStretch(column, item.m_stretch);
                // After Span(2, x) in column 0 the next item stands in column 2. A Space adds
                // nothing in a grid but still uses up its column.
                column += item.m_span;
            }
            line = controlLine + 1;
        }
        layout = grid;
    } else {
        auto* box = new QBoxLayout(kind == Kind::Row ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
        // A row or column plan needs exactly this one line, which may be empty; both constructors
        // supply it.
        for (const Item& item : lines.front()) {
            const int grow = std::max(item.m_grow, 0);
            if (item.m_stretch >= 0) {
                box->addStretch(item.m_stretch);
            } else if (item.m_space >= 0) {
                box->addSpacing(item.m_space);
            } else if (item.m_caption && (item.m_control || item.m_layout)) {
                // Either the control or the built inner layout goes to Pair, never both.
                QLayout* inner = item.m_control ? nullptr : item.m_layout->Build();
                box->addLayout(Pair(item.m_control, item.m_caption, inner), grow);
            } else if (item.m_control) {
                box->addWidget(item.m_control, grow);
            } else if (item.m_layout) {
                box->addLayout(item.m_layout->Build(), grow);
            }
        }
        layout = box;
    }
    // The left margin decides for all four: when it is negative, the other three are ignored as
    // well.
    if (margins[0] >= 0)
        layout->setContentsMargins(margins[0], margins[1], margins[2], margins[3]);
    if (spacing >= 0)
        layout->setSpacing(spacing);
    return layout;
}

// The widget takes ownership of the layout. It must not have one yet, as QWidget::setLayout does
// not replace an existing layout.
void SetLayout(const LayoutPlan& plan, QWidget* widget)
{
    widget->setLayout(plan.Build());
}

namespace {

// Copies the items into vectors, since the arrays behind initializer lists do not outlive the
// expression they are written in.
std::vector<std::vector<Item>> GridLines(std::initializer_list<std::initializer_list<Item>> rows)
{
    std::vector<std::vector<Item>> lines;
    for (const auto& row : rows)
        lines.emplace_back(row);
    return lines;
}

} // namespace

Row::Row(std::initializer_list<Item> items)
    : TLayoutBuilder({LayoutPlan::Kind::Row, {std::vector<Item>(items)}})
{
}

Column::Column(std::initializer_list<Item> items)
    : TLayoutBuilder({LayoutPlan::Kind::Column, {std::vector<Item>(items)}})
{
}

Grid::Grid(std::initializer_list<std::initializer_list<Item>> rows)
    : TLayoutBuilder({LayoutPlan::Kind::Grid, GridLines(rows)})
{
}

// ---- the save/cancel row ----

TSaveCancel SaveCancel(QWidget* window, const SaveCancelOptions& options)
{
    // Created before cancel, so that Tab reaches it first.
    TZelkaButton* save = Button(window, options.saveName, options.saveCaption, options.save);
    TZelkaButton* cancel = Button(window, options.cancelName, options.cancelCaption, options.cancel);
    switch (options.place) {
    case SaveCancelOptions::Place::Apart:
        return {save, cancel, Row{save, Stretch{}, cancel}};
    case SaveCancelOptions::Place::Wide:
        return {save, cancel, Row{Grow(1, save), cancel}};
    case SaveCancelOptions::Place::Right:
        // Right shares the return after the switch, which also ends the function for the compiler.
        break;
    }
    return {save, cancel, Row{Stretch{}, save, cancel}};
}

} // namespace w58::kit
