// The order operation as the carpenter meets it: the question, the branch by quote type, the
// sending window uploading to a real FTP server, failures and cancelling.
#include "CN_CommonFunctions.h"
#include "DB_DatabaseFunctions.h"
#include "ModalDriver.h"
#include "TErrorDialog.h"
#include "TFeltoltes.h"
#include "TMessageDialog.h"
#include "TestFtpServer.h"
#include "TestInstallation.h"
#include "Tkerdes.h"
#include "Tmegrendeles_kesz.h"
#include "W58OrderQuote.h"
#include "W58OrderState.h"
#include "W58OrderStore.h"
#include "W58RegisterRules.h"
#include "W58RunValues.h"
#include "W58StoreErrorDialog.h"
#include "WidgetHelpers.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace w58::common;
using namespace w58::store;

using w58::common::RunValues;
using w58::common::TErrorDialog;
using w58::common::Tkerdes;
using w58::common::TMessageDialog;
using w58::online::Tmegrendeles_kesz;

using namespace Qt::StringLiterals;
using W58Test::FindControl;
using W58Test::TModalDriver;

namespace {

const QString OrderQuestion = u"Megrendelhető a kijelölt rendelés?"_s;
const QString ReorderQuestion = u"Újrarendelhető a kijelölt rendelés?"_s;
const QString Ordered = u"megrendelve"_s;
// Written and not confirmed: the outbox sends it again by itself.
const QString OrderedNotSent = u"megrendelve, küldésre vár"_s;

QByteArray ReadFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class OrderSendingTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<W58Test::TestInstallation> m_install;

    // A server for the upload account, with its own folder asztalos, and the upload settings
    // pointing at it.
    struct Server
    {
        QTemporaryDir root;
        std::unique_ptr<TestFtpServer> ftp;
        QString Remote(const QString& name) const { return root.filePath(u"asztalos/"_s + name); }
    };
    // A password other than the account's makes a server that refuses the log-in.
    std::unique_ptr<Server> StartServer(const QStringList& faults = {}, const QString& password = {})
    {
        auto server = std::make_unique<Server>();
        QDir(server->root.path()).mkdir(u"asztalos"_s);
        const w58admin::DemoFtpAccount& account = m_install->result().upload;
        server->ftp = std::make_unique<TestFtpServer>(server->root.path(), faults, account.user,
                                                      password.isEmpty() ? account.password : password);
        DB_DatabaseFunctions::AttachDatabase(m_install->path(u"internet2.s3db"_s), u"upload_settings"_s);
        Exec(u"update upload_settings.internet set update_host=? where internet_id=1"_s,
             {server->ftp->hostWithPort()});
        DB_DatabaseFunctions::DetachDatabase(u"upload_settings"_s);
        return server;
    }

    void Exec(const QString& statement, const QStringList& values = {})
    {
        m_install->connection().Execute(statement, values, false);
    }
    QString Scalar(const QString& statement, const QStringList& values = {})
    {
        const auto rows = m_install->connection().Execute(statement, values, true).rows;
        return rows.isEmpty() ? QString() : rows.first().value(0);
    }
    QString Status(const QString& quote)
    {
        return Scalar(u"select statusza from w58_arajanlat where arajanlat_id=?"_s, {quote});
    }
    // The quote's "Megrendelve?" text as the register lists it.
    QString RegisterText(const QString& quote)
    {
        const auto result = m_install->connection().Execute(w58::shell::QuoteListStatement(false), {}, true);
        const qsizetype id = result.columns.indexOf(u"arajanlat_id"_s);
        const qsizetype text = result.columns.indexOf(u"mergendelve"_s);
        for (const QStringList& row : result.rows)
            if (row.value(id) == quote)
                return row.value(text);
        return u"(not listed)"_s;
    }
    // The order question as it names the quote: its first line, then the number and customer.
    QString Asked(const QString& question, const QString& quote)
    {
        return question + u"\nSorszám: "_s + quote + u", vevő: "_s +
               Scalar(u"select megrendelo_neve from w58_arajanlat where arajanlat_id=?"_s, {quote});
    }
    QStringList OrderFiles(const QString& quote) const
    {
        return QDir(m_install->path(u"rendelesek"_s)).entryList({u"*-"_s + quote + u".s3db*"_s}, QDir::Files);
    }

