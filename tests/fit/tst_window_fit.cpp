// Every window of the client, opened on the demo installation the way the user opens it, against
// the smallest screen the carpenters have: 1366 x 768, at 100 % and at 125 % scaling. The screen
// comes from the offscreen platform's configuration (see CMakeLists.txt); W58_FIT_SCALE says which
// scale this run stands for, and the run first checks that Qt really shows its windows so.
#include "DB_DatabaseConnection.h"
#include "IFACE_BASE_w58.h"
#include "KitchenStore.h"
#include "ModalDriver.h"
#include "OtherChoiceDialogs.h"
#include "TErrorDialog.h"
#include "TMessageDialog.h"
#include "Tarajanlat_indulas.h"
#include "Taruhazi_termek_kivalaszto.h"
#include "Tbasic_ar_info.h"
#include "Tegyeb_butor_arajanlat_keszites.h"
#include "Tegyeb_butor_arajanlat_tetel_bevitel.h"
#include "Tegyeb_butor_informaciok.h"
#include "Tegyeb_termek_kereso.h"
#include "TestFtpServer.h"
#include "TestInstallation.h"
#include "Tfelhasznalo_bevitel.h"
#include "Tfeljegyzes_bevitel.h"
#include "Tforest_megrendeles_tetel_bevitel.h"
#include "Tkerdes.h"
#include "Tmainform.h"
#include "Tmegrendeles_kesz.h"
#include "Tmegrendelo_modositas.h"
#include "Torlapabasic_bevitel.h"
#include "Torlapabasic_butorlap_bevitel.h"
#include "Torlapabasic_munkalap_bevitel.h"
#include "Tquellan_egyeb_megrendeles_tetel_bevitel.h"
#include "Tquellan_megrendeles_tetel_bevitel.h"
#include "Tquellan_rendeles_bevitel.h"
#include "Tquellan_rendelheto_meretek.h"
#include "Trelka_butor_L_sarok_beallito.h"
#include "Trelka_butor_arajanlat_elemvalaszto.h"
#include "Trelka_butor_arajanlat_fejlec.h"
#include "Trelka_butor_arajanlat_keszites.h"
#include "Trelka_butor_arajanlat_tetel_bevitel.h"
#include "Trelka_butor_blokk_kivalaszto.h"
#include "Trelka_vizveto_darab_bevitel.h"
#include "Tviszonteladoi_rendelesszam_hozzarendelese.h"
#include "W58KitchenEditor.h"
#include "W58ReportPreview.h"
#include "W58RunValues.h"
#include "W58main.h"
#include "WidgetHelpers.h"
#include "ZelkaLabeledEdit.h"
#include "frm_katalogus_frissites.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

using namespace w58::common;
using namespace w58::families;
using namespace w58::forest;
using namespace w58::fronts;
using namespace w58::kitchen;
using namespace w58::online;
using namespace w58::other;
using namespace w58::shell;
using namespace w58::store;
using namespace w58::updater;

using namespace Qt::StringLiterals;
using W58Test::FindControl;
using W58Test::TModalDriver;

namespace {

// The screen of the carpenters' smallest machines, in pixels of the display.
const QSize Screen(1366, 768);
// What Windows draws around a window, which the offscreen platform does not: a title bar of
// about 30 pixels and a border of 1 pixel at 100 %. At 125 % Windows draws the frame 1.25 times as
// large in pixels of the display, which is the same in the logical pixels measured here.
constexpr int TitleBar = 30;
constexpr int Border = 1;

double Scale()
{
    const QByteArray scale = qgetenv("W58_FIT_SCALE");
    return scale.isEmpty() ? 1.0 : scale.toDouble();
}

// The screen in logical pixels at this run's scale: 1366 x 768, or 1093 x 614 at 125 %.
QSize LogicalScreen()
{
    return QSize(int(std::lround(Screen.width() / Scale())), int(std::lround(Screen.height() / Scale())));
}

// The control's rectangle in the window, and whether every parent on the way shows all of it.
bool WhollyShown(const QWidget* control, const QWidget* window)
{
    QRect rect = control->rect();
    for (const QWidget* w = control; w != window; w = w->parentWidget()) {
        rect.translate(w->pos());
        if (!w->parentWidget() || !w->parentWidget()->rect().contains(rect))
            return false;
    }
    return true;
}

// Whether the control is part of a scrolled content (or a scroll bar): reached by scrolling.
bool Scrolled(const QWidget* control, const QWidget* window)
{
    for (const QWidget* w = control->parentWidget(); w && w != window; w = w->parentWidget())
        if (qobject_cast<const QAbstractScrollArea*>(w))
            return true;
    return false;
}

QString NameOf(const QWidget* w)
{
    return QString::fromLatin1(w->metaObject()->className()) + u" \""_s + w->objectName() + u'"';
}

// Capitals with accents on top, the tallest letters a Hungarian text has.
const QString AccentedCapitals = u"ÍRÓASZTAL ŐSZ ÉÁÚŰ"_s;

// Where the text's ink falls when it is drawn with the font at this run's scale, in logical
// pixels from the pen's start on the baseline (y grows downwards, so the accents are negative).
QRectF InkOf(const QFont& font, const QString& text)
{
    const QFontMetrics metrics(font);
    const int pad = metrics.height();
    const qreal scale = Scale();
    QImage image(QSize(metrics.horizontalAdvance(text) + 2 * pad, metrics.height() + 2 * pad) * scale,
                 QImage::Format_ARGB32);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QPointF(pad, pad + metrics.ascent()), text);
    }
    int left = image.width(), right = -1, top = image.height(), bottom = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 200) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (right < 0)
        return QRectF();
    return QRectF(left / scale - pad, top / scale - pad - metrics.ascent(), (right - left + 1) / scale,
                  (bottom - top + 1) / scale);
}

