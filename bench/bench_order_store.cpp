// Writing the order store of a job with 2,000 lines spread over its tables, against the same rows
// copied with INSERT ... SELECT in one transaction on this process's own connection, paired in the
// same run. Every side writes a fresh copy of the template. Meaningful in a Release build.
#include "DB_DatabaseConnection.h"
#include "DB_DatabaseFunctions.h"
#include "W58Demo.h"
#include "W58OrderStore.h"
#include "W58Platform.h"
#include "W58RunValues.h"
#include "tables/W58Schema.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace w58::common;
using namespace w58::store;

using namespace Qt::StringLiterals;

namespace {

// Odd, so that Median's index 11 / 2 = 5 is the true middle.
constexpr int Runs = 11;

// A table and how many rows BuildJob gives it. The name is a plain UTF-16 pointer because a
// QString could not stand in the constexpr array.
struct Lines
{
    const char16_t* table;
    int count;
};

// 2,000 lines: 100 cabinets with two frames each, 10 front orders with 14 items each.
constexpr Lines JobLines[] = {
    {u"w58_b_basic_elemsor", 300},
    {u"w58_b_basic_szabott_lapok", 500},
    {u"w58_b_basic_szabott_munkalapok", 150},
    {u"w58_b_basic_szalas_darabok", 150},
    {u"w58_b_basic_ecorgan_termekek", 150},
    {u"w58_b_basic_forest_termekek", 150},
    {u"w58_b_basic_raktari_fogok", 100},
    {u"w58_b_basic_munkalap_toresek", 50},
    {u"w58_b_basic_szabadaras_tetelek", 100},
};
// JobLines adds up to 1,650 rows; 100 * 2 frames, 10 front orders and 10 * 14 items bring 350
// more, 2,000 in all. The framed cabinets are the first of the 300 elemsor rows, so this number
// must not exceed that count.
constexpr int FramedCabinets = 100;
constexpr int FramesEach = 2;
constexpr int FrontOrders = 10;
constexpr int ItemsEach = 14;

// Points at the connection owned by main, which sets it before the first call of Scalar,
// InsertLine or BuildJob; these use it unchecked.
TDatabaseConnection* g_db = nullptr;

// The first column of the first row, or an empty string when there is no row, which toInt turns
// into 0.
QString Scalar(const QString& statement, const QStringList& values = {})
{
    const auto rows = g_db->Execute(statement, values, true).rows;
    return rows.isEmpty() ? QString() : rows.first().value(0);
}

// A row with every column filled the way the windows fill them: amounts with a decimal comma or
// point, codes, texts; the links as given.
QString InsertLine(const QString& table, const QHash<QString, QString>& links, int n)
{
    // The table must be in the schema, as the result is used unchecked. The position i also counts
    // skipped columns. In text columns every third position gets a name and the others an amount:
    // n = 10, i = 4 gives 10 * 7 % 9000 + 4 = 74 and "74,04". Other types get (n + i) % 50, here
    // 14.
    const w58::store::TableDef* def = w58::store::FindTable(table);
    QStringList columns;
    QStringList values;
    int i = 0;
    for (const w58::store::Column& c : def->columns) {
        const QString name = w58::store::ToQString(c.name);
        ++i;
        // Left out of the insert, so the table fills them itself. The copy later selects active=1,
        // so that column's default decides whether the rows are found.
        if (c.type == w58::store::ColumnType::Id || c.type == w58::store::ColumnType::Active)
            continue;
        columns << name;
        // Links win over generated values, and a link whose column the table lacks is ignored; so
        // one ofJob map can serve tables with different link columns.
        if (links.contains(name))
            values << links.value(name);
        else if (c.type == w58::store::ColumnType::Text)
            values << (i % 3 ? u"%1,%2"_s.arg(n * 7 % 9000 + i).arg(i % 100, 2, 10, QChar(u'0'))
                             : u"Bükk bútorlap %1"_s.arg(n));
        else
            values << QString::number((n + i) % 50);
    }
    QStringList marks(columns.size(), u"?"_s);
    g_db->Execute(u"insert into %1 (%2) values (%3)"_s.arg(table, columns.join(u','), marks.join(u',')),
                  values, false);
    // SQLite keeps this value per connection, so it must be read on the connection that inserted,
    // before its next insert.
    return Scalar(u"select last_insert_rowid()"_s);
}

// Writes the job in one transaction, parents before children because a child needs its parent's
// id, and returns the quote's id. The running n makes the generated values vary from row to row.
QString BuildJob()
{
    g_db->Execute(u"begin"_s, {}, false);
    // basic_munka_id stays 0 here; the link runs the other way, through arajanlat_id in the job
    // row, and CopyStatements finds the job by that.
    g_db->Execute(u"insert into w58_arajanlat (megrendelo_neve, megrendelo_telefonszama, rogzitette, "
                  "rogzites_ideje, arajanlat_tipus, statusza, munka_mappa_id, basic_munka_id) values ('Nagy "
                  "Konyha Kft.', '+36 1 555 0000', 1, '2024.12.10. 09:00', 1, 0, 0, 0)"_s,
                  {}, false);
    const QString quote = Scalar(u"select last_insert_rowid()"_s);
    const QString job = InsertLine(u"w58_b_basic_munka"_s, {{u"arajanlat_id"_s, quote}}, 1);
    const QHash<QString, QString> ofJob{{u"basic_munka_id"_s, job}, {u"arajanlat_id"_s, quote}};
    InsertLine(u"w58_b_basic_arajanlaton_szerepel"_s, ofJob, 1);
    InsertLine(u"w58_b_basic_automatikusan_szamolt"_s, ofJob, 1);
    int n = 0;
    for (const Lines& lines : JobLines) {
        for (int i = 0; i < lines.count; ++i) {
            const QString id = InsertLine(QString::fromUtf16(lines.table), ofJob, ++n);
            // Comparing with a string_view compares the text; two plain pointers would compare
            // addresses.
            if (lines.table == std::u16string_view(u"w58_b_basic_elemsor") && i < FramedCabinets)
                for (int f = 0; f < FramesEach; ++f)
                    InsertLine(u"w58_b_basic_elemsor_alukeret"_s, {{u"basic_elemsor_id"_s, id}}, ++n);
        }
    }
    for (int o = 0; o < FrontOrders; ++o) {
        const QString order = InsertLine(u"w58_r_quellan_megrendelesek"_s, ofJob, ++n);
        for (int i = 0; i < ItemsEach; ++i)
            InsertLine(u"w58_r_quellan_megrendeles_tetelei"_s, {{u"quellan_megrendeles_id"_s, order}}, ++n);
    }
    g_db->Execute(u"commit"_s, {}, false);
    return quote;
}

// The same copy by INSERT ... SELECT, one statement a table: the decimal columns' first comma made
// a point and the listed item columns "0" when empty, as the order store wants them. The order
// store is attached as "o"; materials names the schema of the materials catalogue.
QStringList CopyStatements(const QString& quote, const QString& materials)
{
    const QString job =
        Scalar(u"select basic_munka_id from w58_b_basic_munka where active=1 and arajanlat_id=?"_s, {quote});
    // Tables that need something other than the job's id as their filter. Frames and front-order
    // items are selected through their parents' ids; a table not listed gets the default condition
    // further down.
    const QHash<QString, QString> conditions{
        {u"w5_info"_s, u"info_id=1"_s},
        {u"w5_arajanlat"_s, u"arajanlat_id=%1"_s.arg(quote)},
        {u"w5_b_basic_munka"_s, u"active=1 and basic_munka_id=%1"_s.arg(job)},
        {u"w5_b_basic_elemsor_alukeret"_s,
         u"active=1 and basic_elemsor_id in (select basic_elemsor_id from main.w58_b_basic_elemsor where "
         "active=1 and basic_munka_id=%1)"_s.arg(job)},
        {u"w5_r_quellan_megrendeles_tetelei"_s,
         u"active=1 and quellan_megrendeles_id in (select quellan_megrendeles_id from "
         "main.w58_r_quellan_megrendelesek where active=1 and basic_munka_id=%1)"_s.arg(job)},
    };
    QStringList statements;
    for (const w58::store::OrderStoreTable& t : w58::store::OrderStoreTables()) {
        // The same list gives the insert's columns and, in the same order, the select's
        // expressions, so values and columns stay matched by position.
        const QStringList columns = t.WrittenColumns();
        const QSet<QString>& decimals = w58::online::DecimalColumns(t.name);
        const bool items = t.name == u"w5_r_quellan_megrendeles_tetelei";
        QStringList expressions;
        for (const QString& c : columns) {
            QString e = c;
            // A column the source table does not have is written as the text 0.
            if (t.source->IndexOf(c) < 0)
                e = u"'0'"_s;
            // instr gives the position of the first comma, and the text on either side is joined
            // with a point: in "120000,00" it is 7, giving "120000" || '.' || "00". Later commas
            // stay, and a value without one passes unchanged.
            if (decimals.contains(c))
                e = u"CASE WHEN instr(%1,',')>0 THEN "
                    u"substr(%1,1,instr(%1,',')-1)||'.'||substr(%1,instr(%1,',')+1) "
                    "ELSE %1 END"_s.arg(c);
            // Comes after the decimal step because it wraps that expression: an empty value
            // becomes 0, any other still gets its comma changed. NULL is not equal to '' in SQL,
            // so it stays NULL.
            if (items && w58::online::ItemColumnsZeroWhenEmpty().contains(c))
                e = u"CASE WHEN %1='' THEN '0' ELSE %2 END"_s.arg(c, e);
            expressions << e;
        }
        const QString schema = t.name == u"w5_info" ? materials : u"main"_s;
        // The one call fills all six places together, so a percent sign inside an inserted text is
        // not taken for another placeholder.
        statements << u"INSERT INTO o.%1 (%2) SELECT %3 FROM %4.%5 WHERE %6;"_s.arg(
            t.name, columns.join(u','), expressions.join(u','), schema, t.source->Name(),
            conditions.value(t.name, u"active=1 and basic_munka_id=%1"_s.arg(job)));
    }
    return statements;
}

// The copy on this process's own connection: BEGIN .. COMMIT alone, the attach done before.
double CopyInProcess(const QStringList& copy, const QString& target)
{
    // QFile::copy does not overwrite an existing file, so the last run's target has to go first;
    // otherwise its rows would still be there.
    QFile::remove(target);
    QFile::copy(w58::platform::InstallPath(u"EBR.s3db"_s), target);
    DB_DatabaseFunctions::AttachDatabase(target, u"o"_s);
    // SQLite puts off reading an attached file until it is needed. This query forces that first
    // read before the timer starts, so that the time below is that of the transaction.
    Scalar(u"select count(*) from o.sqlite_master"_s);
    QElapsedTimer timer;
    timer.start();
    DB_DatabaseFunctions::RunStatement(u"begin"_s);
    for (const QString& statement : copy)
        DB_DatabaseFunctions::RunStatement(statement);
    DB_DatabaseFunctions::RunStatement(u"commit"_s);
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    // Frees the name o and lets go of the file, which the next run removes and attaches anew.
    DB_DatabaseFunctions::DetachDatabase(u"o"_s);
    return ms;
}

// values must not be empty.
double Best(const std::vector<double>& values)
{
    return *std::min_element(values.begin(), values.end());
}

// Takes a copy, so that sorting leaves the caller's run order alone.
double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir root;
    w58admin::DemoOptions options;
    options.installFolder = root.filePath(u"W58_asztalos"_s);
    options.pictures = false;
    const w58admin::DemoResult demo = w58admin::BuildDemoInstallation(options);
    if (!demo.ok) {
        std::fprintf(stderr, "demo installation failed: %s\n", qPrintable(demo.error));
        return 1;
    }
    qputenv("W58_ASZTALOS_HOME", demo.installFolder.toUtf8());
    TDatabaseConnection db;
    g_db = &db;
    db.Open();
    RunValues().customerCode = u"42"_s;
    const QString quote = BuildJob();

