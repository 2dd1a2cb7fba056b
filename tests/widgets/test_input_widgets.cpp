// The labelled edit, the combo box and the button, driven with real keys, focus and mouse.
#include "CN_CommonFormFunctions.h"
#include "CN_CommonFunctions.h"
#include "ModalDriver.h"
#include "TMessageDialog.h"
#include "WidgetHelpers.h"
#include "ZelkaButton.h"
#include "ZelkaComboBox.h"
#include "ZelkaLabeledEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QEnterEvent>
#include <QFormLayout>
#include <QImage>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace w58::common;

using namespace Qt::StringLiterals;
using W58Test::ShowAndActivate;

// Shows the labelled edit, the combo box and the button in small windows, sends them key, focus,
// mouse and clipboard events, and compares text, colours, geometry and drawn pixels. Many tests of
// the edit are a pair, a _data slot with rows and a slot that fetches them, and start from
// MakeForm, which leaves m_edit focused and m_other ready to take the focus away. Much depends on
// that focus, since some rules act only when the edit is left. Tests share m_form and the default
// locale, and cleanup puts both back after each row.
Q_DECLARE_METATYPE(TInputStyle)

namespace {

// The no-break space, expected between the thousands in Hungarian numbers; an ordinary blank would
// not compare equal.
const QChar Nbsp(0x00A0);

// Named outright instead of taken from the system, so the expected texts do not depend on the
// settings of the machine.
QLocale Hungarian()
{
    return QLocale(QLocale::Hungarian, QLocale::Hungary);
}

// The box of the pixels of one colour in an image (empty when there is none).
QRect PixelsOf(const QImage& image, const QColor& color)
{
    // A default QRect is null, and uniting it with another gives the other, so the first matching
    // pixel starts the box and later ones widen it.
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // The match is exact: pixels blended at the edge of a smoothed letter do not count, so
            // a text box covers only its full-coloured ink.
            if (image.pixel(x, y) == color.rgb())
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

} // namespace

class InputWidgetsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<QWidget> m_form;
    // Both inputs belong to m_form and are valid only while it lives. cleanup does not set them to
    // null, so a test must make its form before using them.
    TZelkaLabeledEdit* m_edit = nullptr;
    QLineEdit* m_other = nullptr;

    // A form with the edit under test and a second input to leave it for.
    void MakeForm(TInputStyle style)
    {
        m_form = std::make_unique<QWidget>();
        m_form->resize(400, 300);
        m_edit = new TZelkaLabeledEdit(m_form.get());
        m_edit->SetInputStyle(style);
        // The form has no layout, so the edit stays where it is put and its label can be placed
        // around it.
        m_edit->setGeometry(100, 40, 150, 24);
        m_other = new QLineEdit(m_form.get());
        m_other->setGeometry(100, 120, 150, 24);
        QVERIFY(ShowAndActivate(m_form.get()));
        // Tests therefore begin with the edit already entered: typing works at once, and rules
        // that act on leaving have not run yet.
        m_edit->setFocus(Qt::OtherFocusReason);
        QVERIFY(m_edit->hasFocus());
    }

private slots:
    void cleanup()
    {
        m_form.reset();
        // Some tests change the default locale for the whole process; without this the next test
        // would format numbers by the last one set.
        QLocale::setDefault(QLocale::c());
    }

    // A row gives the style, a text set by the program, the keys typed after it and the text
    // expected in the end.
    void keyRules_data()
    {
        QTest::addColumn<TInputStyle>("style");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("keys"); // \b is Backspace
        QTest::addColumn<QString>("shown");

        QTest::newRow("float: comma after 12") << isFloat << u"12"_s << u","_s << u"12,"_s;
        QTest::newRow("float: point after comma") << isFloat << u"12,"_s << u"."_s << u"12,"_s;
        QTest::newRow("float: minus after 12,") << isFloat << u"12,"_s << u"-"_s << u"12,"_s;
        QTest::newRow("float: comma after point") << isFloat << u"1.5"_s << u","_s << u"1.5"_s;
        // The second point is refused but the 6 behind it still goes in, so 1.5 becomes 1.56: a
        // refused key does not stop the ones after it.
        QTest::newRow("float: second point") << isFloat << u"1.5"_s << u".6"_s << u"1.56"_s;
        QTest::newRow("float: minus first") << isFloat << QString() << u"-5.25"_s << u"-5.25"_s;
        // A decimal mark needs something before it; neither comma nor point may open the number.
        QTest::newRow("float: comma first") << isFloat << QString() << u","_s << QString();
        QTest::newRow("float: point first") << isFloat << QString() << u"."_s << QString();
        QTest::newRow("float: letters and blank") << isFloat << QString() << u"a5 b+"_s << u"5"_s;
        QTest::newRow("float: backspace") << isFloat << u"12"_s << u"\b"_s << u"1"_s;
        // The rule looks at the present text, not at the keys typed before: once Backspace has
        // removed the comma, 1 takes a point and then the 5.
        QTest::newRow("float: mark again after backspace") << isFloat << u"1,"_s << u"\b.5"_s << u"1.5"_s;
        // The x is dropped, and so is the point because a comma is already there, which leaves
        // -5,5. The second decimal is not filled in while typing.
        QTest::newRow("two decimals: same rules")
            << isFloat_2_decimals << QString() << u"-5,x.5"_s << u"-5,5"_s;
        QTest::newRow("integer: only digits") << isInteger << QString() << u"a-.,5 7"_s << u"57"_s;
        QTest::newRow("integer: backspace") << isInteger << u"123"_s << u"\b"_s << u"12"_s;
        QTest::newRow("currency: only digits") << isCurrency << QString() << u"x-,5"_s << u"5"_s;
        QTest::newRow("text: everything") << isText << QString() << u"a-,.x"_s << u"a-,.x"_s;
    }

