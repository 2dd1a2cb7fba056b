/*
 * Builds a two-page widget of quotes and notes over two database listers and runs the user's
 * actions on the selected row. Handlers that need a row take its id from the lister and stop when
 * it is empty. The others start from a dialog. The work is done in a dialog, an editor or the
 * store, after which the list is read again, so the grids show what the store holds and not edits
 * made in place. Where an existing quote may have changed, DropChangedSend runs before that
 * refill.
 */
#include "W58Register.h"

#include "CN_CommonDateFunctions.h"
#include "DB_DatabaseConnection.h"
#include "DB_DatabaseFunctions.h"
#include "IFACE_BASE_w58.h"
#include "TMessageDialog.h"
#include "Tarajanlat_indulas.h"
#include "Tegyeb_butor_arajanlat_keszites.h"
#include "Tfeljegyzes_bevitel.h"
#include "Tkerdes.h"
#include "Tmegrendelo_modositas.h"
#include "Trelka_butor_arajanlat_keszites.h"
#include "Tviszonteladoi_rendelesszam_hozzarendelese.h"
#include "W58GridColumns.h"
#include "W58Kit.h"
#include "W58KitchenEditor.h"
#include "W58OrderQuote.h"
#include "W58OrderState.h"
#include "W58QuoteCopy.h"
#include "W58RegisterRules.h"
#include "W58RunValues.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QToolTip>

using namespace w58::common;
using namespace w58::store;

using namespace Qt::StringLiterals;
namespace kit = w58::kit;

namespace w58::shell {

namespace {

// In this code only the face of the order button. The background of ordered rows comes from
// QuoteRowBackground, so a change here leaves the grid as it is.
const QColor OrderedColour(255, 128, 0);
const QColor NameColour(0, 0, 255);
// The faces of the buttons that add, change and remove a row of either page.
const QColor AddColour(120, 200, 120);
const QColor ChangeColour(150, 190, 240);
const QColor RemoveColour(240, 150, 150);

// The looks of the register's grids by column; rows of ordered quotes are orange unless selected.
class TRegisterDelegate : public QStyledItemDelegate
{
public:
    // The parent owns the delegate. The lister is only pointed to and must live as long as the
    // grid is painted.
    TRegisterDelegate(TLister* lister, bool colourOrdered, QObject* parent)
        : QStyledItemDelegate(parent), m_lister(lister), m_colourOrdered(colourOrdered)
    {
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        // The base class fills the option from the model first. Called after the changes below, it
        // could overwrite the alignment, font and background set here.
        QStyledItemDelegate::initStyleOption(option, index);
        // The looks go by the store's column name and not by the shown title, so retitling a
        // column leaves them working.
        const QString column = m_lister->columnNames().value(index.column());
        if (column == u"arajanlat_id"_s)
            option->displayAlignment = Qt::AlignCenter;
        if (column == u"megrendelo_neve"_s) {
            option->palette.setColor(QPalette::Text, NameColour);
            option->font.setBold(true);
        } else if (column == u"megrendelo_telefonszama"_s) {
            option->palette.setColor(QPalette::Text, NameColour);
        }
        // The background depends on the whole row's state, so every cell reads the same three
        // columns of its row, whichever column is being painted.
        auto colour = w58::shell::QuoteRowBackground(m_lister->value(index.row(), u"statusza"_s),
                                                     m_lister->value(index.row(), u"elkuldve"_s),
                                                     m_lister->value(index.row(), u"elvetve"_s));
        // The notes grid drops the colour before DateTextColour is asked, so its dates get the
        // text colour meant for a row without one. A selected row drops it too, which leaves the
        // selection visible.
        if (!m_colourOrdered || (option->state & QStyle::State_Selected))
            colour.reset();
        if (colour)
            option->backgroundBrush = QColor(colour->red, colour->green, colour->blue);
        if (column == u"rogzites_ideje"_s && !(option->state & QStyle::State_Selected)) {
            const w58::shell::RowColour grey = w58::shell::DateTextColour(colour);
            option->palette.setColor(QPalette::Text, QColor(grey.red, grey.green, grey.blue));
        }
    }

