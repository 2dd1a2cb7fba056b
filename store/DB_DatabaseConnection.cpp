#include "DB_DatabaseConnection.h"

#include "DB_DatabaseFunctions.h"
#include "DecipherSecret.h"
#include "W58CatalogueFiles.h"
#include "W58InstallSettings.h"
#include "W58Platform.h"
#include "W58RegisterSearch.h"
#include "W58StoreKeys.h"
#include "W58StoreUpgrade.h"
#include "W58TextFunctions.h"

#include <openssl/crypto.h>

#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringEncoder>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

using namespace w58::store;
using namespace w58::platform;

using namespace Qt::StringLiterals;
using DB_DatabaseFunctions::StoreError;

namespace w58::store {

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

namespace {

// Appends the statement's current row to the rows a lister keeps.
template <typename Rows> void AppendRow(sqlite3_stmt* stmt, int width, Rows& rows)
{
    for (int c = 0; c < width; ++c) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
        if (text)
            rows.text.append(text, sqlite3_column_bytes(stmt, c));
        rows.offsets.push_back(qint32(rows.text.size()));
    }
    ++rows.count;
}

template <typename Rows> void AppendRows(Rows& rows, const Rows& more)
{
    const qint32 base = qint32(rows.text.size());
    rows.text.append(more.text);
    for (std::size_t i = 1; i < more.offsets.size(); ++i)
        rows.offsets.push_back(base + more.offsets[i]);
    rows.count += more.count;
}

bool FirstColumnIs(sqlite3_stmt* stmt, const QByteArray& key)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    return QByteArrayView(text, text ? sqlite3_column_bytes(stmt, 0) : 0) == key;
}

// Whether "column = ?" with the key bound as text finds exactly the rows whose first column reads
// as the key: a column of integer affinity and a whole number, or a column of text affinity and
// well-formed text. Elsewhere (no affinity, real numbers) a value and its text can compare unequal.
bool ProbeCanTell(const char* declared, const QByteArray& key)
{
    if (!declared)
        return false;
    const QByteArray type = QByteArray(declared).toUpper();
    if (type.contains("INT")) {
        static const QRegularExpression whole(u"^-?[0-9]{1,18}$"_s);
        return whole.match(QString::fromLatin1(key)).hasMatch();
    }
    if (type.contains("CHAR") || type.contains("CLOB") || type.contains("TEXT"))
        return QByteArrayView(key).isValidUtf8();
    return false;
}

} // namespace

bool TLister::Holds(const QString& statement, const QStringList& boundValues, const QString& column,
                    const QByteArray& key)
{
    QString inner = statement.trimmed();
    while (inner.endsWith(u';'))
        inner.chop(1);
    QString name = column;
    name.replace(u'"', u"\"\""_s);
    const QString probe = u"select 1 from ("_s + inner + u") where \""_s + name + u"\" = ? limit 1;"_s;
    try {
        return !m_db.Execute(probe, boundValues + QStringList{StoredText(key.constData(), key.size())})
                    .rows.isEmpty();
    } catch (const DB_DatabaseFunctions::StoreError&) {
        return true; // a statement that cannot be wrapped so: the rows tell
    }
}

TLister::TLister(int number, TDatabaseConnection& db, QObject* parent)
    : QAbstractTableModel(parent), m_number(number), m_db(db), m_selection(this)
{
    connect(
        &m_selection, &QItemSelectionModel::currentRowChanged, this,
        [this](const QModelIndex& current, const QModelIndex&) { emit currentRowChanged(current.row()); });
}

int TLister::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows.count;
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

QByteArrayView TLister::Field(int row, int column) const
{
    const std::size_t field = std::size_t(row) * std::size_t(m_columns.size()) + std::size_t(column);
    const qint32 begin = m_rows.offsets[field];
    return QByteArrayView(m_rows.text.constData() + begin, m_rows.offsets[field + 1] - begin);
}

