/*
 * Runs the modal editor of a single family quote, whose id is fixed at construction. The window is
 * built empty and filled on first activation; after that each handler opens a dialog or switches a
 * line off, and Recompute brings the list, the gross total and the worktop runs back in step with
 * what is stored. FillHeaderStrip has to come before Recompute, because it stores the base worktop
 * from which the run labels are worked out. The family, the base worktop, the default group and
 * the printed run texts are kept between clicks and handed to the dialogs and the printed form.
 */
#include "Trelka_butor_arajanlat_keszites.h"

#include "CN_CommonErrorFunctions.h"
#include "CN_CommonFormFunctions.h"
#include "CN_CommonFunctions.h"
#include "DB_DatabaseConnection.h"
#include "DB_DatabaseFunctions.h"
#include "FamilyItemDialogs.h"
#include "FamilyQuote.h"
#include "FamilyTable.h"
#include "Tkerdes.h"
#include "Trelka_butor_arajanlat_fejlec.h"
#include "Trelka_butor_arajanlat_nyomtatott.h"
#include "W58Error.h"
#include "W58FirstShow.h"
#include "W58GridColumns.h"
#include "W58Kit.h"
#include "W58ListerGrid.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>

using namespace w58::common;
using namespace w58::store;

using namespace Qt::StringLiterals;

namespace families = w58::families;
namespace kit = w58::kit;

namespace w58::families {

namespace {

// Paints every cell of a line in the colour of its worktop group.
class TGroupRowDelegate : public QStyledItemDelegate
{
public:
    // The delegate borrows the lister, which must stay alive for as long as the grid paints.
    TGroupRowDelegate(TLister* lister, QObject* parent) : QStyledItemDelegate(parent), m_lister(lister) {}

protected:
    // The index's row number goes straight to the lister, so the grid has to show the lister
    // itself. A sorting or filtering proxy in between would fetch the group of a different line.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        // The base call comes first because it fills the whole option from the model, the
        // background brush included, and would overwrite a colour set before it.
        QStyledItemDelegate::initStyleOption(option, index);
        // toInt gives 0 for an empty or non-numeric group, so such a line is looked up as group 0.
        const auto colour =
            families::GroupRowColour(m_lister->value(index.row(), u"munkalap_hogyan"_s).toInt());
        // A group without a colour keeps the background the base class chose. fromRgb ignores the
        // alpha byte, so a plain 0xRRGGBB value still paints opaque.
        if (colour)
            option->backgroundBrush = QColor::fromRgb(QRgb(*colour));
    }

private:
    TLister* m_lister;
};

// Recompute sets this on a run's length label and puts an empty style in its place once the run
// fits again.
const QString TooLongStyle = u"QLabel { background: rgb(255,0,0); }"_s;

} // namespace

