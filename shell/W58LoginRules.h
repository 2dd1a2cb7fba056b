#pragma once

#include <QList>
#include <QString>

#include <optional>

// The rules of the log-in screen, free of windows.
namespace w58::shell {

// The customer code of a card number: the whole number of its first three characters, without
// leading zeros ("007AB" -> "7"). nullopt when the card is shorter than three characters or
// they are not all digits: the code names every order store, so no code is guessed.
std::optional<QString> CustomerCodeFromCard(const QString& cardNumber);

// A user who may log in, as w58_users holds the row: pwd is the password's digest, never the password.
struct LoginUser
{
    QString userId;
    QString userName;
    QString pwd;
};

// The active users in user_id order, the one who logs in first.
QList<LoginUser> ReadLoginUsers();

// What the log-in screen holds when "BELÉPÉS" is pressed.
struct LoginEntry
{
    QString cardNumber;
    QString password;
};

struct LoginResult
{
    enum class Refusal {
        None,           // logged in: user and customerCode hold the run's values
        NoUser,         // nobody to log in as; nothing is shown
        WrongPassword,  // "Hibás jelszó!"
        CardWithoutCode // the customer code cannot be formed from the card number
    };
    Refusal refusal = Refusal::NoUser;
    QString message; // what the window shows for the refusal; empty when nothing is shown
    LoginUser user;
    QString customerCode;

    bool Ok() const { return refusal == Refusal::None; }
};

// The log-in of the first of the users (the lowest user_id) with what was typed. The password is
// checked first: a wrong one is refused whatever the card holds. An empty password is compared
// like any other, against the digest of the empty text.
LoginResult CheckLogin(const QList<LoginUser>& users, const LoginEntry& entry);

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
