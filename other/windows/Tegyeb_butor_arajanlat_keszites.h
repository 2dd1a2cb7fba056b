#pragma once

#include <QDialog>
#include <QString>

#include <functional>

class QLabel;
class QTableView;

namespace w58::common {
class TZelkaButton;
} // namespace w58::common

namespace w58::store {
class TLister;
} // namespace w58::store

namespace w58::other {

// Opens the editor of a type-3 quote modally and returns when it is closed. editCustomer opens
// the customer-data dialog for the quote number (the shell supplies it; this library does not link
// the shell); the editor shows the customer's name again after it returns. Empty: clicking the
// name does nothing.
void OpenOtherQuoteEditor(QWidget* parent, const QString& quoteId,
                          std::function<void(const QString& quoteId)> editCustomer);

// "Árajánlat készítés: egyéb bútor": the lines of an other-furniture quote, each written by the
// line dialog; the delete removes the line's row.
class Tegyeb_butor_arajanlat_keszites : public QDialog
{
    Q_OBJECT
public:
    using CustomerEditor = std::function<void(const QString& quoteId)>;

    Tegyeb_butor_arajanlat_keszites(const QString& quoteId, QWidget* parent = nullptr);
    ~Tegyeb_butor_arajanlat_keszites() override;

    void SetCustomerEditor(CustomerEditor editor) { m_editCustomer = std::move(editor); }
    QString QuoteId() const { return m_quoteId; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormActivate();
    void ShowCustomer();
    void EditCustomer();
    void RefreshLines();
    void OpenLineDialog(const QString& lineId);

    void btn_uj_tetelClick();
    void btn_modositasClick(const QString& lineId);
    void btn_torlesClick(const QString& lineId);
    void btn_nyomtatClick();

    QString m_quoteId;
    CustomerEditor m_editCustomer;
    store::TLister* m_lines;

    QLabel* pnl_arajanlat_sorszama;
    QLabel* lbl_megrendelo_cim;
    QLabel* lbl_megrendelo_neve;
    QTableView* DBGridTetelek;
    common::TZelkaButton* btn_uj_tetel;
    common::TZelkaButton* btn_modositas;
    common::TZelkaButton* btn_torles;
    common::TZelkaButton* btn_nyomtat;
    common::TZelkaButton* btn_bezar;
};

} // namespace w58::other
