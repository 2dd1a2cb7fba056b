// The keyboard navigation of the entry windows: tags from the tab order, Enter and the arrows
// between inputs, Esc, and the small form helpers.
#include "CN_CommonFormFunctions.h"
#include "WidgetHelpers.h"
#include "ZelkaComboBox.h"
#include "ZelkaLabeledEdit.h"

#include <QCheckBox>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

using namespace w58::common;

using namespace Qt::StringLiterals;
using namespace CN_CommonFunctions;
using W58Test::ShowAndActivate;

namespace {

// Builds small entry dialogs, presses real keys in them and checks which input has the focus
// afterwards. NewForm makes the dialog and Add its named children; the tests find widgets by these
// object names, and Focused reports them. Tags are written by TagsFromTabOrder, called directly or
// when a window with TEntryKeys is activated, so a test that wants other tags changes them after
// ShowAndActivate. The remaining tests cover Esc, actions bound with OnEnter, keys pressed in
// another window, and the helpers for caret and status panel, which need no form.
template <class T> T* Add(QWidget* parent, const QString& name)
{
    auto* w = new T(parent);
    w->setObjectName(name);
    // A widget goes into a layout only if its parent already has one, so a panel needs its
    // QVBoxLayout before inputs are added to it.
    if (parent->layout())
        parent->layout()->addWidget(w);
    return w;
}

} // namespace

// Qt Test runs the private slots in turn and fills the QFETCH variables of a slot from the _data
// slot of the same name.
class FormNavigationTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<QDialog> m_form;

    // Replaces the dialog held by m_form, which stays the owner: the pointer returned is valid
    // until cleanup or the next call. The layout is installed at once so that Add can use it.
    QDialog* NewForm()
    {
        m_form = std::make_unique<QDialog>();
        new QVBoxLayout(m_form.get());
        return m_form.get();
    }

    // Asks the form for its own focus widget, not the application for its active one, so the
    // answer also holds while another window is active. An empty string means that no child has
    // the focus.
    QString Focused() const
    {
        return m_form->focusWidget() ? m_form->focusWidget()->objectName() : QString();
    }

