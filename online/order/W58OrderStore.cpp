#include "W58OrderStore.h"

#include "CN_CommonDateFunctions.h"
#include "CN_CommonFunctions.h"
#include "CN_CommonMathFunctions.h"
#include "DB_DatabaseConnection.h"
#include "DB_DatabaseFunctions.h"
#include "DB_Transaction.h"
#include "W58OrderState.h"
#include "W58Platform.h"
#include "W58RunValues.h"
#include "tables/W58Schema.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QHash>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <mutex>
#include <system_error>
#include <vector>

using namespace w58::common;
using namespace w58::store;

using namespace Qt::StringLiterals;
using DB_DatabaseFunctions::StoreError;
using w58::store::OrderStoreTable;

namespace w58::online {

namespace {

// The failure has been reported to the store's error sink (or is told by message); the writing
// ends and nothing of it is kept.
struct WriteFailed
{
    QString message;
};

bool IsWholeNumber(const QString& text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

std::filesystem::path FileSystemPath(const QString& path)
{
    return std::filesystem::path(QDir::toNativeSeparators(path).toStdU16String());
}

// How one order-store table is filled, worked out once per order: its written columns, the
// select of its source columns, and what each value goes through.
struct TablePlan
{
    enum Treatment : unsigned char { Copied, Decimal, ZeroWhenEmpty, DecimalOrZero, AlwaysZero };

    QString name;
    QStringList columns; // written, in column order
    QString select;      // "select <source columns> from <source> where "
    qsizetype sourceColumns = 0;
    std::vector<Treatment> treatments; // one a written column

    explicit TablePlan(const OrderStoreTable& t) : name(t.name), columns(t.WrittenColumns())
    {
        const QSet<QString>& decimals = DecimalColumns(t.name);
        const bool items = t.name == u"w5_r_quellan_megrendeles_tetelei";
        QStringList sourced;
        for (const QString& c : columns) {
            // Each value comes from the same-named source column; the customer id of w5_info
            // has none and is always 0.
            if (t.source->IndexOf(c) < 0) {
                treatments.push_back(AlwaysZero);
                continue;
            }
            sourced.append(c);
            const bool decimal = decimals.contains(c);
            const bool zero = items && ItemColumnsZeroWhenEmpty().contains(c);
            treatments.push_back(decimal && zero ? DecimalOrZero
                                 : decimal       ? Decimal
                                 : zero          ? ZeroWhenEmpty
                                                 : Copied);
        }
        sourceColumns = sourced.size();
        select = u"select "_s + sourced.join(u',') + u" from "_s + t.source->Name() + u" where "_s;
    }
};

// One order store being written into the attached copy of the template, read from and written
// through the one connection, whose lock the caller holds.
class OrderStoreWriter
{
public:
    // write false: the rows are only read and digested, nothing is inserted (no store attached).
    OrderStoreWriter(TDatabaseConnection& db, QString quoteId, bool write = true)
        : m_db(db), m_quote(std::move(quoteId)), m_write(write)
    {
        for (const OrderStoreTable& t : w58::store::OrderStoreTables())
            m_plans.emplace_back(t);
    }

    // Of every value written so far, table by table and row by row.
    QString Digest() const { return QString::fromLatin1(m_digest.result().toHex()); }

    void WriteAll()
    {
        // The catalogue versions the order was priced with; the customer id is always 0.
        const TablePlan& info = Table(u"w5_info");
        SourceRows versions = Read(info, u"info_id=1"_s, {});
        Write(info, versions, 0);
        // The quote itself, with the status it had before this order.
        if (WriteFirst(Table(u"w5_arajanlat"), u"arajanlat_id=?"_s, {m_quote}).isEmpty())
            throw WriteFailed{u"A kijelölt rendelés nem található, ezért a megrendelés nem készült el."_s};
        // The first live job of the quote; without one the job number is 0.
        QString jobId = WriteFirst(Table(u"w5_b_basic_munka"), u"active=1 and arajanlat_id=?"_s, {m_quote});
        if (jobId.isEmpty())
            jobId = u"0"_s;

        const QString ofJob = u"active=1 and basic_munka_id=?"_s;
        for (QStringView single : {u"w5_b_basic_arajanlaton_szerepel", u"w5_b_basic_automatikusan_szamolt"})
            WriteFirst(Table(single), ofJob, {jobId});
        WriteEvery(Table(u"w5_b_basic_ecorgan_termekek"), ofJob, {jobId});
        // Each cabinet row followed at once by its aluminium frames.
        const TablePlan& frames = Table(u"w5_b_basic_elemsor_alukeret");
        WriteEvery(Table(u"w5_b_basic_elemsor"), ofJob, {jobId}, [&](const QString& cabinetId) {
            WriteEvery(frames, u"active=1 and basic_elemsor_id=?"_s, {cabinetId});
        });
        for (QStringView lines :
             {u"w5_b_basic_forest_termekek", u"w5_b_basic_munkalap_toresek", u"w5_b_basic_raktari_fogok",
              u"w5_b_basic_szabadaras_tetelek", u"w5_b_basic_szabott_lapok", u"w5_b_basic_szabott_munkalapok",
              u"w5_b_basic_szalas_darabok"})
            WriteEvery(Table(lines), ofJob, {jobId});
        // Each front order followed at once by its items.
        const TablePlan& items = Table(u"w5_r_quellan_megrendeles_tetelei");
        WriteEvery(Table(u"w5_r_quellan_megrendelesek"), ofJob, {jobId}, [&](const QString& orderId) {
            WriteEvery(items, u"active=1 and quellan_megrendeles_id=?"_s, {orderId});
        });
    }

private:
    const TablePlan& Table(QStringView name) const
    {
        for (const TablePlan& plan : m_plans)
            if (plan.name == name)
                return plan;
        throw WriteFailed{OrderNotWrittenMessage()};
    }

    // The source rows in the order the store returns them (none is asked for), field by field;
    // a failed read ends the writing, so a half order is never sent.
    struct SourceRows
    {
        QStringList fields;
        qsizetype width = 1;
        qsizetype Count() const { return fields.size() / width; }
        QString Id(qsizetype row) const { return fields.at(row * width); }
    };
    SourceRows Read(const TablePlan& t, const QString& condition, const QStringList& values)
    {
        const QString statement = t.select + condition + u';';
        SourceRows rows;
        rows.width = std::max<qsizetype>(t.sourceColumns, 1);
        try {
            m_db.ExecuteFlat(statement, values, rows.fields);
        } catch (const StoreError&) {
            DB_DatabaseFunctions::ReportFailure(m_db, statement);
            throw WriteFailed{OrderNotWrittenMessage()};
        }
        return rows;
    }

    // One insert for the row (its fields are used up), each value as text: decimal columns with
    // their first comma made a point, the listed item columns "0" when empty. A missing row
    // (w5_info without row 1 of w58_info) is written with empty values.
    void Write(const TablePlan& t, SourceRows& rows, qsizetype row)
    {
        QStringList values;
        values.reserve(t.columns.size());
        qsizetype field = row * rows.width;
        for (const TablePlan::Treatment treatment : t.treatments) {
            if (treatment == TablePlan::AlwaysZero) {
                values.append(u"0"_s);
                continue;
            }
            QString value = field < rows.fields.size() ? std::move(rows.fields[field]) : QString();
            ++field;
            if (treatment == TablePlan::Decimal || treatment == TablePlan::DecimalOrZero) {
                if (const qsizetype comma = value.indexOf(u','); comma >= 0)
                    value[comma] = u'.';
            }
            if ((treatment == TablePlan::ZeroWhenEmpty || treatment == TablePlan::DecimalOrZero) &&
                value.isEmpty())
                value = u"0"_s;
            values.append(std::move(value));
        }
        // Lengths first: no two different rows give the same bytes. The quote's statusza turns 1
        // by the ordering itself, so it tells nothing of a change.
        m_digest.addData(t.name.toUtf8());
        const qsizetype skipped = t.name == u"w5_arajanlat" ? t.columns.indexOf(u"statusza"_s) : -1;
        for (qsizetype i = 0; i < values.size(); ++i) {
            if (i == skipped)
                continue;
            const QByteArray bytes = values.at(i).toUtf8();
            m_digest.addData(QByteArray::number(bytes.size()) + ':');
            m_digest.addData(bytes);
        }
        if (!m_write)
            return;
        // A refused row has been reported by the statement layer, with its statement.
        if (DB_DatabaseFunctions::InsertRecord(m_db, t.name, t.columns, values).isEmpty())
            throw WriteFailed{OrderNotWrittenMessage()};
    }

    // The first row of the condition, if any; its id, or "".
    QString WriteFirst(const TablePlan& t, const QString& condition, const QStringList& values)
    {
        SourceRows rows = Read(t, condition, values);
        if (rows.Count() < 1)
            return QString();
        const QString id = rows.Id(0);
        Write(t, rows, 0);
        return id;
    }

    // Every row of the condition; `after` runs after each row with the row's id (its first
    // written column).
    void WriteEvery(const TablePlan& t, const QString& condition, const QStringList& values,
                    const std::function<void(const QString&)>& after = {})
    {
        SourceRows rows = Read(t, condition, values);
        for (qsizetype row = 0; row < rows.Count(); ++row) {
            const QString id = rows.Id(row);
            Write(t, rows, row);
            if (after)
                after(id);
        }
    }

    TDatabaseConnection& m_db;
    const QString m_quote;
    const bool m_write;
    std::vector<TablePlan> m_plans;
    QCryptographicHash m_digest{QCryptographicHash::Sha256};
};

} // namespace

QString QuoteDigest(const QString& quoteId)
{
    TDatabaseConnection* db = TDatabaseConnection::Instance();
    if (!db || !db->IsOpen())
        return QString();
    std::lock_guard guard(db->Lock());
    try {
        OrderStoreWriter writer(*db, quoteId, false);
        writer.WriteAll();
        return writer.Digest();
    } catch (const WriteFailed&) {
        return QString();
    }
}

QString OrderStorePath(const QString& quoteId, const QString& customerCode, const QDate& date)
{
    const qint64 code = CN_CommonMathFunctions::TextToInteger(customerCode);
    if (!IsWholeNumber(quoteId) || code < 0 || !date.isValid())
        return QString();
    const QString name = CN_CommonDateFunctions::DateStamp(date.startOfDay()) + u"_asztalos_"_s +
                         QString::number(code) + u'-' + quoteId + u".s3db"_s;
    return platform::InstallPath(u"rendelesek/"_s + name);
}

OrderStoreResult WriteOrderStore(const QString& quoteId)
{
    return WriteOrderStore(quoteId, RunValues().customerCode, QDate::currentDate());
}

OrderStoreResult WriteOrderStore(const QString& quoteId, const QString& customerCode, const QDate& date)
{
    OrderStoreResult result;
    const QString templatePath = platform::InstallPath(store::OrderStoreTemplateFileName());
    if (!QFile::exists(templatePath)) {
        result.message = MissingTemplateMessage();
        return result;
    }
    const QString path = OrderStorePath(quoteId, customerCode, date);
    TDatabaseConnection* db = TDatabaseConnection::Instance();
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
    const QString schema = u"basic_"_s + quoteId;
    auto discard = [&] {
        QFile::remove(work);
        QFile::remove(work + u"-journal"_s);
    };
    try {
        discard(); // a journal left by a crash would be played back into the fresh copy
        CN_CommonFunctions::CopyFileContents(templatePath, work);
    } catch (const CN_CommonFunctions::FileError& error) {
        discard();
        result.message = error.message() + u" A megrendelés nem készült el."_s;
        return result;
    }

    QString digest;
    try {
        // Both hold the connection's lock: no statement of another thread comes between the
        // attach and the detach. Left early, the transaction is rolled back before the detach.
        Attachment attached(*db, work, schema);
        {
            // One transaction for every row: each insert alone would wait for the disk.
            Transaction transaction(*db);
            OrderStoreWriter writer(*db, quoteId);
            writer.WriteAll();
            digest = writer.Digest();
            transaction.Commit();
        }
        attached.Detach();
    } catch (const StoreError& error) {
        // Attaching, beginning, committing or detaching failed; a row's failure is a WriteFailed.
        DB_DatabaseFunctions::ReportFailure(*db, error.statement());
        discard();
        result.message = OrderNotWrittenMessage();
        return result;
    } catch (const WriteFailed& failure) {
        discard();
        result.message = failure.message;
        return result;
    }

    try {
        // Ordered and not sent yet, in one transaction with the move into place: a quote marked
        // ordered without its sending record would read as sent, and a kill between the two used
        // to leave exactly that. Left early, the quote and its record stay as they were.
        Transaction marking(*db);
        if (!DB_DatabaseFunctions::UpdateRecords(*db, u"w58_arajanlat"_s, {u"statusza"_s}, {u"1"_s},
                                                 u"arajanlat_id=?"_s, {quoteId}) ||
            !RecordOrderSending(quoteId, path, false, digest))
            throw WriteFailed{OrderNotWrittenMessage()};
        std::error_code renamed;
        std::filesystem::rename(FileSystemPath(work), FileSystemPath(path), renamed);
        if (renamed)
            throw WriteFailed{u"A(z) %1 fájl nem írható, ezért a megrendelés nem készült el."_s.arg(
                QDir::toNativeSeparators(path))};
        marking.Commit();
    } catch (const StoreError& error) {
        // Beginning or committing failed: the order store may be in place, but not ordered.
        DB_DatabaseFunctions::ReportFailure(*db, error.statement());
        discard();
        result.message = OrderNotWrittenMessage();
        return result;
    } catch (const WriteFailed& failure) {
        discard();
        result.message = failure.message;
        return result;
    }

    result.ok = true;
    result.path = path;
    return result;
}

const QHash<QString, QSet<QString>>& DecimalColumnsByTable()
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
    return decimals;
}

const QSet<QString>& DecimalColumns(const QString& orderStoreTable)
{
    static const QSet<QString> none;
    const QHash<QString, QSet<QString>>& decimals = DecimalColumnsByTable();
    const auto it = decimals.constFind(orderStoreTable);
    return it == decimals.constEnd() ? none : *it;
}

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

QString MissingTemplateMessage()
{
    return QDir::toNativeSeparators(platform::InstallPath(store::OrderStoreTemplateFileName())) +
           u" fájl hiányzik, ezért a megrendelés nem készült el. Kérje e-mailben!"_s;
}

QString OrderNotWrittenMessage()
{
    return u"A megrendelést nem sikerült elkészíteni, ezért nem lett elküldve. A rendelés állapota nem "
           u"változott, kérem próbálja újra!"_s;
}

} // namespace w58::online
