// The window kit's pieces that windows used to write by hand: the step of the first showing or
// activation, a lister's grid whose buttons act on the current row's id, the life of a transfer
// window, and the answer of a window opened to ask.
#include "ModalDriver.h"
#include "TMessageDialog.h"
#include "W58Ask.h"
#include "W58FirstShow.h"
#include "W58ListerGrid.h"
#include "W58TransferWindow.h"
#include "WidgetHelpers.h"
#include "ZelkaButton.h"

#include <QApplication>
#include <QDialog>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <limits>
#include <memory>

using namespace Qt::StringLiterals;
namespace kit = w58::kit;
using W58Test::ShowAndActivate;
using W58Test::TModalDriver;

namespace {

// Rows of an id and a name; the id is what the buttons act on.
std::unique_ptr<QStandardItemModel> Lines(const QStringList& ids)
{
    auto model = std::make_unique<QStandardItemModel>(0, 2);
    model->setHorizontalHeaderLabels({u"azonosító"_s, u"megnevezés"_s});
    for (const QString& id : ids)
        model->appendRow({new QStandardItem(id), new QStandardItem(u"tétel "_s + id)});
    return model;
}

using TransferState = kit::TTransferWindow::State;
using WhileRunning = kit::TTransferWindow::WhileRunning;

// A transfer window whose transfer is played by the test: the steps a window takes when its
// thread starts and says its last word.
class TPlayedTransfer : public kit::TTransferWindow
{
public:
    explicit TPlayedTransfer(WhileRunning whileRunning) : TTransferWindow(whileRunning) {}

    using TTransferWindow::BeginAnswer;
    using TTransferWindow::BeginTransfer;
    using TTransferWindow::EndAnswer;
    using TTransferWindow::Finish;
    using TTransferWindow::Prepare;

    int cancelled = 0;
    bool statusShown = false;

protected:
    void CancelTransfer() override { ++cancelled; }
    bool MayClose() const override { return !statusShown; }
};

// Brings a shown window to the state, by the steps a window takes.
void Reach(TPlayedTransfer& w, TransferState state)
{
    if (state == TransferState::Starting)
        return;
    QVERIFY(w.Prepare());
    if (state == TransferState::Waiting)
        return;
    QVERIFY(w.BeginTransfer());
    if (state == TransferState::Running)
        return;
    QVERIFY(w.BeginAnswer());
    if (state == TransferState::CloseAsked)
        w.reject();
    QCOMPARE(w.TransferState(), state);
}

} // namespace

class KitPiecesTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<QDialog> m_window;
    std::unique_ptr<QStandardItemModel> m_model;

    QDialog* NewWindow()
    {
        m_window = std::make_unique<QDialog>();
        m_window->resize(480, 320);
        return m_window.get();
    }

    // A window with a lister grid of the given rows, its actions recorded in `done`.
    kit::TListerGrid NewLister(const QStringList& ids, QStringList& done)
    {
        QDialog* w = NewWindow();
        m_model = Lines(ids);
        const kit::TListerGrid lister = kit::ListerGrid(w, u"DBGridTetelek"_s, m_model.get(), nullptr,
                                                        {.columns = {.hiddenFirst = 1},
                                                         .add = {u"btn_uj_tetel"_s, u"Új tétel"_s},
                                                         .modify = {u"btn_modositas"_s, u"Módosítás"_s},
                                                         .remove = {u"btn_torles"_s, u"Törlés"_s}});
        kit::Connect(lister, w,
                     {.add = [&done] { done << u"új"_s; },
                      .modify = [&done](const QString& id) { done << u"módosít "_s + id; },
                      .remove = [&done](const QString& id) { done << u"töröl "_s + id; },
                      .doubleClickModifies = true});
        kit::Column{kit::Grow(1, lister.grid), lister.row}.SetOn(w);
        return lister;
    }

