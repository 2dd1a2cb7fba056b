#pragma once

#include <QString>

#include <optional>

// The rules of the log-in screen, free of windows.
namespace w58::shell {

// The customer code of a card number: the whole number of its first three characters, without
// leading zeros ("007AB" -> "7"). nullopt when the card is shorter than three characters or
// they are not all digits: the code names every order store, so no code is guessed.
std::optional<QString> CustomerCodeFromCard(const QString& cardNumber);

// The card file of the install folder: its first line ("" when the file is missing).
QString ReadCardFile();
// Rewrites the card file with the number as its only line; false when it cannot be written.
bool WriteCardFile(const QString& cardNumber);

// What the start-up check shows once both listings are in.
struct UpdateChoice
{
    bool showUpdateButton = false; // otherwise the log-in button
    QString updateCaption;         // "PROGRAM FRISSÍTÉS" or "ÁRLISTÁK FRISSÍTÉSE"
    bool catalogueNewer = false;   // the catalogue result picture shows "update waiting"
};
UpdateChoice ChooseUpdate(bool programNewer, bool materialsNewer, bool forestNewer);

} // namespace w58::shell