// The ink of one line of text placed in `room` as Qt places it with that alignment.
QRectF PlacedInk(const QFont& font, const QString& text, const QRect& room, Qt::Alignment alignment)
{
    const QFontMetrics metrics(font);
    const QRect line = QStyle::alignedRect(Qt::LeftToRight, alignment,
                                           QSize(metrics.horizontalAdvance(text), metrics.height()), room);
    return InkOf(font, text).translated(line.left(), line.top() + metrics.ascent());
}

// Whether ink leaves the rows of the clip (a pixel of antialiasing at the edge is no loss).
bool CutAbove(const QRectF& ink, const QRect& clip)
{
    return ink.top() < clip.top() - 0.5;
}
bool CutBelow(const QRectF& ink, const QRect& clip)
{
    return ink.bottom() > clip.top() + clip.height() + 0.5;
}

// Labels, buttons and grid rows that would cut the accents of capitals off: the capitals are
// drawn with each control's own font and placed as the control places its line of text.
QStringList AccentProblems(QWidget* window)
{
    QStringList problems;
    const auto check = [&](const QWidget* control, const QFont& font, const QRect& room,
                           Qt::Alignment alignment, const QRect& clip, const QString& what) {
        const QRectF ink = PlacedInk(font, AccentedCapitals, room, alignment);
        if (CutAbove(ink, clip) || CutBelow(ink, clip))
            problems << u"%1 cuts accented capitals (%2): ink %3..%4 in %5..%6"_s.arg(NameOf(control), what)
                            .arg(ink.top(), 0, 'f', 1)
                            .arg(ink.bottom(), 0, 'f', 1)
                            .arg(clip.top())
                            .arg(clip.top() + clip.height());
    };
    for (QWidget* control : window->findChildren<QWidget*>()) {
        if (control->window() != window || !control->isVisibleTo(window))
            continue;
        if (auto* label = qobject_cast<QLabel*>(control)) {
            // One line of text; a wrapped or many-line text is measured by its layout above.
            const QString text = label->text();
            if (text.isEmpty() || label->wordWrap() || text.contains(u'\n') || text.contains(u"<br"_s))
                continue;
            const int inset = label->margin() + std::max(label->indent(), 0);
            check(label, label->font(), label->contentsRect().adjusted(inset, inset, -inset, -inset),
                  label->alignment(), label->rect(), u"label"_s);
        } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
            if (button->text().isEmpty() || qobject_cast<QTabBar*>(button->parentWidget()))
                continue;
            // Inside the button's edge: the caption is centred and the frame is drawn over it.
            const QRect inside = button->rect().adjusted(0, 2, 0, -2);
            check(button, button->font(), inside, Qt::AlignVCenter, inside, u"caption"_s);
        } else if (auto* grid = qobject_cast<QTableView*>(control)) {
            const int height = grid->model() && grid->model()->rowCount() > 0
                                   ? grid->rowHeight(0)
                                   : grid->verticalHeader()->defaultSectionSize();
            // The grid line takes the row's last pixel.
            const QRect row(0, 0, 100, height - (grid->showGrid() ? 1 : 0));
            QFont bold = grid->font();
            bold.setBold(true);
            for (const QFont& font : {grid->font(), bold})
                check(grid, font, row, Qt::AlignVCenter, row, font.bold() ? u"bold row"_s : u"row"_s);
        }
    }
    return problems;
}

