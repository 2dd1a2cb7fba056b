// The marker rules of the server folder: names matched by substring, walked in server order,
// compared after each name, flags only set, a size that is not a number ends the walk.
#include "W58VersionCheck.h"

#include <QTest>

using namespace Qt::StringLiterals;
using w58::online::ParseCatalogueMarkers;
using w58::online::ParseProgramMarkers;
using w58::online::VersionListing;

namespace {

// The dotted form with its trailing dot is how the parser reports a marker: "20240902.0" comes
// back as "2024.09.02.". The rows use this one string both as the installed version and as the
// expected result, so the notation has to match to the last dot.
const QString Materials = u"2024.09.02."_s;
// The installed Forest version of each catalogue row. It is no column: catalogueMarkers() hands it
// over directly, so a row can vary the installed materials version but not this one.
const QString Forest = u"2024.08.15."_s;

} // namespace

class OnlineMarkersTest : public QObject
{
    Q_OBJECT

private slots:
    // Values are streamed into a row by position, so each row must follow the column order below,
    // with exactly these types: qint64 has to be spelled out for the sizes, and bool for the
    // flags.
    void catalogueMarkers_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("installedMaterials");
        QTest::addColumn<bool>("error");
        QTest::addColumn<QString>("materialsVersion");
        QTest::addColumn<QString>("forestVersion");
        QTest::addColumn<qint64>("materialsSize");
        QTest::addColumn<qint64>("forestSize");
        QTest::addColumn<bool>("materialsNewer");
        QTest::addColumn<bool>("forestNewer");