    // A quote of the type and status with a job of a few lines, as any of them would be written.
    QString NewQuote(const QString& type, const QString& status)
    {
        Exec(u"insert into w58_arajanlat (megrendelo_neve, megrendelo_telefonszama, rogzitette, "
             u"rogzites_ideje, "
             "arajanlat_tipus, statusza, munka_mappa_id, basic_munka_id) values ('Próba Péter', '+36 1 234 "
             "5678', "
             "1, '2024.12.10. 09:00', ?, ?, 0, 0)"_s,
             {type, status});
        const QString quote = Scalar(u"select last_insert_rowid()"_s);
        Exec(
            u"insert into w58_b_basic_munka (arajanlat_id, raktari_fogo_id, teljes_netto_ar) values (?, 0, '1200,50')"_s,
            {quote});
        const QString job = Scalar(u"select last_insert_rowid()"_s);
        for (const QString& length : {u"240"_s, u"180,5"_s})
            Exec(
                u"insert into w58_b_basic_szalas_darabok (hossz, basic_munka_id, besorolas, atemelve) values (?, ?, 0, 0)"_s,
                {length, job});
        return quote;
    }

private slots:
    void initTestCase()
    {
        m_install = std::make_unique<W58Test::TestInstallation>();
        QVERIFY(m_install->ok());
        RunValues().customerCode = u"42"_s;
        // A failing statement shows the error dialog, as in the program: an unexpected one fails the test.
        w58::shell::ConnectStoreErrorDialog(m_install->connection());
    }

    void cleanupTestCase() { m_install.reset(); }

