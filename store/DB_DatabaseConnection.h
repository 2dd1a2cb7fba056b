#pragma once

#include <QAbstractTableModel>
#include <QHash>
#include <QItemSelectionModel>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace w58::store {

class StoreKeys;
class TDatabaseConnection;

// What had been written, when a lister read its rows: through the connection (any of its stores),
// or into the main store by another connection, since the connection was opened.
struct StoreChanges
{
    quint64 opening = 0;
    int changes = 0;
    qint64 dataVersion = 0;
    bool operator==(const StoreChanges&) const = default;
};

// A numbered, read-only result set that grids are bound to. It owns its current-row
// selection, so the current row survives a refill (see RefreshLister).
// Its rows are read a window at a time: a refill reads the first window, and a view that reaches
// the last row held asks for the next (canFetchMore / fetchMore). So a refill costs the rows shown,
// not every row that matches; the windows together are exactly the statement's result.
class TLister : public QAbstractTableModel
{
    Q_OBJECT
public:
    // The rows a refill reads. Each further window is as large as what is held, up to the largest:
    // reading a long result to its end costs a few whole reads, and no window makes the user wait.
    static constexpr int FirstWindow = 256;
    static constexpr int LargestWindow = 8192;

    TLister(int number, TDatabaseConnection& db, QObject* parent = nullptr);

    int number() const { return m_number; }
    QString statement() const { return m_statement; }

    // The rows held so far.
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    // Reads the next window. When something was written since the last one, the rows are read
    // again from the first, as far as the next window reaches, so no row shows twice or goes
    // missing. A failure is reported to the connection's sink and ends the reading.
    void fetchMore(const QModelIndex& parent) override;

    // Field access by column name, as a window reads a lister right after filling it.
    QString value(int row, const QString& column) const;
    QString value(int row, int column) const;
    int columnIndex(const QString& column) const; // -1 when not selected
    QStringList columnNames() const { return m_columns; }

    // The current row (-1 on an empty result) and its selection model for the views.
    int currentRow() const;
    void setCurrentRow(int row);
    QString currentValue(const QString& column) const;
    QItemSelectionModel* selectionModel() { return &m_selection; }

    // The grid's column titles by column name; a column without one shows its name.
    void SetColumnTitles(QHash<QString, QString> titles) { m_titles = std::move(titles); }

    // Used by RefreshLister: runs the statement and holds its first window, in one reset. The
    // current row is found again by its first column (the id of every list the windows show), and
    // rows are read on until it is held. Throws StoreError, leaving the lister empty.
    void Refill(const QString& statement, const QStringList& boundValues);

signals:
    void currentRowChanged(int row);

private:
    // Rows as the lister keeps them: every field's UTF-8 text in one buffer, converted only when a
    // cell is asked for.
    struct Rows
    {
        QByteArray text;
        std::vector<qint32> offsets{0}; // field i is text[offsets[i], offsets[i + 1])
        int count = 0;
    };
    struct Read
    {
        bool same = true; // the rows before the window were still those held
        bool end = true;  // no row after the window
    };

    // Runs the statement and holds `window` rows (and the current row), in one reset.
    void Load(const QString& statement, const QStringList& boundValues, int window);
    // The statement's rows from position `from` on, at most `count` of them, into `rows`. With
    // `before`, the row at `from` - 1 must still have that first column.
    Read ReadFrom(const QString& statement, const QStringList& boundValues, int from, int count,
                  const QByteArray* before, int width, Rows& rows);
    QByteArrayView Field(int row, int column) const;
    // Whether the statement's result has a row whose first column (named `column`) is `key`, asked
    // of the engine by that column's value; true when it cannot tell.
    bool Holds(const QString& statement, const QStringList& boundValues, const QString& column,
               const QByteArray& key);
    void Clear(const QString& statement, const QStringList& boundValues);

    int m_number;
    TDatabaseConnection& m_db;
    QString m_statement;
    QStringList m_bound;
    QStringList m_columns;
    Rows m_rows;
    bool m_complete = true;
    StoreChanges m_readAt;
    QHash<QString, QString> m_titles;
    QItemSelectionModel m_selection;
};

// The one store connection of the program: the keyed main store with its attached catalogue
// stores, the statement runner and the listers. Every statement runs under the connection's lock.
class TDatabaseConnection : public QObject
{
    Q_OBJECT
public:
    enum class Severity { Error, Fatal };
    // Receives every failed statement of the layer: message, statement text, severity.
    // Called outside the connection's lock, on the thread that ran the statement. A Fatal
    // report must end the program (the error dialog does after "OK"; so does the default sink,
    // which writes to standard error). The statement text never carries the bound values.
    using ErrorSink = std::function<void(const QString& message, const QString& statement, Severity)>;

    static constexpr int ListerCount = 249;

    TDatabaseConnection();
    ~TDatabaseConnection() override;

    // The data module of the run: the first connection created (by the program body; tests
    // create their own) that is still alive. The statement layer runs on it.
    static TDatabaseConnection* Instance();
    void MakeInstance();

    // The opening sequence: decipher the store key from the installation settings, open and
    // key the main store of the install folder, attach the materials catalogue (when its file is
    // there, see w58::store::AttachCatalogue; a missing one, or one the engine can't attach, is
    // left unattached and the main store stays open). Throws StoreError (or
    // platform::SettingsError) when the main store fails; the connection then stays closed.
    // Uses the keys begun by w58::store::BeginStartupKeys when they are of this installation.
    void Open();
    // Same with an explicit key and main-store path (w58admin and tests).
    void OpenWithKey(const QString& mainStorePath, const QString& key, bool attachMaterials = true);
    void OpenWithKeys(const QString& mainStorePath, std::shared_ptr<w58::store::StoreKeys> keys,
                      bool attachMaterials = true);
    bool IsOpen() const { return m_db != nullptr; }
    void Close();

