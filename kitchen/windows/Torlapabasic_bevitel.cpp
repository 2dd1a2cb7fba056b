/*
 * Edits one kitchen job: its cut boards and worktops, FOREST items, store articles and front
 * orders, each kind shown in a grid over a lister of the database connection. The constructor
 * builds the pages and wires the signals, while the data is read at the first activation, when
 * FormActivate also creates the job if there is none. Adding, modifying and deleting lines follow
 * one pattern: a dialog or a confirmed question comes first, then the matching Refresh method runs
 * the grid's statement for the job id again. The price multiplier and the materials chosen last
 * are held in members and handed from dialog to dialog.
 */
#include "Torlapabasic_bevitel.h"

#include "CN_CommonDateFunctions.h"
#include "CN_CommonErrorFunctions.h"
#include "CN_CommonFormFunctions.h"
#include "DB_DatabaseConnection.h"
#include "DB_DatabaseFunctions.h"
#include "KitchenCutList.h"
#include "KitchenExtras.h"
#include "KitchenQuote.h"
#include "KitchenStore.h"
#include "Taruhazi_termek_kivalaszto.h"
#include "Tbasic_ar_info.h"
#include "Tforest_megrendeles_tetel_bevitel.h"
#include "Tkerdes.h"
#include "Torlapabasic_butorlap_bevitel.h"
#include "Torlapabasic_munkalap_bevitel.h"
#include "Tquellan_rendeles_bevitel.h"
#include "W58FirstShow.h"
#include "W58GridColumns.h"
#include "W58Kit.h"
#include "W58ListerGrid.h"
#include "W58PictureFetcher.h"
#include "W58Platform.h"
#include "W58ReportPreview.h"
#include "W58RunValues.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

using namespace w58::common;
using namespace w58::forest;
using namespace w58::fronts;
using namespace w58::store;

using namespace Qt::StringLiterals;

namespace kitchen = w58::kitchen;
namespace kit = w58::kit;

namespace w58::kitchen {

namespace {

const QColor SubmittedLineColor(128, 0, 0); // the page turns dark red on a line changed after ordering

// The first column of every grid of the job's lines is the row id the buttons act on and is not
// shown; the others fit their titles and texts, the last one stretches. Amounts read as the
// currency text, sizes and quantities without a tail of zeros ("3", not "3.00000"); the store
// keeps its texts.
const kit::GridColumns LineColumns{.hiddenFirst = 1,
                                   .numbers = {{kitchen::Column::Gross, kit::NumberShown::Money},
                                               {u"Bruttó ár"_s, kit::NumberShown::Money},
                                               {u"bruttó érték"_s, kit::NumberShown::Money},
                                               {kitchen::Column::BoardA, kit::NumberShown::Number},
                                               {kitchen::Column::BoardB, kit::NumberShown::Number},
                                               {kitchen::Column::BoardPieces, kit::NumberShown::Number},
                                               {kitchen::Column::WorktopLength, kit::NumberShown::Number},
                                               {kitchen::Column::WorktopDepth, kit::NumberShown::Number},
                                               {u"M."_s, kit::NumberShown::Number}}};

void Refresh(int lister, const kitchen::TStatement& statement)
{
    DB_DatabaseFunctions::RefreshLister(lister, statement);
}

} // namespace

Torlapabasic_bevitel::Torlapabasic_bevitel(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"orlapabasic_bevitel"_s);
    setWindowTitle(u"Orlapa W58 Kft. - Lapszabászati megrendelések"_s);
    kit::StartSize(this, QSize(1100, 680));

    TDatabaseConnection* db = TDatabaseConnection::Instance();
    // The listers come from the connection and are not created here. They have to be fetched
    // before the grids are built, since each grid takes its lister's selection model, also in
    // BuildForestPage and BuildStoreArticlePage.
    m_boards = db->Lister(kitchen::BoardLister);
    m_worktops = db->Lister(kitchen::WorktopLister);
    m_forest = db->Lister(kitchen::ForestLister);
    m_ecorgan = db->Lister(kitchen::EcorganLister);
    m_melvana = db->Lister(kitchen::MelvanaLister);
    m_frontOrders = db->Lister(kitchen::FrontOrderLister);

