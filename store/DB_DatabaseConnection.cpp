#include "DB_DatabaseConnection.h"

#include "DB_DatabaseFunctions.h"
#include "DecipherSecret.h"
#include "W58CatalogueFiles.h"
#include "W58InstallSettings.h"
#include "W58Platform.h"
#include "W58StoreKeys.h"

#include <openssl/crypto.h>

#include <QStringDecoder>
#include <QStringEncoder>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

using namespace Qt::StringLiterals;
using DB_DatabaseFunctions::StoreError;

namespace {

TDatabaseConnection* g_instance = nullptr;

// Enough for every statement text the windows build repeatedly; the oldest goes first.
constexpr std::size_t StatementCacheSize = 96;

// The text of stored UTF-8 bytes, exactly. QString::fromUtf8 drops a leading byte-order mark,
// which here is a character of the text; only texts that begin with one take the slower way.
QString StoredText(const char* text, qsizetype size)
{
    if (size >= 3 && text[0] == '\xEF' && text[1] == '\xBB' && text[2] == '\xBF') {
        QStringDecoder decoder(QStringConverter::Utf8,
                               QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
        return decoder.decode(QByteArrayView(text, size));
    }
    return QString::fromUtf8(text, size);
}

void DefaultSink(const QString& message, const QString& statement, TDatabaseConnection::Severity severity)
{
    std::fprintf(stderr, "%s\n%s\n", message.toUtf8().constData(), statement.toUtf8().constData());
    if (severity == TDatabaseConnection::Severity::Fatal)
        std::exit(EXIT_FAILURE);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// TLister

TLister::TLister(int number, QObject* parent)
    : QAbstractTableModel(parent), m_number(number), m_selection(this)
{
    connect(
        &m_selection, &QItemSelectionModel::currentRowChanged, this,
        [this](const QModelIndex& current, const QModelIndex&) { emit currentRowChanged(current.row()); });
}

int TLister::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_result.rows;
}

int TLister::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant TLister::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return QVariant();
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return value(index.row(), index.column());
    return QVariant();
}

QVariant TLister::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QVariant();
    if (orientation == Qt::Horizontal)
        return section >= 0 && section < m_columns.size()
                   ? QVariant(m_titles.value(m_columns.at(section), m_columns.at(section)))
                   : QVariant();
    return section + 1;
}

int TLister::columnIndex(const QString& column) const
{
    return int(m_columns.indexOf(column));
}

QString TLister::value(int row, int column) const
{
    if (row < 0 || row >= m_result.rows || column < 0 || column >= m_columns.size())
        return QString();
    const std::size_t field = std::size_t(row) * std::size_t(m_columns.size()) + std::size_t(column);
    const qint32 begin = m_result.offsets[field];
    return StoredText(m_result.text.constData() + begin, m_result.offsets[field + 1] - begin);
}

QString TLister::value(int row, const QString& column) const
{
    return value(row, columnIndex(column));
}

int TLister::currentRow() const
{
    const QModelIndex current = m_selection.currentIndex();
    return current.isValid() ? current.row() : -1;
}

