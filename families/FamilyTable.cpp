/*
 * Keeps the data of the four furniture families in one constant table and answers lookups by
 * number or by stored text with pointers into it, so callers never own or free a family. The
 * remaining functions turn group, element and corner numbers into letters and picture paths.
 */
#include "FamilyTable.h"

using namespace Qt::StringLiterals;

namespace w58::families {

namespace {

// Entries must stay in number order, since FamilyByNumber takes number - 1 as the index.
const TFamily AllFamilies[4] = {
    {1, u"Relka"_s, u"calvados"_s, u"Relka (CALVADOS)"_s, u"CALVADOS (Relka)"_s, u"RELKA-"_s,
     u"relka_munkalap_id"_s, u"RELKA-BLOKK-200-J"_s, u"pictures/families/relka.jpg"_s,
     u"pictures/families/relka_blokk.jpg"_s},
    {2, u"Vira"_s, u"juhar"_s, u"Vira (JUHAR)"_s, u"JUHAR (Vira)"_s, u"VIRA-"_s, u"vira_munkalap_id"_s,
     u"VIRA-BLOKK-200-J"_s, u"pictures/families/vira.jpg"_s, u"pictures/families/vira_blokk.jpg"_s},
    {3, u"Pavona"_s, u"cseresznye"_s, u"Pavona (CSERESZNYE)"_s, u"CSERESZNYE (Pavona)"_s, u"PAVONA-"_s,
     u"pavona_munkalap_id"_s, u"PAVONA-BLOKK-200-J"_s, u"pictures/families/pavona.jpg"_s,
     u"pictures/families/pavona_blokk.jpg"_s},
    {4, u"Lorn"_s, u"éger"_s, u"Lorn (ÉGER)"_s, u"ÉGER (Lorn)"_s, u"LORN-"_s, u"lorn_munkalap_id"_s,
     u"LORN-BLOKK-200-J"_s, u"pictures/families/lorn.jpg"_s, u"pictures/families/lorn_blokk.jpg"_s},
};

} // namespace

const TFamily* FamilyByNumber(int number)
{
    if (number < 1 || number > 4)
        return nullptr;
    return &AllFamilies[number - 1];
}

// An empty text fails the conversion; "5" converts but is refused by FamilyByNumber.
const TFamily* FamilyByText(const QString& butortipus)
{
    bool ok = false;
    const int number = butortipus.trimmed().toInt(&ok);
    return ok ? FamilyByNumber(number) : nullptr;
}

const TFamily (&Families())[4]
{
    return AllFamilies;
}

QString NoFamilyLabel()
{
    return u"-- nincs kiválasztva --"_s;
}

QString GroupLetter(int group)
{
    if (group < 1 || group > GroupCount)
        return {};
    // Group 3 gives 'A' + 2, "C".
    return QString(QChar(u'A' + group - 1));
}

QString ElementPicture(int index)
{
    // Padded to two digits: 7 gives "elem_07.jpg".
    return u"pictures/families/elem_%1.jpg"_s.arg(index, 2, 10, QChar(u'0'));
}

QString LCornerPicture(int kind)
{
    // Any kind other than 1 gets the right-hand picture.
    return kind == 1 ? u"pictures/families/l_sarok_bal.jpg"_s : u"pictures/families/l_sarok_jobb.jpg"_s;
}

} // namespace w58::families
