// The main window's program update: the update button downloads the archive and its signature,
// starts the updater and ends the client; a failed download is told and starts nothing.
#include "DB_DatabaseConnection.h"
#include "ModalDriver.h"
#include "OnlineFixture.h"
#include "TMessageDialog.h"
#include "W58Backup.h"
#include "W58FtpClient.h"
#include "W58TransferThreads.h"
#include "W58main.h"
#include "WidgetHelpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTest>

#include <memory>

using namespace w58::common;
using namespace w58::online;
using namespace w58::shell;

using namespace Qt::StringLiterals;
using W58Test::FindControl;
namespace online = w58::online;

namespace {

// Each test takes a fresh fixture from init, starts its server with or without a fault, and only
// then creates the main form, so that the form's update check finds the files init laid out. Two
// substitutes make the outcome visible from outside: endProgram records its exit code in m_ended,
// and the updater is a shell script that creates the file m_trace. Success must leave both marks,
// a failed or interrupted download neither.
#define FIXTURE_OK(expression)                                                                               \
    do {                                                                                                     \
        const QString failure_ = (expression);                                                               \
        QVERIFY2(failure_.isEmpty(), qPrintable(failure_));                                                  \
    } while (false)

QByteArray RandomBytes(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char(QRandomGenerator::global()->bounded(256));
    return bytes;
}

// A missing control counts as not visible, so this can be polled before the control exists.
bool Visible(QWidget* form, const QString& name)
{
    QWidget* w = FindControl(form, name);
    return w && w->isVisible();
}

} // namespace

class ProgramUpdateTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<OnlineFixture> m_fixture;
    // Exit codes passed to endProgram, in order; empty means the client has not asked to end.
    QList<int> m_ended;
    QByteArray m_archive;
    QString m_trace;

    OnlineFixture& F() { return *m_fixture; }

    // The endProgram callback keeps a pointer to this test object, so a form must not outlive it;
    // the tests hold their forms in local variables.
    std::unique_ptr<TMainForm> NewForm()
    {
        TMainForm::Options options = TMainForm::DefaultOptions();
        options.hasInstallRights = [] { return true; };
        options.endProgram = [this](int code) { m_ended.append(code); };
        options.updateCheckDelayMs = 50;
        return std::make_unique<TMainForm>(options);
    }

    // Shows the window and waits for the update check to offer the program update.
    static bool OffersProgramUpdate(TMainForm& form)
    {
        if (!W58Test::ShowAndActivate(&form))
            return false;
        // qWaitFor keeps the event loop running, which the form's delayed check needs in order to
        // happen at all.
        if (!QTest::qWaitFor([&] { return Visible(&form, u"btn_frissites"_s); }, 20000))
            return false;
        // A visible button is not enough, its caption must also be the one for a program update.
        return FindControl<QPushButton>(&form, u"btn_frissites"_s)->text() == u"PROGRAM FRISSÍTÉS"_s;
    }

