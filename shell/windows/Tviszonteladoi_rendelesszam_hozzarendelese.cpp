/*
 * Edits the reseller's order number on an existing quote. FormOpen loads the stored number at each
 * opening, and the save handler writes the field back as it stands, without checking it, and
 * closes. Unlike a plain QDialog it does not close on Esc, which keyPressEvent swallows.
 */
#include "Tviszonteladoi_rendelesszam_hozzarendelese.h"

#include "DB_DatabaseFunctions.h"
#include "IFACE_BASE_w58.h"

#include <QKeyEvent>

using namespace w58::common;
using namespace w58::store;

using namespace Qt::StringLiterals;
namespace kit = w58::kit;

namespace w58::shell {

Tviszonteladoi_rendelesszam_hozzarendelese::Tviszonteladoi_rendelesszam_hozzarendelese(const QString& quoteId,
                                                                                       QWidget* parent)
    : TW58EntryDialog(parent, Qt::Dialog,
                      TEntryKeys::Keys(TEntryKeys::Navigation | TEntryKeys::TagsOnActivate)),
      m_quoteId(quoteId)
{
    setObjectName(u"viszonteladoi_rendelesszam_hozzarendelese"_s);
    setWindowTitle(u"Viszonteladói rendelésszám hozzárendelése"_s);

    rendeleszam =
        kit::Edit(this, u"rendeleszam"_s, EditLook(u"Az egyedi rendelésazonosítója legyen:"_s, TextLimit));
    // Starts from the shared look and changes only the save button; its place and the cancel
    // button stay as in the other dialogs.
    kit::SaveCancelOptions look = SaveCancelLook();
    look.saveName = u"btn_rogzitem"_s;
    look.saveCaption = u"Rögzítem!"_s;
    // Without a colour argument this is the same look the cancel button has, in place of the
    // shared red.
    look.save = ButtonLook();
    const kit::TSaveCancel buttons = kit::SaveCancel(this, look);
    btn_rogzitem = buttons.save;
    btn_megsem = buttons.cancel;
    kit::Column{rendeleszam, kit::Space{6}, buttons.row}.Margins(18).SetOn(this);

    connect(btn_rogzitem, &QPushButton::clicked, this,
            &Tviszonteladoi_rendelesszam_hozzarendelese::btn_rogzitemClick);
    connect(btn_megsem, &QPushButton::clicked, this,
            &Tviszonteladoi_rendelesszam_hozzarendelese::btn_megsemClick);
    Keys()->OnEnter(rendeleszam, [this] { btn_rogzitem->setFocus(); });
}

void Tviszonteladoi_rendelesszam_hozzarendelese::FormOpen()
{
    const std::optional<Ttable_w58_arajanlat> quote = IFACE_BASE_w58::Get<Ttable_w58_arajanlat>(m_quoteId);
    // A stored number longer than 10 characters raises the limit to its own length, so 14
    // characters stay whole and can be saved back uncut.
    SetStoredText(rendeleszam, TextLimit, quote ? quote->rendelesszam : QString());
    rendeleszam->setFocus(Qt::OtherFocusReason);
}

void Tviszonteladoi_rendelesszam_hozzarendelese::btn_rogzitemClick()
{
    // Only the order number: the rest of the quote row stays as it is.
    DB_DatabaseFunctions::UpdateRecords(u"w58_arajanlat"_s, {u"rendelesszam"_s}, {rendeleszam->text()},
                                        u"arajanlat_id=?"_s, {m_quoteId});
    accept();
}

void Tviszonteladoi_rendelesszam_hozzarendelese::btn_megsemClick()
{
    reject();
}

void Tviszonteladoi_rendelesszam_hozzarendelese::keyPressEvent(QKeyEvent* event)
{
    // No Esc here, also when no control has the focus (a dialog would close on it).
    if (event->key() == Qt::Key_Escape) {
        // Accepting marks the key as handled, so it does not travel on to a parent widget;
        // returning here keeps it from QDialog, which would reject the dialog.
        event->accept();
        return;
    }
    // Other keys must go on to the base class, or the dialog would lose its usual key handling.
    TW58EntryDialog::keyPressEvent(event);
}

} // namespace w58::shell
