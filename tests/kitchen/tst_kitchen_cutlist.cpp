// The workshop's cut list as data: the edge of every side from the stored codes, the grouping by
// material with its totals, and the lines read from a real demo store.
#include "DB_DatabaseConnection.h"
#include "KitchenCutList.h"
#include "KitchenStore.h"
#include "W58Demo.h"

#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <memory>

using namespace w58::kitchen;
using namespace w58::store;

using namespace Qt::StringLiterals;

namespace {

// Builds a board line the way the store would hand it over, every number as text. The second code
// and its edging may be left out, which gives a line with one edging at most. The line is turnable
// by default; a test that wants a fixed grain overrides that afterwards.
TCutLine Board(const QString& code, const QString& length, const QString& width, const QString& pieces,
               const QString& code1, const QString& edging1, const QString& code2 = QString(),
               const QString& edging2 = QString())
{
    TCutLine line;
    line.kind = TCutLine::Kind::Board;
    line.code = code;
    line.name = u"Lap "_s + code;
    line.thickness = u"18"_s;
    line.partName = u"rész"_s;
    line.length = length;
    line.width = width;
    line.pieces = pieces;
    line.code1 = code1;
    line.edging1 = edging1;
    // The name is derived from the edging's number, so a total for 22/04 must carry "név 22/04".
    // Without an edging the name stays empty too.
    line.edging1Name = edging1.isEmpty() ? QString() : u"név "_s + edging1;
    line.code2 = code2;
    line.edging2 = edging2;
    line.edging2Name = edging2.isEmpty() ? QString() : u"név "_s + edging2;
    line.turnable = u"1"_s;
    return line;
}

// A worktop has a single code and its depth goes into the width field. The part name and the
// turnable mark stay unset on purpose of the tests: the label name "munkalap" and the empty grain
// must come from the line's kind alone.
TCutLine Worktop(const QString& length, const QString& depth, const QString& code)
{
    TCutLine line;
    line.kind = TCutLine::Kind::Worktop;
    line.code = u"K103"_s;
    line.name = u"Tölgy"_s;
    line.thickness = u"38"_s;
    line.length = length;
    line.width = depth;
    line.pieces = u"1"_s;
    line.code1 = code;
    line.edging1 = u"dekor"_s;
    return line;
}

// Runs EdgesOf and returns the sides in the fixed order A1, A2, B1, B2, the order in which the
// rows of edges_data list their expected values.
QStringList Sides(const TCutLine& line)
{
    QString edges[SideCount];
    EdgesOf(line, edges);
    return {edges[A1], edges[A2], edges[B1], edges[B2]};
}

} // namespace

// Lets a cut line travel through addColumn and QFETCH. The macro has to stand outside every
// namespace, hence the full type name.
Q_DECLARE_METATYPE(w58::kitchen::TCutLine)

class KitchenCutListTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_root;
    // Filled once by initTestCase; fromTheStore takes its quote ids from here.
    w58admin::DemoResult m_demo;

