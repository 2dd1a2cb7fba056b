// Date stamps, password digests and the two file helpers.
#include "CN_CommonDateFunctions.h"
#include "CN_CommonFunctions.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace w58::common;

using namespace Qt::StringLiterals;
using namespace CN_CommonFunctions;
using namespace CN_CommonDateFunctions;

namespace {

// Opening with WriteOnly empties an existing file first. A failed check here normally leaves only
// this helper: the test is marked as failed, but its caller carries on.
void WriteFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    QCOMPARE(file.write(content), content.size());
}

// A file that cannot be opened reads as empty, so comparing with non-empty content also fails when
// the file is missing.
QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// QtTest runs each private slot as a test, and one with a matching _data slot once per row. The
// file tests each build their own temporary folder, deleted when its QTemporaryDir goes out of
// scope, so the tests do not depend on their order.
class CommonFunctionsTest : public QObject
{
    Q_OBJECT

private slots:
    void stamps_data()
    {
        QTest::addColumn<QDateTime>("moment");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("time");
        QTest::newRow("5 March 2009")
            << QDateTime(QDate(2009, 3, 5), QTime(14, 7)) << u"2009.03.05."_s << u"2009.03.05. 14:07"_s;
        // The 59 seconds are cut off, not rounded: 9:05:59 stays 09:05.
        QTest::newRow("leading zeros")
            << QDateTime(QDate(2024, 12, 31), QTime(9, 5, 59)) << u"2024.12.31."_s << u"2024.12.31. 09:05"_s;
        QTest::newRow("midnight") << QDateTime(QDate(2010, 1, 1), QTime(0, 0)) << u"2010.01.01."_s
                                  << u"2010.01.01. 00:00"_s;
    }

    void stamps()
    {
        QFETCH(QDateTime, moment);
        QFETCH(QString, date);
        QFETCH(QString, time);
        QCOMPARE(DateStamp(moment), date);
        QCOMPARE(TimeStamp(moment), time);
        // A moment given in UTC is written in local time like any other.
        QCOMPARE(TimeStamp(moment.toUTC()), time);
    }

    void stampsOfNow()
    {
        // The clock may pass a minute, or midnight, between the calls. The stamps taken before and
        // after bracket the tested ones, and either is accepted: with 14:07 before and 14:08
        // after, both are right.
        const QString before = TimeStamp(QDateTime::currentDateTime());
        const QString time = TimeStamp();
        const QString date = DateStamp();
        const QString after = TimeStamp(QDateTime::currentDateTime());
        QVERIFY2(time == before || time == after, qPrintable(time));
        // The date with its closing point, as in 2009.03.05., is 11 characters long.
        QVERIFY2(date == before.left(11) || date == after.left(11), qPrintable(date));
        // The comparisons above use TimeStamp on both sides, so the form itself is checked
        // separately.
        QVERIFY(QRegularExpression(u"^\\d{4}\\.\\d\\d\\.\\d\\d\\. \\d\\d:\\d\\d$"_s).match(time).hasMatch());
    }

    void passwordDigest_data()
    {
        QTest::addColumn<QString>("password");
        QTest::newRow("empty") << QString();
        QTest::newRow("plain") << u"jelszo123"_s;
        // The accented letters take two bytes each in UTF-8, so a digest of the text in another
        // encoding would differ.
        QTest::newRow("accented") << u"Árvíztűrő tükörfúrógép"_s;
        // The outer blanks belong to the password; trimming them would give another digest.
        QTest::newRow("blanks") << u" titok "_s;
    }