    // A row waiting for the outbox tells when it was last tried and why that failed.
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override
    {
        // The flag that turns on row colours also limits this tip to the quotes grid, since the
        // notes have no order state to tell about.
        if (event->type() == QEvent::ToolTip && index.isValid() && m_colourOrdered) {
            const int row = index.row();
            const QString tip = w58::shell::OrderStatusToolTip(
                w58::shell::QuoteOrderStatus(m_lister->value(row, u"statusza"_s),
                                             m_lister->value(row, u"elkuldve"_s),
                                             m_lister->value(row, u"elvetve"_s)),
                m_lister->value(row, u"utolso_probalkozas"_s), m_lister->value(row, u"utolso_hiba"_s));
            // An empty text means there is nothing to tell about the row, and the base class
            // handles the event. Otherwise true ends the handling here, so the base class does not
            // replace the tip just shown.
            if (!tip.isEmpty()) {
                QToolTip::showText(event->globalPos(), tip, view);
                return true;
            }
        }
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    }

private:
    // Not owned. It must be the lister the grid shows, because cells are looked up in it by the
    // row and column numbers of the grid's index.
    TLister* m_lister;
    // True for the quotes grid only. It switches both the row colours and the tool tip on the
    // order's state.
    bool m_colourOrdered;
};

// A grid of the register over its lister, with the register's looks.
QTableView* RegisterGrid(const QString& name, TLister* lister, bool colourOrdered, QWidget* parent)
{
    // The grid is given the lister's own selection model, so the row picked in the grid is the
    // current row that the click handlers read from the lister.
    QTableView* grid = kit::Table(parent, name, lister, lister->selectionModel());
    grid->setItemDelegate(new TRegisterDelegate(lister, colourOrdered, grid));
    // Striping would put a second background beside the one that shows a quote's state.
    grid->setAlternatingRowColors(false);
    return grid;
}

// lighter(115) raises the brightness by 15 percent: AddColour (120, 200, 120) becomes about (138,
// 230, 138) under the mouse. A face already at full brightness, such as OrderedColour, turns paler
// instead. The minimum width of 0 leaves the width to the caption and the layout.
kit::ButtonOptions ButtonLook(const QColor& colour)
{
    return {
        .color = colour, .hover = colour.lighter(115), .font = {.bold = true}, .minimumSize = QSize(0, 36)};
}

} // namespace

// Builds the controls first and connects the signals last. It fills neither list: the rows come
// with the first RefreshQuotes and RefreshNotes.
TQuoteRegister::TQuoteRegister(QWidget* parent) : QWidget(parent)
{
    setObjectName(u"register_panel"_s);
    // The connection must exist before the register is made, as both listers are fetched from it
    // at once.
    TDatabaseConnection* db = TDatabaseConnection::Instance();
    // The list numbers 1 and 43 tie the grids to their data: RefreshQuotes and RefreshNotes fill
    // the listers by the same numbers, so a number changed here must change there too.
    m_quotes = db->Lister(1);
    m_notes = db->Lister(43);
    // The SizeColumns calls below name the columns by these titles, so a title must be changed in
    // both places. Code that reads values uses the store's names on the left.
    m_quotes->SetColumnTitles({{u"arajanlat_id"_s, u"SORSZÁM"_s},
                               {u"megrendelo_neve"_s, u"A vevőd neve"_s},
                               {u"megrendelo_telefonszama"_s, u"Telefonszáma"_s},
                               {u"rogzites_ideje"_s, u"Rögzítve"_s},
                               {u"mergendelve"_s, u"Megrendelve?"_s}});
    m_notes->SetColumnTitles(
        {{u"rogzites_ideje"_s, u"rögzítve"_s}, {u"feljegyzes"_s, u"a feljegyzés / emlékeztető"_s}});

    MainPage = new QTabWidget(this);
    MainPage->setObjectName(u"MainPage"_s);
    kit::Column{MainPage}.SetOn(this);

    // Quotes page.
    auto* quotesPage = new QWidget(MainPage);
    quotesPage->setObjectName(u"arajanlatok_lap"_s);
    filter_megrendelo_neve =
        kit::Edit(quotesPage, u"filter_megrendelo_neve"_s,
                  {.label = u"szűrés a vevőd nevére:"_s, .maxLength = 50, .labelPosition = lpLeft});
    DBGridArajanlatok = RegisterGrid(u"DBGridArajanlatok"_s, m_quotes, true, quotesPage);
    DBGridArajanlatok->setToolTip(u"További funkciók: jobb egérgomb!"_s);
    // Without this policy the grid does not emit customContextMenuRequested, and the popup menu
    // connected below would not open.
    DBGridArajanlatok->setContextMenuPolicy(Qt::CustomContextMenu);
    // Fixed widths: fitted ones would measure the rows held and change as scrolling brings in more.
    kit::SizeColumns(DBGridArajanlatok, {.shown = {u"SORSZÁM"_s, u"A vevőd neve"_s, u"Telefonszáma"_s,
                                                   u"Rögzítve"_s, u"Megrendelve?"_s},
                                         .fixed = {{u"SORSZÁM"_s, 90},
                                                   {u"A vevőd neve"_s, 280},
                                                   {u"Telefonszáma"_s, 170},
                                                   {u"Rögzítve"_s, 150}},
                                         .fitContents = false});
    korabbi_panel = new QFrame(quotesPage);
    korabbi_panel->setObjectName(u"korabbi_panel"_s);
    auto* warningPicture = kit::Label(korabbi_panel, u"korabbi_kep"_s, QString());
    warningPicture->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    auto* warningText = kit::Label(
        korabbi_panel, u"korabbi_label"_s,
        u"Figyelem! A kijelölt megrendelés egy korábbi árlista alapján készült, az árakban eltérés lehetséges! "_s,
        {.wordWrap = true});
    warningText->setStyleSheet(u"color: red; font-weight: bold;"_s);
    kit::Row{warningPicture, kit::Grow(1, warningText)}.SetOn(korabbi_panel);
    korabbi_panel->hide();
    auto* btnNew =
        kit::Button(quotesPage, u"btn_uj_rendeles"_s, u"Új rendelés készítése"_s, ButtonLook(AddColour));
    auto* btnOpen = kit::Button(quotesPage, u"btn_rendeles_modositas"_s, u"Rendelés módosítása"_s,
                                ButtonLook(ChangeColour));
    auto* btnDelete =
        kit::Button(quotesPage, u"btn_rendeles_torles"_s, u"Rendelés törlése"_s, ButtonLook(RemoveColour));
    auto* btnCopy =
        kit::Button(quotesPage, u"btn_arajanlat_masolasa"_s, u"Árajánlat másolása"_s, ButtonLook(AddColour));
    auto* btnOrder =
        kit::Button(quotesPage, u"btn_megrendelem"_s, u"MEGRENDELEM!"_s, ButtonLook(OrderedColour));
    kit::Column{
        kit::Row{kit::Grow(1, filter_megrendelo_neve)},
        kit::Grow(1, DBGridArajanlatok),
        korabbi_panel,
        kit::Row{btnNew, btnOpen, btnDelete, btnCopy, kit::Stretch{}, btnOrder},
    }
        .SetOn(quotesPage);
    MainPage->addTab(quotesPage, u"Kidolgozás alatti rendelések"_s);

    // Notes page: the note takes the room the date leaves and shows its first lines whole.
    auto* notesPage = new QWidget(MainPage);
    notesPage->setObjectName(u"feljegyzesek_lap"_s);
    DBGridFeljegyzesek = RegisterGrid(u"DBGridFeljegyzesek"_s, m_notes, false, notesPage);
    kit::SizeColumns(DBGridFeljegyzesek, {.shown = {u"rögzítve"_s, u"a feljegyzés / emlékeztető"_s},
                                          .fixed = {{u"rögzítve"_s, 150}},
                                          .stretch = u"a feljegyzés / emlékeztető"_s,
                                          .wrapLines = 3});
    auto* btnNewNote =
        kit::Button(notesPage, u"btn_uj_feljegyzes"_s, u"Új feljegyzés írása"_s, ButtonLook(AddColour));
    auto* btnEditNote = kit::Button(notesPage, u"btn_feljegyzes_modositas"_s, u"Feljegyzés módosítása"_s,
                                    ButtonLook(ChangeColour));
    auto* btnDeleteNote =
        kit::Button(notesPage, u"btn_feljegyzes_torles"_s, u"Feljegyzés törlése"_s, ButtonLook(RemoveColour));
    kit::Column{
        kit::Grow(1, DBGridFeljegyzesek),
        kit::Row{btnNewNote, btnEditNote, btnDeleteNote, kit::Stretch{}},
    }
        .SetOn(notesPage);
    MainPage->addTab(notesPage, u"Feljegyzések, emlékeztetők"_s);

    RendelesPopup = new QMenu(this);
    RendelesPopup->setObjectName(u"RendelesPopup"_s);
    // This entry is connected to nothing. It only displays the number that RendelesPopupPopup
    // writes into it each time before the menu opens.
    m_numberEntry = RendelesPopup->addAction(u"Egyedi rendelésazonosítója: "_s);
    m_numberEntry->setObjectName(u"egyedi_rendelesazonosito"_s);
    m_assignEntry = RendelesPopup->addAction(u"Egyedi rendelésazonosítót adok neki!"_s);
    m_assignEntry->setObjectName(u"egyedi_rendelesazonosito_adas"_s);
    connect(m_assignEntry, &QAction::triggered, this, &TQuoteRegister::EgyediRendelesazonositoClick);
    connect(DBGridArajanlatok, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        RendelesPopupPopup();
        // A scroll area reports the position in the coordinates of its viewport, so the viewport
        // must map it. Mapped by the grid itself, the menu would be off by the size of the
        // headers.
        RendelesPopup->popup(DBGridArajanlatok->viewport()->mapToGlobal(at));
    });

