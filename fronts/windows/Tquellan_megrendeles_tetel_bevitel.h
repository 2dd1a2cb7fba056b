#pragma once

#include "FrontRules.h"
#include "IFACE_BASE_w58.h"

#include <QDialog>
#include <QList>
#include <QString>

#include <optional>

class QCheckBox;
class QLabel;

namespace w58::common {
class TEntryKeys;
class TLeaveChecker;
class TZelkaButton;
class TZelkaComboBox;
class TZelkaLabeledEdit;
} // namespace w58::common

namespace w58::fronts {

// One kitchen front line of a front order: colour, milling, front type and size, priced and
// written by the dialog itself. The order's state says whether the colour and milling are still
// free (the order's first front line) or locked to the order's, and which defaults to start from.
// Empty lineId: a new line; otherwise that line is modified in place.
class Tquellan_megrendeles_tetel_bevitel : public QDialog
{
    Q_OBJECT
public:
    Tquellan_megrendeles_tetel_bevitel(const w58::fronts::FrontOrderState& order, const QString& lineId,
                                       QWidget* parent = nullptr);
    ~Tquellan_megrendeles_tetel_bevitel() override;

    bool Saved() const { return m_saved; }
    // The milling, colour and front type of the saved line: the next new line's defaults.
    const w58::fronts::FrontLineDefaults& Used() const { return m_used; }
    // Shows the dialog modally; the defaults of the saved line, nothing when it was closed unsaved.
    static std::optional<w58::fronts::FrontLineDefaults>
    Ask(QWidget* parent, const w58::fronts::FrontOrderState& order, const QString& lineId);

private:
    void FormShow();
    void szin_selectorChange(int index);
    void maras_selectorChange(int index);
    void fronttipus_selectorChange(int index);
    void edt_szin_szuroEnter();
    void edt_maras_kodEnter();
    void CheckBoxClick();
    void btn_szeriameretekClick();
    void btn_rogzitesClick();

    void FillLists();
    bool SelectColour(const QString& colourId);
    bool SelectMilling(const QString& millingId);
    // "EGYEDI MÉRET!" as the milling allows, unticked; the front type list of the milling.
    void ApplyMillingChoice();
    // The category of the milling and colour, and the category line that shows it.
    void ComputeCategory();
    void SaveLine();

    const store::Ttable_w58_r_quellan_szinek* SelectedColour() const;
    const store::Ttable_w58_r_quellan_marasok* SelectedMilling() const;
    const store::Ttable_w58_r_quellan_fronttipusok* SelectedFrontType() const;

    w58::fronts::FrontOrderState m_order;
    QString m_lineId;
    w58::fronts::FrontLineDialogSetup m_setup;
    QList<store::Ttable_w58_r_quellan_szinek> m_colours;
    QList<store::Ttable_w58_r_quellan_marasok> m_millings;
    QList<store::Ttable_w58_r_quellan_fronttipusok> m_frontTypes; // of the selected milling
    QString m_categoryId;                                         // computed from the opening on
    bool m_saved = false;
    w58::fronts::FrontLineDefaults m_used;

    QLabel* lbl_cim;
    common::TZelkaLabeledEdit* edt_szin_szuro;
    common::TZelkaComboBox* szin_selector;
    common::TZelkaLabeledEdit* edt_maras_kod;
    common::TZelkaComboBox* maras_selector;
    common::TZelkaComboBox* fronttipus_selector;
    QLabel* lbl_kategoria;
    common::TZelkaLabeledEdit* edt_mennyiseg;
    common::TZelkaLabeledEdit* edt_magassag;
    common::TZelkaLabeledEdit* edt_szelesseg;
    QCheckBox* chk_egyedi_meret;
    QCheckBox* chk_falcolassal;
    common::TZelkaButton* btn_szeriameretek;
    common::TZelkaButton* btn_rogzites;
    common::TZelkaButton* btn_megsem;
    common::TEntryKeys* m_keys;
    common::TLeaveChecker* m_leave;
};

} // namespace w58::fronts
