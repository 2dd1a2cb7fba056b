/*
 * Lets the user pick one size from the rows read for a front type and hands it back as a height
 * and width. The constructor binds the grid to the series size lister, then fills that lister for
 * the given type. Double click and Enter share one handler, which stores the size before
 * accepting; Ask runs the dialog and returns the stored size, or nothing when it was left.
 */
#include "Tquellan_rendelheto_meretek.h"

#include "CN_CommonFormFunctions.h"
#include "DB_DatabaseConnection.h"
#include "DB_DatabaseFunctions.h"
#include "FrontStore.h"
#include "W58Ask.h"
#include "W58GridColumns.h"
#include "W58Kit.h"

#include <QTableView>

using namespace w58::common;
using namespace w58::store;

using namespace Qt::StringLiterals;

namespace fronts = w58::fronts;
namespace kit = w58::kit;

namespace w58::fronts {

namespace {

// Serves as both the column's title and the key that picks the shown column, so the two uses must
// stay identical.
const QString GridTitle = u"A kijelölt fronttipushoz tartozó méretek"_s;

} // namespace

Tquellan_rendelheto_meretek::Tquellan_rendelheto_meretek(const QString& frontTypeId, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(u"quellan_rendelheto_meretek"_s);
    setWindowTitle(u"Rendelhető szériaméretek"_s);
    resize(360, 420);

    m_sizes = TDatabaseConnection::Instance()->Lister(fronts::SeriesSizeLister);
    m_sizes->SetColumnTitles({{u"meret"_s, GridTitle}});
    DBGridMeretek = kit::Table(this, u"DBGridMeretek"_s, m_sizes, m_sizes->selectionModel());
    // Only the size text is shown; its height and width are what a double click hands back.
    kit::SizeColumns(DBGridMeretek, {.shown = {GridTitle}});
    auto* hint = kit::Label(this, u"lbl_dupla_kattintas"_s, u"Dupla kattintással kiválasztható a méret."_s,
                            {.font = {.bold = true}});
    auto* btn_vissza = kit::Button(this, u"btn_vissza"_s, u"Vissza "_s);
    kit::Column{
        kit::Grow(1, DBGridMeretek),
        hint,
        kit::Row{kit::Stretch{}, btn_vissza},
    }
        .SetOn(this);

    // Enter on a size takes it as a double click does (and never reaches "Vissza ").
    auto* keys = new TEntryKeys(this, TEntryKeys::Escape);
    // The current index is read at the key press, so an empty grid passes an invalid index, which
    // the handler ignores.
    keys->OnEnter(DBGridMeretek, [this] { DBGridMeretekDblClick(DBGridMeretek->currentIndex()); });
    connect(DBGridMeretek, &QAbstractItemView::doubleClicked, this,
            &Tquellan_rendelheto_meretek::DBGridMeretekDblClick);
    connect(btn_vissza, &QAbstractButton::clicked, this, &QDialog::reject);

    const fronts::TStatement sizes = fronts::SeriesSizeGridStatement(frontTypeId);
    DB_DatabaseFunctions::RefreshLister(fronts::SeriesSizeLister, sizes);
}

Tquellan_rendelheto_meretek::~Tquellan_rendelheto_meretek() = default;

void Tquellan_rendelheto_meretek::DBGridMeretekDblClick(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    const qint64 height = fronts::TypedMillimetres(m_sizes->value(index.row(), u"magassag"_s));
    const qint64 width = fronts::TypedMillimetres(m_sizes->value(index.row(), u"szelesseg"_s));
    // A negative height or width leaves the list open with nothing chosen; 0 passes.
    if (height < 0 || width < 0)
        return;
    // Must be set before accept(), because Ask dereferences it without a check once the dialog is
    // accepted.
    m_chosen = fronts::FrontSize{height, width};
    accept();
}

std::optional<fronts::FrontSize> Tquellan_rendelheto_meretek::Ask(QWidget* parent, const QString& frontTypeId)
{
    Tquellan_rendelheto_meretek list(frontTypeId, parent);
    // Accepted only with a size chosen.
    return kit::Ask(list, [&] { return *list.Chosen(); });
}

} // namespace w58::fronts
