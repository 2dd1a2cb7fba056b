/*
 * Edits the header of a family quote: the family, worktop, glass and accessory counts. The
 * constructor builds the widgets and connects them, then LoadHeader fills them from the store; the
 * family and the radio buttons rebuild the lists, and saving gathers the widgets into one
 * HeaderEntry. The family, the surcharge worktop chosen last and the base worktops are kept as
 * members because several of these steps share them. Splashback pieces are stored as they are
 * added or deleted, apart from the save button. Once the quote has lines, only the counts and
 * pieces can change.
 */
#include "Trelka_butor_arajanlat_fejlec.h"

#include "CN_CommonFormFunctions.h"
#include "CN_CommonMathFunctions.h"
#include "DB_DatabaseConnection.h"
#include "DB_DatabaseFunctions.h"
#include "FamilyTable.h"
#include "TMessageDialog.h"
#include "Tkerdes.h"
#include "Trelka_vizveto_darab_bevitel.h"
#include "W58GridColumns.h"
#include "W58Kit.h"
#include "W58ListerGrid.h"
#include "W58Platform.h"

#include <QButtonGroup>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPixmap>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTableView>

using namespace w58::common;
using namespace w58::store;

using namespace Qt::StringLiterals;

namespace families = w58::families;
namespace kit = w58::kit;

