// Listers read their rows a window at a time: what a view brings in by scrolling must be exactly the
// rows, in the order, that the whole statement gives, on a real keyed store.
#include "DB_DatabaseConnection.h"
#include "DB_DatabaseFunctions.h"

#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <limits>
#include <thread>

using namespace w58::store;

using namespace Qt::StringLiterals;
using namespace DB_DatabaseFunctions;

namespace {

const QString Key = u"próba-kulcs-lister"_s;
constexpr int Rows = 1500;

// The statements of a grid, newest first, or by a column full of ties; the first column is the
// row's key.
QString Statement(bool filtered, bool byGroup, const QString& key = u"note_id"_s)
{
    QString text = u"select "_s + key + u", a, grp from w58_notes where active=1"_s;
    if (filtered)
        text += u" and a like ? escape '\\'"_s;
    text += byGroup ? u" order by grp;"_s : u" order by note_id desc;"_s;
    return text;
}

QStringList Bound(const QString& typed)
{
    return typed.isEmpty() ? QStringList{} : QStringList{LikeEscaped(typed) + u'%'};
}

QString Joined(const QStringList& row)
{
    return row.join(u'|');
}

} // namespace

class ListerTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_home;
    std::unique_ptr<TDatabaseConnection> m_db;
    QStringList m_reports;

    // Every row the lister holds, after bringing in all of them as a scrolling view would.
    QStringList AllRows(TLister* lister)
    {
        while (lister->canFetchMore(QModelIndex()))
            lister->fetchMore(QModelIndex());
        return Held(lister);
    }

    static QStringList Held(const TLister* lister)
    {
        QStringList rows;
        for (int r = 0; r < lister->rowCount(); ++r) {
            QStringList row;
            for (int c = 0; c < lister->columnCount(); ++c)
                row.append(lister->value(r, c));
            rows.append(Joined(row));
        }
        return rows;
    }

    // The statement's whole result, read at once.
    QStringList Whole(const QString& statement, const QStringList& bound)
    {
        QStringList rows;
        for (const QStringList& row : m_db->Execute(statement, bound).rows)
            rows.append(Joined(row));
        return rows;
    }

    // Brings in rows until `row` is held.
    static void FetchThrough(TLister* lister, int row)
    {
        while (lister->rowCount() <= row && lister->canFetchMore(QModelIndex()))
            lister->fetchMore(QModelIndex());
    }

