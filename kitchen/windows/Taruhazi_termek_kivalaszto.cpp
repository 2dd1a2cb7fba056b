/*
 * Lets the user pick one store article from a filtered list and writes it as a line of a kitchen
 * job. A change in either text filter, or Enter in the count, builds a new statement and refreshes
 * a lister taken from the database connection; the lister's current row then drives the caption of
 * the save button and the red status text. Saving writes the line and accepts the dialog only when
 * a line id comes back. Callers go through Ask, which runs the dialog modally and returns the
 * state.
 */
#include "Taruhazi_termek_kivalaszto.h"

#include "CN_CommonDateFunctions.h"
#include "CN_CommonFormFunctions.h"
#include "DB_DatabaseConnection.h"
#include "DB_DatabaseFunctions.h"
#include "W58Ask.h"
#include "W58GridColumns.h"
#include "W58Kit.h"
#include "W58RunValues.h"

#include <QLabel>
#include <QPushButton>
#include <QTableView>

using namespace w58::common;
using namespace w58::store;

using namespace Qt::StringLiterals;

namespace kitchen = w58::kitchen;
namespace kit = w58::kit;

namespace w58::kitchen {

namespace {

const QString DefaultSaveCaption = u"Rögzítés"_s;

} // namespace

Taruhazi_termek_kivalaszto::Taruhazi_termek_kivalaszto(const StoreArticleChooserState& state, QWidget* parent)
    : QDialog(parent), m_state(state)
{
    setObjectName(u"aruhazi_termek_kivalaszto"_s);
    setWindowTitle(u"Mosogatótálca kiválasztása ORLAPA BASIC konyhabútorhoz"_s);
    resize(720, 520);
    // Whatever the caller passed in, the dialog starts as cancelled, so leaving it in any way but
    // a successful save keeps the flag set.
    m_state.cancelled = true;
    // The lister is fetched from the shared connection, not created here, and the defaulted
    // destructor leaves it alone.
    m_articles = TDatabaseConnection::Instance()->Lister(kitchen::StoreArticleChooserLister);

    edt_cikkszam = kit::Edit(this, u"edt_cikkszam"_s, {.label = u"cikkszám"_s, .maxLength = 30});
    edt_nev = kit::Edit(this, u"edt_nev"_s, {.label = u"Szűrés a termék nevére"_s, .minimumWidth = 260});
    auto* countBefore = kit::Label(this, u"lbl_utolso"_s, u"Utolsó "_s);
    edt_darab = kit::Edit(this, u"edt_darab"_s, {.style = isInteger, .maxLength = 5, .minimumWidth = 50});
    // The default must be in the field before ListArticles runs at the end of the constructor,
    // because the first list already takes its count from here.
    edt_darab->setText(u"10"_s);
    edt_darab->setAlignment(Qt::AlignRight);
    auto* countAfter = kit::Label(this, u"lbl_listazza"_s, u"-t listázza"_s);
    auto* siphon =
        kit::Label(this, u"lbl_szifon"_s, u"(a szifon cikkszáma: SZIFON)"_s, {.font = {.bold = true}});
    DBGridTermekek = kit::Table(this, u"DBGridTermekek"_s, m_articles, m_articles->selectionModel());
    kit::SizeColumns(DBGridTermekek, {.shown = {kitchen::ChooserColumn::Number, kitchen::ChooserColumn::Name,
                                                kitchen::ChooserColumn::Size},
                                      .stretch = kitchen::ChooserColumn::Name});
    lbl_akcios = kit::Label(this, u"lbl_akcios"_s, QString(),
                            {.font = {.bold = true}, .color = QColor(200, 0, 0), .plainText = true});
    const kit::TSaveCancel buttons =
        kit::SaveCancel(this, {.save = {.font = {.bold = true}, .minimumSize = QSize(320, 32)},
                               .place = kit::SaveCancelOptions::Place::Wide});
    btn_rogzites = buttons.save;
    btn_megsem = buttons.cancel;

    kit::Column{
        kit::Row{edt_cikkszam, edt_nev, kit::Stretch{}},
        kit::Row{countBefore, edt_darab, countAfter, kit::Space{24}, siphon, kit::Stretch{}},
        kit::Grow(1, DBGridTermekek),
        lbl_akcios,
        buttons.row,
    }
        .SetOn(this);

    // Enter in the count lists again; Esc closes without a line.
    m_keys = new TEntryKeys(this, TEntryKeys::Escape);
    m_keys->OnEnter(edt_darab, [this] { ListArticles(); });
    // Push buttons in a QDialog are auto-default, so Enter in a filter or in the count could
    // otherwise press one of them and save or close instead of listing.
    for (QPushButton* button : findChildren<QPushButton*>())
        button->setAutoDefault(false);

    // The two filters list again at every change of text. The count is left out on purpose of
    // these connections: ListArticles may rewrite that field, and a textChanged connection would
    // make it call itself.
    connect(edt_cikkszam, &QLineEdit::textChanged, this, &Taruhazi_termek_kivalaszto::ListArticles);
    connect(edt_nev, &QLineEdit::textChanged, this, &Taruhazi_termek_kivalaszto::ListArticles);
    connect(m_articles, &TLister::currentRowChanged, this, &Taruhazi_termek_kivalaszto::RowChange);
    connect(btn_rogzites, &QAbstractButton::clicked, this, &Taruhazi_termek_kivalaszto::btn_rogzitesClick);
    connect(btn_megsem, &QAbstractButton::clicked, this, &QDialog::reject);

    ListArticles();
    edt_nev->setFocus();
}

Taruhazi_termek_kivalaszto::~Taruhazi_termek_kivalaszto() = default;

std::optional<StoreArticleChooserState> Taruhazi_termek_kivalaszto::Ask(QWidget* parent,
                                                                        const StoreArticleChooserState& state)
{
    // The dialog lives on the stack; the lambda returns State() by value, so the result is a copy
    // that outlives it.
    Taruhazi_termek_kivalaszto dialog(state, parent);
    return kit::Ask(dialog, [&] { return dialog.State(); });
}

void Taruhazi_termek_kivalaszto::ListArticles()
{
    // The count is put into its accepted form first, and the same text goes into both the field
    // and the statement, so the user sees the count really used. The field is set only when it
    // differs, since setText would move the cursor.
    const QString count = kitchen::ChooserCountText(edt_darab->text());
    if (count != edt_darab->text())
        edt_darab->setText(count);
    const kitchen::TStatement s =
        kitchen::ChooserStatement(m_state.line, {edt_cikkszam->text(), edt_nev->text(), count});
    DB_DatabaseFunctions::RefreshLister(kitchen::StoreArticleChooserLister, s);
    // The refresh can leave the row number unchanged while another article stands there, so the
    // caption and status are worked out again without waiting for the signal.
    RowChange();
}

void Taruhazi_termek_kivalaszto::RowChange()
{
    const int row = m_articles->currentRow();
    // With no current row, for instance when the filters match nothing, the texts of the article
    // shown before must not stay.
    if (row < 0) {
        btn_rogzites->setText(DefaultSaveCaption);
        lbl_akcios->clear();
        return;
    }
    // The caption uses the same multiplier that btn_rogzitesClick hands to the written line.
    btn_rogzites->setText(kitchen::SaveButtonCaption(m_articles->value(row, kitchen::ChooserColumn::Number),
                                                     m_articles->value(row, kitchen::ChooserColumn::NetPrice),
                                                     m_state.multiplier));
    lbl_akcios->setText(m_articles->value(row, kitchen::ChooserColumn::Status));
}

void Taruhazi_termek_kivalaszto::btn_rogzitesClick()
{
    // The button is not disabled for an empty list, so the row is tested here again.
    const int row = m_articles->currentRow();
    if (row < 0)
        return;
    // The article is taken by position from the first column, unlike the named columns in
    // RowChange, so the statement must keep that column first.
    const QString lineId = kitchen::AddStoreArticleLine(
        m_articles->value(row, 0),
        {m_state.jobId, RunValues().currentUserId, CN_CommonDateFunctions::TimeStamp(), m_state.multiplier});
    if (lineId.isEmpty())
        return; // already reported by the statement layer
    // Reached only after a successful write. On a failed one the dialog stays open with the flag
    // still set, and the user can try again or leave.
    m_state.cancelled = false;
    accept();
}

} // namespace w58::kitchen