    // The expected digest comes from an external md5sum program, so the function is not checked
    // against its own arithmetic.
    void passwordDigest()
    {
        QFETCH(QString, password);
        QProcess md5sum;
        md5sum.start(QStringLiteral(W58_MD5SUM_EXECUTABLE), {});
        QVERIFY(md5sum.waitForStarted());
        md5sum.write(password.toUtf8());
        // md5sum reads to the end of its input; without this it would go on waiting and
        // waitForFinished would time out.
        md5sum.closeWriteChannel();
        QVERIFY(md5sum.waitForFinished());
        // md5sum prints 32 lower-case hex digits followed by a file name; the digits are cut off
        // and raised to match the upper-case digest.
        const QString expected = QString::fromLatin1(md5sum.readAllStandardOutput().left(32)).toUpper();

        const QString digest = PasswordDigest(password);
        QCOMPARE(digest, expected);
        QVERIFY2(QRegularExpression(u"^[0-9A-F]{32}$"_s).match(digest).hasMatch(), qPrintable(digest));
    }

    void copyFileContents()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // Larger than one read, with every byte value.
        QByteArray content;
        // 7 and 256 share no factor, so every run of 256 bytes holds each value once: 0, 7, 14 and
        // so on, wrapping at 256.
        for (int i = 0; i < 200000; ++i)
            content += char(i * 7 % 256);
        const QString source = dir.filePath(u"forrás.s3db"_s);
        const QString destination = dir.filePath(u"cél.s3db"_s);
        WriteFile(source, content);
        WriteFile(destination, QByteArray(300000, 'x')); // longer: nothing of it may remain

        CopyFileContents(source, destination);
        QCOMPARE(ReadFile(destination), content);

        // Opening the destination for writing would empty the source before it was read, so this
        // case needs its own handling.
        CopyFileContents(source, source); // onto itself: the content stays
        QCOMPARE(ReadFile(source), content);

