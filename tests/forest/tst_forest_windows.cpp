// The Forest line dialog driven as a carpenter drives it on a demo installation: the preset and
// its message, the look-up on Enter and again on "RÖGZÍTÉS", the quantity with decimals, the save
// rules, modify mode, and the article's picture from a real picture server on loopback (pictures
// missing, a server that never answers, a reply that comes after the next article was chosen).
#include "DB_DatabaseConnection.h"
#include "DB_DatabaseFunctions.h"
#include "ForestLine.h"
#include "IFACE_BASE_w58.h"
#include "ModalDriver.h"
#include "TMessageDialog.h"
#include "TestInstallation.h"
#include "TestPictureServer.h"
#include "Tforest_megrendeles_tetel_bevitel.h"
#include "W58PictureFetcher.h"
#include "W58Platform.h"
#include "W58RunValues.h"
#include "WidgetHelpers.h"
#include "ZelkaLabeledEdit.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTcpServer>
#include <QTest>

#include <memory>

using namespace w58::common;
using namespace w58::forest;
using namespace w58::store;

using namespace Qt::StringLiterals;
using W58Test::FindControl;
using W58Test::TModalDriver;
using W58Test::TypeInto;
using Dialog = Tforest_megrendeles_tetel_bevitel;

namespace {

// The demo's Forest articles: the n-th has the number 12040000 + n × 137 with eleven digits.
QString Number(int n)
{
    return u"%1"_s.arg(12040000 + n * 137, 11, 10, QChar(u'0'));
}
const int Handle = 2;     // "Íves fogantyú 128 mm, króm", 790, db, with a picture
const int Rack = 10;      // "Kihúzható kosár 300-as szekrénybe", 18900
const int Worktop = 23;   // "Asztallap 38 mm, antracit", 9900 a metre (fm), with a picture
const int NoPicture = 25; // "Asztallap 28 mm, fehér": the server has no picture of it
const QString SwitchedOff = u"00012039999"_s;

TZelkaLabeledEdit* Edit(QWidget* w, const QString& name)
{
    return FindControl<TZelkaLabeledEdit>(w, name);
}
QLabel* Label(QWidget* w, const QString& name)
{
    return FindControl<QLabel>(w, name);
}
void Click(QWidget* w, const QString& name)
{
    QTest::mouseClick(FindControl<QAbstractButton>(w, name), Qt::LeftButton);
}
// Replaces the article number (the field opens with "0000" selected) and presses Enter.
void EnterArticle(Dialog* d, const QString& number)
{
    TZelkaLabeledEdit* edit = Edit(d, u"edt_cikkszam"_s);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, number);
    QTest::keyClick(edit, Qt::Key_Return);
}

} // namespace

class ForestWindowsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<W58Test::TestInstallation> m_install;
    QStringList m_errors;
    QString m_job;
    QLocale m_startLocale;

    TDatabaseConnection& Db() { return m_install->connection(); }
    QString Scalar(const QString& statement, const QStringList& values = {})
    {
        const TDatabaseConnection::Result r = Db().Execute(statement, values, true);
        return r.rows.isEmpty() ? QString() : r.rows.first().value(0);
    }
    QStringList Line(const QString& id)
    {
        const auto r = Db().Execute(u"select cikkszam, mennyiseg, netto_eladasi_egysegar, netto_eladasi_ar,"
                                    u" brutto_eladasi_ar, netto_beszerzesi_ar, meegys from"
                                    u" w58_b_basic_forest_termekek where basic_forest_termek_id=?"_s,
                                    {id}, true);
        return r.rows.isEmpty() ? QStringList() : r.rows.first();
    }
    int Lines() { return Scalar(u"select count(*) from w58_b_basic_forest_termekek"_s).toInt(); }
    QString PicturePath(int n) const { return m_install->path(u"tmp/"_s + Number(n) + u".jpg"_s); }
    void ForgetPictures() { QDir(m_install->path(u"tmp"_s)).removeRecursively(); }

    // Opens the dialog, runs `drive` inside it, closes it if it is still open; `more` adds the
    // windows that drive opens, in order. The dialog's saved line id, "" when nothing was saved.
    QString Run(const ForestDialogState& state, const std::function<void(Dialog*)>& drive,
                const std::function<void(TModalDriver&)>& more = {}, bool* ok = nullptr)
    {
        TModalDriver driver;
        driver.ExpectWindow<Dialog>([&](Dialog* d) {
            drive(d);
            if (d->isVisible())
                d->reject();
        });
        if (more)
            more(driver);
        QString saved;
        const bool ran = driver.Run([&] {
            Dialog d(state);
            d.exec();
            saved = d.SavedLineId();
        });
        if (!ran)
            qWarning("%s", qPrintable(driver.Failures()));
        if (ok)
            *ok = ran;
        return saved;
    }
    ForestDialogState NewLine() const { return {w58::forest::Mode::New, QString(), m_job, 1.0}; }

