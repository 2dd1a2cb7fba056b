/*
 * Adds a family's ready-made kitchen block to a quote, or changes the quantity of a block line
 * already there. The constructor finds the code, catalogue row and starting quantity in one of two
 * ways, depending on whether a line id was given, and shows them with price and picture. The
 * quantity is the only input. Saving hands the shown code and the quantity to SaveBlock, whose
 * outcome decides whether the window closes and whether the quote counts as changed.
 */
#include "Trelka_butor_blokk_kivalaszto.h"

#include "CN_CommonFormFunctions.h"
#include "FamilyItems.h"
#include "FamilyTable.h"
#include "TMessageDialog.h"
#include "W58Kit.h"
#include "W58Platform.h"
#include "W58RunValues.h"

#include <QLabel>
#include <QPixmap>

using namespace w58::common;
using namespace w58::store;

using namespace Qt::StringLiterals;

namespace families = w58::families;
namespace kit = w58::kit;

namespace w58::families {

namespace {

// The largest size of the picture, with its proportions kept: a 640 x 220 picture is shown as 320
// x 110.
const QSize PictureSize(320, 220);

// The family whose block the code is; null for a code of none.
const families::TFamily* FamilyOfBlock(const QString& code)
{
    // The first family with this code wins, so block codes must differ between families for the
    // right picture to appear.
    for (const families::TFamily& f : families::Families())
        if (f.blockCode == code)
            return &f;
    return nullptr;
}

} // namespace

Trelka_butor_blokk_kivalaszto::Trelka_butor_blokk_kivalaszto(const QString& quoteId, const QString& lineId,
                                                             int family, QWidget* parent)
    : QDialog(parent), m_quoteId(quoteId), m_lineId(lineId)
{
    setObjectName(u"relka_butor_blokk_kivalaszto"_s);
    setWindowTitle(u"Új blokktétel az árajánlatban"_s);

    img_blokk = kit::Label(this, u"img_blokk"_s, QString());
    img_blokk->setAlignment(Qt::AlignCenter);
    lbl_blokk_kod = kit::Label(this, u"lbl_blokk_kod"_s, QString(),
                               {.font = {.bold = true, .pointSize = 12}, .plainText = true});
    auto* priceCaption = kit::Label(this, u"lbl_ar_cim"_s, u"bruttó eladási ár (saját ár):"_s);
    lbl_ar = kit::Label(this, u"lbl_ar"_s, QString(), {.font = {.bold = true}, .plainText = true});
    auto* fixedWorktop = kit::Label(this, u"lbl_munkalap_figyelem"_s,
                                    u"Figyelem! A blokk konyhákra a munkalap nem változtatható!"_s,
                                    {.font = {.bold = true}, .color = QColor(200, 0, 0), .wordWrap = true});
    auto* offeredWorktop =
        kit::Label(this, u"lbl_ajanlott_munkalap"_s, u"CSAK AZ AJÁNLOTT MUNKALAPPAL KÉSZÜLNEK!"_s,
                   {.font = {.bold = true}, .color = QColor(200, 0, 0), .wordWrap = true});
    edt_darab = kit::Edit(this, u"edt_darab"_s,
                          {.label = u"darabot rendelek!"_s,
                           .style = isInteger,
                           .maxLength = 4,
                           .labelPosition = lpRight,
                           .minimumWidth = 60});
    edt_darab->setAlignment(Qt::AlignRight);
    const kit::TSaveCancel buttons =
        kit::SaveCancel(this, {.saveCaption = u"RÖGZÍTÉS"_s,
                               .save = {.font = {.bold = true}, .minimumSize = QSize(160, 34)},
                               .place = kit::SaveCancelOptions::Place::Apart});
    btn_rogzites = buttons.save;
    btn_megsem = buttons.cancel;

    kit::Column{
        img_blokk,      lbl_blokk_kod,  kit::Row{priceCaption, lbl_ar, kit::Stretch{}},
        fixedWorktop,   offeredWorktop, kit::Row{edt_darab, kit::Stretch{}},
        kit::Stretch{}, buttons.row,
    }
        .SetOn(this);
    setMinimumWidth(380);

    m_keys = new TEntryKeys(this, TEntryKeys::Escape);
    // Enter moves on to the save button without pressing it, so a second key press is needed to
    // save.
    m_keys->OnEnter(edt_darab, [this] { btn_rogzites->setFocus(Qt::TabFocusReason); });
    connect(btn_rogzites, &QAbstractButton::clicked, this, &Trelka_butor_blokk_kivalaszto::btn_rogzitesClick);
    connect(btn_megsem, &QAbstractButton::clicked, this, &QDialog::reject);

    // Stays empty when the family number is unknown or the stored line cannot be loaded. The
    // window then opens without a block to show.
    QString code;
    // A new line starts with one piece; a stored line replaces this with its own quantity.
    QString quantity = u"1"_s;
    std::optional<Ttable_w58_katalogus_adatok_relka> item;
    if (lineId.isEmpty()) {
        if (const families::TFamily* f = families::FamilyByNumber(family))
            code = f->blockCode;
        // A new line searches for the active catalogue row by block code, whereas a stored line
        // below uses the row id it was saved with.
        item = families::FindActiveItem(code);
    } else if (const auto stored = families::LoadLine(lineId)) {
        code = stored->code;
        quantity = stored->line.db;
        item = families::ItemById(stored->line.katalogus_adat_id);
    }
    lbl_blokk_kod->setText(code);
    // Without a catalogue row the price stays empty (and saving stores nothing).
    if (item)
        lbl_ar->setText(families::BlockPriceText(*item));
    edt_darab->setText(quantity);
    const families::TFamily* shown = FamilyOfBlock(code);
    // Without a family there is no path to load, so the pixmap is null and the label is hidden,
    // the same as for a missing file.
    const QPixmap pixmap(shown ? w58::platform::InstallPath(shown->blockPicture) : QString());
    if (pixmap.isNull())
        img_blokk->hide();
    else
        img_blokk->setPixmap(pixmap.scaled(PictureSize, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void Trelka_butor_blokk_kivalaszto::showEvent(QShowEvent* event)
{
    // The base class goes first, so the focus set afterwards in the quantity is the one that
    // remains when the window appears.
    QDialog::showEvent(event);
    SelectQuantity();
}

void Trelka_butor_blokk_kivalaszto::SelectQuantity()
{
    edt_darab->setFocus(Qt::OtherFocusReason);
    // Typing replaces the number: with "1" selected, pressing 3 gives 3 and not 13.
    edt_darab->selectAll();
}

void Trelka_butor_blokk_kivalaszto::btn_rogzitesClick()
{
    const families::LineMode mode = m_lineId.isEmpty() ? families::LineMode::New : families::LineMode::Modify;
    // The code is read back from the label, so that label must hold the bare block code and no
    // added text.
    const families::BlockResult r = families::SaveBlock(lbl_blokk_kod->text(), edt_darab->text(), m_quoteId,
                                                        mode, m_lineId, RunValues().currentUserId);
    switch (r.outcome) {
    case families::BlockOutcome::Saved:
        // Set for a written line only. The window is also accepted when the catalogue has no such
        // row, so acceptance alone does not mean that the quote changed.
        m_saved = true;
        accept();
        return;
    case families::BlockOutcome::NoCatalogueRow:
        // A block the catalogue no longer offers is not stored; nothing changed, so the editor has
        // nothing to recompute.
        accept();
        return;
    case families::BlockOutcome::MissingQuantity:
        TMessageDialog::Show(this, families::MissingQuantityMessage());
        // The message took the activation, so the window is activated again before the focus goes
        // back to the quantity.
        activateWindow();
        SelectQuantity();
        return;
    case families::BlockOutcome::NotWritten:
        // The window stays open with its quantity, so the user can try again or cancel.
        return;
    }
}

} // namespace w58::families
