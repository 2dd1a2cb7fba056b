#pragma once

#include "FrontRules.h"
#include "IFACE_BASE_w58.h"

#include <QDialog>
#include <QList>
#include <QString>

class QLabel;
class TEntryKeys;
class TLeaveChecker;
class TZelkaButton;
class TZelkaComboBox;
class TZelkaLabeledEdit;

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

protected:
    void showEvent(QShowEvent* event) override;

private:
    void csoport_selectorChange(int index);
    void btn_rogzitesClick();

    // The group's active products, the first selected.
    void FillProducts();
    const Ttable_w58_r_quellan_egyeb_termekek* SelectedProduct() const;
    const Ttable_w58_r_quellan_szinek* SelectedColour() const;

    w58::fronts::FrontOrderState m_order;
    QString m_lineId;
    QList<Ttable_w58_r_quellan_egyeb_termek_csoport> m_groups;
    QList<Ttable_w58_r_quellan_egyeb_termekek> m_products; // of the selected group
    QList<Ttable_w58_r_quellan_szinek> m_colours;
    bool m_saved = false;
    w58::fronts::OtherLineDefaults m_used;
    bool m_shown = false;

    QLabel* lbl_cim;
    TZelkaComboBox* csoport_selector;
    TZelkaComboBox* termek_selector;
    TZelkaComboBox* szin_selector;
    TZelkaLabeledEdit* edt_mennyiseg;
    TZelkaButton* btn_rogzites;
    TZelkaButton* btn_megsem;
    TEntryKeys* m_keys;
    TLeaveChecker* m_leave;
};
