#pragma once

#include <QDialog>

class QLabel;

namespace w58::common {
class TZelkaButton;
} // namespace w58::common

namespace w58::kitchen {

// "Összes tétel  beszerzési ára:": what the items of a kitchen job cost the carpenter, net and
// gross, as the editor's price check computed them (w58::kitchen::PurchasePrice). "OK" and Esc
// close it. Created for one check:  Tbasic_ar_info::Show(this, price.net, price.gross);
class Tbasic_ar_info : public QDialog
{
    Q_OBJECT
public:
    Tbasic_ar_info(long double net, long double gross, QWidget* parent = nullptr);

    static void Show(QWidget* parent, long double net, long double gross);

private:
    QLabel* lbl_beszerzesi_netto_ar;
    QLabel* lbl_beszerzesi_brutto_ar;
    common::TZelkaButton* btn_ok;
};

} // namespace w58::kitchen
