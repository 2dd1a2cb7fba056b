// The statements of the kitchen job on a real keyed demo store: the rows of a new job, the
// catalogue choices of the dialogs, the grid statements with their filters, the line writes.
#include "DB_DatabaseConnection.h"
#include "DB_DatabaseFunctions.h"
#include "IFACE_BASE_w58.h"
#include "KitchenLineRules.h"
#include "KitchenStore.h"
#include "W58Demo.h"

#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

#include <memory>

using namespace w58::store;

using namespace Qt::StringLiterals;
using namespace w58::kitchen;

// QTest::addColumn and QFETCH carry their values as meta types, and boardGridFilters_data has a
// column of whole filter sets, so BoardGridFilters is declared as one. The macro has to stand
// outside every namespace, hence the full name.
Q_DECLARE_METATYPE(w58::kitchen::BoardGridFilters)

class KitchenStoreTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_root;
    // Filled once by initTestCase. The quote ids stand in the order from the oldest to the newest
    // quote, so FullJob takes the last one; it needs a demo that was built successfully.
    w58admin::DemoResult m_demo;
    // Made anew in init and dropped in cleanup, so each test function, and each data row of one,
    // runs on its own connection to the same store. Anything tied to a connection, such as a temp
    // trigger, ends with it.
    std::unique_ptr<TDatabaseConnection> m_db;
    // The error sink appends to this list and cleanup fails the test if anything is left in it. A
    // test that provokes an error on purpose must therefore check the entry and clear the list
    // itself.
    QStringList m_errors;

    // Gives the first field of the first row. No row at all gives an empty string, the same as an
    // empty field, so a caller cannot tell the two apart.
    QString Scalar(const QString& statement, const QStringList& values = {})
    {
        const TDatabaseConnection::Result r = m_db->Execute(statement, values, true);
        return r.rows.isEmpty() ? QString() : r.rows.first().value(0);
    }
    // The table and the condition are pasted into the statement, while the values are bound to its
    // question marks. A failed statement also counts as 0, because the empty text converts to 0;
    // the error list is what tells the two cases apart.
    int Count(const QString& table, const QString& condition, const QStringList& values = {})
    {
        return Scalar(u"select count(*) from %1 where %2"_s.arg(table, condition), values).toInt();
    }
    // Stores a quote without any kitchen job and returns its id, so the tests can watch what
    // CreateKitchenJob adds to it.
    QString NewQuote()
    {
        Ttable_w58_arajanlat q;
        q.megrendelo_neve = u"Teszt Elek"_s;
        q.arajanlat_tipus = u"1"_s;
        q.statusza = u"0"_s;
        return IFACE_BASE_w58::Insert(q);
    }
    // The job of the demo's full kitchen quote (the newest).
    QString FullJob() { return FirstActiveJobOfQuote(m_demo.quoteIds.last()); }
    // Catalogue numbers such as 22 are not the row ids that the lines and RecommendedEdgings work
    // with, so the id is looked up. An unknown number gives an empty id.
    QString BoardId(const QString& number)
    {
        return Scalar(u"select butorlap_id from w58_butorlapok where sorszama=?"_s, {number});
    }
    QString EdgingId(const QString& number)
    {
        return Scalar(u"select elzaro_id from w58_elzarok where sorszama=?"_s, {number});
    }
    // Reads one column from the top row down, so comparing the result checks the number of rows
    // and their order along with the texts.
    QStringList Values(TLister* lister, const QString& column)
    {
        QStringList values;
        for (int row = 0; row < lister->rowCount(); ++row)
            values << lister->value(row, column);
        return values;
    }
    // Runs the statement into the lister of that number, as a grid is filled, and hands the lister
    // back. The rows can be read again through m_db->Lister with the same number, so take what you
    // need before filling that number anew.
    TLister* Fill(int number, const TStatement& s)
    {
        DB_DatabaseFunctions::RefreshLister(number, s);
        return m_db->Lister(number);
    }
    // Stores a one-piece board line at a fixed unit price of 1000, with "0" for both edgings and
    // no edge codes. The sizes come as texts and go through TypedWhole. An empty result means that
    // nothing was saved.
    QString AddBoardLine(const QString& jobId, const QString& boardId, const QString& a, const QString& b)
    {
        BoardLineInput in;
        in.jobId = jobId;
        in.userId = u"1"_s;
        in.partName = u"teszt"_s;
        in.boardId = boardId;
        in.boardUnitPrice = u"1000"_s;
        in.edging1Id = in.edging2Id = u"0"_s;
        in.sizes = {TypedWhole(a), TypedWhole(b), 1};
        // The empty id asks for a new row; saveLines passes an existing id here to modify that row
        // instead.
        return SaveBoardLine(ComputeBoardLine(in), QString());
    }

