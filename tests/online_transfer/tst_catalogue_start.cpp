// The client's start with a catalogue file that is not where it belongs or cannot be read: the
// copy an interrupted update left aside is put back, and a catalogue that is gone or damaged is
// told in words (a gone one never replaced by an empty store), the start goes on to the update
// check, and the server's copy brings it back, after which the carpenter logs in.
#include "DB_DatabaseFunctions.h"
#include "ModalDriver.h"
#include "OnlineFixture.h"
#include "TMessageDialog.h"
#include "W58CatalogueInstall.h"
#include "W58RunValues.h"
#include "W58main.h"
#include "WidgetHelpers.h"
#include "ZelkaLabeledEdit.h"
#include "frm_katalogus_frissites.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace w58::common;
using namespace w58::online;
using namespace w58::shell;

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
    Overwritten,   // the file is there, its every byte random: no store opens it
    CutShort,      // only its first page is left
    HalfDamaged,   // its second half random: the Forest store's first pages still attach
};

// Whether the client has to fetch the catalogue again: it is gone or can't be read.
bool Lost(Left left)
{
    return left != Left::AsideOnly && left != Left::EmptyAndAside;
}

// The file as the damage leaves it.
QByteArray Damaged(const QByteArray& original, Left left)
{
    if (left == Left::CutShort)
        return original.left(1024);
    QByteArray damaged = original;
    QRandomGenerator generator(20240917);
    for (qsizetype i = left == Left::HalfDamaged ? damaged.size() / 2 : 0; i < damaged.size(); ++i)
        damaged[i] = char(generator.generate());
    return damaged;
}

} // namespace

Q_DECLARE_METATYPE(Left)

class CatalogueStartTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<OnlineFixture> m_fixture;
    OnlineFixture& F() { return *m_fixture; }

    std::unique_ptr<TMainForm> NewForm()
    {
        TMainForm::Options options = TMainForm::DefaultOptions();
        options.hasInstallRights = [] { return true; };
        options.endProgram = [](int) {};
        options.updateCheckDelayMs = 50;
        return std::make_unique<TMainForm>(options);
    }

    // Shows the window and waits until the update check has shown one of its buttons; the text of
    // every message box that opened meanwhile (answered with OK) goes to messages, and must fit.
    static bool StartAndCheck(TMainForm& form, QStringList& messages)
    {
        bool unexpected = false;
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal)
                return;
            if (auto* box = qobject_cast<TMessageDialog*>(modal)) {
                const QLabel* label = FindControl<QLabel>(box, u"message_label"_s);
                messages << label->text();
                // The notice has a fixed size: a text that needs more room is cut off.
                if (label->heightForWidth(label->width()) > label->height()) {
                    qWarning("cut off: %s", qPrintable(label->text()));
                    unexpected = true;
                }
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

    void LogIn(TMainForm& form)
    {
        auto* card = FindControl<TZelkaLabeledEdit>(&form, u"husegkartya_szama"_s);
        card->clear();
        W58Test::TypeInto(card, F().Demo().cardNumber);
        auto* password = FindControl<TZelkaLabeledEdit>(&form, u"jelszo"_s);
        password->clear();
        W58Test::TypeInto(password, F().Demo().users.at(0).password);
        W58Test::PressEnter(password);
    }

private slots:
    void init()
    {
        RunValues() = W58RunValues();
        m_fixture = std::make_unique<OnlineFixture>(false);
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
        QTest::newRow("materials overwritten") << 0 << Left::Overwritten;
        QTest::newRow("Forest overwritten") << 4 << Left::Overwritten;
        QTest::newRow("materials cut short") << 0 << Left::CutShort;
        QTest::newRow("Forest cut short") << 4 << Left::CutShort;
        QTest::newRow("materials half damaged") << 0 << Left::HalfDamaged;
        QTest::newRow("Forest half damaged") << 4 << Left::HalfDamaged;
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
        const QByteArray damaged = Damaged(original, left);
        if (left == Left::Nothing)
            QVERIFY(QFile::remove(installed));
        else if (left != Left::AsideOnly && left != Left::EmptyAndAside)
            QVERIFY(WriteWholeFile(installed, damaged));
        else
            QVERIFY(QFile::rename(installed, aside));
        if (left == Left::EmptyAndAside)
            QVERIFY(WriteWholeFile(installed, {}));
        // The data module's opening: a catalogue it can't attach does not take the main store with it.
        try {
            F().Db().Open();
        } catch (const std::exception& error) {
            QFAIL(qPrintable(u"the opening failed: "_s + QString::fromUtf8(error.what())));
        }
        QVERIFY(F().Db().IsOpen());
        FIXTURE_OK(F().StartServer());
        QVERIFY(WriteWholeFile(F().Install(u"card"_s), F().Demo().cardNumber.toUtf8() + '\n'));

        auto form = NewForm();
        QStringList messages;
        QVERIFY(StartAndCheck(*form, messages));
        const QString expectedVersion = index == 0 ? F().Demo().materialsVersion : F().Demo().forestVersion;
        const QString version = index == 0 ? RunValues().materialsVersion : RunValues().forestVersion;
        const QString otherVersion = index == 0 ? RunValues().forestVersion : RunValues().materialsVersion;
        QCOMPARE(otherVersion, index == 0 ? F().Demo().forestVersion : F().Demo().materialsVersion);
        // No statement ran against a missing or damaged store.
        QCOMPARE(F().StoreErrors(), QStringList());

        if (!Lost(left)) {
            QCOMPARE(messages, QStringList());
            QCOMPARE(ReadWholeFile(installed), original);
            QVERIFY(!QFile::exists(aside));
            QCOMPARE(version, expectedVersion);
            QCOMPARE(online::AttachedCatalogueVersion(catalogue), expectedVersion);
            QVERIFY(Visible(form.get(), u"btn_belepes"_s));
            return;
        }

        // Told once, naming the file; the start went on to the update check all the same.
        QVERIFY2(messages.size() == 1, qPrintable(messages.join(u" | "_s)));
        QVERIFY2(messages.first().contains(catalogue.fileName) &&
                     messages.first().contains(left == Left::Nothing ? u"hiányzik"_s : u"nem olvasható"_s,
                                               Qt::CaseInsensitive),
                 qPrintable(messages.first()));
        if (left == Left::Nothing)
            QVERIFY2(!QFile::exists(installed),
                     "an empty store was created in place of the missing catalogue");
        else
            QCOMPARE(ReadWholeFile(installed), damaged); // kept until a copy that reads takes its place
        QCOMPARE(version, QString());
        QCOMPARE(online::AttachedCatalogueVersion(catalogue), QString());
        QVERIFY(FindControl<QComboBox>(form.get(), u"UserSelector"_s)->count() > 0);
        QCOMPARE(FindControl<TZelkaLabeledEdit>(form.get(), u"husegkartya_szama"_s)->text(),
                 F().Demo().cardNumber);
        // The server's copy carries the very version the installation had: a catalogue that can't be
        // read has none, so it counts as newer all the same and is installed.
        QCOMPARE(index == 0 ? form->CatalogueListing().materialsVersion
                            : form->CatalogueListing().forestVersion,
                 expectedVersion);
        auto* update = FindControl<QPushButton>(form.get(), u"btn_frissites"_s);
        QVERIFY(update->isVisible());
        QCOMPARE(update->text(), u"ÁRLISTÁK FRISSÍTÉSE"_s);
        QVERIFY(!Visible(form.get(), u"btn_belepes"_s));
        W58Test::TModalDriver driver;
        driver.SetTimeout(30000);
        driver.ExpectWindow<Tkatalogus_frissites>([](Tkatalogus_frissites*) {}); // it closes itself
        QVERIFY2(driver.Run([&] { update->click(); }), qPrintable(driver.Failures()));
        QTRY_VERIFY(Visible(form.get(), u"btn_belepes"_s));
        QCOMPARE(online::AttachedCatalogueVersion(catalogue), expectedVersion);
        QCOMPARE(ReadWholeFile(installed), original);
        QVERIFY(!QFile::exists(aside));
        QVERIFY(!(index == 0 ? F().FirstBoardName() : F().FirstForestName()).isEmpty());
        QCOMPARE(F().StoreErrors(), QStringList());

        // And the carpenter gets in.
        W58Test::TModalDriver none; // no window may open
        QVERIFY2(none.Run([&] { LogIn(*form); }), qPrintable(none.Failures()));
        QTRY_VERIFY(Visible(form.get(), u"functionpanel"_s));
        QCOMPARE(RunValues().currentUserId, u"1"_s);
        QCOMPARE(F().StoreErrors(), QStringList());
    }
};

QTEST_MAIN(CatalogueStartTest)
#include "tst_catalogue_start.moc"
