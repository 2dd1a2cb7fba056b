/*
 * Runs the w58admin program as a child process and checks its encipher and decipher commands by
 * exit code, standard output and standard error. Each test goes through W58Admin, which feeds the
 * input, waits for the end and returns the three results. The expected codes are 0 for success, 1
 * for a text that cannot be deciphered and 2 for wrong usage; in both error cases standard output
 * has to stay empty.
 */
#include <QProcess>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

struct Run
{
    int exitCode = -1;
    QString out;
    QString err;
};

// A program that does not start or finish ends the whole test run through qFatal, so the callers
// need no check for it.
Run W58Admin(const QStringList& args, const QByteArray& input = {})
{
    QProcess process;
    process.start(QStringLiteral(W58ADMIN_EXECUTABLE), args);
    if (!process.waitForStarted())
        qFatal("w58admin did not start");
    process.write(input);
    // Signals the end of input. Without it a program that reads on would wait until the 60 seconds
    // are over.
    process.closeWriteChannel();
    if (!process.waitForFinished(60000))
        qFatal("w58admin did not finish");
    Run run;
    // After a crash exitCode() means nothing; -1 matches none of the expected codes 0, 1 and 2.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
#ifdef Q_OS_WIN
    // A Windows console program ends its lines with CRLF.
    run.out.replace(u"\r\n"_s, u"\n"_s);
    run.err.replace(u"\r\n"_s, u"\n"_s);
#endif
    return run;
}

const QString Phrase = u"Kx7#pLm2Qa9vZ"_s;

} // namespace

class TestW58AdminSecret : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
    void malformedTextFails_data();
    void malformedTextFails();
    void wrongUsage_data();
    void wrongUsage();
};

// The rows differ in how the first line ends: LF, CRLF with a second line that has to be ignored,
// and end of input without a line break.
void TestW58AdminSecret::roundTrip_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("plain");
    QTest::newRow("store key") << QByteArray("Wq8-store-key-23-bytes!\n") << u"Wq8-store-key-23-bytes!"_s;
    QTest::newRow("UTF-8, CRLF, only the first line")
        << u"jelszó őrző\r\nsecond line\n"_s.toUtf8() << u"jelszó őrző"_s;
    QTest::newRow("no final line break") << QByteArray("12345678") << u"12345678"_s;
}

void TestW58AdminSecret::roundTrip()
{
    QFETCH(QByteArray, input);
    QFETCH(QString, plain);

    const Run encipher = W58Admin({u"encipher"_s, u"--phrase"_s, Phrase}, input);
    QCOMPARE(encipher.exitCode, 0);
    QVERIFY(encipher.err.isEmpty());
    QVERIFY(encipher.out.endsWith(u'\n'));
    // Without the final line break the text must be a single line, as it is handed back below as
    // one argument.
    const QString text = encipher.out.trimmed();
    QVERIFY(!text.contains(u'\n'));
    QVERIFY(!encipher.out.contains(plain));

    const Run decipher = W58Admin({u"decipher"_s, u"--phrase"_s, Phrase, text});
    QCOMPARE(decipher.exitCode, 0);
    QCOMPARE(decipher.out, plain + u"\n"_s);
    QVERIFY(decipher.err.isEmpty());
}

// "~" is outside the Base64 alphabet, so the first row fails while decoding. The second is valid
// Base64 of eight bytes and gets as far as the format check.
void TestW58AdminSecret::malformedTextFails_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("bad character") << u"AAAA~AAAAAAAAAAAAAAAAAAA"_s << u"Invalid Base64 Character"_s;
    QTest::newRow("single block") << QString::fromLatin1(QByteArray(8, 'q').toBase64())
                                  << u"Invalid file format"_s;
}

void TestW58AdminSecret::malformedTextFails()
{
    QFETCH(QString, text);
    QFETCH(QString, message);
    const Run run = W58Admin({u"decipher"_s, u"--phrase"_s, Phrase, text});
    QCOMPARE(run.exitCode, 1);
    QVERIFY(run.out.isEmpty());
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
    QVERIFY(!run.err.contains(Phrase));
}

// Input is supplied in the first row so that the missing phrase is the one thing wrong there.
void TestW58AdminSecret::wrongUsage_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("input");
    QTest::newRow("encipher without phrase") << QStringList{u"encipher"_s} << QByteArray("plain\n");
    QTest::newRow("encipher without input")
        << QStringList{u"encipher"_s, u"--phrase"_s, Phrase} << QByteArray();
    QTest::newRow("decipher without text")
        << QStringList{u"decipher"_s, u"--phrase"_s, Phrase} << QByteArray();
    QTest::newRow("decipher without phrase") << QStringList{u"decipher"_s, u"AAAA"_s} << QByteArray();
}

void TestW58AdminSecret::wrongUsage()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, input);
    const Run run = W58Admin(args, input);
    QCOMPARE(run.exitCode, 2);
    QVERIFY(run.out.isEmpty());
    // Either message is accepted for every row, since empty input is reported differently from
    // missing arguments.
    QVERIFY(run.err.contains(u"usage"_s) || run.err.contains(u"no plain text"_s));
}

// No application object is needed: QProcess is driven by its blocking waitFor functions, which
// work without an event loop.
QTEST_APPLESS_MAIN(TestW58AdminSecret)
#include "tst_w58admin_secret.moc"
