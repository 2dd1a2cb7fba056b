/*
 * Lets the user change the customer's name, address and phone number on one quote. The constructor
 * builds the controls and keeps the quote's id; the row is read later, when the base class calls
 * FormActivate on activation. Saving writes the three texts back under that id and accepts the
 * dialog, while cancelling rejects it and writes nothing.
 */
#include "Tmegrendelo_modositas.h"

#include "DB_DatabaseFunctions.h"
#include "IFACE_BASE_w58.h"
#include "ZelkaButton.h"
#include "ZelkaLabeledEdit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

Tmegrendelo_modositas::Tmegrendelo_modositas(const QString& quoteId, QWidget* parent)
    : TW58EntryDialog(parent, Qt::Dialog, TEntryKeys::AllKeys), m_quoteId(quoteId)
{
    setObjectName(u"frm_megrendelo_modositas"_s);
    setWindowTitle(u"A megrendelő adatainak módosítása"_s);

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(18, 14, 18, 18);
    fejlec_label = new QLabel(u"A megrendelő adainak módosítása"_s, this);
    fejlec_label->setObjectName(u"fejlec_label"_s);
    QFont heading = fejlec_label->font();
    heading.setBold(true);
    heading.setPointSize(14);
    fejlec_label->setFont(heading);
    root->addWidget(fejlec_label);
    root->addSpacing(8);

    megrendelo_neve = NewEdit(root, u"megrendelo_neve"_s, u"a megrendelő neve"_s, TextLimit);
    cime = NewEdit(root, u"cime"_s, u"címe"_s, TextLimit);
    telefonszama = NewEdit(root, u"telefonszama"_s, u"telefonszáma"_s, TextLimit);
    for (TZelkaLabeledEdit* edit : {megrendelo_neve, cime, telefonszama}) {
        edit->SetActiveColor(Qt::white);
        edit->SetInactiveColor(Qt::white);
    }

    auto* buttons = new QHBoxLayout();
    btn_rogzites = NewButton(u"btn_rogzites"_s, u"Rögzítés"_s, Red);
    btn_megsem = NewButton(u"btn_megsem"_s, u"Mégsem"_s);
    buttons->addWidget(btn_rogzites);
    buttons->addStretch(1);
    buttons->addWidget(btn_megsem);
    root->addLayout(buttons);

    connect(btn_rogzites, &QPushButton::clicked, this, &Tmegrendelo_modositas::btn_rogzitesClick);
    connect(btn_megsem, &QPushButton::clicked, this, &Tmegrendelo_modositas::btn_megsemClick);
    // Enter in the last edit moves the focus to the save button and writes nothing itself.
    Keys()->OnEnter(telefonszama, [this] { btn_rogzites->setFocus(); });
}

void Tmegrendelo_modositas::FormActivate()
{
    // With no row found the optional is empty and all three edits are cleared.
    const std::optional<Ttable_w58_arajanlat> quote = IFACE_BASE_w58::Get<Ttable_w58_arajanlat>(m_quoteId);
    SetStoredText(megrendelo_neve, TextLimit, quote ? quote->megrendelo_neve : QString());
    SetStoredText(cime, TextLimit, quote ? quote->megrendelo_cime : QString());
    SetStoredText(telefonszama, TextLimit, quote ? quote->megrendelo_telefonszama : QString());
    // QLineEdit selects its whole text on a Tab focus but not for this reason, so typing continues
    // after the name instead of replacing it.
    megrendelo_neve->setFocus(Qt::OtherFocusReason);
    CN_CommonFunctions::CaretToEnd(megrendelo_neve);
}

// The values follow the order of the column names, phone before address, which differs from the
// order on screen; keep both lists in step.
void Tmegrendelo_modositas::btn_rogzitesClick()
{
    // Only the customer's columns: the rest of the quote row stays as it is.
    DB_DatabaseFunctions::UpdateRecords(
        u"w58_arajanlat"_s, {u"megrendelo_neve"_s, u"megrendelo_telefonszama"_s, u"megrendelo_cime"_s},
        {megrendelo_neve->text(), telefonszama->text(), cime->text()}, u"arajanlat_id=?"_s, {m_quoteId});
    accept();
}

void Tmegrendelo_modositas::btn_megsemClick()
{
    reject();
}