private slots:
    // Builds the demo once for the whole run. The tests share its store file, so rows written by
    // one are still there for those after it; that is why most counts below are tied to a quote or
    // job of their own.
    void initTestCase()
    {
        QVERIFY(m_root.isValid());
        const QString home = m_root.filePath(u"W58_asztalos"_s);
        // Names the same folder as options.installFolder, and is set before the demo is built and
        // before init opens a connection, so that both steps agree on where the store lies.
        qputenv("W58_ASZTALOS_HOME", home.toUtf8());
        w58admin::DemoOptions options;
        options.installFolder = home;
        options.pictures = false;
        m_demo = w58admin::BuildDemoInstallation(options);
        QVERIFY2(m_demo.ok, qPrintable(m_demo.error));
    }

    void init()
    {
        m_errors.clear();
        m_db = std::make_unique<TDatabaseConnection>();
        // The sink is set before Open so that trouble while opening is collected too. It ignores
        // the severity: whatever the connection reports makes cleanup fail.
        m_db->SetErrorSink(
            [this](const QString& message, const QString& statement, TDatabaseConnection::Severity) {
                m_errors.append(message + u" | "_s + statement);
            });
        m_db->Open();
    }

    void cleanup()
    {
        // The connection goes first, so a message reported while it closes still reaches the list
        // checked below.
        m_db.reset();
        QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join(u'\n')));
    }

    void newJob_data()
    {
        QTest::addColumn<bool>("priceRow");
        QTest::newRow("price row 1") << true;
        QTest::newRow("no price row 1") << false;
    }

    // One job row, one automatically-counted row and one quote-line row; the unit prices are the
    // discounted prices of price row 1 as whole numbers, "0" without that row.
    void newJob()
    {
        QFETCH(bool, priceRow);
        // Moving the price row to id 99 hides it from a look-up by id 1 without losing its
        // contents.
        if (!priceRow)
            m_db->Execute(u"update w58_ob_egyeb_arak set egyeb_ar_id=99 where egyeb_ar_id=1"_s, {}, false);
        const QString quote = NewQuote();
        const QString job = CreateKitchenJob(quote, u"2"_s, u"2024.09.02. 10:15"_s);
        // Put back before the first check, because a failing QVERIFY or QCOMPARE returns from the
        // function at once and would leave the later tests without price row 1.
        if (!priceRow)
            m_db->Execute(u"update w58_ob_egyeb_arak set egyeb_ar_id=1 where egyeb_ar_id=99"_s, {}, false);
        QVERIFY(!job.isEmpty());
        QCOMPARE(FirstActiveJobOfQuote(quote), job);
        QCOMPARE(Count(u"w58_b_basic_munka"_s, u"arajanlat_id=?"_s, {quote}), 1);
        QCOMPARE(Count(u"w58_b_basic_automatikusan_szamolt"_s, u"basic_munka_id=?"_s, {job}), 1);
        QCOMPARE(Count(u"w58_b_basic_arajanlaton_szerepel"_s, u"basic_munka_id=?"_s, {job}), 1);

        const auto row = IFACE_BASE_w58::Get<Ttable_w58_b_basic_munka>(job);
        QVERIFY(row);
        QCOMPARE(row->active, u"1"_s);
        // The second and third arguments of CreateKitchenJob come back here, as the user and the
        // time of recording.
        QCOMPARE(row->rogzitette, u"2"_s);
        QCOMPARE(row->rogzites_ideje, u"2024.09.02. 10:15"_s);
        QCOMPARE(row->viszonteladonak, u"1"_s);
        QCOMPARE(row->labazat_magassag, u"10"_s);
        QCOMPARE(row->raktari_fogo_id, u"0"_s);

        const auto lines = IFACE_BASE_w58::List<Ttable_w58_b_basic_arajanlaton_szerepel>(
            u"basic_munka_id=?"_s, QString(), {job});
        // The rows of List are read from index 1 and High gives the last index, so a single row
        // means High is 1 and the row stands at index 1.
        QCOMPARE(IFACE_BASE_w58::High(lines), 1);
        const Ttable_w58_b_basic_arajanlaton_szerepel& l = lines.at(1);
        // Demo price row: splashback 4800 less 10 %, plinth 3200 less 5 %, cornice 7800 less 10 %
        // (not the antiqued 11800), light rail 6900 less 10 %, 45° joint 14500, decor 1200.
        const QStringList expected =
            priceRow ? QStringList{u"4320"_s, u"3040"_s, u"7020"_s, u"6210"_s, u"14500"_s, u"1200"_s}
                     : QStringList(6, u"0"_s);
        // The extra parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        QCOMPARE((QStringList{l.egys_vizveto, l.egys_szokli, l.egys_parkanylec, l.egys_fenylec,
                              l.egys_munkalap_tores, l.egys_dekorozas}),
                 expected);
        QCOMPARE(l.ar_vizveto, u"0"_s);
        QCOMPARE(l.t_toldo, u"0"_s);
        QCOMPARE(l.modern_fenylec, u"1"_s);
        // The net selling price starts empty, not as "0" like the amounts above, so a reader of a
        // fresh quote line must cope with both forms.
        QVERIFY(l.netto_eladasi_ar.isEmpty());
    }

    // A new job is written whole or not at all: whichever of its three rows the store refuses,
    // none of them stays and no job number comes back.
    void newJobIsWholeOrNothing_data()
    {
        QTest::addColumn<QString>("refusedTable");
        QTest::newRow("job row") << u"w58_b_basic_munka"_s;
        QTest::newRow("automatically counted row") << u"w58_b_basic_automatikusan_szamolt"_s;
        QTest::newRow("quote-line row") << u"w58_b_basic_arajanlaton_szerepel"_s;
    }

    void newJobIsWholeOrNothing()
    {
        QFETCH(QString, refusedTable);
        const QStringList tables{u"w58_b_basic_munka"_s, u"w58_b_basic_automatikusan_szamolt"_s,
                                 u"w58_b_basic_arajanlaton_szerepel"_s};
        // Whole tables are counted, not the rows of one job: after a refusal no job id comes back,
        // so a row left behind could not be found by its job.
        QStringList before;
        for (const QString& table : tables)
            before << Scalar(u"select count(*) from "_s + table);
        const QString quote = NewQuote();
        // Lives with this connection only: the store file keeps no trace of it.
        m_db->Execute(u"create temp trigger refuse_row before insert on "_s + refusedTable +
                          u" begin select raise(abort, 'refused'); end"_s,
                      {}, false);
        const QString job = CreateKitchenJob(quote, u"2"_s, u"2024.09.02. 10:15"_s);
        // Dropped before the second CreateKitchenJob below, which has to get through on this same
        // connection.
        m_db->Execute(u"drop trigger temp.refuse_row"_s, {}, false);

        QCOMPARE(job, QString());
        QStringList after;
        for (const QString& table : tables)
            after << Scalar(u"select count(*) from "_s + table);
        QCOMPARE(after, before);
        QCOMPARE(FirstActiveJobOfQuote(quote), QString());
        // One refusal gives exactly one report. The text must hold the insert into the refused
        // table; the space added after the name keeps it from matching a longer table name that
        // begins the same way.
        QCOMPARE(m_errors.size(), 1);
        QVERIFY2(m_errors.first().contains(u"insert into "_s + refusedTable + u' '),
                 qPrintable(m_errors.first()));
        // The expected error is taken out of the list, or cleanup would fail the test for it.
        m_errors.clear();
        QVERIFY(sqlite3_get_autocommit(m_db->Handle()) != 0); // no transaction left open

        // The next job goes through as a whole.
        const QString next = CreateKitchenJob(quote, u"2"_s, u"2024.09.02. 10:16"_s);
        QVERIFY(!next.isEmpty());
        QCOMPARE(Count(u"w58_b_basic_automatikusan_szamolt"_s, u"basic_munka_id=?"_s, {next}), 1);
        QCOMPARE(Count(u"w58_b_basic_arajanlaton_szerepel"_s, u"basic_munka_id=?"_s, {next}), 1);
    }

    // Checks the lists offered by the dialogs against known articles of the demo catalogue:
    // boards, thin and thick edgings, the edgings recommended for a board, and worktops.
    void catalogueChoices()
    {
        const QList<BoardChoice> boards = ActiveBoards();
        QVERIFY(boards.size() >= 18);
        QStringList numbers;
        for (const BoardChoice& b : boards)
            numbers << b.number;
        // The order is that of texts, not of numbers: a board "100" would come before "22".
        QStringList sorted = numbers;
        sorted.sort();
        QCOMPARE(numbers, sorted);
        const auto cherry =
            std::find_if(boards.begin(), boards.end(), [](auto& b) { return b.number == u"22"_s; });
        QCOMPARE(cherry->listText, u"22 - Cseresznye (vastagság: 18mm)"_s);
        QCOMPARE(cherry->turnable, u"0"_s);

        auto numbersOf = [](const QList<EdgingChoice>& list) {
            QStringList n;
            for (const EdgingChoice& e : list)
                n << e.number;
            return n;
        };
        const QList<EdgingChoice> thin = EdgingChoices(EdgingList::Thin);
        const QList<EdgingChoice> thick = EdgingChoices(EdgingList::Thick);
        // Membership is not a matter of how the number ends: 10/F is in the thin list without the
        // ending 04, and 10/2-28 is in the thick one with more than a plain 2 after the stroke.
        QVERIFY(numbersOf(thin).contains(u"22/04"_s) && numbersOf(thin).contains(u"10/F"_s));
        QVERIFY(!numbersOf(thin).contains(u"22/2"_s));
        QVERIFY(numbersOf(thick).contains(u"22/2"_s) && numbersOf(thick).contains(u"10/2-28"_s));
        // Worktop decor strips are neither 0.4 mm nor 2 mm board edgings, but they exist.
        QVERIFY(!numbersOf(thin).contains(u"D23"_s) && !numbersOf(thick).contains(u"D23"_s));
        QVERIFY(ActiveEdgingByNumber(u"D23"_s));
        // The number must match as a whole text; 22/4 does not find 22/04.
        QVERIFY(!ActiveEdgingByNumber(u"22/4"_s));
        QCOMPARE(thin.at(int(numbersOf(thin).indexOf(u"22/04"_s))).listText,
                 u"22/04 - Cseresznye 0.4-es ABS(szélesség:22mm, vastagság:0mm)"_s);

        TRecommendedEdgings r = RecommendedEdgings(BoardId(u"22"_s));
        QCOMPARE(r.thin, EdgingId(u"22/04"_s));
        QCOMPARE(r.thick, EdgingId(u"22/2"_s));
        // Each half of the pair is found on its own: board 50 has a thick edging but no thin one,
        // and the missing half is "0", not an empty text.
        r = RecommendedEdgings(BoardId(u"50"_s));
        QCOMPARE(r.thin, u"0"_s);
        QCOMPARE(r.thick, EdgingId(u"10/2-28"_s));
        r = RecommendedEdgings(BoardId(u"40"_s)); // back panels have no pair
        QCOMPARE(r.thin, u"0"_s);
        QCOMPARE(r.thick, u"0"_s);

        const QList<WorktopChoice> worktops = KitchenWorktops();
        QStringList worktopNumbers;
        for (const WorktopChoice& w : worktops)
            worktopNumbers << w.number;
        QVERIFY(worktopNumbers.contains(u"K101"_s) && !worktopNumbers.contains(u"K120"_s));
        QCOMPARE(worktops.first().listText, u"K101[38mm] - Calvados munkalap"_s);
        QVERIFY(!ActiveWorktopIdByNumber(u"K120"_s).isEmpty()); // active, only not offered here
        QVERIFY(ActiveWorktopIdByNumber(u"K999"_s).isEmpty());
        QCOMPARE(WorktopDecorPrice(), u"500.00"_s);
    }

    // The demo's full job has boards 22 (600 x 400), 10 (720 x 560), 40 (780 x 560) and 31 (2774 x 300).
    void boardGridFilters_data()
    {
        // The braces of a filter set hold, in order, the beginning of size A, the beginning of
        // size B, the whole board number and the beginning of the board name. An empty member
        // filters nothing. The expected part names stand in grid order.
        QTest::addColumn<BoardGridFilters>("filters");
        QTest::addColumn<QStringList>("parts");
        QTest::newRow("none") << BoardGridFilters{}
                              << QStringList{u"polc"_s, u"oldal"_s, u"hátfal"_s, u"takaróléc"_s};
        // The sizes are compared as texts from their first digit: 720 and 780 stay, while 2774
        // goes although it contains a 7.
        QTest::newRow("A begins with 7")
            << BoardGridFilters{u"7"_s, {}, {}, {}} << QStringList{u"oldal"_s, u"hátfal"_s};
        QTest::newRow("A begins with 60") << BoardGridFilters{u"60"_s, {}, {}, {}} << QStringList{u"polc"_s};
        QTest::newRow("B begins with 56")
            << BoardGridFilters{{}, u"56"_s, {}, {}} << QStringList{u"oldal"_s, u"hátfal"_s};
        QTest::newRow("board number equals 22")
            << BoardGridFilters{{}, {}, u"22"_s, {}} << QStringList{u"polc"_s};
        QTest::newRow("board number 2 is no prefix") << BoardGridFilters{{}, {}, u"2"_s, {}} << QStringList{};
        QTest::newRow("name begins with Fehér")
            << BoardGridFilters{{}, {}, {}, u"Fehér"_s} << QStringList{u"oldal"_s, u"hátfal"_s};
        // The filters narrow each other. A and B alone leave the side (720 x 560) and the back
        // panel (780 x 560); board number 40 then leaves just the back panel.
        QTest::newRow("all four") << BoardGridFilters{u"7"_s, u"5"_s, u"40"_s, u"Fe"_s}
                                  << QStringList{u"hátfal"_s};
    }

    void boardGridFilters()
    {
        QFETCH(BoardGridFilters, filters);
        QFETCH(QStringList, parts);
        TLister* lister = Fill(BoardLister, BoardGridStatement(FullJob(), filters));
        QCOMPARE(Values(lister, Column::PartName), parts);
    }

    void boardGridColumns()
    {
        TLister* lister = Fill(BoardLister, BoardGridStatement(FullJob(), {}));
        // The row id has to stay the first column: the windows hide column 0 and the code that
        // needs a line's id reads it there.
        QCOMPARE(lister->columnNames(),
                 (QStringList{u"basic_szabott_lapok_id"_s, Column::BoardA, Column::BoardB,
                              Column::BoardPieces, Column::BoardCode1, Column::BoardCode2, Column::Board,
                              Column::PartName, Column::Gross, Column::Edging1, Column::Edging2}));
        QCOMPARE(lister->value(0, Column::Board), u"22-Cseresznye"_s);
        QCOMPARE(lister->value(0, Column::Edging1), u"22/04-Cseresznye 0.4-es ABS"_s);
        QCOMPARE(lister->value(0, Column::Edging2), QString()); // no edging: empty, not "-"
        QCOMPARE(lister->value(0, Column::BoardCode1), u"AAB"_s);
        QCOMPARE(lister->value(0, Column::Gross), u"3424.00"_s);
    }

    // Filter texts are bound and escaped: quotes, % and _ are letters like any other.
    void boardGridFilterIsLiteral()
    {
        const QString quote = NewQuote();
        const QString job = CreateKitchenJob(quote, u"1"_s, u"2024.09.02. 10:15"_s);
        QStringList boardIds;
        for (const QString& name : {u"50% Bükk"_s, u"50 mm-es Bükk"_s, u"O'Neil tölgy"_s}) {
            Ttable_w58_butorlapok board;
            board.megnevezes = name;
            // The size of the list before the insert gives the last digit, so the three boards get
            // the numbers 90, 91 and 92, which show up in the expected grid texts.
            board.sorszama = u"9"_s + QString::number(boardIds.size());
            board.vastagsag = u"18"_s;
            board.basic_egysegara = u"1000.00"_s;
            boardIds << IFACE_BASE_w58::Insert(board);
        }
        for (const QString& id : boardIds)
            QVERIFY(!AddBoardLine(job, id, u"600"_s, u"300"_s).isEmpty());

        auto names = [&](const QString& filter) {
            BoardGridFilters f;
            f.boardName = filter;
            return Values(Fill(BoardLister, BoardGridStatement(job, f)), Column::Board);
        };
        // If the typed % worked as a wildcard, "50 mm-es Bükk" would be found as well. In the same
        // way "5_" below would find both names that begin with 50.
        QCOMPARE(names(u"50%"_s), QStringList{u"90-50% Bükk"_s});
        QCOMPARE(names(u"%"_s), QStringList{});
        QCOMPARE(names(u"5_"_s), QStringList{});
        QCOMPARE(names(u"O'"_s), QStringList{u"92-O'Neil tölgy"_s});
        // The quote in the text does not end the string; the whole text is compared as the
        // beginning of a name and finds nothing. The count at the end shows that the quote table
        // is still there.
        QCOMPARE(names(u"'; drop table w58_arajanlat; --"_s), QStringList{});
        BoardGridFilters number;
        number.boardNumber = u"91' or '1'='1"_s;
        QCOMPARE(Values(Fill(BoardLister, BoardGridStatement(job, number)), Column::Board), QStringList{});
        QVERIFY(Count(u"w58_arajanlat"_s, u"1=1"_s) > 0);
    }

    void otherGrids()
    {
        const QString job = FullJob();
        TLister* worktops = Fill(WorktopLister, WorktopGridStatement(job));
        QCOMPARE(Values(worktops, Column::WorktopName),
                 (QStringList{u"K103-Cseresznye munkalap"_s, u"K103-Cseresznye munkalap"_s}));
        QCOMPARE(Values(worktops, Column::WorktopCode), (QStringList{u"bA"_s, u"B"_s}));
        // The gross column of this grid is compared with the stored kedv_ar_munkalap of the same
        // line, picked by its edge code.
        QCOMPARE(
            Values(worktops, Column::Gross).first(),
            Scalar(u"select kedv_ar_munkalap from w58_b_basic_szabott_munkalapok where basic_munka_id=? and "
                   u"elzaro_kod='bA'"_s,
                   {job}));

        QCOMPARE(Fill(ForestLister, ForestGridStatement(job))->rowCount(), 3);
        QCOMPARE(m_db->Lister(ForestLister)->value(2, u"M."_s), u"4.1"_s);

        // A line whose article is gone from the catalogue is in neither list.
        Ttable_w58_b_basic_ecorgan_termekek gone;
        gone.aruhazi_arucikk_id = u"99999"_s;
        gone.cikkszam = u"NINCS-MAR"_s;
        gone.mennyiseg = u"1"_s;
        gone.basic_munka_id = job;
        // The insert has to succeed, or the two lists below would lack the article for the wrong
        // reason.
        QVERIFY(!IFACE_BASE_w58::Insert(gone).isEmpty());
        // The flag chooses between the two article lists of a job: false gives the Ecorgan list,
        // true the Melvana one.
        QCOMPARE(Values(Fill(EcorganLister, StoreArticleGridStatement(job, false)), u"Cikkszám"_s),
                 (QStringList{u"EC-1001"_s, u"SZIFON"_s}));
        QCOMPARE(Values(Fill(MelvanaLister, StoreArticleGridStatement(job, true)), u"Cikkszám"_s),
                 QStringList{u"MV-440"_s});

        // Front orders newest first; switching one off takes its lines with it.
        Ttable_w58_r_quellan_megrendelesek second;
        second.basic_munka_id = job;
        second.kiegeszito_frontrendeles = u"1"_s;
        second.rendeleskor_osszes_elad_ar = u"1000.00"_s;
        const QString secondId = IFACE_BASE_w58::Insert(second);
        TLister* orders = Fill(FrontOrderLister, FrontOrderGridStatement(job));
        QCOMPARE(orders->rowCount(), 2);
        // The order just inserted is on top, so the demo's own order is in row 1 and its id can be
        // read from there.
        QCOMPARE(orders->value(0, 0), secondId);
        QCOMPARE(orders->value(0, u"bruttó érték"_s), u"1000.00"_s);
        const QString firstId = orders->value(1, 0);
        // The order must have active lines beforehand; otherwise finding none after the switch-off
        // would prove nothing.
        QVERIFY(Count(u"w58_r_quellan_megrendeles_tetelei"_s, u"active=1 and quellan_megrendeles_id=?"_s,
                      {firstId}) > 0);
        SwitchOffFrontOrder(firstId);
        QCOMPARE(
            Count(u"w58_r_quellan_megrendelesek"_s, u"active=1 and quellan_megrendeles_id=?"_s, {firstId}),
            0);
        QCOMPARE(Count(u"w58_r_quellan_megrendeles_tetelei"_s, u"active=1 and quellan_megrendeles_id=?"_s,
                       {firstId}),
                 0);
        QCOMPARE(Values(Fill(FrontOrderLister, FrontOrderGridStatement(job)), u"rendelés száma"_s),
                 QStringList{secondId});
    }

    // Switching a front order off is whole or nothing: when its lines cannot be switched off, the
    // order stays on with them, so no order is off while lines of it still count.
    void frontOrderSwitchOffIsWholeOrNothing_data()
    {
        QTest::addColumn<QString>("refusedTable");
        QTest::newRow("order row") << u"w58_r_quellan_megrendelesek"_s;
        QTest::newRow("lines") << u"w58_r_quellan_megrendeles_tetelei"_s;
    }

    void frontOrderSwitchOffIsWholeOrNothing()
    {
        QFETCH(QString, refusedTable);
        // The test brings its own order and lines. None of them sets active, yet the counts with
        // active=1 below find them, so Insert stores a new row as switched on.
        Ttable_w58_r_quellan_megrendelesek o;
        o.basic_munka_id = FullJob();
        o.kiegeszito_frontrendeles = u"1"_s;
        const QString order = IFACE_BASE_w58::Insert(o);
        QVERIFY(!order.isEmpty());
        const int lines = 2;
        for (int i = 0; i < lines; ++i) {
            Ttable_w58_r_quellan_megrendeles_tetelei line;
            line.quellan_megrendeles_id = order;
            line.rendelt_mennyiseg = u"1"_s;
            QVERIFY(!IFACE_BASE_w58::Insert(line).isEmpty());
        }
        // Switching off is an update, so this trigger refuses it for one of the two tables while
        // the other would still accept its part.
        m_db->Execute(u"create temp trigger refuse_row before update on "_s + refusedTable +
                          u" begin select raise(abort, 'refused'); end"_s,
                      {}, false);
        QVERIFY(!SwitchOffFrontOrder(order));
        m_db->Execute(u"drop trigger temp.refuse_row"_s, {}, false);

        // Both counts must be as before. Whichever of the two updates went through had to be
        // undone together with the refused one.
        QCOMPARE(Count(u"w58_r_quellan_megrendelesek"_s, u"active=1 and quellan_megrendeles_id=?"_s, {order}),
                 1);
        QCOMPARE(Count(u"w58_r_quellan_megrendeles_tetelei"_s, u"active=1 and quellan_megrendeles_id=?"_s,
                       {order}),
                 lines);
        QCOMPARE(m_errors.size(), 1);
        QVERIFY2(m_errors.first().contains(refusedTable), qPrintable(m_errors.first()));
        m_errors.clear();
        QVERIFY(sqlite3_get_autocommit(m_db->Handle()) != 0); // no transaction left open
    }

    // Insert gives the new id; a modified line keeps its id and row.
    void saveLines()
    {
        const QString job = CreateKitchenJob(NewQuote(), u"1"_s, u"2024.09.02. 10:15"_s);
        const QString board = AddBoardLine(job, BoardId(u"22"_s), u"600"_s, u"400"_s);
        QVERIFY(!board.isEmpty());
        BoardLineInput in;
        in.jobId = job;
        in.boardId = BoardId(u"10"_s);
        in.boardUnitPrice = u"4600.00"_s;
        in.edging1Id = in.edging2Id = u"0"_s;
        // 0.7 m x 0.5 m is 0.35 m², and at 4600 that makes the 1610.00 checked below.
        in.sizes = {700, 500, 1};
        // With an id given, the save returns that same id, and the count after it shows that the
        // row was changed, not added.
        QCOMPARE(SaveBoardLine(ComputeBoardLine(in), board), board);
        QCOMPARE(Count(u"w58_b_basic_szabott_lapok"_s, u"basic_munka_id=?"_s, {job}), 1);
        const auto line = IFACE_BASE_w58::Get<Ttable_w58_b_basic_szabott_lapok>(board);
        QCOMPARE(line->a, u"700"_s);
        QCOMPARE(line->butorlap_erteke, u"1610.00"_s);
        QCOMPARE(line->butorlap_terulete.toDouble(), 0.35);
        QCOMPARE(line->active, u"1"_s);

        WorktopLineInput w;
        w.jobId = job;
        w.worktopId = ActiveWorktopIdByNumber(u"K101"_s);
        w.worktopUnitPrice = u"8000.00"_s;
        w.sizes = {3000, 600, 1};
        w.code = u"bA"_s;
        w.decorPrice = WorktopDecorPrice();
        const QString worktop = SaveWorktopLine(ComputeWorktopLine(w), QString());
        QVERIFY(!worktop.isEmpty());
        // For a change, the row as stored goes in together with the new size; for the insert above
        // this member was left unset.
        w.stored = IFACE_BASE_w58::Get<Ttable_w58_b_basic_szabott_munkalapok>(worktop);
        w.sizes.length = 2000;
        QCOMPARE(SaveWorktopLine(ComputeWorktopLine(w), worktop), worktop);
        const auto stored = IFACE_BASE_w58::Get<Ttable_w58_b_basic_szabott_munkalapok>(worktop);
        QCOMPARE(stored->kedv_ar_munkalap, u"17300.00"_s); // 16000 + 2.6 m × 500
        QCOMPARE(stored->elzaro_hossza, u"2.60000"_s);
        QCOMPARE(stored->sarokosszemarasok_szama, u"0"_s);

        // A line deleted meanwhile (another window, another run) is not reported as saved.
        QVERIFY(IFACE_BASE_w58::Delete<Ttable_w58_b_basic_szabott_munkalapok>(worktop));
        // An empty result is how the caller learns that the row is gone. The save does not fall
        // back to inserting it again, as the count of 0 at the end shows for boards.
        QCOMPARE(SaveWorktopLine(ComputeWorktopLine(w), worktop), QString());
        QVERIFY(IFACE_BASE_w58::Delete<Ttable_w58_b_basic_szabott_lapok>(board));
        QCOMPARE(SaveBoardLine(ComputeBoardLine(in), board), QString());
        QCOMPARE(Count(u"w58_b_basic_szabott_lapok"_s, u"basic_munka_id=?"_s, {job}), 0);
    }
};

// The tests need no windows, so this main creates just a core application. The moc file is
// included here because the class with Q_OBJECT is declared in a source file, not in a header.
QTEST_GUILESS_MAIN(KitchenStoreTest)
#include "tst_kitchen_store.moc"
