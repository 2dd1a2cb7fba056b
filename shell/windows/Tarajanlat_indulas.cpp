#include "Tarajanlat_indulas.h"

#include "CN_CommonDateFunctions.h"
#include "IFACE_BASE_w58.h"
#include "TMessageDialog.h"
#include "W58RunValues.h"

#include <QLabel>
#include <QPainter>

using namespace w58::common;
using namespace w58::store;

using namespace Qt::StringLiterals;
namespace kit = w58::kit;

namespace w58::shell {

namespace {

// A customer: head and shoulders on a blue disc.
QPixmap CustomerPicture()
{
    QPixmap pixmap(72, 72);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 70, 140));
    painter.drawEllipse(2, 2, 68, 68);
    painter.setBrush(QColor(255, 200, 0));
    painter.drawEllipse(QPointF(36, 27), 12, 12);
    painter.drawChord(QRectF(14, 42, 44, 40), 0, 180 * 16);
    return pixmap;
}

} // namespace

Tarajanlat_indulas::Tarajanlat_indulas(QWidget* parent)
    : TW58EntryDialog(parent, Qt::Tool, TEntryKeys::AllKeys)
{
    setObjectName(u"frm_arajanlat_indulas"_s);
    setWindowTitle(u"Az ügyfél adatai"_s);

    kep = kit::Label(this, u"kep"_s, QString());
    kep->setPixmap(CustomerPicture());
    kep->setAlignment(Qt::AlignTop);
    megrendelo_neve = kit::Edit(this, u"megrendelo_neve"_s,
                                EditLook(u"A vevőd neve, vagy a rendelés egyéb megnevezése"_s, TextLimit));
    megrendelo_telefonszama =
        kit::Edit(this, u"megrendelo_telefonszama"_s, EditLook(u"Telefonszáma"_s, TextLimit));
    // The kinds as the register names them; the item data is the stored arajanlat_tipus.
    arajanlat_tipusa = kit::Combo(this, u"arajanlat_tipusa"_s);
    arajanlat_tipusa->addItem(u"ORLAPA BASIC konyharendszer"_s, u"1"_s);
    arajanlat_tipusa->addItem(u"Relka,Vira,Pavona,Lorn"_s, u"2"_s);
    arajanlat_tipusa->addItem(u"Egyéb bútor"_s, u"3"_s);
    QLabel* kindCaption = kit::Label(this, u"lab_arajanlat_tipusa"_s, u"Az árajánlat fajtája:"_s);
    kindCaption->setBuddy(arajanlat_tipusa);
    // "TOVÁBB >>>" in yellow over the room, a narrow red "X" beside it.
    kit::SaveCancelOptions look;
    look.saveName = u"btn_tovabb"_s;
    look.saveCaption = u"TOVÁBB >>>"_s;
    look.save = ButtonLook(Yellow);
    look.cancelName = u"btn_x"_s;
    look.cancelCaption = u"X"_s;
    look.cancel = ButtonLook(Red);
    look.cancel.minimumSize.setWidth(50);
    look.place = kit::SaveCancelOptions::Place::Wide;
    const kit::TSaveCancel buttons = kit::SaveCancel(this, look);
    btn_tovabb = buttons.save;
    btn_x = buttons.cancel;
    kit::Row{kep,
             kit::Grow(1, kit::Column{megrendelo_neve, kit::Space{6}, megrendelo_telefonszama, kit::Space{6},
                                      kindCaption, arajanlat_tipusa, kit::Space{6}, buttons.row})}
        .Margins(18)
        .Spacing(18)
        .SetOn(this);

    connect(btn_tovabb, &QPushButton::clicked, this, &Tarajanlat_indulas::btn_tovabbClick);
    connect(btn_x, &QPushButton::clicked, this, &Tarajanlat_indulas::btn_xClick);
    // Enter walks name, phone, kind and "TOVÁBB >>>", where the next Enter creates the quote: the
    // kind list takes no tag, so the walk past the phone is named here.
    Keys()->OnEnter(megrendelo_telefonszama, [this] { arajanlat_tipusa->setFocus(Qt::TabFocusReason); });
    Keys()->OnEnter(arajanlat_tipusa, [this] { btn_tovabb->setFocus(Qt::TabFocusReason); });
}

void Tarajanlat_indulas::FormActivate()
{
    m_cancelled = true;
    m_quoteType = u"0"_s;
}

void Tarajanlat_indulas::btn_tovabbClick()
{
    // Only an empty name is refused; blanks are a name.
    if (megrendelo_neve->text().isEmpty()) {
        TMessageDialog::Show(this, u"A vásárló nevét nem adta meg!"_s);
        return;
    }
    Ttable_w58_arajanlat quote;
    quote.megrendelo_neve = megrendelo_neve->text();
    quote.megrendelo_telefonszama = megrendelo_telefonszama->text();
    quote.megrendelo_cime = u""_s;
    quote.rogzitette = RunValues().currentUserId;
    quote.rogzites_ideje = CN_CommonDateFunctions::TimeStamp();
    const QString kind = arajanlat_tipusa->currentData().toString();
    quote.arajanlat_tipus = kind;
    quote.statusza = u"0"_s;
    quote.rendelesszam = u""_s;
    quote.munka_mappa_id = u"0"_s;
    quote.basic_munka_id = u"0"_s;
    const QString id = IFACE_BASE_w58::Insert(quote);
    // A failed insert has been reported by the store; it is no new quote for the caller.
    // (Set after the insert: an error dialog closing over this one activates it again.)
    m_quoteId = id;
    m_cancelled = id.isEmpty();
    m_quoteType = id.isEmpty() ? u"0"_s : kind;
    if (id.isEmpty())
        reject();
    else
        accept();
}

void Tarajanlat_indulas::btn_xClick()
{
    reject();
}

} // namespace w58::shell
