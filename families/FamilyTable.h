#pragma once

#include <QString>

// The four furniture families of a family quote. The family number (`butortipus` of the quote's
// header) decides the colour, the labels, the element-code prefix, the base worktop and the
// pictures; everything family-specific is read from here.
namespace w58::families {

struct TFamily
{
    int number = 0;            // butortipus, 1 to 4
    QString name;              // "Relka"
    QString colour;            // shown under the family picture: "calvados"
    QString label;             // the editor's lab_konyhacsalad: "Relka (CALVADOS)"
    QString printedColour;     // "a konyhabútor színe:" of the printed quote: "CALVADOS (Relka)"
    QString prefix;            // element-code prefix: "RELKA-"
    QString baseWorktopColumn; // column of w58_relka_egyeb_arak naming the base worktop
    QString blockCode;         // the family's one block: "RELKA-BLOKK-200-J"
    QString picture;           // the family picture, relative to the install folder
    QString blockPicture;      // the block picture, relative to the install folder
};

// The family of a number, or nothing (a null pointer) for a number outside 1 to 4.
const TFamily* FamilyByNumber(int number);

// The family of a stored text ("1" to "4", surrounding blanks allowed); null for anything else.
const TFamily* FamilyByText(const QString& butortipus);

// All four, in number order.
const TFamily (&Families())[4];

// Text of the family label while the quote has no header yet.
QString NoFamilyLabel(); // "-- nincs kiválasztva --"

// Worktop groups: 0 own worktop piece, 1 to 7 the groups A to G, 99 no worktop (upper and tall
// cabinets).
inline constexpr int OwnWorktopGroup = 0;
inline constexpr int NoWorktopGroup = 99;
inline constexpr int GroupCount = 7;

// "A" to "G" for groups 1 to 7; empty otherwise.
QString GroupLetter(int group);

// Pictures of the element dialog, relative to the install folder: picture 1 to 25 in the order of
// the element table, and the left-hand (kind 1) and right-hand (kind 2) L-corner fit pictures.
QString ElementPicture(int index);
QString LCornerPicture(int kind);

} // namespace w58::families
