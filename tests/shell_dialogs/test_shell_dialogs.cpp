// The register's small dialogs (new quote, customer data, reseller order number, note, password)
// driven modally as the register opens them, against the store of a demo installation.
#include "CN_CommonDateFunctions.h"
#include "CN_CommonFunctions.h"
#include "DB_DatabaseFunctions.h"
#include "IFACE_BASE_w58.h"
#include "ModalDriver.h"
#include "TMessageDialog.h"
#include "Tarajanlat_indulas.h"
#include "TestInstallation.h"
#include "Tfelhasznalo_bevitel.h"
#include "Tfeljegyzes_bevitel.h"
#include "Tmegrendelo_modositas.h"
#include "Tviszonteladoi_rendelesszam_hozzarendelese.h"
#include "W58RunValues.h"
#include "WidgetHelpers.h"
#include "ZelkaButton.h"
#include "ZelkaLabeledEdit.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QScreen>
#include <QStyle>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>

using namespace w58::common;
using namespace w58::shell;
using namespace w58::store;

using namespace Qt::StringLiterals;
using W58Test::FindControl;
using W58Test::PressEnter;
using W58Test::PressKey;
using W58Test::TypeInto;

namespace {

// Texts that would change a statement pasted together, and a LIKE pattern.
const QString Awkward = u"O'Brien \"Kis\" 100%_"_s;

// Looks an input up by its object name. Focused returns the same kind of name, so one string
// serves both to reach an input and to check where the focus is.
TZelkaLabeledEdit* Edit(QWidget* dialog, const QString& name)
{
    return FindControl<TZelkaLabeledEdit>(dialog, name);
}

TZelkaButton* Button(QWidget* dialog, const QString& name)
{
    return FindControl<TZelkaButton>(dialog, name);
}

// Asks the dialog for its own focus widget instead of the application's, so the answer does not
// depend on the dialog being the active window. With no focus inside the dialog the result is an
// empty string, which then shows as a plain mismatch in a QCOMPARE.
QString Focused(QWidget* dialog)
{
    return dialog->focusWidget() ? dialog->focusWidget()->objectName() : QString();
}

// Counts the activations the dialog gets and the activation steps it runs.
class TActivations : public QObject
{
public:
    // Has to be created before the dialog is shown, or the activation on opening is missed and the
    // counts start one too low. It has no parent: it is declared after the dialog and so is
    // destroyed before it.
    explicit TActivations(TW58EntryDialog* dialog)
    {
        dialog->installEventFilter(this);
        // With this counter as the context object, the connection ends when the counter is
        // destroyed.
        connect(dialog, &TW58EntryDialog::Activated, this, [this] { ++steps; });
    }
    // Counted in the event filter, which sees an activation before the dialog itself does; steps
    // follows from the dialog's signal. Tests compare the two after the dialog has closed, when
    // they must be equal.
    int events = 0;
    int steps = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::WindowActivate)
            ++events;
        // Returning false passes the event on to the dialog. Returning true would swallow it, and
        // the dialog would never see the activation being counted.
        return false;
    }
};

} // namespace

// The tests share one demo installation, and the rows they write stay in it. So they compare
// counts before and after a step, or read back a row by its id, and do not rely on absolute row
// numbers or on a table being empty. User 1 is shared as well; tests that depend on its name or
// password set them first with SetUser1.
class ShellDialogsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<W58Test::TestInstallation> m_install;
    // Filled by the error sink installed in initTestCase, emptied by init and checked by cleanup.
    // A test that provokes a store error on purpose has to check the entry and clear the list
    // itself.
    QStringList m_errors;

    // Runs the dialog modally as the register does. drive acts in it as the user once it is the
    // active window; the messages it causes are answered with "OK" in the order given.
    bool Exec(QDialog& dialog, const std::function<void()>& drive, const QStringList& messages = {})
    {
        // The order matters: the dialog's window is expected first, then the messages, and only
        // then does Run open the dialog. exec() blocks, so what is to happen in the dialog must be
        // registered beforehand.
        W58Test::TModalDriver driver;
        // metaObject() gives the actual class of the dialog even through the QDialog reference, so
        // callers may pass a dialog they hold by a base class pointer.
        driver.ExpectWindow(*dialog.metaObject(), [&dialog, drive](QWidget*) {
            // Focus and typing need an active window, so drive is skipped if the activation does
            // not come in time. A QCOMPARE or QVERIFY that fails inside drive marks the test as
            // failed but returns from that lambda only, not from the test function.
            if (QTest::qWaitForWindowActive(&dialog))
                drive();
        });
        // Registered in advance because a message opens while drive is still running, inside the
        // click or key press that caused it.
        for (const QString& message : messages)
            driver.Expect<TMessageDialog>(message, u"OK"_s);
        const bool ok = driver.Run([&] { dialog.exec(); });
        // The QVERIFY around Exec can only report that it was false; the driver's own account of
        // what went wrong is printed here.
        if (!ok)
            qWarning("%s", qPrintable(driver.Failures()));
        // Both are required: the expected windows went as planned, and drive really brought the
        // dialog to its end.
        return ok && !dialog.isVisible();
    }

    // value(0) of an empty result is an empty string and toInt turns that into 0, so a count that
    // could not be read looks like an empty table.
    static int Count(const QString& table)
    {
        return DB_DatabaseFunctions::SelectValues(u"count(*)"_s, table).value(0).toInt();
    }

    // A quote that is not found comes back as a default record instead of an empty optional. Tests
    // can compare fields directly, but where it matters that the row exists they also have to
    // check its id or the row count.
    static Ttable_w58_arajanlat Quote(const QString& id)
    {
        return IFACE_BASE_w58::Get<Ttable_w58_arajanlat>(id).value_or(Ttable_w58_arajanlat());
    }

    // A stored quote with every column filled, so a dialog that writes more than it should shows.
    static QString StoredQuote(const QString& name = u"Régi Vevő"_s)
    {
        // The values differ from what a new quote gets (status 0, folder and work ids 0) and from
        // the current state of a test: user 2 instead of the user 1 set by init, and a time in
        // 2009. A dialog that wrongly refreshed the recording data would therefore change the row
        // visibly.
        Ttable_w58_arajanlat quote;
        quote.megrendelo_neve = name;
        quote.megrendelo_telefonszama = u"06-30-111-2222"_s;
        quote.megrendelo_cime = u"Győr, Fő u. 1."_s;
        quote.rogzitette = u"2"_s;
        quote.rogzites_ideje = u"2009.03.05. 10:15"_s;
        quote.arajanlat_tipus = u"1"_s;
        quote.statusza = u"1"_s;
        quote.rendelesszam = u"R-77"_s;
        quote.munka_mappa_id = u"12"_s;
        quote.basic_munka_id = u"34"_s;
        // The id of the new row is the return value; tests hand it to the dialog and to Quote.
        return IFACE_BASE_w58::Insert(quote);
    }

    // Recorded by user 2 in 2009, so that editedNoteTakesUserAndTime can tell the new recording
    // data, user 1 and the present time, from the old.
    static QString StoredNote(const QString& text)
    {
        Ttable_w58_feljegyzesek note;
        note.feljegyzes = text;
        note.rogzitette = u"2"_s;
        note.rogzites_ideje = u"2009.03.05. 10:15"_s;
        return IFACE_BASE_w58::Insert(note);
    }

    static Ttable_w58_users User(const QString& id)
    {
        return IFACE_BASE_w58::Get<Ttable_w58_users>(id).value_or(Ttable_w58_users());
    }

    // Brings user 1 to a known state, since an earlier password test may have changed it. The
    // password goes in as its digest, the form in which the tests expect the dialog to store it.
    static void SetUser1(const QString& name, const QString& password)
    {
        DB_DatabaseFunctions::UpdateRecords(u"w58_users"_s, {u"user_name"_s, u"pwd"_s},
                                            {name, CN_CommonFunctions::PasswordDigest(password)},
                                            u"user_id=1"_s);
    }