private slots:
    void init()
    {
        m_ended.clear();
        m_fixture = std::make_unique<OnlineFixture>(false);
        QVERIFY2(F().SetupError().isEmpty(), qPrintable(F().SetupError()));
        // A newer program with its archive, signature and size marker on the server.
        m_archive = RandomBytes(600 * 1024 + 3);
        // The archive has 600 * 1024 + 3 = 614403 bytes, far above the 65536 given to the server
        // faults, so those strike in mid-transfer.
        QVERIFY(WriteWholeFile(F().Remote(u"update.zip"_s), m_archive));
        QVERIFY(WriteWholeFile(F().Remote(u"update.zip.sig"_s), RandomBytes(64)));
        // The size is carried by the name alone, here 614403.sprg; the file itself is empty.
        QVERIFY(WriteWholeFile(F().Remote(QString::number(m_archive.size()) + u".sprg"_s), {}));
        QVERIFY(WriteWholeFile(F().Remote(u"20991231.prg"_s), {}));
        // An updater that leaves a trace when it is started.
        m_trace = F().Install(u"updater-started"_s);
        const QString updater = online::UpdaterProgram();
        QVERIFY(WriteWholeFile(updater, "#!/bin/sh\ntouch '" + QFile::encodeName(m_trace) + "'\n"));
        QVERIFY(QFile::setPermissions(updater, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }

    // Drops the old fixture before init builds the next one; the assignment in init alone would
    // construct the new one while the old still existed.
    void cleanup() { m_fixture.reset(); }

    void downloadsStartsTheUpdaterAndEnds()
    {
        FIXTURE_OK(F().StartServer());
        auto form = NewForm();
        QVERIFY(OffersProgramUpdate(*form));
        FindControl<QPushButton>(form.get(), u"btn_frissites"_s)->click();
        // Checked without returning to the event loop, so the click itself must have shown the
        // bar.
        QVERIFY(Visible(form.get(), u"Frissites_Foallapot"_s));
        QCOMPARE(FindControl<QProgressBar>(form.get(), u"Frissites_Foallapot"_s)->maximum(),
                 int(m_archive.size()));

        // Comparing the whole list demands a single end request with code 0; a second one already
        // recorded, or another code, does not match.
        QTRY_COMPARE_WITH_TIMEOUT(m_ended, QList<int>{0}, 20000);
        QCOMPARE(FindControl<QLabel>(form.get(), u"letoltes_label"_s)->text(), u"kész."_s);
        QCOMPARE(ReadWholeFile(online::TProgramLetoltes::ArchivePath()), m_archive);
        QVERIFY(QFile::exists(online::TProgramLetoltes::SignaturePath()));
        // The updater runs as a process of its own and may create its file only after the client
        // has asked to end, hence a separate wait.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(m_trace), 10000);
        // The store was copied before the updater was started, and the copy is good.
        const QList<w58::store::BackupInfo> backups =
            w58::store::ListBackups(*w58::store::TDatabaseConnection::Instance());
        QVERIFY(std::any_of(backups.begin(), backups.end(), [](const w58::store::BackupInfo& b) {
            return b.kind == w58::store::BackupKind::PreUpdate && b.Good();
        }));
        // The catalogues wait for the next start.
        QVERIFY(!QFile::exists(F().Install(u"tmp/W58_CAT_ALAPANYAG_asztalos.s3db"_s)));
    }

    // The failure is told, nothing is started, and the button can be pressed again.
    void failedDownloadStartsNothing()
    {
        FIXTURE_OK(F().StartServer({u"--drop-after"_s, u"65536"_s}));
        auto form = NewForm();
        QVERIFY(OffersProgramUpdate(*form));
        auto* button = FindControl<QPushButton>(form.get(), u"btn_frissites"_s);

        W58Test::TModalDriver driver;
        driver.SetTimeout(20000);
        QString message;
        driver.ExpectWindow<TMessageDialog>([&](TMessageDialog* dialog) {
            message = FindControl<QLabel>(dialog, u"message_label"_s)->text();
            FindControl<QPushButton>(dialog, u"btn_ok"_s)->click();
        });
        // The click happens inside Run, with the expectation already registered, because the modal
        // dialog would otherwise block the test with nobody to answer it.
        QVERIFY2(driver.Run([&] { button->click(); }), qPrintable(driver.Failures()));

        QVERIFY2(message.startsWith(u"A programfrissítés letöltése nem sikerült: "_s), qPrintable(message));
        QVERIFY(m_ended.isEmpty());
        QCOMPARE(FindControl<QLabel>(form.get(), u"letoltes_label"_s)->text(), QString());
        QVERIFY(!Visible(form.get(), u"Frissites_Foallapot"_s));
        QVERIFY(button->isVisible() && button->isEnabled());
        QVERIFY(!QFile::exists(online::TProgramLetoltes::ArchivePath()));
        // A wrongly started updater would need a moment to leave its file, so its absence is
        // checked after a pause.
        QTest::qWait(200);
        QVERIFY(!QFile::exists(m_trace));
    }

    // Closing the client in the middle of the download ends it; the updater is not started, and
    // nothing of the download stays in tmp.
    void closingDuringTheDownload()
    {
        FIXTURE_OK(F().StartServer({u"--stall-after"_s, u"65536"_s}));
        auto form = NewForm();
        QVERIFY(OffersProgramUpdate(*form));
        FindControl<QPushButton>(form.get(), u"btn_frissites"_s)->click();
        QTRY_COMPARE_WITH_TIMEOUT(FindControl<QLabel>(form.get(), u"letoltes_label"_s)->text(),
                                  u"A letöltés folyamatban van..."_s, 10000);
        const QString part = W58FtpClient::PartPath(online::TProgramLetoltes::ArchivePath());
        // The macro evaluates the expression anew on each try, so a fresh QFileInfo reads the
        // current size. Reaching exactly 65536 shows that the transfer has begun and stalled
        // before the form is closed.
        QTRY_COMPARE_WITH_TIMEOUT(QFileInfo(part).size(), qint64(65536), 10000);
        form->close();
        form.reset();
        QTest::qWait(200);
        QVERIFY(m_ended.isEmpty());
        QVERIFY(!QFile::exists(m_trace));
        // QDir::Hidden makes leftover dot files count too.
        QCOMPARE(QDir(F().Install(u"tmp"_s)).entryList(QDir::Files | QDir::Hidden), QStringList());
    }
};

QTEST_MAIN(ProgramUpdateTest)
#include "tst_program_update.moc"
