/*
 * Lets the user find a Forest article by number, enter a quantity and write the line, keeping the
 * article's data, gross value and picture in step. ShowLookup is the hub: Enter in the number
 * field, the first show in modify mode and the save button all run it, and it sets the article and
 * unit price that the gross value is worked out from. Pictures arrive by signal and count only
 * while their request is the current one. The save repeats the look-up, then leaves the checks and
 * the writing to SaveLine; the dialog is accepted only when that reports no refusal.
 */
#include "Tforest_megrendeles_tetel_bevitel.h"

#include "CN_CommonFormFunctions.h"
#include "W58FirstShow.h"
#include "W58Kit.h"
#include "W58LeaveChecker.h"
#include "W58PictureFetcher.h"
#include "W58RunValues.h"

#include <QLabel>
#include <QPixmap>
#include <QSignalBlocker>
#include <QTimer>

using namespace w58::common;

using namespace Qt::StringLiterals;

namespace forest = w58::forest;
namespace kit = w58::kit;
using w58::online::W58PictureFetcher;

namespace w58::forest {

namespace {

const QSize PictureSize(200, 150);

TZelkaLabeledEdit* Shown(QWidget* parent, const QString& name, const QString& label, int width = 0)
{
    // What the catalogue says of the article: shown, never typed into, and skipped by Tab.
    TZelkaLabeledEdit* edit = kit::Edit(parent, name, {.label = label, .minimumWidth = width});
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::NoFocus);
    return edit;
}

} // namespace

