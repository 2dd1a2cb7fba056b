// The client's start with a catalogue file that is not where it belongs: the copy an interrupted
// update left aside is put back, and a catalogue that is simply gone is told in words, never
// replaced by an empty store, and can be had again through the catalogue update.
#include "DB_DatabaseFunctions.h"
#include "MessageDialog.h"
#include "ModalDriver.h"
#include "OnlineFixture.h"
#include "W58CatalogueInstall.h"
#include "W58RunValues.h"
#include "W58main.h"
#include "WidgetHelpers.h"
#include "frm_katalogus_frissites.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace Qt::StringLiterals;
using W58Test::FindControl;
namespace online = w58::online;

namespace {

#define FIXTURE_OK(expression)                                                                               \
    do {                                                                                                     \
        const QString failure_ = (expression);                                                               \
        QVERIFY2(failure_.isEmpty(), qPrintable(failure_));                                                  \
    } while (false)

bool Visible(QWidget* form, const QString& name)
{
    QWidget* w = FindControl(form, name);
    return w && w->isVisible();
}

// How the catalogue's file lies on disk when the client starts.
enum class Left {
    AsideOnly,     // an update was cut short after the old file stepped aside
    EmptyAndAside, // and a start since then let the engine create an empty store in its place
    Nothing,       // the file is gone and nothing is aside
};

} // namespace

Q_DECLARE_METATYPE(Left)

class CatalogueStartTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TOnlineFixture> m_fixture;
    TOnlineFixture& F() { return *m_fixture; }

    std::unique_ptr<TMainForm> NewForm()
    {
        TMainForm::Options options = TMainForm::DefaultOptions();
        options.hasInstallRights = [] { return true; };
        options.endProgram = [](int) {};
        options.updateCheckDelayMs = 50;
        return std::make_unique<TMainForm>(options);
    }

    // Shows the window and waits until the update check has shown one of its buttons; the text of
    // every message box that opened meanwhile (answered with OK) goes to messages.
    static bool StartAndCheck(TMainForm& form, QStringList& messages)
    {
        bool unexpected = false;
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal)
                return;
            if (auto* box = qobject_cast<TMessageDialog*>(modal)) {
                messages << FindControl<QLabel>(box, u"message_label"_s)->text();
                FindControl<QPushButton>(box, u"btn_ok"_s)->click();
                return;
            }
            qWarning("unexpected window: %s", qPrintable(W58Test::TModalDriver::Describe(modal)));
            unexpected = true;
            modal->close();
        });
        answer.start(50);
        // Not waited for: the message box takes the activation away while it is open.
        form.show();
        form.activateWindow();
        QElapsedTimer waited;
        waited.start();
        while (!Visible(&form, u"btn_belepes"_s) && !Visible(&form, u"btn_frissites"_s)) {
            if (unexpected || waited.elapsed() > 20000)
                return false;
            QTest::qWait(20);
        }
        return !unexpected;
    }

private slots:
    void init()
    {
        RunValues() = TW58RunValues();
        m_fixture = std::make_unique<TOnlineFixture>(false);
        QVERIFY2(F().SetupError().isEmpty(), qPrintable(F().SetupError()));
    }

    void cleanup() { m_fixture.reset(); }

    void start_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<Left>("left");
        QTest::newRow("materials aside") << 0 << Left::AsideOnly;
        QTest::newRow("Forest aside") << 4 << Left::AsideOnly;
        QTest::newRow("materials aside, empty store in place") << 0 << Left::EmptyAndAside;
        QTest::newRow("materials gone") << 0 << Left::Nothing;
        QTest::newRow("Forest gone") << 4 << Left::Nothing;
    }

    void start()
    {
        QFETCH(int, index);
        QFETCH(Left, left);
        const online::CatalogueFile& catalogue = *online::FindCatalogue(quint8(index));
        const QString installed = F().Install(catalogue.fileName);
        const QString aside = installed + u".regi"_s;
        const QByteArray original = ReadWholeFile(installed);
        QVERIFY(!original.isEmpty());

        // The state on disk, then the client's own opening of the stores.
        F().Db().Close();
        if (left == Left::Nothing)
            QVERIFY(QFile::remove(installed));
        else
            QVERIFY(QFile::rename(installed, aside));
        if (left == Left::EmptyAndAside)
            QVERIFY(WriteWholeFile(installed, {}));
        F().Db().Open();
        FIXTURE_OK(F().StartServer());

        auto form = NewForm();
        QStringList messages;
        QVERIFY(StartAndCheck(*form, messages));
        const QString expectedVersion = index == 0 ? F().Demo().materialsVersion : F().Demo().forestVersion;
        const QString version = index == 0 ? RunValues().materialsVersion : RunValues().forestVersion;
        const QString otherVersion = index == 0 ? RunValues().forestVersion : RunValues().materialsVersion;
        QCOMPARE(otherVersion, index == 0 ? F().Demo().forestVersion : F().Demo().materialsVersion);
        // No statement ran against a missing store.
        QCOMPARE(F().StoreErrors(), QStringList());

        if (left != Left::Nothing) {
            QCOMPARE(messages, QStringList());
            QCOMPARE(ReadWholeFile(installed), original);
            QVERIFY(!QFile::exists(aside));
            QCOMPARE(version, expectedVersion);
            QCOMPARE(online::AttachedCatalogueVersion(catalogue), expectedVersion);
            QVERIFY(Visible(form.get(), u"btn_belepes"_s));
            return;
        }

        QVERIFY2(messages.size() == 1, qPrintable(messages.join(u" | "_s)));
        QVERIFY2(messages.first().contains(catalogue.fileName) &&
                     messages.first().contains(u"hiányzik"_s, Qt::CaseInsensitive),
                 qPrintable(messages.first()));
        QVERIFY2(!QFile::exists(installed), "an empty store was created in place of the missing catalogue");
        QCOMPARE(version, QString());
        // The client goes on: the server's catalogue counts as newer than none and is installed.
        auto* update = FindControl<QPushButton>(form.get(), u"btn_frissites"_s);
        QVERIFY(update->isVisible());
        QCOMPARE(update->text(), u"ÁRLISTÁK FRISSÍTÉSE"_s);
        W58Test::TModalDriver driver;
        driver.SetTimeout(30000);
        driver.ExpectWindow<Tkatalogus_frissites>([](Tkatalogus_frissites*) {}); // it closes itself
        QVERIFY2(driver.Run([&] { update->click(); }), qPrintable(driver.Failures()));
        QTRY_VERIFY(Visible(form.get(), u"btn_belepes"_s));
        QCOMPARE(online::AttachedCatalogueVersion(catalogue), expectedVersion);
        QCOMPARE(ReadWholeFile(installed), original);
        QCOMPARE(F().StoreErrors(), QStringList());
    }
};

QTEST_MAIN(CatalogueStartTest)
#include "tst_catalogue_start.moc"