// Grid titles that do not show whole when drawn bold, as the current column's title is: the
// title's ink against the room the header style leaves for its label. Grids on pages not shown
// count too.
QStringList TitleProblems(QWidget* window)
{
    QStringList problems;
    for (QTableView* grid : window->findChildren<QTableView*>()) {
        QHeaderView* header = grid->horizontalHeader();
        if (grid->window() != window || header->isHidden() || !grid->model())
            continue;
        QFont bold = header->font();
        bold.setBold(true);
        for (int c = 0; c < header->count(); ++c) {
            const QString title = grid->model()->headerData(c, Qt::Horizontal).toString();
            if (header->isSectionHidden(c) || title.isEmpty())
                continue;
            QStyleOptionHeader option;
            option.initFrom(header);
            option.state |= QStyle::State_Horizontal | QStyle::State_On;
            option.orientation = Qt::Horizontal;
            option.section = c;
            option.text = title;
            option.fontMetrics = QFontMetrics(bold);
            option.rect = QRect(0, 0, header->sectionSize(c), header->height());
            const QRect label = header->style()->subElementRect(QStyle::SE_HeaderLabel, &option, header);
            const QRectF ink = PlacedInk(bold, title, label, header->defaultAlignment());
            if (ink.left() < label.left() - 0.5 || ink.right() > label.left() + label.width() + 0.5)
                problems << u"%1: title \"%2\" is %3 px short when bold"_s.arg(NameOf(grid), title)
                                .arg(std::max(label.left() - ink.left(),
                                              ink.right() - label.left() - label.width()) *
                                         2,
                                     0, 'f', 1);
        }
    }
    return problems;
}

// Why the window, as it shows now, does not fit the screen; empty when it does.
QStringList FitProblems(QWidget* window, const QStringList& buttons)
{
    QStringList problems;
    if (window->devicePixelRatio() != Scale())
        problems << u"shown at %1 %, not at %2 %"_s.arg(window->devicePixelRatio() * 100).arg(Scale() * 100);
    const QSize screen = window->screen()->geometry().size();
    const QSize frame = window->size() + QSize(2 * Border, TitleBar + Border);
    if (frame.width() > screen.width() || frame.height() > screen.height())
        problems << u"%1 x %2 with its frame, on a screen of %3 x %4"_s.arg(frame.width())
                        .arg(frame.height())
                        .arg(screen.width())
                        .arg(screen.height());
    for (const QString& name : buttons) {
        auto* button = window->findChild<QAbstractButton*>(name);
        if (!button)
            problems << u"no button \"%1\""_s.arg(name);
        else if (!button->isVisibleTo(window))
            problems << u"button \"%1\" is hidden"_s.arg(name);
        else if (Scrolled(button, window) || !WhollyShown(button, window))
            problems << u"button \"%1\" is not wholly in the window"_s.arg(name);
    }
    // Every control outside the scrolled contents shows whole: nothing is cut off by the window.
    for (QWidget* control : window->findChildren<QWidget*>()) {
        if (control->window() != window || !control->isVisibleTo(window) || Scrolled(control, window))
            continue;
        if (!WhollyShown(control, window))
            problems << NameOf(control) + u" is cut off"_s;
    }
    // Every text shows whole, a long message too (or it scrolls).
    for (QLabel* label : window->findChildren<QLabel*>()) {
        if (label->window() != window || !label->isVisibleTo(window) || label->text().isEmpty())
            continue;
        // A wrapped text is as wide as its longest word.
        const bool cut = label->wordWrap() ? label->heightForWidth(label->width()) > label->height() ||
                                                 label->minimumSizeHint().width() > label->width()
                                           : label->sizeHint().width() > label->width();
        if (cut && !Scrolled(label, window))
            problems << NameOf(label) + u" does not show all its text"_s;
    }
    problems << AccentProblems(window) << TitleProblems(window);
    return problems;
}

// Lets what the window does on its activation (filling lists, showing banners) reach its layout.
void Settle(QWidget* window)
{
    if (!QTest::qWaitForWindowActive(window))
        qWarning("%s did not become active", qPrintable(window->objectName()));
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

void CloseWindow(QWidget* window)
{
    // A dialog its own button has closed keeps the result that button gave.
    if (window->isHidden())
        return;
    if (auto* dialog = qobject_cast<QDialog*>(window))
        dialog->reject();
    else
        window->close();
}

// A window on the way to the one measured: something is prepared in it, then a button is pressed
// (which returns once the window it opens has closed), then it is closed.
struct TStep
{
    const QMetaObject* type;
    QString press;
    std::function<void(QWidget*)> prepare{};
};

struct WindowCase
{
    const char* name;
    std::function<void()> open; // what the user does to open the first window
    std::vector<TStep> path;    // the windows passed through
    const QMetaObject* type;    // the window measured
    QStringList buttons;        // its save and close buttons
    // What is done in the window before it is measured, and the windows that opens on the way.
    std::function<void(QWidget*)> prepare{};
    std::vector<TStep> inside{};
};

void Page(QWidget* window, int index)
{
    if (auto* pages = window->findChild<QTabWidget*>())
        pages->setCurrentIndex(index);
}

// Makes the grid's row whose column holds the text the current one.
void SelectRow(QWidget* window, const QString& grid, const QString& column, const QString& text)
{
    auto* view = FindControl<QTableView>(window, grid);
    auto* lister = view ? qobject_cast<TLister*>(view->model()) : nullptr;
    QVERIFY2(lister, qPrintable(grid));
    for (int r = 0; r < lister->rowCount(); ++r)
        if (lister->value(r, column) == text) {
            lister->setCurrentRow(r);
            return;
        }
    QFAIL(qPrintable(u"no row with %1 \"%2\" in %3"_s.arg(column, text, grid)));
}

QString LongText(const QString& sentence, int times)
{
    QStringList parts;
    for (int i = 0; i < times; ++i)
        parts << sentence;
    return parts.join(u' ');
}

} // namespace

class WindowFitTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<W58Test::TestInstallation> m_install;
    QString m_orderedKitchen; // sent to the manufacturer: the editor shows its banner
    QString m_kitchen;        // a full job with every kind of line
    QString m_family;
    QString m_other;

    QStringList m_problems;
    bool m_measured = false;

    static QString JobOf(const QString& quote) { return w58::kitchen::FirstActiveJobOfQuote(quote); }

    void Measure(QWidget* window, const QStringList& buttons)
    {
        Settle(window);
        m_problems = FitProblems(window, buttons);
        m_measured = true;
        const QString name =
            QString::fromUtf8(QTest::currentDataTag()).replace(QRegularExpression(u"\\W+"_s), u"_"_s);
        W58Test::SaveScreenshot(window, u"fit_%1_%2"_s.arg(Scale() * 100).arg(name));
    }

    // A new type-1 quote, as "Új rendelés készítése" writes it: the editor then opens in new-job mode.
    static QString NewKitchenQuote()
    {
        Ttable_w58_arajanlat quote;
        quote.megrendelo_neve = u"Fekete Zsuzsanna"_s;
        quote.megrendelo_telefonszama = u"+36 30 999 0000"_s;
        quote.rogzitette = u"1"_s;
        quote.rogzites_ideje = u"2025.01.15. 09:00"_s;
        quote.arajanlat_tipus = u"1"_s;
        quote.statusza = u"0"_s;
        quote.munka_mappa_id = u"0"_s;
        quote.basic_munka_id = u"0"_s;
        return IFACE_BASE_w58::Insert(quote);
    }

    std::vector<WindowCase> Cases()
    {
        const QStringList save{u"btn_rogzites"_s, u"btn_megsem"_s};
        const auto kitchen = [](const QString& quote) {
            return [quote] { w58::kitchen::OpenKitchenJobEditor(nullptr, quote, JobOf(quote), {}); };
        };
        const auto family = [this] {
            return [q = m_family] { w58::families::OpenFamilyQuoteEditor(nullptr, q, {}); };
        };
        const auto other = [this] {
            return [q = m_other] { w58::other::OpenOtherQuoteEditor(nullptr, q, {}); };
        };
        const auto dialog = [](auto make) {
            return [make] {
                auto window = make();
                window->exec();
            };
        };
        const auto inKitchen = [](int page, const QString& press) {
            return TStep{&Torlapabasic_bevitel::staticMetaObject, press,
                         [page](QWidget* w) { Page(w, page); }};
        };
        const auto inFrontOrder = [](int page, const QString& press) {
            return TStep{&Tquellan_rendeles_bevitel::staticMetaObject, press,
                         [page](QWidget* w) { Page(w, page); }};
        };
        const TStep lCornerLine{
            &Trelka_butor_arajanlat_keszites::staticMetaObject, u"btn_modositas"_s,
            [](QWidget* w) { SelectRow(w, u"DBGridTetelek"_s, u"termek_neve"_s, u"RELKA-A-SAROK-B"_s); }};
        const TStep otherLine{&Tegyeb_butor_arajanlat_keszites::staticMetaObject, u"btn_modositas"_s};
        const QString orderedKitchen = m_orderedKitchen;
        const QString kitchenQuote = m_kitchen;

        return {
            // The shell's dialogs.
            {"new quote",
             dialog([] { return std::make_unique<Tarajanlat_indulas>(); }),
             {},
             &Tarajanlat_indulas::staticMetaObject,
             {u"btn_tovabb"_s, u"btn_x"_s}},
            {"customer data",
             dialog([kitchenQuote] { return std::make_unique<Tmegrendelo_modositas>(kitchenQuote); }),
             {},
             &Tmegrendelo_modositas::staticMetaObject,
             save},
            {"reseller order number",
             dialog([kitchenQuote] {
                 return std::make_unique<Tviszonteladoi_rendelesszam_hozzarendelese>(kitchenQuote);
             }),
             {},
             &Tviszonteladoi_rendelesszam_hozzarendelese::staticMetaObject,
             {u"btn_rogzitem"_s, u"btn_megsem"_s}},
            {"new note",
             dialog([] {
                 return std::make_unique<Tfeljegyzes_bevitel>(Tfeljegyzes_bevitel::Mode::New, QString());
             }),
             {},
             &Tfeljegyzes_bevitel::staticMetaObject,
             save},
            {"password",
             dialog([] { return std::make_unique<Tfelhasznalo_bevitel>(u"1"_s); }),
             {},
             &Tfelhasznalo_bevitel::staticMetaObject,
             save},

            // The kitchen job editor and its dialogs.
            {"kitchen editor, new job",
             [] { w58::kitchen::OpenKitchenJobEditor(nullptr, NewKitchenQuote(), {}, {}); },
             {},
             &Torlapabasic_bevitel::staticMetaObject,
             {u"btn_bezar"_s, u"btn_nyomtat"_s}},
            {"kitchen editor, ordered",
             kitchen(orderedKitchen),
             {},
             &Torlapabasic_bevitel::staticMetaObject,
             {u"btn_bezar"_s, u"btn_nyomtat"_s, u"btn_ugyfeladatok_modositasa"_s}},
            {"custom board",
             kitchen(orderedKitchen),
             {inKitchen(0, u"btn_uj_szabott_lap"_s)},
             &Torlapabasic_butorlap_bevitel::staticMetaObject,
             save},
            {"custom worktop",
             kitchen(kitchenQuote),
             {inKitchen(0, u"btn_uj_szabott_munkalap"_s)},
             &Torlapabasic_munkalap_bevitel::staticMetaObject,
             save},
            {"store article, Ecorgan",
             kitchen(kitchenQuote),
             {inKitchen(2, u"btn_uj_ecorgan_tetel"_s)},
             &Taruhazi_termek_kivalaszto::staticMetaObject,
             save},
            {"store article, Melvana",
             kitchen(kitchenQuote),
             {inKitchen(2, u"btn_uj_melvana_tetel"_s)},
             &Taruhazi_termek_kivalaszto::staticMetaObject,
             save},
            {"Forest article",
             kitchen(kitchenQuote),
             {inKitchen(1, u"btn_uj_forest_tetel"_s)},
             &Tforest_megrendeles_tetel_bevitel::staticMetaObject,
             save},
            {"purchase price",
             kitchen(kitchenQuote),
             {inKitchen(0, u"btn_beszerzesi_ar"_s)},
             &Tbasic_ar_info::staticMetaObject,
             {u"btn_ok"_s}},
            {"kitchen quote preview",
             kitchen(kitchenQuote),
             {inKitchen(0, u"btn_nyomtat"_s)},
             &w58::report::TReportPreview::staticMetaObject,
             {}},
            {"front order, new",
             kitchen(kitchenQuote),
             {inKitchen(3, u"btn_uj_frontrendeles"_s)},
             &Tquellan_rendeles_bevitel::staticMetaObject,
             {u"btn_bezar"_s}},
            {"front order",
             kitchen(kitchenQuote),
             {inKitchen(3, u"btn_frontrendeles_modositasa"_s)},
             &Tquellan_rendeles_bevitel::staticMetaObject,
             {u"btn_bezar"_s}},
            {"front line",
             kitchen(kitchenQuote),
             {inKitchen(3, u"btn_frontrendeles_modositasa"_s), inFrontOrder(0, u"btn_uj_front_tetel"_s)},
             &Tquellan_megrendeles_tetel_bevitel::staticMetaObject,
             save},
            {"front sizes",
             kitchen(kitchenQuote),
             {inKitchen(3, u"btn_frontrendeles_modositasa"_s), inFrontOrder(0, u"btn_front_modositas"_s),
              TStep{&Tquellan_megrendeles_tetel_bevitel::staticMetaObject, u"btn_szeriameretek"_s}},
             &Tquellan_rendelheto_meretek::staticMetaObject,
             {u"btn_vissza"_s}},
            {"front order, other product",
             kitchen(kitchenQuote),
             {inKitchen(3, u"btn_frontrendeles_modositasa"_s), inFrontOrder(1, u"btn_uj_egyeb_tetel"_s)},
             &Tquellan_egyeb_megrendeles_tetel_bevitel::staticMetaObject,
             save},

            // The family quote's editor and its dialogs.
            {"family editor",
             family(),
             {},
             &Trelka_butor_arajanlat_keszites::staticMetaObject,
             {u"btn_bezar"_s, u"btn_nyomtat"_s, u"btn_uj_elem"_s}},
            {"family header",
             family(),
             {TStep{&Trelka_butor_arajanlat_keszites::staticMetaObject, u"btn_fejlec"_s}},
             &Trelka_butor_arajanlat_fejlec::staticMetaObject,
             save},
            {"family splashback piece",
             family(),
             {TStep{&Trelka_butor_arajanlat_keszites::staticMetaObject, u"btn_fejlec"_s},
              TStep{&Trelka_butor_arajanlat_fejlec::staticMetaObject, u"btn_uj_darab"_s}},
             &Trelka_vizveto_darab_bevitel::staticMetaObject,
             save},
            {"family element, new",
             family(),
             {TStep{&Trelka_butor_arajanlat_keszites::staticMetaObject, u"btn_uj_elem"_s}},
             &Trelka_butor_arajanlat_tetel_bevitel::staticMetaObject,
             save},
            {"family element, L corner",
             family(),
             {lCornerLine},
             &Trelka_butor_arajanlat_tetel_bevitel::staticMetaObject,
             save},
            {"family element, blind corner",
             family(),
             {TStep{&Trelka_butor_arajanlat_keszites::staticMetaObject, u"btn_uj_elem"_s}},
             &Trelka_butor_arajanlat_tetel_bevitel::staticMetaObject,
             save,
             [](QWidget* w) {
                 if (auto* picture = FindControl<QAbstractButton>(w, u"img_elem_13"_s))
                     picture->click();
                 QVERIFY(FindControl(w, u"chk_duplung"_s)->isVisible());
             },
             {TStep{&Trelka_butor_arajanlat_elemvalaszto::staticMetaObject, u"btn_elem_1"_s}}},
            {"family element chooser",
             family(),
             {TStep{&Trelka_butor_arajanlat_keszites::staticMetaObject, u"btn_uj_elem"_s},
              TStep{&Trelka_butor_arajanlat_tetel_bevitel::staticMetaObject, u"img_elem_02"_s}},
             &Trelka_butor_arajanlat_elemvalaszto::staticMetaObject,
             {u"btn_megsem"_s}},
            {"family L-corner fit",
             family(),
             {lCornerLine, TStep{&Trelka_butor_arajanlat_tetel_bevitel::staticMetaObject, u"btn_L_sarok"_s}},
             &Trelka_butor_L_sarok_beallito::staticMetaObject,
             {u"btn_rogzites"_s}},
            {"family block",
             family(),
             {TStep{&Trelka_butor_arajanlat_keszites::staticMetaObject, u"btn_uj_blokk"_s}},
             &Trelka_butor_blokk_kivalaszto::staticMetaObject,
             save},
            {"family quote preview",
             family(),
             {TStep{&Trelka_butor_arajanlat_keszites::staticMetaObject, u"btn_nyomtat"_s}},
             &w58::report::TReportPreview::staticMetaObject,
             {}},

            // The other-furniture quote's editor and its dialogs.
            {"other editor",
             other(),
             {},
             &Tegyeb_butor_arajanlat_keszites::staticMetaObject,
             {u"btn_bezar"_s, u"btn_nyomtat"_s, u"btn_uj_tetel"_s}},
            {"other line, new",
             other(),
             {TStep{&Tegyeb_butor_arajanlat_keszites::staticMetaObject, u"btn_uj_tetel"_s}},
             &Tegyeb_butor_arajanlat_tetel_bevitel::staticMetaObject,
             save},
            {"other line",
             other(),
             {otherLine},
             &Tegyeb_butor_arajanlat_tetel_bevitel::staticMetaObject,
             save},
            {"other product search",
             other(),
             {otherLine,
              TStep{&Tegyeb_butor_arajanlat_tetel_bevitel::staticMetaObject, u"btn_termek_keresese"_s}},
             &Tegyeb_termek_kereso::staticMetaObject,
             {u"btn_valasztom"_s, u"btn_megsem"_s}},
            {"other product information",
             other(),
             {otherLine,
              TStep{&Tegyeb_butor_arajanlat_tetel_bevitel::staticMetaObject, u"btn_termek_keresese"_s},
              TStep{&Tegyeb_termek_kereso::staticMetaObject, u"btn_informaciok"_s}},
             &Tegyeb_butor_informaciok::staticMetaObject,
             {u"btn_bezar"_s}},
            {"other quantity",
             other(),
             {otherLine,
              TStep{&Tegyeb_butor_arajanlat_tetel_bevitel::staticMetaObject, u"btn_mennyiseg_megadasa"_s}},
             &Tegyeb_termek_mennyiseg_bevitel::staticMetaObject,
             {u"btn_rendben"_s}},
            {"other body colour",
             other(),
             {otherLine,
              TStep{&Tegyeb_butor_arajanlat_tetel_bevitel::staticMetaObject, u"btn_korpusz_szin_megadasa"_s}},
             &Tegyeb_butor_korpusz_szin_megadasa::staticMetaObject,
             {u"btn_valasztom"_s, u"btn_megsem"_s}},
            {"other front colour",
             other(),
             {otherLine,
              TStep{&Tegyeb_butor_arajanlat_tetel_bevitel::staticMetaObject, u"btn_front_szin_megadasa"_s}},
             &Tegyeb_butor_frontszin_megadasa::staticMetaObject,
             {u"btn_valasztom"_s, u"btn_megsem"_s}},
            {"other handle",
             other(),
             {otherLine,
              TStep{&Tegyeb_butor_arajanlat_tetel_bevitel::staticMetaObject, u"btn_fogantyu_kivalasztasa"_s}},
             &Tegyeb_butor_fogantyu_kivalasztasa::staticMetaObject,
             {u"btn_valasztom"_s, u"btn_megsem"_s}},
            {"other quote preview",
             other(),
             {TStep{&Tegyeb_butor_arajanlat_keszites::staticMetaObject, u"btn_nyomtat"_s}},
             &w58::report::TReportPreview::staticMetaObject,
             {}},

            // Catalogue update and order sending; neither reaches its server before it is measured.
            {"catalogue update",
             dialog([] {
                 auto window = std::make_unique<Tkatalogus_frissites>(quint8(0));
                 window->SetWorkDelay(600000);
                 return window;
             }),
             {},
             &Tkatalogus_frissites::staticMetaObject,
             {}},
            {"order sending",
             dialog([this] {
                 auto window = std::make_unique<Tmegrendeles_kesz>();
                 window->SetOrderFile(m_install->path(u"rendelesek/2025.01.15._asztalos_42-5.s3db"_s));
                 return window;
             }),
             {},
             &Tmegrendeles_kesz::staticMetaObject,
             {u"btn_ok"_s}},

            // The common dialogs with long texts.
            {"message, long",
             [] { TMessageDialog::Show(nullptr, LongText(u"A rendelés feltöltése nem sikerült."_s, 20)); },
             {},
             &TMessageDialog::staticMetaObject,
             {u"btn_ok"_s}},
            {"question, long",
             [] { Tkerdes::Ask(nullptr, LongText(u"Biztos, hogy törölhető a kijelölt tétel?"_s, 20)); },
             {},
             &Tkerdes::staticMetaObject,
             {u"btn_igen"_s, u"btn_nem"_s}},
            {"error, long",
             [] {
                 TErrorDialog error;
                 error.ShowModal(LongText(u"Hiba történt a művelet során!"_s, 40),
                                 LongText(u"select * from w58_arajanlat where arajanlat_id=?;"_s, 60));
             },
             {},
             &TErrorDialog::staticMetaObject,
             {u"btn_ok"_s}},
        };
    }

