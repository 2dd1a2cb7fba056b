// The catalogue update window driven as the carpenter meets it: it opens, downloads, installs
// and closes; a failed download or installation is told in words and the window closes, with
// the old catalogue still attached and answering.
#include "DB_DatabaseFunctions.h"
#include "ModalDriver.h"
#include "OnlineFixture.h"
#include "TMessageDialog.h"
#include "W58CatalogueInstall.h"
#include "W58FtpClient.h"
#include "W58VersionCheck.h"
#include "WidgetHelpers.h"
#include "frm_katalogus_frissites.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace w58::store;
using namespace w58::common;
using namespace w58::online;

using namespace Qt::StringLiterals;
using W58Test::FindControl;
using W58Test::TModalDriver;
namespace online = w58::online;

namespace {

// The version given to each offered catalogue. It has to differ from the demo's materialsVersion,
// or the checks for the old and the new catalogue could not tell the two apart.
const QString NewVersion = u"2024.10.01."_s;

// Evaluates the expression once and shows its text when it isn't empty. QVERIFY2 returns from the
// function the macro stands in, so it fits only functions returning void.
#define FIXTURE_OK(expression)                                                                               \
    do {                                                                                                     \
        const QString failure_ = (expression);                                                               \
        QVERIFY2(failure_.isEmpty(), qPrintable(failure_));                                                  \
    } while (false)

// A missing label yields "<no name>" instead of an empty text, so a comparison with QString()
// fails on it rather than passing by accident.
QString LabelText(QWidget* window, const QString& name)
{
    const QLabel* label = FindControl<QLabel>(window, name);
    return label ? label->text() : u"<no %1>"_s.arg(name);
}

// Waits (running events) until the condition holds or the time is up.
template <class Condition> bool WaitFor(Condition condition, int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < milliseconds)
        QTest::qWait(10);
    // Asked once more after the loop, so a condition that came true during the last 10 ms wait
    // still counts although the time is up.
    return condition();
}

} // namespace

// Every test gets its own installation and server. Window->exec() blocks, so what should happen to
// the window and its message box is registered with the TModalDriver first, and exec() then runs
// inside driver.Run.
class CatalogueWindowTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<OnlineFixture> m_fixture;
    OnlineFixture& F() { return *m_fixture; }

    // Shortens the waits: work starts after 50 ms instead of the 2000 ms that windowAsCreated
    // finds, and a silent server is given up after 2 seconds, well inside the drivers' 20 second
    // limit.
    std::unique_ptr<Tkatalogus_frissites> NewWindow(int index)
    {
        auto window = std::make_unique<Tkatalogus_frissites>(quint8(index));
        window->SetWorkDelay(50);
        window->SetFtpTimeouts(std::chrono::milliseconds(3000), std::chrono::seconds(2));
        return window;
    }

    // Puts a catalogue on the server whose first item is called name. The size marker is left at
    // its default, the file's real size, and the local file is only a stepping stone, removed once
    // it is offered.
    void OfferNewer(int index, const QString& name)
    {
        const QString file = F().Install(u"uj.s3db"_s);
        FIXTURE_OK(F().MakeCatalogue(index, NewVersion, name, file));
        FIXTURE_OK(F().OfferCatalogue(index, file, NewVersion));
        QFile::remove(file);
    }

    void CheckOldMaterialsInPlace()
    {
        QCOMPARE(online::AttachedCatalogueVersion(*online::FindCatalogue(0)), F().Demo().materialsVersion);
        // The version alone would not show that the board table can still be read, so a real query
        // runs too. It comes before the StoreErrors check, which thereby covers its errors as
        // well.
        QVERIFY(!DB_DatabaseFunctions::SelectValues(u"megnevezes"_s, u"w58_butorlapok"_s, u"active=1"_s)
                     .isEmpty());
        QCOMPARE(F().StoreErrors(), QStringList());
    }

