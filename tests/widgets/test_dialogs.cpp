// The error, message and question dialogs, the program-wide error handling of the application
// object and the store's error sink, all driven through the real dialogs. The fatal cases end
// the program, so they run in a child process: this executable started again with --child.
#include "CN_CommonErrorFunctions.h"
#include "CN_CommonFunctions.h"
#include "CN_CommonMathFunctions.h"
#include "DB_DatabaseConnection.h"
#include "DB_DatabaseFunctions.h"
#include "DecipherSecret.h"
#include "ModalDriver.h"
#include "TErrorDialog.h"
#include "TMessageDialog.h"
#include "Tkerdes.h"
#include "W58Application.h"
#include "W58FtpClient.h"
#include "W58InstallSettings.h"
#include "W58Platform.h"
#include "W58QtTexts.h"
#include "W58StoreErrorDialog.h"
#include "WidgetHelpers.h"
#include "ZelkaButton.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QTranslator>
#include <QtMath>

#include <cstdio>
#include <memory>

using namespace w58::common;
using namespace w58::online;
using namespace w58::platform;
using namespace w58::store;

using namespace Qt::StringLiterals;
using W58Test::TModalDriver;

namespace {

const QString OperationFailed = u"Hiba történt a művelet során!"_s;
const QString StoreKey = u"teszt-kulcs-1234567890"_s;

void CheckCentred(QWidget* dialog)
{
    const QRect screen = dialog->screen()->availableGeometry();
    QVERIFY2(qAbs(dialog->frameGeometry().center().x() - screen.center().x()) <= 1 &&
                 qAbs(dialog->frameGeometry().center().y() - screen.center().y()) <= 1,
             qPrintable(u"%1,%2 %3x%4 on %5x%6"_s.arg(dialog->x())
                            .arg(dialog->y())
                            .arg(dialog->width())
                            .arg(dialog->height())
                            .arg(screen.width())
                            .arg(screen.height())));
    QVERIFY(qAbs(dialog->frameGeometry().center().x() - screen.center().x()) <= 1);
    QVERIFY(qAbs(dialog->frameGeometry().center().y() - screen.center().y()) <= 1);
}

// --- the child process -------------------------------------------------------------------------

// Prints "shown" when the expected dialog came and was answered, then "survived" if the program
// is still running after it.
int RunChild(const QString& scenario)
{
    TErrorDialog errorDialog;
    TModalDriver driver;
    std::function<void()> action;
    std::unique_ptr<TDatabaseConnection> store;
    if (scenario == u"fatal-dialog"_s) {
        driver.Expect<TErrorDialog>({TErrorDialog::FatalMessage, u"SELECT last_insert_rowid();"_s}, u"OK"_s);
        action = [] {
            CN_CommonErrorFunctions::ShowErrorDialog(TErrorDialog::FatalMessage,
                                                     u"SELECT last_insert_rowid();"_s);
        };
    } else if (scenario == u"plain-dialog"_s) {
        driver.Expect<TErrorDialog>(OperationFailed, u"OK"_s);
        action = [] { CN_CommonErrorFunctions::ShowErrorDialog(OperationFailed, u"select 1;"_s); };
    } else if (scenario == u"fatal-store"_s) {
        // A store that never opened: reading the new row id fails, which is fatal.
        store = std::make_unique<TDatabaseConnection>();
        w58::shell::ConnectStoreErrorDialog(*store);
        driver.Expect<TErrorDialog>({TErrorDialog::FatalMessage, u"SELECT last_insert_rowid();"_s}, u"OK"_s);
        action = [] { DB_DatabaseFunctions::LastInsertId(); };
    } else {
        return 3;
    }
    driver.SetTimeout(10000);
    const bool ok = driver.Run([&] {
        QTimer::singleShot(0, qApp, [] {
            std::printf("shown\n");
            std::fflush(stdout);
        });
        action();
    });
    if (!ok) {
        std::printf("driver: %s\n", qPrintable(driver.Failures()));
        return 2;
    }
    std::printf("survived\n");
    return 0;
}

struct ChildResult
{
    int exitCode;
    QString output;
};

ChildResult RunChildProcess(const QString& scenario)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {u"--child"_s, scenario});
    if (!child.waitForFinished(60000)) {
        child.kill();
        child.waitForFinished();
        return {-1, u"timed out"_s};
    }
    const QString output = QString::fromUtf8(child.readAllStandardOutput());
    return {child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1, output};
}