private slots:
    void initTestCase()
    {
        // The screen this run stands for, as Qt shows windows on it.
        QScreen* screen = QGuiApplication::primaryScreen();
        QVERIFY(screen);
        QCOMPARE(screen->devicePixelRatio(), Scale());
        QCOMPARE(screen->geometry().size(), LogicalScreen());
        QCOMPARE(screen->logicalDotsPerInch(), 96.0);

        W58Test::TestInstallation::Options options;
        options.pictures = true;
        m_install = std::make_unique<W58Test::TestInstallation>(options);
        QVERIFY2(m_install->ok(), qPrintable(m_install->result().error));
        const QStringList quotes = m_install->result().quoteIds;
        QCOMPARE(quotes.size(), 5);
        m_orderedKitchen = quotes.at(0);
        m_family = quotes.at(1);
        m_other = quotes.at(2);
        m_kitchen = quotes.at(4);
        // Customers that are firms with long names: the editors show the name beside their buttons.
        for (const QString& quote : {m_orderedKitchen, m_family, m_other}) {
            auto row = IFACE_BASE_w58::Get<Ttable_w58_arajanlat>(quote);
            QVERIFY(row);
            row->megrendelo_neve += u" – Dél-alföldi Konyhabútorgyártó és Asztalosipari Kft."_s;
            QVERIFY(IFACE_BASE_w58::Update(quote, *row));
        }
        RunValues() = W58RunValues();
        RunValues().currentUserId = u"1"_s; // who sees the purchase prices too
        RunValues().currentUserName = m_install->result().users.at(0).name;
        RunValues().customerCode = u"42"_s;
    }

    void cleanupTestCase() { m_install.reset(); }

    void dialogFits_data()
    {
        QTest::addColumn<int>("index");
        const std::vector<WindowCase> cases = Cases();
        for (int i = 0; i < int(cases.size()); ++i)
            QTest::newRow(cases[std::size_t(i)].name) << i;
    }

    // Each window as it opens, after its own first activation: its frame within the screen, its
    // save and close buttons wholly in it, and nothing cut off by its edges.
    void dialogFits()
    {
        QFETCH(int, index);
        const WindowCase c = Cases().at(std::size_t(index));
        m_problems.clear();
        m_measured = false;

        TModalDriver driver;
        driver.SetTimeout(20000);
        const auto passThrough = [&driver](const TStep& step) {
            driver.ExpectWindow(*step.type, [step](QWidget* window) {
                Settle(window);
                if (step.prepare)
                    step.prepare(window);
                if (!step.press.isEmpty()) {
                    if (auto* button = FindControl<QAbstractButton>(window, step.press))
                        button->click();
                }
                CloseWindow(window);
            });
        };
        for (const TStep& step : c.path)
            passThrough(step);
        const QStringList buttons = c.buttons;
        const auto prepare = c.prepare;
        driver.ExpectWindow(*c.type, [this, buttons, prepare](QWidget* window) {
            if (prepare) {
                Settle(window);
                prepare(window);
            }
            Measure(window, buttons);
            CloseWindow(window);
        });
        for (const TStep& step : c.inside)
            passThrough(step);
        QVERIFY2(driver.Run(c.open), qPrintable(driver.Failures()));
        QVERIFY(m_measured);
        QVERIFY2(m_problems.isEmpty(), qPrintable(m_problems.join(u"; "_s)));
    }

    // The main window on its log-in screen and, once logged in, with the quote register.
    void mainWindowFits()
    {
        const w58admin::DemoResult& demo = m_install->result();
        TestFtpServer server(demo.ftpRootFolder, {}, demo.download.user, demo.download.password);
        m_install->SetFtpHost(server.hostWithPort());
        TMainForm::Options options = TMainForm::DefaultOptions();
        options.hasInstallRights = [] { return true; };
        options.endProgram = [](int) {};
        options.updateCheckDelayMs = 50;
        TMainForm form(options);
        QVERIFY(W58Test::ShowAndActivate(&form));
        auto* login = FindControl<QAbstractButton>(&form, u"btn_belepes"_s);
        QVERIFY(login);
        QTRY_VERIFY_WITH_TIMEOUT(login->isVisible(), 20000);
        Settle(&form);
        QStringList problems = FitProblems(&form, {u"btn_belepes"_s, u"btn_kilepes"_s});
        W58Test::SaveScreenshot(&form, u"fit_%1_main_login"_s.arg(Scale() * 100));
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u"; "_s)));

        W58Test::TypeInto(FindControl<TZelkaLabeledEdit>(&form, u"husegkartya_szama"_s), demo.cardNumber);
        auto* password = FindControl<TZelkaLabeledEdit>(&form, u"jelszo"_s);
        W58Test::TypeInto(password, demo.users.at(0).password);
        W58Test::PressEnter(password);
        QWidget* panel = FindControl(&form, u"functionpanel"_s);
        QTRY_VERIFY(panel->isVisible());
        Settle(&form);
        problems = FitProblems(
            &form, {u"btn_kilepes"_s, u"btn_beallitasok"_s, u"btn_uj_rendeles"_s, u"btn_megrendelem"_s});
        W58Test::SaveScreenshot(&form, u"fit_%1_main_register"_s.arg(Scale() * 100));
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u"; "_s)));
        // The notes page: its grid is filled when the page is shown.
        auto* pages = FindControl<QTabWidget>(&form, u"MainPage"_s);
        QVERIFY(pages);
        pages->setCurrentIndex(1);
        Settle(&form);
        problems = FitProblems(&form, {u"btn_uj_feljegyzes"_s, u"btn_kilepes"_s});
        W58Test::SaveScreenshot(&form, u"fit_%1_main_notes"_s.arg(Scale() * 100));
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u"; "_s)));
        form.hide();
    }

    // The updater's window as a failed update leaves it: its message over it, "KILÉPÉS" shown.
    void updaterFits()
    {
        Tmainform::Actions actions;
        actions.hasInstallRights = [] { return true; };
        actions.startClient = [](const QString&, const QString&) { return false; };
        actions.quit = [] {};
        Tmainform window(actions);
        // No archive was downloaded into this installation.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^update: "_s));
        QStringList problems;
        bool measured = false;
        TModalDriver driver;
        driver.SetTimeout(20000);
        driver.ExpectWindow(QMessageBox::staticMetaObject, [&](QWidget* message) {
            Settle(&window);
            Settle(message);
            problems = FitProblems(&window, {u"btn_kilepes"_s});
            problems += FitProblems(message, {u"btn_ok"_s});
            measured = true;
            W58Test::SaveScreenshot(&window, u"fit_%1_updater"_s.arg(Scale() * 100));
            CloseWindow(message);
        });
        QVERIFY2(driver.Run([&] { QVERIFY(W58Test::ShowAndActivate(&window)); }),
                 qPrintable(driver.Failures()));
        QVERIFY(measured);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u"; "_s)));
    }
};

QTEST_MAIN(WindowFitTest)
#include "tst_window_fit.moc"