// Only builds the widgets and their connections; no quote data is read here, so the value labels
// stay blank until FormActivate runs. The group texts are sized to GroupCount at once, ahead of
// the first Recompute that fills them.
Trelka_butor_arajanlat_keszites::Trelka_butor_arajanlat_keszites(const QString& quoteId, QWidget* parent)
    : QDialog(parent), m_quoteId(quoteId), m_groupTexts(families::GroupCount)
{
    setObjectName(u"relka_butor_arajanlat_keszites"_s);
    setWindowTitle(u"Árajánlat készítés: Relka,Vira,Pavona,Lorn konyhabútorcsalád"_s);
    kit::StartSize(this, QSize(1100, 680));

    // Fetched by the same name that Recompute later passes to RefreshLister, so the grid keeps one
    // model and m_items is never reassigned.
    m_items = TDatabaseConnection::Instance()->Lister(families::FamilyItemLister);
    // The hash serves to look a title up by its column and loses the order of the list, which is
    // why ItemListTitles is walked again for the grid's columns.
    QHash<QString, QString> titles;
    for (const auto& [column, title] : families::ItemListTitles())
        titles.insert(column, title);
    m_items->SetColumnTitles(titles);

    // Title, the quote number in its panel, the customer.
    auto* title = kit::Label(this, u"lab_cim"_s, u"Árajánlat készítés - Relka, Vira, Pavona, Lorn"_s,
                             {.font = {.bold = true, .pointSize = 14}});
    // Labels filled from stored data ask for plain text, since a QLabel left to itself may take
    // markup-like characters for rich text.
    lab_arajanlat_szama = kit::Label(this, u"lab_arajanlat_szama"_s, QString(),
                                     {.font = {.bold = true, .pointSize = 14}, .plainText = true});
    lab_arajanlat_szama->setStyleSheet(
        u"QLabel { background: rgb(0,128,128); color: white; padding: 4px 14px; }"_s);
    lab_megrendelo_cim = kit::Label(this, u"lab_megrendelo_cim"_s, u"A megrendelő neve:"_s);
    lab_megrendelo_neve =
        kit::Label(this, u"lab_megrendelo_neve"_s, QString(), {.font = {.bold = true}, .plainText = true});
    // A QLabel has no clicked signal, so both the caption and the name send their mouse events
    // through eventFilter.
    for (QLabel* label : {lab_megrendelo_cim, lab_megrendelo_neve}) {
        label->setCursor(Qt::PointingHandCursor);
        label->installEventFilter(this);
    }

    // The header strip.
    const auto value = [this](const QString& name) {
        return kit::Label(this, name, QString(), {.font = {.bold = true}, .plainText = true});
    };
    const auto caption = [this](const QString& name, const QString& text) {
        return kit::Label(this, name, text);
    };
    lab_konyhacsalad = value(u"lab_konyhacsalad"_s);
    lab_munkalap = value(u"lab_munkalap"_s);
    lab_uveg = value(u"lab_uveg"_s);
    lab_parkany = value(u"lab_parkany"_s);
    lab_feny = value(u"lab_feny"_s);
    lab_vizvetok = value(u"lab_vizvetok"_s);
    btn_fejlec = kit::Button(this, u"btn_fejlec"_s, u"fejléc kitöltése>>"_s, {.font = {.bold = true}});

    btn_uj_elem = kit::Button(this, u"btn_uj_elem"_s, u"Új elem"_s, {.minimumSize = QSize(110, 30)});
    btn_uj_blokk = kit::Button(this, u"btn_uj_blokk"_s, u"Új blokk"_s, {.minimumSize = QSize(110, 30)});
    btn_modositas = kit::Button(this, u"btn_modositas"_s, u"Módosítás"_s, {.minimumSize = QSize(110, 30)});
    btn_tetel_torles = kit::Button(this, u"btn_tetel_torles"_s, u"Tétel törlés az árajánlatból"_s,
                                   {.minimumSize = QSize(0, 30)});
    btn_nyomtat = kit::Button(this, u"btn_nyomtat"_s, u"Nyomtat"_s, {.minimumSize = QSize(110, 30)});
    btn_bezar =
        kit::Button(this, u"btn_bezar"_s, u"BEZÁR!"_s,
                    {.text = QColor(200, 0, 0), .font = {.bold = true}, .minimumSize = QSize(110, 30)});

    // The grid works on the lister's own selection model, so the row picked in the grid is the one
    // that currentRow and currentValue answer for.
    DBGridTetelek = kit::Table(this, u"DBGridTetelek"_s, m_items, m_items->selectionModel());
    QStringList shown;
    for (const auto& [column, title] : families::ItemListTitles())
        shown << title;
    // Columns are named here by their visible title, not by their database name. The stretched one
    // must therefore match its title in ItemListTitles letter for letter.
    kit::SizeColumns(DBGridTetelek, {.shown = shown, .stretch = u"Az elem neve"_s});
    // setItemDelegate does not take ownership; the grid as parent is what deletes the delegate.
    DBGridTetelek->setItemDelegate(new TGroupRowDelegate(m_items, DBGridTetelek));

    // The runs A to G, the warning and the gross total.
    auto* runsCaption =
        kit::Label(this, u"lab_egybefuggo_munkalapok"_s, u"Az eddig rögzített egybefüggő munkalapok:"_s);
    auto* runs = new QWidget(this);
    runs->setObjectName(u"pnl_csoportok"_s);
    // Groups count from 1 while the label arrays count from 0: group 3 puts its letter and its
    // length at index 2. Recompute walks the same arrays from 0.
    for (int group = 1; group <= families::GroupCount; ++group) {
        const QString letter = families::GroupLetter(group);
        m_groupLetters[group - 1] =
            kit::Label(runs, u"lab_csoport_"_s + letter, letter + u':', {.font = {.bold = true}});
        m_groupLengths[group - 1] = kit::Label(runs, u"lab_hossz_"_s + letter, QString(),
                                               {.font = {.bold = true}, .plainText = true});
    }
    // The row is written out for indexes 0 to 6, so it fits exactly seven groups. A change of
    // GroupCount has to be followed here by hand.
    kit::Row{m_groupLetters[0], m_groupLengths[0], kit::Space{10},    m_groupLetters[1], m_groupLengths[1],
             kit::Space{10},    m_groupLetters[2], m_groupLengths[2], kit::Space{10},    m_groupLetters[3],
             m_groupLengths[3], kit::Space{10},    m_groupLetters[4], m_groupLengths[4], kit::Space{10},
             m_groupLetters[5], m_groupLengths[5], kit::Space{10},    m_groupLetters[6], m_groupLengths[6],
             kit::Stretch{}}
        .Margins(0)
        .SetOn(runs);
    lab_figyelmeztetes = kit::Label(this, u"lab_figyelmeztetes"_s, u"FIGYELEM! TÚL HOSSZÚ MUNKALAP!"_s,
                                    {.font = {.bold = true, .pointSize = 11}});
    lab_figyelmeztetes->setStyleSheet(
        u"QLabel { background: rgb(255,255,0); color: rgb(200,0,0); padding: 2px; }"_s);
    // An explicit hide keeps the warning out of sight when the dialog itself is shown; after that
    // only Recompute decides on it.
    lab_figyelmeztetes->hide();
    auto* totalCaption = kit::Label(this, u"lab_brutto_osszesen_cim"_s, u"Bruttó eladási ár összesen:"_s,
                                    {.font = {.bold = true}});
    lab_brutto_osszesen = kit::Label(this, u"lab_brutto_osszesen"_s, QString(),
                                     {.font = {.bold = true, .pointSize = 12}, .plainText = true});

    kit::Column{
        kit::Row{title, kit::Stretch{}, lab_arajanlat_szama},
        kit::Row{lab_megrendelo_cim, lab_megrendelo_neve, kit::Stretch{}},
        kit::Row{kit::Grid{{caption(u"lab_konyhacsalad_cim"_s, u"A kiválasztott konyhacsalád:"_s),
                            lab_konyhacsalad, caption(u"lab_parkany_cim"_s, u"Párkányléc:"_s), lab_parkany},
                           {caption(u"lab_munkalap_cim"_s, u"Kiválaszott munkalap:"_s), lab_munkalap,
                            caption(u"lab_feny_cim"_s, u"Fényléc:"_s), lab_feny},
                           {caption(u"lab_uveg_cim"_s, u"Üveg:"_s), lab_uveg,
                            caption(u"lab_vizvetok_cim"_s, u"Vízvető kiegészítők:"_s), lab_vizvetok}},
                 kit::Stretch{}, btn_fejlec},
        kit::Row{btn_uj_elem, btn_uj_blokk, btn_modositas, btn_tetel_torles, kit::Stretch{}, btn_nyomtat,
                 btn_bezar},
        kit::Grow(1, DBGridTetelek),
        runsCaption,
        kit::Row{kit::Grow(1, runs), lab_figyelmeztetes, kit::Space{20}, totalCaption, lab_brutto_osszesen},
    }
        .SetOn(this);

    // Enter in the grid must not press a button of the window.
    for (QPushButton* button : findChildren<QPushButton*>())
        button->setAutoDefault(false);
    new TEntryKeys(this, TEntryKeys::Escape);

    connect(btn_fejlec, &QAbstractButton::clicked, this, &Trelka_butor_arajanlat_keszites::btn_fejlecClick);
    connect(btn_uj_elem, &QAbstractButton::clicked, this, &Trelka_butor_arajanlat_keszites::btn_uj_elemClick);
    connect(btn_uj_blokk, &QAbstractButton::clicked, this,
            &Trelka_butor_arajanlat_keszites::btn_uj_blokkClick);
    // The buttons stand over the grid, and the Tab key reaches them first.
    kit::Connect({.grid = DBGridTetelek, .modify = btn_modositas, .remove = btn_tetel_torles}, this,
                 {.modify = [this](const QString& id) { btn_modositasClick(id); },
                  .remove = [this](const QString& id) { btn_tetel_torlesClick(id); },
                  .currentId = [this] { return CurrentLineId(); }});
    connect(btn_nyomtat, &QAbstractButton::clicked, this, &Trelka_butor_arajanlat_keszites::btn_nyomtatClick);
    // Nothing reads the result of exec, so reject serves simply to end the dialog.
    connect(btn_bezar, &QAbstractButton::clicked, this, &QDialog::reject);
    // Loading waits for the first activation, and coming back from a child dialog does not start
    // it again. Each handler refreshes what it changed.
    kit::OnFirstActivation(this, [this] { FormActivate(); });
}

