// Worktop runs summed by the store on a real keyed demo installation: ordinary lines, L-corner legs
// in two groups, whole-centimetre overhangs, blocks and switched-off lines left out.
#include "FamilyRuns.h"
#include "TestInstallation.h"

#include <QTest>

using namespace w58::store;

using namespace Qt::StringLiterals;
using namespace w58::families;

namespace {

// The data rows fill this by position, so the order of the fields must not change: {2, 30, 45, 38,
// 3, 90} is group 2, width 30 cm, overhangs of 45 and 38 mm, then a second leg of 90 cm in group
// 3.
struct TLine
{
    int group;
    int width;
    int left = 0;  // mm
    int right = 0; // mm
    int group2 = 0;
    int width2 = 0;
    int block = 0;
    int active = 1;
};

} // namespace

Q_DECLARE_METATYPE(TLine)

class FamilyRunsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<W58Test::TestInstallation> m_install;
    int m_quote = 900;

    // The columns are bound in another order than the fields of TLine: block and second group come
    // before the two widths.
    QString Add(const QString& quote, const TLine& l)
    {
        return m_install->connection().ExecuteInsert(
            u"insert into w58_arajanlat_tetel_relka (active, arajanlat_id, munkalap_hogyan, tullogas_bal, "
            u"tullogas_jobb, db, blokk, munkalap_hogyan2, korpusz_szelesseg, korpusz_szelesseg2) "
            u"values (?, ?, ?, ?, ?, 1, ?, ?, ?, ?)"_s,
            {QString::number(l.active), quote, QString::number(l.group), QString::number(l.left),
             QString::number(l.right), QString::number(l.block), QString::number(l.group2),
             QString::number(l.width), QString::number(l.width2)});
    }

private slots:
    void initTestCase()
    {
        m_install = std::make_unique<W58Test::TestInstallation>();
        QVERIFY(m_install->ok());
        // Add writes through the installation's connection, while the run function is given none.
        // Both must reach the same database or the sums would miss the lines.
        QCOMPARE(TDatabaseConnection::Instance(), &m_install->connection());
    }

    void runs_data()
    {
        QTest::addColumn<QList<TLine>>("lines");
        QTest::addColumn<int>("group");
        QTest::addColumn<double>("length");
        QTest::newRow("nothing") << QList<TLine>{} << 1 << 0.0;
        QTest::newRow("three in A") << QList<TLine>{{1, 60}, {1, 60}, {1, 80}, {2, 45}} << 1 << 200.0;
        // Overhangs are cut down to whole centimetres, not rounded: 25 mm gives 2 and 30 mm gives
        // 3, so 60 + 2 + 3 = 65.
        QTest::newRow("overhangs in whole cm") << QList<TLine>{{1, 60, 25, 30}} << 1 << 65.0;
        // A left-hand L corner in B with its 90 cm leg in C: B gets 30 + left, C gets 90 + right.
        QTest::newRow("L corner, first leg") << QList<TLine>{{2, 60}, {2, 30, 45, 38, 3, 90}} << 2 << 94.0;
        // 40 + 90 + 3 = 133, as 38 mm also counts as 3.
        QTest::newRow("L corner, second leg") << QList<TLine>{{3, 40}, {2, 30, 45, 38, 3, 90}} << 3 << 133.0;
        QTest::newRow("blocks never count") << QList<TLine>{{1, 60}, {1, 200, 0, 0, 0, 0, 1}} << 1 << 60.0;
        QTest::newRow("switched-off lines") << QList<TLine>{{1, 60}, {1, 80, 0, 0, 0, 0, 0, 0}} << 1 << 60.0;
        QTest::newRow("no worktop") << QList<TLine>{{99, 60, 20, 20}} << 1 << 0.0;
    }
    void runs()
    {
        QFETCH(QList<TLine>, lines);
        QFETCH(int, group);
        QFETCH(double, length);
        const QString quote = QString::number(++m_quote);
        for (const TLine& l : lines)
            QVERIFY(!Add(quote, l).isEmpty());
        QCOMPARE(egybefuggo_munkalap_hossza(quote, group), length);
        // Another quote's lines never count.
        QCOMPARE(egybefuggo_munkalap_hossza(QString::number(m_quote + 1000), group), 0.0);
    }

    // Leaving out a line by its id drops its overhang too: 60 + 80 + 2 = 142 with it, 60 without.
    void leavesOutTheModifiedLine()
    {
        const QString quote = QString::number(++m_quote);
        Add(quote, {1, 60});
        const QString modified = Add(quote, {1, 80, 20, 0});
        QCOMPARE(egybefuggo_munkalap_hossza(quote, 1), 142.0);
        QCOMPARE(egybefuggo_munkalap_hossza(quote, 1, modified), 60.0);
    }

    // Limits are in centimetres, 255 for a base worktop and 400 for a surcharge one. The text has
    // two decimals and no unit.
    void limitsAndText()
    {
        QCOMPARE(RunLimit(true), 255.0);
        QCOMPARE(RunLimit(false), 400.0);
        QCOMPARE(RunLengthText(245), u"245.00"_s);
        QCOMPARE(RunLengthText(0), u"0.00"_s);
    }
};

QTEST_GUILESS_MAIN(FamilyRunsTest)
#include "tst_family_runs.moc"