    const QString target = w58::platform::InstallPath(u"rendelesek/copy.s3db"_s);
    // Built once, outside the timed part, with the quote's and job's ids written into the text.
    // The statements need o attached when they run, and the materials schema on the same
    // connection.
    const QStringList inProcess = CopyStatements(quote, u"W58_ALAPANYAG"_s);

    // Interleaved, so that a busy machine slows both sides alike.
    std::vector<double> writer, attaching, copying;
    // Keeps the last run's file for the row count after the loop.
    QString path;
    for (int run = 0; run < Runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        const w58::online::OrderStoreResult result = w58::online::WriteOrderStore(quote);
        writer.push_back(double(timer.nsecsElapsed()) / 1e6);
        if (!result.ok) {
            std::fprintf(stderr, "order store not written: %s\n", qPrintable(result.message));
            return 1;
        }
        path = result.path;
        // One attach of a copy of the template and its first read, part of every order store
        // written; its key is the template's, found by the salt.
        timer.restart();
        // Reopens the store just written to estimate what the attach costs inside WriteOrderStore;
        // the detach is in this time too.
        DB_DatabaseFunctions::AttachDatabase(path, u"k"_s);
        Scalar(u"select count(*) from k.sqlite_master"_s);
        DB_DatabaseFunctions::DetachDatabase(u"k"_s);
        attaching.push_back(double(timer.nsecsElapsed()) / 1e6);
        copying.push_back(CopyInProcess(inProcess, target));
    }