    connect(btnNew, &QPushButton::clicked, this, &TQuoteRegister::btn_uj_rendelesClick);
    connect(btnOpen, &QPushButton::clicked, this, &TQuoteRegister::btn_rendeles_modositasClick);
    connect(btnDelete, &QPushButton::clicked, this, &TQuoteRegister::btn_rendeles_torlesClick);
    connect(btnOrder, &QPushButton::clicked, this, &TQuoteRegister::btn_megrendelemClick);
    connect(btnCopy, &QPushButton::clicked, this, &TQuoteRegister::btn_arajanlat_masolasaClick);
    connect(btnNewNote, &QPushButton::clicked, this, &TQuoteRegister::btn_uj_feljegyzesClick);
    connect(btnEditNote, &QPushButton::clicked, this, &TQuoteRegister::btn_feljegyzes_modositasClick);
    connect(btnDeleteNote, &QPushButton::clicked, this, &TQuoteRegister::btn_feljegyzes_torlesClick);
    connect(filter_megrendelo_neve, &QLineEdit::textChanged, this,
            &TQuoteRegister::filter_megrendelo_neveChange);
    // Connected only after both pages were added. Adding the first tab already emits
    // currentChanged, which would refill the list and move the focus while the register is still
    // being built.
    connect(MainPage, &QTabWidget::currentChanged, this, &TQuoteRegister::MainPageChange);
    connect(m_quotes, &TLister::currentRowChanged, this, &TQuoteRegister::DataSource1DataChange);
    // After a refill the same row number can hold another quote, so the reset is followed as well
    // as the change of row.
    connect(m_quotes, &QAbstractItemModel::modelReset, this, &TQuoteRegister::DataSource1DataChange);
}

