/*
 * Runs the element and block dialogs modally and, once they close, reads from them whether a line
 * was saved, so callers need not know the dialog classes.
 */
#include "FamilyItemDialogs.h"

#include "Trelka_butor_arajanlat_tetel_bevitel.h"
#include "Trelka_butor_blokk_kivalaszto.h"

namespace w58::families {

ElementResult RunElementDialog(QWidget* parent, const ElementRequest& request)
{
    Trelka_butor_arajanlat_tetel_bevitel dialog(request, parent);
    dialog.exec();
    return dialog.Result();
}

bool RunBlockDialog(QWidget* parent, const QString& quoteId, const QString& lineId, int family)
{
    Trelka_butor_blokk_kivalaszto dialog(quoteId, lineId, family, parent);
    dialog.exec();
    return dialog.Saved();
}

} // namespace w58::families