// Something that raises in an event handler, as a window's handler with an unhandled error.
class TThrowingButton : public QPushButton
{
public:
    using QPushButton::QPushButton;
    std::function<void()> m_handler;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        QPushButton::mouseReleaseEvent(event);
        m_handler();
    }
};

// Runs steps, one event each, on a thread with its own event loop, as a transfer thread does.
class TWorker : public QObject
{
public:
    void Run(const std::vector<std::function<void()>>& steps)
    {
        QThread thread;
        moveToThread(&thread);
        thread.start();
        for (const std::function<void()>& step : steps)
            QMetaObject::invokeMethod(this, step, Qt::QueuedConnection);
        QThread* home = QCoreApplication::instance()->thread();
        QMetaObject::invokeMethod(
            this,
            [this, home, &thread] {
                moveToThread(home);
                thread.quit();
            },
            Qt::QueuedConnection);
        // The main thread keeps its loop running (the dialogs come here) until the thread ends.
        while (!thread.wait(10))
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QCoreApplication::processEvents();
    }
};

// Raises an error of the kind the way the program's own code does (through the function that
// fails) where that is at hand without a server.
void RaiseError(const QString& kind)
{
    if (kind == u"conversion"_s)
        CN_CommonMathFunctions::TextToNumber(u"12a"_s);
    else if (kind == u"path"_s)
        w58::platform::InstallPath(u"../kívül"_s);
    else if (kind == u"settings"_s)
        w58::platform::InstallSettings::LoadFrom(u"/nincs/W58_asztalos.ini"_s).StoreKey();
    else if (kind == u"file"_s)
        CN_CommonFunctions::CopyFileContents(u"/nincs/árlista.s3db"_s, u"/nincs/másolat.s3db"_s);
    else if (kind == u"secret"_s)
        DecipherSecret(u"@@@@"_s, u"kulcsmondat12"_s);
    else if (kind == u"ftp"_s)
        throw W58FtpError(W58FtpError::Kind::Login, u"Az FTP-kiszolgáló elutasította a belépést."_s,
                          u"530 Login incorrect."_s);
    else if (kind == u"store"_s)
        throw DB_DatabaseFunctions::StoreError(u"no such table: w58_nincs"_s, u"select * from w58_nincs;"_s,
                                               1);
    else if (kind == u"standard"_s)
        throw std::runtime_error("valami elromlott");
    else
        throw 42;
}

} // namespace

class DialogsTest : public QObject
{
    Q_OBJECT

private slots:
    // Capital accents need the room of their own: at the default font each one stands apart
    // from its letter, and nothing of it is lost above the line, at 100 % and at 125 %.
    void capitalAccentsAreDrawn_data()
    {
        QTest::addColumn<QString>("letter");
        QTest::addColumn<qreal>("scale");
        for (const QString& letter : {u"É"_s, u"Ő"_s, u"Á"_s})
            for (qreal scale : {1.0, 1.25})
                QTest::addRow("%s at %d%%", qPrintable(letter), int(scale * 100)) << letter << scale;
    }