private slots:
    void cleanup()
    {
        m_window.reset();
        m_model.reset();
    }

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

    // ---- the lister grid ----

    void listerButtonsAreNamed()
    {
        QStringList done;
        const kit::TListerGrid lister = NewLister({u"7"_s}, done);
        QCOMPARE(lister.grid->objectName(), u"DBGridTetelek"_s);
        QCOMPARE(lister.add->objectName(), u"btn_uj_tetel"_s);
        QCOMPARE(lister.add->text(), u"Új tétel"_s);
        QCOMPARE(lister.modify->text(), u"Módosítás"_s);
        QCOMPARE(lister.remove->text(), u"Törlés"_s);
        QVERIFY(lister.grid->isColumnHidden(0)); // the id is not shown
        QVERIFY(ShowAndActivate(m_window.get()));
        // The grid first, then its buttons in the row, left to right.
        QVERIFY(lister.add->geometry().top() > lister.grid->geometry().bottom());
        QVERIFY(lister.add->geometry().right() < lister.modify->geometry().left());
        QVERIFY(lister.modify->geometry().right() < lister.remove->geometry().left());
    }

    // The buttons hand over the id of the current row, whichever row that is.
    void actionsTakeTheCurrentRowsId()
    {
        QStringList done;
        const kit::TListerGrid lister = NewLister({u"7"_s, u"12"_s, u"30"_s}, done);
        QVERIFY(ShowAndActivate(m_window.get()));
        lister.grid->setCurrentIndex(m_model->index(1, 1));
        lister.modify->click();
        lister.remove->click();
        // A double click makes its row current first.
        lister.grid->setCurrentIndex(m_model->index(0, 1));
        emit lister.grid->doubleClicked(m_model->index(0, 1));
        lister.add->click();
        QCOMPARE(done, (QStringList{u"módosít 12"_s, u"töröl 12"_s, u"módosít 7"_s, u"új"_s}));
        QCOMPARE(kit::CurrentId(lister.grid), u"7"_s);
    }

    // On an empty grid, and on one without a current row, only "Új tétel" does something.
    void emptyGridDoesNothing_data()
    {
        QTest::addColumn<QStringList>("ids");
        QTest::newRow("empty") << QStringList();
        QTest::newRow("no current row") << QStringList{u"7"_s};
        QTest::newRow("emptied after a choice") << QStringList{u"7"_s, u"8"_s};
    }

    void emptyGridDoesNothing()
    {
        QFETCH(QStringList, ids);
        QStringList done;
        const kit::TListerGrid lister = NewLister(ids, done);
        QVERIFY(ShowAndActivate(m_window.get()));
        if (ids.size() > 1) {
            lister.grid->setCurrentIndex(m_model->index(1, 1));
            m_model->removeRows(0, m_model->rowCount());
        } else {
            lister.grid->selectionModel()->clearCurrentIndex();
        }
        QCOMPARE(kit::CurrentId(lister.grid), QString());
        lister.modify->click();
        lister.remove->click();
        QCOMPARE(done, QStringList());
        lister.add->click();
        QCOMPARE(done, QStringList{u"új"_s});
    }

    // The id found elsewhere than the first column, and a grid without a "Módosítás" button: the
    // row holds the buttons there are.
    void ownIdAndFewerButtons()
    {
        QDialog* w = NewWindow();
        m_model = Lines({u"7"_s, u"12"_s});
        const kit::TListerGrid lister = kit::ListerGrid(w, u"DBGridEcorgan"_s, m_model.get(), nullptr,
                                                        {.add = {u"btn_uj_ecorgan_tetel"_s, u"Új tétel"_s},
                                                         .remove = {u"btn_ecorgan_torles"_s, u"Törlés"_s}});
        QStringList done;
        kit::Connect(lister, w,
                     {.remove = [&done](const QString& id) { done << id; },
                      .currentId =
                          [&] {
                              const QModelIndex current = lister.grid->currentIndex();
                              return current.isValid() ? m_model->index(current.row(), 1).data().toString()
                                                       : QString();
                          }});
        kit::Column{kit::Grow(1, lister.grid), lister.row}.SetOn(w);
        QVERIFY(ShowAndActivate(w));
        lister.grid->selectionModel()->clearCurrentIndex(); // the focus made the first row current
        QVERIFY(lister.modify == nullptr);
        QVERIFY(lister.add->geometry().right() < lister.remove->geometry().left());
        lister.add->click(); // connected to nothing
        lister.remove->click();
        lister.grid->setCurrentIndex(m_model->index(1, 0));
        lister.remove->click();
        QCOMPARE(done, QStringList{u"tétel 12"_s});
    }

    // ---- the transfer window ----

    // Closing in each state: what the window does at once, and what became of the transfer.
    void transferWindowClosing_data()
    {
        QTest::addColumn<int>("whileRunning");
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<int>("cancelled");
        QTest::addColumn<int>("after");
        const auto add = [](const char* name, WhileRunning whileRunning, TransferState state, bool closes,
                            int cancelled, TransferState after) {
            QTest::newRow(name) << int(whileRunning) << int(state) << closes << cancelled << int(after);
        };
        add("starting", WhileRunning::Refuse, TransferState::Starting, true, 1, TransferState::Closed);
        add("waiting", WhileRunning::Refuse, TransferState::Waiting, true, 1, TransferState::Closed);
        add("running, refused", WhileRunning::Refuse, TransferState::Running, false, 0,
            TransferState::Running);
        add("running, cancelled", WhileRunning::Cancel, TransferState::Running, true, 1,
            TransferState::Closed);
        // The thread waits for the handling of its last word: the close is kept for after it.
        add("answering, refusing", WhileRunning::Refuse, TransferState::Answering, false, 0,
            TransferState::CloseAsked);
        add("answering, cancelling", WhileRunning::Cancel, TransferState::Answering, false, 0,
            TransferState::CloseAsked);
    }

    void transferWindowClosing()
    {
        QFETCH(int, whileRunning);
        QFETCH(int, state);
        QFETCH(bool, closes);
        QFETCH(int, cancelled);
        QFETCH(int, after);
        TPlayedTransfer w{WhileRunning(whileRunning)};
        QVERIFY(ShowAndActivate(&w));
        Reach(w, TransferState(state));
        w.reject();
        QCOMPARE(w.isVisible(), !closes);
        QCOMPARE(w.cancelled, cancelled);
        QCOMPARE(int(w.TransferState()), after);
        QCOMPARE(w.IsRunning(), !closes);
        // Nothing starts in a closed window.
        if (closes)
            QVERIFY(!w.BeginTransfer());
    }

    // The end of a transfer: handled, the window stays and a next one may start; with a close
    // asked for meanwhile, the window is told to close. A word when nothing runs is dropped.
    void transferWindowAnswer()
    {
        TPlayedTransfer w{WhileRunning::Cancel};
        QVERIFY(ShowAndActivate(&w));
        QVERIFY(!w.BeginAnswer()); // nothing runs yet
        QVERIFY(w.Prepare());
        QVERIFY(!w.Prepare()); // once
        QVERIFY(w.BeginTransfer());
        QVERIFY(!w.BeginTransfer()); // one at a time
        QVERIFY(w.IsRunning());
        QVERIFY(w.BeginAnswer());
        QVERIFY(w.EndAnswer());
        QCOMPARE(w.TransferState(), TransferState::Waiting);
        QVERIFY(!w.IsRunning());

        QVERIFY(w.BeginTransfer());
        QVERIFY(w.BeginAnswer());
        w.reject();
        QVERIFY(w.isVisible());
        QVERIFY(!w.EndAnswer());
        QCOMPARE(w.TransferState(), TransferState::Closed);
        QVERIFY(!w.BeginAnswer()); // a late word after the close
        w.Finish(QDialog::Rejected);
        QVERIFY(!w.isVisible());
        QCOMPARE(w.result(), int(QDialog::Rejected));
        QCOMPARE(w.cancelled, 0); // it had ended by itself
    }

    // A status the window still shows keeps it open, though nothing runs.
    void transferWindowStatusKeepsItOpen()
    {
        TPlayedTransfer w{WhileRunning::Refuse};
        QVERIFY(ShowAndActivate(&w));
        QVERIFY(w.Prepare());
        w.statusShown = true;
        w.reject();
        QVERIFY(w.isVisible());
        QCOMPARE(w.TransferState(), TransferState::Waiting);
        w.statusShown = false;
        w.reject();
        QVERIFY(!w.isVisible());
    }

    void transferBarValue_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<int>("value");
        QTest::newRow("zero") << qint64(0) << 0;
        QTest::newRow("some") << qint64(123456) << 123456;
        QTest::newRow("below zero") << qint64(-5) << 0;
        QTest::newRow("beyond int") << (qint64(1) << 40) << std::numeric_limits<int>::max();
    }

    void transferBarValue()
    {
        QFETCH(qint64, bytes);
        QFETCH(int, value);
        QCOMPARE(kit::TTransferWindow::BarValue(bytes), value);
    }

    // ---- asking a window ----

    void askGivesTheAnswerOnlyWhenConfirmed_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("answered");
        QTest::newRow("confirmed") << u"accept"_s << true;
        QTest::newRow("cancelled") << u"reject"_s << false;
        QTest::newRow("Esc") << u"escape"_s << false;
    }

    void askGivesTheAnswerOnlyWhenConfirmed()
    {
        QFETCH(QString, how);
        QFETCH(bool, answered);
        QDialog dialog;
        QString typed = u"12"_s; // what the window holds, answered or not
        QTimer::singleShot(0, &dialog, [&] {
            typed = u"13"_s;
            if (how == u"accept"_s)
                dialog.accept();
            else if (how == u"reject"_s)
                dialog.reject();
            else
                QTest::keyClick(&dialog, Qt::Key_Escape);
        });
        const std::optional<QString> answer = kit::Ask(dialog, [&] { return typed; });
        QCOMPARE(answer.has_value(), answered);
        if (answered)
            QCOMPARE(*answer, u"13"_s);
    }
};

QTEST_MAIN(KitPiecesTest)
#include "test_kit_pieces.moc"