void TQuoteRegister::RefreshQuotes()
{
    const QString filter = filter_megrendelo_neve->text();
    TDatabaseConnection* db = TDatabaseConnection::Instance();
    // An empty filter needs no bound values, so the fixed statement is enough. A missing
    // connection takes this branch too, because QuoteList needs one to build its query.
    if (filter.isEmpty() || !db) {
        DB_DatabaseFunctions::RefreshLister(1, w58::shell::QuoteListStatement(false));
    } else {
        try {
            // The typed text reaches the store through bound values beside the statement. When
            // QuoteList throws, RefreshLister is not reached: the failure is reported and the rows
            // shown before stay.
            const w58::shell::QuoteListQuery query = w58::shell::QuoteList(*db, filter);
            DB_DatabaseFunctions::RefreshLister(1, query.statement, query.bound);
        } catch (const DB_DatabaseFunctions::StoreError& error) {
            DB_DatabaseFunctions::ReportFailure(*db, error.statement());
        }
    }
    // Called on the failure path as well, so the warning panel agrees with whichever row is
    // selected now. Running it again after the lister's own signals does no harm, as it works the
    // panel out afresh.
    DataSource1DataChange();
}

void TQuoteRegister::RefreshNotes()
{
    DB_DatabaseFunctions::RefreshLister(43, w58::shell::NoteListStatement());
}

