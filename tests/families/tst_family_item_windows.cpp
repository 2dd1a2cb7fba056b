// The element and block dialogs of a family quote driven as a carpenter drives them on a demo
// installation with its pictures: the pictures and the chooser, the group list and the quantity,
// the length refusal, the L-corner fit, modify mode and the block line.
#include "FamilyItemDialogs.h"
#include "FamilyItems.h"
#include "FamilyRuns.h"
#include "IFACE_BASE_w58.h"
#include "ModalDriver.h"
#include "TMessageDialog.h"
#include "TestInstallation.h"
#include "Trelka_butor_L_sarok_beallito.h"
#include "Trelka_butor_arajanlat_elemvalaszto.h"
#include "Trelka_butor_arajanlat_tetel_bevitel.h"
#include "Trelka_butor_blokk_kivalaszto.h"
#include "W58RunValues.h"
#include "WidgetHelpers.h"
#include "ZelkaComboBox.h"
#include "ZelkaLabeledEdit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QScopeGuard>
#include <QTest>
#include <QToolButton>

using namespace w58::common;
using namespace w58::families;
using namespace w58::store;

using namespace Qt::StringLiterals;
using W58Test::FindControl;
using W58Test::TModalDriver;
using Dialog = Trelka_butor_arajanlat_tetel_bevitel;
using Chooser = Trelka_butor_arajanlat_elemvalaszto;
using Fit = Trelka_butor_L_sarok_beallito;
using Block = Trelka_butor_blokk_kivalaszto;

namespace {

// The pictures by their place in the element table.
const int TwoDoors = 4;     // RELKA-A-2A-60, -80, -90
const int BlindCorner = 14; // 110 cm, left and right
const int LCorner = 16;     // left RELKA-A-SAROK-B, right RELKA-A-SAROK-J
const int UpperOneDoor = 18;

// A press of the button as the user makes it; click() keeps two presses in a row on different
// windows from counting as a double click.
void Click(QWidget* w, const QString& name)
{
    QAbstractButton* button = FindControl<QAbstractButton>(w, name);
    if (button)
        button->click();
}
void ClickPicture(QWidget* w, int picture)
{
    Click(w, u"img_elem_%1"_s.arg(picture, 2, 10, QChar(u'0')));
}
TZelkaLabeledEdit* Edit(QWidget* w, const QString& name)
{
    return FindControl<TZelkaLabeledEdit>(w, name);
}
TZelkaComboBox* Groups(QWidget* w)
{
    return FindControl<TZelkaComboBox>(w, u"munkalap_selector"_s);
}
// The chooser that a picture opens: press its button 1 to 8.
void Choose(TModalDriver& driver, int button)
{
    driver.ExpectWindow<Chooser>([button](Chooser* c) { Click(c, u"btn_elem_%1"_s.arg(button)); });
}
void Message(TModalDriver& driver, const QString& text)
{
    driver.Expect<TMessageDialog>(text, u"OK"_s);
}

} // namespace

class FamilyItemWindowsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<W58Test::TestInstallation> m_install;
    int m_quote = 8000;

    QString Quote()
    {
        const QString quote = QString::number(++m_quote);
        Ttable_w58_arajanlat_fejlec_relka h;
        h.butortipus = u"1"_s;
        h.munkalap_id = u"1"_s;
        h.alap_munkalap = u"1"_s;
        h.uveg_arlista_id = u"1"_s;
        h.alap_uveg = u"1"_s;
        h.arajanlat_id = quote;
        IFACE_BASE_w58::Insert(h);
        return quote;
    }
    // A lower element written through the rules, as an earlier dialog would have written it.
    QString AddLine(const QString& quote, const QString& code, int group, const LCornerFit& fit = {})
    {
        ElementEntry e;
        e.quoteId = quote;
        e.katalogusAdatId = FindActiveItem(code)->katalogus_adat_id;
        e.quantity = u"1"_s;
        e.group = group;
        e.lCornerKind = LCornerKind(code);
        e.fit = fit;
        return SaveElement(e, LineMode::New, {}, u"1"_s, {}).lineId;
    }
    static QList<Ttable_w58_arajanlat_tetel_relka> Lines(const QString& quote)
    {
        QList<Ttable_w58_arajanlat_tetel_relka> rows = IFACE_BASE_w58::List<Ttable_w58_arajanlat_tetel_relka>(
            u"arajanlat_id=?"_s, u"arajanlat_tetel_relka_id"_s, {quote});
        if (!rows.isEmpty())
            rows.removeFirst();
        return rows;
    }

    // Opens the element dialog through the editor's call, runs `drive` inside it and closes it if it
    // is still open; `more` adds the windows that drive opens, in order.
    ElementResult Run(const ElementRequest& request, const std::function<void(Dialog*)>& drive,
                      const std::function<void(TModalDriver&)>& more = {})
    {
        TModalDriver driver;
        driver.ExpectWindow<Dialog>([&](Dialog* d) {
            drive(d);
            if (d->isVisible())
                d->reject();
        });
        if (more)
            more(driver);
        ElementResult result;
        const bool ran = driver.Run([&] { result = RunElementDialog(nullptr, request); });
        [&] { QVERIFY2(ran, qPrintable(driver.Failures())); }();
        return result;
    }