    void keyRules()
    {
        QFETCH(TInputStyle, style);
        QFETCH(QString, start);
        QFETCH(QString, keys);
        QFETCH(QString, shown);
        MakeForm(style);
        // The edit has the focus here, so in the two-decimals style the start text is not
        // normalised before the keys arrive.
        m_edit->setText(start);
        QTest::keyClicks(m_edit, keys);
        QCOMPARE(m_edit->text(), shown);
    }

    // Enter passes in every style (the windows bind it); refused keys reach nobody.
    void enterPassesRefusedKeysAreSwallowed_data()
    {
        QTest::addColumn<TInputStyle>("style");
        // The style's number goes into the row name, which keeps the names distinct and shows in a
        // failure which style it was.
        for (const TInputStyle style : {isText, isInteger, isFloat, isFloat_2_decimals, isCurrency})
            QTest::addRow("style %d", int(style)) << style;
    }

    void enterPassesRefusedKeysAreSwallowed()
    {
        QFETCH(TInputStyle, style);
        MakeForm(style);
        QSignalSpy returns(m_edit, &QLineEdit::returnPressed);
        QTest::keyClick(m_edit, Qt::Key_Return);
        // The keypad key has a code of its own, so it is checked beside Return; the count of 2
        // needs both.
        QTest::keyClick(m_edit, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(returns.count(), 2);

        QKeyEvent letter(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, u"x"_s);
        // Sent as an event object so that its accepted flag can be read afterwards. A key press
        // left unaccepted would go on to the parent widget.
        QApplication::sendEvent(m_edit, &letter);
        QCOMPARE(letter.isAccepted(), true); // typed (isText) or swallowed, never passed on
        QCOMPARE(m_edit->text(), style == isText ? u"x"_s : QString());
    }

    void pasteGoesThroughTheRules_data()
    {
        QTest::addColumn<TInputStyle>("style");
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("shown");
        // The clipboard is filtered as if typed: 1, the a dropped, 2, comma, 3, the point dropped
        // as a second mark, 4, which gives 12,34.
        QTest::newRow("float") << isFloat << u"1a2,3.4"_s << u"12,34"_s;
        QTest::newRow("integer") << isInteger << u"-12 a3\n"_s << u"123"_s;
        QTest::newRow("text") << isText << u"1a2,3.4"_s << u"1a2,3.4"_s;
    }

    void pasteGoesThroughTheRules()
    {
        QFETCH(TInputStyle, style);
        QFETCH(QString, clipboard);
        QFETCH(QString, shown);
        MakeForm(style);
        QGuiApplication::clipboard()->setText(clipboard);
        // Pasted with the key combination and not by calling a method, so the edit's own key
        // handling is part of the test.
        QTest::keyClick(m_edit, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(m_edit->text(), shown);
    }

    // Half of a character outside the basic plane has no stored form: a key or a paste that would
    // leave one in the text is refused whole. Whole characters of any plane, a byte-order mark
    // among them, go in.
    void textTheStoresCannotKeepIsRefused_data()
    {
        QTest::addColumn<bool>("paste");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // The two halves of the emoji used in the second row: valid together in this order, and
        // not storable alone or reversed.
        const QChar high(0xD83D), low(0xDE00);
        QTest::newRow("key: high surrogate alone") << false << QString(high) << u"Bükk"_s;
        QTest::newRow("key: emoji") << false << u"😀"_s << u"Bükk😀"_s;
        // The harmless x and y are refused along with the half between them; a paste is not
        // trimmed to its valid part, unlike the number styles, which drop single characters.
        QTest::newRow("paste: lone surrogate inside") << true << u"x"_s + high + u"y"_s << u"Bükk"_s;
        QTest::newRow("paste: pair in the wrong order") << true << QString(low) + high << u"Bükk"_s;
        QTest::newRow("paste: mark, accents, emoji")
            << true << u"\uFEFFtölgy 🪵 𝔄"_s << u"Bükk\uFEFFtölgy 🪵 𝔄"_s;
    }

    void textTheStoresCannotKeepIsRefused()
    {
        QFETCH(bool, paste);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        // Ties the rule to Qt's own check: a text is storable exactly when it is valid UTF-16.
        QCOMPARE(ZelkaInputRules::IsStorableText(typed), typed.isValidUtf16());
        MakeForm(isText);
        m_edit->setText(u"Bükk"_s);
        if (paste) {
            QGuiApplication::clipboard()->setText(typed);
            // Makes sure the clipboard returns the text unchanged, lone halves included; otherwise
            // the refusal below would prove nothing.
            QCOMPARE(QGuiApplication::clipboard()->text(), typed);
            QTest::keyClick(m_edit, Qt::Key_V, Qt::ControlModifier);
        } else {
            // One event carries the whole text, so both halves of an emoji arrive together. The
            // key code is 0 because the text alone matters here.
            QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, typed);
            QApplication::sendEvent(m_edit, &key);
        }
        QCOMPARE(m_edit->text(), shown);
    }

    void normalisation_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("normalised");
        // Empty counts as zero in this style, whereas the currency style leaves an empty edit
        // empty.
        QTest::newRow("empty") << QString() << u"0.00"_s;
        QTest::newRow("5") << u"5"_s << u"5.00"_s;
        QTest::newRow("5.") << u"5."_s << u"5.00"_s;
        QTest::newRow("5,5") << u"5,5"_s << u"5.50"_s;
        QTest::newRow("5.1") << u"5.1"_s << u"5.10"_s;
        QTest::newRow("5.123") << u"5.123"_s << u"5.12"_s;
        QTest::newRow("5.128") << u"5.128"_s << u"5.13"_s;
        QTest::newRow("5.101") << u"5.101"_s << u"5.10"_s;
        // 2.125 lies exactly between 2.12 and 2.13 and goes up. The comma is read as the decimal
        // mark and written back as a point.
        QTest::newRow("2,125 half up") << u"2,125"_s << u"2.13"_s;
        QTest::newRow("12.34 stays") << u"12.34"_s << u"12.34"_s;
        QTest::newRow("-3,456") << u"-3,456"_s << u"-3.46"_s;
    }