    // Adds up the rows of the order store's tables in a file. Both sides are counted the same way,
    // so the totals can be compared.
    auto rows = [](const QString& file) {
        int count = 0;
        DB_DatabaseFunctions::AttachDatabase(file, u"c"_s);
        for (const w58::store::OrderStoreTable& t : w58::store::OrderStoreTables())
            count += Scalar(u"select count(*) from c.%1"_s.arg(t.name)).toInt();
        DB_DatabaseFunctions::DetachDatabase(u"c"_s);
        return count;
    };
    const int lines = rows(path);
    const int copiedLines = rows(target);
    std::printf("order store of %d rows (%lld bytes), %d paired runs; best / median in ms\n", lines,
                qint64(QFile(path).size()), Runs);
    std::printf("  WriteOrderStore                         %7.1f / %7.1f\n", Best(writer), Median(writer));
    std::printf("    of it one attach and its first read   %7.1f / %7.1f\n", Best(attaching),
                Median(attaching));
    std::printf("  INSERT ... SELECT here, BEGIN..COMMIT    %7.1f / %7.1f (%d rows)\n", Best(copying),
                Median(copying), copiedLines);
    // The attach is taken off because CopyInProcess leaves its own untimed. With medians of 60, 20
    // and 32 ms the ratio is (60 - 20) / 32 = 1.25, so WriteOrderStore would take a quarter longer
    // than the plain copy.
    std::printf("ratio of the medians, WriteOrderStore less the attach against INSERT ... SELECT: %.2f\n",
                (Median(writer) - Median(attaching)) / Median(copying));
    // Times compare only if both sides wrote as much, so differing row counts make the program end
    // with 1. The contents are not compared.
    return copiedLines == lines ? 0 : 1;
}
