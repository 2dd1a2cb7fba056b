// The window kit: controls placed by the layout expressions, the save/cancel row, grid column
// widths as the user sees them, and the field-leave checker driven with the keyboard and mouse.
#include "CN_CommonFormFunctions.h"
#include "ModalDriver.h"
#include "TMessageDialog.h"
#include "W58GridColumns.h"
#include "W58Kit.h"
#include "W58LeaveChecker.h"
#include "W58PlainTextCells.h"
#include "WidgetHelpers.h"
#include "ZelkaButton.h"
#include "ZelkaComboBox.h"
#include "ZelkaLabeledEdit.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTest>

#include <memory>

using namespace w58::common;

using namespace Qt::StringLiterals;
namespace kit = w58::kit;
using W58Test::ShowAndActivate;
using W58Test::TModalDriver;

namespace {

// A small grid: titles and rows, with a long text in one column.
std::unique_ptr<QStandardItemModel> GridModel(const QString& longName)
{
    auto model = std::make_unique<QStandardItemModel>(0, 4);
    model->setHorizontalHeaderLabels({u"azonosító"_s, u"db"_s, u"bútorlap megnevezése"_s, u"megjegyzés"_s});
    const QList<QStringList> rows{{u"1"_s, u"2"_s, u"22-Cseresznye"_s, u"polc"_s},
                                  {u"2"_s, u"12"_s, longName, u"oldal"_s},
                                  {u"3"_s, u"1"_s, u"10-Fehér"_s, QString()}};
    for (const QStringList& row : rows) {
        QList<QStandardItem*> items;
        for (const QString& text : row)
            items << new QStandardItem(text);
        model->appendRow(items);
    }
    return model;
}

int TitleWidth(const QTableView* grid, const QString& title)
{
    return grid->horizontalHeader()->fontMetrics().horizontalAdvance(title);
}

int TextWidth(const QTableView* grid, const QString& text)
{
    return grid->fontMetrics().horizontalAdvance(text);
}

int Section(const QTableView* grid, const QString& title)
{
    return W58Test::GridColumn(grid, title);
}

} // namespace

class WindowKitTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<QDialog> m_window;

    QDialog* NewWindow()
    {
        m_window = std::make_unique<QDialog>();
        m_window->resize(640, 360);
        return m_window.get();
    }

    struct Checked
    {
        QDialog* window;
        TZelkaLabeledEdit* code;
        TZelkaLabeledEdit* next;
        TZelkaButton* save;
        TZelkaButton* cancel;
        TLeaveChecker* checker;
        int checks = 0;
        int saves = 0;
    };

    // A window with a code that must be "OK", the next field, and the save/cancel row.
    std::unique_ptr<Checked> CheckedWindow(bool goOn = false)
    {
        auto t = std::make_unique<Checked>();
        Checked* p = t.get();
        t->window = NewWindow();
        t->code = kit::Edit(t->window, u"kod"_s, {.label = u"kód"_s});
        t->next = kit::Edit(t->window, u"kovetkezo"_s, {.label = u"következő"_s});
        const kit::TSaveCancel buttons = kit::SaveCancel(t->window);
        t->save = buttons.save;
        t->cancel = buttons.cancel;
        kit::Column{t->code, t->next, kit::Stretch{}, buttons.row}.SetOn(t->window);
        t->checker = new TLeaveChecker(t->window);
        t->checker->Watch(t->code, [p, goOn](Qt::FocusReason) {
            ++p->checks;
            if (p->code->text() == u"OK"_s)
                return TLeave::Ok();
            return goOn ? TLeave::RefusedGoingOn(u"Hibás kód!"_s) : TLeave::Refused(u"Hibás kód!"_s);
        });
        t->checker->PassTo(t->cancel);
        connect(t->save, &QPushButton::clicked, t->window, [p] { ++p->saves; });
        connect(t->cancel, &QPushButton::clicked, t->window, &QDialog::reject);
        return t;
    }