private slots:
    // Builds one demo installation for the whole run. The environment variable and the install
    // folder must name the same place, because fromTheStore opens its connection without giving a
    // path.
    void initTestCase()
    {
        QVERIFY(m_root.isValid());
        const QString home = m_root.filePath(u"W58_asztalos"_s);
        qputenv("W58_ASZTALOS_HOME", home.toUtf8());
        w58admin::DemoOptions options;
        options.installFolder = home;
        options.pictures = false;
        m_demo = w58admin::BuildDemoInstallation(options);
        QVERIFY2(m_demo.ok, qPrintable(m_demo.error));
    }

    // On a board each A in a code takes the next free long side, A1 then A2, and each B the next
    // free short side, B1 then B2. The first code is placed before the second, and each code
    // brings its own edging.
    void edges_data()
    {
        QTest::addColumn<TCutLine>("line");
        QTest::addColumn<QStringList>("sides"); // A1, A2, B1, B2
        const QString x = u"22/04"_s, y = u"22/2"_s, d = u"dekor"_s;
        QTest::newRow("AAB with one edging")
            << Board(u"22"_s, u"600"_s, u"400"_s, u"2"_s, u"AAB"_s, x) << QStringList{x, x, x, QString()};
        // The first code takes A1 and B1 with x, so the second finds only A2 and B2 left for y.
        QTest::newRow("AB and AB") << Board(u"22"_s, u"600"_s, u"400"_s, u"1"_s, u"AB"_s, x, u"AB"_s, y)
                                   << QStringList{x, y, x, y};
        QTest::newRow("second code only")
            << Board(u"22"_s, u"600"_s, u"400"_s, u"1"_s, QString(), QString(), u"BB"_s, y)
            << QStringList{QString(), QString(), y, y};
        QTest::newRow("no codes") << Board(u"40"_s, u"780"_s, u"560"_s, u"1"_s, QString(), QString())
                                  << QStringList{QString(), QString(), QString(), QString()};
        // A code alone dresses nothing: without an edging number all four sides stay empty.
        QTest::newRow("code without its edging")
            << Board(u"22"_s, u"600"_s, u"400"_s, u"1"_s, u"AB"_s, QString())
            << QStringList{QString(), QString(), QString(), QString()};
        // A piece has two sides of each kind; a third letter finds none.
        QTest::newRow("broken code AAA") << Board(u"22"_s, u"600"_s, u"400"_s, u"1"_s, u"AAA"_s, x)
                                         << QStringList{x, x, QString(), QString()};
        // Worktop letters name fixed sides instead of the next free one: b is A1, A is B1 and B is
        // B2.
        QTest::newRow("worktop bA") << Worktop(u"3000"_s, u"600"_s, u"bA"_s)
                                    << QStringList{d, QString(), d, QString()};
        // The order of the letters doesn't matter here: B before A still gives B2 and B1.
        QTest::newRow("worktop bBA") << Worktop(u"3000"_s, u"600"_s, u"bBA"_s)
                                     << QStringList{d, QString(), d, d};
        // On a board a lone B would land on B1; on a worktop it is B2.
        QTest::newRow("worktop right end")
            << Worktop(u"1800"_s, u"600"_s, u"B"_s) << QStringList{QString(), QString(), QString(), d};
    }
    void edges()
    {
        QFETCH(TCutLine, line);
        QFETCH(QStringList, sides);
        QCOMPARE(Sides(line), sides);
    }

    // Only a leading exclamation mark is dropped from the name; one further on belongs to the
    // text. A worktop gets its fixed name although its line carries none.
    void partName_data()
    {
        QTest::addColumn<TCutLine>("line");
        QTest::addColumn<QString>("name");
        TCutLine typed = Board(u"22"_s, u"1"_s, u"1"_s, u"1"_s, QString(), QString());
        typed.partName = u"polc"_s;
        TCutLine changed = typed;
        changed.partName = u"!pótpolc"_s;
        TCutLine inside = typed;
        inside.partName = u"polc!"_s;
        QTest::newRow("typed") << typed << u"polc"_s;
        QTest::newRow("changed after ordering") << changed << u"pótpolc"_s;
        QTest::newRow("mark inside kept") << inside << u"polc!"_s;
        QTest::newRow("worktop") << Worktop(u"1"_s, u"1"_s, QString()) << u"munkalap"_s;
    }
    void partName()
    {
        QFETCH(TCutLine, line);
        QFETCH(QString, name);
        QCOMPARE(PartNameOf(line), name);
    }

    // Lines of one material come together whatever their order, materials by kind and code, and
    // each material adds up its pieces, area and edge metres by edge kind.
    void groupsAndTotals()
    {
        // Shares its material with the AAB board but differs in grain and has a second edging, so
        // the grouping must not split a material by either.
        TCutLine fixed = Board(u"22"_s, u"720"_s, u"560"_s, u"1"_s, u"A"_s, u"22/04"_s, u"B"_s, u"22/2"_s);
        fixed.turnable = u"0"_s;
        // The two lines of board 22 and the two worktops are kept apart here, and board 10 comes
        // after 22, so neither grouping nor sorting can pass by the input order.
        const QList<TCutLine> lines{
            Worktop(u"3000"_s, u"600"_s, u"bA"_s),
            Board(u"22"_s, u"600"_s, u"400"_s, u"2"_s, u"AAB"_s, u"22/04"_s),
            Board(u"10"_s, u"500"_s, u"300"_s, u"3"_s, QString(), QString()),
            fixed,
            Worktop(u"1800"_s, u"600"_s, u"B"_s),
        };
        const TCutList list = BuildCutList(u"17"_s, u"Kiss Éva"_s, lines);
        QCOMPARE(list.quoteId, u"17"_s);
        QCOMPARE(list.customer, u"Kiss Éva"_s);
        QCOMPARE(list.materials.size(), 3);

        const TCutMaterial& ten = list.materials[0];
        QCOMPARE(ten.code, u"10"_s);
        QCOMPARE(ten.pieceCount, 3);
        // 3 x 0.5 m x 0.3 m.
        QCOMPARE(double(ten.area), 0.45);
        QVERIFY(ten.edges.isEmpty());

        const TCutMaterial& board = list.materials[1];
        QCOMPARE(board.code, u"22"_s);
        // Two rows but three pieces: the first row counts twice. Within a material the rows keep
        // their input order, 600 before 720.
        QCOMPARE(board.pieces.size(), 2);
        QCOMPARE(board.pieces[0].length, 600);
        QCOMPARE(board.pieces[0].grain, u"mindegy"_s);
        QCOMPARE(board.pieces[1].grain, u"FIX!"_s);
        QCOMPARE(board.pieceCount, 3);
        // 2 x 0.6 x 0.4 = 0.48 and 0.72 x 0.56 = 0.4032 square metres.
        QVERIFY(std::abs(double(board.area) - (0.48 + 0.4032)) < 1e-9);
        QCOMPARE(board.edges.size(), 2);
        QCOMPARE(board.edges[0].edge, u"22/04"_s);
        QCOMPARE(board.edges[0].name, u"név 22/04"_s);
        // 2 x (600 + 600 + 400) of the first line, 720 of the second.
        QVERIFY(std::abs(double(board.edges[0].metres) - 3.92) < 1e-9);
        QCOMPARE(board.edges[1].edge, u"22/2"_s);
        // One short side of the second line, 560 mm.
        QVERIFY(std::abs(double(board.edges[1].metres) - 0.56) < 1e-9);

        const TCutMaterial& worktop = list.materials[2];
        QCOMPARE(worktop.kind, TCutLine::Kind::Worktop);
        QCOMPARE(worktop.pieceCount, 2);
        QVERIFY(std::abs(double(worktop.area) - (1.8 + 1.08)) < 1e-9);
        QCOMPARE(worktop.edges.size(), 1);
        // Front edge and left end of the first worktop, then the right end of the second: 4.2 m
        // under one edging.
        QVERIFY(std::abs(double(worktop.edges[0].metres) - (3.0 + 0.6 + 0.6)) < 1e-9);
        QCOMPARE(worktop.pieces[0].grain, QString());
    }

    // Sizes or counts the store holds as no number count as nothing instead of stopping the list.
    void unreadableNumbersCountAsNothing()
    {
        // The first line has an empty length and a count that is no number, the second a negative
        // count. Both stay in the list under their material, and the negative count must not pull
        // the totals below zero.
        const TCutList list = BuildCutList(u"1"_s, QString(),
                                           {Board(u"22"_s, u""_s, u"400"_s, u"x"_s, u"A"_s, u"22/04"_s),
                                            Board(u"22"_s, u"600"_s, u"400"_s, u"-2"_s, u"A"_s, u"22/04"_s)});
        QCOMPARE(list.materials.size(), 1);
        QCOMPARE(list.materials[0].pieceCount, 0);
        QCOMPARE(double(list.materials[0].area), 0.0);
        // value(0) gives a default entry if the list is empty, so this holds whether or not an
        // edge with no metres is listed.
        QCOMPARE(double(list.materials[0].edges.value(0).metres), 0.0);
    }

    // The demo's full job read from the store: every live board and worktop line, the part name
    // from the column the board dialog keeps it in, edgings by their numbers.
    void fromTheStore()
    {
        std::unique_ptr<TDatabaseConnection> db = std::make_unique<TDatabaseConnection>();
        QStringList errors;
        // Collects database errors with their statements, so a failed query shows up in the check
        // after CutListOfJob instead of only as missing rows.
        db->SetErrorSink(
            [&errors](const QString& message, const QString& statement, TDatabaseConnection::Severity) {
                errors << message + u" | "_s + statement;
            });
        db->Open();
        const QString quote = m_demo.quoteIds.last();
        const QString job = FirstActiveJobOfQuote(quote);
        // A line switched off is no piece of the job.
        db->Execute(
            u"insert into w58_b_basic_szabott_lapok (basic_munka_id, active, rogzites_ideje, a, b, db) "
            "values (?, 0, 'törölt', 100, 100, 1)"_s,
            {job}, false);
        const TCutList list = CutListOfJob(quote, job);
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(u'\n')));
        QCOMPARE(list.customer, u"Nagy Gábor"_s);
        // Names are gathered once per row while pieces are added up by count: six rows make eight
        // pieces. The switched-off line would disturb both checks if it were read.
        QStringList names;
        int pieces = 0;
        for (const TCutMaterial& m : list.materials) {
            for (const TCutPiece& p : m.pieces)
                names << p.partName;
            pieces += m.pieceCount;
        }
        // Sorted so that the check doesn't depend on the order of the materials.
        names.sort();
        QCOMPARE(names, (QStringList{u"hátfal"_s, u"munkalap"_s, u"munkalap"_s, u"oldal"_s, u"polc"_s,
                                     u"takaróléc"_s}));
        QCOMPARE(pieces, 2 + 2 + 1 + 1 + 1 + 1);
        const auto shelf = std::find_if(list.materials.begin(), list.materials.end(),
                                        [](const TCutMaterial& m) { return m.code == u"22"_s; });
        QVERIFY(shelf != list.materials.end());
        QCOMPARE(shelf->pieces.value(0).edges[A1], u"22/04"_s);
        QCOMPARE(shelf->pieces.value(0).edges[B2], QString());
        // Worktops come after all boards.
        QCOMPARE(list.materials.last().kind, TCutLine::Kind::Worktop);
        QCOMPARE(list.materials.last().code, u"K103"_s);

        // A line changed after ordering keeps its mark in the store, not on the label.
        const QString ordered = m_demo.quoteIds.first();
        QStringList orderedNames;
        for (const TCutMaterial& m : CutListOfJob(ordered, FirstActiveJobOfQuote(ordered)).materials)
            for (const TCutPiece& p : m.pieces)
                orderedNames << p.partName;
        QVERIFY2(orderedNames.contains(u"pótpolc"_s), qPrintable(orderedNames.join(u", "_s)));
        db.reset();
    }
};

// No widgets are used here, so the tests run on a core application and need no display.
QTEST_GUILESS_MAIN(KitchenCutListTest)
#include "tst_kitchen_cutlist.moc"
