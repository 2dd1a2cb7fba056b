#pragma once

#include "FamilyItems.h"

#include <QDialog>

#include <optional>

namespace w58::common {
class TEntryKeys;
class TZelkaButton;
class TZelkaComboBox;
} // namespace w58::common

namespace w58::families {

// "L sarok illeszkedésének beállítása": which groups the two legs of an L corner join. The leg of
// the line's own group is fixed; the other leg's group is chosen.
class Trelka_butor_L_sarok_beallito : public QDialog
{
    Q_OBJECT
public:
    // kind 1: left-hand (its 30 cm leg in the own group), 2: right-hand (its 90 cm leg there).
    Trelka_butor_L_sarok_beallito(int kind, int ownGroup, int previousSecondGroup, QWidget* parent = nullptr);

    // The fit set with "RÖGZÍTÉS"; nothing when the window was closed otherwise.
    std::optional<w58::families::LCornerFit> Fit() const { return m_fit; }

private:
    void btn_rogzitesClick();
    common::TZelkaComboBox* SecondLegList() const;

    int m_kind;
    std::optional<w58::families::LCornerFit> m_fit;
    common::TZelkaComboBox* cmb_30cm_szar;
    common::TZelkaComboBox* cmb_90cm_szar;
    common::TZelkaButton* btn_rogzites;
    common::TEntryKeys* m_keys;
};

} // namespace w58::families