    // The customer line, the banner of a sent order, the price check and "X".
    lbl_ugyfel_neve_cim = kit::Label(this, u"lbl_ugyfel_neve_cim"_s, u"Ügyfél neve:"_s);
    // A firm's long name takes the room there is and wraps only beyond it: it never widens the
    // window past a small screen.
    lbl_ugyfel_neve =
        kit::Label(this, u"lbl_ugyfel_neve"_s, QString(), {.font = {.bold = true}, .wordWrap = true});
    lbl_ugyfel_neve->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    lbl_telefonszama_cim = kit::Label(this, u"lbl_telefonszama_cim"_s, u"telefonszáma:"_s);
    lbl_telefonszama = kit::Label(this, u"lbl_telefonszama"_s, QString(), {.font = {.bold = true}});
    // QLabel has no clicked signal, so the window watches these four labels itself. The same four
    // are compared in eventFilter; a label added to only one of the two places would look
    // clickable and do nothing.
    for (QLabel* label : {lbl_ugyfel_neve_cim, lbl_ugyfel_neve, lbl_telefonszama_cim, lbl_telefonszama}) {
        label->setCursor(Qt::PointingHandCursor);
        label->installEventFilter(this);
    }
    btn_ugyfeladatok_modositasa =
        kit::Button(this, u"btn_ugyfeladatok_modositasa"_s, u"Ügyféladatok módosítása"_s);
    lbl_leadott_rendeles = kit::Label(this, u"lbl_leadott_rendeles"_s, u" EZ EGY MÁR LEADOTT RENDELÉS! "_s);
    lbl_leadott_rendeles->setAlignment(Qt::AlignCenter);
    lbl_leadott_rendeles->setStyleSheet(
        u"QLabel { background: rgb(255,0,0); color: white; font-weight: bold; }"_s);
    // Hidden until ShowCustomer has read the status of the quote.
    lbl_leadott_rendeles->hide();
    btn_nyomtat = kit::Button(this, u"btn_nyomtat"_s, u"Nyomtat"_s);
    btn_szabasjegyzek = kit::Button(this, u"btn_szabasjegyzek"_s, u"Szabásjegyzék"_s);
    btn_cimkek = kit::Button(this, u"btn_cimkek"_s, u"Címkék"_s);
    btn_beszerzesi_ar = kit::Button(this, u"btn_beszerzesi_ar"_s, u"Összes tétel beszerzési ára?"_s);
    // Only the first user of the workstation sees the purchase prices.
    btn_beszerzesi_ar->setVisible(RunValues().currentUserId == u"1"_s);
    btn_bezar = kit::Button(this, u"btn_bezar"_s, u"X"_s);
    MainPage = new QTabWidget(this);
    MainPage->setObjectName(u"MainPage"_s);
    // The name over the phone, and the banner on a line of its own across the window: side by
    // side they made the window wider than a small screen.
    kit::Column{
        kit::Row{
            kit::Grow(
                1, kit::Grid{{lbl_ugyfel_neve_cim, lbl_ugyfel_neve}, {lbl_telefonszama_cim, lbl_telefonszama}}
                       .Margins(0)),
            btn_ugyfeladatok_modositasa,
            kit::Space{16},
            btn_nyomtat,
            btn_szabasjegyzek,
            btn_cimkek,
            btn_beszerzesi_ar,
            btn_bezar,
        },
        lbl_leadott_rendeles,
        kit::Grow(1, MainPage),
    }
        .SetOn(this);

    // "Szabott lapok": custom boards with their filters, custom worktops.
    tab_szabott_lapok = new QWidget;
    tab_szabott_lapok->setObjectName(u"tab_szabott_lapok"_s);
    // Makes Qt fill the page with the Window colour of its palette, which is the colour
    // SzabottLapokRowChange replaces; without it the dark red might not appear.
    tab_szabott_lapok->setAutoFillBackground(true);
    // Saved while the page still has its normal colours, so that the tint can be taken off again
    // later.
    m_normalPagePalette = tab_szabott_lapok->palette();
    QWidget* page = tab_szabott_lapok;
    edt_szuro_a = kit::Edit(page, u"edt_szuro_a"_s, {.label = u"A:"_s, .style = isInteger, .maxLength = 5});
    edt_szuro_b = kit::Edit(page, u"edt_szuro_b"_s, {.label = u"B:"_s, .style = isInteger, .maxLength = 5});
    edt_szuro_butorlap_kodja =
        kit::Edit(page, u"edt_szuro_butorlap_kodja"_s, {.label = u"bútorlap kódja:"_s});
    edt_szuro_butorlap_neve = kit::Edit(page, u"edt_szuro_butorlap_neve"_s, {.label = u"bútorlap neve:"_s});
    // The returned value is needed twice: its grid and button row go into the layout here, and its
    // buttons get their handlers in kit::Connect further down.
    const kit::TListerGrid boards =
        kit::ListerGrid(page, u"DBGridSzabottLapok"_s, m_boards, m_boards->selectionModel(),
                        {.columns = LineColumns,
                         .add = {u"btn_uj_szabott_lap"_s, u"új szabott bútorlap"_s},
                         .modify = {u"btn_szabott_lap_modositas"_s, u"módosít"_s},
                         .remove = {u"btn_szabott_lap_torles"_s, u"töröl"_s}});
    DBGridSzabottLapok = boards.grid;
    lbl_szabott_lap_figyelmeztetes = kit::Label(page, u"lbl_szabott_lap_figyelmeztetes"_s, QString());
    // Yellow suits only the dark red page. SzabottLapokRowChange sets the text and the tint
    // together, so the label is empty whenever the page has its normal colour.
    lbl_szabott_lap_figyelmeztetes->setStyleSheet(u"QLabel { color: yellow; font-weight: bold; }"_s);
    auto* lbl_szabott_munkalapok = kit::Label(page, u"lbl_szabott_munkalapok"_s, u"Szabott munkalapok"_s);
    const kit::TListerGrid worktops =
        kit::ListerGrid(page, u"DBGridSzabottMunkalapok"_s, m_worktops, m_worktops->selectionModel(),
                        {.columns = LineColumns,
                         .add = {u"btn_uj_szabott_munkalap"_s, u"új szabott munkalap"_s},
                         .modify = {u"btn_szabott_munkalap_modositas"_s, u"módosít"_s},
                         .remove = {u"btn_szabott_munkalap_torles"_s, u"töröl"_s}});
    DBGridSzabottMunkalapok = worktops.grid;
    kit::Column{
        kit::Row{edt_szuro_a, edt_szuro_b, edt_szuro_butorlap_kodja, edt_szuro_butorlap_neve, kit::Stretch{}},
        kit::Grow(3, DBGridSzabottLapok),
        lbl_szabott_lap_figyelmeztetes,
        boards.row,
        lbl_szabott_munkalapok,
        kit::Grow(2, DBGridSzabottMunkalapok),
        worktops.row,
    }
        .SetOn(page);
    // MainPageChange works with tab positions, so the order of the addTab calls matters: boards
    // and worktops 0, FOREST 1, store articles 2, front orders 3.
    MainPage->addTab(tab_szabott_lapok, u"Szabott lapok"_s);

