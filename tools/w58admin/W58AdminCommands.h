#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>

#include <memory>

class QCoreApplication;

// w58admin's commands. Each command file registers its commands with a static
// W58AdminCommand object; main() dispatches on the first argument.
namespace w58admin {

struct CommandContext
{
    QStringList args; // the arguments after the command name
    QTextStream& in;
    QTextStream& out;
    QTextStream& err;
};

using CommandFunction = int (*)(CommandContext& context);
// The application a command runs in, made before anything else; a command that paints needs a
// GUI one. Without one a command runs in a QCoreApplication.
using ApplicationFactory = std::unique_ptr<QCoreApplication> (*)(int& argc, char** argv);

struct Command
{
    QString name;
    QString usage; // one line: "encipher --phrase PHRASE"
    CommandFunction run;
    ApplicationFactory application = nullptr;
};

const QList<Command>& Commands();

class RegisterCommand
{
public:
    RegisterCommand(const QString& name, const QString& usage, CommandFunction run,
                    ApplicationFactory application = nullptr);
};

// The application for the command line (argv[1] names the command).
std::unique_ptr<QCoreApplication> MakeApplication(int& argc, char** argv);

// Runs the command line (args without the program name); returns the exit code.
int Dispatch(const QStringList& args, QTextStream& in, QTextStream& out, QTextStream& err);

// "--name VALUE" from args; empty when missing. Removes both from args.
QString TakeOption(QStringList& args, const QString& name);
bool TakeFlag(QStringList& args, const QString& name);

} // namespace w58admin
