#pragma once

#include <QDialog>
#include <QString>

#include <optional>

class QLabel;
class QTableView;

namespace w58::common {
class TZelkaButton;
class TZelkaComboBox;
class TZelkaLabeledEdit;
} // namespace w58::common

namespace w58::store {
class TLister;
} // namespace w58::store

namespace w58::other {

// "W58 - egyéb termék keresése": the active catalogue products by a name prefix (shown in upper
// case) and a series group, with the photo of the current row. Ask returns the chosen
// katalogus_adat_id, or nothing when closed without a choice.
class Tegyeb_termek_kereso : public QDialog
{
    Q_OBJECT
public:
    explicit Tegyeb_termek_kereso(const QString& nameFilter, QWidget* parent = nullptr);
    ~Tegyeb_termek_kereso() override;

    QString ChosenId() const { return m_chosen; }
    static std::optional<QString> Ask(QWidget* parent, const QString& nameFilter);

private:
    void FilterChange();
    void RowChange();
    void btn_informaciokClick();
    void btn_valasztomClick();

    QString m_chosen;
    store::TLister* m_products;
    common::TZelkaLabeledEdit* edt_szures_nev;
    common::TZelkaComboBox* cmb_csoport;
    QTableView* DBGridTermekek;
    QLabel* img_termek;
    common::TZelkaButton* btn_informaciok;
    common::TZelkaButton* btn_valasztom;
    common::TZelkaButton* btn_megsem;
};

} // namespace w58::other