Tforest_megrendeles_tetel_bevitel::Tforest_megrendeles_tetel_bevitel(const ForestDialogState& state,
                                                                     QWidget* parent)
    : QDialog(parent), m_state(state)
{
    setObjectName(u"forest_megrendeles_tetel_bevitel"_s);
    setWindowTitle(u"FOREST árucikk rendelése"_s);

    auto* title = kit::Label(this, u"lbl_forest_cim"_s, u"fogantyúk, fémrácsok, kiegészítők"_s,
                             {.font = {.bold = true, .pointSize = 14}});
    edt_cikkszam =
        kit::Edit(this, u"edt_cikkszam"_s,
                  {.label = u"cikkszám"_s, .style = isInteger, .maxLength = 11, .minimumWidth = 140});
    auto* enterHint = kit::Label(this, u"lbl_enter"_s, u"<-ENTER"_s, {.font = {.bold = true}});
    edt_cikkcsoport = Shown(this, u"edt_cikkcsoport"_s, u"Cikkcsoport"_s, 140);
    edt_tipus = Shown(this, u"edt_tipus"_s, u"Tipus"_s, 140);
    edt_meret = Shown(this, u"edt_meret"_s, u"Méret"_s, 140);
    edt_szin = Shown(this, u"edt_szin"_s, u"Szín"_s, 140);
    edt_egysegar = Shown(this, u"edt_egysegar"_s, u"egységára"_s);
    edt_egysegar->setAlignment(Qt::AlignRight);
    auto* net = kit::Label(this, u"lbl_netto"_s, u"nettó"_s);
    edt_mennyiseg =
        kit::Edit(this, u"edt_mennyiseg"_s, {.label = u"amennyi kell"_s, .style = isFloat, .maxLength = 12});
    edt_mennyiseg->setAlignment(Qt::AlignRight);
    // The unit comes from the catalogue, so it is taken as plain text and not read as markup.
    lbl_meegys = kit::Label(this, u"lbl_meegys"_s, QString(), {.font = {.bold = true}, .plainText = true});
    auto* grossCaption = kit::Label(this, u"lbl_brutto_ertek_cim"_s, u"A tétel bruttó értéke:"_s);
    lbl_brutto_ertek =
        kit::Label(this, u"lbl_brutto_ertek"_s, QString(), {.font = {.bold = true, .pointSize = 12}});
    auto* tableNote = kit::Label(this, u"lbl_asztallap_megjegyzes"_s,
                                 u"Az itt megrendelt asztallapokat csak táblában tudjuk szállítani!"_s,
                                 {.font = {.bold = true}, .color = QColor(128, 0, 0), .wordWrap = true});
    auto* quantityNote =
        kit::Label(this, u"lbl_mennyiseg_megjegyzes"_s,
                   u"A mennyiséghez 1 tábla esetén 4,1fm-t kell írni, 2 tábla esetén 8,2 fm-t, stb..."_s,
                   {.wordWrap = true});
    img_arucikk = kit::Label(this, u"img_arucikk"_s, QString());
    img_arucikk->setFixedSize(PictureSize);
    img_arucikk->setAlignment(Qt::AlignCenter);
    // Stays hidden until PictureReady has loaded a usable picture; nothing else shows it.
    img_arucikk->hide();
    lbl_kep_hiba = kit::Label(this, u"lbl_kep_hiba"_s, QString(),
                              {.color = QColor(128, 0, 0), .wordWrap = true, .plainText = true});
    lbl_kep_hiba->setMaximumWidth(PictureSize.width());
    lbl_kep_hiba->hide();
    const kit::TSaveCancel buttons =
        kit::SaveCancel(this, {.saveCaption = u"RÖGZÍTÉS"_s,
                               .save = {.font = {.bold = true}, .minimumSize = QSize(140, 32)},
                               .place = kit::SaveCancelOptions::Place::Apart});
    btn_rogzites = buttons.save;
    btn_megsem = buttons.cancel;

    kit::Column{
        title,
        kit::Row{
            kit::Grid{
                {edt_cikkszam, enterHint},
                {edt_cikkcsoport, edt_tipus},
                {edt_meret, edt_szin},
                {edt_egysegar, net},
                {edt_mennyiseg, lbl_meegys},
                {grossCaption, lbl_brutto_ertek},
            },
            kit::Column{img_arucikk, lbl_kep_hiba, kit::Stretch{}},
        },
        tableNote,
        quantityNote,
        kit::Stretch{},
        buttons.row,
    }
        .SetOn(this);
    setMinimumWidth(560);

    // Enter looks the article up; in the quantity it goes on to "RÖGZÍTÉS". Esc closes unsaved.
    m_keys = new TEntryKeys(this, TEntryKeys::Escape);
    m_keys->OnEnter(edt_cikkszam, [this] { edt_cikkszamEnter(); });
    m_keys->OnEnter(edt_mennyiseg, [this] { btn_rogzites->setFocus(Qt::TabFocusReason); });

    // Leaving the quantity shows the line's gross value; an empty quantity reads "0".
    m_leave = new TLeaveChecker(this);
    m_leave->Watch(edt_mennyiseg, [this](Qt::FocusReason) {
        const QString shown = forest::QuantityOnLeave(edt_mennyiseg->text());
        // The field is written only when the text really changes, that is when it was blank.
        if (shown != edt_mennyiseg->text())
            edt_mennyiseg->setText(shown);
        ShowLineGross();
        // Leaving is not refused, whatever the quantity holds; an unusable one counts as zero in
        // the gross value and is refused at the save.
        return TLeave::Ok();
    });
    m_leave->PassTo(btn_megsem);

    // The signals are connected before any look-up can run, because Fetch may deliver a copy from
    // disk while it is still being called.
    m_pictures = new W58PictureFetcher(this);
    connect(m_pictures, &W58PictureFetcher::pictureReady, this,
            [this](int id, const QString&, const QString& path) { PictureReady(id, path); });
    connect(m_pictures, &W58PictureFetcher::pictureMissing, this,
            [this](int id, const QString&) { PictureMissing(id); });
    connect(m_pictures, &W58PictureFetcher::fetchFailed, this, [this](const QString& message) {
        lbl_kep_hiba->setText(message);
        lbl_kep_hiba->show();
    });
    connect(btn_rogzites, &QAbstractButton::clicked, this,
            &Tforest_megrendeles_tetel_bevitel::btn_rogzitesClick);
    connect(btn_megsem, &QAbstractButton::clicked, this, &QDialog::reject);

    // The preset goes in first and a loaded line replaces it. If the line cannot be loaded in
    // modify mode, the preset and an empty quantity remain.
    edt_cikkszam->setText(forest::PresetArticleNumber);
    if (m_state.mode == forest::Mode::Modify) {
        if (const std::optional<forest::StoredLine> line = forest::LoadLine(m_state.lineId)) {
            edt_cikkszam->setText(line->articleNumber);
            edt_mennyiseg->setText(line->quantity);
        }
    }
    // No article has been looked up yet, so the unit price is zero and so is the gross value, even
    // for a loaded line; the look-up after the first show brings the real one.
    ShowLineGross();
    kit::OnFirstShow(this, [this] { FormShow(); });
}

