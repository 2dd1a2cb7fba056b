/*
 * Offers up to eight element codes as buttons and closes with the one that the catalogue confirms.
 * A click looks the code up; a hit stores the code and id and accepts, a miss changes nothing.
 * After a cancel the id is still "0" and the code empty, which is how the caller recognises that
 * nothing was chosen.
 */
#include "Trelka_butor_arajanlat_elemvalaszto.h"

#include "CN_CommonFormFunctions.h"
#include "FamilyItems.h"
#include "W58Kit.h"

#include <QLabel>

using namespace w58::common;

using namespace Qt::StringLiterals;

namespace kit = w58::kit;

namespace w58::families {

Trelka_butor_arajanlat_elemvalaszto::Trelka_butor_arajanlat_elemvalaszto(const QStringList& leftCodes,
                                                                         const QStringList& rightCodes,
                                                                         QWidget* parent)
    : QDialog(parent)
{
    setObjectName(u"relka_butor_arajanlat_elemvalaszto"_s);
    setWindowTitle(u"Elem kiválasztása"_s);

    auto* hint = kit::Label(this, u"lbl_valasszon"_s, u"Válassza ki az elemet a gombokra kattintva!"_s,
                            {.font = {.bold = true}});
    // Buttons 1 to 4 down the left column, 5 to 8 down the right one; a button without a code is
    // hidden.
    for (int i = 0; i < 8; ++i) {
        const QStringList& codes = i < 4 ? leftCodes : rightCodes;
        // Button index 6 takes entry 2 of the right column. A list with fewer than four codes
        // gives an empty text here, and that hides the button.
        const QString code = codes.value(i % 4);
        m_buttons[i] = kit::Button(this, u"btn_elem_%1"_s.arg(i + 1), code,
                                   {.font = {.bold = true}, .minimumSize = QSize(220, 34)});
        m_buttons[i]->setVisible(!code.isEmpty());
        // The code is captured by copy because the local variable ends with the loop pass, long
        // before a click.
        connect(m_buttons[i], &QAbstractButton::clicked, this, [this, code] { CodeClick(code); });
    }
    btn_megsem = kit::Button(this, u"btn_megsem"_s, u"Mégsem"_s, {.minimumSize = QSize(120, 30)});
    connect(btn_megsem, &QAbstractButton::clicked, this, &QDialog::reject);

    kit::Column{
        hint,
        kit::Row{
            kit::Column{m_buttons[0], m_buttons[1], m_buttons[2], m_buttons[3], kit::Stretch{}},
            kit::Column{m_buttons[4], m_buttons[5], m_buttons[6], m_buttons[7], kit::Stretch{}},
        },
        kit::Row{kit::Stretch{}, btn_megsem},
    }
        .SetOn(this);

    m_keys = new TEntryKeys(this, TEntryKeys::Escape);
}

void Trelka_butor_arajanlat_elemvalaszto::CodeClick(const QString& code)
{
    // A code the catalogue does not offer (any more) cannot be chosen: the chooser stays open.
    const auto item = w58::families::FindActiveItem(code);
    if (!item)
        return;
    // Both values come from the row that was found, so code and id belong to the same catalogue
    // entry.
    m_code = item->termek_neve;
    m_id = item->katalogus_adat_id;
    accept();
}

} // namespace w58::families