private slots:
    // If the check here fails, QtTest runs none of the test functions, so they can take a working
    // installation for granted.
    void initTestCase()
    {
        m_install = std::make_unique<W58Test::TestInstallation>();
        QVERIFY2(m_install->ok(), qPrintable(m_install->result().error));
        // The severity parameter is left unnamed on purpose of use: whatever the level, the
        // message is recorded together with its statement, and failedInsertIsNoQuote looks for
        // that statement text.
        m_install->connection().SetErrorSink(
            [this](const QString& message, const QString& statement, TDatabaseConnection::Severity) {
                m_errors << message + u": "_s + statement;
            });
    }

    // QtTest calls this before each data row, not just before each function. Resetting the run
    // values undoes a user set by the row before, as newQuoteIsWritten does with user 2.
    void init()
    {
        m_errors.clear();
        RunValues() = W58RunValues();
        RunValues().currentUserId = u"1"_s;
    }

    // Turns a store error that the test did not expect into a failure, even when the dialog closed
    // normally and the values compared equal.
    void cleanup() { QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join(u'\n'))); }

    void cleanupTestCase() { m_install.reset(); }

    // ---- New quote ----------------------------------------------------------------------

    void newQuoteIsWritten_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<bool>("byEnter");
        QTest::addColumn<int>("kindIndex"); // -1: left as the dialog offers it
        // The stored kind is the list index plus one: index 1 is stored as "2" and index 2 as "3".
        // The row with -1 expects "1", because the dialog offers the first entry.
        QTest::addColumn<QString>("kind");
        QTest::newRow("button") << u"Kiss Péter"_s << u"06-1-234-5678"_s << false << -1 << u"1"_s;
        QTest::newRow("Enter on the road") << u"Nagy Éva"_s << QString() << true << 1 << u"2"_s;
        // Three blanks are a name for the dialog: it is stored untrimmed. Only a really empty name
        // is refused, see emptyNameIsRefused.
        QTest::newRow("blanks only") << u"   "_s << QString() << false << 2 << u"3"_s;
        // The phone text would end a pasted statement and drop the table. It must arrive in the
        // column character by character, and the later counts need the table to be there still.
        QTest::newRow("quotes and percent")
            << Awkward << u"'; drop table w58_arajanlat; --"_s << true << 0 << u"1"_s;
    }

    // Creates a quote by mouse or by keyboard, then checks three things in turn: what the dialog
    // reports about itself, that exactly one row was added, and every column that row should hold.
    void newQuoteIsWritten()
    {
        QFETCH(QString, name);
        QFETCH(QString, phone);
        QFETCH(bool, byEnter);
        QFETCH(int, kindIndex);
        QFETCH(QString, kind);
        // Another user than the one init sets, so the recorder checked below must come from the
        // run values at the time of saving.
        RunValues().currentUserId = u"2"_s;
        const int before = Count(u"w58_arajanlat"_s);
        // Taken right before the press that saves, with stampAfter read once the dialog has
        // closed. The clock may move on between the two, so the row's time has to equal either
        // one, not a particular one.
        QString stampBefore;
        Tarajanlat_indulas dialog;
        QVERIFY(Exec(dialog, [&] {
            QCOMPARE(dialog.windowTitle(), u"Az ügyfél adatai"_s);
            QVERIFY(dialog.windowFlags().testFlag(Qt::Tool));
            QCOMPARE(Focused(&dialog), u"megrendelo_neve"_s);
            // Text goes in with key events, so the inputs' limits and key handling take part as
            // they do for a user.
            TypeInto(Edit(&dialog, u"megrendelo_neve"_s), name);
            PressEnter(); // on to the phone
            QCOMPARE(Focused(&dialog), u"megrendelo_telefonszama"_s);
            TypeInto(Edit(&dialog, u"megrendelo_telefonszama"_s), phone);
            auto* kinds = dialog.findChild<QComboBox*>(u"arajanlat_tipusa"_s);
            QVERIFY(kinds);
            QCOMPARE(kinds->count(), 3);
            QCOMPARE(kinds->currentText(), u"ORLAPA BASIC konyharendszer"_s);
            if (byEnter) {
                // The whole road by keyboard: the kind is chosen with the arrows, each Enter
                // moves one step on, and only the one on "TOVÁBB >>>" writes the quote.
                PressEnter();
                QCOMPARE(Focused(&dialog), u"arajanlat_tipusa"_s);
                // The list starts at index 0, so kindIndex presses of Down reach the wanted entry:
                // one press for index 1, none for index 0. std::max covers -1, where the list
                // stays at 0.
                for (int i = 0; i < kindIndex; ++i)
                    PressKey(Qt::Key_Down);
                QCOMPARE(kinds->currentIndex(), std::max(kindIndex, 0));
                PressEnter();
                QCOMPARE(Focused(&dialog), u"btn_tovabb"_s);
                QVERIFY(dialog.isVisible());
                // The row count is still the old one after three Enters, which shows that none of
                // them saved on the way to the button.
                QCOMPARE(Count(u"w58_arajanlat"_s), before);
                stampBefore = CN_CommonDateFunctions::TimeStamp();
                PressEnter();
            } else {
                // A kindIndex of -1 leaves the list untouched, which tests the entry the dialog
                // preselects.
                if (kindIndex >= 0)
                    kinds->setCurrentIndex(kindIndex);
                stampBefore = CN_CommonDateFunctions::TimeStamp();
                Button(&dialog, u"btn_tovabb"_s)->click();
            }
        }));
        const QString stampAfter = CN_CommonDateFunctions::TimeStamp();
        // Exec does not hand on the return value of exec(), so the outcome is read from the dialog
        // afterwards.
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(!dialog.Cancelled());
        QCOMPARE(dialog.QuoteType(), kind);
        QCOMPARE(Count(u"w58_arajanlat"_s), before + 1);
        // The newest row has the highest id, so this ties the id reported by the dialog to the row
        // just inserted and not to some older quote.
        QCOMPARE(dialog.QuoteId(),
                 DB_DatabaseFunctions::SelectValues(u"max(arajanlat_id)"_s, u"w58_arajanlat"_s).value(0));

        const Ttable_w58_arajanlat quote = Quote(dialog.QuoteId());
        // Checked first because Quote answers a missing row with a default record, whose empty
        // fields could otherwise pass some of the comparisons below.
        QCOMPARE(quote.arajanlat_id, dialog.QuoteId());
        QCOMPARE(quote.megrendelo_neve, name);
        QCOMPARE(quote.megrendelo_telefonszama, phone);
        // The dialog has no input for the address. QString() compares equal to an empty string, so
        // it makes no difference here whether the value read is null or empty.
        QCOMPARE(quote.megrendelo_cime, QString());
        QCOMPARE(quote.active, u"1"_s);
        QCOMPARE(quote.rogzitette, u"2"_s);
        QVERIFY2(quote.rogzites_ideje == stampBefore || quote.rogzites_ideje == stampAfter,
                 qPrintable(quote.rogzites_ideje));
        QCOMPARE(quote.arajanlat_tipus, kind);
        QCOMPARE(quote.statusza, u"0"_s);
        QCOMPARE(quote.rendelesszam, QString());
        QCOMPARE(quote.munka_mappa_id, u"0"_s);
        QCOMPARE(quote.basic_munka_id, u"0"_s);
    }

    // An empty name is refused and the dialog stays; the activation after the message closes
    // runs the dialog's step once and keeps the typed phone number.
    void emptyNameIsRefused()
    {
        const int before = Count(u"w58_arajanlat"_s);
        Tarajanlat_indulas dialog;
        // Attached before Exec so the opening activation counts as step 1. Each of the two
        // refusals adds one more when its message closes, which gives 2 and then 3.
        TActivations activations(&dialog);
        QVERIFY(Exec(dialog,
                     [&] {
                         QCOMPARE(activations.steps, 1);
                         // Typing starts in the phone input and leaves the name empty. From there
                         // two Enters lead over the kind list to the button.
                         TypeInto(Edit(&dialog, u"megrendelo_telefonszama"_s), u"123"_s);
                         PressEnter(); // on to the kind list
                         PressEnter(); // on to "TOVÁBB >>>"
                         QVERIFY(dialog.isVisible());
                         // Moving the focus between controls of the same window is no activation,
                         // so the count must not have changed.
                         QCOMPARE(activations.steps, 1);
                         PressEnter(); // presses it: refused
                         QVERIFY(dialog.isVisible());
                         // The activation reaches the dialog through the event loop after the
                         // message has closed, so it has to be waited for; reading the count at
                         // once could be too early.
                         QVERIFY(QTest::qWaitFor([&] { return activations.steps == 2; }));
                         QCOMPARE(Count(u"w58_arajanlat"_s), before);
                         // Until a quote exists the dialog reports itself as cancelled with type
                         // "0", even though it is still open. A caller can therefore rely on these
                         // two values however the dialog ends.
                         QVERIFY(dialog.Cancelled());
                         QCOMPARE(dialog.QuoteType(), u"0"_s);
                         QCOMPARE(Edit(&dialog, u"megrendelo_telefonszama"_s)->text(), u"123"_s);
                         // The second refusal shows that the first one left the dialog in a
                         // working state, and that its activation again runs the step once.
                         Button(&dialog, u"btn_tovabb"_s)->click(); // refused again
                         QVERIFY(QTest::qWaitFor([&] { return activations.steps == 3; }));
                         TypeInto(Edit(&dialog, u"megrendelo_neve"_s), u"Végre Név"_s);
                         Button(&dialog, u"btn_tovabb"_s)->click();
                     },
                     {u"A vásárló nevét nem adta meg!"_s, u"A vásárló nevét nem adta meg!"_s}));
        // Holds for whatever number of activations the window system delivered: each one was
        // answered by one step, none by two and none by zero.
        QCOMPARE(activations.steps, activations.events);
        QVERIFY(!dialog.Cancelled());
        QCOMPARE(Count(u"w58_arajanlat"_s), before + 1);
        QCOMPARE(Quote(dialog.QuoteId()).megrendelo_neve, u"Végre Név"_s);
        QCOMPARE(Quote(dialog.QuoteId()).megrendelo_telefonszama, u"123"_s);
    }

    void closingCreatesNothing_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("X") << u"X"_s;
        // For the Esc rows the value is the object name of the input that gets the key, used
        // directly in the lookup below.
        QTest::newRow("Esc in the name") << u"megrendelo_neve"_s;
        QTest::newRow("Esc in the phone") << u"megrendelo_telefonszama"_s;
    }

    void closingCreatesNothing()
    {
        QFETCH(QString, how);
        const int before = Count(u"w58_arajanlat"_s);
        Tarajanlat_indulas dialog;
        QVERIFY(Exec(dialog, [&] {
            // Both inputs are filled, so the dialog has a complete quote to throw away; an empty
            // name could not explain that nothing is stored.
            TypeInto(Edit(&dialog, u"megrendelo_neve"_s), u"Nem lesz belőle"_s);
            TypeInto(Edit(&dialog, u"megrendelo_telefonszama"_s), u"1"_s);
            if (how == u"X"_s) {
                auto* x = Button(&dialog, u"btn_x"_s);
                QCOMPARE(x->text(), u"X"_s);
                QCOMPARE(x->Color(), QColor(255, 0, 0));
                x->click();
            } else {
                // The key is sent to the named input itself, because Esc has to work from inside
                // an input and not just from the window.
                PressKey(Qt::Key_Escape, Edit(&dialog, how));
            }
        }));
        QVERIFY(dialog.Cancelled());
        QCOMPARE(dialog.QuoteType(), u"0"_s);
        QCOMPARE(dialog.QuoteId(), QString());
        // The row count shows what the dialog's own report cannot: nothing was inserted behind a
        // dialog that calls itself cancelled.
        QCOMPARE(Count(u"w58_arajanlat"_s), before);
    }

    // A failing insert is reported by the store and is no created quote; the dialog closes.
    void failedInsertIsNoQuote()
    {
        // The trigger makes SQLite abort any insert into the quote table, while reading and other
        // tables go on as usual. Being temporary, it belongs to this connection and is not written
        // to the database file.
        DB_DatabaseFunctions::RunStatement(u"create temp trigger no_quotes before insert on w58_arajanlat "
                                           "begin select raise(abort, 'no quotes'); end"_s);
        Tarajanlat_indulas dialog;
        // The result is kept and checked later. A QVERIFY here would leave the function on failure
        // before the trigger is dropped, and the tests after it could not store a quote.
        const bool closed = Exec(dialog, [&] {
            TypeInto(Edit(&dialog, u"megrendelo_neve"_s), u"Hiba Kft."_s);
            Button(&dialog, u"btn_tovabb"_s)->click();
        });
        DB_DatabaseFunctions::RunStatement(u"drop trigger no_quotes"_s);
        QVERIFY(closed);
        // One failing insert must give exactly one report: none would hide the failure, two would
        // mean the dialog tried again.
        QCOMPARE(m_errors.size(), 1);
        QVERIFY2(m_errors.at(0).contains(u"insert into w58_arajanlat"_s, Qt::CaseInsensitive),
                 qPrintable(m_errors.at(0)));
        // The expected error has been checked; left in the list, it would make cleanup fail the
        // test.
        m_errors.clear();
        // Same state as after closing by hand, so a caller needs no separate case for a failed
        // save.
        QVERIFY(dialog.Cancelled());
        QCOMPARE(dialog.QuoteType(), u"0"_s);
        QCOMPARE(dialog.QuoteId(), QString());
    }

    // ---- Customer data ------------------------------------------------------------------

    void customerDataWritesOnlyItsColumns()
    {
        const QString id = StoredQuote();
        // Read back from the store instead of built by hand, so it also holds the id and whatever
        // the store itself put into the row.
        const Ttable_w58_arajanlat stored = Quote(id);
        Tmegrendelo_modositas dialog(id);
        QVERIFY(Exec(dialog, [&] {
            QCOMPARE(dialog.windowTitle(), u"A megrendelő adatainak módosítása"_s);
            QCOMPARE(FindControl<QLabel>(&dialog, u"fejlec_label"_s)->text(),
                     u"A megrendelő adainak módosítása"_s);
            // The pointer is kept because the same input is checked, typed into and returned to in
            // the steps below.
            auto* name = Edit(&dialog, u"megrendelo_neve"_s);
            QCOMPARE(name->text(), u"Régi Vevő"_s);
            QCOMPARE(Edit(&dialog, u"cime"_s)->text(), u"Győr, Fő u. 1."_s);
            QCOMPARE(Edit(&dialog, u"telefonszama"_s)->text(), u"06-30-111-2222"_s);
            QCOMPARE(Focused(&dialog), u"megrendelo_neve"_s);
            QCOMPARE(name->selectedText(), u"Régi Vevő"_s); // typed over, unless the caret moves
            QCOMPARE(name->palette().color(QPalette::Base), QColor(Qt::white));
            // End drops the selection and puts the caret behind the loaded text. Typing " Jr."
            // then gives "Régi Vevő Jr."; without it the selected name would be replaced.
            PressKey(Qt::Key_End);
            TypeInto(name, u" Jr."_s);
            PressKey(Qt::Key_Down);
            QCOMPARE(Focused(&dialog), u"cime"_s);
            QCOMPARE(Edit(&dialog, u"cime"_s)->palette().color(QPalette::Base), QColor(Qt::white));
            // Emptied first, so that what is stored is exactly the awkward text whatever selection
            // or caret position the input had when it was entered.
            Edit(&dialog, u"cime"_s)->clear();
            TypeInto(Edit(&dialog, u"cime"_s), Awkward);
            PressKey(Qt::Key_Up);
            QCOMPARE(Focused(&dialog), u"megrendelo_neve"_s);
            // Two Enters from the name: the first leads to the address, the second to the phone.
            PressEnter();
            PressEnter();
            QCOMPARE(Focused(&dialog), u"telefonszama"_s);
            // Leaves the phone empty on purpose: unlike the name of a new quote, an emptied phone
            // is accepted and stored as empty.
            Edit(&dialog, u"telefonszama"_s)->clear();
            PressEnter(); // only to "Rögzítés"
            QCOMPARE(Focused(&dialog), u"btn_rogzites"_s);
            QVERIFY(dialog.isVisible());
            QCOMPARE(Button(&dialog, u"btn_rogzites"_s)->text(), u"Rögzítés"_s);
            PressEnter(); // presses it
        }));
        // Starts from the stored row and changes just the three edited columns. Comparing all
        // values afterwards also finds a column the dialog had no business writing, such as the
        // recorder or the order number.
        Ttable_w58_arajanlat expected = stored;
        expected.megrendelo_neve = u"Régi Vevő Jr."_s;
        expected.megrendelo_cime = Awkward;
        expected.megrendelo_telefonszama = QString();
        QCOMPARE(w58::store::ValuesOf(Quote(id)), w58::store::ValuesOf(expected));
    }

    void customerDataCancelled_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Mégsem") << false;
        QTest::newRow("Esc") << true;
    }

    void customerDataCancelled()
    {
        QFETCH(bool, escape);
        const QString id = StoredQuote();
        const Ttable_w58_arajanlat stored = Quote(id);
        Tmegrendelo_modositas dialog(id);
        QVERIFY(Exec(dialog, [&] {
            // It does not matter whether this replaces the loaded name or adds to it; the input
            // now differs from the stored row, so a save by mistake would show.
            TypeInto(Edit(&dialog, u"megrendelo_neve"_s), u" más"_s);
            if (escape)
                PressKey(Qt::Key_Escape);
            else
                Button(&dialog, u"btn_megsem"_s)->click();
        }));
        QCOMPARE(w58::store::ValuesOf(Quote(id)), w58::store::ValuesOf(stored));
    }

    // ---- Reseller order number ----------------------------------------------------------

    void resellerNumber_data()
    {
        QTest::addColumn<QString>("typed"); // after emptying the input
        QTest::newRow("emptied") << QString();
        // Eight characters, within this input's limit of 10. The awkward text used for the other
        // dialogs has 19 and would be cut off here.
        QTest::newRow("quotes and percent") << u"a'b\"c%_d"_s;
    }

    void resellerNumber()
    {
        QFETCH(QString, typed);
        const QString id = StoredQuote();
        // Read before the dialog opens; the one column the dialog may change is filled in after it
        // has closed.
        Ttable_w58_arajanlat expected = Quote(id);
        Tviszonteladoi_rendelesszam_hozzarendelese dialog(id);
        QVERIFY(Exec(dialog, [&] {
            QCOMPARE(dialog.windowTitle(), u"Viszonteladói rendelésszám hozzárendelése"_s);
            auto* number = Edit(&dialog, u"rendeleszam"_s);
            QCOMPARE(number->text(), u"R-77"_s);
            QCOMPARE(Focused(&dialog), u"rendeleszam"_s);
            QCOMPARE(number->selectedText(), u"R-77"_s);
            // Tried here in the input and again below on the button, since Esc could be handled by
            // the focused control or by the dialog. In both places the dialog must stay open.
            PressKey(Qt::Key_Escape); // no Esc in this dialog
            QVERIFY(dialog.isVisible());
            number->clear();
            TypeInto(number, typed);
            PressEnter(); // only to "Rögzítem!"
            QCOMPARE(Focused(&dialog), u"btn_rogzitem"_s);
            QVERIFY(dialog.isVisible());
            PressKey(Qt::Key_Escape, Button(&dialog, u"btn_rogzitem"_s));
            QVERIFY(dialog.isVisible());
            Button(&dialog, u"btn_rogzitem"_s)->click();
        }));
        expected.rendelesszam = typed;
        QCOMPARE(w58::store::ValuesOf(Quote(id)), w58::store::ValuesOf(expected));
    }

    // Only the button is tested, as Esc does not close this dialog. The emptied input makes sure
    // there was a change to discard.
    void resellerNumberCancelled()
    {
        const QString id = StoredQuote();
        Tviszonteladoi_rendelesszam_hozzarendelese dialog(id);
        QVERIFY(Exec(dialog, [&] {
            Edit(&dialog, u"rendeleszam"_s)->clear();
            Button(&dialog, u"btn_megsem"_s)->click();
        }));
        QCOMPARE(Quote(id).rendelesszam, u"R-77"_s);
    }

    // ---- Notes --------------------------------------------------------------------------

    void newNote()
    {
        RunValues().currentUserId = u"2"_s;
        const int before = Count(u"w58_feljegyzesek"_s);
        const QString text = Awkward + u" – hívd vissza"_s;
        // A new note has no row yet, so the id is empty.
        Tfeljegyzes_bevitel dialog(Tfeljegyzes_bevitel::Mode::New, QString());
        QString stampBefore;
        QVERIFY(Exec(dialog, [&] {
            QCOMPARE(dialog.windowTitle(), u"Új feljegyzés"_s);
            QCOMPARE(Edit(&dialog, u"feljegyzes"_s)->text(), QString());
            QCOMPARE(Focused(&dialog), u"feljegyzes"_s);
            TypeInto(Edit(&dialog, u"feljegyzes"_s), text);
            PressEnter(); // only to "Rögzítés"
            QCOMPARE(Focused(&dialog), u"btn_rogzites"_s);
            QVERIFY(dialog.isVisible());
            // Taken after the Enter that only moves the focus, so that it lies as close as
            // possible to the one that saves.
            stampBefore = CN_CommonDateFunctions::TimeStamp();
            PressEnter();
        }));
        const QString stampAfter = CN_CommonDateFunctions::TimeStamp();
        QCOMPARE(Count(u"w58_feljegyzesek"_s), before + 1);
        // The dialog is not asked for the id of the note; the highest id is the row just added,
        // which the count above has confirmed.
        const QString id =
            DB_DatabaseFunctions::SelectValues(u"max(feljegyzes_id)"_s, u"w58_feljegyzesek"_s).value(0);
        const auto note = IFACE_BASE_w58::Get<Ttable_w58_feljegyzesek>(id);
        // Get returns an optional that is empty when there is no such row, so this check has to
        // stand before the first dereference.
        QVERIFY(note);
        QCOMPARE(note->feljegyzes, text);
        QCOMPARE(note->active, u"1"_s);
        QCOMPARE(note->rogzitette, u"2"_s);
        QVERIFY(note->rogzites_ideje == stampBefore || note->rogzites_ideje == stampAfter);
    }

    // The changed note takes the current user and time as its recording data.
    void editedNoteTakesUserAndTime()
    {
        const QString id = StoredNote(u"régi szöveg"_s);
        // Compared after saving to show that the note is changed in place and not stored a second
        // time under a new id.
        const int before = Count(u"w58_feljegyzesek"_s);
        Tfeljegyzes_bevitel dialog(Tfeljegyzes_bevitel::Mode::Edit, id);
        QString stampBefore;
        QVERIFY(Exec(dialog, [&] {
            QCOMPARE(dialog.windowTitle(), u"Feljegyzés módosítása"_s);
            auto* note = Edit(&dialog, u"feljegyzes"_s);
            QCOMPARE(note->text(), u"régi szöveg"_s);
            QCOMPARE(note->selectedText(), u"régi szöveg"_s);
            // The loaded text is selected, so End is needed to add to it: "régi szöveg" becomes
            // "régi szöveg 'új'".
            PressKey(Qt::Key_End);
            TypeInto(note, u" 'új'"_s);
            stampBefore = CN_CommonDateFunctions::TimeStamp();
            Button(&dialog, u"btn_rogzites"_s)->click();
        }));
        const QString stampAfter = CN_CommonDateFunctions::TimeStamp();
        QCOMPARE(Count(u"w58_feljegyzesek"_s), before);
        const auto note = IFACE_BASE_w58::Get<Ttable_w58_feljegyzesek>(id);
        QVERIFY(note);
        QCOMPARE(note->feljegyzes, u"régi szöveg 'új'"_s);
        QCOMPARE(note->active, u"1"_s);
        // User 1 comes from init and replaces user 2, under whom StoredNote had recorded the note.
        QCOMPARE(note->rogzitette, u"1"_s);
        QVERIFY(note->rogzites_ideje == stampBefore || note->rogzites_ideje == stampAfter);
    }

    void noteCancelled_data()
    {
        QTest::addColumn<bool>("edit");
        QTest::addColumn<bool>("escape");
        QTest::newRow("new, Mégsem") << false << false;
        QTest::newRow("new, Esc") << false << true;
        QTest::newRow("edit, Mégsem") << true << false;
        QTest::newRow("edit, Esc") << true << true;
    }

    void noteCancelled()
    {
        QFETCH(bool, edit);
        QFETCH(bool, escape);
        const QString id = StoredNote(u"marad"_s);
        // Read after the note was inserted, so that the note belongs to the state that has to
        // remain.
        const QStringList before = DB_DatabaseFunctions::SelectValues(u"*"_s, u"w58_feljegyzesek"_s);
        // The id of a stored note is passed in both modes, so the test also covers a new note
        // dialog that was given one.
        Tfeljegyzes_bevitel dialog(edit ? Tfeljegyzes_bevitel::Mode::Edit : Tfeljegyzes_bevitel::Mode::New,
                                   id);
        QVERIFY(Exec(dialog, [&] {
            TypeInto(Edit(&dialog, u"feljegyzes"_s), u"nem kell"_s);
            if (escape)
                PressKey(Qt::Key_Escape);
            else
                Button(&dialog, u"btn_megsem"_s)->click();
        }));
        QCOMPARE(DB_DatabaseFunctions::SelectValues(u"*"_s, u"w58_feljegyzesek"_s), before);
    }

    // ---- Password -----------------------------------------------------------------------

    void newPasswordRenamesUser1()
    {
        SetUser1(u"Főnök"_s, u"regi"_s);
        // User 2 is read beforehand to show that the update is limited to the row of user 1.
        const Ttable_w58_users other = User(u"2"_s);
        // Twelve characters, within the limit of 20. Besides the quotes it holds "%1", which
        // QString::arg would take for a placeholder if the text were ever used to build a
        // statement that way.
        const QString password = u"Új'jel\"szó%1"_s;
        Tfelhasznalo_bevitel dialog(u"1"_s);
        QVERIFY(Exec(dialog, [&] {
            QCOMPARE(dialog.windowTitle(), u"Új jelszó megadása"_s);
            QVERIFY(dialog.windowFlags().testFlag(Qt::Tool));
            QCOMPARE(Focused(&dialog), u"pwd"_s);
            TypeInto(Edit(&dialog, u"pwd"_s), password);
            PressEnter(); // on to the second input
            QCOMPARE(Focused(&dialog), u"pwd_2x"_s);
            TypeInto(Edit(&dialog, u"pwd_2x"_s), password);
            PressEnter(); // only to "Rögzítés"
            QCOMPARE(Focused(&dialog), u"btn_rogzites"_s);
            QVERIFY(dialog.isVisible());
            // Taken while both inputs are filled and before the Enter that closes the dialog.
            W58Test::SaveScreenshot(&dialog, u"shell_dialogs_password"_s);
            PressEnter();
        }));
        const Ttable_w58_users user = User(u"1"_s);
        // Saving a password for user 1 also sets the name: "Főnök" was stored by SetUser1, so the
        // new value can only come from the dialog.
        QCOMPARE(user.user_name, u"Üzletvezető"_s);
        // The column holds the digest of the password, not its text.
        QCOMPARE(user.pwd, CN_CommonFunctions::PasswordDigest(password));
        QCOMPARE(user.active, u"1"_s);
        QCOMPARE(w58::store::ValuesOf(User(u"2"_s)), w58::store::ValuesOf(other));
    }

    void passwordRefused_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("message");
        const QString empty = u"Az új jelszót meg kell adni!"_s;
        const QString differ = u"A két jelszó nem egyezik!"_s;
        QTest::newRow("both empty") << QString() << QString() << empty;
        // The inputs also differ here, yet the message for a missing password is expected: the
        // check for an empty first input comes before the comparison.
        QTest::newRow("first empty") << QString() << u"titok"_s << empty;
        QTest::newRow("differ") << u"titok1"_s << u"titok2"_s << differ;
        QTest::newRow("case differs") << u"Titok"_s << u"titok"_s << differ;
        // The counterpart of "first empty": a missing second input counts as a difference, not as
        // a missing password.
        QTest::newRow("second empty") << u"titok"_s << QString() << differ;
    }

    // A refused password leaves the stored one; after the message both inputs keep their text and
    // the focus is in the first, its text selected for typing again.
    void passwordRefused()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, message);
        // The stored password is none of those typed in the rows, so a save in spite of the
        // message would change the digest.
        SetUser1(u"Főnök"_s, u"regi"_s);
        const Ttable_w58_users stored = User(u"1"_s);
        Tfelhasznalo_bevitel dialog(u"1"_s);
        TActivations activations(&dialog);
        QVERIFY(Exec(dialog,
                     [&] {
                         QCOMPARE(activations.steps, 1);
                         TypeInto(Edit(&dialog, u"pwd"_s), first);
                         TypeInto(Edit(&dialog, u"pwd_2x"_s), second);
                         Button(&dialog, u"btn_rogzites"_s)->click();
                         QVERIFY(dialog.isVisible());
                         QVERIFY(QTest::qWaitFor([&] { return activations.steps == 2; }));
                         // The wait before this ends as soon as the count is 2. These 50 ms give a
                         // surplus second step the time to arrive, so that the check below can
                         // notice it.
                         QTest::qWait(50);
                         QCOMPARE(activations.steps, 2); // one activation, one step
                         QCOMPARE(Edit(&dialog, u"pwd"_s)->text(), first);
                         // In the rows with an empty first input both sides are empty, so this
                         // says something only where there is text to select.
                         QCOMPARE(Edit(&dialog, u"pwd"_s)->selectedText(), first);
                         QCOMPARE(Edit(&dialog, u"pwd_2x"_s)->text(), second);
                         QCOMPARE(Focused(&dialog), u"pwd"_s);
                         QCOMPARE(w58::store::ValuesOf(User(u"1"_s)), w58::store::ValuesOf(stored));
                         // The dialog is still open after the refusal and has to be closed, or
                         // Exec would not succeed.
                         PressKey(Qt::Key_Escape);
                     },
                     {message}));
        QCOMPARE(activations.steps, activations.events);
        QCOMPARE(w58::store::ValuesOf(User(u"1"_s)), w58::store::ValuesOf(stored));
    }

    void passwordsAreMasked()
    {
        Tfelhasznalo_bevitel dialog(u"1"_s);
        QVERIFY(Exec(dialog, [&] {
            for (const QString& name : {u"pwd"_s, u"pwd_2x"_s}) {
                auto* edit = Edit(&dialog, name);
                QCOMPARE(edit->echoMode(), QLineEdit::Password);
                // The mask character is asked from the style with the input as its widget, so a
                // style or style sheet set for that input counts. The echo mode alone would not
                // show which character is drawn.
                QCOMPARE(edit->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, edit),
                         int(u'X'));
            }
            Button(&dialog, u"btn_megsem"_s)->click();
        }));
    }

    // ---- Another program meanwhile -------------------------------------------------------

    void typedTextStaysWhenTheDialogComesBack_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<bool>("otherWindow"); // another window made active; else the events alone
        // Five dialogs with two ways of switching make ten rows.
        for (const QString& dialog :
             {u"new note"_s, u"edited note"_s, u"customer data"_s, u"password"_s, u"reseller number"_s}) {
            QTest::addRow("%s, another window", qPrintable(dialog)) << dialog << true;
            QTest::addRow("%s, activation events", qPrintable(dialog)) << dialog << false;
        }
    }

    // Half typed, the user switches to another program and back: the inputs hold what was typed,
    // the typing goes on where it was, and the save stores all of it.
    void typedTextStaysWhenTheDialogComesBack()
    {
        QFETCH(QString, dialog);
        QFETCH(bool, otherWindow);
        // The quote, the note and user 1 are prepared in every row, although each dialog uses at
        // most one of them; this keeps the branches below to the dialog and its typing.
        const QString quoteId = StoredQuote();
        const QString noteId = StoredNote(u"régi szöveg"_s);
        SetUser1(u"Főnök"_s, u"regi"_s);

        // Held by the common base class, which has the Activated signal that TActivations listens
        // to.
        std::unique_ptr<TW58EntryDialog> shown;
        // What is typed before and after the switch into each input, reached by Enter from the one
        // before; `end`: the End key first, to add to the loaded value.
        struct Typing
        {
            QString input;
            QString before;
            QString after;
            bool end = false;
        };
        // Listed in the order in which Enter goes through the inputs. Only the last entry may have
        // an `after` text, since the switch happens there and the typing goes on from there.
        QList<Typing> typing;
        if (dialog == u"new note"_s) {
            shown = std::make_unique<Tfeljegyzes_bevitel>(Tfeljegyzes_bevitel::Mode::New, QString());
            typing = {{u"feljegyzes"_s, u"félig"_s, u" kész"_s}};
        } else if (dialog == u"edited note"_s) {
            shown = std::make_unique<Tfeljegyzes_bevitel>(Tfeljegyzes_bevitel::Mode::Edit, noteId);
            // Adds up to "régi szöveg" + " új" + "abb", stored as "régi szöveg újabb".
            typing = {{u"feljegyzes"_s, u" új"_s, u"abb"_s, true}};
        } else if (dialog == u"customer data"_s) {
            shown = std::make_unique<Tmegrendelo_modositas>(quoteId);
            // The address has no `end`: on arrival its loaded text is selected, so "Pécs" replaces
            // it. The phone is replaced likewise, by "06", and completed to "06-1" after the
            // switch.
            typing = {{u"megrendelo_neve"_s, u" Jr"_s, QString(), true},
                      {u"cime"_s, u"Pécs"_s, QString()},
                      {u"telefonszama"_s, u"06"_s, u"-1"_s}};
        } else if (dialog == u"password"_s) {
            shown = std::make_unique<Tfelhasznalo_bevitel>(u"1"_s);
            // The second input reads "tit" at the switch and "titok" at the end; were anything
            // lost, the two would differ and the save would be refused.
            typing = {{u"pwd"_s, u"titok"_s, QString()}, {u"pwd_2x"_s, u"tit"_s, u"ok"_s}};
        } else {
            shown = std::make_unique<Tviszonteladoi_rendelesszam_hozzarendelese>(quoteId);
            typing = {{u"rendeleszam"_s, u"X-1"_s, u"2"_s}};
        }
        TActivations activations(shown.get());
        QVERIFY(Exec(*shown, [&] {
            for (int i = 0; i < typing.size(); ++i) {
                if (i > 0)
                    PressEnter();
                // Checked before typing, because the text then goes to whatever has the focus and
                // not to an input looked up by name.
                QCOMPARE(Focused(shown.get()), typing.at(i).input);
                if (typing.at(i).end)
                    PressKey(Qt::Key_End);
                TypeInto(QApplication::focusWidget(), typing.at(i).before);
            }
            const QString last = typing.last().input;
            // The contents of all inputs at the moment of the switch, read from the dialog, so
            // loaded text that was added to is included.
            const QStringList before = [&] {
                QStringList texts;
                for (const Typing& t : typing)
                    texts << Edit(shown.get(), t.input)->text();
                return texts;
            }();
            // Taken right before the switch, so the check afterwards does not depend on how many
            // activations opening the dialog caused.
            const int steps = activations.steps;

            if (otherWindow) {
                // Another top-level window stands for the other program.
                QWidget other;
                other.resize(200, 100);
                QVERIFY(W58Test::ShowAndActivate(&other));
                // Without this the test could pass over a switch that never took place.
                QVERIFY(!shown->isActiveWindow());
                QVERIFY(W58Test::ShowAndActivate(shown.get()));
            } else {
                // sendEvent delivers directly, so the step has run when the call returns. This way
                // the dialog's reaction is tested without depending on how the window system hands
                // out activation.
                QEvent deactivate(QEvent::WindowDeactivate);
                QApplication::sendEvent(shown.get(), &deactivate);
                QEvent activate(QEvent::WindowActivate);
                QApplication::sendEvent(shown.get(), &activate);
            }
            QCOMPARE(activations.steps, steps + 1); // it was activated anew

            for (int i = 0; i < typing.size(); ++i)
                QCOMPARE(Edit(shown.get(), typing.at(i).input)->text(), before.at(i));
            QCOMPARE(Focused(shown.get()), last);
            // Goes to the focused input as a user's typing would. If the activation had selected
            // the text again, "-1" would replace "06" instead of completing it to "06-1", and the
            // stored value would give it away.
            TypeInto(QApplication::focusWidget(), typing.last().after);
            // The reseller dialog's save button has another object name than those of the other
            // dialogs.
            Button(shown.get(), dialog == u"reseller number"_s ? u"btn_rogzitem"_s : u"btn_rogzites"_s)
                ->click();
        }));

        if (dialog == u"new note"_s) {
            const QString id =
                DB_DatabaseFunctions::SelectValues(u"max(feljegyzes_id)"_s, u"w58_feljegyzesek"_s).value(0);
            QCOMPARE(IFACE_BASE_w58::Get<Ttable_w58_feljegyzesek>(id)->feljegyzes, u"félig kész"_s);
        } else if (dialog == u"edited note"_s) {
            QCOMPARE(IFACE_BASE_w58::Get<Ttable_w58_feljegyzesek>(noteId)->feljegyzes,
                     u"régi szöveg újabb"_s);
        } else if (dialog == u"customer data"_s) {
            const Ttable_w58_arajanlat quote = Quote(quoteId);
            QCOMPARE(quote.megrendelo_neve, u"Régi Vevő Jr"_s);
            QCOMPARE(quote.megrendelo_cime, u"Pécs"_s);
            QCOMPARE(quote.megrendelo_telefonszama, u"06-1"_s);
        } else if (dialog == u"password"_s) {
            // The text cannot be read back, so the digest of the complete password is compared.
            QCOMPARE(User(u"1"_s).pwd, CN_CommonFunctions::PasswordDigest(u"titok"_s));
        } else {
            QCOMPARE(Quote(quoteId).rendelesszam, u"X-12"_s);
        }
    }

    // ---- Limits -------------------------------------------------------------------------

    void inputLimits_data()
    {
        // The number picks the dialog in the switch of inputLimits: 0 new quote, 1 customer data,
        // 2 reseller number, 3 note, 4 password.
        QTest::addColumn<int>("dialog");
        QTest::addColumn<QString>("input");
        QTest::addColumn<int>("limit");
        QTest::newRow("new quote name") << 0 << u"megrendelo_neve"_s << 50;
        QTest::newRow("new quote phone") << 0 << u"megrendelo_telefonszama"_s << 50;
        QTest::newRow("customer name") << 1 << u"megrendelo_neve"_s << 50;
        QTest::newRow("customer address") << 1 << u"cime"_s << 50;
        QTest::newRow("customer phone") << 1 << u"telefonszama"_s << 50;
        QTest::newRow("reseller number") << 2 << u"rendeleszam"_s << 10;
        QTest::newRow("note") << 3 << u"feljegyzes"_s << 200;
        QTest::newRow("password") << 4 << u"pwd"_s << 20;
        QTest::newRow("password again") << 4 << u"pwd_2x"_s << 20;
    }

    void inputLimits()
    {
        QFETCH(int, dialog);
        QFETCH(QString, input);
        QFETCH(int, limit);
        const QString id = StoredQuote();
        std::unique_ptr<QDialog> shown;
        switch (dialog) {
        case 0:
            shown = std::make_unique<Tarajanlat_indulas>();
            break;
        case 1:
            shown = std::make_unique<Tmegrendelo_modositas>(id);
            break;
        case 2:
            shown = std::make_unique<Tviszonteladoi_rendelesszam_hozzarendelese>(id);
            break;
        case 3:
            shown = std::make_unique<Tfeljegyzes_bevitel>(Tfeljegyzes_bevitel::Mode::New, QString());
            break;
        default:
            shown = std::make_unique<Tfelhasznalo_bevitel>(u"1"_s);
            break;
        }
        QVERIFY(Exec(*shown, [&] {
            auto* edit = Edit(shown.get(), input);
            // Loaded text would take up room: "R-77" alone uses 4 of the 10 characters of the
            // reseller number.
            edit->clear();
            // Five characters too many. With a limit of 10, 15 are typed and the first 10 must
            // remain: the surplus is dropped without a message, as none is expected here.
            TypeInto(edit, QString(limit + 5, u'x'));
            QCOMPARE(edit->text(), QString(limit, u'x'));
            // Closes the dialog without saving, whichever of the five it is, so no button name is
            // needed.
            shown->reject();
        }));
    }

    // A stored text longer than the input's limit is shown whole and saved whole.
    void longerStoredTextIsKept()
    {
        // 60 characters against the usual limit of 50. A QLineEdit cuts a text set from code down
        // to its maximum length, so the dialog has to make room for this value or the next save
        // would shorten the stored name.
        const QString longName = QString(60, u'n');
        const QString id = StoredQuote(longName);
        Tmegrendelo_modositas dialog(id);
        QVERIFY(Exec(dialog, [&] {
            QCOMPARE(Edit(&dialog, u"megrendelo_neve"_s)->text(), longName);
            // The address fits, so its limit stays at 50: the room is made for the one input that
            // needs it, not for the whole dialog.
            QCOMPARE(Edit(&dialog, u"cime"_s)->maxLength(), 50);
            Button(&dialog, u"btn_rogzites"_s)->click();
        }));
        QCOMPARE(Quote(id).megrendelo_neve, longName);
    }

    // ---- Looks --------------------------------------------------------------------------

    void newQuoteLooks()
    {
        Tarajanlat_indulas dialog;
        QVERIFY(Exec(dialog, [&] {
            auto* next = Button(&dialog, u"btn_tovabb"_s);
            QCOMPARE(next->text(), u"TOVÁBB >>>"_s);
            QCOMPARE(next->Color(), QColor(255, 255, 0));
            QCOMPARE(dialog.palette().color(QPalette::Window), QColor(Qt::white));
            const QRect screen = dialog.screen()->availableGeometry();
            // Centres of rectangles are rounded to whole pixels, so an even and an odd width can
            // differ by one although the dialog is centred.
            QVERIFY(qAbs(dialog.frameGeometry().center().x() - screen.center().x()) <= 1);
            TypeInto(Edit(&dialog, u"megrendelo_neve"_s), u"Kiss Péter"_s);
            W58Test::SaveScreenshot(&dialog, u"shell_dialogs_new_quote"_s);
            dialog.reject();
        }));
    }
};

// Supplies main with a QApplication, which widgets need. The .moc include after it is required
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(ShellDialogsTest)
#include "test_shell_dialogs.moc"
