#pragma once

#include "FrontRules.h"
#include "IFACE_BASE_w58.h"

#include <QDialog>
#include <QList>
#include <QString>

#include <optional>

class QLabel;

namespace w58::common {
class TEntryKeys;
class TLeaveChecker;
class TZelkaButton;
class TZelkaComboBox;
class TZelkaLabeledEdit;
} // namespace w58::common

namespace w58::fronts {

// One line of another product of a front order (cornice, pillar and light strips and the like):
// a catalogue product in a colour and a quantity, priced and written by the dialog itself.
// Empty lineId: a new line, starting from the order's defaults; otherwise that line is modified.
class Tquellan_egyeb_megrendeles_tetel_bevitel : public QDialog
{
    Q_OBJECT
public:
    Tquellan_egyeb_megrendeles_tetel_bevitel(const w58::fronts::FrontOrderState& order, const QString& lineId,
                                             QWidget* parent = nullptr);
    ~Tquellan_egyeb_megrendeles_tetel_bevitel() override;

    bool Saved() const { return m_saved; }
    // The group, product and colour of the saved line: the next new line's defaults.
    const w58::fronts::OtherLineDefaults& Used() const { return m_used; }
    // Shows the dialog modally; the defaults of the saved line, nothing when it was closed unsaved.
    static std::optional<w58::fronts::OtherLineDefaults>
    Ask(QWidget* parent, const w58::fronts::FrontOrderState& order, const QString& lineId);

private:
    void FormShow();
    void csoport_selectorChange(int index);
    void btn_rogzitesClick();

    // The group's active products, the first selected.
    void FillProducts();
    const store::Ttable_w58_r_quellan_egyeb_termekek* SelectedProduct() const;
    const store::Ttable_w58_r_quellan_szinek* SelectedColour() const;

    w58::fronts::FrontOrderState m_order;
    QString m_lineId;
    QList<store::Ttable_w58_r_quellan_egyeb_termek_csoport> m_groups;
    QList<store::Ttable_w58_r_quellan_egyeb_termekek> m_products; // of the selected group
    QList<store::Ttable_w58_r_quellan_szinek> m_colours;
    bool m_saved = false;
    w58::fronts::OtherLineDefaults m_used;

    QLabel* lbl_cim;
    common::TZelkaComboBox* csoport_selector;
    common::TZelkaComboBox* termek_selector;
    common::TZelkaComboBox* szin_selector;
    common::TZelkaLabeledEdit* edt_mennyiseg;
    common::TZelkaButton* btn_rogzites;
    common::TZelkaButton* btn_megsem;
    common::TEntryKeys* m_keys;
    common::TLeaveChecker* m_leave;
};

} // namespace w58::fronts
