/*
 * Keeps the table of commands and runs the one named by the first argument. Static RegisterCommand
 * objects fill the table before Dispatch searches it, in registration order, so the first of two
 * equal names wins. TakeOption and TakeFlag edit the caller's list in place, which leaves the
 * positional arguments behind.
 */
#include "W58AdminCommands.h"

using namespace Qt::StringLiterals;

namespace w58admin {

static QList<Command>& Registry()
{
    // Built on first use, so a static object in another file can register whatever order the files
    // are initialised in.
    static QList<Command> commands;
    return commands;
}

const QList<Command>& Commands()
{
    return Registry();
}

RegisterCommand::RegisterCommand(const QString& name, const QString& usage, CommandFunction run)
{
    Registry().append(Command{name, usage, run});
}

static void PrintUsage(QTextStream& out)
{
    out << "usage: w58admin COMMAND [ARGS]\n";
    for (const Command& c : Registry())
        out << "  w58admin " << c.usage << '\n';
    out.flush();
}

int Dispatch(const QStringList& args, QTextStream& in, QTextStream& out, QTextStream& err)
{
    if (args.isEmpty() || args.first() == u"--help"_s || args.first() == u"help"_s) {
        PrintUsage(args.isEmpty() ? err : out);
        return args.isEmpty() ? 2 : 0;
    }
    for (const Command& c : Registry()) {
        if (c.name == args.first()) {
            CommandContext context{args.mid(1), in, out, err};
            const int rc = c.run(context);
            out.flush();
            err.flush();
            return rc;
        }
    }
    err << "w58admin: unknown command: " << args.first() << '\n';
    PrintUsage(err);
    return 2;
}

QString TakeOption(QStringList& args, const QString& name)
{
    const qsizetype i = args.indexOf(name);
    // A name standing last has no value: it stays in args and the result is empty, as for a
    // missing option.
    if (i < 0 || i + 1 >= args.size())
        return QString();
    const QString value = args.at(i + 1);
    args.remove(i, 2);
    return value;
}

bool TakeFlag(QStringList& args, const QString& name)
{
    return args.removeAll(name) > 0;
}

} // namespace w58admin
