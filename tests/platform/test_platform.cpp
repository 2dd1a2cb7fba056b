/*
 * Checks the platform helpers: finding the install folder, joining relative paths to it, testing
 * whether it can be written, turning mail and web addresses into URLs, and starting other
 * programs. The install functions share one piece of state, the variable W58_ASZTALOS_HOME. Before
 * each test init points it at a path inside a new temporary folder, and cleanup puts back the
 * value the run started with. That path is not created by init, so a test that needs the folder
 * makes it first. In the path and address tables a null or empty expected value means that the
 * input must be refused.
 */
#include "W58Platform.h"
#include "W58WinArguments.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>

using namespace Qt::StringLiterals;
using namespace w58::platform;

class TestPlatform : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_temp;
    QByteArray m_savedHome;
    // Kept apart from the saved value because qgetenv returns an empty array both for an unset
    // variable and for an empty one. Without it cleanup could not tell whether to set the variable
    // or remove it.
    bool m_hadHome = false;

    // Only names the folder; nothing is created here.
    QString Home() const { return m_temp->filePath(u"telepites"_s); }

private slots:
    // Runs once, before the first init, so it sees the caller's value and not one set by a test.
    void initTestCase()
    {
        m_hadHome = qEnvironmentVariableIsSet("W58_ASZTALOS_HOME");
        m_savedHome = qgetenv("W58_ASZTALOS_HOME");
    }

    void init()
    {
        m_temp = std::make_unique<QTemporaryDir>();
        QVERIFY(m_temp->isValid());
        qputenv("W58_ASZTALOS_HOME", Home().toUtf8());
    }

    void cleanup()
    {
        // A read-only folder left behind would keep QTemporaryDir from removing the tree.
        QFile::setPermissions(m_temp->filePath(u"csak_olvashato"_s),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        m_temp.reset();
        if (m_hadHome)
            qputenv("W58_ASZTALOS_HOME", m_savedHome);
        else
            qunsetenv("W58_ASZTALOS_HOME");
    }

    void installFolder_data()
    {
        QTest::addColumn<bool>("set");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("expected");
        // Temporary and home paths can come from the environment with a trailing slash, so they
        // are cleaned before expected values are built on them.
        const QString tmp = QDir::cleanPath(QDir::tempPath());
        const QString home = QDir::cleanPath(QDir::homePath() + u"/W58_asztalos"_s);
        QTest::newRow("set") << true << tmp + u"/w58 próba"_s << tmp + u"/w58 próba"_s;
        QTest::newRow("trailing slash and dots") << true << tmp + u"/a/./b/"_s << tmp + u"/a/b"_s;
        // The expected value starts from the current directory of the test process, so the result
        // must not depend on where the program file lies.
        QTest::newRow("relative is made absolute")
            << true << u"helyi/w58"_s << QDir::cleanPath(QDir::currentPath() + u"/helyi/w58"_s);
        // A null QString becomes an empty byte array. On Windows putting an empty value removes
        // the variable, elsewhere it stays set but empty; both must lead to the folder below the
        // user's home.
        QTest::newRow("empty means unset") << true << QString() << home;
        QTest::newRow("unset") << false << QString() << home;
    }

    void installFolder()
    {
        QFETCH(bool, set);
        QFETCH(QString, value);
        QFETCH(QString, expected);
        if (set)
            qputenv("W58_ASZTALOS_HOME", value.toUtf8());
        else
            qunsetenv("W58_ASZTALOS_HOME");
        // The variable was changed after init had set it, so these calls must read it afresh each
        // time. A value cached by an earlier row would fail here.
        QCOMPARE(InstallFolder(), expected);
        QCOMPARE(InstallPath(), expected);
        QCOMPARE(InstallPath(u"card"_s), expected + u"/card"_s);
    }

    void installPath_data()
    {
        QTest::addColumn<QString>("relative");
        QTest::addColumn<QString>("expected"); // below the install folder; null when refused
        // The expected u""_s is empty but not null, so this row counts as accepted: an empty
        // relative path means the install folder itself.
        QTest::newRow("folder itself") << QString() << u""_s;
        QTest::newRow("file") << u"w58.s3db"_s << u"/w58.s3db"_s;
        QTest::newRow("subfolder") << u"tmp/update.zip"_s << u"/tmp/update.zip"_s;
        // A backslash counts as a separator on every platform, even where the file system would
        // allow it inside a name.
        QTest::newRow("windows separators") << u"tmp\\update.zip"_s << u"/tmp/update.zip"_s;
        QTest::newRow("dot and doubled separators") << u"./rendelesek//a.s3db"_s << u"/rendelesek/a.s3db"_s;
        QTest::newRow("trailing separator") << u"tmp/"_s << u"/tmp"_s;
        // Dots inside a name are allowed, so refusing every path that contains ".." anywhere would
        // be too strict.
        QTest::newRow("dotted name") << u"pictures/.hidden..jpg"_s << u"/pictures/.hidden..jpg"_s;
        QTest::newRow("accented") << u"képek/ajtó.jpg"_s << u"/képek/ajtó.jpg"_s;

        QTest::newRow("parent") << u".."_s << QString();
        QTest::newRow("parent file") << u"../w58.s3db"_s << QString();
        QTest::newRow("parent deeper") << u"tmp/../../etc/passwd"_s << QString();
        // This would resolve to "card", inside the folder, yet it is refused: a parent step is
        // forbidden wherever the path ends up.
        QTest::newRow("parent that comes back") << u"tmp/../card"_s << QString();
        QTest::newRow("windows parent") << u"tmp\\..\\..\\Windows"_s << QString();
        // Windows drops trailing blanks and dots from names, so ".. " could turn into a step to
        // the parent folder. The next row refuses a name of three dots as well.
        QTest::newRow("dots windows shortens") << u"tmp/.. /x"_s << QString();
        QTest::newRow("three dots") << u".../x"_s << QString();
        QTest::newRow("absolute") << u"/etc/passwd"_s << QString();
        QTest::newRow("absolute windows") << u"\\Windows\\system32"_s << QString();
        QTest::newRow("unc") << u"\\\\server\\share\\x"_s << QString();
        QTest::newRow("drive") << u"C:\\Windows"_s << QString();
        // Without a separator after the colon this means the current directory of drive d, so
        // looking only for a leading separator would miss it.
        QTest::newRow("drive relative") << u"d:update.exe"_s << QString();
        // On NTFS the part after the colon names a second data stream of the same file.
        QTest::newRow("alternate stream") << u"w58.s3db:titok"_s << QString();
        // Functions that take C strings stop at the NUL, so the name checked would be "card", NUL,
        // ".txt" while the file opened would be "card".
        QTest::newRow("nul") << u"card"_s + QChar(u'\0') + u".txt"_s << QString();
    }

    void installPath()
    {
        QFETCH(QString, relative);
        QFETCH(QString, expected);
        // The yes-or-no check must agree with InstallPath on every row, so that callers may use
        // either.
        QCOMPARE(IsSafeRelativePath(relative), !expected.isNull());
        if (!expected.isNull()) {
            QCOMPARE(InstallPath(relative), Home() + expected);
            return;
        }
        try {
            const QString path = InstallPath(relative);
            QFAIL(qPrintable(u"accepted as "_s + path));
        } catch (const PathError& e) {
            // The refused path is quoted in the message. No refused row has an empty path, so this
            // check cannot pass trivially.
            QVERIFY(e.message().contains(relative));
        }
    }

    void ensureFolder()
    {
        // Not even the install folder exists yet, so EnsureFolder has to create all the missing
        // levels. The file "card" can be created below only because of this.
        const QString nested = InstallPath(u"tmp/mélyen/lent"_s);
        QVERIFY(EnsureFolder(nested));
        QVERIFY(QFileInfo(nested).isDir());
        QVERIFY(EnsureFolder(nested)); // already there

        QFile file(InstallPath(u"card"_s));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        // A plain file in the folder's place is a failure, although something with that name
        // exists.
        QVERIFY(!EnsureFolder(file.fileName()));
        QVERIFY(!EnsureFolder(QString()));
    }

    void hasInstallRights_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<bool>("expected");
        QTest::newRow("writable folder") << u"writable"_s << true;
        QTest::newRow("missing folder") << u"missing"_s << false;
        QTest::newRow("file in place of the folder") << u"file"_s << false;
        QTest::newRow("read-only folder") << u"readonly"_s << false;
    }

    void hasInstallRights()
    {
        QFETCH(QString, setup);
        QFETCH(bool, expected);
        QString folder = Home();
        if (setup == u"writable") {
            QVERIFY(EnsureFolder(folder));
        } else if (setup == u"missing") {
            folder = m_temp->filePath(u"nincs/ilyen"_s);
        } else if (setup == u"file") {
            QFile file(folder);
            QVERIFY(file.open(QIODevice::WriteOnly));
        } else if (setup == u"readonly") {
            folder = m_temp->filePath(u"csak_olvashato"_s);
            QVERIFY(EnsureFolder(folder));
            // Read and execute rights are kept so that the folder can still be listed at the end;
            // only writing is taken away.
            QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
            QFile attempt(folder + u"/proba"_s);
            // Root may write whatever the mode says, which would make the expected "false" wrong.
            // A trial file shows whether that is so, and it is removed before the row is skipped.
            if (attempt.open(QIODevice::WriteOnly)) {
                attempt.close();
                attempt.remove();
                QSKIP("running as root: the folder's mode does not stop writes here");
            }
        }
        qputenv("W58_ASZTALOS_HOME", folder.toUtf8());
        QCOMPARE(HasInstallRights(), expected);
        // The listing includes hidden entries. It is checked after success as well as refusal, and
        // passed over where no folder exists.
        if (QFileInfo(folder).isDir()) // the probe file does not stay behind
            QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                     QStringList());
    }

    void mailToUrl_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("expected"); // empty: refused
        QTest::newRow("plain") << u"ertekesites@w58.hu"_s << u"mailto:ertekesites@w58.hu"_s;
        QTest::newRow("blanks around") << u"  info@w58.hu \t"_s << u"mailto:info@w58.hu"_s;
        QTest::newRow("mailto given") << u"MAILTO:info@w58.hu"_s << u"mailto:info@w58.hu"_s;
        QTest::newRow("plus") << u"rendeles+asztalos@w58.hu"_s << u"mailto:rendeles+asztalos@w58.hu"_s;
        QTest::newRow("accented") << u"értékesítés@w58.hu"_s
                                  << u"mailto:%C3%A9rt%C3%A9kes%C3%ADt%C3%A9s@w58.hu"_s;
        // The '?' comes after the '@' here, where it would begin mail headers such as bcc; the
        // address also holds a second '@'. In the next row the same signs stand before the '@' and
        // are kept as encoded parts of the name.
        QTest::newRow("header with a second address") << u"info@w58.hu?bcc=x@y.hu&body=z"_s << QString();
        QTest::newRow("query chars encoded") << u"a?b=c&d#e@w58.hu"_s << u"mailto:a%3Fb%3Dc%26d%23e@w58.hu"_s;
        // The percent sign itself is encoded as %25, so "%41" becomes "%2541" and is not later
        // decoded to "A".
        QTest::newRow("percent encoded") << u"a%41@w58.hu"_s << u"mailto:a%2541@w58.hu"_s;

        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("no at") << u"info.w58.hu"_s << QString();
        QTest::newRow("two at") << u"a@b@w58.hu"_s << QString();
        QTest::newRow("nothing before at") << u"@w58.hu"_s << QString();
        QTest::newRow("nothing after at") << u"info@"_s << QString();
        QTest::newRow("blank inside") << u"info @w58.hu"_s << QString();
        QTest::newRow("line break") << u"info@w58.hu\nbcc@x.hu"_s << QString();
        // A leading hyphen could be read as an option by a program that gets the address on its
        // command line.
        QTest::newRow("option") << u"-oProxyCommand@w58.hu"_s << QString();
        QTest::newRow("two addresses") << u"a@w58.hu,b@w58.hu"_s << QString();
        QTest::newRow("semicolon list") << u"a@w58.hu;b"_s << QString();
    }

    void mailToUrl()
    {
        QFETCH(QString, address);
        QFETCH(QString, expected);
        QCOMPARE(MailToUrl(address), expected);
        // Opening is tried only on refused rows, so the test run never starts a mail program.
        // webUrl does the same for the browser.
        if (expected.isEmpty())
            QVERIFY(!OpenMailAddress(address)); // refused before anything is started
    }

    void webUrl_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("expected"); // empty: refused
        QTest::newRow("no scheme") << u"www.example.hu"_s << u"http://www.example.hu"_s;
        QTest::newRow("http") << u"http://www.example.hu/"_s << u"http://www.example.hu/"_s;
        QTest::newRow("https with query")
            << u"https://bolt.example.hu/akcio?lap=2&x=1"_s << u"https://bolt.example.hu/akcio?lap=2&x=1"_s;
        // Scheme and host ignore case and come out in lower case; no slash is added at the end.
        QTest::newRow("upper case") << u"HTTPS://Bolt.Example.hu"_s << u"https://bolt.example.hu"_s;
        // A URL parser can take "localhost:" for a scheme. The address has to be read as host and
        // port, while "javascript:alert(1)", with a similar shape, must be refused.
        QTest::newRow("host and port") << u"localhost:8080/bolt"_s << u"http://localhost:8080/bolt"_s;
        QTest::newRow("accented path") << u" www.example.hu/ajtó "_s << u"http://www.example.hu/ajt%C3%B3"_s;

        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("file") << u"file:///etc/passwd"_s << QString();
        QTest::newRow("javascript") << u"javascript:alert(1)"_s << QString();
        QTest::newRow("javascript upper") << u"JavaScript:alert(1)"_s << QString();
        QTest::newRow("mailto") << u"mailto:info@example.hu"_s << QString();
        QTest::newRow("ftp") << u"ftp://ftp.example.hu/"_s << QString();
        QTest::newRow("option") << u"--help"_s << QString();
        QTest::newRow("option like host") << u"-www.example.hu"_s << QString();
        QTest::newRow("no host") << u"http://"_s << QString();
        // Three slashes leave the host empty and make the rest a path.
        QTest::newRow("no host, path") << u"http:///etc/passwd"_s << QString();
        QTest::newRow("blank inside") << u"www.example.hu --new-window"_s << QString();
        QTest::newRow("line break") << u"www.example.hu\nfile:///x"_s << QString();
    }

    void webUrl()
    {
        QFETCH(QString, address);
        QFETCH(QString, expected);
        QCOMPARE(WebUrl(address), expected);
        if (expected.isEmpty())
            QVERIFY(!OpenWebAddress(address));
    }

    void windowsArguments_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("expected");
        QTest::newRow("none") << QStringList() << QString();
        QTest::newRow("plain") << QStringList{u"a"_s, u"b.txt"_s} << u"a b.txt"_s;
        QTest::newRow("blank") << QStringList{u"C:\\Program Files\\W58"_s} << u"\"C:\\Program Files\\W58\""_s;
        // Without the quotes an empty argument would vanish from the command line and the
        // following ones would move up a place.
        QTest::newRow("empty") << QStringList{QString(), u"x"_s} << u"\"\" x"_s;
        QTest::newRow("quote") << QStringList{u"a\"b"_s} << u"\"a\\\"b\""_s;
        // Backslashes are special only in front of a quote, so these two stay as they are and no
        // quotes are added.
        QTest::newRow("backslashes without quote") << QStringList{u"a\\\\b"_s} << u"a\\\\b"_s;
        // The backslash before the quote is doubled and the quote gets one of its own, so one
        // backslash and a quote become three backslashes and a quote.
        QTest::newRow("backslash before quote") << QStringList{u"a\\\"b"_s} << u"\"a\\\\\\\"b\""_s;
        // The closing quote follows the last backslash, which must be doubled or it would escape
        // that quote.
        QTest::newRow("trailing backslash in quotes") << QStringList{u"c:\\a b\\"_s} << u"\"c:\\a b\\\\\""_s;
        QTest::newRow("tab") << QStringList{u"a\tb"_s} << u"\"a\tb\""_s;
    }

    void windowsArguments()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, expected);
        std::vector<std::wstring> wide;
        // wchar_t has 16 bits on Windows and usually 32 elsewhere; converting there and back lets
        // this test run on either.
        for (const QString& argument : arguments)
            wide.push_back(argument.toStdWString());
        QCOMPARE(QString::fromStdWString(w58::platform::win::JoinArguments(wide)), expected);
    }

    void startProgram()
    {
        const QString folder = m_temp->filePath(u"munka mappa"_s);
        QVERIFY(EnsureFolder(folder));
        // Written under another name and renamed, so the test never reads a half-written file.
        const QString script = u"pwd > out.tmp; printf '%s\\n' \"$@\" >> out.tmp; mv out.tmp out.txt"_s;
        // Each argument has a character that a shell would split at, expand or act on, so they
        // come back unchanged only if they are passed one by one and not as one command line.
        const QStringList arguments{u"a b"_s, u"c\"d"_s, u"$HOME"_s, u"*"_s, u";echo x"_s, u"árvíztűrő"_s};
        // With "sh -c script" the next argument becomes $0, so the extra "sh" fills that place and
        // "$@" begins with the first real argument.
        QVERIFY(StartProgram(u"/bin/sh"_s, QStringList{u"-c"_s, script, u"sh"_s} + arguments, folder));

        QFile out(folder + u"/out.txt"_s);
        // The script may still be running when StartProgram returns, so the test polls for its
        // result for up to ten seconds.
        QTRY_VERIFY_WITH_TIMEOUT(out.exists(), 10000);
        QVERIFY(out.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(out.readAll()).split(u'\n', Qt::SkipEmptyParts);
        // The first line comes from pwd, which may show a path with symbolic links resolved, so
        // both sides are made canonical. value(0) gives an empty string if there is no output.
        QCOMPARE(QFileInfo(lines.value(0)).canonicalFilePath(), QFileInfo(folder).canonicalFilePath());
        QCOMPARE(lines.mid(1), arguments);
    }

    void startProgramFails_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("folder");
        QTest::newRow("no name") << QString() << QString();
        QTest::newRow("missing program") << u"/nincs/ilyen/program"_s << QString();
        QTest::newRow("missing working folder") << u"/bin/sh"_s << u"/nincs/ilyen/mappa"_s;
    }

    void startProgramFails()
    {
        QFETCH(QString, program);
        QFETCH(QString, folder);
        // These arguments would make /bin/sh succeed, so in the last row the working folder is the
        // only cause of failure.
        QVERIFY(!StartProgram(program, {u"-c"_s, u"true"_s}, folder));
    }
};

QTEST_GUILESS_MAIN(TestPlatform)
#include "test_platform.moc"
