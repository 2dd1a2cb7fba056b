// The main window from start to log-in, against a demo installation and a real FTP server.
#include "DB_DatabaseFunctions.h"
#include "ModalDriver.h"
#include "TMessageDialog.h"
#include "Tbiztonsagi_mentesek.h"
#include "TestFtpServer.h"
#include "TestInstallation.h"
#include "Tkerdes.h"
#include "W58Backup.h"
#include "W58OrderState.h"
#include "W58OrderStore.h"
#include "W58Outbox.h"
#include "W58Platform.h"
#include "W58RunValues.h"
#include "W58Spinner.h"
#include "W58main.h"
#include "WidgetHelpers.h"
#include "ZelkaButton.h"
#include "ZelkaLabeledEdit.h"
#include "frm_katalogus_frissites.h"

#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace w58::common;
using namespace w58::online;
using namespace w58::shell;
using namespace w58::store;

using namespace Qt::StringLiterals;
using W58Test::FindControl;

// Drives TMainForm as a user would and checks visible buttons, result pictures, texts, focus and
// modal messages. init() gives each test a fresh installation and empty run values; the test then
// prepares files and settings, starts a server if it needs one, and creates the window last,
// because the window reads that state once it is shown. Where no message is due, StartAndCheck()
// shows the window; where messages are due, the action runs inside a TModalDriver that answers
// them. Later steps read the outcome from the controls, RunValues(), the stores and the commands
// the server recorded.
class MainFormTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<W58Test::TestInstallation> m_install;
    // Null until StartServer() is called, and null again after cleanup(); some tests run without a
    // server.
    std::unique_ptr<TestFtpServer> m_server;
    // The exit codes the window passed to endProgram. The program is not really ended, so a test
    // can check both the code and how often it was asked for.
    QList<int> m_ended;

    // The server serves the demo installation's FTP folder with the demo's download log-in, and
    // the faults are handed to it as options. Call it before the window is shown, so that the
    // check finds the new address in the settings.
    void StartServer(const QStringList& faults = {})
    {
        const w58admin::DemoResult& demo = m_install->result();
        m_server = std::make_unique<TestFtpServer>(demo.ftpRootFolder, faults, demo.download.user,
                                                   demo.download.password);
        // Has to follow the server's creation, since the address with its port is asked from the
        // running server.
        m_install->SetFtpHost(m_server->hostWithPort());
    }

    // Both hooks that reach outside the window are replaced: the rights question gets a fixed
    // answer, true by default, and ending the program only appends to m_ended. The window must not
    // outlive this test object, whose pointer the hook holds.
    std::unique_ptr<TMainForm> NewForm(std::function<bool()> rights = [] { return true; })
    {
        TMainForm::Options options = TMainForm::DefaultOptions();
        options.hasInstallRights = std::move(rights);
        options.endProgram = [this](int code) { m_ended.append(code); };
        // Short, so that tests need not wait long for the check. The waits of 200 and 300 ms
        // further down rely on it: they are longer than this delay, so a check that was wrongly
        // armed would show itself in time.
        options.updateCheckDelayMs = 50;
        return std::make_unique<TMainForm>(options);
    }

    // isVisible() is also false when a parent panel is hidden, so a button inside a hidden panel
    // counts as not visible. An absent control gives false too, so a negated check needs the exact
    // name.
    static bool Visible(TMainForm& form, const QString& name)
    {
        QWidget* w = FindControl(&form, name);
        return w && w->isVisible();
    }

    // Shows the window and waits until the update check has shown one of its buttons.
    static bool StartAndCheck(TMainForm& form)
    {
        // A window nobody expected is named, closed and fails the test rather than hanging it.
        bool unexpected = false;
        QTimer guard;
        // A modal window runs its own event loop, in which this timer still fires. That is how a
        // window opened inside ShowAndActivate() gets closed although that call has not returned
        // yet.
        QObject::connect(&guard, &QTimer::timeout, [&] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                qWarning("unexpected window: %s", qPrintable(W58Test::TModalDriver::Describe(modal)));
                unexpected = true;
                modal->close();
            }
        });
        // The timer repeats, so several unexpected windows in a row are each closed.
        guard.start(100);
        // The activation can succeed after the guard has closed a window, so the flag is looked at
        // as well as the result.
        if (!W58Test::ShowAndActivate(&form) || unexpected)
            return false;
        QElapsedTimer waited;
        waited.start();
        // Either button marks the end of the check: the log-in button when nothing is newer, the
        // update button when something is. Which one it was is left to the caller.
        while (!Visible(form, u"btn_belepes"_s) && !Visible(form, u"btn_frissites"_s)) {
            if (unexpected || waited.elapsed() > 20000)
                return false;
            // qWait() handles events while it waits; without that neither the update check nor the
            // guard timer would get on.
            QTest::qWait(20);
        }
        return true;
    }

    // Both fields are emptied first, because the card field may already hold the number from the
    // card file. Enter in the password field submits the log-in. The outcome is not checked here,
    // and a refused log-in opens a message, so such a call belongs inside a TModalDriver run.
    void LogIn(TMainForm& form, const QString& card, const QString& password)
    {
        auto* cardEdit = FindControl<TZelkaLabeledEdit>(&form, u"husegkartya_szama"_s);
        cardEdit->clear();
        W58Test::TypeInto(cardEdit, card);
        auto* pwd = FindControl<TZelkaLabeledEdit>(&form, u"jelszo"_s);
        pwd->clear();
        W58Test::TypeInto(pwd, password);
        W58Test::PressEnter(pwd);
    }

    // The picture a result label shows, against one of the check's own pictures.
    static bool Shows(TMainForm& form, const QString& name, TMainForm::CheckResult result)
    {
        auto* label = FindControl<QLabel>(&form, name);
        // The pictures are compared by their image content, so equal pictures match even when they
        // are separate pixmap objects.
        return label && label->isVisible() &&
               label->pixmap().toImage() == TMainForm::CheckPicture(result).toImage();
    }

    // A spinner counts as turning if it is shown or if it is still animated while hidden. A
    // negated check therefore demands both: hidden and stopped.
    static bool Turning(TMainForm& form, const QString& name)
    {
        auto* spinner = FindControl<TW58Spinner>(&form, name);
        return spinner->isVisible() || spinner->Animated();
    }

    static QString Heading(TMainForm& form) { return FindControl<QLabel>(&form, u"Label8"_s)->text(); }

    // The texts of the header's version menu as it opens.
    static QStringList VersionMenu(TMainForm& form)
    {
        // The handler runs before the actions are read, so the texts are those of this moment;
        // newerMaterialsCatalogueIsInstalled() calls this before and after an install and expects
        // different versions.
        form.VerziokPopupPopup();
        QStringList texts;
        for (QAction* action : FindControl<QMenu>(&form, u"VerziokPopup"_s)->actions())
            texts.append(action->text());
        return texts;
    }

    void WriteCard(const QByteArray& number)
    {
        QFile file(m_install->path(u"card"_s));
        // A failed QVERIFY returns from this helper only; the calling test goes on, though it is
        // recorded as failed.
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(number + '\n');
    }

    QString CardFile() const
    {
        QFile file(m_install->path(u"card"_s));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : u"<none>"_s;
    }

