/*
 * Lets the user narrow the catalogue by name and group and pick one product. Both filters lead to
 * FilterChange, which rebuilds the statement, refreshes the lister and calls RowChange to bring
 * the photo and the information button in line with the current row. The lister is obtained from
 * the database connection under the SearchLister key, and the refresh finds it by that same key. A
 * choice is stored in m_chosen before the dialog is accepted, and Ask hands it to the caller.
 */
#include "Tegyeb_termek_kereso.h"

#include "CN_CommonFormFunctions.h"
#include "DB_DatabaseConnection.h"
#include "DB_DatabaseFunctions.h"
#include "OtherPictures.h"
#include "OtherQuote.h"
#include "Tegyeb_butor_informaciok.h"
#include "W58Ask.h"
#include "W58GridColumns.h"
#include "W58Kit.h"

#include <QLabel>
#include <QPushButton>
#include <QTableView>

using namespace w58::common;
using namespace w58::store;

using namespace Qt::StringLiterals;

namespace kit = w58::kit;
namespace other = w58::other;

namespace w58::other {

Tegyeb_termek_kereso::Tegyeb_termek_kereso(const QString& nameFilter, QWidget* parent) : QDialog(parent)
{
    setObjectName(u"egyeb_termek_kereso"_s);
    setWindowTitle(u"W58 - egyéb termék keresése"_s);
    kit::StartSize(this, QSize(1000, 600));
    m_products = TDatabaseConnection::Instance()->Lister(other::SearchLister);
    m_products->SetColumnTitles(other::SearchColumnTitles());

    auto* subtitle =
        kit::Label(this, u"lbl_alcim"_s, u"kisbútor, irodabútor, szekrénysor, gardrób, hálószobabútor"_s,
                   {.font = {.bold = true, .pointSize = 11}, .color = QColor(0, 0, 128)});
    edt_szures_nev = kit::Edit(this, u"edt_szures_nev"_s,
                               {.label = u"szűrés a megnevezésre"_s, .maxLength = 60, .minimumWidth = 300});
    cmb_csoport = kit::Combo(this, u"cmb_csoport"_s, u"szűrés termékcsoportra"_s);
    cmb_csoport->setMinimumWidth(220);
    // The grid takes the lister's own selection model instead of one the view would make, so the
    // grid and the lister share one selection, and the handlers can ask the lister for the current
    // row.
    DBGridTermekek = kit::Table(this, u"DBGridTermekek"_s, m_products, m_products->selectionModel());
    // The column to stretch is named by its title, taken from the same list the lister was given
    // above, so a changed title needs no change here.
    kit::SizeColumns(DBGridTermekek,
                     {.stretch = other::SearchColumnTitles().value(other::SearchColumn::Name)});
    img_termek = kit::Label(this, u"img_termek"_s, QString());
    img_termek->setMinimumSize(240, 180);
    img_termek->setAlignment(Qt::AlignCenter);
    btn_informaciok = kit::Button(this, u"btn_informaciok"_s, u"Termékinformációk"_s);
    btn_valasztom = kit::Button(this, u"btn_valasztom"_s, u"A KIJELÖLT TERMÉKET VÁLASZTOM!"_s,
                                {.color = QColor(0, 128, 0),
                                 .hover = QColor(0, 160, 0),
                                 .text = Qt::white,
                                 .font = {.bold = true},
                                 .minimumSize = QSize(0, 34)});
    btn_megsem = kit::Button(this, u"btn_megsem"_s, u"Mégsem"_s);

    kit::Column{
        subtitle,
        kit::Row{edt_szures_nev, cmb_csoport, kit::Stretch{}},
        kit::Grow(1, kit::Row{kit::Grow(1, DBGridTermekek),
                              kit::Column{img_termek, btn_informaciok, kit::Stretch{}}}),
        kit::Row{kit::Grow(1, btn_valasztom), btn_megsem},
    }
        .SetOn(this);
    for (QPushButton* button : findChildren<QPushButton*>())
        button->setAutoDefault(false);
    new TEntryKeys(this, TEntryKeys::Escape);

    // Each entry carries its group id as item data. FilterChange reads that data and not the
    // visible name, so names can change without touching the query.
    cmb_csoport->addItem(other::NoGroupFilter, QString());
    for (const other::TGroup& g : other::ActiveGroups())
        cmb_csoport->addItem(g.name, g.id);
    cmb_csoport->setCurrentIndex(0);
    edt_szures_nev->setText(nameFilter.toUpper());

    // Connected only after the combo and the edit have their starting values. Earlier, adding the
    // first group entry or setting the name text would already have run a query on a half-built
    // filter.
    connect(edt_szures_nev, &QLineEdit::textChanged, this, &Tegyeb_termek_kereso::FilterChange);
    connect(cmb_csoport, &QComboBox::currentIndexChanged, this, &Tegyeb_termek_kereso::FilterChange);
    connect(m_products, &TLister::currentRowChanged, this, &Tegyeb_termek_kereso::RowChange);
    connect(DBGridTermekek, &QTableView::doubleClicked, this, &Tegyeb_termek_kereso::btn_valasztomClick);
    connect(btn_informaciok, &QAbstractButton::clicked, this, &Tegyeb_termek_kereso::btn_informaciokClick);
    connect(btn_valasztom, &QAbstractButton::clicked, this, &Tegyeb_termek_kereso::btn_valasztomClick);
    connect(btn_megsem, &QAbstractButton::clicked, this, &QDialog::reject);

    // The first query has to be started by hand, as no signal was connected while the filters were
    // set. The text is already in upper case, so this call goes straight to the statement.
    FilterChange();
    edt_szures_nev->setFocus();
}

Tegyeb_termek_kereso::~Tegyeb_termek_kereso() = default;

void Tegyeb_termek_kereso::FilterChange()
{
    // Typed letters show as the catalogue writes its names: in upper case.
    const QString typed = edt_szures_nev->text();
    const QString upper = typed.toUpper();
    if (upper != typed) {
        // setText moves the caret to the end, so its place is saved and put back. Typing "a" in
        // the middle of "SZK" to get "SZaK" leaves the caret at 2+1=3; the nested call queries
        // with "SZAK", the caret returns to 3, and this outer call leaves without a second query.
        const int caret = edt_szures_nev->cursorPosition();
        edt_szures_nev->setText(upper); // comes back here once more, already in upper case
        edt_szures_nev->setCursorPosition(caret);
        return;
    }
    const other::TStatement s = other::SearchStatement(upper, cmb_csoport->currentData().toString());
    DB_DatabaseFunctions::RefreshLister(other::SearchLister, s);
    // Called directly so that the photo and button match the new rows even if the refresh does not
    // report a changed current row.
    RowChange();
}

void Tegyeb_termek_kereso::RowChange()
{
    const int row = m_products->currentRow();
    // No row, no photo; a row's product without a photo shows the placeholder.
    if (row < 0)
        img_termek->clear();
    else
        other::ShowProductPhoto(img_termek, m_products->value(row, other::SearchColumn::Code));
    // A negative row means there is no current one. The click handler tests the row again and does
    // not rely on the button being disabled.
    btn_informaciok->setEnabled(row >= 0);
}

void Tegyeb_termek_kereso::btn_informaciokClick()
{
    const int row = m_products->currentRow();
    // Column 0 holds the product id, the same value btn_valasztomClick stores as the choice.
    if (row >= 0)
        Tegyeb_butor_informaciok::Show(this, m_products->value(row, 0));
}

void Tegyeb_termek_kereso::btn_valasztomClick()
{
    // Reached from the button and from a double click in the grid. With no current row it does
    // nothing and the dialog stays open.
    const int row = m_products->currentRow();
    if (row < 0)
        return;
    // Stored before accept, so that the id is in place once the dialog has closed with a result.
    m_chosen = m_products->value(row, 0);
    accept();
}

std::optional<QString> Tegyeb_termek_kereso::Ask(QWidget* parent, const QString& nameFilter)
{
    Tegyeb_termek_kereso search(nameFilter, parent);
    // The id is passed as a function because it does not exist until the user has chosen. The
    // lambda refers to the local dialog, so it must not outlive this call.
    return kit::Ask(search, [&] { return search.ChosenId(); });
}

} // namespace w58::other