    void questionAndBranchByType_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("question");
        QTest::newRow("kitchen, not ordered, no") << u"1"_s << u"0"_s << u"NEM"_s << OrderQuestion;
        QTest::newRow("kitchen, ordered, no") << u"1"_s << u"1"_s << u"NEM"_s << ReorderQuestion;
        QTest::newRow("family, yes") << u"2"_s << u"0"_s << u"IGEN"_s << OrderQuestion;
        QTest::newRow("other furniture, ordered, yes") << u"3"_s << u"1"_s << u"IGEN"_s << ReorderQuestion;
    }

    // Nothing is built or sent: no order store, no sending window, the status as it was; a "yes"
    // for a kind that cannot be sent is answered with the reason.
    void questionAndBranchByType()
    {
        QFETCH(QString, type);
        QFETCH(QString, status);
        QFETCH(QString, answer);
        QFETCH(QString, question);
        const QString quote = NewQuote(type, status);
        const QString before = RegisterText(quote);
        TModalDriver driver;
        driver.Expect<Tkerdes>(Asked(question, quote), answer);
        if (answer == u"IGEN"_s)
            driver.Expect<TMessageDialog>(w58::online::NotSendableMessage(type), u"OK"_s);
        QVERIFY2(driver.Run([&] { w58::online::OrderQuote(nullptr, quote); }), qPrintable(driver.Failures()));
        QCOMPARE(OrderFiles(quote), QStringList());
        QCOMPARE(Status(quote), status);
        QCOMPARE(w58::online::OrderSent(quote), std::nullopt);
        QCOMPARE(RegisterText(quote), before);
    }

    void notSendableSaysWhichKind_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("kind");
        QTest::newRow("family") << u"2"_s << u"„Relka,Vira,Pavona,Lorn”"_s;
        QTest::newRow("other furniture") << u"3"_s << u"„Egyéb bútor”"_s;
    }

    void notSendableSaysWhichKind()
    {
        QFETCH(QString, type);
        QFETCH(QString, kind);
        const QString message = w58::online::NotSendableMessage(type);
        QVERIFY2(message.contains(kind) && message.contains(u"ORLAPA BASIC"_s), qPrintable(message));
    }

    void orderQuestionNamesTheQuote_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("customer");
        QTest::addColumn<QString>("question");
        QTest::newRow("first order")
            << u"0"_s << u"Próba Péter"_s
            << u"Megrendelhető a kijelölt rendelés?\nSorszám: 345, vevő: Próba Péter"_s;
        QTest::newRow("re-order")
            << u"1"_s << u"Próba Péter"_s
            << u"Újrarendelhető a kijelölt rendelés?\nSorszám: 345, vevő: Próba Péter"_s;
        const QString fifty = u"Ötvenbetűs Ödön Asztalosipari és Kereskedelmi Kft1"_s;
        QTest::newRow("name of the longest a quote takes")
            << u"0"_s << fifty << u"Megrendelhető a kijelölt rendelés?\nSorszám: 345, vevő: "_s + fifty;
        QTest::newRow("longer name, stored by an older client")
            << u"0"_s << fifty + u"23 Szeged"_s
            << u"Megrendelhető a kijelölt rendelés?\nSorszám: 345, vevő: Ötvenbetűs Ödön Asztalosipari és Kereskedelmi Kft…"_s;
        QTest::newRow("no customer") << u"0"_s << QString()
                                     << u"Megrendelhető a kijelölt rendelés?\nSorszám: 345"_s;
    }

    void orderQuestionNamesTheQuote()
    {
        QFETCH(QString, status);
        QFETCH(QString, customer);
        QFETCH(QString, question);
        QCOMPARE(w58::online::OrderQuestion(status, u"345"_s, customer), question);
    }

    // A main store made before the client kept its sending record gets the table when the program
    // opens it; the rest of the store stays as it was.
    void olderStoreGetsTheSendingRecord()
    {
        const QString quote = NewQuote(u"1"_s, u"1"_s);
        Exec(u"drop table w58_megrendeles_kuldes"_s);
        const QString quotes = Scalar(u"select count(*) from w58_arajanlat"_s);
        m_install->connection().Close();
        m_install->connection().Open();
        QCOMPARE(Scalar(u"select count(*) from sqlite_master where name='w58_megrendeles_kuldes'"_s), u"1"_s);
        QCOMPARE(Scalar(u"select count(*) from w58_arajanlat"_s), quotes);
        QCOMPARE(RegisterText(quote), Ordered);
        QVERIFY(w58::online::RecordOrderSending(quote, u"rendeles.s3db"_s, false));
        QCOMPARE(RegisterText(quote), OrderedNotSent);
    }

    // A sending record of the client before the outbox lacks the outbox's columns: they are
    // appended at opening, its rows stay, and a written order of then waits for the outbox now.
    void olderSendingRecordGetsItsNewColumns()
    {
        const QString quote = NewQuote(u"1"_s, u"1"_s);
        Exec(u"drop table w58_megrendeles_kuldes"_s);
        Exec(u"create table w58_megrendeles_kuldes (megrendeles_kuldes_id INTEGER PRIMARY KEY AUTOINCREMENT, "
             "arajanlat_id INTEGER, rendeles_fajl TEXT, megirva TEXT, elkuldve INTEGER, elkuldes_ideje TEXT, "
             "active INTEGER NOT NULL DEFAULT 1)"_s);
        Exec(u"insert into w58_megrendeles_kuldes (arajanlat_id, rendeles_fajl, megirva, elkuldve) values "
             u"(%1, "
             "'regi.s3db', '2024.03.05. 10:00:00', 0)"_s.arg(quote));
        m_install->connection().Close();
        m_install->connection().Open();
        QCOMPARE(
            Scalar(u"select count(*) from w58_megrendeles_kuldes where arajanlat_id=%1 and "
                   "rendeles_fajl='regi.s3db' and probalkozasok is null and elvetve is null"_s.arg(quote)),
            u"1"_s);
        QCOMPARE(RegisterText(quote), OrderedNotSent);
        const QList<w58::online::WaitingSend> waiting = w58::online::WaitingSends();
        QVERIFY(std::any_of(waiting.begin(), waiting.end(),
                            [&](const w58::online::WaitingSend& w) { return w.quoteId == quote; }));
        // Opened once more, nothing is added twice.
        const auto columns = [&] {
            return m_install->connection()
                .Execute(u"pragma table_info(w58_megrendeles_kuldes)"_s, {}, true)
                .rows;
        };
        const auto before = columns();
        QCOMPARE(before.size(), 12);
        m_install->connection().Close();
        m_install->connection().Open();
        QCOMPARE(columns(), before);
    }

    void emptyRegisterDoesNothing()
    {
        TModalDriver driver;
        QVERIFY2(driver.Run([&] { w58::online::OrderQuote(nullptr, QString()); }),
                 qPrintable(driver.Failures()));
    }

    void orderIsUploaded()
    {
        const std::unique_ptr<Server> server = StartServer();
        const QString quote = m_install->result().quoteIds.last(); // the demo's full kitchen job
        QString shownPath;
        QString title;
        TModalDriver driver;
        driver.Expect<Tkerdes>(Asked(OrderQuestion, quote), u"IGEN"_s);
        driver.ExpectWindow<Tmegrendeles_kesz>([&](Tmegrendeles_kesz* window) {
            shownPath = FindControl<QLabel>(window, u"lab_rendeles_file"_s)->text();
            title = window->windowTitle();
        });
        driver.Expect<TMessageDialog>(u"A rendelés elküldve."_s, u"OK"_s);
        QVERIFY2(driver.Run([&] { w58::online::OrderQuote(nullptr, quote); }), qPrintable(driver.Failures()));
        QCOMPARE(w58::online::OrderSent(quote), std::optional<bool>(true));
        QCOMPARE(RegisterText(quote), Ordered);

        const QString local = w58::online::OrderStorePath(quote, u"42"_s, QDate::currentDate());
        QCOMPARE(shownPath, QDir::toNativeSeparators(local));
        QCOMPARE(title, u"A megrendelés küldése folyamatban van..."_s);
        // Under its bare name in asztalos, byte for byte; the local copy stays.
        const QByteArray bytes = ReadFile(local);
        QVERIFY(bytes.size() > 0);
        QCOMPARE(ReadFile(server->Remote(QFileInfo(local).fileName())), bytes);
        QCOMPARE(Status(quote), u"1"_s);
        QVERIFY(server->ftp->commands().contains(u"STOR "_s + QFileInfo(local).fileName()));
    }

    // The server drops the data connection half way: the label and the question, another attempt
    // once the carpenter asks for it, the quote stays ordered, and the order can be sent again.
    void failedUploadCanBeSentAgain()
    {
        const QString quote = NewQuote(u"1"_s, u"0"_s);
        const QString local = w58::online::OrderStorePath(quote, u"42"_s, QDate::currentDate());
        const QString name = QFileInfo(local).fileName();
        QStringList labels;
        qint64 length = -1;
        qint64 arrived = -1;
        int attempts = 0;
        {
            const std::unique_ptr<Server> dropping = StartServer({u"--drop-after"_s, u"4096"_s});
            QPointer<Tmegrendeles_kesz> sending;
            auto failed = [&](Tkerdes* question, const QString& button) {
                labels << FindControl<QLabel>(sending, u"feltoltes_label"_s)->text();
                length = sending->FileLength();
                QMetaObject::invokeMethod(FindControl<QPushButton>(question, button), &QAbstractButton::click,
                                          Qt::QueuedConnection);
            };
            TModalDriver driver;
            driver.SetTimeout(15000);
            driver.Expect<Tkerdes>(Asked(OrderQuestion, quote), u"IGEN"_s);
            driver.ExpectWindow<Tmegrendeles_kesz>([&](Tmegrendeles_kesz* window) { sending = window; });
            // Once more, then the carpenter gives up.
            driver.ExpectWindow<Tkerdes>([&](Tkerdes* question) { failed(question, u"btn_igen"_s); });
            driver.ExpectWindow<Tkerdes>([&](Tkerdes* question) { failed(question, u"btn_nem"_s); });
            driver.Expect<TMessageDialog>(w58::online::OrderNotSentMessage(), u"OK"_s);
            QVERIFY2(driver.Run([&] { w58::online::OrderQuote(nullptr, quote); }),
                     qPrintable(driver.Failures()));
            for (const QString& seen : driver.Seen().mid(2, 2))
                QVERIFY2(seen.contains(Tmegrendeles_kesz::RetryQuestion()), qPrintable(seen));
            arrived = QFileInfo(dropping->Remote(name)).size();
            attempts = int(dropping->ftp->commands().count(u"STOR "_s + name));
        }
        QCOMPARE(attempts, 2);
        QCOMPARE(labels, QStringList(2, w58::online::TFeltoltes::FailureText));
        // Whatever left this side, the server holds only part of the file.
        QVERIFY2(arrived < length && length > 4096, qPrintable(u"%1 of %2 bytes"_s.arg(arrived).arg(length)));
        QCOMPARE(Status(quote), u"1"_s);
        QCOMPARE(RegisterText(quote), OrderedNotSent);
        QVERIFY(QFile::exists(local));

        // Ordering it again is the resend: once the server has it, the register says plainly ordered.
        const std::unique_ptr<Server> server = StartServer();
        TModalDriver driver;
        driver.Expect<Tkerdes>(Asked(ReorderQuestion, quote), u"IGEN"_s);
        driver.ExpectWindow<Tmegrendeles_kesz>([](Tmegrendeles_kesz*) {});
        driver.Expect<TMessageDialog>(w58::online::OrderSentMessage(), u"OK"_s);
        QVERIFY2(driver.Run([&] { w58::online::OrderQuote(nullptr, quote); }), qPrintable(driver.Failures()));
        QCOMPARE(ReadFile(server->Remote(name)), ReadFile(local));
        QCOMPARE(Status(quote), u"1"_s);
        QCOMPARE(w58::online::OrderSent(quote), std::optional<bool>(true));
        QCOMPARE(RegisterText(quote), Ordered);
    }

    void stoppingAfterAFailedUpload_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("NEM") << false;
        QTest::newRow("Esc") << true;
    }

    // A server that fails every upload cannot keep the carpenter in the retry loop: the question
    // after the failure lets him stop, the window closes without another attempt, and the order
    // stays ordered and not sent, to be sent later with MEGRENDELEM!.
    void stoppingAfterAFailedUpload()
    {
        QFETCH(bool, escape);
        const QString quote = NewQuote(u"1"_s, u"0"_s);
        const QString name =
            QFileInfo(w58::online::OrderStorePath(quote, u"42"_s, QDate::currentDate())).fileName();
        const std::unique_ptr<Server> dropping = StartServer({u"--drop-after"_s, u"4096"_s});
        bool fits = false;
        TModalDriver driver;
        driver.SetTimeout(15000);
        driver.Expect<Tkerdes>(Asked(OrderQuestion, quote), u"IGEN"_s);
        driver.ExpectWindow<Tmegrendeles_kesz>([](Tmegrendeles_kesz*) {});
        driver.ExpectWindow<Tkerdes>([&](Tkerdes* question) {
            auto* text = FindControl<QLabel>(question, u"kerdeslabel"_s);
            fits = text->text() == Tmegrendeles_kesz::RetryQuestion() &&
                   text->heightForWidth(text->width()) <= text->height();
            if (escape)
                QTest::keyClick(question, Qt::Key_Escape);
            else
                FindControl<QPushButton>(question, u"btn_nem"_s)->click();
        });
        driver.Expect<TMessageDialog>(w58::online::OrderNotSentMessage(), u"OK"_s);
        QVERIFY2(driver.Run([&] { w58::online::OrderQuote(nullptr, quote); }), qPrintable(driver.Failures()));
        QVERIFY2(fits, "the question is shown whole");
        // Nothing is armed behind the closed window.
        QTest::qWait(Tmegrendeles_kesz::UploadDelayMs + 500);
        QCOMPARE(dropping->ftp->commands().count(u"STOR "_s + name), 1);
        QCOMPARE(Status(quote), u"1"_s);
        QCOMPARE(w58::online::OrderSent(quote), std::optional<bool>(false));
        QCOMPARE(RegisterText(quote), OrderedNotSent);
    }

    void orderStateFollowsTheServer_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<bool>("sent");
        QTest::newRow("down") << u"down"_s << false;
        QTest::newRow("refuses the log-in") << u"refuses"_s << false;
        QTest::newRow("accepts") << u"accepts"_s << true;
    }

    // The quote is ordered in every case (its order store was written); only a confirmed upload
    // reads as sent, and the carpenter is told which it was once the sending window has closed.
    void orderStateFollowsTheServer()
    {
        QFETCH(QString, server);
        QFETCH(bool, sent);
        const QString quote = NewQuote(u"1"_s, u"0"_s);
        const QString name =
            QFileInfo(w58::online::OrderStorePath(quote, u"42"_s, QDate::currentDate())).fileName();
        const std::unique_ptr<Server> peer =
            StartServer({}, server == u"refuses"_s ? u"masik-jelszo"_s : QString());
        if (server == u"down"_s)
            peer->ftp->stop(); // nothing listens on its port any more

        QPointer<Tmegrendeles_kesz> sending;
        QString label;
        TModalDriver driver;
        driver.SetTimeout(15000);
        driver.Expect<Tkerdes>(Asked(OrderQuestion, quote), u"IGEN"_s);
        driver.ExpectWindow<Tmegrendeles_kesz>([&](Tmegrendeles_kesz* window) { sending = window; });
        if (sent) {
            driver.Expect<TMessageDialog>(w58::online::OrderSentMessage(), u"OK"_s);
        } else {
            // The failed attempt's question; the carpenter gives up.
            driver.ExpectWindow<Tkerdes>([&](Tkerdes* question) {
                label = FindControl<QLabel>(sending, u"feltoltes_label"_s)->text();
                QMetaObject::invokeMethod(FindControl<QPushButton>(question, u"btn_nem"_s),
                                          &QAbstractButton::click, Qt::QueuedConnection);
            });
            driver.Expect<TMessageDialog>(w58::online::OrderNotSentMessage(), u"OK"_s);
        }
        QVERIFY2(driver.Run([&] { w58::online::OrderQuote(nullptr, quote); }), qPrintable(driver.Failures()));

        QCOMPARE(Status(quote), u"1"_s);
        QCOMPARE(w58::online::OrderSent(quote), std::optional<bool>(sent));
        QCOMPARE(RegisterText(quote), sent ? Ordered : OrderedNotSent);
        QCOMPARE(QFile::exists(peer->Remote(name)), sent);
        if (!sent)
            QCOMPARE(label, w58::online::TFeltoltes::FailureText);
    }

    void cancellingStopsTheUpload_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("mégsem") << false;
        QTest::newRow("Esc") << true;
    }

    // A server that stops taking bytes: the window closes at once and its upload has ended.
    void cancellingStopsTheUpload()
    {
        QFETCH(bool, escape);
        const std::unique_ptr<Server> stalling = StartServer({u"--stall-after"_s, u"4096"_s});
        const w58::online::OrderStoreResult written = w58::online::WriteOrderStore(NewQuote(u"1"_s, u"0"_s));
        QVERIFY2(written.ok, qPrintable(written.message));
        {
            Tmegrendeles_kesz window;
            window.SetOrderFile(written.path);
            auto* bar = FindControl<QProgressBar>(&window, u"Frissites_Foallapot"_s);
            auto* label = FindControl<QLabel>(&window, u"feltoltes_label"_s);
            QVERIFY(W58Test::ShowAndActivate(&window));
            QVERIFY(bar->isHidden());
            QTRY_VERIFY_WITH_TIMEOUT(window.BytesSent() > 0, 10000);
            QVERIFY(window.IsUploading());
            QCOMPARE(label->text(), w58::online::TFeltoltes::SendingText);
            QVERIFY(bar->isVisible());
            QCOMPARE(qint64(bar->maximum()), QFileInfo(written.path).size());

            QElapsedTimer closing;
            closing.start();
            if (escape)
                QTest::keyClick(&window, Qt::Key_Escape);
            else
                FindControl<QPushButton>(&window, u"btn_ok"_s)->click();
            QVERIFY(!window.isVisible());
            QVERIFY(!window.IsUploading());
            QVERIFY2(closing.elapsed() < 5000, qPrintable(QString::number(closing.elapsed())));
            QCOMPARE(window.result(), int(QDialog::Rejected));
            // Nothing arrives for the closed window any more.
            const qint64 sent = window.BytesSent();
            QTest::qWait(300);
            QCOMPARE(window.BytesSent(), sent);
        }
    }

    // The server reads the whole order store and then answers nothing: with a short stall limit
    // the attempt fails, and by the time the window asks about it the upload has ended without a
    // QUIT to the silent server (which would have kept the carpenter waiting another limit).
    void silentServerFailsWithoutFarewell()
    {
        const std::unique_ptr<Server> silent = StartServer({u"--silent-after-data"_s});
        const w58::online::OrderStoreResult written = w58::online::WriteOrderStore(NewQuote(u"1"_s, u"0"_s));
        QVERIFY2(written.ok, qPrintable(written.message));
        Tmegrendeles_kesz window;
        window.SetOrderFile(written.path);
        window.SetFtpTimeouts(std::chrono::milliseconds(5000), std::chrono::seconds(2));
        QString label;
        bool closed = false;
        QString log;
        TModalDriver driver;
        driver.SetTimeout(20000);
        driver.ExpectWindow<Tmegrendeles_kesz>([](Tmegrendeles_kesz*) {});
        driver.ExpectWindow<Tkerdes>([&](Tkerdes* question) {
            label = FindControl<QLabel>(&window, u"feltoltes_label"_s)->text();
            closed = QTest::qWaitFor(
                [&] { return silent->ftp->log().contains(u"## control connection closed"_s); }, 10000);
            log = silent->ftp->log();
            FindControl<QPushButton>(question, u"btn_nem"_s)->click();
        });
        QVERIFY2(driver.Run([&] { window.exec(); }), qPrintable(driver.Failures()));
        QVERIFY(!window.Sent());
        QCOMPARE(label, w58::online::TFeltoltes::FailureText);
        QVERIFY2(log.contains(u"## silent after STOR"_s), qPrintable(log));
        QVERIFY2(closed, qPrintable(log));
        QVERIFY2(!silent->ftp->commands().contains(u"QUIT"_s), qPrintable(log));
    }

    void writingFailureOpensNoWindow_data()
    {
        QTest::addColumn<bool>("templateLacksTable");
        QTest::newRow("template lacking a table") << true;
        QTest::newRow("missing template") << false;
    }

    void writingFailureOpensNoWindow()
    {
        QFETCH(bool, templateLacksTable);
        const QString quote = NewQuote(u"1"_s, u"0"_s);
        const QString templatePath = m_install->path(u"EBR.s3db"_s);
        CN_CommonFunctions::CopyFileContents(templatePath, templatePath + u".good"_s);
        if (templateLacksTable) {
            DB_DatabaseFunctions::AttachDatabase(templatePath, u"tpl"_s);
            Exec(u"drop table tpl.w5_b_basic_szalas_darabok"_s);
            DB_DatabaseFunctions::DetachDatabase(u"tpl"_s);
        } else {
            QVERIFY(QFile::remove(templatePath));
        }

        TModalDriver driver;
        driver.Expect<Tkerdes>(Asked(OrderQuestion, quote), u"IGEN"_s);
        if (templateLacksTable) {
            driver.Expect<TErrorDialog>(u"Hiba történt a művelet során!"_s, u"OK"_s);
            driver.Expect<TMessageDialog>(w58::online::OrderNotWrittenMessage(), u"OK"_s);
        } else {
            driver.Expect<TMessageDialog>(w58::online::MissingTemplateMessage(), u"OK"_s);
        }
        const bool ran = driver.Run([&] { w58::online::OrderQuote(nullptr, quote); });
        QFile::remove(templatePath);
        QVERIFY(QFile::rename(templatePath + u".good"_s, templatePath));
        QVERIFY2(ran, qPrintable(driver.Failures()));
        QCOMPARE(OrderFiles(quote), QStringList());
        QCOMPARE(Status(quote), u"0"_s);
    }
};

QTEST_MAIN(OrderSendingTest)
#include "tst_order_sending.moc"
