/*
 * Builds the order file for one quote: a copy of a template database is attached to the open
 * connection, filled with the quote's rows from the main store, detached and moved to its final
 * name. WriteOrderStore runs the steps and owns the files, the lock and the transaction, while
 * OrderStoreWriter reads and inserts the rows. A failure inside the writer travels as WriteFailed
 * to WriteOrderStore, which rolls back, detaches, deletes the working file and returns the
 * message. The quote's status in the main store changes only after the finished file is in place.
 */
#include "W58OrderStore.h"

#include "CN_CommonDateFunctions.h"
#include "CN_CommonFunctions.h"
#include "CN_CommonMathFunctions.h"
#include "DB_DatabaseConnection.h"
#include "DB_DatabaseFunctions.h"
#include "W58Platform.h"
#include "W58RunValues.h"
#include "tables/W58Schema.h"

#include <QDir>
#include <QFile>
#include <QHash>

#include <filesystem>
#include <functional>
#include <mutex>
#include <system_error>

using namespace Qt::StringLiterals;
using DB_DatabaseFunctions::StoreError;
using w58::tables::OrderStoreTable;

namespace w58::online {

namespace {

// Goes to the connection's error sink together with the failing statement; the caller of
// WriteOrderStore gets a different sentence through WriteFailed.
const QString OperationFailed = u"Hiba történt a művelet során!"_s;

// The failure has been reported to the store's error sink (or is told by message); the writing
// ends and nothing of it is kept.
struct WriteFailed
{
    // Becomes OrderStoreResult::message unchanged, so it has to be a full sentence fit for the
    // user.
    QString message;
};

// Accepts ASCII digits and nothing else: "1234" passes, while "", "-5", "12a" and "1 2" fail.
// OrderStorePath relies on it because the quote id becomes part of a file name and of a schema
// name.
bool IsWholeNumber(const QString& text)
{
    // Without this test an empty text would pass, since the loop below would find no wrong
    // character.
    if (text.isEmpty())
        return false;
    for (const QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// Goes through UTF-16 so that accented letters in a folder name survive; a narrow string would be
// read in the system's code page on Windows.
std::filesystem::path FileSystemPath(const QString& path)
{
    return std::filesystem::path(QDir::toNativeSeparators(path).toStdU16String());
}

// One order store being written into the attached copy of the template. Every read and every
// insert runs under the connection's lock, which the caller holds.
class OrderStoreWriter
{
public:
    OrderStoreWriter(TDatabaseConnection& db, QString quoteId) : m_db(db), m_quote(std::move(quoteId)) {}

    // The order of the steps matters: the job id found in step 3 selects the rows of every table
    // after it. A throw at any step leaves the earlier inserts to be rolled back by
    // WriteOrderStore.
    void WriteAll()
    {
        // 1. The catalogue versions the order was priced with; the customer id is always 0.
        Write(Table(u"w5_info"), First(Read(Table(u"w5_info"), u"info_id=1"_s, {})));
        // 2. The quote itself, with the status it had before this order.
        const OrderStoreTable& quote = Table(u"w5_arajanlat");
        const QList<QStringList> quoteRows = Read(quote, u"arajanlat_id=?"_s, {m_quote});
        // A missing quote ends the order with its own message, unlike a missing job, which is
        // allowed.
        if (quoteRows.isEmpty())
            throw WriteFailed{u"A kijelölt rendelés nem található, ezért a megrendelés nem készült el."_s};
        Write(quote, quoteRows.first());
        // 3. The first live job of the quote; without one the job number is 0.
        const OrderStoreTable& job = Table(u"w5_b_basic_munka");
        const QList<QStringList> jobRows = Read(job, u"active=1 and arajanlat_id=?"_s, {m_quote});
        // The id is the first source column of the job row, so the job table's column order must
        // keep it there. With no live job, "0" is bound as basic_munka_id in the reads below, and
        // only rows carrying that number are copied.
        const QString jobId = jobRows.isEmpty() ? u"0"_s : jobRows.first().first();
        if (!jobRows.isEmpty())
            Write(job, jobRows.first());

        const QString ofJob = u"active=1 and basic_munka_id=?"_s;
        // At most one row is copied from each of these two tables; further matches are ignored and
        // no match is not an error.
        for (QStringView single : {u"w5_b_basic_arajanlaton_szerepel", u"w5_b_basic_automatikusan_szamolt"}) {
            const OrderStoreTable& t = Table(single);
            const QList<QStringList> rows = Read(t, ofJob, {jobId});
            if (!rows.isEmpty())
                Write(t, rows.first());
        }
        WriteEvery(Table(u"w5_b_basic_ecorgan_termekek"), ofJob, {jobId});
        // Each cabinet row followed at once by its aluminium frames.
        const OrderStoreTable& frames = Table(u"w5_b_basic_elemsor_alukeret");
        // The callback receives the cabinet's id and uses it to select that cabinet's frames, so
        // frames are found through their cabinet and not through the job.
        WriteEvery(Table(u"w5_b_basic_elemsor"), ofJob, {jobId}, [&](const QString& cabinetId) {
            WriteEvery(frames, u"active=1 and basic_elemsor_id=?"_s, {cabinetId});
        });
        for (QStringView lines :
             {u"w5_b_basic_forest_termekek", u"w5_b_basic_munkalap_toresek", u"w5_b_basic_raktari_fogok",
              u"w5_b_basic_szabadaras_tetelek", u"w5_b_basic_szabott_lapok", u"w5_b_basic_szabott_munkalapok",
              u"w5_b_basic_szalas_darabok"})
            WriteEvery(Table(lines), ofJob, {jobId});
        // Each front order followed at once by its items.
        const OrderStoreTable& items = Table(u"w5_r_quellan_megrendeles_tetelei");
        WriteEvery(Table(u"w5_r_quellan_megrendelesek"), ofJob, {jobId}, [&](const QString& orderId) {
            WriteEvery(items, u"active=1 and quellan_megrendeles_id=?"_s, {orderId});
        });
    }

private:
    static const OrderStoreTable& Table(QStringView name)
    {
        // A name the schema doesn't know ends the whole order instead of skipping the table, so a
        // misspelt name can't produce a file that lacks a part.
        const OrderStoreTable* t = w58::tables::FindOrderStoreTable(name);
        if (!t)
            throw WriteFailed{OrderNotWrittenMessage()};
        return *t;
    }

    // Gives an empty list when there are no rows. Write then fills the sourced columns of w5_info
    // with empty text, so the row is inserted even if the main store has none.
    static QStringList First(const QList<QStringList>& rows) { return rows.value(0); }

    // The source columns of an order-store table: its written columns, each read from the
    // same-named column of the main-store table. The customer id of w5_info has no source.
    static QStringList SourceColumns(const OrderStoreTable& t)
    {
        // Keeps the order of WrittenColumns. Write walks the same columns with the same IndexOf
        // test and takes the values by position, so the two must change together.
        QStringList columns;
        for (const QString& c : t.WrittenColumns())
            if (t.source->IndexOf(c) >= 0)
                columns.append(c);
        return columns;
    }

    // The source rows in the order the store returns them (none is asked for); a failed read
    // ends the writing, so a half order is never sent.
    QList<QStringList> Read(const OrderStoreTable& t, const QString& condition, const QStringList& values)
    {
        // These names are joined into the statement as text, while the values of the condition are
        // bound to its "?" marks.
        const QStringList columns = SourceColumns(t);
        const QString statement = u"select "_s + columns.join(u',') + u" from "_s + t.source->Name() +
                                  u" where "_s + condition + u';';
        QStringList flat;
        try {
            m_db.ExecuteFlat(statement, values, flat);
        } catch (const StoreError&) {
            // Reported here, where the statement is still at hand; the WriteFailed thrown next
            // carries only the message for the user.
            m_db.ReportError(OperationFailed, statement, TDatabaseConnection::Severity::Error);
            throw WriteFailed{OrderNotWrittenMessage()};
        }
        QList<QStringList> rows;
        // The result arrives as one flat list and is cut into rows of n values: with 3 columns and
        // 6 values, the rows start at 0 and 3. The table must have at least one source column,
        // because n is also a divisor.
        const qsizetype n = columns.size();
        rows.reserve(flat.size() / n);
        for (qsizetype i = 0; i + n <= flat.size(); i += n)
            rows.append(flat.mid(i, n));
        return rows;
    }

    // One insert for the row, each value as text: decimal columns with their first comma made a
    // point, the listed item columns "0" when empty.
    void Write(const OrderStoreTable& t, const QStringList& source)
    {
        const QStringList columns = t.WrittenColumns();
        const QSet<QString>& decimals = DecimalColumns(t.name);
        const bool items = t.name == u"w5_r_quellan_megrendeles_tetelei";
        QStringList values;
        values.reserve(columns.size());
        // Index into source, moved on only by columns that have a source. If the columns are A, B,
        // C and A has none, A gets "0", B takes source[0] and C takes source[1].
        qsizetype next = 0;
        for (const QString& c : columns) {
            if (t.source->IndexOf(c) < 0) { // w5_info.megrendelo_id
                values.append(u"0"_s);
                continue;
            }
            QString value = source.value(next++);
            if (decimals.contains(c))
                value = CN_CommonMathFunctions::CommaToPoint(value);
            // Tested after the comma conversion, because some columns are in both lists,
            // terulet_falcolas for one. The table check keeps a column of the same name in another
            // table untouched.
            if (items && value.isEmpty() && ItemColumnsZeroWhenEmpty().contains(c))
                value = u"0"_s;
            values.append(value);
        }
        // An empty result from InsertRecord is taken as a failed insert, and one failed row gives
        // up the whole order.
        if (DB_DatabaseFunctions::InsertRecord(t.name, columns, values).isEmpty())
            throw WriteFailed{OrderNotWrittenMessage()};
    }

    // Every row of the condition; `after` runs after each row with the row's id (its first
    // written column).
    void WriteEvery(const OrderStoreTable& t, const QString& condition, const QStringList& values,
                    const std::function<void(const QString&)>& after = {})
    {
        // Read has collected all the rows before the first insert, so the inserts and the nested
        // reads made by `after` don't run in the middle of this query.
        for (const QStringList& row : Read(t, condition, values)) {
            Write(t, row);
            if (after)
                after(row.value(0));
        }
    }

    // Used for the reads and the error reports; the inserts go through DB_DatabaseFunctions, which
    // is not handed this connection.
    TDatabaseConnection& m_db;
    const QString m_quote;
};

// For clean-up after a failure. A StoreError is swallowed so that the first failure's message
// survives and the remaining clean-up steps still run.
void RunQuietly(const QString& statement)
{
    try {
        DB_DatabaseFunctions::RunStatement(statement);
    } catch (const StoreError&) {
    }
}

} // namespace

// An empty result means the inputs were refused. Quote "1234" and customer code 56 give "<date
// stamp>_asztalos_56-1234.s3db" in the rendelesek folder, so a repeated order on the same day has
// the same path and replaces the earlier file.
QString OrderStorePath(const QString& quoteId, const QString& customerCode, const QDate& date)
{
    const qint64 code = CN_CommonMathFunctions::TextToInteger(customerCode);
    // Customer code 0 is accepted; only negative codes are refused.
    if (!IsWholeNumber(quoteId) || code < 0 || !date.isValid())
        return QString();
    const QString name = CN_CommonDateFunctions::DateStamp(date.startOfDay()) + u"_asztalos_"_s +
                         QString::number(code) + u'-' + quoteId + u".s3db"_s;
    return platform::InstallPath(u"rendelesek/"_s + name);
}

// Uses the customer code of the running program and today's date; the overload below takes both as
// arguments.
OrderStoreResult WriteOrderStore(const QString& quoteId)
{
    return WriteOrderStore(quoteId, RunValues().customerCode, QDate::currentDate());
}

// The checks come first, so a missing template, a bad id or a closed store is refused before any
// file or folder is created.
OrderStoreResult WriteOrderStore(const QString& quoteId, const QString& customerCode, const QDate& date)
{
    OrderStoreResult result;
    const QString templatePath = platform::InstallPath(tables::OrderStoreTemplateFileName());
    if (!QFile::exists(templatePath)) {
        result.message = MissingTemplateMessage();
        return result;
    }
    const QString path = OrderStorePath(quoteId, customerCode, date);
    TDatabaseConnection* db = TDatabaseConnection::Instance();
    // An empty path is OrderStorePath's refusal. Passing this test also guarantees that quoteId is
    // digits only, which the schema name below depends on.
    if (path.isEmpty() || !db || !db->IsOpen()) {
        result.message =
            u"A megrendelés nem készíthető el: a rendelés sorszáma vagy a vevőkód érvénytelen."_s;
        return result;
    }
    if (!platform::EnsureFolder(platform::InstallPath(u"rendelesek"_s))) {
        result.message = u"A(z) %1 mappa nem hozható létre, ezért a megrendelés nem készült el."_s.arg(
            QDir::toNativeSeparators(platform::InstallPath(u"rendelesek"_s)));
        return result;
    }

    // Written beside its final name and moved there only when complete: a failed order leaves
    // no half-written store, and an earlier order store of the same day stays until then.
    const QString work = path + u".tmp"_s;
    // Quote "1234" gives the schema basic_1234. The name is pasted into the detach statement as
    // text, which is sound only because quoteId has been checked to be digits.
    const QString schema = u"basic_"_s + quoteId;
    // Removes the working file and the rollback journal SQLite keeps beside it under the same name
    // plus "-journal". Once the file has been attached, call this only after the detach, since
    // Windows refuses to delete an open file. Files that don't exist do no harm.
    auto discard = [&] {
        QFile::remove(work);
        QFile::remove(work + u"-journal"_s);
    };
    try {
        discard(); // a journal left by a crash would be played back into the fresh copy
        // A copy that breaks off may leave part of a file behind, which the handler removes.
        CN_CommonFunctions::CopyFileContents(templatePath, work);
    } catch (const CN_CommonFunctions::FileError& error) {
        discard();
        result.message = error.message() + u" A megrendelés nem készült el."_s;
        return result;
    }

    {
        // No statement of another thread comes between the attach and the detach.
        std::unique_lock lock(db->Lock());
        // The two flags tell the handler below what to undo. A failed attach leaves both false, a
        // failed begin only `attached` true, a failed insert or commit both true, and a failed
        // detach only `attached` true, so the detach is tried once more.
        bool attached = false;
        bool inTransaction = false;
        try {
            try {
                DB_DatabaseFunctions::AttachDatabase(work, schema);
                attached = true;
                // One transaction for every row: each insert alone would wait for the disk.
                DB_DatabaseFunctions::RunStatement(u"begin"_s);
                inTransaction = true;
            } catch (const StoreError& error) {
                db->ReportError(OperationFailed, error.statement(), TDatabaseConnection::Severity::Error);
                throw WriteFailed{OrderNotWrittenMessage()};
            }
            OrderStoreWriter(*db, quoteId).WriteAll();
            try {
                // The commit must come before the detach, because SQLite won't detach a database
                // inside a transaction. The detach in turn closes the file, so that it can be
                // renamed below.
                DB_DatabaseFunctions::RunStatement(u"commit"_s);
                inTransaction = false;
                DB_DatabaseFunctions::DetachDatabase(schema);
                attached = false;
            } catch (const StoreError& error) {
                db->ReportError(OperationFailed, error.statement(), TDatabaseConnection::Severity::Error);
                throw WriteFailed{OrderNotWrittenMessage()};
            }
        } catch (const WriteFailed& failure) {
            // Rollback first, then detach, for the same reason as on the successful path.
            if (inTransaction)
                RunQuietly(u"rollback"_s);
            if (attached)
                RunQuietly(u"detach database "_s + schema);
            // Released by hand because the connection is no longer needed; deleting the files
            // doesn't have to hold up other threads.
            lock.unlock();
            discard();
            result.message = failure.message;
            return result;
        }
    }

    std::error_code renamed;
    // Replaces an existing file at the target, which QFile::rename would refuse to do. Both names
    // are in the same folder, so nothing is copied between drives. The error_code form reports a
    // failure in `renamed` instead of throwing.
    std::filesystem::rename(FileSystemPath(work), FileSystemPath(path), renamed);
    if (renamed) {
        discard();
        result.message = u"A(z) %1 fájl nem írható, ezért a megrendelés nem készült el."_s.arg(
            QDir::toNativeSeparators(path));
        return result;
    }

    // Ordered once the order store exists, whatever becomes of the upload.
    DB_DatabaseFunctions::UpdateRecords(u"w58_arajanlat"_s, {u"statusza"_s}, {u"1"_s}, u"arajanlat_id=?"_s,
                                        {quoteId});
    // The one place where ok is set to true; every earlier return hands back a message instead.
    result.ok = true;
    result.path = path;
    return result;
}

// Keyed by the order-store table's name, because the same column name may need the conversion in
// one table and not in another. A table without an entry gets the empty set, and its values are
// written as they were read. A new decimal column has to be added here, or its comma stays in the
// order file.
const QSet<QString>& DecimalColumns(const QString& orderStoreTable)
{
    // clang-format off
    static const QHash<QString, QSet<QString>> decimals{
        {u"w5_b_basic_munka"_s, {
            u"teljes_netto_ar"_s, u"teljes_brutto_ar"_s, u"terheltsegi_ar"_s, u"uvegezendo_negyzetmeter"_s,
            u"uvegezes_egysegara"_s, u"uvegezes_ara"_s, u"uvegezes_egysegara_ajanlott"_s,
            u"uvegezes_ara_ajanlott"_s}},
        {u"w5_b_basic_arajanlaton_szerepel"_s, {
            u"dekorozas"_s, u"vizveto"_s, u"vizveto_vegzarok"_s, u"labazati_vizveto"_s,
            u"munkalap_osszemaras"_s, u"egymed_mosi_maras"_s, u"ketmed_mosi_maras"_s, u"fozolap_maras"_s,
            u"szokli"_s, u"parkanylec"_s, u"fenylec"_s, u"egys_dekorozas"_s, u"egys_vizveto"_s,
            u"egys_vizveto_vegzarok"_s, u"egys_labazati_vizveto"_s, u"egys_munkalap_osszemaras"_s,
            u"egys_egymed_mosi_maras"_s, u"egys_ketmed_mosi_maras"_s, u"egys_fozolap_maras"_s,
            u"egys_szokli"_s, u"egys_parkanylec"_s, u"egys_fenylec"_s, u"vizveto_sarok"_s,
            u"egys_vizveto_sarok"_s, u"ar_dekorozas"_s, u"ar_vizveto"_s, u"ar_vizveto_vegzarok"_s,
            u"ar_labazati_vizveto"_s, u"ar_vizveto_sarok"_s, u"ar_munkalap_osszemaras"_s,
            u"ar_egymed_mosi_maras"_s, u"ar_ketmed_mosi_maras"_s, u"ar_fozolap_maras"_s, u"ar_szokli"_s,
            u"ar_parkanylec"_s, u"ar_fenylec"_s, u"egys_t_toldo"_s, u"ar_t_toldo"_s, u"egys_fordito"_s,
            u"ar_fordito"_s, u"egys_mlap_vegzaro_fem"_s, u"ar_mlap_vegzaro_fem"_s, u"vinklivas"_s,
            u"egys_vinklivas"_s, u"ar_vinklivas"_s, u"egys_munkalap_tores"_s, u"ar_munkalap_tores"_s,
            u"lampatarto"_s, u"egys_lampatarto"_s, u"ar_lampatarto"_s, u"parkanylec_szereles"_s,
            u"egys_parkanylec_szereles"_s, u"ar_parkanylec_szereles"_s, u"fenylec_szereles"_s,
            u"egys_fenylec_szereles"_s, u"ar_fenylec_szereles"_s, u"egys_spot_maras"_s, u"ar_spot_maras"_s,
            u"netto_beszerzesi_ar"_s, u"netto_eladasi_ar"_s}},
        {u"w5_b_basic_automatikusan_szamolt"_s, {
            u"dekorozas"_s, u"vizveto"_s, u"vizveto_vegzarok"_s, u"labazati_vizveto"_s,
            u"munkalap_osszemaras"_s, u"egymed_mosi_maras"_s, u"ketmed_mosi_maras"_s, u"fozolap_maras"_s,
            u"szokli"_s, u"parkanylec"_s, u"fenylec"_s, u"vizveto_sarok"_s}},
        {u"w5_b_basic_elemsor"_s, {
            u"alap_brutto_ar"_s, u"emelt_brutto_ar"_s, u"kedvezmenyes_brutto_ar"_s,
            u"uvegezendo_negyzetmeter"_s, u"netto_beszerzesi_ar"_s, u"netto_eladasi_ar"_s, u"fioktipus"_s}},
        {u"w5_b_basic_elemsor_alukeret"_s, {u"netto_beszerzesi_ar"_s}},
        {u"w5_b_basic_forest_termekek"_s, {u"mennyiseg"_s}},
        {u"w5_b_basic_szabadaras_tetelek"_s, {
            u"netto_ertek"_s, u"brutto_ertek"_s, u"kedvezmenyes_netto_ertek"_s, u"kedvezmenyes_brutto_ertek"_s}},
        {u"w5_b_basic_szabott_lapok"_s, {
            u"butorlap_terulete"_s, u"butorlap_erteke"_s, u"butorlap_egysegara"_s, u"elzaro1_hossza"_s,
            u"elzaro1_egysegara"_s, u"elzaro1_erteke"_s, u"elzaro2_hossza"_s, u"elzaro2_egysegara"_s,
            u"elzaro2_erteke"_s, u"tetel_brutto_erteke"_s, u"netto_beszerzesi_ar"_s, u"netto_eladasi_ar"_s}},
        {u"w5_b_basic_szabott_munkalapok"_s, {
            u"munkalap_egysegara"_s, u"elzaro_hossza"_s, u"munkalap_erteke"_s, u"elzaras_erteke"_s,
            u"csak_a_munkalap_erteke"_s, u"kedv_ar_elzaras"_s, u"kedv_ar_csak_a_munkalap"_s,
            u"kedv_ar_munkalap"_s, u"netto_beszerzesi_ar"_s, u"netto_eladasi_ar"_s}},
        {u"w5_b_basic_szalas_darabok"_s, {u"hossz"_s}},
        {u"w5_r_quellan_megrendelesek"_s, {
            u"rendeleskor_osszes_besz_ar"_s, u"rendeleskor_osszes_elad_ar"_s, u"terulet_szeria"_s,
            u"terulet_uveges"_s, u"terulet_egyedi"_s, u"terulet_egyedi_uveges"_s, u"terulet_g_szeria"_s,
            u"terulet_g_uveges"_s, u"terulet_g_egyedi"_s, u"terulet_g_egyedi_uveges"_s, u"terulet_falcolas"_s,
            u"terulet_g_falcolas"_s, u"netto_beszerzesi_ar"_s, u"netto_eladasi_ar"_s}},
        {u"w5_r_quellan_megrendeles_tetelei"_s, {
            u"rendelt_mennyiseg"_s, u"rendeleskor_besz_ar"_s, u"rendeleskor_elad_ar"_s,
            u"tetel_brutto_beszerzesi_ara"_s, u"tetel_brutto_eladasi_ara"_s, u"terulet"_s,
            u"panthelymarasokert_fizetni_kell"_s, u"terulet_szeria"_s, u"terulet_uveges"_s,
            u"terulet_egyedi"_s, u"terulet_egyedi_uveges"_s, u"terulet_g_szeria"_s, u"terulet_g_uveges"_s,
            u"terulet_g_egyedi"_s, u"terulet_g_egyedi_uveges"_s, u"terulet_falcolas"_s,
            u"terulet_g_falcolas"_s}},
    };
    // clang-format on
    static const QSet<QString> none;
    // Looked up with constFind because the function returns a reference: value() would give a
    // temporary copy that is gone by the time the caller uses it.
    const auto it = decimals.constFind(orderStoreTable);
    return it == decimals.constEnd() ? none : *it;
}

// Applied by Write to w5_r_quellan_megrendeles_tetelei alone. An empty value in an item column not
// listed here is inserted as empty text.
const QSet<QString>& ItemColumnsZeroWhenEmpty()
{
    static const QSet<QString> columns{u"egyedi_meret"_s,
                                       u"panthelymarasok_szama"_s,
                                       u"panthelymarasokert_fizetni_kell"_s,
                                       u"garanciaban_kerve"_s,
                                       u"nem_lesz_marasminta_rajta_mert_kicsi"_s,
                                       u"terulet_falcolas"_s,
                                       u"terulet_g_falcolas"_s,
                                       u"falcolassal"_s};
    return columns;
}

// Shows the full path the template was looked for under, so the user can see which file has to be
// supplied.
QString MissingTemplateMessage()
{
    return QDir::toNativeSeparators(platform::InstallPath(tables::OrderStoreTemplateFileName())) +
           u" fájl hiányzik, ezért a megrendelés nem készült el. Kérje e-mailben!"_s;
}

// Shared by the schema, read, insert, attach and commit failures. Its claim that the order's
// status has not changed holds because WriteOrderStore updates the status only after the rename;
// keep that order.
QString OrderNotWrittenMessage()
{
    return u"A megrendelést nem sikerült elkészíteni, ezért nem lett elküldve. A rendelés állapota nem "
           u"változott, kérem próbálja újra!"_s;
}

} // namespace w58::online