private slots:
    // Qt Test calls this before each test function, and skips the function if a check in here
    // fails.
    void init()
    {
        m_ended.clear();
        // The run values are shared by the whole process; without the reset, the user or the
        // versions of the previous test would still be there.
        RunValues() = W58RunValues();
        m_install = std::make_unique<W58Test::TestInstallation>();
        QVERIFY2(m_install->ok(), qPrintable(m_install->result().error));
    }

    void cleanup()
    {
        // The server goes first, because it serves a folder that belongs to the installation.
        m_server.reset();
        m_install.reset();
    }

    void nothingNewerShowsLogIn()
    {
        // With this option set, both listings are still expected to succeed, so the check has to
        // get by without the refused passive mode.
        StartServer({u"--refuse-passive"_s});
        auto form = NewForm();
        QVERIFY(StartAndCheck(*form));
        QVERIFY(Visible(*form, u"btn_belepes"_s));
        QVERIFY(!Visible(*form, u"btn_frissites"_s));
        QVERIFY(Visible(*form, u"img_prog_verzio"_s));
        QVERIFY(Visible(*form, u"img_arlista_verzio"_s));
        QVERIFY(!Visible(*form, u"img_arlista_verzio_anim"_s));
        QVERIFY(Shows(*form, u"img_prog_verzio"_s, TMainForm::CheckResult::Current));
        QVERIFY(Shows(*form, u"img_arlista_verzio"_s, TMainForm::CheckResult::Current));
        QVERIFY(!Turning(*form, u"img_prog_verzio_anim"_s));
        QCOMPARE(Heading(*form), u"Frissítések ellenőrizve."_s);
        QCOMPARE(RunValues().materialsVersion, m_install->result().materialsVersion);
        QCOMPARE(RunValues().forestVersion, m_install->result().forestVersion);
        // The Forest store is attached from the first activation on.
        QVERIFY(!DB_DatabaseFunctions::SelectValues(u"count(*)"_s, u"w58_r_forest_arucikkek"_s).isEmpty());
        // Shows that the server was really asked for a listing, so the "current" pictures do not
        // merely stand for a check that never ran.
        QVERIFY(m_server->commands().contains(u"NLST"_s));
        W58Test::SaveScreenshot(form.get(), u"main_form_login"_s);
    }

    void logInAsTheLowestUser()
    {
        StartServer();
        auto form = NewForm();
        QVERIFY(StartAndCheck(*form));
        const w58admin::DemoResult& demo = m_install->result();
        // User 2's password is not the one that counts.
        W58Test::TModalDriver wrong;
        wrong.Expect<TMessageDialog>(u"Hibás jelszó!"_s, u"OK"_s);
        // The card is typed in lower case on purpose: "042aa" must come back from the card file as
        // "042AA".
        QVERIFY2(wrong.Run([&] { LogIn(*form, u"042aa"_s, demo.users.at(1).password); }),
                 qPrintable(wrong.Failures()));
        QVERIFY(!Visible(*form, u"functionpanel"_s));
        // The card is remembered (in upper case) although the password was wrong.
        // A text file: Windows ends its line with CRLF.
#ifdef Q_OS_WIN
        QCOMPARE(CardFile(), u"042AA\r\n"_s);
#else
        QCOMPARE(CardFile(), u"042AA\n"_s);
#endif

        // An empty password gets the same answer as a wrong one, this time with the demo's real
        // card number.
        W58Test::TModalDriver empty;
        empty.Expect<TMessageDialog>(u"Hibás jelszó!"_s, u"OK"_s);
        QVERIFY2(empty.Run([&] { LogIn(*form, demo.cardNumber, QString()); }), qPrintable(empty.Failures()));

        // The first user's password is the one that counts; the attempt above used the second
        // user's, at index 1. No message is expected now, so no driver is needed.
        LogIn(*form, demo.cardNumber, demo.users.at(0).password);
        QTRY_VERIFY(Visible(*form, u"functionpanel"_s));
        QVERIFY(!Visible(*form, u"belepes_panel"_s));
        QVERIFY(Visible(*form, u"btn_beallitasok"_s));
        QCOMPARE(RunValues().currentUserId, u"1"_s);
        QCOMPARE(RunValues().currentUserName, demo.users.at(0).name);
        // Compared as text, so "042" would fail here: the code is kept without a leading zero.
        QCOMPARE(RunValues().customerCode, u"42"_s);
        // The next keystroke filters the register (not the hidden log-in's "KILÉPÉS").
        // The window's own focus: the one it gives back whenever it is the active window.
        const auto focusName = [&form] {
            return form->focusWidget() ? form->focusWidget()->objectName() : QString();
        };
        // Polled, because the focus may settle only after further events. While no control has the
        // focus the lambda gives an empty text, which simply does not match yet.
        QTRY_COMPARE(focusName(), u"filter_megrendelo_neve"_s);
        W58Test::SaveScreenshot(form.get(), u"main_form_register"_s);
    }

    void cardThatGivesNoCustomerCode()
    {
        StartServer();
        auto form = NewForm();
        QVERIFY(StartAndCheck(*form));
        W58Test::TModalDriver driver;
        // The first three characters of the card typed below are "AB1", which are not all digits.
        // The password is the right one, so the refusal can only come from the card.
        driver.Expect<TMessageDialog>(u"A hűségkártya számának első három karaktere számjegy kell legyen!"_s,
                                      u"OK"_s);
        QVERIFY2(driver.Run([&] { LogIn(*form, u"AB1234"_s, m_install->result().users.at(0).password); }),
                 qPrintable(driver.Failures()));
        QVERIFY(!Visible(*form, u"functionpanel"_s));
        // A refused log-in must leave the user id at "0"; a successful one by the first user sets
        // "1".
        QCOMPARE(RunValues().currentUserId, u"0"_s);
    }

    void cardFileChoosesTheFocus()
    {
        StartServer();
        // Without a card file the card field stays empty and takes the focus, as the card has to
        // be typed first. The inner block destroys this first window before the second one is
        // created.
        QFile::remove(m_install->path(u"card"_s));
        {
            auto form = NewForm();
            QVERIFY(StartAndCheck(*form));
            auto* card = FindControl<TZelkaLabeledEdit>(form.get(), u"husegkartya_szama"_s);
            QVERIFY(card->text().isEmpty());
            QCOMPARE(QApplication::focusWidget(), card);
        }
        QFile file(m_install->path(u"card"_s));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Only the first line counts as the card number; the second must not appear in the field.
        // With the card known, the focus goes straight to the password.
        file.write("042100012345\nmore\n");
        file.close();
        auto form = NewForm();
        QVERIFY(StartAndCheck(*form));
        QCOMPARE(FindControl<TZelkaLabeledEdit>(form.get(), u"husegkartya_szama"_s)->text(),
                 u"042100012345"_s);
        QCOMPARE(QApplication::focusWidget(), FindControl<QWidget>(form.get(), u"jelszo"_s));

        // A second activation repeats nothing.
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The file now holds a different number, so reading it again would show up as "999" in the
        // card field.
        file.write("999\n");
        file.close();
        // Called directly, which stands for the window being activated again without depending on
        // the window system.
        form->FormActivate();
        QTest::qWait(100);
        QCOMPARE(FindControl<TZelkaLabeledEdit>(form.get(), u"husegkartya_szama"_s)->text(),
                 u"042100012345"_s);
        QVERIFY(!form->FirstActivationPending());
    }

    void enterBeforeTheCheckDoesNothing()
    {
        // The options are set by hand instead of through NewForm(), because this test needs a long
        // delay in place of the short one.
        StartServer();
        TMainForm::Options options = TMainForm::DefaultOptions();
        options.endProgram = [this](int code) { m_ended.append(code); };
        options.hasInstallRights = [] { return true; };
        // A minute is far longer than the test takes, so the check has not run when Enter is
        // pressed.
        options.updateCheckDelayMs = 60000;
        TMainForm form(options);
        QVERIFY(W58Test::ShowAndActivate(&form));
        // The first activation fills the card field and sets the focus, so typing has to wait
        // until it is over.
        QTRY_VERIFY(!form.FirstActivationPending());
        W58Test::TModalDriver none; // no window may open
        QVERIFY2(none.Run([&] {
            // Card and password are both right, so the log-in is held back by the pending check
            // and nothing else.
            LogIn(form, m_install->result().cardNumber, m_install->result().users.at(0).password);
        }),
                 qPrintable(none.Failures()));
        QVERIFY(!Visible(form, u"functionpanel"_s));
        QVERIFY(!Visible(form, u"btn_belepes"_s));
    }

    void missingTransferSettings()
    {
        // The server is started before the file is removed, since StartServer() writes its address
        // into the settings stores and needs them there.
        StartServer();
        QVERIFY(QFile::remove(m_install->path(u"internet.s3db"_s)));
        auto form = NewForm();
        W58Test::TModalDriver driver;
        // The path is fixed in the message text; it is not built from the installation's folder.
        const QString message = u"c:\\W58_asztalos\\internet.s3db fájl hiányzik! Kérje e-mailben!"_s;
        // The same message comes twice, and the driver needs one entry for each window.
        driver.Expect<TMessageDialog>(message, u"OK"_s).Expect<TMessageDialog>(message, u"OK"_s);
        QVERIFY2(driver.Run([&] { W58Test::ShowAndActivate(form.get()); }), qPrintable(driver.Failures()));
        // Four times the check's delay, so a check that was started after all would have shown a
        // button by now.
        QTest::qWait(200);
        QVERIFY(!Visible(*form, u"btn_belepes"_s));
        QVERIFY(!Visible(*form, u"btn_frissites"_s));
        QVERIFY(!Turning(*form, u"img_prog_verzio_anim"_s));
        QVERIFY(!Turning(*form, u"img_arlista_verzio_anim"_s));
        QVERIFY(Shows(*form, u"img_arlista_verzio"_s, TMainForm::CheckResult::NotChecked));
        QCOMPARE(Heading(*form), u"A frissítések ellenőrzése nem sikerült."_s);
    }

    void deadServerReportsTheProgramListing()
    {
        // Nothing listens there: the program listing fails, the catalogue listing counts as current.
        m_install->SetFtpHost(u"127.0.0.1:1"_s);
        auto form = NewForm();
        W58Test::TModalDriver driver;
        // One message only, although both listings fail: a second window would have no entry in
        // the driver.
        driver.Expect<TMessageDialog>(u"Hiba az internet kapcsolatban!"_s, u"OK"_s);
        QVERIFY2(driver.Run([&] { W58Test::ShowAndActivate(form.get()); }), qPrintable(driver.Failures()));
        // A dead server does not lock the user out, as the log-in is still offered.
        QTRY_VERIFY(Visible(*form, u"btn_belepes"_s));
        QVERIFY(form->ProgramListing().error);
        QVERIFY(form->CatalogueListing().error);
        // Nothing turns on as if still asking, and neither row claims to be up to date.
        QVERIFY(!Turning(*form, u"img_prog_verzio_anim"_s));
        QVERIFY(!Turning(*form, u"img_arlista_verzio_anim"_s));
        QVERIFY(Shows(*form, u"img_prog_verzio"_s, TMainForm::CheckResult::NotChecked));
        QVERIFY(Shows(*form, u"img_arlista_verzio"_s, TMainForm::CheckResult::NotChecked));
        QCOMPARE(Heading(*form), u"A frissítések ellenőrzése nem sikerült."_s);
        QVERIFY(!Visible(*form, u"btn_frissites"_s));
        W58Test::SaveScreenshot(form.get(), u"main_form_server_down"_s);
    }

    // A listing waiting on a stalled server keeps the window answering, and closing the window
    // then ends the listing: no message comes later and nothing is started.
    void closingWhileTheServerStalls()
    {
        // The server stalls from the start, so it accepts the listing command but sends no names.
        StartServer({u"--stall-after"_s, u"0"_s});
        auto form = NewForm();
        W58Test::TModalDriver driver;
        driver.Expect<Tkerdes>(u"Kilép a programból?"_s, u"NEM"_s);
        // Everything up to the destruction of the window and the wait after it happens inside the
        // driver's run, so a late message would still be noticed by the driver.
        QVERIFY2(driver.Run([&] {
            QVERIFY(W58Test::ShowAndActivate(form.get()));
            // The program listing has reached the server and waits for names that never come.
            QTRY_VERIFY_WITH_TIMEOUT(m_server->commands().contains(u"NLST"_s), 20000);
            // The listing is still under way when the exit button is pressed; otherwise the test
            // would not show that the window answers while it waits.
            QVERIFY(FindControl<TW58Spinner>(form.get(), u"img_prog_verzio_anim"_s)->Animated());
            // Returns only once the question has been answered with "NEM", which leaves the window
            // open; the close() below is a separate step.
            FindControl<QPushButton>(form.get(), u"btn_kilepes"_s)->click();
            QVERIFY(!Visible(*form, u"btn_belepes"_s));
            form->close();
            form.reset();
            // Gives anything left over from the ended listing time to arrive after the window is
            // gone.
            QTest::qWait(300);
        }),
                 qPrintable(driver.Failures()));
        QVERIFY(m_ended.isEmpty());
    }

    // Closed while the failed program listing is being told: the catalogue listing never starts.
    void closingDuringTheListingMessage()
    {
        // The server answers normally here, but this name carries no number where a version is
        // expected, and that makes the program listing fail with a message.
        QFile marker(m_install->result().ftpRootFolder + u"/asztalos/nemszam.sprg"_s);
        QVERIFY(marker.open(QIODevice::WriteOnly));
        marker.close();
        StartServer();
        auto form = NewForm();
        W58Test::TModalDriver driver;
        driver.ExpectWindow<TMessageDialog>([&](TMessageDialog* dialog) {
            // The window is closed while its own message is still open. The click on OK then
            // returns control to the interrupted check, which has to notice the closing before it
            // goes on.
            form->close();
            FindControl<QPushButton>(dialog, u"btn_ok"_s)->click();
        });
        QVERIFY2(driver.Run([&] { W58Test::ShowAndActivate(form.get()); }), qPrintable(driver.Failures()));
        QTest::qWait(300);
        // Exactly one listing, the program's. A second NLST would mean that the catalogue was
        // asked for as well.
        QCOMPARE(m_server->commands().filter(u"NLST"_s).size(), 1);
    }

    void programNewerAsksForTheProgramUpdate()
    {
        // An empty file is enough, because the version is in its name: 20991231 is later than the
        // installed program's 2023.06.06.
        QFile marker(m_install->result().ftpRootFolder + u"/asztalos/20991231.prg"_s);
        QVERIFY(marker.open(QIODevice::WriteOnly));
        marker.close();
        StartServer();
        auto form = NewForm();
        QVERIFY(StartAndCheck(*form));
        QVERIFY(Visible(*form, u"btn_frissites"_s));
        QCOMPARE(FindControl<QPushButton>(form.get(), u"btn_frissites"_s)->text(), u"PROGRAM FRISSÍTÉS"_s);
        // The log-in is withheld while a newer program is waiting, so the update comes first.
        QVERIFY(!Visible(*form, u"btn_belepes"_s));
    }

    void newerMaterialsCatalogueIsInstalled()
    {
        const w58admin::DemoResult& demo = m_install->result();
        const QString remote = demo.ftpRootFolder + u"/asztalos"_s;
        const QString store = remote + u"/W58_CAT_ALAPANYAG_asztalos.s3db"_s;
        {
            TDatabaseConnection own;
            // A separate connection changes the server's copy of the catalogue, not the installed
            // one. The block ends it before the size of the file is read for the marker below.
            own.OpenWithKey(store, demo.storeKey, false);
            own.Execute(u"update w58_info set alapanyag_katalogus_verzio='2099.12.31.' where info_id=1;"_s,
                        {}, false);
        }
        // The old markers have to go, or the listing would name two versions and two sizes.
        for (const QString& marker : QDir(remote).entryList({u"*.0"_s, u"*.C0"_s}, QDir::Files))
            QVERIFY(QFile::remove(remote + u'/' + marker));
        // Two empty markers describe the catalogue: one named after its date, one after its size
        // in bytes. A store of 81920 bytes, for example, gives 81920.C0. The size is taken after
        // the version was changed, so it matches the file that will be downloaded.
        for (const QString& marker : {u"20991231.0"_s, QString::number(QFileInfo(store).size()) + u".C0"_s}) {
            QFile file(remote + u'/' + marker);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        // With a card on file the focus belongs in the password field, which is checked at the
        // end.
        WriteCard("042100012345");
        StartServer();
        auto form = NewForm();
        QVERIFY(StartAndCheck(*form));
        QVERIFY(Shows(*form, u"img_arlista_verzio"_s, TMainForm::CheckResult::Newer));
        QCOMPARE(Heading(*form), u"Frissítések ellenőrizve."_s);
        // Before the install the menu still names the installed version, not the one found on the
        // server.
        QVERIFY(VersionMenu(*form).contains(u"alapanyag katalógus:"_s + demo.materialsVersion));
        auto* update = FindControl<QPushButton>(form.get(), u"btn_frissites"_s);
        QVERIFY(update->isVisible());
        QCOMPARE(update->text(), u"ÁRLISTÁK FRISSÍTÉSE"_s);
        QVERIFY(!Visible(*form, u"btn_belepes"_s));

        W58Test::TModalDriver driver;
        // The run covers the download, the backup and the install, so it gets more time.
        driver.SetTimeout(30000);
        driver.ExpectWindow<Tkatalogus_frissites>([](Tkatalogus_frissites*) {}); // it closes itself
        // Pressed with the mouse, as a user does: the button takes the focus.
        QVERIFY2(driver.Run([&] { QTest::mouseClick(update, Qt::LeftButton); }),
                 qPrintable(driver.Failures()));
        QTRY_VERIFY(Visible(*form, u"btn_belepes"_s));
        QVERIFY(!update->isVisible());
        // The store was copied before the install, and the copy is good.
        const QList<BackupInfo> backups = ListBackups(m_install->connection());
        QVERIFY(std::any_of(backups.begin(), backups.end(),
                            [](const BackupInfo& b) { return b.kind == BackupKind::PreUpdate && b.Good(); }));
        QCOMPARE(DB_DatabaseFunctions::SelectValues(u"alapanyag_katalogus_verzio"_s, u"w58_info"_s,
                                                    u"info_id=1"_s),
                 QStringList{u"2099.12.31."_s});
        // The run keeps what was read at start; the version menu shows what is installed now.
        QCOMPARE(RunValues().materialsVersion, demo.materialsVersion);
        QCOMPARE(VersionMenu(*form),
                 (QStringList{u"program verzió:2023.06.06."_s, u"alapanyag katalógus:2099.12.31."_s,
                              u"forest katalógus:"_s + demo.forestVersion}));
        QVERIFY(Shows(*form, u"img_arlista_verzio"_s, TMainForm::CheckResult::Current));
        // Typing goes on in the password, as after a check that found nothing.
        // The window holds the focus where it goes back to once the catalogue window is gone.
        QVERIFY(W58Test::ShowAndActivate(form.get()));
        QWidget* focused = QApplication::focusWidget();
        QVERIFY2(focused == FindControl<QWidget>(form.get(), u"jelszo"_s),
                 qPrintable(focused ? focused->objectName() : u"nothing"_s));
    }

    // The first start of the day makes the day's backup, after the window is up; a second
    // start that day makes none.
    void firstStartOfTheDayBacksUp()
    {
        StartServer();
        {
            auto form = NewForm();
            QVERIFY(StartAndCheck(*form));
            // The backup is made while the window is already usable, so the test waits for the
            // store check to end before it destroys the window and counts backups.
            QTRY_VERIFY_WITH_TIMEOUT(!form->StoreCheckRunning(), 30000);
        }
        const QList<BackupInfo> backups = ListBackups(m_install->connection());
        QCOMPARE(backups.size(), 1);
        QCOMPARE(backups.first().kind, BackupKind::Daily);
        QCOMPARE(backups.first().made.date(), QDate::currentDate());
        QVERIFY(backups.first().Good());
        auto again = NewForm();
        QVERIFY(StartAndCheck(*again));
        QTRY_VERIFY_WITH_TIMEOUT(!again->StoreCheckRunning(), 30000);
        QCOMPARE(ListBackups(m_install->connection()).size(), 1);
    }

    // A store that fails its check at start is told so, and the newest good backup is offered and
    // restored on "IGEN".
    void damagedStoreAtStartOffersTheNewestBackup()
    {
        TDatabaseConnection& db = m_install->connection();
        // Made before the damage, so there is a good copy to offer. Its kind does not matter for
        // the offer.
        const BackupResult good = MakeBackup(db, BackupKind::PreUpdate);
        QVERIFY(good.ok);
        // The number of quotes in the backup, which the question must name and which the store
        // must have again after the restore.
        const int quotes = *CheckStoreFile(db, good.path);
        // SQLite keeps the number of the table's first page here, so the damage can be aimed at
        // the quotes table instead of some unused part of the file.
        const qint64 page =
            db.Execute(u"select rootpage from sqlite_master where name='w58_arajanlat'"_s, {}, true)
                .rows.value(0)
                .value(0)
                .toLongLong();
        const qint64 pageSize =
            db.Execute(u"pragma page_size"_s, {}, true).rows.value(0).value(0).toLongLong();
        // The file is changed behind SQLite's back, so the connection must be closed first; its
        // cached pages would otherwise hide the damage.
        db.Close();
        {
            QFile store(m_install->path(u"w58.s3db"_s));
            QVERIFY(store.open(QIODevice::ReadWrite));
            // SQLite numbers its pages from 1, hence the minus one. Root page 5 with pages of 4096
            // bytes gives 4 * 4096 + 100 = 16484, a place inside that page but past its header.
            QVERIFY(store.seek((page - 1) * pageSize + 100));
            store.write(QByteArray(300, '\x5a'));
        }
        db.Open();
        // A value here is the description of a fault and no value means a good store, so the same
        // call must give an empty result after the restore.
        QVERIFY(QuickCheckMainStore(db));
        const BackupInfo offered = *NewestGoodBackup(db);
        QCOMPARE(offered.path, good.path);

        StartServer();
        auto form = NewForm();
        W58Test::TModalDriver driver;
        driver.SetTimeout(30000);
        // The whole question is compared, so the date has to be that of the offered backup and the
        // count that of its quotes.
        driver.Expect<Tkerdes>(TMainForm::StoreDamagedText() +
                                   u"\nVisszaállítja a legutóbbi jó biztonsági mentést ("_s +
                                   offered.made.toString(u"yyyy.MM.dd. HH:mm"_s) + u", "_s +
                                   QString::number(quotes) + u" árajánlat)?"_s,
                               u"IGEN"_s);
        driver.Expect<TMessageDialog>(u"A mentés visszaállítva."_s, u"OK"_s);
        // Question and confirmation both come up while the window is being shown, so the driver
        // has to be in place before that.
        QVERIFY2(driver.Run([&] { QVERIFY(W58Test::ShowAndActivate(form.get())); }),
                 qPrintable(driver.Failures()));
        QCOMPARE(QuickCheckMainStore(db), std::optional<QString>());
        QCOMPARE(DB_DatabaseFunctions::SelectValues(u"count(*)"_s, u"w58_arajanlat"_s, u"active=1"_s),
                 QStringList{QString::number(quotes)});
        // The Forest store is attached again over the replaced file.
        QVERIFY(!DB_DatabaseFunctions::SelectValues(u"count(*)"_s, u"w58_r_forest_arucikkek"_s).isEmpty());
    }

    // After log-in the outbox sends an order the sending window could not, and the status line
    // says so once, without a message to answer; the register reads "megrendelve".
    void automaticSendShowsInTheStatusLine()
    {
        const w58admin::DemoResult& demo = m_install->result();
        QTemporaryDir uploadRoot;
        QVERIFY(QDir(uploadRoot.path()).mkdir(u"asztalos"_s));
        // A second server with its own folder and the upload log-in, so a file found there can
        // only have come by the upload. It is declared after the folder and so is gone before the
        // folder is deleted.
        TestFtpServer upload(uploadRoot.path(), {}, demo.upload.user, demo.upload.password);
        StartServer(); // points both settings stores at the download server
        // Must come after StartServer(), which would overwrite this address with that of the
        // download server. The upload settings are attached only for the change and detached again
        // before the window is created.
        DB_DatabaseFunctions::AttachDatabase(m_install->path(u"internet2.s3db"_s), u"upload_settings"_s);
        m_install->connection().Execute(
            u"update upload_settings.internet set update_host=? where internet_id=1"_s,
            {upload.hostWithPort()}, false);
        DB_DatabaseFunctions::DetachDatabase(u"upload_settings"_s);
        QString quote;
        // Looks for a quote of type 1 among the demo quotes; if there are several, the last one
        // wins.
        for (const QString& id : demo.quoteIds)
            if (DB_DatabaseFunctions::SelectValues(u"arajanlat_tipus"_s, u"w58_arajanlat"_s,
                                                   u"arajanlat_id="_s + id) == QStringList{u"1"_s})
                quote = id;
        QVERIFY(!quote.isEmpty());
        // Writes the order file but does not send it, which is the state a failed sending leaves
        // behind for the outbox.
        const OrderStoreResult written = WriteOrderStore(quote, u"42"_s, QDate::currentDate());
        QVERIFY2(written.ok, qPrintable(written.message));

        auto form = NewForm();
        QVERIFY(StartAndCheck(*form));
        LogIn(*form, demo.cardNumber, demo.users.at(0).password);
        QTRY_VERIFY(Visible(*form, u"functionpanel"_s));
        QVERIFY(form->Outbox());
        QTRY_COMPARE_WITH_TIMEOUT(form->StatusText(), w58::online::AutomaticSendMessage(quote), 30000);
        // The order arrives under the same file name as the local one.
        QVERIFY(QFile::exists(uploadRoot.filePath(u"asztalos/"_s + QFileInfo(written.path).fileName())));
        // The result has three states: sent, not sent and unknown. Only a definite "sent" passes.
        QCOMPARE(w58::online::OrderSent(quote), std::optional<bool>(true));
        QVERIFY(Visible(*form, u"allapot_label"_s));
        QVERIFY(!QApplication::activeModalWidget());
    }

    // "Biztonsági mentések" from the main window: a backup made on demand is listed with its date,
    // size and quote count, and the chosen one restored after the question.
    void backupsWindowMakesAndRestores()
    {
        StartServer();
        auto form = NewForm();
        QVERIFY(StartAndCheck(*form));
        // The day's backup has to be finished first, because the list is expected to hold exactly
        // one row when the window opens.
        QTRY_VERIFY_WITH_TIMEOUT(!form->StoreCheckRunning(), 30000);
        const w58admin::DemoResult& demo = m_install->result();
        LogIn(*form, demo.cardNumber, demo.users.at(0).password);
        QTRY_VERIFY(Visible(*form, u"btn_biztonsagi_mentesek"_s));
        // Reads the store again at each call, so it can be compared before the change, after it
        // and after the restore.
        const auto quotes = [] {
            return DB_DatabaseFunctions::SelectValues(u"count(*)"_s, u"w58_arajanlat"_s, u"active=1"_s)
                .value(0);
        };
        // Taken before the backup is made, so it is also the count the new backup must show in the
        // grid.
        const QString atBackup = quotes();

        // The main window's button opens it over the main window, listing the day's backup.
        W58Test::TModalDriver opening;
        opening.SetTimeout(30000);
        opening.ExpectWindow<Tbiztonsagi_mentesek>([&](Tbiztonsagi_mentesek* window) {
            QCOMPARE(window->parentWidget(), form.get());
            QCOMPARE(FindControl<QTableView>(window, u"grid_mentesek"_s)->model()->rowCount(), 1);
            FindControl<QPushButton>(window, u"btn_bezaras"_s)->click();
        });
        QVERIFY2(
            opening.Run([&] { FindControl<QPushButton>(form.get(), u"btn_biztonsagi_mentesek"_s)->click(); }),
            qPrintable(opening.Failures()));

        // Driven step by step: shown, not run modally, so each of its messages is answered alone.
        Tbiztonsagi_mentesek window(form.get());
        QVERIFY(W58Test::ShowAndActivate(&window));
        auto* grid = FindControl<QTableView>(&window, u"grid_mentesek"_s);
        W58Test::TModalDriver made;
        made.Expect<TMessageDialog>(u"A biztonsági mentés elkészült."_s, u"OK"_s);
        QVERIFY2(made.Run([&] { FindControl<QPushButton>(&window, u"btn_mentes"_s)->click(); }),
                 qPrintable(made.Failures()));
        // The day's backup and the one just made.
        QCOMPARE(grid->model()->rowCount(), 2);
        // The newest backup stands first, in the list as in the grid. The columns are date, size,
        // quote count and kind.
        const BackupInfo newest = window.Backups().first();
        QCOMPARE(grid->model()->index(0, 2).data().toString(), atBackup);
        QCOMPARE(grid->model()->index(0, 3).data().toString(), u"kézi"_s);
        QCOMPARE(grid->model()->index(0, 0).data().toString(),
                 newest.made.toString(u"yyyy.MM.dd. HH:mm:ss"_s));
        QVERIFY(grid->model()->index(0, 1).data().toString().endsWith(u" kB"_s));
        // Takes one quote out of the active ones, so the store differs from the backup and the
        // restore has something to bring back.
        m_install->connection().Execute(
            u"update w58_arajanlat set active=0 where arajanlat_id=(select max(arajanlat_id) from w58_arajanlat)"_s,
            {}, false);
        QVERIFY(quotes() != atBackup);
        // The restore button works on the selected row; row 0 is the backup held in newest, whose
        // question is expected next.
        grid->selectRow(0);
        W58Test::TModalDriver restore;
        restore.Expect<Tkerdes>(Tbiztonsagi_mentesek::RestoreQuestion(newest), u"IGEN"_s);
        restore.Expect<TMessageDialog>(u"A mentés visszaállítva."_s, u"OK"_s);
        QVERIFY2(restore.Run([&] { FindControl<QPushButton>(&window, u"btn_visszaallitas"_s)->click(); }),
                 qPrintable(restore.Failures()));
        QCOMPARE(grid->model()->rowCount(), 3); // the store before the restore is kept too
        QCOMPARE(quotes(), atBackup);
    }

    void exitAsks()
    {
        // No server is started, because the exit question does not depend on the update check.
        auto form = NewForm();
        form->show();
        W58Test::TModalDriver no;
        no.Expect<Tkerdes>(u"Kilép a programból?"_s, u"NEM"_s);
        QVERIFY2(no.Run([&] { form->btn_kilepesClick(); }), qPrintable(no.Failures()));
        QVERIFY(m_ended.isEmpty());
        W58Test::TModalDriver yes;
        yes.Expect<Tkerdes>(u"Kilép a programból?"_s, u"IGEN"_s);
        QVERIFY2(yes.Run([&] { form->btn_kilepesClick(); }), qPrintable(yes.Failures()));
        // Exactly one entry: the "NEM" before added none, and "IGEN" ends the program once with
        // code 0.
        QCOMPARE(m_ended, QList<int>{0});
    }

    void noRightsEndsTheProgram()
    {
        // The rights are refused, so the first activation has to stop before it reads or fills
        // anything.
        auto form = NewForm([] { return false; });
        W58Test::TModalDriver driver;
        driver.Expect<QMessageBox>(u"A programot rendszergazdaként kell futtatni."_s, u"OK"_s);
        QVERIFY2(driver.Run([&] { W58Test::ShowAndActivate(form.get()); }), qPrintable(driver.Failures()));
        // Code 1 sets this end apart from a normal exit, which gives 0.
        QCOMPARE(m_ended, QList<int>{1});
        // Nothing else happened: no catalogue read, no user listed, no check armed.
        QCOMPARE(RunValues().materialsVersion, QString());
        QCOMPARE(FindControl<QComboBox>(form.get(), u"UserSelector"_s)->count(), 0);
        // The check would start after 50 ms, so by now it would have shown a button if it had been
        // armed.
        QTest::qWait(200);
        QVERIFY(!Visible(*form, u"btn_belepes"_s));
    }
};

// Supplies main() and runs the private slots as tests, with init() and cleanup() around each. The
// moc include below is needed because the Q_OBJECT class is defined in a source file and not in a
// header.
QTEST_MAIN(MainFormTest)
#include "test_main_form.moc"
