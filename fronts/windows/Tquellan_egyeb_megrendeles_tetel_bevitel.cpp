/*
 * Lets the user enter or modify one other-product line of a front order in a modal dialog and
 * writes it to the order. The constructor loads the groups and colours, fills the products of the
 * selected group and then applies the values of the line or the defaults. Saving takes the
 * selected rows, has the rules check and price them, stores the line and keeps its ids for the
 * next new line. Each list box stands beside a row list in the same order, so a box index is also
 * the row index, and whoever refills one must refill the other.
 */
#include "Tquellan_egyeb_megrendeles_tetel_bevitel.h"

#include "CN_CommonFormFunctions.h"
#include "FrontStore.h"
#include "W58Ask.h"
#include "W58Error.h"
#include "W58FirstShow.h"
#include "W58Kit.h"
#include "W58LeaveChecker.h"

#include <QLabel>

using namespace w58::common;
using namespace w58::store;

using namespace Qt::StringLiterals;

namespace fronts = w58::fronts;
namespace kit = w58::kit;

namespace w58::fronts {

namespace {

// An empty id, or one that is not in the list, leaves the selection as it was. The constructor
// relies on this: a filled list already stands on its first entry, which stays when the setup
// gives no id that can be found.
void SelectData(QComboBox* list, const QString& id)
{
    if (id.isEmpty())
        return;
    const int index = list->findData(id);
    if (index >= 0)
        list->setCurrentIndex(index);
}

} // namespace

Tquellan_egyeb_megrendeles_tetel_bevitel::Tquellan_egyeb_megrendeles_tetel_bevitel(
    const fronts::FrontOrderState& order, const QString& lineId, QWidget* parent)
    : QDialog(parent), m_order(order), m_lineId(lineId)
{
    setObjectName(u"quellan_egyeb_megrendeles_tetel_bevitel"_s);
    // The line id alone decides the mode. A line that cannot be read still opens under the modify
    // caption, with an empty line passed to the setup.
    const bool modify = !m_lineId.isEmpty();
    setWindowTitle(modify ? u"Tétel módosítása"_s : u"Új tétel"_s);
    resize(560, 0);

    lbl_cim = kit::Label(this, u"lbl_cim"_s, QString(),
                         {.font = {.bold = true, .pointSize = 14}, .color = Qt::white});
    lbl_cim->setAlignment(Qt::AlignCenter);
    CN_CommonFunctions::ShowStatusPanel(lbl_cim, modify, u"Tétel módosítása"_s, u"Új tétel"_s);
    csoport_selector = kit::Combo(this, u"csoport_selector"_s, u"Termékcsoport:"_s);
    termek_selector = kit::Combo(this, u"termek_selector"_s);
    szin_selector = kit::Combo(this, u"szin_selector"_s, u"Szín:"_s);
    edt_mennyiseg =
        kit::Edit(this, u"edt_mennyiseg"_s, {.label = u"Mennyiség:"_s, .style = isInteger, .maxLength = 3});
    const kit::TSaveCancel buttons = kit::SaveCancel(this);
    btn_rogzites = buttons.save;
    btn_megsem = buttons.cancel;

    kit::Column{
        lbl_cim, csoport_selector, termek_selector, szin_selector, edt_mennyiseg, kit::Stretch{}, buttons.row,
    }
        .SetOn(this);

    // Enter takes the user from the group to its products, from the colour to the quantity and
    // from the quantity to "Rögzítés"; a second Enter there saves.
    m_keys = new TEntryKeys(this, TEntryKeys::Escape);
    m_keys->OnEnter(csoport_selector, [this] { termek_selector->setFocus(); });
    m_keys->OnEnter(szin_selector, [this] { edt_mennyiseg->setFocus(); });
    m_keys->OnEnter(edt_mennyiseg, [this] { btn_rogzites->setFocus(); });
    // Only shows the refusal and places the focus after it: no field is checked on leaving.
    m_leave = new TLeaveChecker(this);

    // Qt sends activated for a user's choice and not for setCurrentIndex, so the selections made
    // further down do not refill the products; the constructor has to call FillProducts itself.
    connect(csoport_selector, &QComboBox::activated, this,
            &Tquellan_egyeb_megrendeles_tetel_bevitel::csoport_selectorChange);
    connect(btn_rogzites, &QAbstractButton::clicked, this,
            &Tquellan_egyeb_megrendeles_tetel_bevitel::btn_rogzitesClick);
    connect(btn_megsem, &QAbstractButton::clicked, this, &QDialog::reject);

    m_groups = fronts::ActiveProductGroups();
    for (const Ttable_w58_r_quellan_egyeb_termek_csoport& g : m_groups)
        csoport_selector->addItem(g.csoport_neve, g.quellan_egyebtermek_csoport_id);
    // Index -1 means no selection; FillProducts and the Selected functions test for it when a list
    // is empty.
    csoport_selector->setCurrentIndex(m_groups.isEmpty() ? -1 : 0);
    m_colours = fronts::ActiveColours();
    for (const Ttable_w58_r_quellan_szinek& c : m_colours)
        szin_selector->addItem(c.szin, c.quellan_szin_id);
    szin_selector->setCurrentIndex(m_colours.isEmpty() ? -1 : 0);

    std::optional<Ttable_w58_r_quellan_megrendeles_tetelei> line;
    // The group is found through the line's product. It stays empty for a new line, and also when
    // the line or its product is not found.
    QString lineGroup;
    if (modify) {
        line = fronts::FrontOrderLine(m_lineId);
        if (line)
            if (const auto product = fronts::ProductById(line->quellan_egyebtermek_id))
                lineGroup = product->quellan_egyebtermek_csoport_id;
    }
    const fronts::OtherLineDialogSetup setup = fronts::SetupOtherLineDialog(m_order, line, lineGroup);
    // The order matters here: FillProducts reads the selected group, then clears the product list
    // and selects its first entry. A product selected any earlier would be lost again.
    SelectData(csoport_selector, setup.groupId);
    FillProducts();
    SelectData(termek_selector, setup.productId);
    SelectData(szin_selector, setup.colourId);
    edt_mennyiseg->setText(setup.quantity);
    kit::OnFirstShow(this, [this] { FormShow(); });
}

Tquellan_egyeb_megrendeles_tetel_bevitel::~Tquellan_egyeb_megrendeles_tetel_bevitel() = default;

std::optional<fronts::OtherLineDefaults>
Tquellan_egyeb_megrendeles_tetel_bevitel::Ask(QWidget* parent, const fronts::FrontOrderState& order,
                                              const QString& lineId)
{
    // The lambda reads Used() late, because m_used is filled only by a successful save while the
    // dialog runs.
    Tquellan_egyeb_megrendeles_tetel_bevitel dialog(order, lineId, parent);
    return kit::Ask(dialog, [&] { return dialog.Used(); });
}

void Tquellan_egyeb_megrendeles_tetel_bevitel::FormShow()
{
    csoport_selector->setFocus();
}

void Tquellan_egyeb_megrendeles_tetel_bevitel::FillProducts()
{
    const int group = csoport_selector->currentIndex();
    // Without a selected group the products become an empty list, and m_groups is not read out of
    // range. With three groups, index 2 takes the last one, while -1 and 3 both fail the test.
    m_products = group >= 0 && group < m_groups.size()
                     ? fronts::ActiveProductsOfGroup(m_groups.at(group).quellan_egyebtermek_csoport_id)
                     : QList<Ttable_w58_r_quellan_egyeb_termekek>();
    termek_selector->clear();
    for (const Ttable_w58_r_quellan_egyeb_termekek& p : m_products)
        termek_selector->addItem(fronts::OtherProductText(p), p.quellan_egyebtermek_id);
    termek_selector->setCurrentIndex(m_products.isEmpty() ? -1 : 0);
}

// Null when no product is selected. The pointer leads into m_products, so it holds only until
// FillProducts replaces that list.
const Ttable_w58_r_quellan_egyeb_termekek* Tquellan_egyeb_megrendeles_tetel_bevitel::SelectedProduct() const
{
    const int index = termek_selector->currentIndex();
    return index >= 0 && index < m_products.size() ? &m_products.at(index) : nullptr;
}

// Null when no colour is selected. m_colours is filled once, in the constructor, so the pointer
// stays valid while the dialog lives.
const Ttable_w58_r_quellan_szinek* Tquellan_egyeb_megrendeles_tetel_bevitel::SelectedColour() const
{
    const int index = szin_selector->currentIndex();
    return index >= 0 && index < m_colours.size() ? &m_colours.at(index) : nullptr;
}

// Qt also sends activated when the same group is picked again; the products are then read afresh
// and the selection goes back to the first one.
void Tquellan_egyeb_megrendeles_tetel_bevitel::csoport_selectorChange(int)
{
    FillProducts();
}

void Tquellan_egyeb_megrendeles_tetel_bevitel::btn_rogzitesClick()
{
    // Without a product or a colour there is nothing to price: the empty list gets the focus.
    const Ttable_w58_r_quellan_egyeb_termekek* product = SelectedProduct();
    const Ttable_w58_r_quellan_szinek* colour = SelectedColour();
    // A missing product comes first: when both are missing, the product list gets the focus.
    if (!product || !colour) {
        (product ? szin_selector : termek_selector)->setFocus();
        return;
    }
    const QString refusal =
        fronts::OtherLineRefusal(colour->szin, fronts::OtherProductText(*product), edt_mennyiseg->text());
    if (!refusal.isEmpty()) {
        // The text of the refusal also tells where to go: a missing quantity leads to its input,
        // another refusal to the product list. The cast gives the two branches a common pointer
        // type.
        m_leave->Refuse(refusal, refusal == fronts::Text::MissingQuantity
                                     ? static_cast<QWidget*>(edt_mennyiseg)
                                     : termek_selector);
        return;
    }
    fronts::OtherLineInput in;
    in.orderId = m_order.orderId;
    in.productId = product->quellan_egyebtermek_id;
    in.colourId = colour->quellan_szin_id;
    in.quantity = edt_mennyiseg->text();
    in.unitPrice = product->sajat_ar;
    in.multiplier = m_order.multiplier;
    Ttable_w58_r_quellan_megrendeles_tetelei line;
    try {
        // The line is priced completely before anything is stored, so an exception here leaves an
        // existing line as it was.
        line = fronts::ComputeOtherLine(in);
    } catch (const w58::platform::W58Error& error) {
        // A price of the catalogue that is no number: nothing is written.
        m_leave->Refuse(error.message(), nullptr);
        return;
    }
    const QString id = fronts::SaveFrontOrderLine(line, m_lineId);
    if (id.isEmpty())
        return; // reported by the statement layer; the input stays as typed
    m_lineId = id;
    // The results are set before accept() ends the modal run, since Ask hands out Used()
    // afterwards. The product pointer is still valid, as nothing has refilled m_products since it
    // was taken.
    m_used = {product->quellan_egyebtermek_csoport_id, in.productId, in.colourId};
    m_saved = true;
    accept();
}

} // namespace w58::fronts
