#pragma once

#include "OtherQuote.h"

#include <QDialog>
#include <QString>
#include <optional>

class QLabel;

namespace w58::common {
class TLeaveChecker;
class TZelkaButton;
} // namespace w58::common

namespace w58::other {

// The line dialog of the other-furniture quote: one catalogue product in a quantity, with its
// carcass colour, front colour and handle where it has them. lineId "" is new mode; otherwise the
// line is loaded and updated. Nothing is written before "Rögzítés" has everything it needs.
class Tegyeb_butor_arajanlat_tetel_bevitel : public QDialog
{
    Q_OBJECT
public:
    Tegyeb_butor_arajanlat_tetel_bevitel(const QString& quoteId, const QString& lineId,
                                         QWidget* parent = nullptr);
    ~Tegyeb_butor_arajanlat_tetel_bevitel() override;

    const w58::other::LineWork& Work() const { return m_work; }
    // The written line's id, "" while nothing was written.
    QString SavedLineId() const { return m_saved; }

private:
    void FormShow();
    void ShowProduct();
    void ShowQuantity();
    void ShowCarcass();
    void ShowFront();
    void ShowHandle();
    void ShowPrices();

    void btn_termek_keresesClick();
    void btn_mennyiseg_megadasaClick();
    void btn_korpusz_szin_megadasaClick();
    void btn_front_szin_megadasaClick();
    void btn_fogantyu_kivalasztasaClick();
    void btn_rogzitesClick();

    QString m_quoteId;
    QString m_lineId;
    QString m_saved;
    w58::other::LineWork m_work;
    w58::other::Asked m_asked;
    std::optional<w58::other::TProduct> m_product;
    common::TLeaveChecker* m_leave;

    QLabel* lbl_cim;
    QLabel* lbl_termek_neve;
    QLabel* lbl_csoport_neve;
    QLabel* img_termek;
    QLabel* pnl_mennyiseg;
    QLabel* lbl_korpusz_szin;
    QLabel* img_korpusz_szin;
    QLabel* lbl_front_szin;
    QLabel* img_front_szin;
    QLabel* lbl_fogantyu;
    QLabel* img_fogantyu;
    QLabel* lbl_egysegar_netto;
    QLabel* lbl_mennyiseg_netto;
    QLabel* lbl_osszesen_netto;
    QLabel* lbl_egysegar_brutto;
    QLabel* lbl_mennyiseg_brutto;
    QLabel* lbl_osszesen_brutto;
    common::TZelkaButton* btn_termek_keresese;
    common::TZelkaButton* btn_mennyiseg_megadasa;
    common::TZelkaButton* btn_korpusz_szin_megadasa;
    common::TZelkaButton* btn_front_szin_megadasa;
    common::TZelkaButton* btn_fogantyu_kivalasztasa;
    common::TZelkaButton* btn_rogzites;
    common::TZelkaButton* btn_megsem;
};

} // namespace w58::other