Trelka_butor_arajanlat_keszites::~Trelka_butor_arajanlat_keszites() = default;

bool Trelka_butor_arajanlat_keszites::eventFilter(QObject* watched, QEvent* event)
{
    // The event type is tested before the cast, because only a mouse event may be read as a
    // QMouseEvent. Other events and other buttons fall through to the base class.
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
        (watched == lab_megrendelo_cim || watched == lab_megrendelo_neve)) {
        EditCustomer();
        // Returning true ends the handling here, so the label does not get the release as well.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void Trelka_butor_arajanlat_keszites::FormActivate()
{
    // Read once and kept for the life of the window; both Recompute and the header dialog
    // calculate with this stored value, so it must be set before either of them runs.
    m_multiplier = families::ListPriceMultiplier();
    m_defaultGroup = 0;
    ShowCustomer();
    FillHeaderStrip();
    Recompute();
    // A quote without a header gets one first; queued, so the editor is shown behind it.
    if (lab_konyhacsalad->text() == families::NoFamilyLabel())
        QMetaObject::invokeMethod(this, &Trelka_butor_arajanlat_keszites::btn_fejlecClick,
                                  Qt::QueuedConnection);
}

// Reads the name from the store on each call, so it can be used both for the first fill and after
// an edit.
void Trelka_butor_arajanlat_keszites::ShowCustomer()
{
    lab_arajanlat_szama->setText(m_quoteId);
    lab_megrendelo_neve->setText(families::CustomerName(m_quoteId));
}

void Trelka_butor_arajanlat_keszites::EditCustomer()
{
    // The handler is optional. Calling an empty std::function would throw, so without one a click
    // on the customer does nothing.
    if (!m_editCustomer)
        return;
    m_editCustomer(m_quoteId);
    ShowCustomer();
}

// Refreshes more than the labels: m_family and m_baseWorktop are taken from the same strip, and a
// family of 0 makes the two add buttons open the header instead.
void Trelka_butor_arajanlat_keszites::FillHeaderStrip()
{
    const families::THeaderStrip strip = families::HeaderStrip(m_quoteId);
    m_family = strip.family;
    m_baseWorktop = strip.baseWorktop;
    lab_konyhacsalad->setText(strip.familyLabel);
    lab_munkalap->setText(strip.worktop);
    lab_uveg->setText(strip.glass);
    lab_parkany->setText(strip.cornice);
    lab_feny->setText(strip.light);
    lab_vizvetok->setText(strip.splashback);
}

// Call it after anything that changes lines, pieces or header. It rebuilds everything derived from
// the stored quote and does not rely on what the window showed before.
void Trelka_butor_arajanlat_keszites::Recompute()
{
    const families::TStatement statement = families::ItemListStatement(m_quoteId);
    DB_DatabaseFunctions::RefreshLister(families::FamilyItemLister, statement);
    const families::Totals totals = families::UpdateTotals(m_quoteId, m_multiplier);
    lab_brutto_osszesen->setText(CN_CommonFunctions::CurrencyText(totals.gross));

    const families::TGroupLabels labels = families::GroupLabels(m_quoteId, m_baseWorktop);
    for (int g = 0; g < families::GroupCount; ++g) {
        const families::GroupLabel& label = labels.groups[g];
        m_groupLengths[g]->setText(label.text);
        // The labels are reused, so the empty style is needed to clear the red left by an earlier
        // pass: a run shortened to a valid length loses it here.
        m_groupLengths[g]->setStyleSheet(label.tooLong ? TooLongStyle : QString());
        m_groupLengths[g]->setVisible(label.shown);
        // Letter and length are shown or hidden together, otherwise an unused run would leave a
        // lone "C:" in the row.
        m_groupLetters[g]->setVisible(label.shown);
    }
    lab_figyelmeztetes->setVisible(labels.warning);
    // Kept for btn_nyomtatClick, so the printed run texts come from the same labels as those on
    // the screen.
    m_groupTexts = families::PrintedGroupTexts(labels);
}

// An empty id means that no line is current, either because the list is empty or because nothing
// is selected.
QString Trelka_butor_arajanlat_keszites::CurrentLineId() const
{
    if (m_items->rowCount() == 0 || m_items->currentRow() < 0)
        return {};
    return m_items->currentValue(u"arajanlat_tetel_relka_id"_s);
}

void Trelka_butor_arajanlat_keszites::btn_fejlecClick()
{
    // The negation turns "has active lines" into the dialog's noLines: with one active line it
    // passes false and the family stays locked. The question is asked anew at each opening.
    Trelka_butor_arajanlat_fejlec::Run(this, m_quoteId, m_multiplier, !families::HasActiveLines(m_quoteId));
    // However the dialog closed: its splashback pieces were written as they were added or deleted,
    // so the header's running metres may have moved without a save, and its prices and the totals
    // must follow what is stored.
    FillHeaderStrip();
    Recompute();
}

void Trelka_butor_arajanlat_keszites::btn_uj_elemClick()
{
    // Without a family the header opens in place of the element dialog, and the click ends there;
    // the user presses the button again once a family is set.
    if (m_family == 0) {
        btn_fejlecClick();
        return;
    }
    // The proposed group replaces the stored default even if the dialog is then cancelled, so the
    // next call starts from it.
    m_defaultGroup = families::NextDefaultGroup(m_quoteId, m_defaultGroup);
    // An empty lineId asks for a new element; btn_modositasClick passes the id of an existing one
    // to the same dialog.
    const families::ElementResult result = families::RunElementDialog(this, {.quoteId = m_quoteId,
                                                                             .lineId = QString(),
                                                                             .family = m_family,
                                                                             .defaultGroup = m_defaultGroup,
                                                                             .baseWorktop = m_baseWorktop});
    if (!result.saved)
        return;
    // Nothing selected in the group list (an upper element) leaves the default where it was.
    if (result.group >= 0)
        m_defaultGroup = result.group;
    Recompute();
}

void Trelka_butor_arajanlat_keszites::btn_uj_blokkClick()
{
    if (m_family == 0) {
        btn_fejlecClick();
        return;
    }
    // The empty id stands for a new block. No group is passed or returned, so m_defaultGroup stays
    // as the last element left it.
    if (families::RunBlockDialog(this, m_quoteId, QString(), m_family))
        Recompute();
}

// The id comes from the caller, but the kind of line is read from the lister's current row. Both
// must mean the same line, or a block would open in the element dialog.
void Trelka_butor_arajanlat_keszites::btn_modositasClick(const QString& lineId)
{
    bool saved = false;
    if (m_items->currentValue(u"blokk"_s) == u"1"_s) {
        saved = families::RunBlockDialog(this, m_quoteId, lineId, m_family);
    } else {
        // Only the saved flag is used; the group chosen while modifying does not become the
        // default for the next new element.
        saved = families::RunElementDialog(this, {.quoteId = m_quoteId,

                                                  .lineId = lineId,
                                                  .family = m_family,
                                                  .defaultGroup = m_defaultGroup,
                                                  .baseWorktop = m_baseWorktop})
                    .saved;
    }
    if (saved)
        Recompute();
}

void Trelka_butor_arajanlat_keszites::btn_tetel_torlesClick(const QString& lineId)
{
    if (!Tkerdes::Ask(this, u"Törölhető a kijelölt tétel?"_s))
        return;
    // Reached only after a yes. The list still holds the line until Recompute reads it again and
    // adjusts the total and the runs.
    IFACE_BASE_w58::SwitchOff<Ttable_w58_arajanlat_tetel_relka>(lineId);
    Recompute();
}

void Trelka_butor_arajanlat_keszites::btn_nyomtatClick()
{
    // A stored amount that is no number stops the print with the error box; the editor stays.
    try {
        // The form is built inside the try, so an error raised while it is constructed is caught
        // as well as one from the preview. Exceptions of unrelated types pass through.
        const Trelka_butor_arajanlat_nyomtatott form(m_quoteId, m_groupTexts);
        form.Preview(this);
    } catch (const w58::platform::W58Error& e) {
        CN_CommonErrorFunctions::ShowException(e);
    }
}

// Blocks until the editor is closed. The handler may be empty and the position may be left out, in
// which case the window is placed by default.
void OpenFamilyQuoteEditor(QWidget* parent, const QString& quoteId,
                           std::function<void(const QString& quoteId)> editCustomer,
                           std::optional<QPoint> topLeft)
{
    Trelka_butor_arajanlat_keszites editor(quoteId, parent);
    // Set before exec, because the customer labels can be clicked as soon as the window is up.
    editor.SetCustomerEditor(std::move(editCustomer));
    // The main window is hidden while the editor is open: closing the editor must not count as
    // closing the program's last window.
    editor.setAttribute(Qt::WA_QuitOnClose, false);
    if (topLeft)
        editor.move(*topLeft);
    // exec returns only when the dialog has closed, so the editor can live on the stack.
    editor.exec();
}

} // namespace w58::families