private slots:
    // Runs after each test and each data row, also when a check has failed, so no dialog is left
    // over to take the keys of the next one.
    void cleanup() { m_form.reset(); }

    // Tags are places in the parent's tab order; labels take none, panels with inputs do.
    void tagsFromTabOrder()
    {
        QDialog* form = NewForm();
        Add<QLabel>(form, u"cim"_s)->setText(u"Név:"_s);
        auto* name = Add<TZelkaLabeledEdit>(form, u"nev"_s);
        auto* plain = Add<QLineEdit>(form, u"telefon"_s);
        auto* combo = Add<QComboBox>(form, u"tipus"_s);
        auto* check = Add<QCheckBox>(form, u"sajat"_s);
        auto* zelkaCombo = Add<TZelkaComboBox>(form, u"szin"_s);
        auto* labeled = Add<TLabeledEdit>(form, u"megjegyzes"_s);
        auto* panel = Add<QFrame>(form, u"panel"_s);
        auto* inner = new QLineEdit(panel);
        auto* button = Add<QPushButton>(form, u"btn_rogzites"_s);
        // Puts combo directly behind check: the chain runs nev, telefon, sajat, tipus, which gives
        // check 2 and combo 3.
        QWidget::setTabOrder(check, combo); // the Tab chain decides, not the creation order

        TagsFromTabOrder(form);
        QCOMPARE(Tag(name), 0);
        QCOMPARE(Tag(plain), 1);
        QCOMPARE(Tag(check), 2);
        QCOMPARE(Tag(combo), 3);
        // The place is counted even where no tag is written: TabOrder gives 4 while Tag reads 0. A
        // widget without a tag therefore looks the same as one whose tag is 0.
        QCOMPARE(TabOrder(zelkaCombo), 4);
        QCOMPARE(Tag(zelkaCombo), 0); // not one of the classes that take tags
        QCOMPARE(TabOrder(labeled), 5);
        QCOMPARE(Tag(labeled), 0);
        // The panel takes one place among its siblings, 6, and its input is counted inside the
        // panel from 0, so the button follows with 7.
        QCOMPARE(TabOrder(panel), 6);
        QCOMPARE(Tag(inner), 0); // first in its panel
        QCOMPARE(TabOrder(button), 7);
    }

    // A row names the form to build, the input to start from, the key and the input expected to
    // have the focus afterwards. Rows with the same from and to expect the key to move nothing.
    void navigation_data()
    {
        QTest::addColumn<QString>("case_");
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("to");
        QTest::newRow("down to the next") << u"three"_s << u"a"_s << int(Qt::Key_Down) << u"b"_s;
        QTest::newRow("enter to the next") << u"three"_s << u"b"_s << int(Qt::Key_Return) << u"c"_s;
        QTest::newRow("keypad enter") << u"three"_s << u"a"_s << int(Qt::Key_Enter) << u"b"_s;
        QTest::newRow("up to the previous") << u"three"_s << u"c"_s << int(Qt::Key_Up) << u"b"_s;
        QTest::newRow("up in the first stays") << u"three"_s << u"a"_s << int(Qt::Key_Up) << u"a"_s;
        QTest::newRow("down in the last stays") << u"three"_s << u"c"_s << int(Qt::Key_Down) << u"c"_s;
        QTest::newRow("enter in the last stays") << u"three"_s << u"c"_s << int(Qt::Key_Return) << u"c"_s;
        // b holds tag 1 but cannot take the focus, and c with tag 2 is not tried in its place, so
        // the focus stays in a.
        QTest::newRow("disabled next: stays") << u"disabled"_s << u"a"_s << int(Qt::Key_Return) << u"a"_s;
        QTest::newRow("hidden next: stays") << u"hidden"_s << u"a"_s << int(Qt::Key_Return) << u"a"_s;
        QTest::newRow("hidden panel: stays") << u"hidden panel"_s << u"a"_s << int(Qt::Key_Return) << u"a"_s;
        QTest::newRow("same tag, first hidden") << u"same tag"_s << u"a"_s << int(Qt::Key_Return) << u"c"_s;
        // From tag 0 only tag 1 is looked for. The combo box is passed over although it was given
        // that tag, and c has 2, so there is nowhere to go.
        QTest::newRow("combo box never reached")
            << u"zelka combo"_s << u"a"_s << int(Qt::Key_Return) << u"a"_s;
        QTest::newRow("labelled edit without tag") << u"labeled"_s << u"a"_s << int(Qt::Key_Return) << u"a"_s;
        QTest::newRow("labelled edit with its tag")
            << u"labeled tagged"_s << u"a"_s << int(Qt::Key_Return) << u"b"_s;
        QTest::newRow("plain edits, combo, check box")
            << u"plain"_s << u"a"_s << int(Qt::Key_Return) << u"b"_s;
        QTest::newRow("from a check box") << u"plain"_s << u"c"_s << int(Qt::Key_Down) << u"d"_s;
        QTest::newRow("enter from a combo box") << u"plain"_s << u"b"_s << int(Qt::Key_Return) << u"c"_s;
    }

    // Driven through the window's own key binding, as the user presses the keys.
    void navigation()
    {
        QFETCH(QString, case_);
        QFETCH(QString, from);
        QFETCH(int, key);
        QFETCH(QString, to);
        QDialog* form = NewForm();
        // Set only in the branches whose cases change b after activation; it stays null for the
        // plain, zelka combo and hidden panel forms.
        QWidget* b = nullptr;
        Add<TZelkaLabeledEdit>(form, u"a"_s);
        if (case_ == u"plain"_s) {
            Add<QComboBox>(form, u"b"_s)->addItems({u"egy"_s, u"kettő"_s});
            Add<QCheckBox>(form, u"c"_s);
            Add<QLineEdit>(form, u"d"_s);
        } else if (case_ == u"zelka combo"_s) {
            SetTag(Add<TZelkaComboBox>(form, u"b"_s), 1); // even with the right tag
            Add<TZelkaLabeledEdit>(form, u"c"_s);
        } else if (case_.startsWith(u"labeled"_s)) {
            b = Add<TLabeledEdit>(form, u"b"_s);
            Add<TZelkaLabeledEdit>(form, u"c"_s);
        } else if (case_ == u"hidden panel"_s) {
            auto* panel = Add<QFrame>(form, u"panel"_s);
            new QVBoxLayout(panel);
            Add<QLineEdit>(panel, u"b"_s);
            auto* c = Add<QLineEdit>(panel, u"c"_s);
            panel->hide();
            SetTag(c, 1); // reached only through a visible parent
        } else {
            b = Add<TZelkaLabeledEdit>(form, u"b"_s);
            Add<TZelkaLabeledEdit>(form, u"c"_s);
        }
        new TEntryKeys(form); // tags from the tab order on activation
        // The changes below must come after this call, because activation writes the tags: a 1
        // given to c earlier would become 2 again.
        QVERIFY(ShowAndActivate(form));

        if (case_ == u"disabled"_s)
            b->setEnabled(false);
        if (case_ == u"hidden"_s)
            b->hide();
        if (case_ == u"same tag"_s) {
            SetTag(form->findChild<QWidget*>(u"c"_s), 1);
            b->hide();
        }
        if (case_ == u"labeled tagged"_s)
            SetTag(b, 1); // the window's own doing
        if (case_ == u"hidden panel"_s)
            QCOMPARE(Tag(form->findChild<QWidget*>(u"panel"_s)->findChild<QWidget*>(u"b"_s)), 0);
        else
            QCOMPARE(Tag(form->findChild<QWidget*>(u"a"_s)), 0);

        form->findChild<QWidget*>(from)->setFocus();
        W58Test::PressKey(Qt::Key(key));
        QCOMPARE(Focused(), to);
        // Neither Enter nor an arrow may close the dialog, wherever the focus ends up.
        QVERIFY(form->isVisible());
    }

    // Two panels whose inputs share tab orders: the first one in creation order wins.
    void samTabOrderInTwoPanels()
    {
        QDialog* form = NewForm();
        // First index the panel, second the input, named p1e1 to p2e2. Tags start again from 0 in
        // each panel, so both second inputs carry 1.
        QLineEdit* inputs[2][2];
        for (int p = 0; p < 2; ++p) {
            auto* panel = Add<QFrame>(form, u"panel%1"_s.arg(p + 1));
            new QVBoxLayout(panel);
            for (int i = 0; i < 2; ++i)
                inputs[p][i] = Add<TZelkaLabeledEdit>(panel, u"p%1e%2"_s.arg(p + 1).arg(i + 1));
        }
        QVERIFY(ShowAndActivate(form));
        TagsFromTabOrder(form);
        QCOMPARE(Tag(inputs[0][1]), 1);
        QCOMPARE(Tag(inputs[1][1]), 1);
        inputs[1][0]->setFocus();
        QVERIFY(FocusNextByTag(form));
        // From p2e1 with tag 0 the search is for tag 1. It finds p1e2 before the neighbour p2e2,
        // so the focus leaves its panel.
        QCOMPARE(Focused(), u"p1e2"_s);
    }

    // The dialog is never shown and no child is given the focus, so there is no tag to count from:
    // both calls must return false and must not pick an input themselves.
    void nothingFocusedDoesNothing()
    {
        QDialog* form = NewForm();
        Add<TZelkaLabeledEdit>(form, u"a"_s);
        Add<TZelkaLabeledEdit>(form, u"b"_s);
        TagsFromTabOrder(form);
        QVERIFY(!form->focusWidget());
        QVERIFY(!FocusNextByTag(form));
        QVERIFY(!FocusPreviousByTag(form));
        QVERIFY(!form->focusWidget());
    }

    // The keys are bound before the controls exist (a dialog's base class does so): the controls
    // made later, and a panel put into the form with its inputs, are reached all the same.
    void controlsMadeAfterTheKeys()
    {
        QDialog* form = NewForm();
        auto* keys = new TEntryKeys(form);
        auto* a = Add<TZelkaLabeledEdit>(form, u"a"_s);
        Add<TZelkaLabeledEdit>(form, u"b"_s);
        // Made without a parent; addWidget below hands it to the form together with the input it
        // already contains.
        auto* panel = new QFrame;
        new QVBoxLayout(panel);
        auto* inner = Add<TZelkaLabeledEdit>(panel, u"p"_s);
        form->layout()->addWidget(panel);
        QStringList entered;
        // Notes where the focus is at the moment the action runs. The list is captured by
        // reference, so keys may be pressed only while it exists.
        keys->OnEnter(inner, [&] { entered << Focused(); });
        QVERIFY(ShowAndActivate(form));
        a->setFocus();
        W58Test::PressEnter();
        QCOMPARE(Focused(), u"b"_s);
        inner->setFocus();
        W58Test::PressEnter(); // tag 0 in its panel: on to the form's tag 1, then its own action
        // One entry shows that Enter in a did not run this action, and its value b that the move
        // came before the action.
        QCOMPARE(entered, QStringList{u"b"_s});
    }

    void escapeClosesWithoutSaving()
    {
        QDialog* form = NewForm();
        auto* edit = Add<TZelkaLabeledEdit>(form, u"a"_s);
        new TEntryKeys(form);
        QVERIFY(ShowAndActivate(form));
        edit->setFocus();
        // Both spies are needed: a window that is no longer visible does not tell whether it was
        // rejected or accepted.
        QSignalSpy rejected(form, &QDialog::rejected);
        QSignalSpy accepted(form, &QDialog::accepted);
        W58Test::PressKey(Qt::Key_Escape);
        QCOMPARE(rejected.count(), 1);
        QCOMPARE(accepted.count(), 0);
        QVERIFY(!form->isVisible());
    }

    void noEscapeKey()
    {
        QDialog* form = NewForm();
        auto* edit = Add<TZelkaLabeledEdit>(form, u"rendeleszam"_s);
        // The flags ask for navigation and tags only. Esc must then do nothing at all, not fall
        // through to QDialog, which would reject.
        new TEntryKeys(form, TEntryKeys::Navigation | TEntryKeys::TagsOnActivate);
        QVERIFY(ShowAndActivate(form));
        edit->setFocus();
        W58Test::PressKey(Qt::Key_Escape);
        QVERIFY(form->isVisible()); // a plain QDialog would have closed
    }

    // The last input's own Enter runs after the move; Enter never reaches the default button.
    void enterActionsAndButtons()
    {
        QDialog* form = NewForm();
        auto* pwd = Add<TZelkaLabeledEdit>(form, u"pwd"_s);
        auto* pwd2 = Add<TZelkaLabeledEdit>(form, u"pwd_2x"_s);
        auto* save = Add<QPushButton>(form, u"btn_rogzites"_s);
        // QDialog clicks its default button on Enter, so the spy would count a save if an Enter
        // from an input got through.
        save->setDefault(true);
        QSignalSpy saves(save, &QPushButton::clicked);
        auto* keys = new TEntryKeys(form);
        QStringList order;
        keys->OnEnter(pwd, [&] { order << u"pwd: focus on "_s + Focused(); });
        // This action carries the focus from the last input to the button without pressing it.
        keys->OnEnter(pwd2, [&] { save->setFocus(); });
        QVERIFY(ShowAndActivate(form));

        pwd->setFocus();
        W58Test::PressEnter();
        QCOMPARE(order, QStringList{u"pwd: focus on pwd_2x"_s});
        QCOMPARE(Focused(), u"pwd_2x"_s);
        W58Test::PressEnter();
        QCOMPARE(Focused(), u"btn_rogzites"_s);
        QCOMPARE(saves.count(), 0);
        W58Test::PressEnter(); // on the button: pressed
        QCOMPARE(saves.count(), 1);
        QVERIFY(form->isVisible());
    }

    void arrowsInAComboBoxChooseEntries()
    {
        QDialog* form = NewForm();
        Add<TZelkaLabeledEdit>(form, u"a"_s);
        auto* combo = Add<QComboBox>(form, u"b"_s);
        // Filling an empty combo box makes its first entry current, so index 1 below is one step
        // down from 0.
        combo->addItems({u"egy"_s, u"kettő"_s, u"három"_s});
        Add<TZelkaLabeledEdit>(form, u"c"_s);
        new TEntryKeys(form);
        QVERIFY(ShowAndActivate(form));
        combo->setFocus();
        W58Test::PressKey(Qt::Key_Down);
        QCOMPARE(Focused(), u"b"_s);
        QCOMPARE(combo->currentIndex(), 1);
    }

    // Keys of another window (a question over the form) are not the form's.
    void keysOfOtherWindowsPass()
    {
        QDialog* form = NewForm();
        auto* a = Add<TZelkaLabeledEdit>(form, u"a"_s);
        Add<TZelkaLabeledEdit>(form, u"b"_s);
        new TEntryKeys(form);
        QVERIFY(ShowAndActivate(form));
        a->setFocus();
        // Without a parent this is a window of its own. If the form took its keys, Esc would close
        // the form and Down would move from a to b.
        QWidget other;
        auto* edit = new QLineEdit(&other);
        QVERIFY(ShowAndActivate(&other));
        edit->setFocus();
        W58Test::PressKey(Qt::Key_Escape);
        W58Test::PressKey(Qt::Key_Down);
        QVERIFY(form->isVisible());
        QCOMPARE(Focused(), u"a"_s);
    }

    void caretToEnd()
    {
        QLineEdit edit(u"Kovács János"_s);
        edit.selectAll();
        edit.setCursorPosition(3);
        CaretToEnd(&edit);
        // Six letters, a blank and five letters make 12 characters, so position 12 is behind the
        // last one.
        QCOMPARE(edit.cursorPosition(), 12);
        QVERIFY(!edit.hasSelectedText());
    }

    void statusPanel()
    {
        QLabel panel;
        ShowStatusPanel(&panel, true, u"Módosítás"_s, u"Új tétel"_s);
        QCOMPARE(panel.text(), u"Módosítás"_s);
        QCOMPARE(panel.palette().color(QPalette::Window), QColor(0, 128, 0));
        // A label placed in a form paints its Window colour only with this switched on.
        QVERIFY(panel.autoFillBackground());
        // Called on the same panel, so both the text and the colour of the first call must be
        // replaced.
        ShowStatusPanel(&panel, false, u"Módosítás"_s, u"Új tétel"_s);
        QCOMPARE(panel.text(), u"Új tétel"_s);
        QCOMPARE(panel.palette().color(QPalette::Window), QColor(0, 0, 255));
    }
};

// Supplies main with a QApplication, which widgets require. The moc file is included below because
// the class with Q_OBJECT is defined in this source file.
QTEST_MAIN(FormNavigationTest)
#include "test_form_navigation.moc"