private slots:
    void initTestCase()
    {
        W58Test::TestInstallation::Options options;
        options.pictures = true;
        m_install = std::make_unique<W58Test::TestInstallation>(options);
        QVERIFY(m_install->ok());
        RunValues().currentUserId = u"2"_s;
    }

    void cleanupTestCase() { m_install.reset(); }

    // The demo's pictures are shown; the family's corner names Relka and its colour.
    void opensWithThePictures()
    {
        Run({Quote(), {}, 1, 0, true}, [](Dialog* d) {
            QCOMPARE(d->windowTitle(), u"Új tétel az árajánlatban"_s);
            for (int i = 1; i <= ElementPictureCount; ++i) {
                auto* picture = FindControl<QToolButton>(d, u"img_elem_%1"_s.arg(i, 2, 10, QChar(u'0')));
                QVERIFY(picture && !picture->icon().isNull());
            }
            QCOMPARE(FindControl<QLabel>(d, u"lbl_elem_16"_s)->text(), u"L sarok"_s);
            QVERIFY(!FindControl<QLabel>(d, u"img_konyhacsalad"_s)->pixmap().isNull());
            QCOMPARE(FindControl<QLabel>(d, u"lbl_konyhacsalad_nev"_s)->text(), u"Relka"_s);
            QCOMPARE(FindControl<QLabel>(d, u"lbl_konyhacsalad_szin"_s)->text(), u"calvados"_s);
            QCOMPARE(Groups(d)->count(), 8);
            QCOMPARE(Groups(d)->currentIndex(), 0);
            QVERIFY(Edit(d, u"edt_kivalasztott_elem"_s)->isReadOnly());
            QVERIFY(FindControl<QWidget>(d, u"btn_L_sarok"_s)->isHidden());
            QVERIFY(FindControl<QWidget>(d, u"chk_duplung"_s)->isHidden());
            W58Test::SaveScreenshot(d, u"relka_butor_arajanlat_tetel_bevitel"_s);
        });
    }

    // A group means one cabinet: C fixes the quantity at 1 and shows the run; back to
    // "erre az elemre külön" the quantity is free again.
    void groupFixesTheQuantity()
    {
        const QString quote = Quote();
        AddLine(quote, u"RELKA-A-2A-80"_s, 3);
        Run({quote, {}, 1, 0, true}, [](Dialog* d) {
            TZelkaLabeledEdit* quantity = Edit(d, u"edt_db"_s);
            W58Test::TypeInto(quantity, u"3"_s);
            Groups(d)->setCurrentIndex(3);
            QCOMPARE(quantity->text(), u"1"_s);
            QVERIFY(quantity->isReadOnly());
            QLabel* caption = FindControl<QLabel>(d, u"lbl_munkalap_hossza_cim"_s);
            QLabel* value = FindControl<QLabel>(d, u"lbl_munkalap_hossza"_s);
            QVERIFY(caption->isVisible());
            QCOMPARE(caption->text(), u"Egybe munkalap hossza az C jelűek fölött:"_s);
            QCOMPARE(value->text(), u"80.00 cm"_s);
            Groups(d)->setCurrentIndex(0);
            QVERIFY(!quantity->isReadOnly());
            QVERIFY(caption->isHidden());
            QVERIFY(value->text().isEmpty());
            W58Test::TypeInto(quantity, u"2"_s);
            QCOMPARE(quantity->text(), u"12"_s);
        });
    }

    // A default beyond G starts without a selection; the quantity is free.
    void defaultBeyondG()
    {
        Run({Quote(), {}, 1, 9, true}, [](Dialog* d) {
            QCOMPARE(Groups(d)->currentIndex(), -1);
            QVERIFY(!Edit(d, u"edt_db"_s)->isReadOnly());
        });
    }

    // The chooser of a picture: a code without an active catalogue row does nothing and the
    // chooser stays; an upper element hides the group list and the overhangs.
    void choosingElements()
    {
        const auto gone = FindActiveItem(u"RELKA-A-2A-80"_s);
        QVERIFY(gone);
        QVERIFY(IFACE_BASE_w58::SwitchOff<Ttable_w58_katalogus_adatok_relka>(gone->katalogus_adat_id));
        Run(
            {Quote(), {}, 1, 0, true},
            [](Dialog* d) {
                ClickPicture(d, TwoDoors);
                QCOMPARE(Edit(d, u"edt_kivalasztott_elem"_s)->text(), u"RELKA-A-2A-90"_s);
                QCOMPARE(d->ChosenId(), FindActiveItem(u"RELKA-A-2A-90"_s)->katalogus_adat_id);
                QTRY_COMPARE(QApplication::focusWidget(), Edit(d, u"edt_db"_s));
                QVERIFY(Groups(d)->isVisible());
                ClickPicture(d, UpperOneDoor);
                QCOMPARE(Edit(d, u"edt_kivalasztott_elem"_s)->text(), u"RELKA-F-1A-40-J"_s);
                QVERIFY(Groups(d)->isHidden());
                QVERIFY(Edit(d, u"edt_tullogas_bal"_s)->isHidden());
                QVERIFY(Edit(d, u"edt_tullogas_jobb"_s)->isHidden());
                // Mégsem in the chooser keeps the element.
                ClickPicture(d, TwoDoors);
                QCOMPARE(Edit(d, u"edt_kivalasztott_elem"_s)->text(), u"RELKA-F-1A-40-J"_s);
            },
            [](TModalDriver& driver) {
                driver.ExpectWindow<Chooser>([](Chooser* c) {
                    QCOMPARE(c->windowTitle().isEmpty(), false);
                    QVERIFY(FindControl<QLabel>(c, u"lbl_valasszon"_s));
                    QCOMPARE(FindControl<QAbstractButton>(c, u"btn_elem_1"_s)->text(), u"RELKA-A-2A-60"_s);
                    QVERIFY(FindControl<QWidget>(c, u"btn_elem_4"_s)->isHidden());
                    QVERIFY(FindControl<QWidget>(c, u"btn_elem_5"_s)->isHidden());
                    W58Test::SaveScreenshot(c, u"relka_butor_arajanlat_elemvalaszto"_s);
                    Click(c, u"btn_elem_2"_s); // the switched-off RELKA-A-2A-80
                    QVERIFY(c->isVisible());
                    QCOMPARE(c->ChosenId(), u"0"_s);
                    Click(c, u"btn_elem_3"_s);
                });
                // "felső 1 a.": F-1A-40-J is the second right-hand button.
                Choose(driver, 6);
                driver.Expect<Chooser>(QStringList{}, u"Mégsem"_s);
            });
        m_install->connection().Execute(
            u"update w58_katalogus_adatok_relka set active=1 where katalogus_adat_id=?"_s,
            {gone->katalogus_adat_id}, false);
        QVERIFY(FindActiveItem(u"RELKA-A-2A-80"_s));
    }

    // Run 200 cm in A under a base worktop: a 60 cm element is refused and the dialog stays; an
    // empty quantity is refused in words.
    void refusals()
    {
        const QString quote = Quote();
        for (const QString& code : {u"RELKA-A-2A-60"_s, u"RELKA-A-2A-60"_s, u"RELKA-A-2A-80"_s})
            AddLine(quote, code, 1);
        const ElementResult r = Run(
            {quote, {}, 1, 1, true},
            [](Dialog* d) {
                Click(d, u"btn_rogzites"_s); // nothing chosen yet
                ClickPicture(d, TwoDoors);
                Click(d, u"btn_rogzites"_s);
                QVERIFY(d->isVisible());
                Groups(d)->setCurrentIndex(0);
                Edit(d, u"edt_db"_s)->clear();
                Click(d, u"btn_rogzites"_s);
                QVERIFY(d->isVisible());
                QTRY_COMPARE(QApplication::focusWidget(), Edit(d, u"edt_db"_s));
            },
            [](TModalDriver& driver) {
                Message(driver, NoElementMessage());
                Choose(driver, 1);
                Message(driver, u"Nem rögzíthető! A munkalap hosszabb lenne a megengedettnél!"_s);
                Message(driver, MissingQuantityMessage());
            });
        QVERIFY(!r.saved);
        QCOMPARE(Lines(quote).size(), 3);
    }

    // A left-hand L corner in B: RÖGZÍTÉS opens the fit first (30 cm leg fixed to B, C proposed for
    // the 90 cm leg); the next RÖGZÍTÉS stores 30 / 90 / group 3.
    void lCornerInB()
    {
        const QString quote = Quote();
        const ElementResult r = Run(
            {quote, {}, 1, 2, true},
            [](Dialog* d) {
                ClickPicture(d, LCorner);
                QCOMPARE(Edit(d, u"edt_kivalasztott_elem"_s)->text(), u"RELKA-A-SAROK-B"_s);
                QVERIFY(FindControl<QWidget>(d, u"btn_L_sarok"_s)->isVisible());
                W58Test::SaveScreenshot(d, u"relka_butor_arajanlat_tetel_bevitel_L"_s);
                W58Test::TypeInto(Edit(d, u"edt_tullogas_bal"_s), u"45"_s);
                W58Test::TypeInto(Edit(d, u"edt_tullogas_jobb"_s), u"38"_s);
                Click(d, u"btn_rogzites"_s);
                QVERIFY(d->isVisible());
                QCOMPARE(d->Fit().secondGroup, 3);
                Click(d, u"btn_rogzites"_s);
            },
            [](TModalDriver& driver) {
                Choose(driver, 1);
                driver.ExpectWindow<Fit>([](Fit* f) {
                    QCOMPARE(f->windowTitle(), u"L sarok illeszkedésének beállítása"_s);
                    auto* shortLeg = FindControl<TZelkaComboBox>(f, u"cmb_30cm_szar"_s);
                    auto* longLeg = FindControl<TZelkaComboBox>(f, u"cmb_90cm_szar"_s);
                    QCOMPARE(shortLeg->currentText(), u"B"_s);
                    QVERIFY(!shortLeg->isEnabled());
                    QCOMPARE(longLeg->currentText(), u"C"_s);
                    QVERIFY(longLeg->isEnabled());
                    QVERIFY(!FindControl<QLabel>(f, u"img_L_sarok"_s)->pixmap().isNull());
                    W58Test::SaveScreenshot(f, u"relka_butor_L_sarok_beallito"_s);
                    Click(f, u"btn_rogzites"_s);
                });
            });
        QVERIFY(r.saved);
        QCOMPARE(r.group, 2);
        const auto lines = Lines(quote);
        QCOMPARE(lines.size(), 1);
        QCOMPARE(lines.at(0).munkalap_hogyan, u"2"_s);
        QCOMPARE(lines.at(0).korpusz_szelesseg, u"30"_s);
        QCOMPARE(lines.at(0).korpusz_szelesseg2, u"90"_s);
        QCOMPARE(lines.at(0).munkalap_hogyan2, u"3"_s);
        QCOMPARE(lines.at(0).rogzitette, u"2"_s);
        QCOMPARE(egybefuggo_munkalap_hossza(quote, 2), 34.0);
        QCOMPARE(egybefuggo_munkalap_hossza(quote, 3), 93.0);
    }

    // An L corner has to stand in a group; a right-hand one in G has no group to propose.
    void lCornerEdges()
    {
        const QString quote = Quote();
        Run(
            {quote, {}, 1, 0, true},
            [](Dialog* d) {
                ClickPicture(d, LCorner);
                QVERIFY(FindControl<QWidget>(d, u"btn_L_sarok"_s)->isHidden());
                Click(d, u"btn_rogzites"_s);
                Groups(d)->setCurrentIndex(7);
                Click(d, u"btn_L_sarok"_s);
                QCOMPARE(d->Fit().secondGroup, 6);
                QCOMPARE(d->Fit().firstWidth, 90);
            },
            [](TModalDriver& driver) {
                Choose(driver, 5);
                Message(driver, LCornerWithoutGroupMessage());
                driver.ExpectWindow<Fit>([](Fit* f) {
                    auto* shortLeg = FindControl<TZelkaComboBox>(f, u"cmb_30cm_szar"_s);
                    QCOMPARE(FindControl<TZelkaComboBox>(f, u"cmb_90cm_szar"_s)->currentText(), u"G"_s);
                    QCOMPARE(shortLeg->currentIndex(), -1);
                    Click(f, u"btn_rogzites"_s);
                    QVERIFY(f->isVisible());
                    shortLeg->setCurrentIndex(5);
                    Click(f, u"btn_rogzites"_s);
                });
                Message(driver, NoSecondGroupMessage());
            });
        QCOMPARE(Lines(quote).size(), 0);
    }

    // Modify mode loads the line, its fit and its note; a line at the limit saved unchanged is
    // accepted.
    void modifyAtTheLimit()
    {
        const QString quote = Quote();
        for (const QString& code : {u"RELKA-A-2A-90"_s, u"RELKA-A-2A-90"_s})
            AddLine(quote, code, 1);
        const QString corner = AddLine(quote, u"RELKA-A-SAROK-B"_s, 1, FitOf(1, 2));
        QVERIFY(!corner.isEmpty());
        // A: 90 + 90 + 30 (the corner's short leg) + 45 = 255, the limit; B: the long leg and a blind
        // corner.
        AddLine(quote, u"RELKA-A-1A-45-B"_s, 1);
        ElementEntry blind;
        blind.quoteId = quote;
        blind.katalogusAdatId = FindActiveItem(u"RELKA-A-SAR-105-J"_s)->katalogus_adat_id;
        blind.quantity = u"1"_s;
        blind.group = 2;
        blind.blindCornerShown = true;
        blind.cutBack = true;
        const QString blindId = SaveElement(blind, LineMode::New, {}, u"1"_s).lineId;
        QCOMPARE(egybefuggo_munkalap_hossza(quote, 1), 255.0);
        QCOMPARE(egybefuggo_munkalap_hossza(quote, 2), 195.0);

        ElementResult r = Run({quote, corner, 1, 5, true}, [](Dialog* d) {
            QCOMPARE(Edit(d, u"edt_kivalasztott_elem"_s)->text(), u"RELKA-A-SAROK-B"_s);
            QCOMPARE(Groups(d)->currentIndex(), 1);
            QCOMPARE(d->Fit().secondGroup, 2);
            QCOMPARE(d->Fit().secondWidth, 90);
            Click(d, u"btn_rogzites"_s);
        });
        QVERIFY(r.saved);
        QCOMPARE(r.group, 1);
        QCOMPARE(egybefuggo_munkalap_hossza(quote, 2), 195.0);

        r = Run({quote, blindId, 1, 0, true}, [](Dialog* d) {
            QCOMPARE(Edit(d, u"edt_kivalasztott_elem"_s)->text(), u"RELKA-A-SAR-105-J"_s);
            QVERIFY(FindControl<QCheckBox>(d, u"chk_duplung"_s)->isChecked());
            QVERIFY(FindControl<QWidget>(d, u"lbl_tullogas_figyelmeztetes"_s)->isVisible());
            W58Test::SaveScreenshot(d, u"relka_butor_arajanlat_tetel_bevitel_modify"_s);
            Click(d, u"btn_rogzites"_s);
        });
        QVERIFY(r.saved);
        QCOMPARE(Lines(quote).size(), 5);
        QCOMPARE(IFACE_BASE_w58::Get<Ttable_w58_arajanlat_tetel_relka>(blindId)->megjegyzes,
                 u"A duplungot visszavágni kérem!"_s);
    }

    // Esc closes without writing.
    void escapeWritesNothing()
    {
        const QString quote = Quote();
        const ElementResult r = Run(
            {quote, {}, 1, 0, true},
            [](Dialog* d) {
                ClickPicture(d, BlindCorner);
                QVERIFY(FindControl<QWidget>(d, u"chk_duplung"_s)->isVisible());
                QTest::keyClick(Edit(d, u"edt_db"_s), Qt::Key_Escape);
                QVERIFY(!d->isVisible());
            },
            [](TModalDriver& driver) { Choose(driver, 1); });
        QVERIFY(!r.saved);
        QCOMPARE(Lines(quote).size(), 0);
    }

    // Enter goes from "db" to the element, then to the left overhang, or to "RÖGZÍTÉS" when the
    // element stands under no worktop.
    void enterMovesOn()
    {
        Run(
            {Quote(), {}, 1, 0, true},
            [](Dialog* d) {
                ClickPicture(d, TwoDoors);
                TZelkaLabeledEdit* quantity = Edit(d, u"edt_db"_s);
                QTRY_COMPARE(QApplication::focusWidget(), quantity);
                QTest::keyClicks(quantity, u"2"_s);
                QTest::keyClick(quantity, Qt::Key_Return);
                QCOMPARE(QApplication::focusWidget(), Edit(d, u"edt_kivalasztott_elem"_s));
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                QCOMPARE(QApplication::focusWidget(), Edit(d, u"edt_tullogas_bal"_s));
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                QCOMPARE(QApplication::focusWidget(), Edit(d, u"edt_tullogas_jobb"_s));
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                QCOMPARE(QApplication::focusWidget(), FindControl<QWidget>(d, u"btn_rogzites"_s));
                ClickPicture(d, UpperOneDoor);
                QTRY_COMPARE(QApplication::focusWidget(), quantity);
                QTest::keyClick(quantity, Qt::Key_Return);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                QCOMPARE(QApplication::focusWidget(), FindControl<QWidget>(d, u"btn_rogzites"_s));
            },
            [](TModalDriver& driver) {
                Choose(driver, 1);
                Choose(driver, 5);
            });
    }

    // The overhang follows the group: after the group is chosen in the list, Enter moves on to the
    // left overhang, and digits typed in the list go there too instead of vanishing in it.
    void overhangFollowsTheGroup_data()
    {
        QTest::addColumn<bool>("enterFirst");
        QTest::newRow("digits typed in the list") << false;
        QTest::newRow("Enter, then the digits") << true;
    }

    void overhangFollowsTheGroup()
    {
        QFETCH(bool, enterFirst);
        Run(
            {Quote(), {}, 1, 0, true},
            [&](Dialog* d) {
                ClickPicture(d, TwoDoors);
                QTRY_COMPARE(QApplication::focusWidget(), Edit(d, u"edt_db"_s)); // the chooser has closed
                TZelkaComboBox* groups = Groups(d);
                groups->setFocus(Qt::MouseFocusReason);
                QTest::keyClick(groups, Qt::Key_Down); // "egybe az A-s korpuszokkal"
                QCOMPARE(groups->currentIndex(), 1);
                QCOMPARE(QApplication::focusWidget(), groups);
                TZelkaLabeledEdit* left = Edit(d, u"edt_tullogas_bal"_s);
                left->setText(u"0"_s);
                if (enterFirst) {
                    QTest::keyClick(groups, Qt::Key_Return);
                    QCOMPARE(QApplication::focusWidget(), left);
                }
                // Key by key to wherever the focus is, as a user types.
                for (const char digit : {'2', '5'})
                    QTest::keyClick(QApplication::focusWidget(), digit);
                QCOMPARE(QApplication::focusWidget(), left);
                QCOMPARE(left->text(), u"25"_s);
                QCOMPARE(groups->currentIndex(), 1);
            },
            [](TModalDriver& driver) { Choose(driver, 1); });
    }

    void blockDialog_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("price");
        QTest::newRow("hu_HU") << u"hu_HU"_s << u"367\u00a0030\u00a0Ft/db"_s;
        QTest::newRow("C") << u"C"_s << QString();
    }

    // A new block with quantity 0 is stored once; modify mode shows the line's quantity.
    void blockDialog()
    {
        QFETCH(QString, locale);
        QFETCH(QString, price);
        const QLocale before;
        QLocale::setDefault(QLocale(locale));
        const auto restore = qScopeGuard([&] { QLocale::setDefault(before); });
        const QString quote = Quote();
        TModalDriver driver;
        driver.ExpectWindow<Block>([&](Block* b) {
            QCOMPARE(b->windowTitle(), u"Új blokktétel az árajánlatban"_s);
            QCOMPARE(FindControl<QLabel>(b, u"lbl_blokk_kod"_s)->text(), u"VIRA-BLOKK-200-J"_s);
            const auto item = FindActiveItem(u"VIRA-BLOKK-200-J"_s);
            QCOMPARE(FindControl<QLabel>(b, u"lbl_ar"_s)->text(), BlockPriceText(*item));
            if (!price.isEmpty())
                QCOMPARE(FindControl<QLabel>(b, u"lbl_ar"_s)->text(), price);
            QVERIFY(!FindControl<QLabel>(b, u"img_blokk"_s)->pixmap().isNull());
            TZelkaLabeledEdit* quantity = Edit(b, u"edt_darab"_s);
            QTRY_COMPARE(QApplication::focusWidget(), quantity);
            QCOMPARE(quantity->selectedText(), u"1"_s);
            W58Test::SaveScreenshot(b, u"relka_butor_blokk_kivalaszto"_s);
            QTest::keyClicks(quantity, u"0"_s);
            QTest::keyClick(quantity, Qt::Key_Return);
            QCOMPARE(QApplication::focusWidget(), FindControl<QWidget>(b, u"btn_rogzites"_s));
            Click(b, u"btn_rogzites"_s);
        });
        bool saved = false;
        QVERIFY2(driver.Run([&] { saved = RunBlockDialog(nullptr, quote, {}, 2); }),
                 qPrintable(driver.Failures()));
        QVERIFY(saved);
        auto lines = Lines(quote);
        QCOMPARE(lines.size(), 1);
        QCOMPARE(lines.at(0).db, u"1"_s);
        QCOMPARE(lines.at(0).blokk, u"1"_s);

        driver.ExpectWindow<Block>([](Block* b) {
            QCOMPARE(Edit(b, u"edt_darab"_s)->text(), u"1"_s);
            W58Test::TypeInto(Edit(b, u"edt_darab"_s), u"3"_s);
            QTest::keyClick(Edit(b, u"edt_darab"_s), Qt::Key_Escape);
        });
        QVERIFY2(driver.Run([&] {
            saved = RunBlockDialog(nullptr, quote, lines.at(0).arajanlat_tetel_relka_id, 0);
        }),
                 qPrintable(driver.Failures()));
        QVERIFY(!saved);
        QCOMPARE(Lines(quote).at(0).db, u"1"_s);
    }
};

QTEST_MAIN(FamilyItemWindowsTest)
#include "tst_family_item_windows.moc"