Tforest_megrendeles_tetel_bevitel::~Tforest_megrendeles_tetel_bevitel() = default;

void Tforest_megrendeles_tetel_bevitel::FormShow()
{
    {
        // The inner block ends the suspension as soon as the focus is placed, so that the leave
        // check works again from then on.
        const TLeaveChecker::Suspension placing = m_leave->Suspend();
        edt_cikkszam->setFocus(Qt::OtherFocusReason);
    }
    // The stored line's article is looked up once the window shows, so that a message about it
    // stands over this window.
    if (m_state.mode == forest::Mode::Modify)
        QTimer::singleShot(0, this, [this] { ShowLookup(forest::LookupFor::Enter); });
}

bool Tforest_megrendeles_tetel_bevitel::ShowLookup(forest::LookupFor trigger)
{
    const forest::Lookup found =
        forest::LookUp(edt_cikkszam->text(), m_state.mode, trigger, m_state.multiplier);
    // An empty number field changes nothing on the window. The answer then tells whether an
    // article from an earlier look-up is still held.
    if (found.outcome == forest::Lookup::Outcome::Ignored)
        return m_article.has_value();
    // Emptied before ShowLineGross runs further down, so that the gross value is worked out from
    // the emptied field and not from the old quantity.
    if (found.emptyQuantity)
        edt_mennyiseg->clear();
    edt_egysegar->setText(found.unitPriceText);
    if (found.outcome == forest::Lookup::Outcome::NotFound) {
        // Article and unit price are reset together; a price left behind would keep giving a gross
        // value for an article no longer shown.
        m_article.reset();
        m_unitPrice = common::Decimal();
        for (TZelkaLabeledEdit* field : {edt_cikkcsoport, edt_tipus, edt_meret, edt_szin})
            field->clear();
        lbl_meegys->clear();
        // The request is dropped along with the picture, so that one still on its way does not
        // turn up beside an unknown number.
        m_pictures->Forget();
        img_arucikk->hide();
        ShowLineGross();
        // The message comes last, when the window already shows the cleared state.
        m_leave->Refuse(forest::WrongArticleMessage(), edt_cikkszam);
        return false;
    }
    // Has to be worked out before m_article is overwritten on the next line; afterwards the two
    // numbers would always be equal.
    const bool sameArticle = m_article && m_article->cikkszam == found.article->cikkszam;
    m_article = found.article;
    // A number typed without its leading zeros shows as the catalogue writes it.
    if (edt_cikkszam->text().trimmed() != m_article->cikkszam) {
        // Signals are held back because this change is not typing. "1234" becomes "00000001234"
        // here, and the save then reads that full number from the field.
        const QSignalBlocker quiet(edt_cikkszam);
        edt_cikkszam->setText(m_article->cikkszam);
    }
    // Kept unrounded, unlike the text in edt_egysegar, so that the gross value shown agrees with
    // the one ComputeLine stores.
    m_unitPrice = forest::UnitPrice(*m_article, m_state.multiplier);
    edt_cikkcsoport->setText(m_article->csoport);
    edt_tipus->setText(m_article->tipus);
    edt_meret->setText(m_article->meret);
    edt_szin->setText(m_article->szin);
    lbl_meegys->setText(m_article->meegys);
    // Needs the new m_unitPrice, so it comes after that has been set.
    ShowLineGross();
    if (trigger == forest::LookupFor::Enter) {
        // The focus moves on only after Enter; a look-up made by the save leaves it where it is.
        // The leave check is suspended while the program itself moves the focus.
        const TLeaveChecker::Suspension moving = m_leave->Suspend();
        edt_mennyiseg->setFocus(Qt::TabFocusReason);
    }
    // The picture of an article already shown stays; another article's is fetched (a copy on disk
    // shows at once, inside Fetch).
    if (!sameArticle || m_pictures->CurrentRequest() == 0) {
        // Hidden before the fetch: a copy on disk is shown inside Fetch, and hiding afterwards
        // would take that picture away again.
        img_arucikk->hide();
        m_pictures->Fetch(m_article->cikkszam);
    }
    return true;
}