private slots:
    void init()
    {
        m_home = std::make_unique<QTemporaryDir>();
        QVERIFY(m_home->isValid());
        m_db = std::make_unique<TDatabaseConnection>();
        m_db->MakeInstance();
        m_reports.clear();
        m_db->SetErrorSink([this](const QString&, const QString& statement, TDatabaseConnection::Severity) {
            m_reports.append(statement);
        });
        m_db->OpenWithKey(m_home->filePath(u"w58.s3db"_s), Key, false);
        RunStatement(u"create table w58_notes (note_id INTEGER PRIMARY KEY, a TEXT, grp INTEGER, "
                     "active INTEGER NOT NULL DEFAULT 1)"_s);
        RunStatement(u"begin"_s);
        for (int i = 1; i <= Rows; ++i) {
            QString name = QStringList{u"Kovács"_s, u"Kiss"_s, u"Nagy"_s, u"Tóth"_s, u"kelemen"_s}.at(i % 5);
            if (i % 97 == 0)
                name = u"O'Brien"_s;
            if (i % 89 == 0)
                name = u"50% akció"_s;
            if (i % 113 == 0)
                name = u"505 akció"_s;
            if (i == 40 || i == 41)
                name = u"Ritka"_s; // far beyond the first window, newest first
            InsertRecord(u"w58_notes"_s, {u"a"_s, u"grp"_s},
                         {name + u' ' + QString::number(i), QString::number(i % 4)});
        }
        RunStatement(u"commit"_s);
    }

    void cleanup()
    {
        m_db.reset();
        m_home.reset();
    }

    void windowsMakeTheWholeResult_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("byGroup");
        QTest::newRow("no filter") << QString() << false;
        QTest::newRow("K, any case") << u"K"_s << false;
        QTest::newRow("rare prefix") << u"Rit"_s << false;
        QTest::newRow("apostrophe") << u"O'"_s << false;
        QTest::newRow("percent") << u"50%"_s << false;
        QTest::newRow("no match") << u"zzz"_s << false;
        QTest::newRow("ties, no filter") << QString() << true;
        QTest::newRow("ties, K") << u"k"_s << true;
    }
    void windowsMakeTheWholeResult()
    {
        QFETCH(QString, typed);
        QFETCH(bool, byGroup);
        const QString statement = Statement(!typed.isEmpty(), byGroup);
        const QStringList whole = Whole(statement, Bound(typed));
        TLister* lister = m_db->Lister(1);
        RefreshLister(1, statement, Bound(typed));

        QCOMPARE(lister->columnNames(), (QStringList{u"note_id"_s, u"a"_s, u"grp"_s}));
        QCOMPARE(lister->currentRow(), whole.isEmpty() ? -1 : 0);
        // A refill reads a window, not every matching row.
        if (whole.size() > 300) {
            QVERIFY(lister->rowCount() < whole.size());
            QVERIFY(lister->canFetchMore(QModelIndex()));
        }
        QCOMPARE(Held(lister), whole.mid(0, lister->rowCount()));
        QCOMPARE(AllRows(lister), whole);
        QVERIFY(!lister->canFetchMore(QModelIndex()));
        QVERIFY(m_reports.isEmpty());
    }

    void currentRowBeyondTheFirstWindowStays_data()
    {
        QTest::addColumn<QString>("key");
        QTest::newRow("whole-number key") << u"note_id"_s;
        QTest::newRow("text key") << u"a"_s;
        QTest::newRow("computed key") << u"note_id + 0 as n"_s;
    }
    void currentRowBeyondTheFirstWindowStays()
    {
        QFETCH(QString, key);
        const QString statement = Statement(false, false, key);
        TLister* lister = m_db->Lister(1);
        RefreshLister(1, statement);
        const int first = lister->rowCount();
        FetchThrough(lister, first + 400);
        lister->setCurrentRow(first + 300);
        const QString id = lister->value(first + 300, 0);
        auto current = [lister] { return lister->value(lister->currentRow(), 0); };

        // The same statement again: only a window is read at first, yet the row is still current.
        RefreshLister(1, statement);
        QCOMPARE(lister->currentRow(), first + 300);
        QCOMPARE(current(), id);

        // Another filter that keeps the row moves it up; what is held is the start of the result.
        const QString filtered = Statement(true, false, key);
        RefreshLister(1, filtered, Bound(u"K"_s));
        const QStringList whole = Whole(filtered, Bound(u"K"_s));
        QCOMPARE(current(), id);
        QCOMPARE(whole.at(lister->currentRow()).section(u'|', 0, 0), id);
        QCOMPARE(Held(lister), whole.mid(0, lister->rowCount()));
        QCOMPARE(AllRows(lister), whole);
        QCOMPARE(current(), id);

        // A filter without the row: the first row, and only a window read.
        RefreshLister(1, filtered, Bound(u"Nagy"_s));
        QCOMPARE(lister->currentRow(), 0);
        QVERIFY(lister->canFetchMore(QModelIndex()));
        QVERIFY(m_reports.isEmpty());
    }

    // Rows written between two windows neither repeat nor drop a row of the result.
    void changesBetweenWindows()
    {
        const QString statement = Statement(false, false);
        TLister* lister = m_db->Lister(1);
        RefreshLister(1, statement);
        FetchThrough(lister, lister->rowCount());
        lister->setCurrentRow(5);
        const QString current = lister->currentValue(u"note_id"_s);
        for (int i = 0; i < 7; ++i)
            InsertRecord(u"w58_notes"_s, {u"a"_s, u"grp"_s}, {u"Új "_s + QString::number(i), u"0"_s});
        QVERIFY(UpdateRecords(u"w58_notes"_s, {u"active"_s}, {u"0"_s}, u"note_id in (1490, 1480, 3)"_s));
        QCOMPARE(AllRows(lister), Whole(statement, {}));
        QCOMPARE(lister->currentValue(u"note_id"_s), current);
        QVERIFY(m_reports.isEmpty());
    }

    void failedWindowIsReported()
    {
        TLister* lister = m_db->Lister(1);
        RefreshLister(1, Statement(false, false));
        const int held = lister->rowCount();
        RunStatement(u"drop table w58_notes"_s);
        lister->fetchMore(QModelIndex());
        QCOMPARE(m_reports.size(), 1);
        QCOMPARE(m_reports.first(), Statement(false, false));
        QVERIFY(!lister->canFetchMore(QModelIndex()));
        QCOMPARE(lister->rowCount(), held); // what was shown stays
    }

    // A writer thread and the grid's windows on the one connection: statements never interleave,
    // and what the lister holds is always a result of its statement.
    void windowsBesideAWriterThread()
    {
        const QString statement = Statement(true, false);
        TLister* lister = m_db->Lister(1);
        std::atomic<bool> done{false};
        std::thread writer([&done] {
            for (int i = 0; i < 300; ++i) {
                InsertRecord(u"w58_notes"_s, {u"a"_s, u"grp"_s}, {u"Kései "_s + QString::number(i), u"1"_s});
                UpdateRecords(u"w58_notes"_s, {u"active"_s}, {u"0"_s}, u"note_id=?"_s,
                              {QString::number(i * 5)});
            }
            done = true;
        });
        int rounds = 0;
        while (!done || rounds < 3) {
            RefreshLister(1, statement, Bound(u"K"_s));
            const QStringList rows = AllRows(lister);
            qint64 previous = std::numeric_limits<qint64>::max();
            for (const QString& row : rows) {
                const qint64 id = row.section(u'|', 0, 0).toLongLong();
                QVERIFY2(id < previous, qPrintable(row)); // newest first, no row twice
                QVERIFY(row.section(u'|', 1).startsWith(u'K', Qt::CaseInsensitive));
                previous = id;
            }
            ++rounds;
        }
        writer.join();
        RefreshLister(1, statement, Bound(u"K"_s));
        QCOMPARE(AllRows(lister), Whole(statement, Bound(u"K"_s)));
        QVERIFY(m_reports.isEmpty());
    }
};

QTEST_GUILESS_MAIN(ListerTest)
#include "test_lister.moc"
