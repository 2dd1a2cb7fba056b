// demo DIR: builds a complete demo installation and the manufacturer's side beside it.
#include "W58AdminCommands.h"
#include "W58Demo.h"

using namespace Qt::StringLiterals;

namespace {

// Collects the options into DemoOptions, leaves the building to BuildDemoInstallation and then
// prints what came back. The printed paths, versions and logins are taken from the result and not
// from the options, so they show what was built.
int Demo(w58admin::CommandContext& context)
{
    QStringList args = context.args;
    w58admin::DemoOptions options;
    options.serverFolder = w58admin::TakeOption(args, u"--server"_s);
    const QString card = w58admin::TakeOption(args, u"--card"_s);
    // An option that was not given comes back empty. It is then not assigned, so the default that
    // DemoOptions carries for the card number stays; the FTP host and the picture address work the
    // same way. Only serverFolder is set even when empty.
    if (!card.isEmpty())
        options.cardNumber = card;
    const QString ftpHost = w58admin::TakeOption(args, u"--ftp-host"_s);
    if (!ftpHost.isEmpty())
        options.ftpHost = ftpHost;
    const QString pictureUrl = w58admin::TakeOption(args, u"--picture-url"_s);
    if (!pictureUrl.isEmpty())
        options.pictureServerUrl = pictureUrl;
    options.force = w58admin::TakeFlag(args, u"--force"_s);
    // The flag is negative and the field positive: without --no-pictures the pictures are made.
    options.pictures = !w58admin::TakeFlag(args, u"--no-pictures"_s);
    // This test has to come after the last TakeOption and TakeFlag, because it counts what they
    // leave. Exactly one word may remain, the folder; a misspelt option either makes the count
    // wrong or is caught by its "--".
    if (args.size() != 1 || args.first().startsWith(u"--"_s)) {
        context.err
            << "usage: w58admin demo DIR [--server DIR] [--force] [--card NUMBER] [--ftp-host HOST[:PORT]]"
               " [--picture-url URL] [--no-pictures]\n";
        return 2;
    }
    options.installFolder = args.first();

    const w58admin::DemoResult r = w58admin::BuildDemoInstallation(options);
    // A failed build is reported through ok and error, and nothing of the summary is printed then.
    if (!r.ok) {
        context.err << "w58admin demo: " << r.error << '\n';
        return 1;
    }
    QTextStream& out = context.out;
    out << "Demo installation: " << r.installFolder << '\n';
    out << "Manufacturer's side: " << r.serverFolder << '\n';
    out << "  FTP root (holds asztalos/): " << r.ftpRootFolder << '\n';
    out << "  FTP accounts: " << r.serverFolder << "/ftp-accounts.txt\n";
    out << "  the client connects to " << r.download.host
        << " until `w58admin transfer-settings` points it elsewhere (scripts/run does at every start, to the"
           " port its own server listens on)\n";
    out << "  orders the client sends arrive in: " << r.upload.folder << "/asztalos/\n";
    out << "  picture server root: " << r.pictureRootFolder << '\n';
    out << "  update signing key (PEM, keep it here): " << r.privateKeyPath << '\n';
    out << "Catalogue versions: materials " << r.materialsVersion << ", Forest " << r.forestVersion << '\n';
    out << "Log in with:\n";
    out << "  Hűségkártya száma: " << r.cardNumber << '\n';
    // The passwords are shown in plain text, as a demo user has no other way to learn them.
    for (const w58admin::DemoUser& u : r.users)
        out << "  user " << u.id << " (" << u.name << ") password: " << u.password << '\n';
    out << "  (the client logs in as the active user with the lowest id)\n";
    out << "  (a password changed in the client since replaces the one above: `w58admin check-passwords`"
           " tells)\n";
    return 0;
}

const w58admin::RegisterCommand demoCommand(
    u"demo"_s,
    u"demo DIR [--server DIR] [--force] [--card NUMBER] [--ftp-host HOST[:PORT]] [--picture-url URL]"_s,
    Demo);

} // namespace