namespace w58::families {

namespace {

const QSize PictureSize(170, 120);
// Shown when a family is clicked while the quote already has lines.
const QString ChangeRefused = u"A változtatáshoz ki kell törölni az elemeket!"_s;

QListWidget* List(QWidget* parent, const QString& name)
{
    auto* list = new QListWidget(parent);
    list->setObjectName(name);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setMinimumHeight(90);
    return list;
}

QRadioButton* Radio(QWidget* parent, const QString& name, const QString& caption)
{
    auto* radio = new QRadioButton(caption, parent);
    radio->setObjectName(name);
    return radio;
}

// An item can be current without being selected, so both are checked; otherwise a list that shows
// no choice could still yield an id. The id is the one that Fill put under Qt::UserRole.
QString SelectedId(const QListWidget* list)
{
    const QListWidgetItem* item = list->currentItem();
    return item && item->isSelected() ? item->data(Qt::UserRole).toString() : QString();
}

// Replaces the entries and selects one by index. The item's constructor adds it to the list, which
// then owns it. An index of -1, or one beyond the end, leaves the list without a choice, and
// SelectedId then returns an empty text.
void Fill(QListWidget* list, const QList<families::Choice>& choices, int selected)
{
    list->clear();
    for (const families::Choice& c : choices) {
        auto* item = new QListWidgetItem(c.text, list);
        item->setData(Qt::UserRole, c.id);
    }
    if (selected >= 0 && selected < list->count())
        list->setCurrentRow(selected);
}

} // namespace

// noLines is fixed for the life of the dialog: it decides whether the family, worktop and glass
// may still change. The multiplier is used for the accessory unit prices shown.
Trelka_butor_arajanlat_fejlec::Trelka_butor_arajanlat_fejlec(const QString& quoteId, long double multiplier,
                                                             bool noLines, QWidget* parent)
    : QDialog(parent), m_quoteId(quoteId), m_multiplier(multiplier), m_noLines(noLines)
{
    setObjectName(u"relka_butor_arajanlat_fejlec"_s);
    setWindowTitle(u"Relka,Vira,Pavona,Lorn konyhabútorcsalád - az árajánlat fejléce"_s);

    // The four families: picture with name and colour in its corner, the base worktop below.
    auto* families_row = new QWidget(this);
    families_row->setObjectName(u"pnl_csaladok"_s);
    for (const families::TFamily& f : families::Families()) {
        // Family numbers start at 1 and panels at 0, so family 3 lives in m_panels[2]; eventFilter
        // and ShowFamilyFrames add the 1 back.
        FamilyPanel& p = m_panels[f.number - 1];
        const QString n = QString::number(f.number);
        p.panel = new QFrame(families_row);
        p.panel->setObjectName(u"pnl_csalad_"_s + n);
        p.picture = kit::Label(p.panel, u"img_csalad_"_s + n, QString());
        p.picture->setFixedSize(PictureSize);
        p.picture->setAlignment(Qt::AlignCenter);
        const QPixmap pixmap(w58::platform::InstallPath(f.picture));
        if (!pixmap.isNull())
            p.picture->setPixmap(pixmap.scaled(PictureSize, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        else
            p.picture->setFrameShape(QFrame::StyledPanel); // the place stays clickable and visible
        p.name = kit::Label(p.panel, u"lab_csalad_nev_"_s + n, f.name, {.font = {.bold = true}});
        p.colour = kit::Label(p.panel, u"lab_csalad_szin_"_s + n, f.colour);
        auto* caption = kit::Label(p.panel, u"lab_alap_ml_cim_"_s + n, u"alap ml.:"_s);
        p.baseWorktop = kit::Label(p.panel, u"lab_alap_ml_"_s + n, QString(), {.font = {.bold = true}});
        kit::Column{kit::Row{p.name, p.colour, kit::Stretch{}}, p.picture,
                    kit::Row{caption, p.baseWorktop, kit::Stretch{}}}
            .Margins(4)
            .Spacing(2)
            .SetOn(p.panel);
        // Labels have no click signal, so the dialog watches their mouse events in eventFilter. A
        // label left out of this list does not react, as with the base worktop line below the
        // picture.
        for (QLabel* clickable : {p.picture, p.name, p.colour}) {
            clickable->setCursor(Qt::PointingHandCursor);
            clickable->installEventFilter(this);
        }
    }
    kit::Row{m_panels[0].panel, m_panels[1].panel, m_panels[2].panel, m_panels[3].panel, kit::Stretch{}}
        .Margins(0)
        .SetOn(families_row);

    // Worktop and glass: the radio groups with their lists.
    rg_munkalap = new QGroupBox(u"A kiválasztott munkalap"_s, this);
    rg_munkalap->setObjectName(u"rg_munkalap"_s);
    rb_alap_munkalap = Radio(rg_munkalap, u"rb_alap_munkalap"_s, u"alap munkalap"_s);
    rb_felaras_munkalap = Radio(rg_munkalap, u"rb_felaras_munkalap"_s, u"feláras munkalap"_s);
    kit::Row{rb_alap_munkalap, rb_felaras_munkalap, kit::Stretch{}}.SetOn(rg_munkalap);
    auto* worktopCaption = kit::Label(this, u"lab_munkalap_lista"_s, u"Ezzel a munkalappal készüljön:"_s);
    lb_munkalap = List(this, u"lb_munkalap"_s);
    rg_uveg = new QGroupBox(u"A kiválasztott üveg"_s, this);
    rg_uveg->setObjectName(u"rg_uveg"_s);
    rb_alap_uveg = Radio(rg_uveg, u"rb_alap_uveg"_s, u"alap üveg"_s);
    rb_felaras_uveg = Radio(rg_uveg, u"rb_felaras_uveg"_s, u"feláras üveg"_s);
    kit::Row{rb_alap_uveg, rb_felaras_uveg, kit::Stretch{}}.SetOn(rg_uveg);
    auto* glassCaption = kit::Label(this, u"lab_uveg_lista"_s, u"Ezzel az üvegezéssel készüljön:"_s);
    lb_uveg = List(this, u"lb_uveg"_s);

    // The accessory counts, each with its unit price.
    const auto count = [this](const QString& name, const QString& label) {
        // Shared form of the four typed counts: right-aligned whole numbers of at most four
        // characters.
        auto* edit = kit::Edit(this, name,
                               {.label = label,
                                .style = isInteger,
                                .maxLength = 4,
                                .labelPosition = lpLeft,
                                .minimumWidth = 50});
        edit->setMaximumWidth(70);
        edit->setAlignment(Qt::AlignRight);
        return edit;
    };
    const auto unitPrice = [this](const QString& name) {
        return kit::Label(this, name, QString(), {.font = {.bold = true}, .plainText = true});
    };
    edt_parkanylec = count(u"edt_parkanylec"_s, u"Színazonos rusztikus párkányléc:"_s);
    auto* corniceNote = kit::Label(this, u"lab_parkanylec_szal"_s, u"(2m-es szálakban)"_s);
    auto* corniceUnit = kit::Label(this, u"lab_parkanylec_egyseg"_s, u"szál"_s);
    lab_parkanylec_ar = unitPrice(u"lab_parkanylec_ar"_s);
    edt_fenylec = count(u"edt_fenylec"_s, u"Színazonos rusztikus fényléc:"_s);
    auto* lightNote = kit::Label(this, u"lab_fenylec_szal"_s, u"(2m-es szálakban)"_s);
    auto* lightUnit = kit::Label(this, u"lab_fenylec_egyseg"_s, u"szál"_s);
    lab_fenylec_ar = unitPrice(u"lab_fenylec_ar"_s);

    auto* splashbackBox = new QGroupBox(u"Vízvető szálak (színazonos dekorcsíkkal)"_s, this);
    splashbackBox->setObjectName(u"gb_vizveto"_s);
    edt_vizveto = kit::Edit(splashbackBox, u"edt_vizveto"_s, {.labelPosition = lpLeft, .minimumWidth = 60});
    // The metres are not typed: LoadHeader and RefreshPieces write them, and the save reads them
    // back from this field.
    edt_vizveto->setReadOnly(true);
    edt_vizveto->setFocusPolicy(Qt::NoFocus);
    edt_vizveto->setAlignment(Qt::AlignRight);
    edt_vizveto->setMaximumWidth(90);
    auto* metresUnit = kit::Label(splashbackBox, u"lab_folyometer"_s, u"folyóméter"_s);
    lab_vizveto_ar = kit::Label(splashbackBox, u"lab_vizveto_ar"_s, QString(), {.font = {.bold = true}});
    TDatabaseConnection* db = TDatabaseConnection::Instance();
    // The lister is fetched by the same name that LoadHeader and RefreshPieces pass to
    // RefreshLister, so a refresh there reaches this grid without touching the widget.
    m_pieces = db->Lister(families::SplashbackPieceLister);
    m_pieces->SetColumnTitles({{u"vizveto_hossz"_s, u"hossz (cm)"_s}});
    const kit::TListerGrid pieces =
        kit::ListerGrid(splashbackBox, u"DBGridVizvetok"_s, m_pieces, m_pieces->selectionModel(),
                        {.columns = {.hiddenFirst = 1},
                         .add = {u"btn_uj_darab"_s, u"Új darab"_s},
                         .remove = {u"btn_torol"_s, u"Töröl"_s}});
    DBGridVizvetok = pieces.grid;
    DBGridVizvetok->setMinimumHeight(90);
    btn_uj_darab = pieces.add;
    btn_torol = pieces.remove;
    kit::Column{kit::Row{edt_vizveto, metresUnit, lab_vizveto_ar, kit::Stretch{}},
                kit::Row{kit::Grow(1, DBGridVizvetok), kit::Column{btn_uj_darab, btn_torol, kit::Stretch{}}}}
        .SetOn(splashbackBox);

    edt_vizveto_veg = count(u"edt_vizveto_veg"_s, u"V.vető végzáró"_s);
    auto* endUnit = kit::Label(this, u"lab_vizveto_veg_db"_s, u"db"_s);
    lab_vizveto_veg_ar = unitPrice(u"lab_vizveto_veg_ar"_s);
    edt_vizveto_sarok = count(u"edt_vizveto_sarok"_s, u"V.vető sarok"_s);
    auto* cornerUnit = kit::Label(this, u"lab_vizveto_sarok_db"_s, u"db"_s);
    lab_vizveto_sarok_ar = unitPrice(u"lab_vizveto_sarok_ar"_s);

    const kit::TSaveCancel buttons =
        kit::SaveCancel(this, {.saveCaption = u"RÖGZÍTÉS"_s,
                               .save = {.font = {.bold = true}, .minimumSize = QSize(160, 34)},
                               .place = kit::SaveCancelOptions::Place::Apart});
    btn_rogzites = buttons.save;
    btn_megsem = buttons.cancel;

    // The splashback pieces beside the lists and the counts in two columns under them: one under
    // the other, the dialog was taller than a 1366 x 768 screen at 125 %.
    kit::Column{
        families_row,
        kit::Row{kit::Grow(1, kit::Column{rg_munkalap, worktopCaption, lb_munkalap}),
                 kit::Grow(1, kit::Column{rg_uveg, glassCaption, lb_uveg}), kit::Grow(1, splashbackBox)},
        kit::Row{
            kit::Column{
                kit::Row{edt_parkanylec, corniceUnit, corniceNote, lab_parkanylec_ar, kit::Stretch{}},
                kit::Row{edt_fenylec, lightUnit, lightNote, lab_fenylec_ar, kit::Stretch{}},
            },
            kit::Space{30},
            kit::Column{
                kit::Row{edt_vizveto_veg, endUnit, lab_vizveto_veg_ar, kit::Stretch{}},
                kit::Row{edt_vizveto_sarok, cornerUnit, lab_vizveto_sarok_ar, kit::Stretch{}},
            },
            kit::Stretch{},
        },
        buttons.row,
    }
        .SetOn(this);

    auto* keys = new TEntryKeys(this);
    // Enter in the last count moves to the save button but does not press it, so saving takes a
    // further key or click.
    keys->OnEnter(edt_vizveto_sarok, [this] { btn_rogzites->setFocus(Qt::TabFocusReason); });

    auto* worktopRadios = new QButtonGroup(this);
    worktopRadios->addButton(rb_alap_munkalap);
    worktopRadios->addButton(rb_felaras_munkalap);
    auto* glassRadios = new QButtonGroup(this);
    glassRadios->addButton(rb_alap_uveg);
    glassRadios->addButton(rb_felaras_uveg);
    // Listening to one radio of each pair is enough: choosing the surcharge one unchecks this one,
    // which also counts as a toggle. Connecting both would build the list twice for one change.
    connect(rb_alap_munkalap, &QRadioButton::toggled, this, [this] { RebuildWorktopList(); });
    connect(rb_alap_uveg, &QRadioButton::toggled, this, [this] { RebuildGlassList(); });
    // The surcharge worktop chosen last comes back when the list is built again in that mode.
    connect(lb_munkalap, &QListWidget::currentRowChanged, this, [this] {
        // Remembers a choice only in surcharge mode, so browsing the base worktops does not
        // overwrite it. An empty id, when no row is selected, is ignored for the same reason.
        if (rb_felaras_munkalap->isChecked() && !SelectedId(lb_munkalap).isEmpty())
            m_earlierSurchargeWorktop = SelectedId(lb_munkalap);
    });
    kit::Connect(pieces, this,
                 {.add = [this] { btn_uj_darabClick(); },
                  .remove = [this](const QString& id) { btn_torolClick(id); },
                  .currentId = [this] { return m_pieces->currentValue(u"relka_vizveto_id"_s); }});
    connect(btn_rogzites, &QAbstractButton::clicked, this, &Trelka_butor_arajanlat_fejlec::btn_rogzitesClick);
    connect(btn_megsem, &QAbstractButton::clicked, this, &QDialog::reject);

    // Has to come last, since it writes to the widgets created above and relies on the
    // connections, which it blocks in part while it sets the radios.
    LoadHeader();
}

// Fills the dialog from the store: unit prices, base worktops, then the header or the defaults in
// its place, the lists, and finally the pieces. The order matters, because the worktop list is
// built from m_bases, m_family, the radios and the remembered surcharge worktop, so these must be
// set before it.
void Trelka_butor_arajanlat_fejlec::LoadHeader()
{
    const auto prices = families::AccessoryUnitPrices(m_multiplier);
    lab_parkanylec_ar->setText(
        families::AccessoryUnitPriceText(families::Cornice, prices[families::Cornice]));
    lab_fenylec_ar->setText(
        families::AccessoryUnitPriceText(families::LightStrip, prices[families::LightStrip]));
    lab_vizveto_ar->setText(
        families::AccessoryUnitPriceText(families::Splashback, prices[families::Splashback]));
    lab_vizveto_veg_ar->setText(families::AccessoryUnitPriceText(families::EndCap, prices[families::EndCap]));
    lab_vizveto_sarok_ar->setText(
        families::AccessoryUnitPriceText(families::Corner, prices[families::Corner]));

    // Read before any worktop list is built: RebuildWorktopList takes the family's own base
    // worktop from here by index m_family - 1.
    m_bases = families::BaseWorktops();
    for (int f = 0; f < 4; ++f)
        m_panels[f].baseWorktop->setText(m_bases[f].code);

    const auto header = families::ReadHeader(m_quoteId);
    {
        // The lists are built once below, with the stored choices, not on each radio set here.
        const QSignalBlocker worktopRadio(rb_alap_munkalap);
        // The blockers sit on the two base radios because only those are connected. They end with
        // this block, so later clicks rebuild the lists as usual.
        const QSignalBlocker glassRadio(rb_alap_uveg);
        if (!header) {
            // A quote without a header starts with family 1, the base worktop and the base glass.
            m_family = 1;
            rb_alap_munkalap->setChecked(true);
            rb_alap_uveg->setChecked(true);
        } else {
            const families::TFamily* family = families::FamilyByText(header->butortipus);
            // A stored type that names no family falls back to 1, which keeps m_family - 1 a valid
            // index for the panels and the base worktops.
            m_family = family ? family->number : 1;
            const bool baseWorktop = header->alap_munkalap == u"1"_s;
            (baseWorktop ? rb_alap_munkalap : rb_felaras_munkalap)->setChecked(true);
            // Set by hand because RebuildWorktopList blocks the list's signals while filling, so
            // the handler that normally remembers the choice does not run.
            if (!baseWorktop)
                m_earlierSurchargeWorktop = header->munkalap_id;
            (header->alap_uveg == u"1"_s ? rb_alap_uveg : rb_felaras_uveg)->setChecked(true);
        }
    }
    if (!header) {
        RebuildWorktopList();
        RebuildGlassList();
    } else {
        // The stored ids are passed as preferred, so they win over the default selection if the
        // lists still contain them.
        RebuildWorktopList(header->munkalap_id);
        RebuildGlassList(header->uveg_arlista_id);
        edt_parkanylec->setText(header->parkanylec);
        edt_fenylec->setText(header->fenylec);
        edt_vizveto->setText(header->vizveto);
        edt_vizveto_veg->setText(header->vizveto_veg);
        edt_vizveto_sarok->setText(header->vizveto_sarok);
    }
    // Pieces stored before the quote had a header (the first opening cancelled) still make up the
    // splashback: its running metres come from them.
    if (!header) {
        // A sum of 0 leaves the field empty instead of showing a zero.
        if (const long double metres = families::SplashbackMetres(m_quoteId); metres > 0)
            edt_vizveto->setText(CN_CommonMathFunctions::NumberToText2(metres));
    }
    ShowFamilyFrames();
    DB_DatabaseFunctions::RefreshLister(families::SplashbackPieceLister,
                                        families::SplashbackPieceStatement(m_quoteId));

    if (!m_noLines) {
        // Disabling a group box also disables the radios inside it. The family pictures stay
        // clickable, and ChooseFamily answers the click with the refusal message.
        for (QWidget* w : std::initializer_list<QWidget*>{rg_munkalap, rg_uveg, lb_munkalap, lb_uveg})
            w->setEnabled(false);
    }
}

void Trelka_butor_arajanlat_fejlec::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Set after the base class has handled the event, so typing starts in the first count whenever
    // the dialog appears.
    edt_parkanylec->setFocus(Qt::OtherFocusReason);
}

// Acts when the left button is released over a picture, name or colour label; the index found plus
// 1 is the family, so the second panel gives 2. True stops the event there, and whatever does not
// match goes on to the base class.
bool Trelka_butor_arajanlat_fejlec::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        for (int f = 0; f < 4; ++f) {
            const FamilyPanel& p = m_panels[f];
            if (watched == p.picture || watched == p.name || watched == p.colour) {
                ChooseFamily(f + 1);
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Refuses a click on any family, even the current one, once the quote has lines. Otherwise
// m_family changes first, because the frames and the worktop list are both drawn from it. The
// glass list stays as it is, since it does not depend on the family.
void Trelka_butor_arajanlat_fejlec::ChooseFamily(int family)
{
    if (!m_noLines) {
        TMessageDialog::Show(this, ChangeRefused);
        return;
    }
    m_family = family;
    ShowFamilyFrames();
    // No preferred id is passed, so in base mode the new family's own worktop is proposed and not
    // the one selected before.
    RebuildWorktopList();
}

void Trelka_butor_arajanlat_fejlec::ShowFamilyFrames()
{
    for (int f = 0; f < 4; ++f) {
        const QString name = m_panels[f].panel->objectName();
        // The selector names the panel because QLabel is itself a QFrame: a bare "QFrame" rule
        // would draw the border around the labels inside too. The unselected panels get a
        // transparent border of the same 3 pixels, so the contents do not shift when the choice
        // moves.
        m_panels[f].panel->setStyleSheet(f + 1 == m_family
                                             ? u"QFrame#%1 { border: 3px solid rgb(255,0,0); }"_s.arg(name)
                                             : u"QFrame#%1 { border: 3px solid transparent; }"_s.arg(name));
    }
}

// Builds the list for the mode the radios show and selects in two steps: WorktopSelection gives
// the default, then a preferred id replaces it if the list has one. If the preferred worktop is
// missing from the list, the default stands.
void Trelka_butor_arajanlat_fejlec::RebuildWorktopList(const QString& preferred)
{
    const bool base = rb_alap_munkalap->isChecked();
    const QList<families::Choice> choices = families::WorktopChoices(base, m_bases);
    // Takes both candidates, the family's own base worktop and the surcharge worktop remembered
    // from earlier, so the user's surcharge choice can survive a switch to base and back.
    int selected =
        families::WorktopSelection(choices, base, m_bases[m_family - 1].id, m_earlierSurchargeWorktop);
    // The empty test in the condition skips the search when no id is asked for.
    for (qsizetype i = 0; i < choices.size() && !preferred.isEmpty(); ++i) {
        if (choices.at(i).id == preferred)
            selected = int(i);
    }
    {
        // Filling is no choice of the user's: the surcharge worktop chosen earlier stays.
        const QSignalBlocker filling(lb_munkalap);
        Fill(lb_munkalap, choices, selected);
    }
}

// Works like the worktop list but with a simpler default: the first glass, or -1 when there is
// none. A preferred id overrides it when found.
void Trelka_butor_arajanlat_fejlec::RebuildGlassList(const QString& preferred)
{
    const QList<families::Choice> choices = families::GlassChoices(rb_alap_uveg->isChecked());
    int selected = choices.isEmpty() ? -1 : 0;
    for (qsizetype i = 0; i < choices.size() && !preferred.isEmpty(); ++i) {
        if (choices.at(i).id == preferred)
            selected = int(i);
    }
    // No signal blocker is needed here, as the dialog connects no handler to the glass list.
    Fill(lb_uveg, choices, selected);
}

// Brings the grid and the metres field back in line with the stored pieces. It must run after a
// piece is added or deleted, because saving takes the metres from the field and does not add the
// pieces up again.
void Trelka_butor_arajanlat_fejlec::RefreshPieces()
{
    const families::TStatement statement = families::SplashbackPieceStatement(m_quoteId);
    DB_DatabaseFunctions::RefreshLister(families::SplashbackPieceLister, statement);
    edt_vizveto->setText(families::UpdateSplashbackMetres(m_quoteId));
}

// The piece goes to the store at once, so cancelling the header dialog afterwards does not take it
// back. A cancelled length dialog passes on an empty text, and the refresh follows in either case.
void Trelka_butor_arajanlat_fejlec::btn_uj_darabClick()
{
    // A length that is no number is no piece either, as a cancelled dialog.
    families::AddSplashbackPiece(m_quoteId, Trelka_vizveto_darab_bevitel::Ask(this).value_or(QString()));
    RefreshPieces();
}

// Deletes only after the user confirms, and at once, without waiting for the save. The refresh
// also runs after a "no", which merely reads the same pieces again.
void Trelka_butor_arajanlat_fejlec::btn_torolClick(const QString& id)
{
    if (Tkerdes::Ask(this, u"Törölhető a kijelölt vízvető darab?"_s))
        families::DeleteSplashbackPiece(id);
    RefreshPieces();
}

// Gathers the entry from the widgets, puts the stored choices back if the quote has lines, checks
// it, and then saves. The replacement has to precede the check, because a disabled list may have
// no selection and its empty id would otherwise count as a missing choice.
void Trelka_butor_arajanlat_fejlec::btn_rogzitesClick()
{
    families::HeaderEntry entry;
    entry.family = m_family;
    entry.worktopId = SelectedId(lb_munkalap);
    entry.baseWorktop = rb_alap_munkalap->isChecked();
    entry.glassId = SelectedId(lb_uveg);
    entry.baseGlass = rb_alap_uveg->isChecked();
    entry.cornice = edt_parkanylec->text();
    entry.light = edt_fenylec->text();
    entry.metres = edt_vizveto->text();
    entry.endCaps = edt_vizveto_veg->text();
    entry.corners = edt_vizveto_sarok->text();
    // Under lines the family, the worktop and the glass stay as stored, even where a list could no
    // longer show the stored choice (a worktop since switched off); only the counts change.
    if (!m_noLines) {
        // If no header can be read, the values from the widgets stand. A stored type that names no
        // family likewise leaves the family at m_family.
        if (const auto stored = families::ReadHeader(m_quoteId)) {
            const families::TFamily* family = families::FamilyByText(stored->butortipus);
            entry.family = family ? family->number : m_family;
            entry.worktopId = stored->munkalap_id;
            entry.baseWorktop = stored->alap_munkalap == u"1"_s;
            entry.glassId = stored->uveg_arlista_id;
            entry.baseGlass = stored->alap_uveg == u"1"_s;
        }
    }
    // An empty refusal means the entry may be saved. Otherwise the message is shown and the focus
    // goes to the worktop list if that id is missing, or else to the glass list.
    const QString refusal = families::HeaderEntryRefusal(entry);
    if (!refusal.isEmpty()) {
        TMessageDialog::Show(this, refusal);
        (entry.worktopId.isEmpty() ? lb_munkalap : lb_uveg)->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!families::SaveHeader(m_quoteId, entry))
        return; // reported by the statement layer; the dialog stays open
    // Set only after SaveHeader has succeeded, so Saved() stays false after a cancel or a failed
    // save.
    m_saved = true;
    accept();
}

// Blocks until the dialog closes and then reports whether the header was saved. False says nothing
// about the splashback pieces, which may have changed even if the dialog was cancelled.
bool Trelka_butor_arajanlat_fejlec::Run(QWidget* parent, const QString& quoteId, long double multiplier,
                                        bool noLines)
{
    Trelka_butor_arajanlat_fejlec dialog(quoteId, multiplier, noLines, parent);
    dialog.exec();
    return dialog.Saved();
}

} // namespace w58::families