    void capitalAccentsAreDrawn()
    {
        QFETCH(QString, letter);
        QFETCH(qreal, scale);
        const QFont font = QApplication::font();
        const QFontMetrics metrics(font);
        // Drawn below a margin, so ink above the line's ascent shows instead of being cut.
        const int margin = 10;
        QImage image(QSize(metrics.horizontalAdvance(letter) + 4, metrics.height() + 2 * margin) * scale,
                     QImage::Format_ARGB32);
        image.setDevicePixelRatio(scale);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            painter.setFont(font);
            painter.setPen(Qt::black);
            painter.drawText(QPointF(2, margin + metrics.ascent()), letter);
        }
        // The ink's rows from the top: the accent, then at least one empty row, then the letter.
        QList<bool> inked;
        for (int y = 0; y < image.height(); ++y) {
            bool any = false;
            for (int x = 0; x < image.width() && !any; ++x)
                any = qGray(image.pixel(x, y)) < 160;
            inked.append(any);
        }
        const qsizetype top = inked.indexOf(true);
        QVERIFY2(top >= qCeil(margin * scale), "the accent rises above the line");
        const qsizetype gap = inked.indexOf(false, top);
        QVERIFY(gap > top);
        QVERIFY2(inked.indexOf(true, gap) > gap, "the accent runs into the letter");
    }

    // Qt's own texts come in Hungarian from the first folder that holds qtbase_hu.qm (the install
    // folder's translations/ before the system's); without the file the program goes on with
    // Qt's English texts and says nothing (a warning would fail the test).
    void qtTextsInHungarian_data()
    {
        QTest::addColumn<bool>("installed"); // qtbase_hu.qm in the install folder's translations/
        QTest::addColumn<bool>("hungarian");
        QTest::newRow("in the install folder") << true << true;
        QTest::newRow("nowhere") << false << false;
    }

    void qtTextsInHungarian()
    {
        QFETCH(bool, installed);
        QFETCH(bool, hungarian);
        const QString system = QLibraryInfo::path(QLibraryInfo::TranslationsPath) + u"/qtbase_hu.qm"_s;
        QVERIFY2(QFileInfo::exists(system),
                 "Qt's Hungarian translations are missing (qt6-translations-l10n)");
        QTemporaryDir home;
        QVERIFY(home.isValid());
        const QByteArray oldHome = qgetenv("W58_ASZTALOS_HOME");
        qputenv("W58_ASZTALOS_HOME", QFile::encodeName(home.path()));
        const auto restore = qScopeGuard([&] {
            qputenv("W58_ASZTALOS_HOME", oldHome);
            for (QTranslator* texts : qApp->findChildren<QTranslator*>()) {
                QCoreApplication::removeTranslator(texts);
                delete texts;
            }
        });
        const QStringList folders = QtTranslationFolders();
        QCOMPARE(folders.constFirst(), InstallPath(u"translations"_s));
        QCOMPARE(folders.constLast(), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
        if (installed) {
            QVERIFY(QDir(home.path()).mkdir(u"translations"_s));
            QVERIFY(QFile::copy(system, InstallPath(u"translations/qtbase_hu.qm"_s)));
        }
        // The install folder only (and a folder that does not exist), so the system's file
        // cannot stand in for a missing one.
        QCOMPARE(LoadQtTranslations(*qApp, {folders.constFirst(), home.filePath(u"nincs"_s)}), hungarian);

        QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Yes |
                                 QDialogButtonBox::No | QDialogButtonBox::Save);
        const auto text = [&](QDialogButtonBox::StandardButton b) { return buttons.button(b)->text(); };
        QCOMPARE(text(QDialogButtonBox::Cancel), hungarian ? u"Mégse"_s : u"Cancel"_s);
        QCOMPARE(text(QDialogButtonBox::Yes), hungarian ? u"&Igen"_s : u"&Yes"_s);
        QCOMPARE(text(QDialogButtonBox::No), hungarian ? u"&Nem"_s : u"&No"_s);
        QCOMPARE(text(QDialogButtonBox::Save), hungarian ? u"Mentés"_s : u"Save"_s);
        // The dialog of "PDF mentése" as the preview opens it on a desktop without a native one.
        QFileDialog files(nullptr, u"PDF mentése"_s, home.path(), u"PDF fájl (*.pdf)"_s);
        files.setOption(QFileDialog::DontUseNativeDialog);
        files.setAcceptMode(QFileDialog::AcceptSave);
        auto* name = files.findChild<QLabel*>(u"fileNameLabel"_s);
        QVERIFY(name);
        QCOMPARE(name->text(), hungarian ? u"Fájl &neve:"_s : u"File &name:"_s);
        auto* box = files.findChild<QDialogButtonBox*>(u"buttonBox"_s);
        QVERIFY(box);
        QCOMPARE(box->button(QDialogButtonBox::Cancel)->text(), hungarian ? u"Mégse"_s : u"Cancel"_s);
    }

    void errorDialog_data()
    {
        QTest::addColumn<QString>("detail");
        QTest::newRow("with detail") << u"select megnevezes from w58_nincs where active=1;"_s;
        QTest::newRow("without detail") << QString();
    }

    void errorDialog()
    {
        QFETCH(QString, detail);
        TErrorDialog dialog;
        QCOMPARE(TErrorDialog::Instance(), &dialog);
        TModalDriver driver;
        bool checked = false;
        driver.ExpectWindow<TErrorDialog>([&](TErrorDialog* shown) {
            QCOMPARE(shown->windowTitle(), u"Hiba"_s);
            QVERIFY(!(shown->windowFlags() & Qt::WindowCloseButtonHint));
            auto* message = shown->findChild<QLabel*>(u"ErrorMessage"_s);
            auto* memo = shown->findChild<QPlainTextEdit*>(u"ErrorDetail"_s);
            QVERIFY(message && memo);
            QCOMPARE(message->text(), OperationFailed);
            QVERIFY(message->font().bold());
            QCOMPARE(message->palette().color(QPalette::WindowText), QColor(Qt::red));
            QCOMPARE(memo->isVisible(), !detail.isEmpty());
            QVERIFY(memo->isReadOnly());
            QCOMPARE(memo->toPlainText(), detail);
            if (!detail.isEmpty())
                QVERIFY(memo->geometry().top() > message->geometry().bottom());
            CheckCentred(shown);
            W58Test::SaveScreenshot(shown, detail.isEmpty() ? u"w58-widgets-error-plain"_s
                                                            : u"w58-widgets-error-detail"_s);
            checked = true;
            shown->findChild<QPushButton*>(u"btn_ok"_s)->click();
        });
        QVERIFY2(driver.Run([&] { CN_CommonErrorFunctions::ShowErrorDialog(OperationFailed, detail); }),
                 qPrintable(driver.Failures()));
        QVERIFY(checked);
    }

    // One dialog for the run, its texts replaced each time; an error while it is open still shows.
    void errorDialogReusedAndNested()
    {
        TErrorDialog dialog;
        TModalDriver driver;
        driver.Expect<TErrorDialog>({OperationFailed, u"select 1;"_s}, u"OK"_s);
        driver.Expect<TErrorDialog>(u"Második"_s, u"OK"_s);
        QVERIFY2(driver.Run([&] {
            CN_CommonErrorFunctions::ShowErrorDialog(OperationFailed, u"select 1;"_s);
            CN_CommonErrorFunctions::ShowErrorDialog(u"Második"_s);
        }),
                 qPrintable(driver.Failures()));
        QCOMPARE(dialog.Message(), u"Második"_s);
        QVERIFY(!dialog.findChild<QPlainTextEdit*>(u"ErrorDetail"_s)->isVisibleTo(&dialog));

        driver.Expect<TErrorDialog>(u"Első"_s, u"OK"_s);
        driver.Expect<TErrorDialog>(u"Közben"_s, u"OK"_s);
        QVERIFY2(driver.Run([&] {
            QTimer::singleShot(100, [] { CN_CommonErrorFunctions::ShowErrorDialog(u"Közben"_s); });
            CN_CommonErrorFunctions::ShowErrorDialog(u"Első"_s);
        }),
                 qPrintable(driver.Failures()));
    }

    void fatalMessageEndsTheProgram_data()
    {
        QTest::addColumn<QString>("scenario");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("output");
        QTest::newRow("fatal message") << u"fatal-dialog"_s << 1 << u"shown\n"_s;
        QTest::newRow("fatal store failure") << u"fatal-store"_s << 1 << u"shown\n"_s;
        QTest::newRow("other message goes on") << u"plain-dialog"_s << 0 << u"shown\nsurvived\n"_s;
    }

    void fatalMessageEndsTheProgram()
    {
        QFETCH(QString, scenario);
        QFETCH(int, exitCode);
        QFETCH(QString, output);
        const ChildResult result = RunChildProcess(scenario);
        QCOMPARE(result.output, output);
        QCOMPARE(result.exitCode, exitCode);
    }

    void messageDialog()
    {
        TModalDriver driver;
        bool checked = false;
        driver.ExpectWindow<TMessageDialog>([&](TMessageDialog* shown) {
            QCOMPARE(shown->size(), QSize(692, 164));
            QVERIFY(shown->windowFlags() & Qt::FramelessWindowHint);
            QCOMPARE(shown->palette().color(QPalette::Window), QColor(Qt::white));
            auto* label = shown->findChild<QLabel*>(u"message_label"_s);
            QVERIFY(label);
            QCOMPARE(label->text(), u"Előbb a terméket kell kiválasztani!"_s);
            QCOMPARE(label->font().family(), u"Arial"_s);
            QCOMPARE(label->font().pixelSize(), 16);
            QCOMPARE(label->palette().color(QPalette::WindowText), QColor(128, 0, 0));
            QVERIFY(label->alignment() & Qt::AlignHCenter);
            QVERIFY(label->width() > shown->width() / 2);
            auto* picture = shown->findChild<QLabel*>(u"picture"_s);
            QVERIFY(picture && !picture->pixmap().isNull());
            QVERIFY(picture->geometry().left() < 20 && picture->geometry().top() < 20);
            CheckCentred(shown);
            W58Test::SaveScreenshot(shown, u"w58-widgets-message"_s);
            checked = true;
            QTest::keyClick(shown->findChild<QPushButton*>(u"btn_ok"_s), Qt::Key_Escape);
        });
        QVERIFY2(driver.Run([] { TMessageDialog::Show(nullptr, u"Előbb a terméket kell kiválasztani!"_s); }),
                 qPrintable(driver.Failures()));
        QVERIFY(checked);

        driver.Expect<TMessageDialog>(u"Sikeres mentés."_s, u"OK"_s);
        QVERIFY2(driver.Run([] { TMessageDialog::Show(nullptr, u"Sikeres mentés."_s); }),
                 qPrintable(driver.Failures()));
    }

    void questionDialog_data()
    {
        QTest::addColumn<QString>("press"); // a button, or "Esc"
        QTest::addColumn<bool>("answer");
        QTest::newRow("IGEN") << u"IGEN"_s << true;
        QTest::newRow("NEM") << u"NEM"_s << false;
        QTest::newRow("Esc") << u"Esc"_s << false;
    }

    void questionDialog()
    {
        QFETCH(QString, press);
        QFETCH(bool, answer);
        TModalDriver driver;
        if (press == u"Esc"_s) {
            driver.ExpectWindow<Tkerdes>(
                [](Tkerdes* shown) { QTest::keyClick(shown->focusWidget(), Qt::Key_Escape); });
        } else {
            driver.Expect<Tkerdes>(u"Kilép a programból?"_s, press);
        }
        bool result = !answer;
        QVERIFY2(driver.Run([&] { result = Tkerdes::Ask(nullptr, u"Kilép a programból?"_s); }),
                 qPrintable(driver.Failures()));
        QCOMPARE(result, answer);
    }

    void questionDialogLooks()
    {
        Tkerdes dialog(u"Biztosan törli a kijelölt tételt?"_s);
        TModalDriver driver;
        driver.ExpectWindow<Tkerdes>([](Tkerdes* shown) {
            QVERIFY(shown->windowFlags() & Qt::FramelessWindowHint);
            auto* label = shown->findChild<QLabel*>(u"kerdeslabel"_s);
            QCOMPARE(label->font().pixelSize(), 19);
            QCOMPARE(label->palette().color(QPalette::WindowText), QColor(Qt::black));
            const QImage image = shown->grab().toImage();
            QCOMPARE(image.pixelColor(shown->width() / 2, 8), Tkerdes::PanelColor);
            auto* yes = shown->findChild<TZelkaButton*>(u"btn_igen"_s);
            auto* no = shown->findChild<TZelkaButton*>(u"btn_nem"_s);
            QCOMPARE(yes->text(), u"IGEN"_s);
            QCOMPARE(no->text(), u"NEM"_s);
            QCOMPARE(yes->Color(), QColor(0, 0, 255));
            QCOMPARE(no->Color(), QColor(255, 0, 0));
            QVERIFY(yes->geometry().right() < no->geometry().left());
            CheckCentred(shown);
            W58Test::SaveScreenshot(shown, u"w58-widgets-question"_s);
            shown->reject();
        });
        QVERIFY2(driver.Run([&] { dialog.exec(); }), qPrintable(driver.Failures()));
        QVERIFY(!dialog.Answer());
    }

    // The driver itself: a wrong dialog, a missing one and one too many fail clearly, in time.
    void driverFailsClearly()
    {
        TModalDriver driver;
        driver.SetTimeout(500);
        driver.Expect<Tkerdes>(u"Kilép a programból?"_s, u"IGEN"_s);
        QVERIFY(!driver.Run([] { TMessageDialog::Show(nullptr, u"Hibás cikkszám!"_s); }));
        QVERIFY2(driver.Failures().contains(u"Expected a Tkerdes, got TMessageDialog"_s),
                 qPrintable(driver.Failures()));

        driver.Expect<Tkerdes>(u"Kilép a programból?"_s, u"IGEN"_s);
        QVERIFY(!driver.Run([] {}));
        QVERIFY2(driver.Failures().contains(u"did not come"_s), qPrintable(driver.Failures()));

        driver.Expect<Tkerdes>(u"Kilép a programból?"_s, u"NEM"_s);
        QVERIFY(!driver.Run([] {
            Tkerdes::Ask(nullptr, u"Kilép a programból?"_s);
            Tkerdes::Ask(nullptr, u"Biztosan?"_s);
        }));
        QVERIFY2(driver.Failures().contains(u"Unexpected window: Tkerdes"_s), qPrintable(driver.Failures()));

        driver.Expect<Tkerdes>(u"Más kérdés"_s, u"IGEN"_s);
        QVERIFY(!driver.Run([] { Tkerdes::Ask(nullptr, u"Kilép a programból?"_s); }));
        QVERIFY2(driver.Failures().contains(u"showing \"Más kérdés\""_s), qPrintable(driver.Failures()));

        driver.Expect<Tkerdes>(u"Kilép a programból?"_s, u"TALÁN"_s);
        QVERIFY(!driver.Run([] { Tkerdes::Ask(nullptr, u"Kilép a programból?"_s); }));
        QVERIFY2(driver.Failures().contains(u"button \"TALÁN\""_s), qPrintable(driver.Failures()));
        QVERIFY(!QApplication::activeModalWidget());
    }

    // A chain: the answer to the question leads to a notice.
    void driverChains()
    {
        TModalDriver driver;
        driver.Expect<Tkerdes>(u"Biztosan törli a kijelölt tételt?"_s, u"IGEN"_s);
        driver.Expect<TMessageDialog>(u"A tétel törölve."_s, u"OK"_s);
        QVERIFY2(driver.Run([] {
            if (Tkerdes::Ask(nullptr, u"Biztosan törli a kijelölt tételt?"_s))
                TMessageDialog::Show(nullptr, u"A tétel törölve."_s);
        }),
                 qPrintable(driver.Failures()));
    }

    // Each kind of error as its own code raises it; the box shows the user's text of each (an FTP
    // failure's with its reason, a failed statement's with the statement under it).
    void uncaughtErrorsShowAndTheLoopGoesOn_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("detail");
        QTest::newRow("conversion") << u"conversion"_s << u"'12a' nem érvényes szám."_s << QString();
        QTest::newRow("path") << u"path"_s << u"A(z) „../kívül” útvonal a telepítési mappán kívülre mutat."_s
                              << QString();
        QTest::newRow("settings")
            << u"settings"_s
            << u"Hiányzó beállítás: [StoreKey] Text, mert a(z) /nincs/W58_asztalos.ini fájl nem található."_s
            << QString();
        QTest::newRow("file") << u"file"_s << u"A(z) /nincs/árlista.s3db fájl nem nyitható meg olvasásra."_s
                              << QString();
        QTest::newRow("secret") << u"secret"_s << u"Invalid Base64 Character"_s << QString();
        QTest::newRow("ftp")
            << u"ftp"_s << u"Az FTP-kiszolgáló elutasította a belépést. (Részletek: 530 Login incorrect.)"_s
            << QString();
        QTest::newRow("store") << u"store"_s << u"no such table: w58_nincs"_s
                               << u"select * from w58_nincs;"_s;
        QTest::newRow("standard") << u"standard"_s << u"valami elromlott"_s << QString();
        QTest::newRow("not an exception") << u"other"_s << u"Váratlan hiba történt."_s << QString();
    }

    void uncaughtErrorsShowAndTheLoopGoesOn()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        QFETCH(QString, detail);
        QWidget form;
        auto* button = new TThrowingButton(u"Számol"_s, &form);
        button->resize(100, 30);
        int reached = 0;
        button->m_handler = [&] {
            ++reached;
            RaiseError(kind);
            ++reached; // never: the step ends here
        };
        QVERIFY(W58Test::ShowAndActivate(&form));

        TModalDriver driver;
        QStringList texts{message};
        if (!detail.isEmpty())
            texts << detail;
        driver.ExpectWindow<QMessageBox>([&](QMessageBox* box) {
            QCOMPARE(box->icon(), QMessageBox::Critical);
            QCOMPARE(box->text(), message);
            QCOMPARE(box->informativeText(), detail);
            W58Test::SaveScreenshot(box, u"w58-widgets-standard-error-"_s + kind);
            box->button(QMessageBox::Ok)->click();
        });
        driver.Expect<QMessageBox>(texts, u"OK"_s);
        // The handler throws on purpose, so the event counts as not taken and QTest says so.
        for (int click = 0; click < 2; ++click)
            QTest::ignoreMessage(QtWarningMsg,
                                 "Mouse event \"MouseRelease\" not accepted by receiving widget");
        QVERIFY2(driver.Run([&] {
            QTest::mouseClick(button, Qt::LeftButton);
            QTest::mouseClick(button, Qt::LeftButton); // the loop went on
        }),
                 qPrintable(driver.Failures()));
        QCOMPARE(reached, 2);
    }

    // An error raised on a transfer thread is shown on the main thread; the thread waits.
    void uncaughtErrorOnAThread()
    {
        TModalDriver driver;
        driver.Expect<QMessageBox>(u"letöltés megszakadt"_s, u"OK"_s);
        bool threadWentOn = false;
        TWorker worker;
        QVERIFY2(driver.Run([&] {
            worker.Run(
                {[] { throw std::runtime_error("letöltés megszakadt"); }, [&] { threadWentOn = true; }});
        }),
                 qPrintable(driver.Failures()));
        QVERIFY(threadWentOn);
    }

    // Every failing statement shows the error dialog with the statement; the caller goes on.
    void storeErrorsShowTheErrorDialog()
    {
        QTemporaryDir home;
        QVERIFY(home.isValid());
        TDatabaseConnection store;
        store.OpenWithKey(home.filePath(u"w58.s3db"_s), StoreKey, false);
        w58::shell::ConnectStoreErrorDialog(store);
        TErrorDialog dialog;

        TModalDriver driver;
        driver.Expect<TErrorDialog>({OperationFailed, u"select megnevezes from w58_nincs where active=1;"_s},
                                    u"OK"_s);
        QStringList rows{u"régi"_s};
        QVERIFY2(driver.Run([&] {
            rows = DB_DatabaseFunctions::SelectValues(u"megnevezes"_s, u"w58_nincs"_s, u"active=1"_s);
        }),
                 qPrintable(driver.Failures()));
        QVERIFY(rows.isEmpty());

        // From a transfer thread: the dialog is the main thread's, the thread waits for "OK".
        bool deleted = true;
        QThread* dialogThread = nullptr;
        driver.ExpectWindow<TErrorDialog>([&](TErrorDialog* shown) {
            dialogThread = shown->thread();
            QCOMPARE(shown->Message(), OperationFailed);
            QCOMPARE(shown->Detail(), u"delete from w58_nincs where id=?;"_s);
            shown->accept();
        });
        TWorker worker;
        QVERIFY2(driver.Run([&] {
            worker.Run({[&] {
                deleted = DB_DatabaseFunctions::DeleteRecords(u"w58_nincs"_s, u"id=?"_s, {u"1"_s});
            }});
        }),
                 qPrintable(driver.Failures()));
        QVERIFY(!deleted);
        QCOMPARE(dialogThread, QCoreApplication::instance()->thread());
    }
};

int main(int argc, char** argv)
{
    TW58Application app(argc, argv);
    if (argc == 3 && QByteArray(argv[1]) == "--child")
        return RunChild(QString::fromUtf8(argv[2]));
    DialogsTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "test_dialogs.moc"
