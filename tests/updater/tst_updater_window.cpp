// The updater window driven as the carpenter sees it: activation runs the update once, a failure
// shows its message and "KILÉPÉS", success starts the client from the install folder.
#include "Tmainform.h"
#include "UpdaterFixture.h"
#include "W58Platform.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

using namespace w58::updater;

using namespace Qt::StringLiterals;
using namespace updater_test;

namespace {

// Waits for the next modal window, notes its name and text and presses its button.
class ModalAnswer : public QObject
{
public:
    explicit ModalAnswer(const QString& button = u"btn_ok"_s) : m_button(button)
    {
        connect(&m_timer, &QTimer::timeout, this, &ModalAnswer::Look);
        m_timer.start(20);
    }

    QString name;
    QString text;
    bool kilepesVisibleMeanwhile = false;
    int seen = 0;

private:
    void Look()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        ++seen;
        name = modal->objectName();
        if (const auto* box = qobject_cast<QMessageBox*>(modal))
            text = box->text();
        if (QWidget* parent = modal->parentWidget()) {
            if (const auto* kilepes = parent->findChild<QPushButton*>(u"btn_kilepes"_s))
                kilepesVisibleMeanwhile = kilepes->isVisible();
        }
        if (auto* button = modal->findChild<QAbstractButton*>(m_button))
            button->click();
    }

    QString m_button;
    QTimer m_timer;
};

struct Observed
{
    int clientStarts = 0;
    QString program;
    QString workingFolder;
    int quits = 0;
};

} // namespace

class UpdaterWindowTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<Installation> m_install;
    std::unique_ptr<QTemporaryDir> m_work;
    Observed m_observed;

    QString Work(const QString& relative) const { return m_work->filePath(relative); }

    // Real platform actions, watched: the client really starts, the end of the program is recorded.
    Tmainform::Actions Watched(bool realStart = true)
    {
        Tmainform::Actions actions = Tmainform::Actions::Real();
        const auto realStartClient = actions.startClient;
        actions.startClient = [this, realStart, realStartClient](const QString& program,
                                                                 const QString& folder) {
            ++m_observed.clientStarts;
            m_observed.program = program;
            m_observed.workingFolder = folder;
            return realStart ? realStartClient(program, folder) : false;
        };
        actions.quit = [this] { ++m_observed.quits; };
        return actions;
    }

    // The new client is a small script that leaves its working folder behind, so that the test sees
    // it was started, and where.
    void WriteSignedUpdate()
    {
        WriteBytes(Work(u"payload/W58_asztalos"_s),
                   "#!/bin/sh\npwd > \"$W58_ASZTALOS_HOME/tmp/client-started\"\n");
        QFile::setPermissions(Work(u"payload/W58_asztalos"_s), QFile::ReadOwner | QFile::WriteOwner |
                                                                   QFile::ExeOwner | QFile::ReadUser |
                                                                   QFile::ExeUser);
        WriteBytes(Work(u"payload/data/leiras.txt"_s), "új leírás\n");
        WriteBytes(Work(u"payload/data/új mappa/ékezetes ő ű.txt"_s), "ékezet\n");
        QVERIFY(MakeZip(Work(u"payload"_s), {u"W58_asztalos"_s, u"data"_s}, m_install->Archive(), Password));
        m_install->SignArchive();
    }

    QLabel* Label(Tmainform& window, const QString& name) { return window.findChild<QLabel*>(name); }