    // Open() on a worker thread, so the window paints meanwhile. Returns at once; `done` then runs
    // on this connection's thread (with the failure, if any) while context lives, and after it
    // whatever waits in WhenStoresOpen. Statements of other threads wait for the opening.
    void OpenInBackground(QObject* context, std::function<void(std::exception_ptr failure)> done);
    // Runs `then` now when the data module of the run is not being opened in the background (or
    // there is none), otherwise once its opening has ended, on its thread, while context lives.
    static void WhenStoresOpen(QObject* context, std::function<void()> then);

    // Attaches a store file under schema with its own key (the raw key by its salt, the store key
    // for a file without one): attach database ? as schema key ?. Throws StoreError.
    void Attach(const QString& filePath, const QString& schema);
    // The keys of this connection's store key; null while closed.
    w58::store::StoreKeys* Keys() const { return m_keys.get(); }
    // The same, shared: to open the connection again with them (a restore that replaces the file).
    std::shared_ptr<w58::store::StoreKeys> SharedKeys() const { return m_keys; }

    void SetErrorSink(ErrorSink sink);
    void ReportError(const QString& message, const QString& statement, Severity severity);

    TLister* Lister(int number); // nullptr for numbers outside 0..248

    // Whether a store is attached under that schema name now; throws StoreError.
    bool IsAttached(const QString& schema);

    // Low-level access for the statement layer: lock, run, read.
    struct Result
    {
        QStringList columns;
        QVector<QStringList> rows;
    };
    // Runs one statement with bound text values; throws StoreError. wantRows=false skips reading.
    Result Execute(const QString& statement, const QStringList& boundValues, bool wantRows = true);
    // Runs a select, handing its rows one by one to `row` for as long as it returns true; the
    // column names go to `columns` first. Throws StoreError.
    void ExecuteEach(const QString& statement, const QStringList& boundValues, QStringList& columns,
                     const std::function<bool(sqlite3_stmt*)>& row);
    // What had been written until now (see StoreChanges); a closed connection gives a stamp no
    // open one gives.
    StoreChanges Changes();
    // Runs the insert and reads its row id under one lock hold.
    QString ExecuteInsert(const QString& statement, const QStringList& boundValues);
    // "insert into table (columns) values (?,...);" with the values, and its row id, under one lock
    // hold. The prepared statement is found by table and columns, without building its text again.
    // Throws StoreError carrying that text.
    QString InsertInto(const QString& table, const QStringList& columns, const QStringList& values);
    // Flat select: field by field, row by row; rows read before a failure are kept in `out`.
    void ExecuteFlat(const QString& statement, const QStringList& boundValues, QStringList& out);

    // The id of this thread's last successful insert; "" after a failed one;
    // std::nullopt when the thread has not inserted yet.
    std::optional<QString> LastInsertedId() const;

    // Statements on the connection never interleave: hold this for a sequence that must stay
    // together (Transaction and Attachment hold it while they last). Reentrant for the
    // holding thread.
    std::recursive_mutex& Lock() { return m_lock; }

    // The engine's handle. The connection is opened without the engine's own mutex, since the
    // lock above serialises every use: call the engine on it only while holding Lock().
    sqlite3* Handle() const { return m_db; }

private:
    sqlite3_stmt* Prepare(const QString& statement);                                       // under lock
    QString Step(sqlite3_stmt* stmt, const QString& statement, const QStringList& values); // under lock
    void KeepInsertedId(std::optional<qint64> id); // under lock; none: the last insert failed
    void ClearStatementCache();                    // under lock
    // Binds the values; true when they lie in m_bindBuffer, which the statement then holds until
    // its RunGuard ends.
    bool Bind(sqlite3_stmt* stmt, const QString& statement, const QStringList& values);
    // Resets the statement when the scope ends, so no statement stays active between calls, and
    // hands the bind buffer back. Every run binds all of its placeholders again, so the old
    // bindings need no clearing.
    struct RunGuard
    {
        TDatabaseConnection& db;
        sqlite3_stmt* stmt;
        bool ownsBuffer = false;
        ~RunGuard();
    };
    [[noreturn]] void Throw(const QString& statement, int code);

    sqlite3* m_db = nullptr;
    quint64 m_openings = 0;
    std::shared_ptr<w58::store::StoreKeys> m_keys;
    std::thread m_opener;
    std::mutex m_openingLock;
    bool m_opening = false;
    std::vector<std::pair<QPointer<QObject>, std::function<void()>>> m_whenOpen;
    mutable std::recursive_mutex m_lock;
    // The row id of each inserting thread's last insert (none after a failed one); a few threads
    // at most, so a short list searched in place.
    std::vector<std::pair<std::thread::id, std::optional<qint64>>> m_lastInsertedIds;
    ErrorSink m_sink;
    std::mutex m_sinkLock;
    std::unique_ptr<TLister> m_listers[ListerCount];
    // Prepared statements by text, most recently used last; reused as the layer builds the same
    // texts over and over.
    std::vector<std::pair<QString, sqlite3_stmt*>> m_cache;
    // The inserts of the record family by table and columns, most recently used last; each holds
    // its text and one of the prepared statements above, so they go when the cache drops it.
    struct InsertEntry
    {
        QString table;
        QStringList columns;
        QString statement;
        sqlite3_stmt* stmt = nullptr;
    };
    std::vector<InsertEntry> m_inserts;
    // The UTF-8 form of all values being bound (under lock), which the engine reads in place until
    // the statement has run; kept to spare an allocation a statement.
    QByteArray m_bindBuffer;
    bool m_bindBusy = false; // a running statement reads its values from m_bindBuffer
};

} // namespace w58::store
