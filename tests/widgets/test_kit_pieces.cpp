// The window kit's pieces that windows used to write by hand: the step of the first showing or
// activation.
#include "ModalDriver.h"
#include "TMessageDialog.h"
#include "W58FirstShow.h"
#include "WidgetHelpers.h"

#include <QApplication>
#include <QDialog>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
namespace kit = w58::kit;
using W58Test::ShowAndActivate;
using W58Test::TModalDriver;

class KitPiecesTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<QDialog> m_window;
    QDialog* NewWindow()
    {
        m_window = std::make_unique<QDialog>();
        m_window->resize(480, 320);
        return m_window.get();
    }

private slots:
    void cleanup() { m_window.reset(); }

    // ---- the first showing and activation ----

    void firstShowRunsOnce_data()
    {
        QTest::addColumn<bool>("activation");
        QTest::newRow("showing") << false;
        QTest::newRow("activation") << true;
    }

    // Shown again, activated again after another window: the step is not repeated.
    void firstShowRunsOnce()
    {
        QFETCH(bool, activation);
        QDialog* w = NewWindow();
        int runs = 0;
        bool shownAtRun = false;
        const auto step = [&] {
            ++runs;
            shownAtRun = w->isVisible();
        };
        if (activation)
            kit::OnFirstActivation(w, step);
        else
            kit::OnFirstShow(w, step);
        QCOMPARE(runs, 0); // registering runs nothing
        QVERIFY(ShowAndActivate(w));
        QCOMPARE(runs, 1);
        QVERIFY(shownAtRun);

        QDialog other;
        QVERIFY(ShowAndActivate(&other));
        other.hide();
        w->hide();
        QVERIFY(ShowAndActivate(w));
        QCOMPARE(runs, 1);
    }

    // A message the step opens stands over the window, and the window's activation once it has
    // gone does not start the step a second time.
    void firstActivationMessageRunsOnce()
    {
        QDialog* w = NewWindow();
        int runs = 0;
        kit::OnFirstActivation(w, [&] {
            ++runs;
            w58::common::TMessageDialog::Show(w, u"Üzenet"_s);
        });
        TModalDriver driver;
        driver.Expect<w58::common::TMessageDialog>(u"Üzenet"_s, u"OK"_s);
        QVERIFY2(driver.Run([&] {
            w->show();
            w->activateWindow();
        }),
                 qPrintable(driver.Failures()));
        QVERIFY(ShowAndActivate(w)); // active again once the message has gone
        QCOMPARE(runs, 1);
    }

    // A window that goes before it was ever shown takes its step with it.
    void windowGoneBeforeShowing()
    {
        int runs = 0;
        {
            QDialog w;
            kit::OnFirstShow(&w, [&] { ++runs; });
        }
        QDialog again;
        QVERIFY(ShowAndActivate(&again));
        QCOMPARE(runs, 0);
    }
};

QTEST_MAIN(KitPiecesTest)
#include "test_kit_pieces.moc"