QString TQuoteRegister::SelectedQuote(const QString& column) const
{
    return m_quotes->currentValue(column);
}

bool TQuoteRegister::SelectQuote(const QString& quoteId)
{
    // Walks the rows and asks the lister for more only when those held run out. If 100 rows are
    // held and a fetch brings 100 more, a quote at row 150 is found after one fetch.
    const auto find = [&] {
        for (int row = 0;; ++row) {
            while (row >= m_quotes->rowCount() && m_quotes->canFetchMore(QModelIndex()))
                m_quotes->fetchMore(QModelIndex());
            // Still past the end after fetching means the lister has nothing more to give, so the
            // quote is not in this list.
            if (row >= m_quotes->rowCount())
                return -1;
            if (m_quotes->value(row, u"arajanlat_id"_s) == quoteId)
                return row;
        }
    };
    int row = find();
    // Without a filter the list was already searched whole and a second pass could find nothing
    // new. Clearing the filter runs RefreshQuotes through textChanged before clear returns, so the
    // second search sees the unfiltered rows. The filter stays cleared even when that search
    // fails.
    if (row < 0 && !filter_megrendelo_neve->text().isEmpty()) {
        filter_megrendelo_neve->clear(); // refills the list
        row = find();
    }
    if (row < 0)
        return false;
    m_quotes->setCurrentRow(row);
    DBGridArajanlatok->scrollTo(m_quotes->index(row, 0));
    return true;
}

void TQuoteRegister::filter_megrendelo_neveChange()
{
    // Each change of the text runs a new query, whether it was typed or cleared by SelectQuote.
    RefreshQuotes();
}

void TQuoteRegister::MainPageChange(int page)
{
    // The numbers follow the order of the addTab calls: 0 is the quotes page, and any other number
    // is taken for the notes. A further page or a changed order needs this test changed.
    if (page == 0) {
        FocusFilter();
        RefreshQuotes();
    } else {
        RefreshNotes();
    }
}

void TQuoteRegister::FocusFilter()
{
    filter_megrendelo_neve->setFocus(Qt::OtherFocusReason);
    filter_megrendelo_neve->setCursorPosition(filter_megrendelo_neve->text().size());
    // With the text selected, the next keystroke would replace the filter instead of extending it.
    filter_megrendelo_neve->deselect();
}

void TQuoteRegister::DataSource1DataChange()
{
    // Hidden first, so that each early exit below leaves no warning behind from the row selected
    // before.
    korabbi_panel->hide();
    if (m_quotes->rowCount() == 0 || m_quotes->currentRow() < 0)
        return;
    const W58RunValues& run = RunValues();
    if (w58::shell::MadeWithOlderCatalogue(SelectedQuote(u"rogzites_ideje"_s), run.materialsVersion,
                                           run.forestVersion))
        korabbi_panel->show();
}

void TQuoteRegister::RendelesPopupPopup()
{
    // Without a selected quote the value is empty and the entry shows its caption alone.
    m_numberEntry->setText(u"Egyedi rendelésazonosítója: "_s + SelectedQuote(u"rendelesszam"_s));
}

