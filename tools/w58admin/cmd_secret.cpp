// encipher / decipher: produce and check the enciphered texts of the stored secrets.
#include "DecipherSecret.h"
#include "W58AdminCommands.h"

using namespace w58::platform;

using namespace Qt::StringLiterals;

namespace {

int Encipher(w58admin::CommandContext& context)
{
    QStringList args = context.args;
    const QString phrase = w58admin::TakeOption(args, u"--phrase"_s);
    if (phrase.isEmpty() || !args.isEmpty()) {
        context.err
            << "usage: w58admin encipher --phrase PHRASE  (plain text on the first line of standard input)\n";
        return 2;
    }
    // The plain text comes on standard input so that it stays out of the process list.
    QString plain = context.in.readLine();
    if (plain.isEmpty()) {
        context.err << "w58admin encipher: no plain text on standard input\n";
        return 2;
    }
    try {
        context.out << EncipherSecret(plain, phrase) << '\n';
    } catch (const SecretError& e) {
        plain.fill(QChar(u'\0'));
        context.err << "w58admin encipher: " << e.message() << '\n';
        return 1;
    }
    plain.fill(QChar(u'\0'));
    return 0;
}

int Decipher(w58admin::CommandContext& context)
{
    QStringList args = context.args;
    const QString phrase = w58admin::TakeOption(args, u"--phrase"_s);
    if (phrase.isEmpty() || args.size() != 1) {
        context.err << "usage: w58admin decipher --phrase PHRASE TEXT\n";
        return 2;
    }
    try {
        // Showing the secret is this command's purpose: the installer checks a configured pair.
        QString plain = DecipherSecret(args.first(), phrase);
        context.out << plain << '\n';
        context.out.flush();
        plain.fill(QChar(u'\0'));
    } catch (const SecretError& e) {
        context.err << "w58admin decipher: " << e.message() << '\n';
        return 1;
    }
    return 0;
}

const w58admin::RegisterCommand encipherCommand(u"encipher"_s, u"encipher --phrase PHRASE  < plain text"_s,
                                                Encipher);
const w58admin::RegisterCommand decipherCommand(u"decipher"_s, u"decipher --phrase PHRASE TEXT"_s, Decipher);

} // namespace