        // ".C0" carries the materials size and ".C4" the Forest size. Sizes without a date marker
        // are still reported, while both versions stay "0" and no flag is set.
        QTest::newRow("size markers") << QStringList{u"123456.C0"_s, u"789.C4"_s} << Materials << false
                                      << u"0"_s << u"0"_s << qint64(123456) << qint64(789) << false << false;
        // Both dates equal the installed ones, and equal is not newer. The store names and the
        // ".prg" marker contain none of the four catalogue markers and leave no mark on the
        // result.
        QTest::newRow("the demo's folder, nothing newer")
            << QStringList{u"W58_CAT_ALAPANYAG_asztalos.s3db"_s,
                           u"20240902.0"_s,
                           u"20240815.4"_s,
                           u"52224.C0"_s,
                           u"9216.C4"_s,
                           u"W58_FOREST.s3db"_s,
                           u"20230606.prg"_s}
            << Materials << false << Materials << Forest << qint64(52224) << qint64(9216) << false << false;
        // 2024.10.01. is later than 2024.09.02., so the materials flag is set. Forest equals its
        // installed date, which shows that the two comparisons are independent.
        QTest::newRow("later materials date")
            << QStringList{u"20241001.0"_s, u"20240815.4"_s} << Materials << false << u"2024.10.01."_s
            << Forest << qint64(0) << qint64(0) << true << false;
        QTest::newRow("later Forest date")
            << QStringList{u"20240902.0"_s, u"20250105.4"_s} << Materials << false << Materials
            << u"2025.01.05."_s << qint64(0) << qint64(0) << false << true;
        // A date before the installed one is still reported as the server's version; only the flag
        // stays false.
        QTest::newRow("earlier date")
            << QStringList{u"20240901.0"_s} << Materials << false << u"2024.09.01."_s << u"0"_s << qint64(0)
            << qint64(0) << false << false;
        // Substrings, not extensions.
        QTest::newRow(".04 is a materials version")
            << QStringList{u"20250105.04"_s} << Materials << false << u"2025.01.05."_s << u"0"_s << qint64(0)
            << qint64(0) << true << false;
        // A materials size alone does not make the materials newer: its version stays "0", while
        // 2025.01.05. is later than the installed 2024.08.15. and sets the Forest flag.
        QTest::newRow("no .0 marker")
            << QStringList{u"20250105.4"_s, u"1000.C0"_s} << Materials << false << u"0"_s << u"2025.01.05."_s
            << qint64(1000) << qint64(0) << false << true;
        // The latest marker in server order is reported; a flag once set stays.
        QTest::newRow("flags only set")
            << QStringList{u"20250105.0"_s, u"20200101.0"_s} << Materials << false << u"2020.01.01."_s
            << u"0"_s << qint64(0) << qint64(0) << true << false;
        // "sok" is not a number, so the walk stops at the third name. The first two have already
        // set the materials version, its flag and the Forest size of 500; the Forest date and the
        // 700 behind the stop are not read, hence "0" and 0.
        QTest::newRow("size not a number keeps what came before")
            << QStringList{u"20250105.0"_s, u"500.C4"_s, u"sok.C0"_s, u"20250105.4"_s, u"700.C0"_s}
            << Materials << true << u"2025.01.05."_s << u"0"_s << qint64(0) << qint64(500) << true << false;
        // Nothing before ".C4" counts as not a number and gives an error, not a size of 0.
        QTest::newRow("size part empty") << QStringList{u".C4"_s} << Materials << true << u"0"_s << u"0"_s
                                         << qint64(0) << qint64(0) << false << false;
        // The sign makes the size invalid: the walk reports an error and the size stays 0 instead
        // of becoming -5.
        QTest::newRow("negative size") << QStringList{u"-5.C0"_s} << Materials << true << u"0"_s << u"0"_s
                                       << qint64(0) << qint64(0) << false << false;
        // Order stores are uploaded into the same folder and carry ".0" in their dates; only a
        // name that begins with a real date gives a version.
        QTest::newRow("order store of an earlier day")
            << QStringList{u"2024.03.05._asztalos_12-345.s3db"_s} << Materials << false << u"0"_s << u"0"_s
            << qint64(0) << qint64(0) << false << false;
        QTest::newRow("order store of a later day")
            << QStringList{u"2025.01.10._asztalos_12-345.s3db"_s} << Materials << false << u"0"_s << u"0"_s
            << qint64(0) << qint64(0) << false << false;
        // Both order stores contain ".0" and are dated later than the installed materials. Were
        // they taken for versions, 2025.04.01. would be reported and the flag set; the real
        // markers around them must still be read.
        QTest::newRow("order stores among the markers")
            << QStringList{u"20240902.0"_s, u"2025.01.10._asztalos_12-345.s3db"_s, u"20240815.4"_s,
                           u"2025.04.01._asztalos_7-4.s3db"_s, u"52224.C0"_s}
            << Materials << false << Materials << Forest << qint64(52224) << qint64(0) << false << false;
        // A date that does not exist is passed over without an error, unlike a size that is not a
        // number. The version keeps its "0".
        QTest::newRow("month 13") << QStringList{u"20241301.0"_s} << Materials << false << u"0"_s << u"0"_s
                                  << qint64(0) << qint64(0) << false << false;
        QTest::newRow("30 February") << QStringList{u"20250230.4"_s} << Materials << false << u"0"_s << u"0"_s
                                     << qint64(0) << qint64(0) << false << false;
        // A valid date, so it is reported, but it lies before the installed 2024.08.15. and the
        // flag stays false.
        QTest::newRow("29 February of a leap year")
            << QStringList{u"20240229.4"_s} << Materials << false << u"0"_s << u"2024.02.29."_s << qint64(0)
            << qint64(0) << false << false;
        QTest::newRow("seven digits") << QStringList{u"2025010.0"_s} << Materials << false << u"0"_s << u"0"_s
                                      << qint64(0) << qint64(0) << false << false;
        // "+2025010" is eight characters long and would pass as a number, so a check of length and
        // numeric value alone would not be enough: each character has to be a digit.
        QTest::newRow("signed digits") << QStringList{u"+2025010.0"_s} << Materials << false << u"0"_s
                                       << u"0"_s << qint64(0) << qint64(0) << false << false;
        // The name contains ".0", but its first eight characters, "W58_CAT_", are no date.
        QTest::newRow("a name, not a date")
            << QStringList{u"W58_CAT_ALAPANYAG_asztalos.s3db.0"_s} << Materials << false << u"0"_s << u"0"_s
            << qint64(0) << qint64(0) << false << false;
        // "0" stands for no marker and is never newer, not even than a lost version row.
        QTest::newRow("installed version unknown, no marker")
            << QStringList{u"123.C0"_s} << QString() << false << u"0"_s << u"0"_s << qint64(123) << qint64(0)
            << false << false;
        // With no installed version known, any real date counts as newer, so a lost version row
        // leads to an offer and not to silence.
        QTest::newRow("installed version unknown, marker")
            << QStringList{u"20240101.0"_s} << QString() << false << u"2024.01.01."_s << u"0"_s << qint64(0)
            << qint64(0) << true << false;
        QTest::newRow("empty folder") << QStringList() << Materials << false << u"0"_s << u"0"_s << qint64(0)
                                      << qint64(0) << false << false;
    }

    void catalogueMarkers()
    {
        QFETCH(QStringList, names);
        QFETCH(QString, installedMaterials);
        // QTEST compares a value with the column of that name in the current row, so the strings
        // below must match the column names above.
        const VersionListing listing = ParseCatalogueMarkers(names, installedMaterials, Forest);
        QTEST(listing.error, "error");
        QTEST(listing.materialsVersion, "materialsVersion");
        QTEST(listing.forestVersion, "forestVersion");
        QTEST(listing.materialsSize, "materialsSize");
        QTEST(listing.forestSize, "forestSize");
        QTEST(listing.materialsNewer, "materialsNewer");
        QTEST(listing.forestNewer, "forestNewer");
        // The catalogue walk leaves the program alone.
        QCOMPARE(listing.programNewer, false);
        QCOMPARE(listing.updateSize, qint64(0));
    }

    // The installed program version is no argument of ParseProgramMarkers. The rows rely on it
    // being no earlier than 2023.06.06. and before 2024.01.10.; a new program version outside that
    // span needs new dates here.
    void programMarkers_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<bool>("error");
        QTest::addColumn<QString>("programVersion");
        QTest::addColumn<qint64>("updateSize");
        QTest::addColumn<bool>("programNewer");

        QTest::newRow("same as installed")
            << QStringList{u"20230606.prg"_s} << false << u"2023.06.06."_s << qint64(0) << false;
        QTest::newRow("newer with size")
            << QStringList{u"W58_FOREST.s3db"_s, u"20240110.prg"_s, u"4194304.sprg"_s} << false
            << u"2024.01.10."_s << qint64(4194304) << true;
        QTest::newRow("older") << QStringList{u"20230101.prg"_s} << false << u"2023.01.01."_s << qint64(0)
                               << false;
        // ".sprg" does not contain ".prg", as an "s" follows the dot. The digits are therefore
        // read as a size, 20250101 bytes, though they look like a date.
        QTest::newRow(".sprg is no version")
            << QStringList{u"20250101.sprg"_s} << false << u"0"_s << qint64(20250101) << false;
        // The walk ends at "nagy.sprg", so 2099.01.01. is not seen; the version and the flag from
        // the first name remain beside the error.
        QTest::newRow("size not a number")
            << QStringList{u"20240110.prg"_s, u"nagy.sprg"_s, u"20990101.prg"_s} << true << u"2024.01.10."_s
            << qint64(0) << true;
        // The catalogue markers, even a broken one, are not the program walk's business.
        QTest::newRow("catalogue markers ignored")
            << QStringList{u"sok.C0"_s, u"20990101.0"_s} << false << u"0"_s << qint64(0) << false;
        // The first name begins with a dotted date, not with eight digits in a row; the second has
        // month 13. Both contain ".prg" and neither gives a version.
        QTest::newRow("not a date") << QStringList{u"2099.12.31._asztalos.prg"_s, u"20991331.prg"_s} << false
                                    << u"0"_s << qint64(0) << false;
    }

    void programMarkers()
    {
        QFETCH(QStringList, names);
        const VersionListing listing = ParseProgramMarkers(names);
        QTEST(listing.error, "error");
        QTEST(listing.programVersion, "programVersion");
        QTEST(listing.updateSize, "updateSize");
        QTEST(listing.programNewer, "programNewer");
        // The counterpart of the check in catalogueMarkers(): the program walk leaves the
        // catalogue flags at false.
        QCOMPARE(listing.materialsNewer, false);
        QCOMPARE(listing.forestNewer, false);
    }

    // Program and catalogues newer in one folder: both walks see their own.
    void programAndCataloguesNewer()
    {
        const QStringList names{u"20240110.prg"_s, u"1000.sprg"_s, u"20250105.0"_s, u"20250105.4"_s};
        const VersionListing program = ParseProgramMarkers(names);
        const VersionListing catalogues = ParseCatalogueMarkers(names, Materials, Forest);
        QVERIFY(program.programNewer);
        QVERIFY(catalogues.materialsNewer);
        QVERIFY(catalogues.forestNewer);
        QVERIFY(!program.error && !catalogues.error);
    }

    void missingSettingsMessage()
    {
        // The whole text is compared, path included, so a change of wording has to be made here
        // too. The doubled backslash is one character in the message.
        QCOMPARE(w58::online::MissingTransferSettingsMessage(),
                 u"c:\\W58_asztalos\\internet.s3db fájl hiányzik! Kérje e-mailben!"_s);
    }
};

// Runs the tests under a QCoreApplication, so no display is needed. The .moc include has to follow
// because the Q_OBJECT class is defined in a .cpp.
QTEST_GUILESS_MAIN(OnlineMarkersTest)
#include "tst_online_markers.moc"