void TQuoteRegister::EgyediRendelesazonositoClick()
{
    // The menu also opens over an empty list, so there may be no quote to give a number to.
    const QString quote = SelectedQuote(u"arajanlat_id"_s);
    if (quote.isEmpty())
        return;
    Tviszonteladoi_rendelesszam_hozzarendelese dialog(quote, this);
    dialog.exec();
    // Runs whether or not the dialog was accepted, since the comparison with the ordered state is
    // what decides. It comes before the refill, so the list is read after a waiting send may have
    // been dropped.
    DropChangedSend(quote);
    RefreshQuotes();
}

// Used after the number dialog and after an editor closes on an existing quote. It is silent
// unless a send was really dropped.
void TQuoteRegister::DropChangedSend(const QString& quoteId)
{
    // The file waiting in the outbox holds the quote as it was ordered; sent now, it would be
    // taken for what the carpenter has changed it to.
    if (w58::online::DropWaitingSendIfChanged(quoteId))
        TMessageDialog::Show(this, w58::online::DroppedSendMessage());
}

void TQuoteRegister::btn_uj_rendelesClick()
{
    Tarajanlat_indulas dialog(this);
    dialog.exec();
    // Must come before SelectQuote, which can only find the new quote once the list has been read
    // again.
    RefreshQuotes();
    if (dialog.Cancelled())
        return;
    // The new quote is the selected one from now on: "MEGRENDELEM!" after its editor closes goes
    // to it, not to whichever quote was selected before.
    SelectQuote(dialog.QuoteId());
    // A new board-cutting quote opens its job editor in new-job mode; the other kinds open their
    // own editors, which start empty.
    OpenQuoteEditor(dialog.QuoteId(), dialog.QuoteType());
    // A second refill, since the customer and other data of the quote may have changed while its
    // editor was open.
    RefreshQuotes();
}

void TQuoteRegister::btn_rendeles_modositasClick()
{
    const QString quote = SelectedQuote(u"arajanlat_id"_s);
    if (quote.isEmpty())
        return;
    // Only a notice: the editor opens all the same. If the quote is changed there, DropChangedSend
    // below deals with a send still waiting.
    if (SelectedQuote(u"statusza"_s) == u"1"_s)
        TMessageDialog::Show(this, u"Figyelem! Ezt a rendelést már megrendelte."_s);
    const QString type = SelectedQuote(u"arajanlat_tipus"_s);
    // Handled here and not in OpenQuoteEditor because an existing job needs its id passed on.
    // OpenQuoteEditor passes an empty id, which starts a new job.
    if (type == u"1"_s) {
        const Ttable_w58_b_basic_munkaArray jobs = IFACE_BASE_w58::List<Ttable_w58_b_basic_munka>(
            u"active=1 and arajanlat_id=?"_s, u"basic_munka_id"_s, {quote});
        // The rows of this array count from 1: High below 1 means that no active job was found,
        // and jobs[1] is the first one.
        if (IFACE_BASE_w58::High(jobs) < 1)
            return; // a board-cutting quote without a live job cannot be opened
        w58::kitchen::OpenKitchenJobEditor(this, quote, jobs[1].basic_munka_id,
                                           [this](const QString& id) { EditCustomer(id); });
    } else {
        OpenQuoteEditor(quote, type);
    }
    DropChangedSend(quote);
    RefreshQuotes();
}

// A type other than 1, 2 or 3 opens nothing. Each editor gets EditCustomer as a callback, so it
// can change the customer without knowing the register.
void TQuoteRegister::OpenQuoteEditor(const QString& quoteId, const QString& type)
{
    if (type == u"1"_s) {
        w58::kitchen::OpenKitchenJobEditor(this, quoteId, QString(),
                                           [this](const QString& id) { EditCustomer(id); });
    } else if (type == u"2"_s) {
        // The family editor takes the main window's place while it is open.
        QWidget* main = window();
        // Read before the window is hidden, so the family editor is given the corner where the
        // user last saw the main window.
        const QPoint corner = main->frameGeometry().topLeft();
        main->hide();
        w58::families::OpenFamilyQuoteEditor(
            main, quoteId, [this](const QString& id) { EditCustomer(id); }, corner);
        // Refilled while the main window is still hidden, so it comes back with the new rows and
        // not the old ones.
        RefreshQuotes();
        main->show();
    } else if (type == u"3"_s) {
        w58::other::OpenOtherQuoteEditor(this, quoteId, [this](const QString& id) { EditCustomer(id); });
    }
}

