#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QTableView;
class TLister;
class TZelkaButton;
class TZelkaComboBox;
class TZelkaLabeledEdit;

// "W58 - egyéb termék keresése": the active catalogue products by a name prefix (shown in upper
// case) and a series group, with the photo of the current row. Returns the chosen
// katalogus_adat_id, or "" when closed without a choice.
class Tegyeb_termek_kereso : public QDialog
{
    Q_OBJECT
public:
    explicit Tegyeb_termek_kereso(const QString& nameFilter, QWidget* parent = nullptr);
    ~Tegyeb_termek_kereso() override;

    QString ChosenId() const { return m_chosen; }
    static QString Choose(QWidget* parent, const QString& nameFilter);

private:
    void FilterChange();
    void RowChange();
    void btn_informaciokClick();
    void btn_valasztomClick();

    QString m_chosen;
    TLister* m_products;
    TZelkaLabeledEdit* edt_szures_nev;
    TZelkaComboBox* cmb_csoport;
    QTableView* DBGridTermekek;
    QLabel* img_termek;
    TZelkaButton* btn_informaciok;
    TZelkaButton* btn_valasztom;
    TZelkaButton* btn_megsem;
};