private slots:
    void cleanup() { m_window.reset(); }

    // ---- controls and layouts ----

    // The factories name every control and apply their options; a grid puts captions above
    // their controls and an uncaptioned control on the controls' line.
    void controlsInAGrid()
    {
        QDialog* w = NewWindow();
        auto* number = kit::Edit(w, u"edt_szam"_s, {.label = u"Száma"_s, .style = isInteger, .maxLength = 5});
        auto* list = kit::Combo(w, u"lista"_s, u"Lista:"_s);
        auto* hint = kit::Button(w, u"btn_sugo"_s, u"?"_s, {.color = Qt::red, .hover = Qt::yellow});
        auto* check = kit::Check(w, u"chk_mindegy"_s, u"mindegy"_s);
        auto* note =
            kit::Label(w, u"lbl_megjegyzes"_s, u"<b>nem</b>"_s,
                       {.font = {.bold = true, .pixelSize = 15}, .color = Qt::blue, .plainText = true});
        kit::Grid{{number, list, hint}, {kit::Span(3, check)}, {kit::Span(3, note)}}.SetOn(w);
        QVERIFY(ShowAndActivate(w));

        QCOMPARE(number->maxLength(), 5);
        QCOMPARE(number->InputStyle(), isInteger);
        QCOMPARE(hint->Color(), QColor(Qt::red));
        QCOMPARE(hint->HoverColor(), QColor(Qt::yellow));
        QCOMPARE(note->text(), u"<b>nem</b>"_s);
        QCOMPARE(note->textFormat(), Qt::PlainText);
        QCOMPARE(note->font().pixelSize(), 15);
        QCOMPARE(note->palette().color(QPalette::WindowText), QColor(Qt::blue));
        QLabel* listCaption = kit::CaptionOf(list);
        QVERIFY(listCaption);
        QCOMPARE(listCaption->text(), u"Lista:"_s);
        QCOMPARE(listCaption->buddy(), list);

        // Captions above their controls, in the same column; the button on the controls' line.
        QVERIFY(number->EditLabel()->geometry().bottom() < number->geometry().top());
        QCOMPARE(number->EditLabel()->x(), number->x());
        QVERIFY(listCaption->geometry().bottom() < list->geometry().top());
        QCOMPARE(listCaption->x(), list->x());
        QVERIFY(number->x() < list->x() && list->x() < hint->x());
        QVERIFY(qAbs(hint->geometry().center().y() - number->geometry().center().y()) <= 4);
        QVERIFY(check->geometry().top() > number->geometry().bottom());
        QVERIFY(note->geometry().top() > check->geometry().bottom());
        QVERIFY(check->width() > list->width()); // spans the three columns
    }

    // A label on the left stays beside its edit; growing items take the room of a row.
    void labelBesideAndGrowing()
    {
        QDialog* w = NewWindow();
        auto* filter = kit::Edit(w, u"szuro"_s, {.label = u"szűrés:"_s, .labelPosition = lpLeft});
        auto* button = kit::Button(w, u"btn"_s, u"Keres"_s);
        kit::Column{kit::Row{kit::Grow(1, filter), button}, kit::Stretch{}}.SetOn(w);
        QVERIFY(ShowAndActivate(w));
        QLabel* label = filter->EditLabel();
        QVERIFY(label->geometry().right() < filter->geometry().left());
        QVERIFY(qAbs(label->geometry().center().y() - filter->geometry().center().y()) <= 2);
        QVERIFY(filter->width() > w->width() / 2);
        QVERIFY(button->x() > filter->geometry().right());
    }

    void saveCancelRow_data()
    {
        QTest::addColumn<int>("place");
        QTest::newRow("apart") << int(kit::SaveCancelOptions::Place::Apart);
        QTest::newRow("right") << int(kit::SaveCancelOptions::Place::Right);
        QTest::newRow("wide") << int(kit::SaveCancelOptions::Place::Wide);
    }

    void saveCancelRow()
    {
        QFETCH(int, place);
        QDialog* w = NewWindow();
        kit::SaveCancelOptions options;
        options.place = kit::SaveCancelOptions::Place(place);
        options.save.color = QColor(255, 0, 0);
        const kit::TSaveCancel buttons = kit::SaveCancel(w, options);
        kit::Column{kit::Stretch{}, buttons.row}.SetOn(w);
        QVERIFY(ShowAndActivate(w));

        QCOMPARE(buttons.save->objectName(), u"btn_rogzites"_s);
        QCOMPARE(buttons.save->text(), u"Rögzítés"_s);
        QCOMPARE(buttons.cancel->objectName(), u"btn_megsem"_s);
        QCOMPARE(buttons.cancel->text(), u"Mégsem"_s);
        QCOMPARE(buttons.save->Color(), QColor(255, 0, 0));
        QCOMPARE(buttons.cancel->Color(), w->palette().color(QPalette::Button));
        const QRect save = buttons.save->geometry();
        const QRect cancel = buttons.cancel->geometry();
        const int margin = w->layout()->contentsMargins().left();
        QVERIFY(save.right() < cancel.left());
        QCOMPARE(cancel.right(), w->width() - 1 - w->layout()->contentsMargins().right());
        switch (kit::SaveCancelOptions::Place(place)) {
        case kit::SaveCancelOptions::Place::Apart:
            QCOMPARE(save.left(), margin);
            QVERIFY(cancel.left() - save.right() > w->width() / 2);
            break;
        case kit::SaveCancelOptions::Place::Right:
            QVERIFY(save.left() > w->width() / 2);
            break;
        case kit::SaveCancelOptions::Place::Wide:
            QCOMPARE(save.left(), margin);
            QVERIFY(save.width() > w->width() / 2);
            break;
        }
    }

    // ---- grid columns ----

    // Every shown column fits its title and its widest text; the stretching one takes the rest,
    // and never less than it needs.
    void columnsFitTitlesAndTexts()
    {
        QDialog* w = NewWindow();
        const QString longName = u"31-Sonoma tölgy, a legszélesebb bútorlap neve a listában"_s;
        const auto model = GridModel(longName);
        QTableView* grid = kit::Table(w, u"racs"_s, model.get());
        kit::SizeColumns(grid, {.hiddenFirst = 1, .stretch = u"db"_s});
        kit::Column{grid}.SetOn(w);
        QVERIFY(ShowAndActivate(w));

        QVERIFY(grid->isColumnHidden(0));
        const int pieces = Section(grid, u"db"_s);
        const int name = Section(grid, u"bútorlap megnevezése"_s);
        const int note = Section(grid, u"megjegyzés"_s);
        QVERIFY(grid->columnWidth(name) > TextWidth(grid, longName));
        QVERIFY(grid->columnWidth(name) > TitleWidth(grid, u"bútorlap megnevezése"_s));
        QVERIFY(grid->columnWidth(note) > TitleWidth(grid, u"megjegyzés"_s));
        QVERIFY(grid->columnWidth(note) > TextWidth(grid, u"oldal"_s));
        // The stretching column fills the viewport.
        const int sum = grid->columnWidth(pieces) + grid->columnWidth(name) + grid->columnWidth(note);
        QCOMPARE(sum, grid->viewport()->width());
        QVERIFY(grid->columnWidth(pieces) > grid->columnWidth(note));

        // Narrower than the texts need: the stretching column keeps its fit, a scroll bar shows.
        w->resize(220, 300);
        QTRY_VERIFY(grid->viewport()->width() < 220);
        QVERIFY(grid->columnWidth(pieces) >= TitleWidth(grid, u"db"_s));
        QVERIFY(grid->columnWidth(pieces) >= TextWidth(grid, u"12"_s));
        QVERIFY(grid->columnWidth(name) > TextWidth(grid, longName));

        // A refill with a longer text widens its column.
        const QString longer = longName + u" és még hosszabb"_s;
        model->item(1, 2)->setText(longer);
        QVERIFY(grid->columnWidth(name) > TextWidth(grid, longer));
    }

    // Fixed columns keep their width but never clip their titles; without fitting contents the
    // others fit their titles only; only the named columns show.
    void fixedColumnsAndShownOnes()
    {
        QDialog* w = NewWindow();
        const QString longName = u"egy nagyon hosszú bútorlap név, amely nem fér ki"_s;
        const auto model = GridModel(longName);
        QTableView* grid = kit::Table(w, u"racs"_s, model.get());
        kit::SizeColumns(grid, {.shown = {u"db"_s, u"bútorlap megnevezése"_s, u"megjegyzés"_s},
                                .fixed = {{u"db"_s, 4}, {u"bútorlap megnevezése"_s, 90}},
                                .fitContents = false});
        kit::Column{grid}.SetOn(w);
        QVERIFY(ShowAndActivate(w));
        QVERIFY(grid->isColumnHidden(Section(grid, u"azonosító"_s)));
        QVERIFY(!grid->isColumnHidden(Section(grid, u"db"_s)));
        QVERIFY(grid->columnWidth(Section(grid, u"db"_s)) > TitleWidth(grid, u"db"_s));
        const int name = Section(grid, u"bútorlap megnevezése"_s);
        QVERIFY(grid->columnWidth(name) >= 90);
        QVERIFY(grid->columnWidth(name) > TitleWidth(grid, u"bútorlap megnevezése"_s));
        QVERIFY(grid->columnWidth(name) < TextWidth(grid, longName)); // the rows are not read
        // The last shown column stretches.
        const int note = Section(grid, u"megjegyzés"_s);
        QCOMPARE(grid->columnViewportPosition(note) + grid->columnWidth(note), grid->viewport()->width());
    }

    // A check box reached by the keys shows that it holds the focus: it looks different from
    // the same box without the focus.
    void checkBoxShowsTheFocus()
    {
        QDialog* w = NewWindow();
        TZelkaLabeledEdit* edit = kit::Edit(w, u"elso"_s, {.label = u"Első:"_s});
        QCheckBox* box = kit::Check(w, u"jelolo"_s, u"ÉLZÁRÁS IS"_s);
        kit::Column{edit, box}.SetOn(w);
        new TEntryKeys(w);
        QVERIFY(ShowAndActivate(w));
        edit->setFocus(Qt::MouseFocusReason);
        const QImage without = box->grab().toImage();
        W58Test::PressEnter(edit);
        QCOMPARE(QApplication::focusWidget(), box);
        QVERIFY(box->hasFocus());
        const QImage with = box->grab().toImage();
        QVERIFY2(with != without, "the focused check box looks as an unfocused one");
    }

    // Amounts read as the currency text and lengths or quantities without a tail of zeros, in
    // the user's locale; a text that is no number shows as it is.
    void numbersShownAsTheirKind_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("money");
        QTest::addColumn<QString>("shown");
        const QString nbsp(QChar(0x00A0));
        QTest::newRow("amount, hu") << u"hu_HU"_s << u"2496.00"_s << true
                                    << u"2"_s + nbsp + u"496"_s + nbsp + u"Ft"_s;
        QTest::newRow("amount of 20 decimals, hu") << u"hu_HU"_s << u"10729.34100000000000000000"_s << true
                                                   << u"10"_s + nbsp + u"729"_s + nbsp + u"Ft"_s;
        QTest::newRow("amount rounded up, hu")
            << u"hu_HU"_s << u"1000.50"_s << true << u"1"_s + nbsp + u"001"_s + nbsp + u"Ft"_s;
        QTest::newRow("metres, hu") << u"hu_HU"_s << u"3.00000"_s << false << u"3"_s;
        QTest::newRow("half a metre, hu") << u"hu_HU"_s << u"2.50"_s << false << u"2,5"_s;
        QTest::newRow("area, hu") << u"hu_HU"_s << u"0.567"_s << false << u"0,567"_s;
        QTest::newRow("metres, C") << u"C"_s << u"2.50000"_s << false << u"2.5"_s;
        QTest::newRow("whole length, C") << u"C"_s << u"700"_s << false << u"700"_s;
        QTest::newRow("no number") << u"hu_HU"_s << u"EGYEDI"_s << true << u"EGYEDI"_s;
        QTest::newRow("empty") << u"hu_HU"_s << QString() << false << QString();
    }

    void numbersShownAsTheirKind()
    {
        QFETCH(QString, locale);
        QFETCH(QString, stored);
        QFETCH(bool, money);
        QFETCH(QString, shown);
        const QLocale before;
        QLocale::setDefault(QLocale(locale));
        const auto restore = qScopeGuard([&] { QLocale::setDefault(before); });
        const kit::NumberShown how = money ? kit::NumberShown::Money : kit::NumberShown::Number;
        QCOMPARE(kit::ShownNumber(stored, how), shown);

        // In a grid: the column of that title shows it so, its stored text stays, and the column
        // is as wide as the text shown; the column beside it is left alone.
        QDialog* w = NewWindow();
        QStandardItemModel model(1, 3);
        model.setHorizontalHeaderLabels({u"azonosító"_s, u"érték"_s, u"megjegyzés"_s});
        model.setItem(0, 0, new QStandardItem(u"1"_s));
        model.setItem(0, 1, new QStandardItem(stored));
        model.setItem(0, 2, new QStandardItem(stored));
        QTableView* grid = kit::Table(w, u"racs"_s, &model);
        kit::SizeColumns(grid,
                         {.hiddenFirst = 1, .stretch = u"megjegyzés"_s, .numbers = {{u"érték"_s, how}}});
        kit::Column{grid}.SetOn(w);
        QVERIFY(ShowAndActivate(w));
        QCOMPARE(W58Test::GridCell(grid, 0, u"érték"_s), stored);
        QCOMPARE(W58Test::GridShownCell(grid, 0, u"érték"_s), shown);
        QCOMPARE(W58Test::GridShownCell(grid, 0, u"megjegyzés"_s), stored);
        QVERIFY(grid->columnWidth(1) >= grid->fontMetrics().horizontalAdvance(shown));
    }

    // Wrapping rows grow to show their first lines whole, and no further.
    void wrappedRowsGrow()
    {
        QDialog* w = NewWindow();
        auto model = std::make_unique<QStandardItemModel>(0, 2);
        model->setHorizontalHeaderLabels({u"rögzítve"_s, u"a feljegyzés"_s});
        QString longNote;
        for (int i = 0; i < 40; ++i)
            longNote += u"Hívd vissza Kovácsot a polcok miatt! "_s;
        for (const QString& text :
             {u"rövid"_s, u"két sor: Hívd vissza Kovácsot a polcok miatt, holnap délig!"_s, longNote}) {
            model->appendRow({new QStandardItem(u"2026.12.21. 08:00"_s), new QStandardItem(text)});
        }
        QTableView* grid = kit::Table(w, u"feljegyzesek"_s, model.get());
        kit::SizeColumns(grid, {.fixed = {{u"rögzítve"_s, 150}}, .wrapLines = 3});
        kit::Column{grid}.SetOn(w);
        w->resize(420, 400);
        QVERIFY(ShowAndActivate(w));
        QCOMPARE(grid->columnWidth(0), 150);
        const int line = grid->fontMetrics().lineSpacing();
        const int one = grid->rowHeight(0);
        QCOMPARE(one, grid->verticalHeader()->defaultSectionSize()); // a short note: a row as any other
        QVERIFY(grid->rowHeight(1) >= 2 * line);                     // its second line whole
        QVERIFY(grid->rowHeight(1) >= one);
        QVERIFY(grid->rowHeight(2) >= 3 * line); // three lines whole, not forty
        QVERIFY(grid->rowHeight(2) < 4 * line);
    }

    // Plain-text cells look as the style paints them: the text, its elision in a narrow column,
    // its alignment, the selection's colours; what is not one line of plain text is left to the
    // style.
    void plainTextCellsPaintAsTheStyle_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("alignment");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("wraps");
        const int left = int(Qt::AlignLeft | Qt::AlignVCenter);
        const int right = int(Qt::AlignRight | Qt::AlignVCenter);
        const QString longName = u"31-Sonoma tölgy, a legszélesebb bútorlap neve"_s;
        QTest::newRow("short") << u"Bükk 18 mm"_s << left << false << 200 << true;
        QTest::newRow("elided") << longName << left << false << 90 << false;
        QTest::newRow("wrapped, the style's") << longName << left << false << 90 << true;
        QTest::newRow("right aligned") << u"12 345 Ft"_s << right << false << 200 << true;
        QTest::newRow("right aligned, elided") << longName << right << true << 90 << false;
        QTest::newRow("selected") << u"Fehér korpusz"_s << left << true << 200 << true;
        QTest::newRow("empty") << QString() << left << true << 200 << true;
        QTest::newRow("two lines, the style's") << u"első sor\nmásodik sor"_s << left << false << 200 << true;
    }

    void plainTextCellsPaintAsTheStyle()
    {
        QFETCH(QString, text);
        QFETCH(int, alignment);
        QFETCH(bool, selected);
        QFETCH(int, width);
        QFETCH(bool, wraps);
        QDialog* w = NewWindow();
        auto model = std::make_unique<QStandardItemModel>(0, 2);
        model->setHorizontalHeaderLabels({u"név"_s, u"más"_s});
        auto* cell = new QStandardItem(text);
        cell->setData(alignment, Qt::TextAlignmentRole);
        model->appendRow({cell, new QStandardItem(u"x"_s)});
        model->appendRow({new QStandardItem(u"második"_s), new QStandardItem(u"y"_s)});
        QTableView* grid = kit::Table(w, u"racs"_s, model.get());
        grid->setColumnWidth(0, width);
        grid->setWordWrap(wraps);
        kit::Column{grid}.SetOn(w);
        QVERIFY(ShowAndActivate(w));
        grid->setCurrentIndex(model->index(selected ? 0 : 1, 0));

        auto* style = new QStyledItemDelegate(grid);
        grid->setItemDelegate(style);
        const QImage styled = grid->viewport()->grab().toImage();
        kit::PlainTextCells(grid);
        QVERIFY(grid->itemDelegate() != style);
        const QImage plain = grid->viewport()->grab().toImage();
        QCOMPARE(plain, styled);
    }

    // ---- the field-leave checker ----

    void refusedLeaveKeepsTheFocus_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Tab") << u"tab"_s;
        QTest::newRow("the program's focus") << u"program"_s;
        QTest::newRow("mouse") << u"mouse"_s;
    }

    void refusedLeaveKeepsTheFocus()
    {
        QFETCH(QString, how);
        const auto t = CheckedWindow();
        QVERIFY(ShowAndActivate(t->window));
        W58Test::TypeInto(t->code, u"XY"_s);
        TModalDriver driver;
        driver.Expect<TMessageDialog>(u"Hibás kód!"_s, u"OK"_s);
        QVERIFY2(driver.Run([&] {
            if (how == u"tab"_s)
                QTest::keyClick(t->code, Qt::Key_Tab);
            else if (how == u"program"_s)
                t->next->setFocus(Qt::OtherFocusReason);
            else
                QTest::mouseClick(t->next, Qt::LeftButton);
        }),
                 qPrintable(driver.Failures()));
        QCOMPARE(t->checks, 1);
        QTRY_VERIFY(t->code->hasFocus());
        QVERIFY(t->window->isActiveWindow());
        // Its own leaving was handled: the inactive colour while the message was up.
        QCOMPARE(t->code->text(), u"XY"_s);
        // What was refused is selected: the right value is typed over it.
        QCOMPARE(t->code->selectedText(), u"XY"_s);
        QTest::keyClicks(t->code, u"OK"_s);
        QCOMPARE(t->code->text(), u"OK"_s);

        // Once right, the leave goes through.
        TModalDriver none;
        QVERIFY2(none.Run([&] { QTest::keyClick(t->code, Qt::Key_Tab); }), qPrintable(none.Failures()));
        QVERIFY(t->next->hasFocus());
        QCOMPARE(t->checks, 2);
    }

    // A refusal outside a leave (a save that looks the value up again) while the field kept the
    // focus: the value comes back selected all the same.
    void refusedFieldThatKeptTheFocusIsSelected()
    {
        const auto t = CheckedWindow();
        QVERIFY(ShowAndActivate(t->window));
        W58Test::TypeInto(t->code, u"XY"_s);
        QVERIFY(t->code->hasFocus());
        QVERIFY(!t->code->hasSelectedText());
        TModalDriver driver;
        driver.Expect<TMessageDialog>(u"Hibás kód!"_s, u"OK"_s);
        QVERIFY2(driver.Run([&] { t->checker->Refuse(u"Hibás kód!"_s, t->code); }),
                 qPrintable(driver.Failures()));
        QTRY_VERIFY(t->window->isActiveWindow());
        QVERIFY(t->code->hasFocus());
        QCOMPARE(t->code->selectedText(), u"XY"_s);
        QTest::keyClicks(t->code, u"OK"_s);
        QCOMPARE(t->code->text(), u"OK"_s);
    }

    // A click that only served to leave a wrong field presses nothing; the next click does; a key
    // pressed first forgets the drop.
    void clickAfterARefusedLeaveIsDropped()
    {
        const auto t = CheckedWindow();
        QVERIFY(ShowAndActivate(t->window));
        W58Test::TypeInto(t->code, u"XY"_s);
        TModalDriver driver;
        driver.Expect<TMessageDialog>(u"Hibás kód!"_s, u"OK"_s);
        QVERIFY2(driver.Run([&] { QTest::mouseClick(t->save, Qt::LeftButton); }),
                 qPrintable(driver.Failures()));
        QCOMPARE(t->saves, 0);
        QVERIFY(!t->checker->DroppingPress());
        QTRY_VERIFY(t->code->hasFocus());

        // Right now: the click leaves the field and presses the button.
        t->code->setText(u"OK"_s);
        QTest::mouseClick(t->save, Qt::LeftButton);
        QCOMPARE(t->saves, 1);

        // A refusal by a programmatic mouse-reason leave arms the drop; a key forgets it.
        t->code->setFocus();
        t->code->setText(u"XY"_s);
        TModalDriver again;
        again.Expect<TMessageDialog>(u"Hibás kód!"_s, u"OK"_s);
        QVERIFY2(again.Run([&] { t->next->setFocus(Qt::MouseFocusReason); }), qPrintable(again.Failures()));
        QVERIFY(t->checker->DroppingPress());
        QTRY_VERIFY(t->code->hasFocus());
        QTest::keyClick(t->code, Qt::Key_Z);
        QVERIFY(!t->checker->DroppingPress());
        t->code->setText(u"OK"_s);
        QTest::mouseClick(t->save, Qt::LeftButton);
        QCOMPARE(t->saves, 2);
    }

    // The focus goes on where the user sent it when the check says so.
    void refusedGoingOn()
    {
        const auto t = CheckedWindow(true);
        QVERIFY(ShowAndActivate(t->window));
        W58Test::TypeInto(t->code, u"XY"_s);
        TModalDriver driver;
        driver.Expect<TMessageDialog>(u"Hibás kód!"_s, u"OK"_s);
        QVERIFY2(driver.Run([&] { QTest::keyClick(t->code, Qt::Key_Tab); }), qPrintable(driver.Failures()));
        QTRY_VERIFY(t->next->hasFocus());
    }

    // Not checked: while suspended (a message open, a handler moving the focus), on the way to
    // "Mégsem", and when the window closes.
    void notChecked()
    {
        const auto t = CheckedWindow();
        QVERIFY(ShowAndActivate(t->window));
        W58Test::TypeInto(t->code, u"XY"_s);
        {
            const TLeaveChecker::Suspension suspended = t->checker->Suspend();
            t->next->setFocus(Qt::TabFocusReason);
        }
        QCOMPARE(t->checks, 0);
        QVERIFY(t->next->hasFocus());

        // A message the window opens suspends checking; the focus it moves meanwhile is not checked.
        t->code->setFocus();
        TModalDriver message;
        message.ExpectWindow<TMessageDialog>([&](TMessageDialog* shown) {
            QVERIFY(t->checker->Suspended());
            t->next->setFocus(Qt::TabFocusReason);
            shown->accept();
        });
        QVERIFY2(message.Run([&] { t->checker->Refuse(u"Figyelem!"_s, t->code); }),
                 qPrintable(message.Failures()));
        QCOMPARE(t->checks, 0);
        QVERIFY(!t->checker->Suspended());
        QTRY_VERIFY(t->code->hasFocus());

        QSignalSpy rejected(t->window, &QDialog::rejected);
        TModalDriver none;
        QVERIFY2(none.Run([&] { QTest::mouseClick(t->cancel, Qt::LeftButton); }),
                 qPrintable(none.Failures()));
        QCOMPARE(rejected.count(), 1);
        QCOMPARE(t->checks, 0);

        // Closing with the focus in a wrong field.
        t->window->show();
        QVERIFY(ShowAndActivate(t->window));
        t->code->setFocus();
        QVERIFY2(none.Run([&] { QTest::keyClick(t->code, Qt::Key_Escape); }), qPrintable(none.Failures()));
        QVERIFY(!t->window->isVisible());
        QCOMPARE(t->checks, 0);
    }
};

QTEST_MAIN(WindowKitTest)
#include "test_window_kit.moc"
