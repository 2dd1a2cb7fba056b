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

namespace w58::store {
class TStoreKeys;
}

struct sqlite3;
struct sqlite3_stmt;

// A numbered, read-only result set that grids are bound to. It owns its current-row
// selection, so the current row survives a refill (see RefreshLister).
class TLister : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit TLister(int number, QObject* parent = nullptr);

    int number() const { return m_number; }
    QString statement() const { return m_statement; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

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

    // A result as the lister keeps it: every field's UTF-8 text in one buffer, converted only
    // when a cell is asked for (a grid shows a few dozen of thousands of rows).
    struct Result
    {
        QStringList columns;
        QByteArray text;
        std::vector<qint32> offsets{0}; // field i is text[offsets[i], offsets[i + 1])
        int rows = 0;
    };
    // Used by RefreshLister: replace the result in one reset, then restore the current row.
    void setResult(const QString& statement, Result result);

signals:
    void currentRowChanged(int row);

private:
    int m_number;
    QString m_statement;
    QStringList m_columns;
    Result m_result;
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
    // there, see w58::store::AttachCatalogue; a missing one is left unattached). Throws
    // StoreError (or platform::SettingsError) on failure; the connection then stays closed.
    // Uses the keys begun by w58::store::BeginStartupKeys when they are of this installation.
    void Open();
    // Same with an explicit key and main-store path (w58admin and tests).
    void OpenWithKey(const QString& mainStorePath, const QString& key, bool attachMaterials = true);
    void OpenWithKeys(const QString& mainStorePath, std::shared_ptr<w58::store::TStoreKeys> keys,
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
    w58::store::TStoreKeys* Keys() const { return m_keys.get(); }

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
    // Runs a select into a lister's result; throws StoreError.
    void ExecuteInto(const QString& statement, const QStringList& boundValues, TLister::Result& result);
    // Runs the insert and reads its row id under one lock hold.
    QString ExecuteInsert(const QString& statement, const QStringList& boundValues);
    // Flat select: field by field, row by row; rows read before a failure are kept in `out`.
    void ExecuteFlat(const QString& statement, const QStringList& boundValues, QStringList& out);

    // The id of this thread's last successful insert; "" after a failed one;
    // std::nullopt when the thread has not inserted yet.
    std::optional<QString> LastInsertedId() const;

    // Statements on the connection never interleave: hold this for a sequence that must stay
    // together (TTransaction and TAttachment hold it while they last). Reentrant for the
    // holding thread.
    std::recursive_mutex& Lock() { return m_lock; }

    sqlite3* Handle() const { return m_db; }

private:
    sqlite3_stmt* Prepare(const QString& statement); // under lock
    void ClearStatementCache();                      // under lock
    void Bind(sqlite3_stmt* stmt, const QString& statement, const QStringList& values);
    [[noreturn]] void Throw(const QString& statement, int code);

    sqlite3* m_db = nullptr;
    std::shared_ptr<w58::store::TStoreKeys> m_keys;
    std::thread m_opener;
    std::mutex m_openingLock;
    bool m_opening = false;
    std::vector<std::pair<QPointer<QObject>, std::function<void()>>> m_whenOpen;
    mutable std::recursive_mutex m_lock;
    std::unordered_map<std::thread::id, QString> m_lastInsertedIds;
    ErrorSink m_sink;
    std::mutex m_sinkLock;
    std::unique_ptr<TLister> m_listers[ListerCount];
    // Prepared statements by text, most recently used last; reused as the layer builds the same
    // texts over and over.
    std::vector<std::pair<QString, sqlite3_stmt*>> m_cache;
    // The UTF-8 form of the value being bound (under lock); kept to spare an allocation a value.
    QByteArray m_bindBuffer;
};