    MainPage->addTab(BuildForestPage(), u"FOREST"_s);
    MainPage->addTab(BuildStoreArticlePage(), u"Mosogatótálcák, Ecorgan"_s);

    // "Quellan rendelések": the job's front orders, newest first.
    auto* tab_quellan = new QWidget;
    tab_quellan->setObjectName(u"tab_quellan"_s);
    const kit::TListerGrid frontOrders =
        kit::ListerGrid(tab_quellan, u"DBGridQuellan"_s, m_frontOrders, m_frontOrders->selectionModel(),
                        {.columns = LineColumns,
                         .add = {u"btn_uj_frontrendeles"_s, u"Új frontrendelés"_s},
                         .modify = {u"btn_frontrendeles_modositasa"_s, u"Frontrendelés módosítása"_s},
                         .remove = {u"btn_frontrendeles_torlese"_s, u"Frontrendelés törlése"_s}});
    DBGridQuellan = frontOrders.grid;
    kit::Column{
        kit::Grow(1, DBGridQuellan),
        frontOrders.row,
    }
        .SetOn(tab_quellan);
    // addTab makes the page a descendant of the window. The search for push buttons below sees
    // only descendants, so all four pages must have been added by then.
    MainPage->addTab(tab_quellan, u"Quellan rendelések"_s);
    MainPage->setCurrentIndex(0);

    // Enter in a grid or a filter must not press a button of the window.
    for (QPushButton* button : findChildren<QPushButton*>())
        button->setAutoDefault(false);

    new TEntryKeys(this, TEntryKeys::Escape);

    // Connected after the pages were added and the first one selected, because adding the first
    // tab already changes the current index, and no grid should be read while the window is being
    // built.
    connect(MainPage, &QTabWidget::currentChanged, this, &Torlapabasic_bevitel::MainPageChange);
    connect(btn_ugyfeladatok_modositasa, &QAbstractButton::clicked, this,
            &Torlapabasic_bevitel::EditCustomer);
    connect(btn_bezar, &QAbstractButton::clicked, this, &QDialog::reject);
    for (TZelkaLabeledEdit* filter :
         {edt_szuro_a, edt_szuro_b, edt_szuro_butorlap_kodja, edt_szuro_butorlap_neve})
        connect(filter, &QLineEdit::textChanged, this, &Torlapabasic_bevitel::SzabottLapokFilterChange);
    connect(m_boards, &TLister::currentRowChanged, this, &Torlapabasic_bevitel::SzabottLapokRowChange);
    kit::Connect(boards, this,
                 {.add = [this] { btn_uj_szabott_lapClick(); },
                  .modify = [this](const QString& id) { btn_szabott_lap_modositasClick(id); },
                  .remove = [this](const QString& id) { btn_szabott_lap_torlesClick(id); }});
    kit::Connect(worktops, this,
                 {.add = [this] { btn_uj_szabott_munkalapClick(); },
                  .modify = [this](const QString& id) { btn_szabott_munkalap_modositasClick(id); },
                  .remove = [this](const QString& id) { btn_szabott_munkalap_torlesClick(id); }});
    kit::Connect(frontOrders, this,
                 {.add = [this] { btn_uj_frontrendelesClick(); },
                  .modify = [this](const QString& id) { btn_frontrendeles_modositasaClick(id); },
                  .remove = [this](const QString& id) { btn_frontrendeles_torleseClick(id); }});
    connect(btn_nyomtat, &QAbstractButton::clicked, this, &Torlapabasic_bevitel::btn_nyomtatClick);
    connect(btn_szabasjegyzek, &QAbstractButton::clicked, this,
            &Torlapabasic_bevitel::btn_szabasjegyzekClick);
    connect(btn_cimkek, &QAbstractButton::clicked, this, &Torlapabasic_bevitel::btn_cimkekClick);
    connect(btn_beszerzesi_ar, &QAbstractButton::clicked, this,
            &Torlapabasic_bevitel::btn_beszerzesi_arClick);
    // The constructor gets only a parent, so the quote and job that FormActivate reads must be set
    // between construction and the first activation. Loading in the constructor would come too
    // early.
    kit::OnFirstActivation(this, [this] { FormActivate(); });
}