    // On leaving the edit, and on a text set by the program while the edit has no focus.
    void normalisation()
    {
        QFETCH(QString, typed);
        QFETCH(QString, normalised);
        MakeForm(isFloat_2_decimals);
        QTest::keyClicks(m_edit, typed);
        QCOMPARE(m_edit->text(), typed); // not while typing
        m_other->setFocus(Qt::TabFocusReason);
        QCOMPARE(m_edit->text(), normalised);

        // The focus is in m_other by now, so setText itself normalises: the same input must give
        // the same result without any focus change.
        m_edit->setText(typed);
        QCOMPARE(m_edit->text(), normalised);
    }

    void normalisationWaitsWhileTheEditIsEntered()
    {
        MakeForm(isFloat_2_decimals);
        m_edit->setText(u"5"_s); // the program fills the focused edit
        QCOMPARE(m_edit->text(), u"5"_s);
        // Typed at the end of the 5, which gives 5,2, a text that normalising would visibly change
        // to 5.20.
        QTest::keyClicks(m_edit, u",2"_s);

        // A notice over the window is not leaving the edit: neither colour nor text change.
        W58Test::TModalDriver driver;
        // Both values are read while the notice is open and compared after it has closed, since a
        // failing QCOMPARE inside the handler would return before accept.
        QColor colorMeanwhile;
        QString textMeanwhile;
        // The handler has to be in place before Run opens the notice, which is closed by the
        // accept in it.
        driver.ExpectWindow<TMessageDialog>([&](TMessageDialog* dialog) {
            colorMeanwhile = m_edit->palette().color(QPalette::Base);
            textMeanwhile = m_edit->text();
            dialog->accept();
        });
        QVERIFY2(driver.Run([&] { TMessageDialog::Show(m_form.get(), u"Figyelem!"_s); }),
                 qPrintable(driver.Failures()));
        QCOMPARE(colorMeanwhile, TZelkaLabeledEdit::DefaultActiveColor);
        QCOMPARE(textMeanwhile, u"5,2"_s);
        QVERIFY(ShowAndActivate(m_form.get()));
        QCOMPARE(m_edit->text(), u"5,2"_s);

        // Now the focus really leaves within the window, and only this turns 5,2 into 5.20.
        m_other->setFocus(Qt::MouseFocusReason);
        QCOMPARE(m_edit->text(), u"5.20"_s);
    }

