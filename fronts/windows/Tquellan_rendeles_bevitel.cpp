#include "Tquellan_rendeles_bevitel.h"

#include "CN_CommonFormFunctions.h"
#include "CN_CommonFunctions.h"
#include "DB_DatabaseConnection.h"
#include "DB_DatabaseFunctions.h"
#include "FrontStore.h"
#include "TMessageDialog.h"
#include "Tkerdes.h"
#include "Tquellan_egyeb_megrendeles_tetel_bevitel.h"
#include "Tquellan_megrendeles_tetel_bevitel.h"
#include "W58Error.h"
#include "W58GridColumns.h"
#include "W58Kit.h"
#include "W58ListerGrid.h"
#include "W58RunValues.h"

#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

using namespace w58::common;
using namespace w58::store;

using namespace Qt::StringLiterals;

namespace fronts = w58::fronts;
namespace kit = w58::kit;

namespace w58::fronts {

namespace {

const QString LineId = u"quellan_megrendeles_tetel_id"_s;

void Refresh(int lister, const fronts::TStatement& statement)
{
    DB_DatabaseFunctions::RefreshLister(lister, statement);
}

// The other products by what the carpenter ordered: the row ids the buttons act on and the
// product's own columns that only the store needs (its group id, "active") stay out of sight.
const QStringList OtherLineColumns{u"db"_s,        u"szín"_s,      u"megnevezés"_s,
                                   u"hosszúság"_s, u"szélesség"_s, u"átmérő"_s,
                                   u"magasság"_s,  u"nettó ár"_s,  u"termékcsoport"_s};

} // namespace

Tquellan_rendeles_bevitel::Tquellan_rendeles_bevitel(const QString& jobId, const QString& orderId,
                                                     QWidget* parent)
    : QDialog(parent)
{
    setObjectName(u"quellan_rendeles_bevitel"_s);
    setWindowTitle(u"Quellan rendelés"_s);
    kit::StartSize(this, QSize(1100, 640));

    TDatabaseConnection* db = TDatabaseConnection::Instance();
    m_frontLines = db->Lister(fronts::FrontLineLister);
    m_otherLines = db->Lister(fronts::OtherLineLister);
    m_frontLines->SetColumnTitles({{u"quellan_megrendeles_id"_s, u"rendelés"_s},
                                   {LineId, u"tétel"_s},
                                   {u"rendelt_mennyiseg"_s, u"db"_s},
                                   {u"magassag"_s, u"magasság"_s},
                                   {u"szelesseg"_s, u"szélesség"_s},
                                   {u"besorolas"_s, u"besorolás"_s},
                                   {u"tetel_brutto_eladasi_ara"_s, u"bruttó ár"_s},
                                   {u"panthelymarasok_szama"_s, u"pánthelymarás"_s},
                                   {u"e_meret"_s, u"e.méret"_s},
                                   {u"azonosito"_s, u"marás"_s},
                                   {u"megnevezes"_s, u"fronttípus"_s},
                                   {u"uveges"_s, u"üveges"_s},
                                   {u"falcolas"_s, u"falcolás"_s},
                                   {u"szin"_s, u"szín"_s}});
    m_otherLines->SetColumnTitles({{u"rendelt_mennyiseg"_s, u"db"_s},
                                   {u"szin"_s, u"szín"_s},
                                   {u"megnevezes"_s, u"megnevezés"_s},
                                   {u"hosszusag"_s, u"hosszúság"_s},
                                   {u"szelesseg"_s, u"szélesség"_s},
                                   {u"atmero"_s, u"átmérő"_s},
                                   {u"sajat_ar"_s, u"nettó ár"_s},
                                   {u"magassag"_s, u"magasság"_s},
                                   {u"csoport_neve"_s, u"termékcsoport"_s}});

    auto* title =
        kit::Label(this, u"lbl_cim"_s, u"Quellan rendelés"_s, {.font = {.bold = true, .pointSize = 14}});
    edt_brutto_erteke = kit::Edit(this, u"edt_brutto_erteke"_s,
                                  {.label = u"Bruttó értéke"_s, .style = isCurrency, .font = {.bold = true}});
    edt_brutto_erteke->setReadOnly(true);
    edt_brutto_erteke->setFocusPolicy(Qt::NoFocus);
    btn_bezar = kit::Button(this, u"btn_bezar"_s, u"Bezár"_s);
    RendelesPage = new QTabWidget(this);
    RendelesPage->setObjectName(u"RendelesPage"_s);
    kit::Column{
        kit::Row{title, kit::Stretch{}, edt_brutto_erteke, btn_bezar},
        kit::Grow(1, RendelesPage),
    }
        .SetOn(this);

    // "konyhafrontok": the kitchen fronts of the order.
    auto* tab_konyhafrontok = new QWidget;
    tab_konyhafrontok->setObjectName(u"tab_konyhafrontok"_s);
    // A line's value is stored with 20 decimals; it reads as the currency text, as on paper.
    const kit::TListerGrid frontLines = kit::ListerGrid(
        tab_konyhafrontok, u"DBGridKonyhafrontok"_s, m_frontLines, m_frontLines->selectionModel(),
        {.columns = {.numbers = {{u"bruttó ár"_s, kit::NumberShown::Money}}},
         .add = {u"btn_uj_front_tetel"_s, u"Új tétel"_s},
         .modify = {u"btn_front_modositas"_s, u"Módosítás"_s},
         .remove = {u"btn_front_torles"_s, u"Törlés"_s}});
    DBGridKonyhafrontok = frontLines.grid;
    kit::Column{
        kit::Grow(1, DBGridKonyhafrontok),
        frontLines.row,
    }
        .SetOn(tab_konyhafrontok);
    RendelesPage->addTab(tab_konyhafrontok, u"konyhafrontok"_s);

    // "párkány-, pillér- és fénylécek": the other products of the order.
    auto* tab_egyeb = new QWidget;
    tab_egyeb->setObjectName(u"tab_egyeb_termekek"_s);
    const kit::TListerGrid otherLines = kit::ListerGrid(
        tab_egyeb, u"DBGridEgyebTermekek"_s, m_otherLines, m_otherLines->selectionModel(),
        {.columns = {.shown = OtherLineColumns, .numbers = {{u"nettó ár"_s, kit::NumberShown::Money}}},
         .add = {u"btn_uj_egyeb_tetel"_s, u"Új tétel"_s},
         .modify = {u"btn_egyeb_modositas"_s, u"Módosítás"_s},
         .remove = {u"btn_egyeb_torles"_s, u"Törlés"_s}});
    DBGridEgyebTermekek = otherLines.grid;
    kit::Column{
        kit::Grow(1, DBGridEgyebTermekek),
        otherLines.row,
    }
        .SetOn(tab_egyeb);
    RendelesPage->addTab(tab_egyeb, u"párkány-, pillér- és fénylécek"_s);
    RendelesPage->setCurrentIndex(0);

    // Enter in a grid must not press a button of the window.
    for (QPushButton* button : findChildren<QPushButton*>())
        button->setAutoDefault(false);
    new TEntryKeys(this, TEntryKeys::Escape);

    connect(RendelesPage, &QTabWidget::currentChanged, this, &Tquellan_rendeles_bevitel::PageChange);
    connect(btn_bezar, &QAbstractButton::clicked, this, &QDialog::reject);
    // The lines are found by their own id: the first column of the front grid is the order's.
    kit::Connect(frontLines, this,
                 {.add = [this] { btn_uj_front_tetelClick(); },
                  .modify = [this](const QString& id) { btn_front_modositasClick(id); },
                  .remove = [this](const QString& id) { btn_front_torlesClick(id); },
                  .currentId = [this] { return CurrentFrontLine(); }});
    kit::Connect(otherLines, this,
                 {.add = [this] { btn_uj_egyeb_tetelClick(); },
                  .modify = [this](const QString& id) { btn_egyeb_modositasClick(id); },
                  .remove = [this](const QString& id) { btn_egyeb_torlesClick(id); },
                  .currentId = [this] { return CurrentOtherLine(); }});

    // A new order exists from the window's opening on, so its lines have an order to belong to.
    m_state = orderId.isEmpty() ? fronts::OpenNewFrontOrder(jobId, RunValues().currentUserId)
                                : fronts::OpenExistingFrontOrder(orderId, jobId);
    m_state.multiplier = 1.0;
    if (m_state.orderId.isEmpty()) {
        // The order row could not be written (already reported): there is nothing to edit.
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
        return;
    }
    RefreshFrontLines();
}

Tquellan_rendeles_bevitel::~Tquellan_rendeles_bevitel() = default;

void Tquellan_rendeles_bevitel::Open(QWidget* parent, const QString& jobId, const QString& orderId)
{
    Tquellan_rendeles_bevitel window(jobId, orderId, parent);
    window.exec();
}

void Tquellan_rendeles_bevitel::done(int result)
{
    // An order left without an active line of either kind is not kept.
    if (!m_closed && !m_state.orderId.isEmpty())
        fronts::CloseFrontOrder(m_state.orderId);
    m_closed = true;
    QDialog::done(result);
}

void Tquellan_rendeles_bevitel::PageChange(int index)
{
    if (index == 0)
        RefreshFrontLines();
    else
        RefreshOtherLines();
}

// ---- reading the pages again ----

void Tquellan_rendeles_bevitel::RefreshFrontLines()
{
    // The lister finds its current row again by its first column, which is the order here, the
    // same in every row: the line is found again by its own id.
    const QString current = CurrentFrontLine();
    Refresh(fronts::FrontLineLister, fronts::FrontLineGridStatement(m_state.orderId));
    for (int row = 0; !current.isEmpty() && row < m_frontLines->rowCount(); ++row) {
        if (m_frontLines->value(row, LineId) == current) {
            m_frontLines->setCurrentRow(row);
            break;
        }
    }
    Recompute();
}

void Tquellan_rendeles_bevitel::RefreshOtherLines()
{
    Refresh(fronts::OtherLineLister, fronts::OtherLineGridStatement(m_state.orderId));
    Recompute();
}

void Tquellan_rendeles_bevitel::Recompute()
{
    try {
        const fronts::FrontOrderTotals totals =
            fronts::quellan_rendeles_ujraszamolasa(m_state.orderId, m_state.multiplier);
        edt_brutto_erteke->setText(CN_CommonFunctions::CurrencyText(totals.gross.ToLongDouble()));
    } catch (const w58::platform::W58Error& error) {
        // A stored line value that is no number: the order row keeps its last totals.
        edt_brutto_erteke->clear();
        TMessageDialog::Show(this, error.message());
    }
}

QString Tquellan_rendeles_bevitel::CurrentFrontLine() const
{
    return m_frontLines->rowCount() > 0 ? m_frontLines->currentValue(LineId) : QString();
}

QString Tquellan_rendeles_bevitel::CurrentOtherLine() const
{
    return m_otherLines->rowCount() > 0 ? m_otherLines->currentValue(LineId) : QString();
}

// ---- kitchen fronts ----

void Tquellan_rendeles_bevitel::OpenFrontLine(const QString& lineId)
{
    // The lock follows the order's lines as they stand now: once its first front line is gone,
    // the next one chooses its colour and milling again.
    fronts::ReadFrontLock(m_state);
    const std::optional<fronts::FrontLineDefaults> saved =
        Tquellan_megrendeles_tetel_bevitel::Ask(this, m_state, lineId);
    if (lineId.isEmpty() && saved)
        m_state.FrontLineSaved(*saved);
    RefreshFrontLines();
}

void Tquellan_rendeles_bevitel::btn_uj_front_tetelClick()
{
    OpenFrontLine(QString());
}

void Tquellan_rendeles_bevitel::btn_front_modositasClick(const QString& line)
{
    OpenFrontLine(line);
}

void Tquellan_rendeles_bevitel::btn_front_torlesClick(const QString& line)
{
    if (Tkerdes::Ask(this, fronts::Text::DeleteLineQuestion))
        fronts::SwitchOffFrontOrderLine(line);
    RefreshFrontLines();
}

// ---- other products ----

void Tquellan_rendeles_bevitel::OpenOtherLine(const QString& lineId)
{
    const std::optional<fronts::OtherLineDefaults> saved =
        Tquellan_egyeb_megrendeles_tetel_bevitel::Ask(this, m_state, lineId);
    if (lineId.isEmpty() && saved)
        m_state.OtherLineSaved(*saved);
    RefreshOtherLines();
}

void Tquellan_rendeles_bevitel::btn_uj_egyeb_tetelClick()
{
    OpenOtherLine(QString());
}

void Tquellan_rendeles_bevitel::btn_egyeb_modositasClick(const QString& line)
{
    OpenOtherLine(line);
}

void Tquellan_rendeles_bevitel::btn_egyeb_torlesClick(const QString& line)
{
    if (Tkerdes::Ask(this, fronts::Text::DeleteLineQuestion))
        fronts::SwitchOffFrontOrderLine(line);
    RefreshOtherLines();
}

} // namespace w58::fronts