private slots:
    void init()
    {
        m_install = std::make_unique<Installation>();
        m_work = std::make_unique<QTemporaryDir>();
        QVERIFY(m_install->valid() && m_work->isValid());
        m_install->WriteOldProgram();
        m_observed = Observed();
    }

    void cleanup()
    {
        m_install.reset();
        m_work.reset();
    }

    void windowAsBuilt()
    {
        Tmainform window(Watched());
        QCOMPARE(window.windowTitle(), u"Programfrissétés"_s);
        QCOMPARE(Label(window, u"Label1"_s)->text(), u"W58 - programfrissítés"_s);
        QVERIFY(Label(window, u"timelabel"_s)->alignment() & Qt::AlignRight);
        QVERIFY(Label(window, u"timelabel"_s)->font().bold());
        auto* kilepes = window.findChild<QPushButton*>(u"btn_kilepes"_s);
        QVERIFY(kilepes);
        QCOMPARE(kilepes->text(), u"KILÉPÉS"_s);
        QVERIFY(kilepes->isHidden());
        QVERIFY(!window.SequenceStarted()); // nothing happens before the window is activated
    }

    void successStartsTheClient()
    {
        WriteSignedUpdate();
        ModalAnswer answer; // an unexpected message must not hang the test
        Tmainform window(Watched());
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTRY_COMPARE(m_observed.quits, 1);

        QCOMPARE(answer.seen, 0);
        QCOMPARE(m_observed.clientStarts, 1);
        QCOMPARE(m_observed.program, m_install->Path(u"W58_asztalos"_s));
        QCOMPARE(m_observed.workingFolder, m_install->Root());
        QCOMPARE(Label(window, u"Label1"_s)->text(), u"A program indítása folyamatban..."_s);
        QCOMPARE(Label(window, u"timelabel"_s)->text(), QString());
        QVERIFY(window.findChild<QPushButton*>(u"btn_kilepes"_s)->isHidden());
        QCOMPARE(ReadBytes(m_install->Path(u"data/leiras.txt"_s)), "új leírás\n");
        QCOMPARE(ReadBytes(m_install->Path(u"data/új mappa/ékezetes ő ű.txt"_s)), "ékezet\n");
        QCOMPARE(ReadBytes(m_install->Path(u"data/marad.txt"_s)), "not in the archive\n");

        // The new client really ran, in the install folder.
        const QString marker = m_install->Path(u"tmp/client-started"_s);
        QTRY_VERIFY(QFileInfo::exists(marker) && !ReadBytes(marker).isEmpty());
        QCOMPARE(QFileInfo(QString::fromUtf8(ReadBytes(marker)).trimmed()).canonicalFilePath(),
                 QFileInfo(m_install->Root()).canonicalFilePath());

        // Activated again (the updater is still on screen while the client comes up): nothing reruns.
        window.hide();
        window.show();
        window.activateWindow();
        window.FormActivate();
        QTest::qWait(100);
        QCOMPARE(m_observed.clientStarts, 1);
        QCOMPARE(m_observed.quits, 1);
    }

    void failureOffersKilepes_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::newRow("flipped byte") << u"flipped"_s;
        QTest::newRow("missing signature") << u"unsigned"_s;
        QTest::newRow("wrong password") << u"password"_s;
        QTest::newRow("../ entry") << u"dotdot"_s;
        QTest::newRow("absolute path entry") << u"absolute"_s;
        QTest::newRow("missing settings") << u"nosettings"_s;
        QTest::newRow("password that does not decipher") << u"cipher"_s;
    }

    void failureOffersKilepes()
    {
        QFETCH(QString, fault);
        const QString archive = m_install->Archive();
        if (fault == u"flipped"_s) {
            WriteSignedUpdate();
            QByteArray bytes = ReadBytes(archive);
            bytes[40] = char(bytes[40] ^ 0x80);
            QVERIFY(WriteBytes(archive, bytes));
        } else if (fault == u"unsigned"_s) {
            WriteSignedUpdate();
            QVERIFY(QFile::remove(m_install->Signature()));
        } else if (fault == u"password"_s) {
            WriteBytes(Work(u"payload/W58_asztalos"_s), "new client");
            QVERIFY(MakeZip(Work(u"payload"_s), {u"W58_asztalos"_s}, archive, "masik-jelszo"));
            m_install->SignArchive();
        } else if (fault == u"dotdot"_s || fault == u"absolute"_s) {
            const QString bad = fault == u"dotdot"_s ? u"../kint.txt"_s : Work(u"kint.txt"_s);
            QVERIFY(CraftZip(archive,
                             {CraftedEntry(u"W58_asztalos"_s, u"new client"_s), CraftedEntry(bad, u"x"_s)}));
            m_install->SignArchive();
        } else if (fault == u"nosettings"_s) {
            WriteSignedUpdate();
            QVERIFY(QFile::remove(m_install->SettingsFile()));
        } else if (fault == u"cipher"_s) {
            WriteSignedUpdate();
            m_install->WriteSettings(u"AAAA"_s, Phrase, m_install->Keys().publicBase64);
        }
        const auto before = Snapshot(m_install->Root());

        ModalAnswer answer;
        Tmainform window(Watched());
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTRY_VERIFY(!Label(window, u"timelabel"_s)->text().isEmpty());

        QCOMPARE(answer.seen, 1);
        QCOMPARE(answer.name, u"hiba_uzenet"_s);
        QCOMPARE(answer.text, u"Hiba a frissítésben, próbálja újra."_s);
        QVERIFY(answer.kilepesVisibleMeanwhile);
        QVERIFY(
            QRegularExpression(u"^\\d\\d:\\d\\d$"_s).match(Label(window, u"timelabel"_s)->text()).hasMatch());
        auto* kilepes = window.findChild<QPushButton*>(u"btn_kilepes"_s);
        QVERIFY(kilepes->isVisible());
        QCOMPARE(Label(window, u"Label1"_s)->text(), u"W58 - programfrissítés"_s);
        QCOMPARE(Snapshot(m_install->Root()), before);
        QCOMPARE(m_observed.clientStarts, 0);
        QCOMPARE(m_observed.quits, 0);
        QVERIFY(!QFileInfo::exists(QFileInfo(m_install->Root()).dir().filePath(u"kint.txt"_s)));

        // The window stays; activating it again does not run the update again; KILÉPÉS ends it.
        window.activateWindow();
        window.FormActivate();
        QTest::qWait(100);
        QCOMPARE(answer.seen, 1);
        kilepes->click();
        QCOMPARE(m_observed.quits, 1);
        QCOMPARE(m_observed.clientStarts, 0);
    }

    // Without the rights nothing is touched, not even a perfectly good archive.
    void missingRightsEndsTheUpdater()
    {
        WriteSignedUpdate();
        Tmainform::Actions actions = Watched();
        bool readOnlyFolder = false;
#ifdef Q_OS_UNIX
        // A folder the process may not write into fails the real test; root may write anywhere, so
        // there the answer is given.
        if (geteuid() != 0) {
            readOnlyFolder = true;
            QVERIFY(QFile::setPermissions(m_install->Root(), QFile::ReadOwner | QFile::ExeOwner));
        }
#endif
        if (!readOnlyFolder)
            actions.hasInstallRights = [] { return false; };
        const auto before = Snapshot(m_install->Root());

        ModalAnswer answer;
        Tmainform window(std::move(actions));
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTRY_COMPARE(m_observed.quits, 1);
        if (readOnlyFolder)
            QFile::setPermissions(m_install->Root(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

        QCOMPARE(answer.seen, 1);
        QCOMPARE(answer.name, u"jogosultsag_uzenet"_s);
        QCOMPARE(answer.text, u"A frissítő (update.exe) programot rendszergazdaként kell futtatni!"_s);
        QCOMPARE(m_observed.clientStarts, 0);
        QCOMPARE(Snapshot(m_install->Root()), before);
        QVERIFY(window.findChild<QPushButton*>(u"btn_kilepes"_s)->isHidden());
    }

    // Installed but the client does not come up: the updater says so and stays, instead of vanishing.
    void clientThatCannotStart()
    {
        WriteSignedUpdate();
        ModalAnswer answer;
        Tmainform window(Watched(false));
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTRY_COMPARE(answer.seen, 1);
        QCOMPARE(answer.name, u"inditas_uzenet"_s);
        QCOMPARE(m_observed.clientStarts, 1);
        QCOMPARE(m_observed.quits, 0);
        QTRY_VERIFY(window.findChild<QPushButton*>(u"btn_kilepes"_s)->isVisible());
        QCOMPARE(ReadBytes(m_install->Path(u"data/leiras.txt"_s)), "új leírás\n");
    }
};

QTEST_MAIN(UpdaterWindowTest)
#include "tst_updater_window.moc"