Torlapabasic_bevitel::~Torlapabasic_bevitel() = default;

bool Torlapabasic_bevitel::eventFilter(QObject* watched, QEvent* event)
{
    // The captions and values of the customer line open the customer-data dialog.
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
        (watched == lbl_ugyfel_neve_cim || watched == lbl_ugyfel_neve || watched == lbl_telefonszama_cim ||
         watched == lbl_telefonszama)) {
        // Acting on the release of the left button only; returning true afterwards ends the event
        // here, while everything else goes on to QDialog.
        EditCustomer();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// The order matters: the job id must exist before any grid statement is built from it, and
// ShowCustomer sets m_submitted, which the board dialog receives later.
void Torlapabasic_bevitel::FormActivate()
{
    if (!m_jobExists) {
        // For a quote without a job the row is written now, even if the user then adds nothing. An
        // empty id means that the write failed.
        m_jobId = kitchen::CreateKitchenJob(m_quoteId, RunValues().currentUserId,
                                            CN_CommonDateFunctions::TimeStamp());
        if (m_jobId.isEmpty()) {
            // The job row could not be written (already reported): there is nothing to edit.
            QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
            // The queued reject runs once control is back in the event loop, so the window is not
            // closed in the middle of its own activation. m_jobExists stays false, and no grid is
            // read with an empty job id.
            return;
        }
        m_jobExists = true;
    }
    // When the record cannot be read, m_job keeps what it held before; it supplies the preset
    // worktop in OpenWorktopDialog.
    if (const auto job = IFACE_BASE_w58::Get<Ttable_w58_b_basic_munka>(m_jobId))
        m_job = *job;
    ShowCustomer();
    RefreshBoards();
    RefreshWorktops();
    RefreshForest();
    RefreshStoreArticles();
    RefreshFrontOrders();
}

void Torlapabasic_bevitel::ShowCustomer()
{
    // The quote is read anew at each call, so changes made in the customer dialog appear at once.
    // Without a quote both labels are emptied.
    const auto quote = IFACE_BASE_w58::Get<Ttable_w58_arajanlat>(m_quoteId);
    lbl_ugyfel_neve->setText(quote ? quote->megrendelo_neve : QString());
    lbl_telefonszama->setText(quote ? quote->megrendelo_telefonszama : QString());
    // Only an existing quote with the status text "1" counts as sent; for a missing one the &&
    // stops before the pointer is used, and the banner is hidden.
    m_submitted = quote && quote->statusza == u"1"_s;
    lbl_leadott_rendeles->setVisible(m_submitted);
}

void Torlapabasic_bevitel::EditCustomer()
{
    // Without a handler for customer data a click on the button or on the labels simply does
    // nothing.
    if (!m_editCustomer)
        return;
    m_editCustomer(m_quoteId);
    // The handler may have changed the name, the phone or the status, so all three are read again.
    ShowCustomer();
}

void Torlapabasic_bevitel::MainPageChange(int index)
{
    if (!JobReady())
        return;
    // Only the page that comes to the front is read again. The numbers are the tab positions, so a
    // page inserted between the others would need its cases moved here too.
    switch (index) {
    case 0:
        RefreshBoards();
        RefreshWorktops();
        break;
    case 1:
        RefreshForest();
        break;
    case 2:
        RefreshStoreArticles();
        break;
    case 3:
        RefreshFrontOrders();
        break;
    default:
        break;
    }
}

// ---- grids ----

void Torlapabasic_bevitel::RefreshBoards()
{
    // The filters are taken from the fields at every refresh, so a reload after a dialog or a
    // deletion keeps what the user has typed.
    kitchen::BoardGridFilters filters;
    filters.a = edt_szuro_a->text();
    filters.b = edt_szuro_b->text();
    filters.boardNumber = edt_szuro_butorlap_kodja->text();
    filters.boardName = edt_szuro_butorlap_neve->text();
    Refresh(kitchen::BoardLister, kitchen::BoardGridStatement(m_jobId, filters));
    // The warning and the tint depend on the contents of the current row, which the refresh may
    // have replaced or removed.
    SzabottLapokRowChange();
}

void Torlapabasic_bevitel::RefreshWorktops()
{
    Refresh(kitchen::WorktopLister, kitchen::WorktopGridStatement(m_jobId));
}

void Torlapabasic_bevitel::RefreshForest()
{
    Refresh(kitchen::ForestLister, kitchen::ForestGridStatement(m_jobId));
    // The line now current may be another one than before at the same place in the grid.
    ForestRowChange();
}

void Torlapabasic_bevitel::RefreshStoreArticles()
{
    // One statement builder serves both grids: false selects the Ecorgan lines, true the Melvana
    // lines. Both are read again together, so callers need not know which of them changed.
    Refresh(kitchen::EcorganLister, kitchen::StoreArticleGridStatement(m_jobId, false));
    Refresh(kitchen::MelvanaLister, kitchen::StoreArticleGridStatement(m_jobId, true));
}

void Torlapabasic_bevitel::RefreshFrontOrders()
{
    Refresh(kitchen::FrontOrderLister, kitchen::FrontOrderGridStatement(m_jobId));
}

// ---- page "Szabott lapok" ----

void Torlapabasic_bevitel::SzabottLapokFilterChange()
{
    // Runs at each keystroke in any of the four filters; the test keeps a statement from being
    // built while there is no job ready for it.
    if (JobReady())
        RefreshBoards();
}

void Torlapabasic_bevitel::SzabottLapokRowChange()
{
    // The mark is the first character of the part name: "!polc" turns the page dark red and shows
    // the warning, "polc" does not, and neither does a "!" further on in the text.
    const bool changedAfterOrder = m_boards->currentValue(kitchen::Column::PartName).startsWith(u'!');
    lbl_szabott_lap_figyelmeztetes->setText(
        changedAfterOrder ? u"Figyelem! Ezt a tételt a megrendelés után módosítottad / rögzítetted."_s
                          : QString());
    // Starting from the saved palette each time, not from the page's current one, is what brings
    // the normal colour back when an unmarked line is selected.
    QPalette palette = m_normalPagePalette;
    if (changedAfterOrder)
        palette.setColor(QPalette::Window, SubmittedLineColor);
    tab_szabott_lapok->setPalette(palette);
}

// Serves both adding and modifying. An empty lineId means a new line and leaves modify false; with
// an id such as "57" modify is true and that line is opened.
void Torlapabasic_bevitel::OpenBoardDialog(const QString& lineId)
{
    BoardDialogState state;
    state.jobId = m_jobId;
    state.modify = !lineId.isEmpty();
    state.lineId = lineId;
    // Of the dialog states filled in this window only the one for boards carries this flag; those
    // for worktops, FOREST items and store articles do not.
    state.submitted = m_submitted;
    state.lastBoardId = m_lastBoardId;
    state.lastEdging1Id = m_lastEdging1Id;
    state.lastEdging2Id = m_lastEdging2Id;
    // The same multiplier goes to the board, worktop, FOREST and store-article dialogs, so the
    // lines of a job are priced by one factor. The front-order dialog is opened without it.
    state.multiplier = m_priceMultiplier;
    // When nothing comes back, the remembered board and edgings stay those of the last save, and
    // the next dialog receives them again.
    if (const std::optional<BoardDialogState> saved = Torlapabasic_butorlap_bevitel::Ask(this, state)) {
        m_lastBoardId = saved->lastBoardId;
        m_lastEdging1Id = saved->lastEdging1Id;
        m_lastEdging2Id = saved->lastEdging2Id;
    }
    // Outside the condition, so the grid is read again after a cancelled dialog too.
    RefreshBoards();
}

void Torlapabasic_bevitel::btn_uj_szabott_lapClick()
{
    OpenBoardDialog(QString());
}

void Torlapabasic_bevitel::btn_szabott_lap_modositasClick(const QString& id)
{
    OpenBoardDialog(id);
}

void Torlapabasic_bevitel::btn_szabott_lap_torlesClick(const QString& id)
{
    // Only the switching off depends on the answer; the refresh below runs after a "no" as well.
    if (Tkerdes::Ask(this, u"Törölhető a kijelölt bútorlap tétel?"_s))
        IFACE_BASE_w58::SwitchOff<Ttable_w58_b_basic_szabott_lapok>(id);
    RefreshBoards();
}

void Torlapabasic_bevitel::OpenWorktopDialog(const QString& lineId)
{
    WorktopDialogState state;
    state.jobId = m_jobId;
    state.modify = !lineId.isEmpty();
    state.lineId = lineId;
    // Worktops have their own remembered pair, apart from the board's ids, so saving a worktop
    // does not change what the next board dialog is given.
    state.lastWorktopId = m_lastWorktopId;
    state.lastEdgingId = m_lastWorktopEdgingId;
    // Taken from the job record that FormActivate read, whereas the two ids above follow what was
    // last saved in this window.
    state.presetWorktopId = m_job.ob_munkalap_id;
    state.multiplier = m_priceMultiplier;
    if (const std::optional<WorktopDialogState> saved = Torlapabasic_munkalap_bevitel::Ask(this, state)) {
        m_lastWorktopId = saved->lastWorktopId;
        m_lastWorktopEdgingId = saved->lastEdgingId;
    }
    RefreshWorktops();
}

void Torlapabasic_bevitel::btn_uj_szabott_munkalapClick()
{
    OpenWorktopDialog(QString());
}

void Torlapabasic_bevitel::btn_szabott_munkalap_modositasClick(const QString& id)
{
    OpenWorktopDialog(id);
}

void Torlapabasic_bevitel::btn_szabott_munkalap_torlesClick(const QString& id)
{
    if (Tkerdes::Ask(this, u"Törölhető a kijelölt munkalap tétel?"_s))
        IFACE_BASE_w58::SwitchOff<Ttable_w58_b_basic_szabott_munkalapok>(id);
    RefreshWorktops();
}

// ---- page "Quellan rendelések" ----

void Torlapabasic_bevitel::OpenFrontOrder(const QString& orderId)
{
    // An empty orderId stands for a new order, which is why the job id goes along: it tells which
    // job the order belongs to.
    Tquellan_rendeles_bevitel::Open(this, m_jobId, orderId);
    // A new order shows with its total; one left without lines has been deleted.
    RefreshFrontOrders();
}

void Torlapabasic_bevitel::btn_uj_frontrendelesClick()
{
    OpenFrontOrder(QString());
}

void Torlapabasic_bevitel::btn_frontrendeles_modositasaClick(const QString& id)
{
    OpenFrontOrder(id);
}

void Torlapabasic_bevitel::btn_frontrendeles_torleseClick(const QString& id)
{
    // Front orders are switched off by a function of their own, not by the table template used for
    // boards and worktops.
    if (Tkerdes::Ask(this, u"Biztos, hogy törölhető a kihelölt frontrendelés?"_s))
        kitchen::SwitchOffFrontOrder(id);
    RefreshFrontOrders();
}

// ---- the printed quote and the price check ----

void Torlapabasic_bevitel::btn_nyomtatClick()
{
    if (!JobReady())
        return;
    // Both the preparation and the preview are inside the try, so a W58Error from either becomes a
    // message and the window stays open. An exception must not leave a slot, since Qt does not
    // support throwing through its event loop.
    try {
        const kitchen::KitchenQuote quote =
            kitchen::PrepareKitchenQuote(m_quoteId, m_jobId, RunValues().currentUserName);
        // The PDF is named after the quote, as the carpenter files it.
        report::TReportPreview::Show(this, quote.document, m_quoteId);
    } catch (const w58::platform::W58Error& e) {
        CN_CommonErrorFunctions::ShowException(e);
    }
}

void Torlapabasic_bevitel::btn_szabasjegyzekClick()
{
    if (!JobReady())
        return;
    // The suffix keeps this PDF apart from the printed quote, which has the bare quote id as its
    // name: quote 1234 gives 1234_szabasjegyzek.
    report::TReportPreview::Show(this, kitchen::CutListDocument(kitchen::CutListOfJob(m_quoteId, m_jobId)),
                                 m_quoteId + u"_szabasjegyzek"_s);
}

void Torlapabasic_bevitel::btn_cimkekClick()
{
    if (!JobReady())
        return;
    // The labels are made from the same cut list as "Szabásjegyzék", so the two agree as long as
    // no line is changed between them.
    report::TReportPreview::Show(this, kitchen::LabelDocument(kitchen::CutListOfJob(m_quoteId, m_jobId)),
                                 m_quoteId + u"_cimkek"_s);
}

void Torlapabasic_bevitel::btn_beszerzesi_arClick()
{
    if (!JobReady())
        return;
    try {
        // The check starts from the same prepared quote as "Nyomtat", but computes purchase prices
        // from it and opens no preview.
        const kitchen::KitchenQuote quote =
            kitchen::PrepareKitchenQuote(m_quoteId, m_jobId, RunValues().currentUserName);
        const kitchen::TPurchasePrice price = kitchen::PurchasePrice(quote, m_jobId);
        Tbasic_ar_info::Show(this, price.net, price.gross);
    } catch (const w58::platform::W58Error& e) {
        CN_CommonErrorFunctions::ShowException(e);
    }
}

// ---- page "FOREST" ----

namespace {

// One size for three uses: the fixed size of the picture label, the greatest width of the error
// text, and the box into which pictures are scaled.
const QSize ForestPictureSize(200, 150);

} // namespace

// Called from the constructor after m_forest has been fetched, since the grid needs its selection
// model. It also creates the picture fetcher, which ForestRowChange uses without a test, so the
// page must exist before the first RefreshForest.
QWidget* Torlapabasic_bevitel::BuildForestPage()
{
    // Made without a parent; addTab in the constructor gives the page to the tab widget, which
    // then owns it.
    auto* page = new QWidget;
    page->setObjectName(u"tab_forest"_s);
    const kit::TListerGrid lines =
        kit::ListerGrid(page, u"DBGridForest"_s, m_forest, m_forest->selectionModel(),
                        {.columns = LineColumns,
                         .add = {u"btn_uj_forest_tetel"_s, u"Új tétel"_s},
                         .modify = {u"btn_forest_modositas"_s, u"Módosít"_s},
                         .remove = {u"btn_forest_torles"_s, u"Törlés"_s}});
    DBGridForest = lines.grid;
    img_forest = kit::Label(page, u"img_forest"_s, QString());
    img_forest->setFixedSize(ForestPictureSize);
    img_forest->setAlignment(Qt::AlignCenter);
    // Shown only by ForestPictureReady once there is a picture, so an article without one leaves
    // no empty frame.
    img_forest->hide();
    lbl_forest_kep_hiba = kit::Label(page, u"lbl_forest_kep_hiba"_s, QString(),
                                     {.color = QColor(128, 0, 0), .wordWrap = true, .plainText = true});
    lbl_forest_kep_hiba->setMaximumWidth(ForestPictureSize.width());
    lbl_forest_kep_hiba->hide();
    kit::Column{
        kit::Row{kit::Grow(1, DBGridForest), kit::Column{img_forest, lbl_forest_kep_hiba, kit::Stretch{}}},
        lines.row,
    }
        .SetOn(page);

    // One fetcher for the page: only the line selected last gets its picture, and a server that
    // cannot be reached is told once in the page, however many lines are walked through.
    m_forestPictures = new w58::online::W58PictureFetcher(this);
    connect(m_forestPictures, &w58::online::W58PictureFetcher::pictureReady, this,
            [this](int id, const QString&, const QString& path) { ForestPictureReady(id, path); });
    connect(m_forestPictures, &w58::online::W58PictureFetcher::pictureMissing, this,
            [this](int id, const QString&) {
                // A reply about an earlier request must not hide the picture of the line selected
                // now, hence the comparison with the current request.
                if (id == m_forestPictures->CurrentRequest())
                    img_forest->hide();
            });
    connect(m_forestPictures, &w58::online::W58PictureFetcher::fetchFailed, this,
            [this](const QString& message) {
                lbl_forest_kep_hiba->setText(message);
                lbl_forest_kep_hiba->show();
            });
    // Comes after the fetcher has been created and its signals connected, because ForestRowChange
    // may ask for a picture at once.
    connect(m_forest, &TLister::currentRowChanged, this, &Torlapabasic_bevitel::ForestRowChange);
    kit::Connect(lines, this,
                 {.add = [this] { btn_uj_forest_tetelClick(); },
                  .modify = [this](const QString& id) { btn_forest_modositasClick(id); },
                  .remove = [this](const QString& id) { btn_forest_torlesClick(id); }});
    return page;
}

void Torlapabasic_bevitel::OpenForestDialog(const QString& lineId)
{
    ForestDialogState state;
    // As with boards, an empty id means a new line, here expressed as a mode.
    state.mode = lineId.isEmpty() ? w58::forest::Mode::New : w58::forest::Mode::Modify;
    state.lineId = lineId;
    state.jobId = m_jobId;
    state.multiplier = m_priceMultiplier;
    // The result of the dialog is not looked at: nothing has to be remembered from it, and the
    // grid is read again in either case.
    Tforest_megrendeles_tetel_bevitel dialog(state, this);
    dialog.exec();
    RefreshForest();
}

void Torlapabasic_bevitel::btn_uj_forest_tetelClick()
{
    OpenForestDialog(QString());
}

void Torlapabasic_bevitel::btn_forest_modositasClick(const QString& id)
{
    OpenForestDialog(id);
}

void Torlapabasic_bevitel::btn_forest_torlesClick(const QString& id)
{
    if (Tkerdes::Ask(this, u"Törölhető a kijelölt sor?"_s))
        kitchen::DeleteForestLine(id);
    // The refresh ends in ForestRowChange, so the picture of a deleted line gives way to that of
    // the line now current, or to none.
    RefreshForest();
}

void Torlapabasic_bevitel::ForestRowChange()
{
    // Without a current row the article is empty, which leads to the branch below that hides the
    // picture. The column is found by its title, so the title in the grid statement has to stay
    // the same.
    const QString article = m_forest->currentRow() < 0 ? QString() : m_forest->currentValue(u"Cikkszám"_s);
    // Every refresh of the grid calls this method besides the row signal, so the same article
    // often comes again. While its request is current nothing is done, which keeps the picture
    // from flickering and being fetched twice. With CurrentRequest at 0 the method goes on even
    // for an unchanged article.
    if (article == m_forestPictureArticle && m_forestPictures->CurrentRequest() != 0)
        return;
    m_forestPictureArticle = article;
    // The old picture is taken away before the new one is asked for, so it never stands beside
    // another article. The order matters: Fetch can show a picture before it returns, and hiding
    // afterwards would remove it again.
    img_forest->hide();
    if (article.isEmpty()) {
        // With no article there is nothing to wait for, so the fetcher is told to drop its
        // request.
        m_forestPictures->Forget();
        return;
    }
    // A copy on disk shows at once, inside Fetch; otherwise the reply comes later, or never shows
    // when another line has been selected meanwhile.
    m_forestPictures->Fetch(article);
}

void Torlapabasic_bevitel::ForestPictureReady(int requestId, const QString& filePath)
{
    // If the user went from a line with request 7 to one with request 8, the late picture for 7
    // differs from the current 8 and is ignored.
    if (requestId != m_forestPictures->CurrentRequest())
        return;
    const QPixmap picture(filePath);
    // A file that cannot be read as an image gives a null pixmap; the label is then hidden instead
    // of showing an empty box.
    if (picture.isNull()) {
        img_forest->hide();
        return;
    }
    // The picture is fitted into the 200x150 box without distortion: 800x400 becomes 200x100,
    // 300x600 becomes 75x150, and a small one of 100x75 is enlarged to 200x150.
    img_forest->setPixmap(picture.scaled(ForestPictureSize, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    img_forest->show();
}

// ---- page "Mosogatótálcák, Ecorgan" ----

QWidget* Torlapabasic_bevitel::BuildStoreArticlePage()
{
    auto* page = new QWidget;
    page->setObjectName(u"tab_ecorgan"_s);
    auto* lbl_ecorgan =
        kit::Label(page, u"lbl_ecorgan"_s, u"Az Ecorgan szórólapból:"_s, {.font = {.bold = true}});
    // Neither grid on this page has a modify button or handler; to change a store article, its
    // line is deleted and a new one added.
    const kit::TListerGrid ecorgan =
        kit::ListerGrid(page, u"DBGridEcorgan"_s, m_ecorgan, m_ecorgan->selectionModel(),
                        {.columns = LineColumns,
                         .add = {u"btn_uj_ecorgan_tetel"_s, u"Új tétel"_s},
                         .remove = {u"btn_ecorgan_torles"_s, u"Törlés"_s}});
    DBGridEcorgan = ecorgan.grid;
    auto* lbl_melvana =
        kit::Label(page, u"lbl_melvana"_s, u"A ORLAPA W58 KFT által forgalmazott olcsó mosogatótálcákból:"_s,
                   {.font = {.bold = true}});
    const kit::TListerGrid melvana =
        kit::ListerGrid(page, u"DBGridMelvana"_s, m_melvana, m_melvana->selectionModel(),
                        {.columns = LineColumns,
                         .add = {u"btn_uj_melvana_tetel"_s, u"Új tétel"_s},
                         .remove = {u"btn_melvana_torles"_s, u"Törlés"_s}});
    DBGridMelvana = melvana.grid;

    // The four sinks most asked for, each with its size; a picture missing from the install
    // folder leaves only its size.
    struct Sink
    {
        QString name, file, size;
    };
    const Sink sinks[] = {
        {u"img_mosogato_1"_s, u"pictures/mosogato_440x780.jpg"_s, u"440x780"_s},
        {u"img_mosogato_2"_s, u"pictures/mosogato_760x435.jpg"_s, u"760x435"_s},
        {u"img_mosogato_3"_s, u"pictures/mosogato_480.jpg"_s, u"átm:480mm"_s},
        {u"img_mosogato_4"_s, u"pictures/mosogato_480x480.jpg"_s, u"480x480"_s},
    };
    // The arrays, the loop and the grid below all count on four sinks in this order, so a fifth
    // would need a change in each of them.
    QWidget* pictures[4];
    QWidget* sizes[4];
    for (int i = 0; i < 4; ++i) {
        QLabel* picture = kit::Label(page, sinks[i].name, QString());
        // The size must be fixed before the picture is scaled, because picture->size() is the box
        // it is fitted into: 600x600 becomes 105x105.
        picture->setFixedSize(140, 105);
        picture->setAlignment(Qt::AlignCenter);
        const QPixmap pixmap(w58::platform::InstallPath(sinks[i].file));
        picture->setVisible(!pixmap.isNull());
        if (!pixmap.isNull())
            picture->setPixmap(pixmap.scaled(picture->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
        pictures[i] = picture;
        sizes[i] = kit::Label(page, sinks[i].name + u"_meret"_s, sinks[i].size, {.font = {.bold = true}});
    }

    // The grid alternates picture rows and size rows, so each size stands right under its picture;
    // the lists on the left take all the spare width.
    kit::Row{
        kit::Grow(1,
                  kit::Column{
                      lbl_ecorgan,
                      kit::Grow(1, DBGridEcorgan),
                      ecorgan.row,
                      lbl_melvana,
                      kit::Grow(1, DBGridMelvana),
                      melvana.row,
                  }),
        kit::Column{kit::Grid{{pictures[0], pictures[1]},
                              {sizes[0], sizes[1]},
                              {pictures[2], pictures[3]},
                              {sizes[2], sizes[3]}},
                    kit::Stretch{}},
    }
        .SetOn(page);

    // The two grids differ only in the flag given when adding. Deleting needs no product line,
    // since the row id alone names the line.
    kit::Connect(ecorgan, this,
                 {.add = [this] { OpenStoreArticleChooser(false); },
                  .remove = [this](const QString& id) { SwitchOffStoreArticle(id); }});
    kit::Connect(melvana, this,
                 {.add = [this] { OpenStoreArticleChooser(true); },
                  .remove = [this](const QString& id) { SwitchOffStoreArticle(id); }});
    return page;
}

// The flag is turned into the product line by which the chooser lists its articles.
void Torlapabasic_bevitel::OpenStoreArticleChooser(bool melvana)
{
    StoreArticleChooserState state;
    state.jobId = m_jobId;
    state.line = melvana ? kitchen::ProductLine::Melvana : kitchen::ProductLine::Ecorgan;
    state.multiplier = m_priceMultiplier;
    // A result comes back only when a line was written, so unlike after the board and worktop
    // dialogs, a cancelled choice leaves the grids unread.
    if (Taruhazi_termek_kivalaszto::Ask(this, state))
        RefreshStoreArticles();
}

void Torlapabasic_bevitel::SwitchOffStoreArticle(const QString& id)
{
    if (Tkerdes::Ask(this, u"Biztos, hogy törölhető a tétel?"_s))
        kitchen::SwitchOffStoreArticleLine(id);
    // Reads both grids again, so one handler serves the delete buttons of both.
    RefreshStoreArticles();
}

} // namespace w58::kitchen