void TQuoteRegister::EditCustomer(const QString& quoteId)
{
    // Asked from an editor: over that editor, since the register may be hidden behind it.
    QWidget* over = QApplication::activeModalWidget();
    // Without an open modal window the register itself is the parent. Nothing is refilled here,
    // because the handlers that open the editors do that once the editor closes.
    Tmegrendelo_modositas dialog(quoteId, over ? over : this);
    dialog.exec();
}

void TQuoteRegister::btn_rendeles_torlesClick()
{
    const QString quote = SelectedQuote(u"arajanlat_id"_s);
    if (quote.isEmpty())
        return;
    if (!Tkerdes::Ask(this, u"Törölhető a kijelölt árajánlat?"_s))
        return;
    // Only switched off: the job and its lines stay in the store.
    IFACE_BASE_w58::SwitchOff<Ttable_w58_arajanlat>(quote);
    RefreshQuotes();
}

void TQuoteRegister::btn_megrendelemClick()
{
    const QString quote = SelectedQuote(u"arajanlat_id"_s);
    if (quote.isEmpty())
        return;
    w58::online::OrderQuote(this, quote);
    // Done whatever came of the ordering: the list takes the quote's state from the store, not
    // from a result of the call.
    RefreshQuotes();
}

void TQuoteRegister::btn_arajanlat_masolasaClick()
{
    const QString quote = SelectedQuote(u"arajanlat_id"_s);
    if (quote.isEmpty())
        return;
    // The copy keeps the stored prices: it is the same quote, started again today.
    const w58::shell::TQuoteCopy copy =
        w58::shell::CopyQuote(*TDatabaseConnection::Instance(), quote, RunValues().currentUserId,
                              CN_CommonDateFunctions::TimeStamp());
    // Comes before the test for failure, and SelectQuote below depends on it: the copy is not in
    // the list until the list is read again.
    RefreshQuotes();
    // An empty id is the mark of a failed copy, and the failure text then tells the reason.
    if (copy.quoteId.isEmpty()) {
        TMessageDialog::Show(this, copy.failure);
        return;
    }
    // The copy is selected and opens in its editor, as a quote opened with "Rendelés módosítása".
    SelectQuote(copy.quoteId);
    // This handler works on the selected row, so the copy has to be selected before the call.
    // Going through it also looks up the job of a copied board-cutting quote, which its editor
    // needs.
    btn_rendeles_modositasClick();
}

void TQuoteRegister::btn_uj_feljegyzesClick()
{
    Tfeljegyzes_bevitel dialog(Tfeljegyzes_bevitel::Mode::New, QString(), this);
    dialog.exec();
    // The dialog's result is not looked at. After a cancel the refill simply reads the same notes
    // again.
    RefreshNotes();
}

void TQuoteRegister::btn_feljegyzes_modositasClick()
{
    const QString note = m_notes->currentValue(u"feljegyzes_id"_s);
    if (note.isEmpty())
        return;
    Tfeljegyzes_bevitel dialog(Tfeljegyzes_bevitel::Mode::Edit, note, this);
    dialog.exec();
    RefreshNotes();
}

void TQuoteRegister::btn_feljegyzes_torlesClick()
{
    const QString note = m_notes->currentValue(u"feljegyzes_id"_s);
    if (note.isEmpty())
        return;
    if (!Tkerdes::Ask(this, u"Törölhető a kijelölt megjegyzes?"_s))
        return;
    // A note goes through Delete, whereas a quote is only switched off, so the question above is
    // the last chance to keep it.
    IFACE_BASE_w58::Delete<Ttable_w58_feljegyzesek>(note);
    RefreshNotes();
}

} // namespace w58::shell
