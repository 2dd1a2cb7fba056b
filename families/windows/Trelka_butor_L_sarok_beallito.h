#pragma once

#include "FamilyItems.h"

#include <QDialog>

#include <optional>

class TEntryKeys;
class TZelkaButton;
class TZelkaComboBox;

// "L sarok illeszkedésének beállítása": which groups the two legs of an L corner join. The leg of
// the line's own group is fixed; the other leg's group is chosen.
class Trelka_butor_L_sarok_beallito : public QDialog
{
    Q_OBJECT
public:
    // kind 1: left-hand (its 30 cm leg in the own group), 2: right-hand (its 90 cm leg there).
    Trelka_butor_L_sarok_beallito(int kind, int ownGroup, int previousSecondGroup, QWidget* parent = nullptr);

    // The fit set with "RÖGZÍTÉS"; nothing when the window was closed otherwise.
    std::optional<w58::families::TLCornerFit> Fit() const { return m_fit; }

private:
    void btn_rogzitesClick();
    TZelkaComboBox* SecondLegList() const;

    int m_kind;
    std::optional<w58::families::TLCornerFit> m_fit;
    TZelkaComboBox* cmb_30cm_szar;
    TZelkaComboBox* cmb_90cm_szar;
    TZelkaButton* btn_rogzites;
    TEntryKeys* m_keys;
};
