#pragma once

#include <QDialog>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>

class QLabel;
class QTableView;

namespace w58::common {
class TZelkaButton;
} // namespace w58::common

namespace w58::store {
class TLister;
} // namespace w58::store

namespace w58::families {

// Opens the editor of a family quote (arajanlat_tipus 2) modally and returns when it is closed.
// The editor is freshly opened: its activation work (header strip, list, totals, and the header
// dialog at once for a quote without a header) runs once. editCustomer opens the customer-data
// dialog for the quote number it is given; the editor shows the customer name again after it
// returns. Empty: clicking the customer name does nothing. `topLeft`, when given, is where the
// editor's frame is placed (the register puts it at the hidden main window's corner).
void OpenFamilyQuoteEditor(QWidget* parent, const QString& quoteId,
                           std::function<void(const QString& quoteId)> editCustomer,
                           std::optional<QPoint> topLeft = std::nullopt);

// "Árajánlat készítés: Relka,Vira,Pavona,Lorn konyhabútorcsalád": the header strip, the quote's
// lines with their worktop groups, the run of each group A to G and the gross total.
class Trelka_butor_arajanlat_keszites : public QDialog
{
    Q_OBJECT
public:
    explicit Trelka_butor_arajanlat_keszites(const QString& quoteId, QWidget* parent = nullptr);
    ~Trelka_butor_arajanlat_keszites() override;

    void SetCustomerEditor(std::function<void(const QString& quoteId)> editCustomer)
    {
        m_editCustomer = std::move(editCustomer);
    }

    int DefaultGroup() const { return m_defaultGroup; }
    // What the printed quote gets for groups A to G, as the labels show them now.
    QStringList GroupTexts() const { return m_groupTexts; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormActivate();
    void ShowCustomer();
    void FillHeaderStrip();
    void Recompute();
    QString CurrentLineId() const;
    void EditCustomer();

    void btn_fejlecClick();
    void btn_uj_elemClick();
    void btn_uj_blokkClick();
    void btn_modositasClick(const QString& lineId);
    void btn_tetel_torlesClick(const QString& lineId);
    void btn_nyomtatClick();

    QString m_quoteId;
    std::function<void(const QString&)> m_editCustomer;
    long double m_multiplier = 1;
    int m_family = 0;
    bool m_baseWorktop = false;
    int m_defaultGroup = 0;
    QStringList m_groupTexts;

    store::TLister* m_items;
    QLabel* lab_arajanlat_szama;
    QLabel* lab_megrendelo_cim;
    QLabel* lab_megrendelo_neve;
    QLabel* lab_konyhacsalad;
    QLabel* lab_munkalap;
    QLabel* lab_uveg;
    QLabel* lab_parkany;
    QLabel* lab_feny;
    QLabel* lab_vizvetok;
    common::TZelkaButton* btn_fejlec;
    common::TZelkaButton* btn_uj_elem;
    common::TZelkaButton* btn_uj_blokk;
    common::TZelkaButton* btn_modositas;
    common::TZelkaButton* btn_tetel_torles;
    common::TZelkaButton* btn_nyomtat;
    common::TZelkaButton* btn_bezar;
    QTableView* DBGridTetelek;
    std::array<QLabel*, 7> m_groupLetters{};
    std::array<QLabel*, 7> m_groupLengths{};
    QLabel* lab_figyelmeztetes;
    QLabel* lab_brutto_osszesen;
};

} // namespace w58::families
