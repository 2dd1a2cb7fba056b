/*
 * Decides whether a log-in succeeds, keeps the card number in a file between runs and chooses what
 * the start-up check offers. The users are read in user_id order and CheckLogin looks at the first
 * one alone, then turns the card number into the customer code. Apart from the user query and the
 * card file, the functions work on their arguments only.
 */
#include "W58LoginRules.h"

#include "CN_CommonFunctions.h"
#include "IFACE_BASE_w58.h"
#include "W58Platform.h"

#include <QFile>
#include <QSaveFile>
#include <QTextStream>

using namespace w58::common;
using namespace w58::store;

using namespace Qt::StringLiterals;

namespace w58::shell {

std::optional<QString> CustomerCodeFromCard(const QString& cardNumber)
{
    if (cardNumber.size() < 3)
        return std::nullopt;
    int code = 0;
    for (int i = 0; i < 3; ++i) {
        const QChar c = cardNumber.at(i);
        // Compared with '0' and '9' because QChar::isDigit would also accept digits of other
        // scripts, which the sum below cannot convert.
        if (c < u'0' || c > u'9')
            return std::nullopt;
        // "042X" gives 0, 4, 42; three digits reach 999 at most, so the int cannot overflow.
        code = code * 10 + (c.unicode() - u'0');
    }
    return QString::number(code);
}

QList<LoginUser> ReadLoginUsers()
{
    const Ttable_w58_usersArray rows = IFACE_BASE_w58::List<Ttable_w58_users>(u"active=1"_s, u"user_id"_s);
    QList<LoginUser> users;
    for (qsizetype i = 1; i <= IFACE_BASE_w58::High(rows); ++i)
        users.append({rows[i].user_id, rows[i].user_name, rows[i].pwd});
    return users;
}

LoginResult CheckLogin(const QList<LoginUser>& users, const LoginEntry& entry)
{
    LoginResult result;
    // The result still holds its defaults here: NoUser and no message.
    if (users.isEmpty())
        return result;
    const LoginUser& user = users.first();
    if (CN_CommonFunctions::PasswordDigest(entry.password) != user.pwd) {
        result.refusal = LoginResult::Refusal::WrongPassword;
        result.message = u"Hibás jelszó!"_s;
        return result;
    }
    // The customer code names every order store: a card it cannot be formed from is refused.
    const std::optional<QString> code = CustomerCodeFromCard(entry.cardNumber);
    if (!code) {
        result.refusal = LoginResult::Refusal::CardWithoutCode;
        result.message = u"A hűségkártya számának első három karaktere számjegy kell legyen!"_s;
        return result;
    }
    // Set only after both checks, so user and customerCode stay empty on every refusal.
    result.refusal = LoginResult::Refusal::None;
    result.user = user;
    result.customerCode = *code;
    return result;
}

QString ReadCardFile()
{
    QFile file(platform::InstallPath(u"card"_s));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    QTextStream in(&file);
    // readLine drops the line end, so the newline added by WriteCardFile does not come back.
    return in.readLine();
}

bool WriteCardFile(const QString& cardNumber)
{
    // QSaveFile writes to a temporary file and replaces the real one in commit, so an early return
    // leaves the old card number in place.
    QSaveFile file(platform::InstallPath(u"card"_s));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    const QByteArray line = cardNumber.toUtf8() + '\n';
    if (file.write(line) != line.size())
        return false;
    return file.commit();
}

UpdateChoice ChooseUpdate(bool programNewer, bool materialsNewer, bool forestNewer)
{
    UpdateChoice choice;
    choice.catalogueNewer = materialsNewer || forestNewer;
    choice.showUpdateButton = programNewer || choice.catalogueNewer;
    // A newer program takes the caption even when a catalogue is newer too; catalogueNewer is
    // still true then.
    if (choice.showUpdateButton)
        choice.updateCaption = programNewer ? u"PROGRAM FRISSÍTÉS"_s : u"ÁRLISTÁK FRISSÍTÉSE"_s;
    return choice;
}

} // namespace w58::shell