void Tforest_megrendeles_tetel_bevitel::edt_cikkszamEnter()
{
    // The result can be ignored, because ShowLookup has already shown any message itself.
    ShowLookup(forest::LookupFor::Enter);
}

void Tforest_megrendeles_tetel_bevitel::ShowLineGross()
{
    // Reads the quantity from the field each time, so it has to be called after every change of
    // the quantity or of m_unitPrice that should show.
    lbl_brutto_ertek->setText(forest::LineGrossText(edt_mennyiseg->text(), m_unitPrice));
}

void Tforest_megrendeles_tetel_bevitel::PictureReady(int requestId, const QString& filePath)
{
    // When a second article is looked up before the first one's picture has come, the first answer
    // carries an old id and is dropped.
    if (requestId != m_pictures->CurrentRequest())
        return;
    const QPixmap picture(filePath);
    if (picture.isNull()) {
        // A body that is no picture (a server's page instead of the file) shows nothing.
        img_arucikk->hide();
        return;
    }
    // The picture is fitted into the 200 × 150 frame without distortion: 800 × 400 becomes 200 ×
    // 100. Smaller pictures are enlarged the same way, so 100 × 75 fills the frame.
    img_arucikk->setPixmap(picture.scaled(PictureSize, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    img_arucikk->show();
}

void Tforest_megrendeles_tetel_bevitel::PictureMissing(int requestId)
{
    // An answer to an older request must not hide the picture of the article shown now.
    if (requestId == m_pictures->CurrentRequest())
        img_arucikk->hide();
}

void Tforest_megrendeles_tetel_bevitel::btn_rogzitesClick()
{
    // The number typed last counts, even when Enter was never pressed on it.
    if (!ShowLookup(forest::LookupFor::Save) && !edt_cikkszam->text().trimmed().isEmpty())
        return;
    // Reached with an article held or with an empty number field. A number not found has returned
    // above, since ShowLookup already told it and a second message would follow from SaveLine. The
    // empty number goes on, so that SaveLine refuses it as a wrong article.
    forest::Save save;
    save.mode = m_state.mode;
    save.lineId = m_state.lineId;
    save.jobId = m_state.jobId;
    // The user is read at the moment of saving. The stamp is left empty, which makes SaveLine take
    // the current time.
    save.userId = RunValues().currentUserId;
    save.articleNumber = edt_cikkszam->text();
    save.quantity = edt_mennyiseg->text();
    save.multiplier = m_state.multiplier;
    const forest::SaveResult result = forest::SaveLine(save);
    switch (result.refusal) {
    case forest::SaveRefusal::None:
        // Set before accept(), so that Saved() is already true for anyone reacting to the accepted
        // dialog.
        m_savedLineId = result.lineId;
        accept();
        return;
    case forest::SaveRefusal::WrongArticle:
        m_leave->Refuse(forest::SaveRefusalMessage(result.refusal), edt_cikkszam);
        return;
    case forest::SaveRefusal::MissingQuantity:
        // The window stays open with its entries, and the focus goes to the quantity, the one
        // field to correct.
        m_leave->Refuse(forest::SaveRefusalMessage(result.refusal), edt_mennyiseg);
        return;
    case forest::SaveRefusal::NotWritten:
        // The statement layer has told why; the window stays for another try.
        return;
    }
}

} // namespace w58::forest