QString TLister::value(int row, int column) const
{
    if (row < 0 || row >= m_rows.count || column < 0 || column >= m_columns.size())
        return QString();
    const QByteArrayView field = Field(row, column);
    return StoredText(field.data(), field.size());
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
    if (row < 0 || row >= m_rows.count) {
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

bool TLister::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && !m_complete;
}

void TLister::Refill(const QString& statement, const QStringList& boundValues)
{
    Load(statement, boundValues, FirstWindow);
}

void TLister::Clear(const QString& statement, const QStringList& boundValues)
{
    beginResetModel();
    m_statement = statement;
    m_bound = boundValues;
    m_columns.clear();
    m_rows = Rows();
    m_complete = true;
    endResetModel();
    setCurrentRow(-1);
}

void TLister::Load(const QString& statement, const QStringList& boundValues, int window)
{
    const int previous = currentRow();
    const std::optional<QByteArray> key = previous >= 0 && !m_columns.isEmpty()
                                              ? std::optional(Field(previous, 0).toByteArray())
                                              : std::nullopt;
    QStringList columns;
    Rows rows;
    int found = -1;
    bool complete = true;
    StoreChanges readAt;
    try {
        // One lock hold: the rows read in two goes are rows of the same store.
        std::lock_guard guard(m_db.Lock());
        readAt = m_db.Changes();
        int width = 0;
        bool probe = false;
        m_db.ExecuteEach(statement, boundValues, columns, [&](sqlite3_stmt* stmt) {
            if (rows.count == 0) {
                width = int(columns.size());
                probe = key && width > 0 && ProbeCanTell(sqlite3_column_decltype(stmt, 0), *key);
            }
            if (rows.count == window) {
                complete = false;
                return false;
            }
            if (key && found < 0 && width > 0 && FirstColumnIs(stmt, *key))
                found = rows.count;
            AppendRow(stmt, width, rows);
            return true;
        });
        // Past the window the current row is looked for only when it is still in the result: the
        // row a user had selected is mostly gone when a typed letter narrows the filter, and the
        // engine tells that by the row's key at once where walking the rest would read them all.
        if (key && found < 0 && !complete &&
            (!probe || Holds(statement, boundValues, columns.first(), *key))) {
            int position = 0;
            m_db.ExecuteEach(statement, boundValues, columns, [&](sqlite3_stmt* stmt) {
                if (position >= rows.count && FirstColumnIs(stmt, *key)) {
                    found = position;
                    return false;
                }
                ++position;
                return true;
            });
        }
        if (found >= rows.count) {
            // The current row lies past the window: hold the rows through it and a window more.
            Rows through;
            const Read read = ReadFrom(statement, boundValues, rows.count, found + FirstWindow - rows.count,
                                       nullptr, width, through);
            AppendRows(rows, through);
            complete = read.end;
        }
    } catch (const DB_DatabaseFunctions::StoreError&) {
        Clear(statement, boundValues);
        throw;
    }

    beginResetModel();
    m_statement = statement;
    m_bound = boundValues;
    m_columns = std::move(columns);
    m_rows = std::move(rows);
    m_complete = complete;
    m_readAt = readAt;
    endResetModel();
    setCurrentRow(found >= 0 ? found : (m_rows.count > 0 ? 0 : -1));
}

TLister::Read TLister::ReadFrom(const QString& statement, const QStringList& boundValues, int from, int count,
                                const QByteArray* before, int width, Rows& rows)
{
    Read read;
    int position = 0;
    QStringList columns;
    m_db.ExecuteEach(statement, boundValues, columns, [&](sqlite3_stmt* stmt) {
        if (position < from) {
            if (before && position == from - 1 && !FirstColumnIs(stmt, *before)) {
                read.same = false;
                return false;
            }
            ++position;
            return true;
        }
        if (rows.count == count) {
            read.end = false;
            return false;
        }
        AppendRow(stmt, width, rows);
        ++position;
        return true;
    });
    // Fewer rows than were held, or a column more or less: not the result the rows came from.
    if (position < from || int(columns.size()) != width)
        read.same = false;
    return read;
}

void TLister::fetchMore(const QModelIndex& parent)
{
    if (parent.isValid() || m_complete)
        return;
    const int held = m_rows.count;
    const int count = std::clamp(held, FirstWindow, LargestWindow);
    try {
        Rows more;
        Read read{.same = false};
        {
            std::lock_guard guard(m_db.Lock());
            if (held > 0 && m_db.Changes() == m_readAt) {
                const QByteArray last = Field(held - 1, 0).toByteArray();
                read = ReadFrom(m_statement, m_bound, held, count, &last, int(m_columns.size()), more);
            }
        }
        if (!read.same) {
            // Written to since the rows were read: read them again, as far as this window goes.
            Load(m_statement, m_bound, held + count);
            return;
        }
        if (more.count == 0) {
            m_complete = true;
            return;
        }
        beginInsertRows(QModelIndex(), held, held + more.count - 1);
        AppendRows(m_rows, more);
        m_complete = read.end;
        endInsertRows();
    } catch (const DB_DatabaseFunctions::StoreError&) {
        m_complete = true;
        DB_DatabaseFunctions::ReportFailure(m_db, m_statement);
    }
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
    std::shared_ptr<w58::store::StoreKeys> keys = w58::store::TakeStartupKeys(key);
    if (!keys) {
        keys = std::make_shared<w58::store::StoreKeys>(key);
        // The catalogue's key is derived while the main store's is.
        keys->Prefetch({platform::InstallPath(u"W58_CAT_ALAPANYAG_asztalos.s3db"_s)});
    }
    key.fill(QChar(u'\0'));
    OpenWithKeys(platform::InstallPath(u"w58.s3db"_s), std::move(keys), true);
    // An installation made by an earlier version gets the tables added since.
    try {
        w58::store::CreateMissingMainTables(*this);
    } catch (...) {
        Close();
        throw;
    }
}

void TDatabaseConnection::OpenWithKey(const QString& mainStorePath, const QString& key, bool attachMaterials)
{
    OpenWithKeys(mainStorePath, std::make_shared<w58::store::StoreKeys>(key), attachMaterials);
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
                                       std::shared_ptr<w58::store::StoreKeys> keys, bool attachMaterials)
{
    std::lock_guard guard(m_lock);
    Close();

    sqlite3* db = nullptr;
    const QByteArray path = mainStorePath.toUtf8();
    // Without the engine's own mutex: every use of the handle is under m_lock (see Handle()).
    int rc = sqlite3_open_v2(path.constData(), &db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        const QString message = db ? QString::fromUtf8(sqlite3_errmsg(db)) : u"out of memory"_s;
        sqlite3_close(db);
        throw StoreError(message, u"open "_s + mainStorePath, rc);
    }
    m_db = db;
    m_keys = std::move(keys);
    try {
        w58::store::RegisterTextFunctions(m_db);
    } catch (...) {
        Close();
        throw;
    }

    // The files keep SQLCipher 3's format wherever they go: a build against SQLCipher 4 (Windows)
    // must read and write them so, attaches included. SQLCipher 3 ignores the unknown pragma.
    sqlite3_exec(m_db, "PRAGMA cipher_default_compatibility = 3;", nullptr, nullptr, nullptr);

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
    } catch (...) {
        Close();
        throw;
    }
    try {
        w58::store::PrepareRegisterSearch(*this);
    } catch (const StoreError&) {
        // A store that cannot take the key table (read only, full) still opens; the register then
        // reads every quote's name instead of the index.
    }
    if (!attachMaterials)
        return;
    // On this connection itself: it need not be the data module of the run (w58admin, tests).
    // A catalogue that is missing or can't be read stays unattached and takes nothing else with
    // it: the main store is sound, the main window's activation tries it again and tells why, and
    // the catalogue update brings a copy that reads.
    try {
        w58::store::AttachCatalogue(*this, w58::platform::InstallPath(u"W58_CAT_ALAPANYAG_asztalos.s3db"_s),
                                    u"W58_ALAPANYAG"_s);
    } catch (const StoreError&) {
        // Told at the activation, where the attach is tried again.
    }
}