    void currencyWhileTyping_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QStringList>("changes");
        // The fourth digit is the first to need a separator: 1234 becomes 1, a no-break space and
        // 234.
        const QString hu1234 = u"1"_s + Nbsp + u"234"_s;
        QTest::newRow("hu_HU 1234") << Hungarian() << u"1234"_s
                                    << QStringList{u"1"_s, u"12"_s, u"123"_s, hu1234};
        QTest::newRow("C 1234") << QLocale::c() << u"1234"_s
                                << QStringList{u"1"_s, u"12"_s, u"123"_s, u"1,234"_s};
        // Removing the 4 leaves 1 and 23 in two groups; regrouped they are 123, so the separator
        // disappears with the digit.
        QTest::newRow("hu_HU backspace")
            << Hungarian() << u"1234\b"_s << QStringList{u"1"_s, u"12"_s, u"123"_s, hu1234, u"123"_s};
        QTest::newRow("C millions") << QLocale::c() << u"1234567"_s
                                    << QStringList{u"1"_s,      u"12"_s,      u"123"_s,      u"1,234"_s,
                                                   u"12,345"_s, u"123,456"_s, u"1,234,567"_s};
        // "00" is written back as "0": the keystroke reports the unchanged text once.
        QTest::newRow("typed zeros") << Hungarian() << u"0012"_s
                                     << QStringList{u"0"_s, u"0"_s, u"1"_s, u"12"_s};
    }

    // Every change is regrouped before it is reported; the same text again is no change.
    void currencyWhileTyping()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, keys);
        QFETCH(QStringList, changes);
        // The default locale decides which separator is written, so it is set before the edit is
        // made and typed into.
        QLocale::setDefault(locale);
        MakeForm(isCurrency);
        QStringList seen;
        // Connected after MakeForm, so the list holds only the changes caused by typing, each as
        // the slot received it.
        connect(m_edit, &QLineEdit::textChanged, m_edit, [&seen](const QString& text) { seen << text; });
        QTest::keyClicks(m_edit, keys);
        // Joined into one string, so that a failure prints both whole sequences and not just the
        // first entry that differs.
        QCOMPARE(seen.join(u'|'), changes.join(u'|'));
        // Separators are inserted in front of the caret while typing; it must still stand at the
        // end, or the next digit would land inside the number.
        QCOMPARE(m_edit->cursorPosition(), m_edit->text().size());
    }

    void currencySetByTheProgram_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("set");
        QTest::addColumn<QString>("shown");
        const QLocale hu = Hungarian();
        QTest::newRow("hu_HU currency text")
            << hu << u"12"_s + Nbsp + u"346"_s + Nbsp + u"Ft"_s << u"12"_s + Nbsp + u"346"_s;
        // Decimals are rounded to a whole amount, a half upwards: 1234,5 gives 1235, shown with
        // its separator.
        QTest::newRow("hu_HU decimals rounded") << hu << u"1234,5"_s << u"1"_s + Nbsp + u"235"_s;
        // The point is a decimal mark here even though Hungarian writes a comma: 2400.00 is 2400
        // and not 240000.
        QTest::newRow("hu_HU store number") << hu << u"2400.00"_s << u"2"_s + Nbsp + u"400"_s;
        QTest::newRow("hu_HU plain blanks")
            << hu << u"1 000 000"_s << u"1"_s + Nbsp + u"000"_s + Nbsp + u"000"_s;
        QTest::newRow("empty stays") << hu << QString() << QString();
        QTest::newRow("0 stays") << hu << u"0"_s << u"0"_s;
        QTest::newRow("zero amount is 0") << hu << u"0"_s + Nbsp + u"Ft"_s << u"0"_s;
        QTest::newRow("negative") << hu << u"-1234"_s << u"-1"_s + Nbsp + u"234"_s;
        QTest::newRow("C grouped") << QLocale::c() << u"1234.5"_s << u"1,235"_s;
        // In the C locale commas only group, wherever they stand: 12,34,5 is read as 12345 and
        // written as 12,345.
        QTest::newRow("C regrouped") << QLocale::c() << u"12,34,5"_s << u"12,345"_s;
        QTest::newRow("no number stays") << hu << u"abc"_s << u"abc"_s;
    }

    void currencySetByTheProgram()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, set);
        QFETCH(QString, shown);
        QLocale::setDefault(locale);
        MakeForm(isCurrency);
        // The edit is focused at this moment: currency text is regrouped at once, while the
        // two-decimals style waits until the edit is left.
        m_edit->setText(set);
        QCOMPARE(m_edit->text(), shown);
    }

    // The currency text of the conversions shows as the grouped number in either locale.
    void currencyTextOfTheConversions()
    {
        // MakeForm replaces the form of the previous pass, so each locale gets a fresh edit.
        for (const QLocale& locale : {Hungarian(), QLocale::c()}) {
            QLocale::setDefault(locale);
            MakeForm(isCurrency);
            // The text is produced under the same default locale that the edit reads it with.
            // 12345.6 rounds to 12346, and only the group separator differs between the passes.
            m_edit->setText(CN_CommonFunctions::CurrencyText(12345.6L));
            QCOMPARE(m_edit->text(), u"12"_s + locale.groupSeparator() + u"346"_s);
            m_edit->setText(CN_CommonFunctions::CurrencyText(0.0L));
            QCOMPARE(m_edit->text(), u"0"_s);
        }
    }

    void colorsAndSelectionOnEntry()
    {
        MakeForm(isText);
        m_other->setFocus(Qt::OtherFocusReason);
        QCOMPARE(m_edit->palette().color(QPalette::Base), TZelkaLabeledEdit::DefaultInactiveColor);
        QCOMPARE(m_edit->palette().color(QPalette::Text), QColor(Qt::blue));
        QVERIFY(m_edit->font().bold());

        m_edit->setText(u"Kovács"_s);
        // Puts the caret at the start with nothing selected, so the selection found below can only
        // come from entering the edit.
        m_edit->setCursorPosition(0);
        // Shift+Tab leads from the second input back to the edit, an entry by keyboard.
        QTest::keyClick(m_other, Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY(m_edit->hasFocus());
        QCOMPARE(m_edit->palette().color(QPalette::Base), TZelkaLabeledEdit::DefaultActiveColor);
        QCOMPARE(m_edit->selectedText(), u"Kovács"_s);

        // A form's own inactive colour applies at once; the active one on the next entry.
        m_other->setFocus(Qt::OtherFocusReason);
        m_edit->SetInactiveColor(Qt::yellow);
        m_edit->SetActiveColor(Qt::cyan);
        QCOMPARE(m_edit->palette().color(QPalette::Base), QColor(Qt::yellow));
        m_edit->setFocus(Qt::MouseFocusReason);
        QCOMPARE(m_edit->palette().color(QPalette::Base), QColor(Qt::cyan));
    }

    // How the focus reaches the edit decides what typing does to the value it holds: reached by
    // the keyboard or placed there by the window, the value is selected and a typed one replaces
    // it (also where the field is full); a click places the caret where it points; coming back
    // from another window leaves text and caret as they were.
    void typingOverAPreset_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("shown"); // after typing 580
        QTest::newRow("Tab") << u"Tab"_s << u"600"_s << u"580"_s;
        QTest::newRow("Backtab") << u"Backtab"_s << u"600"_s << u"580"_s;
        QTest::newRow("Enter navigation") << u"Enter"_s << u"600"_s << u"580"_s;
        QTest::newRow("down arrow navigation") << u"Down"_s << u"600"_s << u"580"_s;
        // Here the focus is moved by a plain setFocus call, as a window's own code would do it.
        QTest::newRow("set by a handler") << u"handler"_s << u"600"_s << u"580"_s;
        QTest::newRow("first focus of the window") << u"window"_s << u"600"_s << u"580"_s;
        // The field holds three digits: typed at the caret, nothing more goes in.
        QTest::newRow("mouse click") << u"mouse"_s << QString() << u"600"_s;
        QTest::newRow("back from another window") << u"away"_s << QString() << u"600"_s;
    }

    void typingOverAPreset()
    {
        QFETCH(QString, how);
        QFETCH(QString, selected);
        QFETCH(QString, shown);
        // Not made with MakeForm, because that one focuses the edit: here it must stay unentered
        // until the way under test reaches it, and it needs an input on either side.
        m_form = std::make_unique<QWidget>();
        auto* before = new QLineEdit(m_form.get());
        m_edit = new TZelkaLabeledEdit(m_form.get());
        m_edit->SetInputStyle(isInteger);
        // The preset 600 fills the field completely, so a digit can go in only if it replaces
        // something.
        m_edit->setMaxLength(3);
        m_edit->setText(u"600"_s);
        m_other = new QLineEdit(m_form.get());
        auto* layout = new QFormLayout(m_form.get());
        for (QWidget* w : std::initializer_list<QWidget*>{before, m_edit, m_other})
            layout->addRow(w);
        // Set by hand because the flags below leave out the tags on activation. Enter or Down in
        // the first input, tag 1, looks for tag 2 and finds the edit.
        CN_CommonFunctions::SetTag(before, 1);
        CN_CommonFunctions::SetTag(m_edit, 2);
        new TEntryKeys(m_form.get(), TEntryKeys::Navigation);
        if (how == u"window"_s)
            m_edit->setFocus(Qt::OtherFocusReason); // before the window is shown, as dialogs do
        QVERIFY(ShowAndActivate(m_form.get()));

        if (how == u"Tab"_s) {
            before->setFocus(Qt::OtherFocusReason);
            QTest::keyClick(before, Qt::Key_Tab);
        } else if (how == u"Backtab"_s) {
            m_other->setFocus(Qt::OtherFocusReason);
            QTest::keyClick(m_other, Qt::Key_Backtab, Qt::ShiftModifier);
        } else if (how == u"Enter"_s || how == u"Down"_s) {
            before->setFocus(Qt::OtherFocusReason);
            QTest::keyClick(before, how == u"Enter"_s ? Qt::Key_Return : Qt::Key_Down);
        } else if (how == u"handler"_s) {
            m_other->setFocus(Qt::OtherFocusReason);
            m_edit->setFocus(Qt::OtherFocusReason);
        } else if (how == u"mouse"_s) {
            m_other->setFocus(Qt::OtherFocusReason);
            // At the right of the digits: the caret goes after them.
            QTest::mouseClick(m_edit, Qt::LeftButton, {}, QPoint(m_edit->width() - 4, m_edit->height() / 2));
            QCOMPARE(m_edit->cursorPosition(), 3);
        } else if (how == u"away"_s) {
            m_other->setFocus(Qt::OtherFocusReason);
            QTest::mouseClick(m_edit, Qt::LeftButton, {}, QPoint(m_edit->width() - 4, m_edit->height() / 2));
            QWidget other;
            // The other window takes the activation and the form gets it back; the edit receives
            // the focus again without having been left for another input.
            QVERIFY(ShowAndActivate(&other));
            QVERIFY(ShowAndActivate(m_form.get()));
            QCOMPARE(m_edit->cursorPosition(), 3);
        }
        QVERIFY(m_edit->hasFocus());
        QCOMPARE(m_edit->selectedText(), selected);
        // With 600 selected, the 5 replaces it and 8 and 0 follow, giving 580. With the caret
        // behind 600 the field is full, and all three digits are refused.
        QTest::keyClicks(m_edit, u"580"_s);
        QCOMPARE(m_edit->text(), shown);
    }

    // A typed character replaces the selection, so the rules look at what stays of the text.
    void typingOverASelection_data()
    {
        QTest::addColumn<TInputStyle>("style");
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("length"); // -1: all
        QTest::addColumn<bool>("paste");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("float: minus over all")
            << isFloat << u"12,5"_s << 0 << -1 << false << u"-3"_s << u"-3"_s;
        // Without the selected text the comma would come first, which is refused; a refused key
        // must not delete the selection, so 12,5 remains.
        QTest::newRow("float: comma over all")
            << isFloat << u"12,5"_s << 0 << -1 << false << u","_s << u"12,5"_s;
        // Position 2 with length 2 selects the comma and the 5. What stays is 12, which has no
        // decimal mark, so the point is allowed and 12.75 results.
        QTest::newRow("float: point over the decimals")
            << isFloat << u"12,5"_s << 2 << 2 << false << u".75"_s << u"12.75"_s;
        // The remaining 12 stands before the caret, so a minus would not be first: it is refused
        // and the selected decimals stay.
        QTest::newRow("float: minus over the decimals")
            << isFloat << u"12,5"_s << 2 << 2 << false << u"-"_s << u"12,5"_s;
        QTest::newRow("two decimals: minus over all")
            << isFloat_2_decimals << u"0.00"_s << 0 << -1 << false << u"-1,5"_s << u"-1,5"_s;
        QTest::newRow("integer: over all of a full field")
            << isInteger << u"600"_s << 0 << -1 << false << u"580"_s << u"580"_s;
        // For a paste, too, the rules start from the text without the selection: nothing is left,
        // so minus and point of -2.5 are both allowed.
        QTest::newRow("float: paste over all")
            << isFloat << u"0.5"_s << 0 << -1 << true << u"-2.5"_s << u"-2.5"_s;
        QTest::newRow("text: over all")
            << isText << u"Kovács"_s << 0 << -1 << false << u"Nagy"_s << u"Nagy"_s;
    }

    void typingOverASelection()
    {
        QFETCH(TInputStyle, style);
        QFETCH(QString, start);
        QFETCH(int, from);
        QFETCH(int, length);
        QFETCH(bool, paste);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        MakeForm(style);
        if (style == isInteger)
            m_edit->setMaxLength(3); // full with the start text
        m_edit->setText(start);
        // Selected only after setText, which clears a selection. A length of -1 stands for the
        // whole start text.
        m_edit->setSelection(from, length < 0 ? int(start.size()) : length);
        if (paste) {
            QGuiApplication::clipboard()->setText(typed);
            QTest::keyClick(m_edit, Qt::Key_V, Qt::ControlModifier);
        } else {
            QTest::keyClicks(m_edit, typed);
        }
        QCOMPARE(m_edit->text(), shown);
    }

    // The window came back with the focus moved on by a handler: the edit that had it was left.
    void leftWhileAnotherWindowWasActive()
    {
        MakeForm(isFloat_2_decimals);
        QTest::keyClicks(m_edit, u"5"_s);
        W58Test::TModalDriver driver;
        driver.ExpectWindow<TMessageDialog>([&](TMessageDialog* dialog) {
            // In a window that is not active, setFocus only records which child gets the focus at
            // the next activation; the edit learns later that it was left.
            m_other->setFocus(Qt::OtherFocusReason); // the form is not active meanwhile
            dialog->accept();
        });
        QVERIFY2(driver.Run([&] { TMessageDialog::Show(m_form.get(), u"Figyelem!"_s); }),
                 qPrintable(driver.Failures()));
        QVERIFY(ShowAndActivate(m_form.get()));
        // Waits in the event loop, since activation and the focus that comes with it may arrive
        // late.
        QTRY_VERIFY(m_other->hasFocus());
        QCOMPARE(m_edit->palette().color(QPalette::Base), TZelkaLabeledEdit::DefaultInactiveColor);
        // The edit has to make up for everything that belongs to leaving it, the inactive colour
        // as well as turning 5 into 5.00.
        QCOMPARE(m_edit->text(), u"5.00"_s);
    }

    void labelPlacement_data()
    {
        QTest::addColumn<TLabelPosition>("position");
        QTest::newRow("above") << lpAbove;
        QTest::newRow("below") << lpBelow;
        QTest::newRow("left") << lpLeft;
        QTest::newRow("right") << lpRight;
    }

    void labelPlacement()
    {
        QFETCH(TLabelPosition, position);
        MakeForm(isText);
        m_edit->SetLabelText(u"a feljegyzés:"_s);
        m_edit->SetLabelPosition(position);
        QLabel* label = m_edit->EditLabel();
        // The label is a sibling of the edit and not its child, because it is drawn outside the
        // edit's area. The buddy link ties the two together.
        QCOMPARE(label->parentWidget(), m_form.get());
        QCOMPARE(label->buddy(), m_edit);

        // Two positions, so that the label must follow a move and not just be placed once.
        for (const QPoint at : {QPoint(150, 100), QPoint(180, 160)}) {
            m_edit->move(at);
            const QRect edit = m_edit->geometry();
            const QRect l = label->geometry();
            const int spacing = m_edit->LabelSpacing();
            switch (position) {
            case lpAbove:
                QCOMPARE(l.left(), edit.left());
                // QRect's bottom and right are the last pixels inside, so 1 is added to reach the
                // first one outside: with the edit's top at 100, the label ends at 99 minus the
                // spacing.
                QCOMPARE(l.bottom() + 1 + spacing, edit.top());
                break;
            case lpBelow:
                QCOMPARE(l.left(), edit.left());
                QCOMPARE(edit.bottom() + 1 + spacing, l.top());
                break;
            case lpLeft:
                QCOMPARE(l.right() + 1 + spacing, edit.left());
                QCOMPARE(l.center().y(), edit.center().y());
                break;
            case lpRight:
                QCOMPARE(edit.right() + 1 + spacing, l.left());
                QCOMPARE(l.center().y(), edit.center().y());
                break;
            }
        }
        QVERIFY(label->isVisible());
        // As a sibling the label would not follow by itself: hiding, showing and disabling the
        // edit must each be passed on to it.
        m_edit->hide();
        QVERIFY(!label->isVisible());
        m_edit->show();
        QVERIFY(label->isVisible());
        m_edit->setEnabled(false);
        QVERIFY(!label->isEnabled());
    }

    // In a form with layouts the label is the layout's; the edit does not pull it away.
    void labelInALayout()
    {
        QWidget form;
        auto* layout = new QFormLayout(&form);
        auto* edit = new TZelkaLabeledEdit(&form);
        edit->SetLabelText(u"Név:"_s);
        // From here on the layout sets the label's geometry, so the edit must not move it when it
        // is itself moved by the layout.
        layout->addRow(edit->EditLabel(), edit);
        QVERIFY(ShowAndActivate(&form));
        const QRect label = edit->EditLabel()->geometry();
        QVERIFY(label.right() < edit->geometry().left());
        // Checks that the label lies in the edit's row, across the full width of the form.
        QVERIFY(label.intersects(QRect(0, edit->geometry().top(), form.width(), edit->height())));
        form.resize(form.width() + 50, form.height() + 20);
        // The layout may answer a resize only in the event loop, hence the repeated check.
        QTRY_VERIFY(edit->EditLabel()->geometry().right() < edit->geometry().left());
    }

    void comboBox()
    {
        QWidget form;
        auto* combo = new TZelkaComboBox(&form);
        combo->addItems({u"erre az elemre külön"_s, u"egybe az A-s korpuszokkal"_s});
        combo->setGeometry(10, 10, 220, 26);
        auto* edit = new TZelkaLabeledEdit(&form);
        edit->setGeometry(10, 80, 220, 24);
        edit->SetLabelText(u"túllogás balra (mm)"_s);
        edit->setText(u"25"_s);
        form.resize(240, 120);
        QVERIFY(ShowAndActivate(&form));
        QVERIFY(!combo->isEditable());
        // Without a line edit inside, the box is coloured through its Button and ButtonText roles,
        // which are the ones read below.
        QVERIFY(!combo->lineEdit());
        edit->setFocus();
        QCOMPARE(combo->palette().color(QPalette::Button), TZelkaLabeledEdit::DefaultInactiveColor);
        QCOMPARE(combo->palette().color(QPalette::ButtonText), QColor(Qt::blue));
        // The picture is for looking at; no check compares it.
        W58Test::SaveScreenshot(&form, u"w58-widgets-edit-active"_s);
        combo->setFocus(Qt::TabFocusReason);
        QCOMPARE(combo->palette().color(QPalette::Button), TZelkaLabeledEdit::DefaultActiveColor);
        W58Test::SaveScreenshot(&form, u"w58-widgets-combo-active"_s);
        edit->setFocus(Qt::TabFocusReason);
        QCOMPARE(combo->palette().color(QPalette::Button), TZelkaLabeledEdit::DefaultInactiveColor);
    }

    void buttonHover()
    {
        QWidget form;
        auto* button = new TZelkaButton(u"Rögzítés"_s, &form);
        // A new button takes its colour from the form's palette.
        QCOMPARE(button->Color(), form.palette().color(QPalette::Button));
        button->SetColor(Qt::red);
        QCOMPARE(button->HoverColor(), QColor(Qt::red)); // until one is set
        button->SetHoverColor(Qt::yellow);
        QVERIFY(ShowAndActivate(&form));

        // The event is sent by hand, so the test does not depend on where the real mouse pointer
        // is.
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), button->mapToGlobal(QPointF(5, 5)));
        QApplication::sendEvent(button, &enter);
        QCOMPARE(button->ShownColor(), QColor(Qt::yellow));
        // Row 3 in the middle lies inside the edge and above the caption, so it shows the plain
        // hover colour.
        QCOMPARE(button->grab().toImage().pixel(button->width() / 2, 3), qRgb(255, 255, 0));
        button->SetColor(Qt::green); // changed meanwhile: that is what comes back
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(button, &leave);
        // Leaving shows the colour valid now, green, and not the red from before the mouse
        // entered.
        QCOMPARE(button->ShownColor(), QColor(Qt::green));
    }

    void buttonDoubleClickIsTwoClicks()
    {
        QWidget form;
        auto* button = new TZelkaButton(u"Új darab"_s, &form);
        button->resize(120, 30);
        QVERIFY(ShowAndActivate(&form));
        QSignalSpy clicks(button, &QPushButton::clicked);
        // What the platform delivers for a double click: press, release, double click, release.
        QTest::mouseClick(button, Qt::LeftButton);
        QTest::mouseDClick(button, Qt::LeftButton);
        QTest::mouseRelease(button, Qt::LeftButton);
        // Each release completes one click, so fast repeated clicking loses none.
        QCOMPARE(clicks.count(), 2);
    }

    void buttonDrawing()
    {
        QWidget form;
        auto* button = new TZelkaButton(u"MEGRENDELEM!"_s, &form);
        auto* other = new QLineEdit(&form);
        other->move(0, 80);
        button->setGeometry(0, 0, 160, 40);
        // Face, caption and glyph get three distinct colours, so that PixelsOf can find each of
        // them in the picture.
        const QColor face(200, 230, 255);
        button->SetColor(face);
        // A copy taken after SetColor. It also supplies the expected edge colours in the checks
        // below.
        QPalette pal = button->palette();
        pal.setColor(QPalette::ButtonText, QColor(10, 20, 30));
        button->setPalette(pal);
        QPixmap glyph(16, 16);
        glyph.fill(QColor(255, 0, 255));
        button->setIcon(QIcon(glyph));
        button->setIconSize(QSize(16, 16));
        QVERIFY(ShowAndActivate(&form));
        // A focused button is drawn with a black frame, which would hide the raised edge checked
        // first.
        other->setFocus();
        const QColor text(10, 20, 30);

        // Unpressed, not focused: raised edge, face colour, glyph 4 pixels left of the caption.
        QImage up = button->grab().toImage();
        W58Test::SaveScreenshot(button, u"w58-widgets-button-up"_s);
        QCOMPARE(up.pixel(0, 0), pal.color(QPalette::Light).rgb());
        // The button is 160 by 40, so column 159 and row 39 are its last pixels.
        QCOMPARE(up.pixel(159, 39), pal.color(QPalette::Shadow).rgb());
        QCOMPARE(up.pixel(8, 20), face.rgb());
        const QRect upText = PixelsOf(up, text);
        const QRect upGlyph = PixelsOf(up, QColor(255, 0, 255));
        QVERIFY(!upText.isEmpty());
        QCOMPARE(upGlyph.size(), QSize(16, 16));
        QVERIFY(upGlyph.right() < upText.left());
        // The 1 is subtracted because right() is still inside the glyph: glyph up to column 30 and
        // caption from 35 give 35 - 30 - 1 = 4 free pixels.
        QVERIFY(upText.left() - upGlyph.right() - 1 >= TZelkaButton::GlyphSpacing);
        QVERIFY(upText.left() - upGlyph.right() - 1 <= TZelkaButton::GlyphSpacing + 2); // bearing of "M"
        // Centred as one block: the text's ink is narrower than its advance, so the left margin
        // is at most the right one, and a glyph alone sits in the middle.
        QVERIFY2(upGlyph.left() <= 159 - upText.right() && upGlyph.left() > 10,
                 qPrintable(u"glyph %1..%2, caption %3..%4"_s.arg(upGlyph.left())
                                .arg(upGlyph.right())
                                .arg(upText.left())
                                .arg(upText.right())));
        button->setText(QString());
        const QRect alone = PixelsOf(button->grab().toImage(), QColor(255, 0, 255));
        // The exact place would be columns 72 to 87, with 72 free on both sides; one pixel either
        // way is accepted for rounding.
        QVERIFY(qAbs(alone.left() - (159 - alone.right())) <= 1);
        QVERIFY(qAbs(alone.top() - (39 - alone.bottom())) <= 1);
        // The caption is needed again, as the pressed picture is compared with the boxes measured
        // before.
        button->setText(u"MEGRENDELEM!"_s);

        // Pressed: shadow border, everything one pixel right and down.
        button->setDown(true);
        QImage down = button->grab().toImage();
        // Pressed, opposite corners share one colour, where the raised button has a light and a
        // shadow corner.
        QCOMPARE(down.pixel(0, 0), pal.color(QPalette::Dark).rgb());
        QCOMPARE(down.pixel(159, 39), pal.color(QPalette::Dark).rgb());
        QCOMPARE(PixelsOf(down, text), upText.translated(1, 1));
        QCOMPARE(PixelsOf(down, QColor(255, 0, 255)), upGlyph.translated(1, 1));
        button->setDown(false);

        // Focused: black frame, dotted focus rectangle 4 pixels inside.
        button->setFocus();
        QImage focused = button->grab().toImage();
        QCOMPARE(focused.pixel(0, 0), qRgb(0, 0, 0));
        QCOMPARE(focused.pixel(159, 20), qRgb(0, 0, 0));
        int dots = 0;
        // Columns 4 to 155 are the 152 pixels of the rectangle's top side. Every second one black
        // would make 76, within the limits below, while a solid line would make 152.
        for (int x = 4; x <= 155; ++x)
            dots += focused.pixel(x, 4) == qRgb(0, 0, 0) ? 1 : 0;
        QVERIFY2(dots > 50 && dots < 110, qPrintable(QString::number(dots))); // dotted, not solid
        W58Test::SaveScreenshot(button, u"w58-widgets-button-focused"_s);

        // The default button has the frame too, without the focus.
        other->setFocus();
        button->setDefault(true);
        QCOMPARE(button->grab().toImage().pixel(0, 0), qRgb(0, 0, 0));
        button->setDefault(false);

        // Disabled: greyed caption and glyph.
        button->setEnabled(false);
        QImage disabled = button->grab().toImage();
        QVERIFY(PixelsOf(disabled, text).isEmpty());
        QVERIFY(PixelsOf(disabled, QColor(255, 0, 255)).isEmpty());
        // The caption must still be drawn where it was, now in the dark colour, so its box has to
        // overlap the one measured while enabled.
        QVERIFY(
            !PixelsOf(disabled, pal.color(QPalette::Active, QPalette::Dark)).intersected(upText).isEmpty());
        W58Test::SaveScreenshot(button, u"w58-widgets-button-disabled"_s);
    }
};

// Supplies main with a QApplication; the moc output for the class above is compiled in by the
// include that follows.
QTEST_MAIN(InputWidgetsTest)
#include "test_input_widgets.moc"