private slots:
    void init()
    {
        m_fixture = std::make_unique<OnlineFixture>();
        QVERIFY2(F().SetupError().isEmpty(), qPrintable(F().SetupError()));
    }

    // Releases the fixture before the next init builds another. Otherwise two would overlap, and
    // both set W58_ASZTALOS_HOME for their lifetime.
    void cleanup() { m_fixture.reset(); }

    void windowAsCreated()
    {
        // The window is never shown and no events run here, so the timer stays pending and the
        // state seen is the one the constructor left.
        Tkatalogus_frissites window(0);
        QVERIFY(window.windowFlags().testFlag(Qt::FramelessWindowHint));
        QCOMPARE(LabelText(&window, u"cim_label"_s), u"ÁRLISTA FRISSÍTÉSE FOLYAMATBAN..."_s);
        auto* timer = window.findChild<QTimer*>(u"WorkTimer"_s);
        QVERIFY(timer);
        QVERIFY(timer->isActive());
        QCOMPARE(timer->interval(), 2000);
        for (const QString& name :
             {u"lab_katalogus_neve"_s, u"Frissites_Foallapot"_s, u"FrissitesAllapot"_s, u"btn_bezar"_s})
            QVERIFY2(FindControl(&window, name) && !FindControl(&window, name)->isVisibleTo(&window),
                     qPrintable(name));
        QVERIFY(FindControl<QLabel>(&window, u"letoltes_label"_s));
        QCOMPARE(FindControl<QPushButton>(&window, u"btn_bezar"_s)->text(), u"Bezár"_s);
    }

    void installs_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("shownName");
        QTest::newRow("materials") << 0 << u"Alapanyagok katalógusa"_s;
        QTest::newRow("Forest") << 4 << QString();
    }

    // Opens, downloads, installs and closes by itself; the new catalogue answers at once.
    void installs()
    {
        QFETCH(int, index);
        QFETCH(QString, shownName);
        OfferNewer(index, u"Új tétel"_s);
        FIXTURE_OK(F().StartServer());
        auto window = NewWindow(index);

        TModalDriver driver;
        driver.SetTimeout(20000);
        QString nameShown;
        driver.ExpectWindow<Tkatalogus_frissites>(
            [&](Tkatalogus_frissites* w) { nameShown = LabelText(w, u"lab_katalogus_neve"_s); });
        // Starts at -1, which is neither Rejected (0) nor Accepted (1), so a result that was never
        // set can't pass for either.
        int result = -1;
        QVERIFY2(driver.Run([&] { result = window->exec(); }), qPrintable(driver.Failures()));

        QCOMPARE(result, int(QDialog::Accepted));
        QCOMPARE(nameShown, shownName);
        QCOMPARE(LabelText(window.get(), u"letoltes_label"_s), QString());
        const online::CatalogueFile& catalogue = *online::FindCatalogue(quint8(index));
        QCOMPARE(online::AttachedCatalogueVersion(catalogue), NewVersion);
        QCOMPARE(index == 0 ? F().FirstBoardName() : F().FirstForestName(), u"Új tétel"_s);
        // The downloaded file stays in tmp after the installation.
        QVERIFY(QFile::exists(F().Install(u"tmp/"_s + catalogue.fileName)));
        auto* bar = FindControl<QProgressBar>(window.get(), u"Frissites_Foallapot"_s);
        // The bar counts bytes: for a remote file of 40960 bytes both maximum and value must end
        // at 40960.
        QCOMPARE(bar->maximum(), int(QFileInfo(F().Remote(catalogue.fileName)).size()));
        QCOMPARE(bar->value(), bar->maximum());
        QCOMPARE(F().StoreErrors(), QStringList());
    }

    void failures_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("foreignStore");
        QTest::addColumn<QString>("messageStart");
        const QString download = u"Az árlista letöltése nem sikerült: "_s;
        QTest::newRow("connection dropped") << QStringList{u"--drop-after"_s, u"8192"_s} << false << download;
        // Only 8192 bytes arrive and the server runs with --no-size, while the size marker
        // published with the catalogue still gives the full length.
        QTest::newRow("cut off") << QStringList{u"--truncate"_s, u"8192"_s, u"--no-size"_s} << false
                                 << download;
        // This file arrives whole and carries the expected version row, but its key is another
        // one. The failure therefore comes at the installation, and the message starts
        // differently.
        QTest::newRow("store of another key")
            << QStringList() << true << u"Az árlista telepítése nem sikerült: "_s;
    }

    // The failure is told in words, the window closes after the message, and the old catalogue
    // is still attached and answering.
    void failures()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, foreignStore);
        QFETCH(QString, messageStart);
        if (foreignStore) {
            const QString file = F().Install(u"idegen.s3db"_s);
            FIXTURE_OK(F().MakeForeignStore(0, NewVersion, file));
            FIXTURE_OK(F().OfferCatalogue(0, file, NewVersion));
        } else {
            OfferNewer(0, u"Új bútorlap"_s);
        }
        FIXTURE_OK(F().StartServer(arguments));
        auto window = NewWindow(0);

        TModalDriver driver;
        driver.SetTimeout(20000);
        QString message;
        QString statusUnderMessage;
        driver.ExpectWindow<Tkatalogus_frissites>([](Tkatalogus_frissites*) {});
        driver.ExpectWindow<TMessageDialog>([&](TMessageDialog* dialog) {
            message = LabelText(dialog, u"message_label"_s);
            // Read while the message is still open, to show that the status text was cleared
            // before the message appeared and not merely on closing.
            statusUnderMessage = LabelText(window.get(), u"letoltes_label"_s);
            FindControl<QPushButton>(dialog, u"btn_ok"_s)->click();
        });
        int result = -1;
        QVERIFY2(driver.Run([&] { result = window->exec(); }), qPrintable(driver.Failures()));

        QVERIFY2(message.startsWith(messageStart), qPrintable(message));
        // The rest of the message varies with the failure, but the download account's password
        // must not show up in it.
        QVERIFY(!message.contains(F().Demo().download.password));
        QCOMPARE(statusUnderMessage, QString());
        QCOMPARE(result, int(QDialog::Rejected));
        QVERIFY(!window->isVisible());
        CheckOldMaterialsInPlace();
    }

    // Esc does nothing while the download runs; a server that stops answering ends it through
    // the failure path, and the window closes after telling so.
    void escapeOnlyWhenIdle()
    {
        OfferNewer(0, u"Új bútorlap"_s);
        FIXTURE_OK(F().StartServer({u"--stall-after"_s, u"8192"_s}));
        auto window = NewWindow(0);

        TModalDriver driver;
        driver.SetTimeout(20000);
        QString statusAtEscape;
        bool openAfterEscape = false;
        QString message;
        driver.ExpectWindow<Tkatalogus_frissites>([&](Tkatalogus_frissites* w) {
            // The label stays empty until the work begins. Esc pressed before that would meet an
            // idle window and close it, as in missingSettingsStore.
            WaitFor([&] { return !LabelText(w, u"letoltes_label"_s).isEmpty(); }, 5000);
            statusAtEscape = LabelText(w, u"letoltes_label"_s);
            QTest::keyClick(w, Qt::Key_Escape);
            // click() works on a hidden button too as long as it is enabled, so this tries the
            // second way of closing.
            FindControl<QPushButton>(w, u"btn_bezar"_s)->click();
            // Lets events run, so that a close which was only queued would take effect before the
            // visibility is read.
            QTest::qWait(50);
            openAfterEscape = w->isVisible();
        });
        driver.ExpectWindow<TMessageDialog>([&](TMessageDialog* dialog) {
            message = LabelText(dialog, u"message_label"_s);
            FindControl<QPushButton>(dialog, u"btn_ok"_s)->click();
        });
        int result = -1;
        QVERIFY2(driver.Run([&] { result = window->exec(); }), qPrintable(driver.Failures()));

        QCOMPARE(statusAtEscape, u"A letöltés folyamatban van..."_s);
        QVERIFY(openAfterEscape);
        QVERIFY2(message.startsWith(u"Az árlista letöltése nem sikerült: "_s), qPrintable(message));
        QCOMPARE(result, int(QDialog::Rejected));
        CheckOldMaterialsInPlace();
    }

    // Without the settings store the window does nothing and Esc closes it.
    void missingSettingsStore()
    {
        QVERIFY(QFile::remove(F().Install(u"internet.s3db"_s)));
        auto window = NewWindow(0);
        TModalDriver driver;
        bool idle = false;
        driver.ExpectWindow<Tkatalogus_frissites>([&](Tkatalogus_frissites* w) {
            // Six times the 50 ms work delay: the window has had its chance to start working
            // before it is judged idle.
            QTest::qWait(300);
            idle = w->isVisible() && LabelText(w, u"letoltes_label"_s).isEmpty() && !w->IsWorking() &&
                   !FindControl(w, u"Frissites_Foallapot"_s)->isVisible();
            QTest::keyClick(w, Qt::Key_Escape);
        });
        int result = -1;
        QVERIFY2(driver.Run([&] { result = window->exec(); }), qPrintable(driver.Failures()));
        QVERIFY(idle);
        QCOMPARE(result, int(QDialog::Rejected));
        // Looking for the settings must not leave a new, empty store where the file was missing.
        QVERIFY(!QFile::exists(F().Install(u"internet.s3db"_s)));
        CheckOldMaterialsInPlace();
    }

    // A window destroyed in the middle of a download waits for its thread, which never reaches
    // it again. The part already written goes; the file an earlier download left stays as it was.
    void destroyedWhileDownloading()
    {
        OfferNewer(0, u"Új bútorlap"_s);
        const QString earlier = F().Install(u"tmp/W58_CAT_ALAPANYAG_asztalos.s3db"_s);
        QVERIFY(QDir().mkpath(F().Install(u"tmp"_s)));
        QVERIFY(WriteWholeFile(earlier, "egy korábbi letöltés"));
        FIXTURE_OK(F().StartServer({u"--stall-after"_s, u"8192"_s}));
        auto window = NewWindow(0);
        // Raises the limit for a silent server from 2 to 60 seconds. The stall then can't end by
        // itself within the 10 seconds allowed below, so a quick end must come from the
        // destruction.
        window->SetFtpTimeouts(std::chrono::milliseconds(3000), std::chrono::seconds(60));
        // Shown with show() rather than exec(), so the test keeps control and can destroy the
        // window during the download.
        window->show();
        QVERIFY(WaitFor([&] { return !LabelText(window.get(), u"letoltes_label"_s).isEmpty(); }, 10000));
        QVERIFY(window->IsWorking());
        const QString part = W58FtpClient::PartPath(earlier);
        // 8192 bytes is all the server sends before it stalls, so at this size the download is
        // waiting for data that won't come.
        QVERIFY(WaitFor([&] { return QFileInfo(part).size() == 8192; }, 10000));

        QElapsedTimer timer;
        timer.start();
        window.reset();
        QVERIFY2(timer.elapsed() < 10000, "the window waited for the stalled server's own time-out");
        // Gives anything the thread may have queued time to arrive; a late failure message would
        // be open as a modal window at the next check.
        QTest::qWait(100);
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        QVERIFY(!QFile::exists(part));
        QCOMPARE(ReadWholeFile(earlier), "egy korábbi letöltés"_ba);
        CheckOldMaterialsInPlace();
    }
};

// Supplies a main with the QApplication that widgets need. The .moc include after it is required
// because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(CatalogueWindowTest)
#include "tst_catalogue_window.moc"