void TDatabaseConnection::Close()
{
    std::lock_guard guard(m_lock);
    ClearStatementCache();
    if (m_db) {
        sqlite3_close_v2(m_db);
        m_db = nullptr;
        ++m_openings; // what listers read before is of another opening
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
        m_listers[number] = std::make_unique<TLister>(number, *this);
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
        sqlite3_stmt* oldest = m_cache.front().second;
        std::erase_if(m_inserts, [oldest](const InsertEntry& entry) { return entry.stmt == oldest; });
        sqlite3_finalize(oldest);
        m_cache.erase(m_cache.begin());
    }
    m_cache.emplace_back(statement, stmt);
    return stmt;
}

void TDatabaseConnection::ClearStatementCache()
{
    m_inserts.clear();
    for (auto& entry : m_cache)
        sqlite3_finalize(entry.second);
    m_cache.clear();
}

bool TDatabaseConnection::Bind(sqlite3_stmt* stmt, const QString& statement, const QStringList& values)
{
    const int expected = sqlite3_bind_parameter_count(stmt);
    if (expected != values.size()) {
        throw StoreError(u"%1 values given for %2 placeholders"_s.arg(values.size()).arg(expected), statement,
                         SQLITE_RANGE);
    }
    // Every value is bound as text; the column's affinity turns numeric texts into numbers.
    // Encoded to UTF-8 here: from UTF-16 the engine would drop a leading U+FEFF and replace lone
    // surrogates. All values go side by side into one buffer that the engine reads in place while
    // the statement runs, so a bind neither allocates (once the buffer has grown) nor copies
    // twice. A statement run from inside another's rows (same thread, lock held) would overwrite
    // what the outer one still reads: it binds copies instead.
    const bool own = !m_bindBusy;
    qsizetype room = 0;
    for (const QString& value : values)
        room += value.size();
    QStringEncoder encoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    room = encoder.requiredSpace(room);
    QByteArray copy;
    QByteArray& buffer = own ? m_bindBuffer : copy;
    if (buffer.size() < room)
        buffer.resize(room);
    char* next = buffer.data();
    for (int i = 0; i < values.size(); ++i) {
        const QString& value = values.at(i);
        int rc;
        if (value.isEmpty()) {
            rc = sqlite3_bind_text(stmt, i + 1, "", 0, SQLITE_STATIC);
        } else {
            char* end = encoder.appendToBuffer(next, value);
            // A lone surrogate has no UTF-8 form; storing a replacement would change the text.
            if (encoder.hasError()) {
                throw StoreError(
                    u"value %1 is not well-formed text (a lone surrogate) and cannot be stored"_s.arg(i + 1),
                    statement, SQLITE_MISMATCH);
            }
            rc =
                sqlite3_bind_text(stmt, i + 1, next, int(end - next), own ? SQLITE_STATIC : SQLITE_TRANSIENT);
            next = end;
        }
        if (rc != SQLITE_OK)
            Throw(statement, rc);
    }
    if (own)
        m_bindBusy = true;
    return own;
}