private slots:
    void initTestCase()
    {
        W58Test::TestInstallation::Options options;
        options.pictures = true;
        m_install = std::make_unique<W58Test::TestInstallation>(options);
        QVERIFY(m_install->ok());
        Db().SetErrorSink(
            [this](const QString& message, const QString& statement, TDatabaseConnection::Severity) {
                m_errors.append(message + u" | "_s + statement);
            });
        if (!Db().IsAttached(u"W58_FOREST"_s))
            DB_DatabaseFunctions::AttachDatabase(w58::platform::InstallPath(u"W58_FOREST.s3db"_s),
                                                 u"W58_FOREST"_s);
        RunValues().currentUserId = u"2"_s;
        m_job =
            Scalar(u"select basic_munka_id from w58_b_basic_munka where active=1 order by basic_munka_id"_s);
        QVERIFY(!m_job.isEmpty());
        // No picture server unless a test starts one: a port nobody listens on.
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        const quint16 port = closed.serverPort();
        closed.close();
        m_install->SetPictureServer(u"http://127.0.0.1:%1/"_s.arg(port));
    }

    void cleanupTestCase() { m_install.reset(); }

    // The dialog opens with "0000" selected; Enter on it is refused, the fields are emptied and the
    // number is selected again for typing over.
    void presetIsNoArticle()
    {
        bool ok = false;
        const int before = Lines();
        Run(
            NewLine(),
            [&](Dialog* d) {
                QCOMPARE(d->windowTitle(), u"FOREST árucikk rendelése"_s);
                TZelkaLabeledEdit* number = Edit(d, u"edt_cikkszam"_s);
                QTRY_COMPARE(QApplication::focusWidget(), number);
                QCOMPARE(number->text(), u"0000"_s);
                QCOMPARE(number->selectedText(), u"0000"_s);
                QTest::keyClick(number, Qt::Key_Return);
                QTRY_COMPARE(QApplication::focusWidget(), number);
                QCOMPARE(number->selectedText(), u"0000"_s);
                EnterArticle(d, Number(Handle));
                QCOMPARE(Edit(d, u"edt_tipus"_s)->text(), u"ÍVES"_s);
                TypeInto(Edit(d, u"edt_mennyiseg"_s), u"3"_s);
                EnterArticle(d, u"0000"_s);
                QCOMPARE(Edit(d, u"edt_egysegar"_s)->text(), u"0"_s);
                for (const QString& field : {u"edt_cikkcsoport"_s, u"edt_tipus"_s, u"edt_meret"_s,
                                             u"edt_szin"_s, u"edt_mennyiseg"_s})
                    QVERIFY2(Edit(d, field)->text().isEmpty(), qPrintable(field));
                QVERIFY(Label(d, u"lbl_meegys"_s)->text().isEmpty());
                QTRY_COMPARE(QApplication::focusWidget(), number);
                QCOMPARE(number->selectedText(), u"0000"_s);
                // Read-only article fields.
                QVERIFY(Edit(d, u"edt_cikkcsoport"_s)->isReadOnly());
                QVERIFY(Edit(d, u"edt_egysegar"_s)->isReadOnly());
            },
            [](TModalDriver& driver) {
                driver.Expect<TMessageDialog>(u"Hibás cikkszám!"_s, u"OK"_s);
                driver.Expect<TMessageDialog>(u"Hibás cikkszám!"_s, u"OK"_s);
            },
            &ok);
        QVERIFY(ok);
        QCOMPARE(Lines(), before);
    }

    void quantityWithDecimals_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("shownGross");
        QTest::newRow("hu_HU") << u"hu_HU"_s << u"51\u00a0549\u00a0Ft"_s;
        QTest::newRow("C") << u"C"_s << QString();
    }

    // A worktop by the metre: "4,1" is stored as 4.1, the line value shows on leaving the quantity,
    // the amounts are written with a point.
    void quantityWithDecimals()
    {
        QFETCH(QString, locale);
        QFETCH(QString, shownGross);
        QLocale::setDefault(QLocale(locale));
        bool ok = false;
        const QString id = Run(
            NewLine(),
            [&](Dialog* d) {
                EnterArticle(d, Number(Worktop));
                QCOMPARE(Edit(d, u"edt_cikkcsoport"_s)->text(), u"ASZTALLAPOK"_s);
                QCOMPARE(Edit(d, u"edt_meret"_s)->text(), u"4100x600x38"_s);
                QCOMPARE(Edit(d, u"edt_szin"_s)->text(), u"ANTRACIT"_s);
                QCOMPARE(Edit(d, u"edt_egysegar"_s)->text(), u"9900.00"_s);
                QCOMPARE(Label(d, u"lbl_meegys"_s)->text(), u"fm"_s);
                TZelkaLabeledEdit* quantity = Edit(d, u"edt_mennyiseg"_s);
                QCOMPARE(QApplication::focusWidget(), quantity);
                QTest::keyClicks(quantity, u"4,1"_s);
                QTest::keyClick(quantity, Qt::Key_Return); // on to "RÖGZÍTÉS": the quantity is left
                QTRY_COMPARE(QApplication::focusWidget(), FindControl<QWidget>(d, u"btn_rogzites"_s));
                QCOMPARE(Label(d, u"lbl_brutto_ertek"_s)->text(),
                         w58::forest::LineGrossText(u"4.1"_s, w58::Decimal::FromInteger(9900)));
                if (!shownGross.isEmpty())
                    QCOMPARE(Label(d, u"lbl_brutto_ertek"_s)->text(), shownGross);
                Click(d, u"btn_rogzites"_s);
                QVERIFY(!d->isVisible());
            },
            {}, &ok);
        QVERIFY(ok);
        QVERIFY(!id.isEmpty());
        QCOMPARE(Line(id), (QStringList{Number(Worktop), u"4.1"_s, u"9900.00"_s, u"40590.00"_s, u"51549.30"_s,
                                        u"40590.00"_s, u"fm"_s}));
    }

    // "RÖGZÍTÉS" right after typing another number (no Enter) saves that article.
    void saveLooksTheNumberUpAgain()
    {
        bool ok = false;
        const QString id = Run(
            NewLine(),
            [&](Dialog* d) {
                EnterArticle(d, Number(Handle));
                TypeInto(Edit(d, u"edt_mennyiseg"_s), u"2"_s);
                TZelkaLabeledEdit* number = Edit(d, u"edt_cikkszam"_s);
                number->setFocus();
                number->selectAll();
                QTest::keyClicks(number, Number(Rack));
                Click(d, u"btn_rogzites"_s);
                QVERIFY(!d->isVisible());
            },
            {}, &ok);
        QVERIFY(ok);
        QCOMPARE(Line(id).mid(0, 5),
                 (QStringList{Number(Rack), u"2"_s, u"18900.00"_s, u"37800.00"_s, u"48006.00"_s}));
    }

    // The number read off a box, without its leading zeros: found, shown and stored as the
    // catalogue writes it.
    void numberWithoutLeadingZeros()
    {
        bool ok = false;
        const QString id = Run(
            NewLine(),
            [&](Dialog* d) {
                EnterArticle(d, QString::number(Number(Worktop).toLongLong()));
                QCOMPARE(Edit(d, u"edt_cikkcsoport"_s)->text(), u"ASZTALLAPOK"_s);
                QCOMPARE(Edit(d, u"edt_cikkszam"_s)->text(), Number(Worktop));
                TZelkaLabeledEdit* quantity = Edit(d, u"edt_mennyiseg"_s);
                QCOMPARE(QApplication::focusWidget(), quantity);
                QTest::keyClicks(quantity, u"2"_s);
                Click(d, u"btn_rogzites"_s);
                QVERIFY(!d->isVisible());
            },
            {}, &ok);
        QVERIFY(ok);
        QCOMPARE(Line(id).mid(0, 2), (QStringList{Number(Worktop), u"2"_s}));
    }

    void saveRefusals_data()
    {
        QTest::addColumn<QString>("article");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("no quantity") << Number(Handle) << QString() << u"Nincs megadva mennyiség!"_s
                                     << u"edt_mennyiseg"_s;
        QTest::newRow("quantity 0") << Number(Handle) << u"0"_s << u"Nincs megadva mennyiség!"_s
                                    << u"edt_mennyiseg"_s;
        QTest::newRow("switched off in the catalogue")
            << SwitchedOff << u"1"_s << u"Hibás cikkszám!"_s << u"edt_cikkszam"_s;
        QTest::newRow("the preset") << u"0000"_s << u"1"_s << u"Hibás cikkszám!"_s << u"edt_cikkszam"_s;
    }

    // A refused save shows its message, puts the focus where the fault is and writes nothing.
    void saveRefusals()
    {
        QFETCH(QString, article);
        QFETCH(QString, quantity);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        const int before = Lines();
        bool ok = false;
        Run(
            NewLine(),
            [&](Dialog* d) {
                TZelkaLabeledEdit* number = Edit(d, u"edt_cikkszam"_s);
                number->selectAll();
                QTest::keyClicks(number, article);
                Edit(d, u"edt_mennyiseg"_s)->setText(quantity);
                Click(d, u"btn_rogzites"_s);
                QVERIFY(d->isVisible());
                QTRY_COMPARE(QApplication::focusWidget(), FindControl<QWidget>(d, focus));
            },
            [&](TModalDriver& driver) { driver.Expect<TMessageDialog>(message, u"OK"_s); }, &ok);
        QVERIFY(ok);
        QCOMPARE(Lines(), before);
    }

    // Modify mode loads the line, looks its article up and keeps the stored quantity; the save
    // updates that line and adds none. Escape closes without saving.
    void modifyKeepsTheQuantity()
    {
        w58::forest::Save first;
        first.jobId = m_job;
        first.userId = u"2"_s;
        first.articleNumber = Number(Worktop);
        first.quantity = u"8.2"_s;
        const QString id = w58::forest::SaveLine(first).lineId;
        QVERIFY(!id.isEmpty());
        const int before = Lines();
        bool ok = false;
        Run(
            {w58::forest::Mode::Modify, id, m_job, 1.0},
            [&](Dialog* d) {
                QTRY_COMPARE(Edit(d, u"edt_egysegar"_s)->text(), u"9900.00"_s);
                QCOMPARE(Edit(d, u"edt_cikkszam"_s)->text(), Number(Worktop));
                QCOMPARE(Edit(d, u"edt_mennyiseg"_s)->text(), u"8.2"_s);
                QTest::keyClick(Edit(d, u"edt_mennyiseg"_s), Qt::Key_Escape);
                QVERIFY(!d->isVisible());
            },
            {}, &ok);
        QVERIFY(ok);
        QCOMPARE(Line(id).value(1), u"8.2"_s);
        const QString saved = Run({w58::forest::Mode::Modify, id, m_job, 1.0}, [&](Dialog* d) {
            QTRY_COMPARE(Edit(d, u"edt_egysegar"_s)->text(), u"9900.00"_s);
            EnterArticle(d, Number(Worktop + 1)); // the quantity stays on a new look-up too
            QCOMPARE(Edit(d, u"edt_mennyiseg"_s)->text(), u"8.2"_s);
            Click(d, u"btn_rogzites"_s);
        });
        QCOMPARE(saved, id);
        QCOMPARE(Lines(), before);
        QCOMPARE(Line(id).mid(0, 3), (QStringList{Number(Worktop + 1), u"8.2"_s, u"10900.00"_s}));
    }

    // ---- the article's picture ----

    // A picture the server has is saved into tmp/ and shown; one it has not (404) hides the
    // picture, leaves no file and tells nothing; a copy saved earlier shows at once.
    void pictureFromTheServer()
    {
        ForgetPictures();
        W58Test::TestPictureServer server(m_install->result().pictureRootFolder);
        QVERIFY(server.ok());
        m_install->SetPictureServer(server.url().toString());
        bool ok = false;
        Run(
            NewLine(),
            [&](Dialog* d) {
                QLabel* picture = Label(d, u"img_arucikk"_s);
                QVERIFY(!picture->isVisible());
                EnterArticle(d, Number(Handle));
                QTRY_VERIFY(picture->isVisible());
                QVERIFY(QFile::exists(PicturePath(Handle)));
                EnterArticle(d, Number(NoPicture));
                QVERIFY(!picture->isVisible());
                QTRY_VERIFY(server.requests().contains(W58Test::PictureRequestPath(Number(NoPicture))));
                QTest::qWait(200);
                QVERIFY(!picture->isVisible());
                QVERIFY(!QFile::exists(PicturePath(NoPicture)));
                QVERIFY(!Label(d, u"lbl_kep_hiba"_s)->isVisible());
                // Back to the first article: its copy on disk shows without asking the server.
                const qsizetype asked = server.requests().size();
                EnterArticle(d, Number(Handle));
                QVERIFY(picture->isVisible());
                QCOMPARE(server.requests().size(), asked);
            },
            {}, &ok);
        QVERIFY(ok);
    }

    // A server that never answers: the article data show at once, the fetch ends within its
    // time-out with one line of text in the window and no dialog.
    void serverThatNeverAnswers()
    {
        ForgetPictures();
        W58Test::TestPictureServer server(m_install->result().pictureRootFolder,
                                          {u"--silent"_s, Number(Handle) + u".jpg"_s});
        QVERIFY(server.ok());
        m_install->SetPictureServer(server.url().toString());
        bool ok = false;
        Run(
            NewLine(),
            [&](Dialog* d) {
                d->Pictures()->SetTimeout(1500);
                EnterArticle(d, Number(Handle));
                QCOMPARE(Edit(d, u"edt_tipus"_s)->text(), u"ÍVES"_s);
                QLabel* failure = Label(d, u"lbl_kep_hiba"_s);
                QVERIFY(!failure->isVisible());
                QTRY_VERIFY_WITH_TIMEOUT(failure->isVisible(), 5000);
                QVERIFY(!failure->text().isEmpty());
                QVERIFY(!Label(d, u"img_arucikk"_s)->isVisible());
                QCOMPARE(Edit(d, u"edt_tipus"_s)->text(), u"ÍVES"_s);
                QCOMPARE(Edit(d, u"edt_egysegar"_s)->text(), u"790.00"_s);
            },
            {}, &ok);
        QVERIFY(ok); // no message dialog came
    }

    // The reply for an article chosen before comes after the next one was chosen: it is dropped,
    // so the picture of the article now shown (none) is not replaced by the earlier one.
    void lateReplyIsDropped()
    {
        ForgetPictures();
        W58Test::TestPictureServer server(m_install->result().pictureRootFolder,
                                          {u"--delay"_s, Number(Handle) + u".jpg=1.5"_s});
        QVERIFY(server.ok());
        m_install->SetPictureServer(server.url().toString());
        bool ok = false;
        Run(
            NewLine(),
            [&](Dialog* d) {
                EnterArticle(d, Number(Handle));
                QTRY_VERIFY(server.requests().contains(W58Test::PictureRequestPath(Number(Handle))));
                EnterArticle(d, Number(NoPicture));
                // The late reply still fills the cache, for the next time that article is chosen.
                QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(PicturePath(Handle)), 5000);
                QTest::qWait(100);
                QVERIFY(!Label(d, u"img_arucikk"_s)->isVisible());
                QCOMPARE(Edit(d, u"edt_cikkszam"_s)->text(), Number(NoPicture));
            },
            {}, &ok);
        QVERIFY(ok);
    }

    void cleanup()
    {
        QLocale::setDefault(m_startLocale);
        QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join(u'\n')));
        m_errors.clear();
    }
};

QTEST_MAIN(ForestWindowsTest)
#include "tst_forest_windows.moc"
