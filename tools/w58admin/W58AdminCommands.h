#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>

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

struct Command
{
    QString name;
    QString usage; // one line: "encipher --phrase PHRASE"
    CommandFunction run;
};

const QList<Command>& Commands();

class RegisterCommand
{
public:
    RegisterCommand(const QString& name, const QString& usage, CommandFunction run);
};

// Runs the command line (args without the program name); returns the exit code.
int Dispatch(const QStringList& args, QTextStream& in, QTextStream& out, QTextStream& err);

// "--name VALUE" from args; empty when missing. Removes both from args.
QString TakeOption(QStringList& args, const QString& name);
bool TakeFlag(QStringList& args, const QString& name);

} // namespace w58admin