TDatabaseConnection::RunGuard::~RunGuard()
{
    sqlite3_reset(stmt);
    if (ownsBuffer)
        db.m_bindBusy = false;
}

namespace {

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
    RunGuard run{*this, stmt};
    run.ownsBuffer = Bind(stmt, statement, boundValues);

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
    RunGuard run{*this, stmt};
    run.ownsBuffer = Bind(stmt, statement, boundValues);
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

void TDatabaseConnection::ExecuteEach(const QString& statement, const QStringList& boundValues,
                                      QStringList& columns, const std::function<bool(sqlite3_stmt*)>& row)
{
    std::lock_guard guard(m_lock);
    sqlite3_stmt* stmt = Prepare(statement);
    RunGuard run{*this, stmt};
    run.ownsBuffer = Bind(stmt, statement, boundValues);
    const int count = sqlite3_column_count(stmt);
    columns.clear();
    for (int c = 0; c < count; ++c)
        columns.append(QString::fromUtf8(sqlite3_column_name(stmt, c)));
    for (;;) {
        const int rc = sqlite3_step(stmt);
        if (rc == SQLITE_DONE)
            return;
        if (rc != SQLITE_ROW)
            Throw(statement, rc);
        if (!row(stmt))
            return;
    }
}

StoreChanges TDatabaseConnection::Changes()
{
    std::lock_guard guard(m_lock);
    if (!m_db)
        return {m_openings, -1, -1};
    // Another connection's commit into the main store shows only in its data version.
    const Result version = Execute(u"PRAGMA data_version;"_s, {});
    return {m_openings, sqlite3_total_changes(m_db), version.rows.value(0).value(0).toLongLong()};
}

void TDatabaseConnection::KeepInsertedId(std::optional<qint64> id)
{
    const std::thread::id thread = std::this_thread::get_id();
    for (auto& [who, last] : m_lastInsertedIds) {
        if (who == thread) {
            last = id;
            return;
        }
    }
    m_lastInsertedIds.emplace_back(thread, id);
}

QString TDatabaseConnection::Step(sqlite3_stmt* stmt, const QString& statement, const QStringList& values)
{
    RunGuard run{*this, stmt};
    run.ownsBuffer = Bind(stmt, statement, values);
    const int rc = sqlite3_step(stmt);
    if (rc != SQLITE_DONE)
        Throw(statement, rc);
    const qint64 id = sqlite3_last_insert_rowid(m_db);
    KeepInsertedId(id);
    return QString::number(id);
}

QString TDatabaseConnection::ExecuteInsert(const QString& statement, const QStringList& boundValues)
{
    std::lock_guard guard(m_lock);
    KeepInsertedId(std::nullopt); // a failed insert leaves no id behind for LastInsertId
    return Step(Prepare(statement), statement, boundValues);
}

QString TDatabaseConnection::InsertInto(const QString& table, const QStringList& columns,
                                        const QStringList& values)
{
    std::lock_guard guard(m_lock);
    KeepInsertedId(std::nullopt); // a failed insert leaves no id behind for LastInsertId
    // Most recently used last, searched from there: the record family writes the same table many
    // times over, so the entry is nearly always the last one.
    for (auto it = m_inserts.rbegin(); it != m_inserts.rend(); ++it) {
        if (it->table == table && it->columns == columns) {
            if (it != m_inserts.rbegin())
                std::rotate(std::next(it).base(), it.base(), m_inserts.end());
            const InsertEntry& entry = m_inserts.back();
            if (columns.size() != values.size())
                throw StoreError(u"column and value counts differ"_s, entry.statement, SQLITE_RANGE);
            return Step(entry.stmt, entry.statement, values);
        }
    }
    QString statement = u"insert into "_s + table + u" ("_s + columns.join(u',') + u") values ("_s;
    for (qsizetype i = 0; i < columns.size(); ++i)
        statement += i ? u",?"_s : u"?"_s;
    statement += u");"_s;
    if (columns.size() != values.size())
        throw StoreError(u"column and value counts differ"_s, statement, SQLITE_RANGE);
    sqlite3_stmt* stmt = Prepare(statement);
    // Prepare may have let go of the oldest statement, and with it an entry here.
    if (m_inserts.size() >= StatementCacheSize / 4)
        m_inserts.erase(m_inserts.begin());
    m_inserts.push_back({table, columns, statement, stmt});
    return Step(stmt, statement, values);
}

std::optional<QString> TDatabaseConnection::LastInsertedId() const
{
    std::lock_guard guard(m_lock);
    const std::thread::id thread = std::this_thread::get_id();
    for (const auto& [who, last] : m_lastInsertedIds) {
        if (who == thread)
            return last ? QString::number(*last) : QString();
    }
    return std::nullopt;
}

} // namespace w58::store