void TLister::setCurrentRow(int row)
{
    if (row < 0 || row >= m_result.rows) {
        m_selection.clear();
        return;
    }
    m_selection.setCurrentIndex(index(row, 0),
                                QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

QString TLister::currentValue(const QString& column) const
{
    return value(currentRow(), column);
}

void TLister::setResult(const QString& statement, Result result)
{
    // The row is found again by its first column, the id of every list the windows show.
    const int previous = currentRow();
    const QByteArray key = previous >= 0 ? value(previous, 0).toUtf8() : QByteArray();
    const bool hadRow = previous >= 0;

    beginResetModel();
    m_statement = statement;
    m_columns = result.columns;
    m_result = std::move(result);
    endResetModel();

    int target = m_result.rows > 0 ? 0 : -1;
    const std::size_t width = std::size_t(m_columns.size());
    if (hadRow && width > 0) {
        for (int i = 0; i < m_result.rows; ++i) {
            const qint32 begin = m_result.offsets[std::size_t(i) * width];
            const qint32 end = m_result.offsets[std::size_t(i) * width + 1];
            if (QByteArrayView(m_result.text.constData() + begin, end - begin) == key) {
                target = i;
                break;
            }
        }
    }
    setCurrentRow(target);
}

// ---------------------------------------------------------------------------------------------
// TDatabaseConnection

TDatabaseConnection::TDatabaseConnection() : m_sink(DefaultSink)
{
    // The first one is the data module of the run; a further one (a tool's second store) is not.
    if (!g_instance)
        g_instance = this;
}

void TDatabaseConnection::MakeInstance()
{
    g_instance = this;
}

TDatabaseConnection::~TDatabaseConnection()
{
    if (m_opener.joinable())
        m_opener.join();
    Close();
    if (g_instance == this)
        g_instance = nullptr;
}

TDatabaseConnection* TDatabaseConnection::Instance()
{
    return g_instance;
}

void TDatabaseConnection::Open()
{
    namespace platform = w58::platform;
    const platform::SecretPair pair = platform::InstallSettings::Load().StoreKey();
    QString key = DecipherSecret(pair.text, pair.phrase);
    std::shared_ptr<w58::store::TStoreKeys> keys = w58::store::TakeStartupKeys(key);
    if (!keys) {
        keys = std::make_shared<w58::store::TStoreKeys>(key);
        // The catalogue's key is derived while the main store's is.
        keys->Prefetch({platform::InstallPath(u"W58_CAT_ALAPANYAG_asztalos.s3db"_s)});
    }
    key.fill(QChar(u'\0'));
    OpenWithKeys(platform::InstallPath(u"w58.s3db"_s), std::move(keys), true);
}

void TDatabaseConnection::OpenWithKey(const QString& mainStorePath, const QString& key, bool attachMaterials)
{
    OpenWithKeys(mainStorePath, std::make_shared<w58::store::TStoreKeys>(key), attachMaterials);
}

namespace {

// Wipes a key's bytes when the scope ends, whichever way it ends.
struct WipedKey
{
    QByteArray bytes;
    ~WipedKey() { OPENSSL_cleanse(bytes.data(), std::size_t(bytes.size())); }
};

bool IsRawKey(const QByteArray& key)
{
    return key.startsWith("x'");
}

} // namespace

void TDatabaseConnection::OpenWithKeys(const QString& mainStorePath,
                                       std::shared_ptr<w58::store::TStoreKeys> keys, bool attachMaterials)
{
    std::lock_guard guard(m_lock);
    Close();

    sqlite3* db = nullptr;
    const QByteArray path = mainStorePath.toUtf8();
    int rc = sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        const QString message = db ? QString::fromUtf8(sqlite3_errmsg(db)) : u"out of memory"_s;
        sqlite3_close(db);
        throw StoreError(message, u"open "_s + mainStorePath, rc);
    }
    m_db = db;
    m_keys = std::move(keys);

    bool raw = false;
    {
        const WipedKey key{m_keys->KeyFor(mainStorePath)};
        raw = IsRawKey(key.bytes);
        rc = sqlite3_key(m_db, key.bytes.constData(), int(key.bytes.size()));
    }
    if (rc != SQLITE_OK) {
        const QString message = QString::fromUtf8(sqlite3_errmsg(m_db));
        Close();
        throw StoreError(message, u"sqlite3_key"_s, rc);
    }

    try {
        // Every attach names its key. Kept for a main store keyed with the passphrase, so an attach
        // by hand without KEY still opens with it; with a raw main key it would hand that key (the
        // main store's alone) to such an attach. It must be set right after keying.
        if (!raw)
            Execute(u"PRAGMA cipher_store_pass = 1;"_s, {}, false);
        // Deciphered pages stay in memory: lists scanned again at every keystroke of a filter
        // would otherwise be deciphered again page by page.
        Execute(u"PRAGMA cache_size = -65536;"_s, {}, false);
        // A wrong key only shows at the first read (SQLITE_NOTADB).
        Execute(u"SELECT count(*) FROM sqlite_master;"_s, {}, true);
        // On this connection itself: it need not be the data module of the run (w58admin, tests).
        // A missing catalogue stays unattached; the main window tells it at its activation.
        if (attachMaterials)
            w58::store::AttachCatalogue(
                *this, w58::platform::InstallPath(u"W58_CAT_ALAPANYAG_asztalos.s3db"_s), u"W58_ALAPANYAG"_s);
    } catch (...) {
        Close();
        throw;
    }
}

void TDatabaseConnection::Close()
{
    std::lock_guard guard(m_lock);
    ClearStatementCache();
    if (m_db) {
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
    m_keys.reset();
    m_lastInsertedIds.clear();
}

void TDatabaseConnection::OpenInBackground(QObject* context, std::function<void(std::exception_ptr)> done)
{
    if (m_opener.joinable())
        m_opener.join();
    {
        std::lock_guard guard(m_openingLock);
        m_opening = true;
    }
    m_opener = std::thread([this, context = QPointer<QObject>(context), done = std::move(done)]() mutable {
        std::exception_ptr failure;
        try {
            Open();
        } catch (...) {
            failure = std::current_exception();
        }
        QMetaObject::invokeMethod(
            this,
            [this, context, done = std::move(done), failure] {
                if (context && done)
                    done(failure);
                std::vector<std::pair<QPointer<QObject>, std::function<void()>>> waiting;
                {
                    std::lock_guard guard(m_openingLock);
                    m_opening = false;
                    waiting.swap(m_whenOpen);
                }
                for (auto& [waiter, then] : waiting) {
                    if (waiter)
                        then();
                }
            },
            Qt::QueuedConnection);
    });
}

void TDatabaseConnection::WhenStoresOpen(QObject* context, std::function<void()> then)
{
    TDatabaseConnection* db = Instance();
    if (db) {
        std::lock_guard guard(db->m_openingLock);
        if (db->m_opening) {
            db->m_whenOpen.emplace_back(context, std::move(then));
            return;
        }
    }
    then();
}

void TDatabaseConnection::Attach(const QString& filePath, const QString& schema)
{
    const bool plain = !schema.isEmpty() && !schema.front().isDigit() &&
                       std::all_of(schema.begin(), schema.end(), [](QChar c) {
                           return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') ||
                                  (c >= u'0' && c <= u'9') || c == u'_';
                       });
    if (!plain)
        throw StoreError(u"invalid schema name"_s, schema, SQLITE_MISUSE);
    const QString statement = u"attach database ? as "_s + schema + u" key ?;"_s;
    std::lock_guard guard(m_lock);
    if (!m_db || !m_keys)
        Throw(statement, SQLITE_MISUSE);
    // Not kept among the prepared statements: its bindings would hold the key.
    const QByteArray text = statement.toUtf8();
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(m_db, text.constData(), int(text.size()), &stmt, nullptr);
    if (rc != SQLITE_OK)
        Throw(statement, rc);
    const QByteArray path = filePath.toUtf8();
    const WipedKey key{m_keys->KeyFor(filePath)};
    sqlite3_bind_text(stmt, 1, path.constData(), int(path.size()), SQLITE_STATIC);
    sqlite3_bind_text(stmt, 2, key.bytes.constData(), int(key.bytes.size()), SQLITE_STATIC);
    rc = sqlite3_step(stmt);
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE)
        Throw(statement, rc);
}

void TDatabaseConnection::SetErrorSink(ErrorSink sink)
{
    std::lock_guard guard(m_sinkLock);
    m_sink = sink ? std::move(sink) : ErrorSink(DefaultSink);
}

void TDatabaseConnection::ReportError(const QString& message, const QString& statement, Severity severity)
{
    ErrorSink sink;
    {
        std::lock_guard guard(m_sinkLock);
        sink = m_sink;
    }
    sink(message, statement, severity);
}

bool TDatabaseConnection::IsAttached(const QString& schema)
{
    const Result list = Execute(u"PRAGMA database_list;"_s, {});
    for (const QStringList& row : list.rows) {
        if (row.value(1).compare(schema, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

TLister* TDatabaseConnection::Lister(int number)
{
    if (number < 0 || number >= ListerCount)
        return nullptr;
    if (!m_listers[number])
        m_listers[number] = std::make_unique<TLister>(number);
    return m_listers[number].get();
}

void TDatabaseConnection::Throw(const QString& statement, int code)
{
    const QString message = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : u"the store is not open"_s;
    throw StoreError(message, statement, code);
}

sqlite3_stmt* TDatabaseConnection::Prepare(const QString& statement)
{
    if (!m_db)
        Throw(statement, SQLITE_MISUSE);
    // Most recently used last: a repeated statement is found at once.
    for (auto it = m_cache.rbegin(); it != m_cache.rend(); ++it) {
        if (it->first == statement) {
            sqlite3_stmt* stmt = it->second;
            if (it != m_cache.rbegin()) {
                auto entry = std::move(*it);
                m_cache.erase(std::next(it).base());
                m_cache.push_back(std::move(entry));
            }
            return stmt;
        }
    }
    const QByteArray text = statement.toUtf8();
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    const int rc = sqlite3_prepare_v2(m_db, text.constData(), int(text.size()), &stmt, &tail);
    if (rc != SQLITE_OK)
        Throw(statement, rc);
    if (!stmt) // only blanks or a comment
        Throw(statement, SQLITE_MISUSE);
    // One statement a call: whatever follows the first ";" would otherwise be dropped silently.
    for (; tail && *tail; ++tail) {
        if (*tail != ' ' && *tail != '\n' && *tail != '\r' && *tail != '\t' && *tail != ';') {
            sqlite3_finalize(stmt);
            throw StoreError(u"only one statement may be run at a time"_s, statement, SQLITE_MISUSE);
        }
    }
    if (m_cache.size() >= StatementCacheSize) {
        sqlite3_finalize(m_cache.front().second);
        m_cache.erase(m_cache.begin());
    }
    m_cache.emplace_back(statement, stmt);
    return stmt;
}

void TDatabaseConnection::ClearStatementCache()
{
    for (auto& entry : m_cache)
        sqlite3_finalize(entry.second);
    m_cache.clear();
}

void TDatabaseConnection::Bind(sqlite3_stmt* stmt, const QString& statement, const QStringList& values)
{
    const int expected = sqlite3_bind_parameter_count(stmt);
    if (expected != values.size()) {
        throw StoreError(u"%1 values given for %2 placeholders"_s.arg(values.size()).arg(expected), statement,
                         SQLITE_RANGE);
    }
    // Every value is bound as text; the column's affinity turns numeric texts into numbers.
    // Encoded to UTF-8 here: from UTF-16 the engine would drop a leading U+FEFF and replace lone
    // surrogates. One buffer, copied by the engine, so a bind allocates nothing once it has
    // grown to the longest value.
    QStringEncoder encoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    for (int i = 0; i < values.size(); ++i) {
        const QString& value = values.at(i);
        int rc;
        if (value.isEmpty()) {
            rc = sqlite3_bind_text(stmt, i + 1, "", 0, SQLITE_STATIC);
        } else {
            const qsizetype room = encoder.requiredSpace(value.size());
            if (m_bindBuffer.size() < room)
                m_bindBuffer.resize(room);
            const char* end = encoder.appendToBuffer(m_bindBuffer.data(), value);
            // A lone surrogate has no UTF-8 form; storing a replacement would change the text.
            if (encoder.hasError()) {
                throw StoreError(
                    u"value %1 is not well-formed text (a lone surrogate) and cannot be stored"_s.arg(i + 1),
                    statement, SQLITE_MISMATCH);
            }
            rc = sqlite3_bind_text(stmt, i + 1, m_bindBuffer.constData(), int(end - m_bindBuffer.constData()),
                                   SQLITE_TRANSIENT);
        }
        if (rc != SQLITE_OK)
            Throw(statement, rc);
    }
}

namespace {

// Resets the statement when the scope ends, so no statement stays active between calls.
struct ResetGuard
{
    sqlite3_stmt* stmt;
    // Every run binds all of its placeholders again, so the old bindings need no clearing.
    ~ResetGuard() { sqlite3_reset(stmt); }
};

QString ColumnText(sqlite3_stmt* stmt, int column)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return text ? StoredText(text, sqlite3_column_bytes(stmt, column)) : QString();
}

} // namespace

TDatabaseConnection::Result TDatabaseConnection::Execute(const QString& statement,
                                                         const QStringList& boundValues, bool wantRows)
{
    std::lock_guard guard(m_lock);
    sqlite3_stmt* stmt = Prepare(statement);
    ResetGuard reset{stmt};
    Bind(stmt, statement, boundValues);

    Result result;
    const int columns = sqlite3_column_count(stmt);
    if (wantRows) {
        result.columns.reserve(columns);
        for (int c = 0; c < columns; ++c)
            result.columns.append(QString::fromUtf8(sqlite3_column_name(stmt, c)));
    }
    for (;;) {
        const int rc = sqlite3_step(stmt);
        if (rc == SQLITE_DONE)
            break;
        if (rc != SQLITE_ROW)
            Throw(statement, rc);
        if (!wantRows)
            continue;
        QStringList row;
        row.reserve(columns);
        for (int c = 0; c < columns; ++c)
            row.append(ColumnText(stmt, c));
        result.rows.append(std::move(row));
    }
    return result;
}

void TDatabaseConnection::ExecuteFlat(const QString& statement, const QStringList& boundValues,
                                      QStringList& out)
{
    std::lock_guard guard(m_lock);
    sqlite3_stmt* stmt = Prepare(statement);
    ResetGuard reset{stmt};
    Bind(stmt, statement, boundValues);
    const int columns = sqlite3_column_count(stmt);
    for (;;) {
        const int rc = sqlite3_step(stmt);
        if (rc == SQLITE_DONE)
            return;
        if (rc != SQLITE_ROW)
            Throw(statement, rc);
        for (int c = 0; c < columns; ++c)
            out.append(ColumnText(stmt, c));
    }
}

void TDatabaseConnection::ExecuteInto(const QString& statement, const QStringList& boundValues,
                                      TLister::Result& result)
{
    std::lock_guard guard(m_lock);
    sqlite3_stmt* stmt = Prepare(statement);
    ResetGuard reset{stmt};
    Bind(stmt, statement, boundValues);
    const int columns = sqlite3_column_count(stmt);
    result = TLister::Result();
    for (int c = 0; c < columns; ++c)
        result.columns.append(QString::fromUtf8(sqlite3_column_name(stmt, c)));
    for (;;) {
        const int rc = sqlite3_step(stmt);
        if (rc == SQLITE_DONE)
            return;
        if (rc != SQLITE_ROW)
            Throw(statement, rc);
        for (int c = 0; c < columns; ++c) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
            if (text)
                result.text.append(text, sqlite3_column_bytes(stmt, c));
            result.offsets.push_back(qint32(result.text.size()));
        }
        ++result.rows;
    }
}

QString TDatabaseConnection::ExecuteInsert(const QString& statement, const QStringList& boundValues)
{
    std::lock_guard guard(m_lock);
    QString& last = m_lastInsertedIds[std::this_thread::get_id()];
    last.clear(); // a failed insert leaves no id behind for LastInsertId
    sqlite3_stmt* stmt = Prepare(statement);
    ResetGuard reset{stmt};
    Bind(stmt, statement, boundValues);
    const int rc = sqlite3_step(stmt);
    if (rc != SQLITE_DONE)
        Throw(statement, rc);
    last = QString::number(sqlite3_last_insert_rowid(m_db));
    return last;
}

std::optional<QString> TDatabaseConnection::LastInsertedId() const
{
    std::lock_guard guard(m_lock);
    const auto it = m_lastInsertedIds.find(std::this_thread::get_id());
    if (it == m_lastInsertedIds.end())
        return std::nullopt;
    return it->second;
}
