/*
 * Shows a net and a gross amount in a small modal window. The constructor turns both into currency
 * text once, and Show builds the window on the stack, runs it and drops it on return, so nothing
 * is kept from one check to the next.
 */
#include "Tbasic_ar_info.h"

#include "CN_CommonFunctions.h"
#include "W58Kit.h"

#include <QLabel>

using namespace w58::common;

using namespace Qt::StringLiterals;

namespace kit = w58::kit;

namespace w58::kitchen {

Tbasic_ar_info::Tbasic_ar_info(long double net, long double gross, QWidget* parent) : QDialog(parent)
{
    setObjectName(u"basic_ar_info"_s);
    setWindowTitle(u"Összes tétel  beszerzési ára:"_s);

    auto* lbl_netto_cim = kit::Label(this, u"lbl_netto_cim"_s, u"Beszerzési nettó ár:"_s);
    lbl_beszerzesi_netto_ar = kit::Label(this, u"lbl_beszerzesi_netto_ar"_s,
                                         CN_CommonFunctions::CurrencyText(net), {.font = {.bold = true}});
    auto* lbl_brutto_cim = kit::Label(this, u"lbl_brutto_cim"_s, u"Beszerzési BRUTTÓ ÁR:"_s);
    lbl_beszerzesi_brutto_ar = kit::Label(this, u"lbl_beszerzesi_brutto_ar"_s,
                                          CN_CommonFunctions::CurrencyText(gross), {.font = {.bold = true}});
    for (QLabel* amount : {lbl_beszerzesi_netto_ar, lbl_beszerzesi_brutto_ar}) {
        amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Label text cannot be selected by default; with this flag an amount can be marked with
        // the mouse and copied.
        amount->setTextInteractionFlags(Qt::TextSelectableByMouse);
    }
    btn_ok = kit::Button(this, u"btn_ok"_s, u"OK"_s, {.minimumSize = {90, 0}});
    btn_ok->setDefault(true);
    kit::Column{
        kit::Grid{{lbl_netto_cim, lbl_beszerzesi_netto_ar}, {lbl_brutto_cim, lbl_beszerzesi_brutto_ar}},
        kit::Row{kit::Stretch{}, btn_ok, kit::Stretch{}},
    }
        .Margins(16)
        .SetOn(this);
    // The hint is right only once the layout is set. Width is at least 320: a hint of 250x120
    // gives 320x120, one of 400x120 stays as it is.
    setFixedSize(sizeHint().expandedTo(QSize(320, 0)));

    connect(btn_ok, &QAbstractButton::clicked, this, &QDialog::accept);
}

void Tbasic_ar_info::Show(QWidget* parent, long double net, long double gross)
{
    Tbasic_ar_info window(net, gross, parent);
    // Blocks until the window is closed. The result is ignored, as there is nothing to choose.
    window.exec();
}

} // namespace w58::kitchen
