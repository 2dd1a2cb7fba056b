/*
 * Runs the modal editor of one quote: its customer's name and its lines in a grid. The grid is
 * bound to a lister taken from the database connection, and RefreshLines refills that lister by
 * name, so the rows change without the grid being touched. Adding and modifying both go through
 * OpenLineDialog, and these and the delete end with a refresh. The customer's name is changed by a
 * callback from outside, which has to be set before a click on the name has an effect.
 */
#include "Tegyeb_butor_arajanlat_keszites.h"

#include "CN_CommonErrorFunctions.h"
#include "CN_CommonFormFunctions.h"
#include "DB_DatabaseConnection.h"
#include "DB_DatabaseFunctions.h"
#include "OtherQuote.h"
#include "Tegyeb_butor_arajanlat_tetel_bevitel.h"
#include "Tegyeb_butor_arajanlatlista_nyomtatott.h"
#include "Tkerdes.h"
#include "W58FirstShow.h"
#include "W58GridColumns.h"
#include "W58Kit.h"
#include "W58ListerGrid.h"
#include "W58PlainTextCells.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableView>

using namespace w58::common;
using namespace w58::store;

using namespace Qt::StringLiterals;

namespace kit = w58::kit;
namespace other = w58::other;

namespace w58::other {

// The editor lives on the stack and exec blocks until it closes, so the callback and everything it
// captures must stay valid for that long. It is set before exec, as clicks arrive only in that
// event loop.
void OpenOtherQuoteEditor(QWidget* parent, const QString& quoteId,
                          std::function<void(const QString& quoteId)> editCustomer)
{
    Tegyeb_butor_arajanlat_keszites editor(quoteId, parent);
    editor.SetCustomerEditor(std::move(editCustomer));
    editor.exec();
}

Tegyeb_butor_arajanlat_keszites::Tegyeb_butor_arajanlat_keszites(const QString& quoteId, QWidget* parent)
    : QDialog(parent), m_quoteId(quoteId)
{
    setObjectName(u"egyeb_butor_arajanlat_keszites"_s);
    setWindowTitle(u"Árajánlat készítés: egyéb bútor"_s);
    kit::StartSize(this, QSize(1100, 620));
    // Not created here: the lister belongs to the connection and is looked up by the same name
    // that RefreshLines uses. Both must name the same lister, or the grid would show rows that
    // nothing refills.
    m_lines = TDatabaseConnection::Instance()->Lister(other::LineLister);

    auto* title = kit::Label(this, u"lbl_cim"_s, u"Árajánlat készítés - egyéb bútorokból"_s,
                             {.font = {.bold = true, .pointSize = 16}, .color = QColor(0, 0, 128)});
    pnl_arajanlat_sorszama =
        kit::Label(this, u"pnl_arajanlat_sorszama"_s, m_quoteId,
                   {.font = {.bold = true, .pointSize = 16}, .color = Qt::white, .plainText = true});
    pnl_arajanlat_sorszama->setAlignment(Qt::AlignCenter);
    pnl_arajanlat_sorszama->setMinimumSize(120, 36);
    QPalette panel = pnl_arajanlat_sorszama->palette();
    panel.setColor(QPalette::Window, QColor(0, 0, 160));
    pnl_arajanlat_sorszama->setPalette(panel);
    // A label does not paint its Window colour by itself. Without this the white number would
    // stand on the dialog's own background.
    pnl_arajanlat_sorszama->setAutoFillBackground(true);
    lbl_megrendelo_cim = kit::Label(this, u"lbl_megrendelo_cim"_s, u"A megrendelő neve:"_s);
    lbl_megrendelo_neve = kit::Label(this, u"lbl_megrendelo_neve"_s, QString(),
                                     {.font = {.bold = true, .pointSize = 12}, .plainText = true});
    // QLabel has no clicked signal, so the caption and the name both send their mouse events
    // through eventFilter.
    for (QLabel* label : {lbl_megrendelo_cim, lbl_megrendelo_neve}) {
        label->setCursor(Qt::PointingHandCursor);
        label->installEventFilter(this);
    }
    const kit::TListerGrid lines =
        kit::ListerGrid(this, u"DBGridTetelek"_s, m_lines, m_lines->selectionModel(),
                        {.columns = {.hiddenFirst = 1,
                                     .stretch = other::LineColumn::Product,
                                     .numbers = {{other::LineColumn::Quantity, kit::NumberShown::Number}}},
                         .add = {u"btn_uj_tetel"_s, u"Új tétel az árajánlatban"_s, {.font = {.bold = true}}},
                         .modify = {u"btn_modositas"_s, u"Módosítás"_s},
                         .remove = {u"btn_torles"_s, u"Tétel törlés az árajánlatból"_s}});
    DBGridTetelek = lines.grid;
    btn_uj_tetel = lines.add;
    btn_modositas = lines.modify;
    btn_torles = lines.remove;
    kit::PlainTextCells(DBGridTetelek);
    btn_nyomtat = kit::Button(this, u"btn_nyomtat"_s, u"Nyomtat"_s);
    btn_bezar = kit::Button(
        this, u"btn_bezar"_s, u"BEZÁR!"_s,
        {.color = QColor(200, 0, 0), .hover = QColor(230, 0, 0), .text = Qt::white, .font = {.bold = true}});

    kit::Column{
        kit::Row{title, kit::Stretch{}, pnl_arajanlat_sorszama},
        kit::Row{lbl_megrendelo_cim, lbl_megrendelo_neve, kit::Stretch{}},
        kit::Grow(1, DBGridTetelek),
        kit::Row{btn_uj_tetel, btn_modositas, btn_torles, kit::Stretch{}, btn_nyomtat, btn_bezar},
    }
        .SetOn(this);
    // Push buttons in a QDialog are auto-default, so Enter would press one of them. This has to
    // come after the last button is created, since findChildren sees only those that exist by now.
    for (QPushButton* button : findChildren<QPushButton*>())
        button->setAutoDefault(false);
    new TEntryKeys(this, TEntryKeys::Escape);

    kit::Connect(lines, this,
                 {.add = [this] { btn_uj_tetelClick(); },
                  .modify = [this](const QString& id) { btn_modositasClick(id); },
                  .remove = [this](const QString& id) { btn_torlesClick(id); },
                  .doubleClickModifies = true});
    connect(btn_nyomtat, &QAbstractButton::clicked, this, &Tegyeb_butor_arajanlat_keszites::btn_nyomtatClick);
    connect(btn_bezar, &QAbstractButton::clicked, this, &QDialog::reject);
    // The name and the lines are read at the first activation and not in the constructor; until
    // then the name label is empty.
    kit::OnFirstActivation(this, [this] { FormActivate(); });
}

Tegyeb_butor_arajanlat_keszites::~Tegyeb_butor_arajanlat_keszites() = default;

// Reacts to the release of the left button on either customer label and consumes it. The type is
// tested first, which is what makes the cast to QMouseEvent valid; everything else goes on to
// QDialog.
bool Tegyeb_butor_arajanlat_keszites::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
        (watched == lbl_megrendelo_cim || watched == lbl_megrendelo_neve)) {
        EditCustomer();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void Tegyeb_butor_arajanlat_keszites::FormActivate()
{
    ShowCustomer();
    RefreshLines();
}

void Tegyeb_butor_arajanlat_keszites::ShowCustomer()
{
    lbl_megrendelo_neve->setText(other::CustomerName(m_quoteId));
}

// The callback returns nothing, so the name is read again afterwards whether or not it was
// changed.
void Tegyeb_butor_arajanlat_keszites::EditCustomer()
{
    if (!m_editCustomer)
        return;
    m_editCustomer(m_quoteId);
    ShowCustomer();
}

// Builds the statement for this quote's number and runs it into the shared lister, so the whole
// list is read again, not just the row that changed.
void Tegyeb_butor_arajanlat_keszites::RefreshLines()
{
    const other::TStatement s = other::LineListStatement(m_quoteId);
    DB_DatabaseFunctions::RefreshLister(other::LineLister, s);
}

// An empty lineId opens the dialog for a new line, any other for modifying that one. The list is
// refreshed after a cancel too, because the result of exec is not looked at.
void Tegyeb_butor_arajanlat_keszites::OpenLineDialog(const QString& lineId)
{
    Tegyeb_butor_arajanlat_tetel_bevitel dialog(m_quoteId, lineId, this);
    dialog.exec();
    RefreshLines();
}

void Tegyeb_butor_arajanlat_keszites::btn_uj_tetelClick()
{
    OpenLineDialog(QString());
}

void Tegyeb_butor_arajanlat_keszites::btn_modositasClick(const QString& id)
{
    OpenLineDialog(id);
}

// Only a confirmed question deletes. The refresh runs in both cases, so the grid follows the
// database even when the answer was no.
void Tegyeb_butor_arajanlat_keszites::btn_torlesClick(const QString& id)
{
    if (Tkerdes::Ask(this, u"Törölhető a kijelölt tétel?"_s))
        other::DeleteLine(id);
    RefreshLines();
}

// The quote and the customer are set before Fill, which builds the content from them, and Preview
// comes last. The name is taken from the label, so the print carries the one on the screen. A
// W58Error from any of these steps is shown and the editor stays open; other exceptions pass
// through.
void Tegyeb_butor_arajanlat_keszites::btn_nyomtatClick()
{
    try {
        Tegyeb_butor_arajanlatlista_nyomtatott form;
        form.SetQuote(m_quoteId);
        form.SetCustomer(lbl_megrendelo_neve->text());
        form.Fill();
        form.Preview(this);
    } catch (const w58::platform::W58Error& e) {
        CN_CommonErrorFunctions::ShowException(e);
    }
}

} // namespace w58::other
