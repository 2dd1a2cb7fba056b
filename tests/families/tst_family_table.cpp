// The family table: numbers outside 1 to 4 name no family, and the texts each family carries.
#include "FamilyTable.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace w58::families;

// Checks the family lookups from both sides: byText runs once per row of byText_data and starts
// from stored text, while eachFamilyIsConsistent walks the table itself and then tries group
// letters in and out of range.
class FamilyTableTest : public QObject
{
    Q_OBJECT

private slots:
    void byText_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("label");
        QTest::newRow("Relka") << u"1"_s << u"Relka (CALVADOS)"_s;
        QTest::newRow("Lorn, blanks") << u" 4 "_s << u"Lorn (ÉGER)"_s;
        QTest::newRow("zero") << u"0"_s << QString();
        QTest::newRow("five") << u"5"_s << QString();
        QTest::newRow("empty") << QString() << QString();
        // A leading digit is not enough: "2a" must find nothing, not family 2.
        QTest::newRow("not a number") << u"2a"_s << QString();
    }
    void byText()
    {
        QFETCH(QString, stored);
        QFETCH(QString, label);
        // A null result becomes an empty string, which is what the rows without a family expect.
        const TFamily* family = FamilyByText(stored);
        QCOMPARE(family ? family->label : QString(), label);
    }

    void eachFamilyIsConsistent()
    {
        for (const TFamily& f : Families()) {
            // Compares addresses, so the lookup must return the table's own entry; two entries
            // sharing a number would fail here.
            QCOMPARE(FamilyByNumber(f.number), &f);
            QVERIFY(f.blockCode.startsWith(f.prefix));
            QVERIFY(f.label.startsWith(f.name));
            QVERIFY(f.printedColour.endsWith(u"("_s + f.name + u")"_s));
        }
        // Letters count from 1, so 7 gives G.
        QCOMPARE(GroupLetter(1), u"A"_s);
        QCOMPARE(GroupLetter(7), u"G"_s);
        QCOMPARE(GroupLetter(0), QString());
        QCOMPARE(GroupLetter(99), QString());
    }
};

QTEST_GUILESS_MAIN(FamilyTableTest)
#include "tst_family_table.moc"
