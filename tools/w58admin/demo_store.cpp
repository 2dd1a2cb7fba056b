// The keyed store files of the demo installation, written row by row in one transaction.
#include "CN_CommonMathFunctions.h"
#include "demo_internal.h"

#include <QFile>
#include <QLocale>
#include <cmath>
#include <sqlite3.h>

using namespace w58::common;

using namespace Qt::StringLiterals;

namespace w58admin::demo {

// Creates a keyed SQLite file from scratch and fills it inside one transaction. The constructor
// opens, keys and begins; Run and AddRow then write; Commit ends the transaction and closes. A
// store destroyed before Commit succeeds is rolled back. The free functions at the end turn
// numbers into text.
DemoError::DemoError(const QString& message) : W58Error(message) {}

DemoStore::DemoStore(const QString& path, const QString& key) : m_path(path)
{
    if (QFile::exists(path) && !QFile::remove(path))
        throw DemoError(u"cannot replace %1"_s.arg(path));
    const QByteArray file = path.toUtf8();
    if (sqlite3_open_v2(file.constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        // SQLite may hand back a handle even when opening fails, so its message is read first and
        // the handle then closed.
        const QString message = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : u"out of memory"_s;
        sqlite3_close(m_db);
        m_db = nullptr;
        throw DemoError(u"cannot create %1: %2"_s.arg(path, message));
    }
    try {
        QByteArray keyBytes = key.toUtf8();
        // The key must be set before the first statement touches the database.
        const int rc = sqlite3_key(m_db, keyBytes.constData(), int(keyBytes.size()));
        keyBytes.fill('\0');
        if (rc != SQLITE_OK)
            throw DemoError(u"cannot key %1"_s.arg(path));
        // As the client keys its connection: the pass is kept, so attaching without a KEY clause works.
        Run(u"PRAGMA cipher_store_pass = 1;"_s);
        Run(u"BEGIN;"_s);
    } catch (...) {
        // A throwing constructor gets no destructor call, so the handle is closed here.
        sqlite3_close(m_db);
        m_db = nullptr;
        throw;
    }
}

DemoStore::~DemoStore()
{
    if (m_db) {
        sqlite3_exec(m_db, "ROLLBACK;", nullptr, nullptr, nullptr);
        sqlite3_close(m_db);
    }
}

void DemoStore::Run(const QString& statement, const QStringList& values)
{
    const QByteArray text = statement.toUtf8();
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(m_db, text.constData(), int(text.size()), &stmt, nullptr) != SQLITE_OK)
        throw DemoError(u"%1: %2 (%3)"_s.arg(m_path, QString::fromUtf8(sqlite3_errmsg(m_db)), statement));
    for (qsizetype i = 0; i < values.size(); ++i) {
        // Parameters count from 1, and SQLITE_TRANSIENT makes SQLite copy the bytes, which die
        // with this iteration.
        const QByteArray value = values.at(i).toUtf8();
        sqlite3_bind_text(stmt, int(i + 1), value.constData(), int(value.size()), SQLITE_TRANSIENT);
    }
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    }
    // Finalizing before the check releases the statement on the error path too.
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE)
        throw DemoError(u"%1: %2 (%3)"_s.arg(m_path, QString::fromUtf8(sqlite3_errmsg(m_db)), statement));
}

void DemoStore::RunAll(const QStringList& statements)
{
    for (const QString& s : statements)
        Run(s);
}

QString DemoStore::AddRow(const w58::store::TableDef& table, QStringList values)
{
    QStringList columns = table.ColumnNames();
    // Done before the first column may be dropped, since that would shift the index.
    const int active = table.ActiveIndex();
    if (active >= 0 && values.value(active).isEmpty())
        values[active] = u"1"_s;
    // An empty first value is left out with its column, so three columns become two placeholders,
    // "?,?".
    if (values.value(0).isEmpty()) {
        columns.removeFirst();
        values.removeFirst();
    }
    const QString placeholders = QStringList(columns.size(), u"?"_s).join(u',');
    Run(u"INSERT INTO %1 (%2) VALUES (%3);"_s.arg(table.Name(), columns.join(u','), placeholders), values);
    return QString::number(sqlite3_last_insert_rowid(m_db));
}

void DemoStore::Commit()
{
    Run(u"COMMIT;"_s);
    if (sqlite3_close(m_db) != SQLITE_OK)
        throw DemoError(u"cannot close %1"_s.arg(m_path));
    // Tells the destructor that nothing is left to roll back or close.
    m_db = nullptr;
}

QString Amount(long double value)
{
    return CN_CommonMathFunctions::NumberToText2(value);
}

QString Ft(long double value)
{
    static const QLocale hungarian(QLocale::Hungarian, QLocale::Hungary);
    // Rounds halves away from zero, so 1234.5 is shown as 1235 without decimals.
    return hungarian.toCurrencyString(qint64(std::llround(value)));
}

QString Whole(long double value)
{
    return CN_CommonMathFunctions::NumberToWholeText(value);
}

QString Num(qint64 value)
{
    return QString::number(value);
}

} // namespace w58admin::demo
