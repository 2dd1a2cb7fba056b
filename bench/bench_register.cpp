// A register of 100,000 quotes: refilling lister 1 for each typed filter character, against the same
// statement run by the sqlcipher command line on the same file in the same run (its own timer, so
// neither the process start nor the key derivation is counted).
#include "DB_DatabaseConnection.h"
#include "DB_DatabaseFunctions.h"
#include "W58RegisterRules.h"
#include "tables/W58Schema.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

const QString Key = u"bench-register-key"_s;
constexpr int Quotes = 100000;
const QStringList Names{u"Kovács"_s,  u"Kiss"_s,  u"Nagy"_s,    u"Tóth"_s,   u"Szabó"_s,
                        u"Horváth"_s, u"Varga"_s, u"Kelemen"_s, u"Molnár"_s, u"Németh"_s};

// The statement with the filter value written in, for the command line only (the program binds it).
QString Literal(const QString& statement, const QString& value)
{
    QString quoted = value;
    quoted.replace(u"'"_s, u"''"_s);
    QString text = statement;
    text.replace(u"like ?"_s, u"like '"_s + quoted + u'\'');
    return text;
}

double CommandLineMs(const QString& file, const QString& statement)
{
    QProcess cli;
    cli.start(u"sqlcipher"_s, {file});
    cli.waitForStarted();
    QString key = Key;
    // The same page cache as the program, the statement run twice (the second run warm, like the
    // program's refills), its rows written nowhere.
    cli.write((u"PRAGMA key='"_s + key +
               u"';\nPRAGMA cache_size = -65536;\n.output /dev/null\n.timer on\n"_s + statement + u"\n"_s +
               statement + u"\n"_s)
                  .toUtf8());
    cli.closeWriteChannel();
    cli.waitForFinished(60000);
    static const QRegularExpression timer(u"Run Time: real ([0-9.]+)"_s);
    const QString out = QString::fromUtf8(cli.readAllStandardOutput());
    double best = 0;
    for (auto it = timer.globalMatch(out); it.hasNext();)
        best = it.next().captured(1).toDouble() * 1000.0; // the last one is the statement's
    return best;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString file = dir.filePath(u"w58.s3db"_s);
    TDatabaseConnection db;
    db.OpenWithKey(file, Key, false);
    DB_DatabaseFunctions::RunStatement(u"begin"_s);
    for (const QString& s : w58::tables::SchemaStatements(w58::tables::StoreFile::Main))
        DB_DatabaseFunctions::RunStatement(s);
    DB_DatabaseFunctions::InsertRecord(u"w58_users"_s, {u"user_name"_s, u"pwd"_s},
                                       {u"Üzletvezető"_s, u"X"_s});
    const QStringList columns{
        u"megrendelo_neve"_s, u"megrendelo_telefonszama"_s, u"megrendelo_cime"_s, u"rogzitette"_s,
        u"rogzites_ideje"_s,  u"arajanlat_tipus"_s,         u"statusza"_s,        u"rendelesszam"_s,
        u"munka_mappa_id"_s,  u"basic_munka_id"_s};
    for (int i = 0; i < Quotes; ++i) {
        DB_DatabaseFunctions::InsertRecord(u"w58_arajanlat"_s, columns,
                                           {Names.at(i % Names.size()) + u' ' + QString::number(i),
                                            u"06 30 123 4567"_s, QString(), u"1"_s, u"2009.03.05. 14:07"_s,
                                            u"1"_s, QString::number(i % 3 == 0), QString(), u"0"_s, u"0"_s});
    }
    DB_DatabaseFunctions::RunStatement(u"commit"_s);

    std::printf("register of %d quotes: refill of lister 1 per typed character (best of 5)\n", Quotes);
    const QString typed = u"Kovács 1"_s;
    const QString statement = w58::shell::QuoteListStatement(true);
    for (int n = 1; n <= typed.size(); ++n) {
        const QString filter = typed.left(n);
        const QString value = w58::shell::RegisterFilterValue(filter);
        double best = 1e9;
        int rows = 0;
        for (int r = 0; r < 5; ++r) {
            QElapsedTimer timer;
            timer.start();
            DB_DatabaseFunctions::RefreshLister(1, statement, {value});
            best = std::min(best, double(timer.nsecsElapsed()) / 1e6);
            rows = db.Lister(1)->rowCount();
        }
        double cli = 1e9;
        for (int r = 0; r < 3; ++r)
            cli = std::min(cli, CommandLineMs(file, Literal(statement, value)));
        std::printf("  \"%s\": %6d rows, lister %7.1f ms, command line %7.1f ms, ratio %.2f\n",
                    filter.toUtf8().constData(), rows, best, cli, cli > 0 ? best / cli : 0.0);
    }
    return 0;
}
