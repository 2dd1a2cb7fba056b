#pragma once

#include "FamilyQuote.h"

#include <QDialog>
#include <QString>

#include <array>

class QFrame;
class QGroupBox;
class QLabel;
class QListWidget;
class QRadioButton;
class QTableView;

namespace w58::common {
class TZelkaButton;
class TZelkaLabeledEdit;
} // namespace w58::common

namespace w58::store {
class TLister;
} // namespace w58::store

namespace w58::families {

// "Relka,Vira,Pavona,Lorn konyhabútorcsalád - az árajánlat fejléce": the family (by its picture),
// the worktop and the glass, the accessory counts with their unit prices and the splashback
// pieces of a family quote. The family, worktop and glass can be changed only while the quote
// has no lines. Only "RÖGZÍTÉS" writes the header row; the pieces and their running metres are
// written as they are added or deleted.
class Trelka_butor_arajanlat_fejlec : public QDialog
{
    Q_OBJECT
public:
    Trelka_butor_arajanlat_fejlec(const QString& quoteId, long double multiplier, bool noLines,
                                  QWidget* parent = nullptr);

    bool Saved() const { return m_saved; }
    int Family() const { return m_family; }

    // Shows the dialog modally; true when the header was saved.
    static bool Run(QWidget* parent, const QString& quoteId, long double multiplier, bool noLines);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    struct FamilyPanel
    {
        QFrame* panel = nullptr;
        QLabel* picture = nullptr;
        QLabel* name = nullptr;
        QLabel* colour = nullptr;
        QLabel* baseWorktop = nullptr;
    };

    void LoadHeader();
    void ChooseFamily(int family);
    void ShowFamilyFrames();
    void RebuildWorktopList(const QString& preferred = QString());
    void RebuildGlassList(const QString& preferred = QString());
    void RefreshPieces();
    void btn_uj_darabClick();
    void btn_torolClick(const QString& pieceId);
    void btn_rogzitesClick();

    QString m_quoteId;
    long double m_multiplier;
    bool m_noLines;
    bool m_saved = false;
    int m_family = 1;
    std::array<w58::families::BaseWorktop, 4> m_bases;
    QString m_earlierSurchargeWorktop;

    std::array<FamilyPanel, 4> m_panels;
    QGroupBox* rg_munkalap;
    QRadioButton* rb_alap_munkalap;
    QRadioButton* rb_felaras_munkalap;
    QListWidget* lb_munkalap;
    QGroupBox* rg_uveg;
    QRadioButton* rb_alap_uveg;
    QRadioButton* rb_felaras_uveg;
    QListWidget* lb_uveg;
    common::TZelkaLabeledEdit* edt_parkanylec;
    common::TZelkaLabeledEdit* edt_fenylec;
    common::TZelkaLabeledEdit* edt_vizveto;
    common::TZelkaLabeledEdit* edt_vizveto_veg;
    common::TZelkaLabeledEdit* edt_vizveto_sarok;
    QLabel* lab_parkanylec_ar;
    QLabel* lab_fenylec_ar;
    QLabel* lab_vizveto_ar;
    QLabel* lab_vizveto_veg_ar;
    QLabel* lab_vizveto_sarok_ar;
    store::TLister* m_pieces;
    QTableView* DBGridVizvetok;
    common::TZelkaButton* btn_uj_darab;
    common::TZelkaButton* btn_torol;
    common::TZelkaButton* btn_rogzites;
    common::TZelkaButton* btn_megsem;
};

} // namespace w58::families