        // The destination still holds 200000 bytes here, so size 0 shows that it is emptied even
        // when there is nothing to copy.
        WriteFile(source, {});
        CopyFileContents(source, destination);
        QCOMPARE(QFileInfo(destination).size(), 0);
    }

    void copyFileContentsFailures()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString source = dir.filePath(u"forras"_s);
        const QString destination = dir.filePath(u"cel"_s);
        WriteFile(source, "tartalom");
        WriteFile(destination, "régi");

        // Caught by hand instead of with the macro, because the message must also name the missing
        // file.
        try {
            CopyFileContents(dir.filePath(u"nincs"_s), destination);
            QFAIL("a missing source was copied");
        } catch (const FileError& error) {
            QVERIFY2(error.message().contains(u"nincs"_s), qPrintable(error.message()));
        }
        // The old content survives only if the source is opened before the destination is emptied.
        QCOMPARE(ReadFile(destination), "régi");

        // A folder exists but cannot be read as a file, so testing for existence alone would not
        // be enough.
        QVERIFY_THROWS_EXCEPTION(FileError, CopyFileContents(dir.path(), destination)); // a folder
        QCOMPARE(ReadFile(destination), "régi");
        // The folder nincs does not exist, and the copy must report that instead of creating it.
        QVERIFY_THROWS_EXCEPTION(FileError, CopyFileContents(source, dir.filePath(u"nincs/cel"_s)));
    }

    // The folder may be given with either separator at its end or with none; the files deleted
    // must be the same.
    void deleteFilesByMask_data()
    {
        QTest::addColumn<QString>("separator");
        QTest::newRow("slash") << u"/"_s;
        QTest::newRow("backslash") << u"\\"_s;
        QTest::newRow("none") << QString();
    }

    void deleteFilesByMask()
    {
        QFETCH(QString, separator);
        QTemporaryDir root;
        QVERIFY(root.isValid());
        const QDir top(root.path());
        // The folder oldal.d itself matches the mask oldal.*, which shows that folders are passed
        // over.
        QVERIFY(top.mkpath(u"tmp/oldal.d"_s));
        const QDir tmp(top.filePath(u"tmp"_s));
        // Upper and lower case count as equal, so OLDAL.PNG goes too. The mask misses .oldal.gif,
        // which starts with a point, and oldal, which has none.
        for (const QString& name : {u"oldal.jpg"_s, u"OLDAL.PNG"_s, u".oldal.gif"_s, u"oldal"_s,
                                    u"masik.jpg"_s, u"oldal.d/oldal.jpg"_s})
            WriteFile(tmp.filePath(name), "x");
        WriteFile(top.filePath(u"oldal.txt"_s), "x");
        const QString hidden = tmp.filePath(u".x.tmp"_s);
        WriteFile(hidden, "x");
        // A read-only file must be deleted as well; some systems refuse that while the attribute
        // is set.
        QVERIFY(QFile::setPermissions(tmp.filePath(u"OLDAL.PNG"_s), QFileDevice::ReadOwner));

        DeleteFilesByMask(tmp.path() + separator, u"oldal.*"_s);
        // Without QDir::Hidden the files starting with a point would be missing from the list on
        // Unix.
        QStringList left = tmp.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
        QCOMPARE(left, (QStringList{u".oldal.gif"_s, u".x.tmp"_s, u"masik.jpg"_s, u"oldal"_s, u"oldal.d"_s}));
        QVERIFY(QFile::exists(tmp.filePath(u"oldal.d/oldal.jpg"_s)));
        QVERIFY(QFile::exists(top.filePath(u"oldal.txt"_s)));

        DeleteFilesByMask(tmp.path() + separator, u"*.tmp"_s); // hidden files too
        QVERIFY(!QFile::exists(hidden));
    }

    // A mask can only name files of the folder itself.
    void deleteFilesByMaskStaysInFolder()
    {
        QTemporaryDir root;
        QVERIFY(root.isValid());
        const QDir top(root.path());
        QVERIFY(top.mkpath(u"tmp/sub"_s));
        for (const QString& name : {u"kulso.txt"_s, u"tmp/belso.txt"_s, u"tmp/sub/also.txt"_s})
            WriteFile(top.filePath(name), "x");
        const QString tmp = top.filePath(u"tmp/"_s);

        // Followed as paths, these masks would reach kulso.txt above the folder or also.txt below
        // it; the empty and blank ones must match nothing.
        for (const QString& mask :
             {u"../*"_s, u"..\\*"_s, u"sub/*"_s, u"sub\\*"_s, u"/*"_s, QString(), u" "_s})
            DeleteFilesByMask(tmp, mask);
        const QString workingFolder = QDir::currentPath();
        // The new working folder holds also.txt, so an empty folder name taken as the current
        // folder would delete it and fail the check below.
        QVERIFY(QDir::setCurrent(top.filePath(u"tmp/sub"_s)));
        DeleteFilesByMask({}, u"*"_s); // not the working folder
        // The working folder belongs to the whole process, so it is put back before anything else
        // runs.
        QVERIFY(QDir::setCurrent(workingFolder));
        // A missing folder must pass without an exception.
        DeleteFilesByMask(top.filePath(u"nincs/"_s), u"*"_s);
        for (const QString& name : {u"kulso.txt"_s, u"tmp/belso.txt"_s, u"tmp/sub/also.txt"_s})
            QVERIFY2(QFile::exists(top.filePath(name)), qPrintable(name));

        // A link is removed, not what it points to.
        QVERIFY(QFile::link(top.filePath(u"kulso.txt"_s), top.filePath(u"tmp/link.txt"_s)));
        DeleteFilesByMask(tmp, u"*"_s);
        QVERIFY(!QFile::exists(top.filePath(u"tmp/belso.txt"_s)));
        // isSymLink looks at the link itself, so it would notice a link left behind even if its
        // target were gone.
        QVERIFY(!QFileInfo(top.filePath(u"tmp/link.txt"_s)).isSymLink());
        QVERIFY(QFile::exists(top.filePath(u"tmp/sub/also.txt"_s)));
        QVERIFY(QFile::exists(top.filePath(u"kulso.txt"_s)));
    }
};

QTEST_GUILESS_MAIN(CommonFunctionsTest)
#include "tst_common_functions.moc"
