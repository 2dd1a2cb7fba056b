#include "W58main.h"

#include "CN_CommonErrorFunctions.h"
#include "CN_CommonFormFunctions.h"
#include "CN_CommonFunctions.h"
#include "DB_DatabaseConnection.h"
#include "DB_DatabaseFunctions.h"
#include "IFACE_BASE_W58_FOREST.h"
#include "IFACE_BASE_w58.h"
#include "TMessageDialog.h"
#include "Tbiztonsagi_mentesek.h"
#include "Tfelhasznalo_bevitel.h"
#include "Tkerdes.h"
#include "W58AccentRoom.h"
#include "W58CatalogueInstall.h"
#include "W58FirstShow.h"
#include "W58InstallSettings.h"
#include "W58Kit.h"
#include "W58LoginRules.h"
#include "W58OrderState.h"
#include "W58Outbox.h"
#include "W58Platform.h"
#include "W58Register.h"
#include "W58RunValues.h"
#include "W58Spinner.h"
#include "W58TransferThreads.h"
#include "ZelkaButton.h"
#include "ZelkaLabeledEdit.h"
#include "frm_katalogus_frissites.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QProgressBar>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <climits>
#include <utility>

using namespace w58::common;
using namespace w58::online;
using namespace w58::store;

using namespace Qt::StringLiterals;
namespace online = w58::online;
namespace platform = w58::platform;

namespace w58::shell {

namespace {

const QString ProgramTitle = u"ORLAPA W58 - asztalos program"_s;
const QColor HeaderColour(0, 70, 140);
const QColor LoginColour(236, 242, 248);

// The header panel; its right-click menu is VerziokPopup.
class THeaderPanel : public QWidget
{
public:
    std::function<void(const QPoint&)> onMenu;
    using QWidget::QWidget;

protected:
    void contextMenuEvent(QContextMenuEvent* event) override
    {
        if (onMenu)
            onMenu(event->globalPos());
    }
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), HeaderColour);
        painter.fillRect(QRect(0, height() - 6, width(), 6), QColor(255, 200, 0));
    }
};

const QString CheckRunningHeading = u"Frissítések keresése..."_s;
const QString CheckDoneHeading = u"Frissítések ellenőrizve."_s;
const QString CheckFailedHeading = u"A frissítések ellenőrzése nem sikerült."_s;

QString Setting(QString (platform::InstallSettings::*getter)() const,
                const platform::InstallSettings& settings)
{
    try {
        return (settings.*getter)();
    } catch (const platform::SettingsError&) {
        return QString(); // the manufacturer's texts are only shown; a missing one stays empty
    }
}

// The main window's large, bold buttons, each with its own face colour.
w58::kit::ButtonOptions MainButton(const QColor& colour)
{
    return {.color = colour,
            .hover = colour.lighter(120),
            .font = {.bold = true, .pointSize = 11},
            .minimumSize = QSize(180, 40)};
}

} // namespace

QPixmap TMainForm::CheckPicture(CheckResult result)
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor face = result == CheckResult::Current ? QColor(30, 160, 60)
                        : result == CheckResult::Newer ? QColor(210, 40, 40)
                                                       : QColor(150, 150, 150);
    painter.setBrush(face);
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(1, 1, 30, 30);
    painter.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    switch (result) {
    case CheckResult::Current:
        painter.drawPolyline(QPolygon({QPoint(8, 17), QPoint(14, 23), QPoint(24, 10)}));
        break;
    case CheckResult::Newer:
        painter.drawLine(10, 10, 22, 22);
        painter.drawLine(22, 10, 10, 22);
        break;
    case CheckResult::NotChecked:
        // A plain bar: neither a yes nor a no, since the server gave no answer.
        painter.drawLine(9, 16, 23, 16);
        break;
    }
    return pixmap;
}

TMainForm::Options TMainForm::DefaultOptions()
{
    Options options;
    options.hasInstallRights = [] { return platform::HasInstallRights(); };
    options.endProgram = [](int exitCode) { QCoreApplication::exit(exitCode); };
    return options;
}

TMainForm::TMainForm(Options options, QWidget* parent) : QWidget(parent), m_options(std::move(options))
{
    setObjectName(u"MainForm"_s);
    if (!m_options.hasInstallRights)
        m_options.hasInstallRights = DefaultOptions().hasInstallRights;
    if (!m_options.endProgram)
        m_options.endProgram = DefaultOptions().endProgram;

    // Creating the window touches no store: everything store-related waits for its activation.
    const Manufacturer maker = ReadManufacturer();
    setWindowTitle(maker.address.isEmpty() ? maker.name : maker.name + u" - "_s + maker.address);
    w58::kit::StartSize(this, QSize(1000, 680));

    w58::kit::Column{
        BuildHeader(maker),
        w58::kit::Grow(1, BuildLoginArea(maker)),
        w58::kit::Grow(1, BuildFunctionPanel()),
        BuildBottomBar(),
    }
        .Margins(0)
        .Spacing(0)
        .SetOn(this);
    BuildUpdateTimer();
    BuildKeys();
    // The first showing is the first activation: a desktop without a window manager never
    // activates the window, and the log-in must not wait for it. It reads the stores, so it
    // waits for them when they are opened behind the window.
    w58::kit::OnFirstShow(this, [this] {
        TDatabaseConnection::WhenStoresOpen(
            this, [this] { QTimer::singleShot(0, this, &TMainForm::FormActivate); });
    });
}

TMainForm::~TMainForm()
{
    // Neither thread reaches the window after this.
    m_outbox.reset();
    if (m_storeCheck)
        m_storeCheck->wait();
    StopListing();
    if (m_letoltes)
        m_letoltes->CancelAndWait();
}

TMainForm::Manufacturer TMainForm::ReadManufacturer()
{
    const platform::InstallSettings settings = platform::InstallSettings::Load();
    return {Setting(&platform::InstallSettings::ManufacturerName, settings),
            Setting(&platform::InstallSettings::ManufacturerAddress, settings),
            Setting(&platform::InstallSettings::ManufacturerEmail, settings),
            Setting(&platform::InstallSettings::ManufacturerWeb, settings)};
}

// The title strip with the logo and the manufacturer; its right-click menu is VerziokPopup.
QWidget* TMainForm::BuildHeader(const Manufacturer& maker)
{
    auto* header = new THeaderPanel(this);
    header->setObjectName(u"fejlec_panel"_s);
    header->setFixedHeight(70);
    m_header = header;
    auto* logo = w58::kit::Label(header, u"logo_label"_s, u"<b>W58</b>"_s);
    logo->setStyleSheet(u"color: rgb(255,200,0); font-size: 30px;"_s);
    auto* title = w58::kit::Label(header, u"cim_label"_s, ProgramTitle);
    title->setStyleSheet(u"color: white; font-size: 22px; font-weight: bold;"_s);
    auto* makerLabel =
        w58::kit::Label(header, u"gyarto_label"_s,
                        maker.name + (maker.address.isEmpty() ? QString() : u"\n"_s + maker.address));
    makerLabel->setStyleSheet(u"color: white; font-size: 12px;"_s);
    makerLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    w58::kit::Row{logo, w58::kit::Space{16}, w58::kit::Grow(1, title), makerLabel}
        .Margins(16, 6, 16, 12)
        .SetOn(header);

    VerziokPopup = new QMenu(this);
    VerziokPopup->setObjectName(u"VerziokPopup"_s);
    header->onMenu = [this](const QPoint& at) {
        VerziokPopupPopup();
        VerziokPopup->popup(at);
    };
    return header;
}

// The log-in form with the update check beside it; the register panel covers it after log-in.
QWidget* TMainForm::BuildLoginArea(const Manufacturer& maker)
{
    m_loginArea = new QWidget(this);
    m_loginArea->setObjectName(u"belepes_panel"_s);
    m_loginArea->setAutoFillBackground(true);
    QPalette palette = m_loginArea->palette();
    palette.setColor(QPalette::Window, LoginColour);
    m_loginArea->setPalette(palette);
    w58::kit::Row{
        w58::kit::Stretch{}, BuildLoginForm(m_loginArea),
        w58::kit::Space{60}, BuildUpdatePanel(m_loginArea, maker),
        w58::kit::Stretch{},
    }
        .Margins(40, 30, 40, 30)
        .SetOn(m_loginArea);
    return m_loginArea;
}

// Card number, password, the log-in and update buttons, and the download's bar and status.
QWidget* TMainForm::BuildLoginForm(QWidget* parent)
{
    auto* form = new QWidget(parent);

    husegkartya_szama = new TZelkaLabeledEdit(form);
    husegkartya_szama->setObjectName(u"husegkartya_szama"_s);
    husegkartya_szama->SetLabelText(u"Hűségkártya száma:"_s);
    husegkartya_szama->setMaxLength(12);
    husegkartya_szama->setMinimumWidth(260);
    connect(husegkartya_szama, &QLineEdit::textEdited, this, [this](const QString& text) {
        // Letters turn to upper case as they are typed.
        const QString upper = text.toUpper();
        if (upper != text) {
            const int caret = husegkartya_szama->cursorPosition();
            husegkartya_szama->setText(upper);
            husegkartya_szama->setCursorPosition(caret);
        }
    });
    jelszo = new TZelkaLabeledEdit(form);
    jelszo->setObjectName(u"jelszo"_s);
    jelszo->SetLabelText(u"Jelszó"_s);
    CN_CommonFunctions::MaskWithX(jelszo);
    for (TZelkaLabeledEdit* edit : {husegkartya_szama, jelszo}) {
        QFont font = edit->font();
        font.setPointSize(13);
        edit->setFont(font);
    }

    // Neither shows before the update check has decided which one is offered.
    btn_belepes = w58::kit::Button(form, u"btn_belepes"_s, u"BELÉPÉS"_s, MainButton(QColor(0, 160, 70)));
    btn_frissites =
        w58::kit::Button(form, u"btn_frissites"_s, u"FRISSÍTÉS"_s, MainButton(QColor(255, 170, 0)));
    btn_belepes->hide();
    btn_frissites->hide();
    connect(btn_belepes, &QPushButton::clicked, this, &TMainForm::btn_belepesClick);
    connect(btn_frissites, &QPushButton::clicked, this, &TMainForm::btn_frissitesClick);

    Frissites_Foallapot = new QProgressBar(form);
    Frissites_Foallapot->setObjectName(u"Frissites_Foallapot"_s);
    Frissites_Foallapot->hide();
    letoltes_label = w58::kit::Label(form, u"letoltes_label"_s, QString());
    // Each edit brings its label above it.
    w58::kit::Column{
        husegkartya_szama, w58::kit::Space{8},  jelszo,         w58::kit::Space{8},  btn_belepes,
        btn_frissites,     w58::kit::Stretch{}, letoltes_label, Frissites_Foallapot,
    }
        .Spacing(6)
        .SetOn(form);

    UserSelector = new QComboBox(form);
    UserSelector->setObjectName(u"UserSelector"_s);
    UserSelector->hide(); // never shown: its first entry is always the one who logs in
    return form;
}

// The two check rows with their result pictures and spinners, and the manufacturer's links.
QWidget* TMainForm::BuildUpdatePanel(QWidget* parent, const Manufacturer& maker)
{
    auto* check = new QWidget(parent);
    check->setObjectName(u"frissites_panel"_s);
    Label8 = w58::kit::Label(check, u"Label8"_s, CheckRunningHeading);
    Label8->setStyleSheet(u"font-weight: bold; font-size: 14px;"_s);
    auto row = [&](QLabel*& label, const QString& labelName, const QString& text, QLabel*& image,
                   const QString& imageName, TW58Spinner*& anim, const QString& animName) {
        label = w58::kit::Label(check, labelName, text);
        image = w58::kit::Label(check, imageName, QString());
        image->setFixedSize(32, 32);
        anim = new TW58Spinner(check);
        anim->setObjectName(animName);
        return w58::kit::Row{w58::kit::Grow(1, label), image, anim};
    };
    const w58::kit::Row programRow =
        row(Label9, u"Label9"_s, u"Legújabb program?"_s, img_prog_verzio, u"img_prog_verzio"_s,
            img_prog_verzio_anim, u"img_prog_verzio_anim"_s);
    const w58::kit::Row cataloguesRow =
        row(Label6, u"Label6"_s, u"Legújabb árlisták?"_s, img_arlista_verzio, u"img_arlista_verzio"_s,
            img_arlista_verzio_anim, u"img_arlista_verzio_anim"_s);
    m_igen = CheckPicture(CheckResult::Current);
    m_nem = CheckPicture(CheckResult::Newer);
    m_nincs = CheckPicture(CheckResult::NotChecked);
    img_prog_verzio->hide();
    img_arlista_verzio->hide();
    img_arlista_verzio_anim->hide();

    m_emailLabel = w58::kit::Label(check, u"email_label"_s, QString());
    m_webLabel = w58::kit::Label(check, u"web_label"_s, QString());
    for (auto [label, text] : {std::pair{m_emailLabel, maker.email}, std::pair{m_webLabel, maker.web}}) {
        label->setText(u"<a href=\"#\">%1</a>"_s.arg(text.toHtmlEscaped()));
        label->setTextFormat(Qt::RichText);
        label->setCursor(Qt::PointingHandCursor);
        label->setVisible(!text.isEmpty());
    }
    connect(m_emailLabel, &QLabel::linkActivated, this,
            [email = maker.email] { platform::OpenMailAddress(email); });
    connect(m_webLabel, &QLabel::linkActivated, this, [web = maker.web] { platform::OpenWebAddress(web); });
    w58::kit::Column{Label8,       programRow, cataloguesRow,      w58::kit::Space{30},
                     m_emailLabel, m_webLabel, w58::kit::Stretch{}}
        .SetOn(check);
    return check;
}

// The register's place; it is filled at log-in, since the register needs the store.
QWidget* TMainForm::BuildFunctionPanel()
{
    functionpanel = new QWidget(this);
    functionpanel->setObjectName(u"functionpanel"_s);
    functionpanel->hide();
    w58::kit::Column{}.Margins(0).SetOn(functionpanel);
    return functionpanel;
}

// The bottom bar stays in both states: leaving, and the password change of user 1.
QWidget* TMainForm::BuildBottomBar()
{
    auto* bottom = new QWidget(this);
    bottom->setObjectName(u"also_panel"_s);
    btn_beallitasok =
        w58::kit::Button(bottom, u"btn_beallitasok"_s, u"JELSZÓCSERE"_s, MainButton(QColor(120, 160, 220)));
    btn_beallitasok->hide();
    btn_kilepes = w58::kit::Button(bottom, u"btn_kilepes"_s, u"KILÉPÉS"_s, MainButton(QColor(220, 50, 50)));
    btn_biztonsagi_mentesek = w58::kit::Button(bottom, u"btn_biztonsagi_mentesek"_s, u"Biztonsági mentések"_s,
                                               MainButton(QColor(120, 160, 220)));
    btn_biztonsagi_mentesek->hide();
    // The status line: news that needs no answer, such as an order the outbox sent by itself.
    allapot_label = w58::kit::Label(bottom, u"allapot_label"_s, QString(), {.plainText = true});
    connect(btn_beallitasok, &QPushButton::clicked, this, &TMainForm::btn_beallitasokClick);
    connect(btn_biztonsagi_mentesek, &QPushButton::clicked, this, &TMainForm::btn_biztonsagi_mentesekClick);
    connect(btn_kilepes, &QPushButton::clicked, this, &TMainForm::btn_kilepesClick);
    w58::kit::Row{btn_beallitasok, btn_biztonsagi_mentesek, w58::kit::Space{12},
                  w58::kit::Grow(1, allapot_label), btn_kilepes}
        .Margins(16, 8, 16, 8)
        .SetOn(bottom);
    return bottom;
}

void TMainForm::BuildUpdateTimer()
{
    UpdateCheckTimer = new QTimer(this);
    UpdateCheckTimer->setObjectName(u"UpdateCheckTimer"_s);
    UpdateCheckTimer->setSingleShot(true);
    UpdateCheckTimer->setInterval(m_options.updateCheckDelayMs);
    connect(UpdateCheckTimer, &QTimer::timeout, this, &TMainForm::UpdateCheckTimerTimer);
}

void TMainForm::BuildKeys()
{
    // Enter in the card number moves to the password; Enter in the password presses
    // "BELÉPÉS" once the check has shown it. Esc does nothing in the main window.
    m_keys = new TEntryKeys(this, TEntryKeys::Keys(TEntryKeys::Navigation | TEntryKeys::TagsOnActivate));
    m_keys->OnEnter(jelszo, [this] {
        if (btn_belepes->isVisible()) {
            btn_belepes->setFocus();
            btn_belepes->click();
        }
    });
}

void TMainForm::FormActivate()
{
    if (!m_firstActivation)
        return;
    // The install folder must be ours to change (updates, catalogues, orders).
    if (!m_options.hasInstallRights()) {
        m_firstActivation = false;
        QMessageBox box(QMessageBox::Critical, windowTitle(),
                        u"A programot rendszergazdaként kell futtatni."_s, QMessageBox::Ok, this);
        box.setObjectName(u"jogosultsag_uzenet"_s);
        w58::kit::GiveAccentsRoom(box.findChild<QLabel*>(u"qt_msgbox_label"_s));
        box.exec();
        m_options.endProgram(1);
        return;
    }
    // Later activations repeat nothing. Cleared first: a message box's own loop below would
    // otherwise start the activation again.
    m_firstActivation = false;
    // The download folder or a catalogue failing is told and only that step is skipped: the
    // carpenter still gets the users, the card number and the update check, which is what can
    // repair a catalogue.
    try {
        platform::EnsureFolder(platform::InstallPath(u"tmp"_s));
    } catch (const std::exception& error) {
        CN_CommonErrorFunctions::ShowException(error); // a download into it tells its own failure
    }
    letoltes_label->clear();
    Frissites_Foallapot->hide();
    online::InstalledCatalogues catalogues;
    try {
        // The Forest store attached. Once for the run: a main window made again (a test's second
        // one) finds them attached. A catalogue that is missing or can't be read is named in the
        // message and left unattached.
        catalogues = online::AttachInstalledCatalogues();
    } catch (const std::exception& error) {
        // The store connection itself fails (the main store did not open): the users and the
        // transfer settings can't be read either, and each would only tell the same failure again.
        CN_CommonErrorFunctions::ShowException(error);
        return;
    }
    // Nobody is logged in yet. The installed catalogue versions are read once for the run: the
    // version menu and the register show these even after an update. A catalogue that is missing
    // or can't be read has none, so the update check offers the server's.
    W58RunValues& run = RunValues();
    run.currentUserId = u"0"_s;
    const auto info = catalogues.materials ? IFACE_BASE_w58::Get<Ttable_w58_info>(u"1"_s) : std::nullopt;
    run.materialsVersion = info ? info->alapanyag_katalogus_verzio : QString();
    const auto forest =
        catalogues.forest ? IFACE_BASE_W58_FOREST::Get<Ttable_w58_info_forest>(u"1"_s) : std::nullopt;
    run.forestVersion = forest ? forest->forest_katalogus_verzio : QString();

    // The users; the first entry is the one who logs in.
    UserSelector->clear();
    m_users = w58::shell::ReadLoginUsers();
    for (const w58::shell::LoginUser& user : std::as_const(m_users))
        UserSelector->addItem(user.userName, user.userId);
    if (UserSelector->count() > 0)
        UserSelector->setCurrentIndex(0);

    // The remembered card number; typing starts where something is missing.
    jelszo->clear();
    husegkartya_szama->setText(w58::shell::ReadCardFile());
    if (husegkartya_szama->text().isEmpty())
        husegkartya_szama->setFocus();
    else
        jelszo->setFocus();

    // The update check shows the log-in or the update button.
    if (!catalogues.message.isEmpty())
        TMessageDialog::Show(this, catalogues.message);
    StartUpdateCheck();
    // After the first paint: the check reads the whole store and must not hold the window back.
    QTimer::singleShot(0, this, &TMainForm::StartStoreCheck);
}

void TMainForm::StartStoreCheck()
{
    TDatabaseConnection* db = TDatabaseConnection::Instance();
    if (m_closed || m_storeCheck || !db || !db->IsOpen())
        return;
    // On a thread of its own: the check and the copy take the connection a step at a time, so
    // the log-in goes on meanwhile.
    m_storeCheck.reset(QThread::create([this, db] {
        std::optional<QString> failure = store::QuickCheckMainStore(*db);
        std::optional<store::BackupResult> daily;
        // A damaged store is not copied: its copy would push a good backup out.
        if (!failure && store::DailyBackupDue(QDate::currentDate()))
            daily = store::MakeBackup(*db, store::BackupKind::Daily);
        QMetaObject::invokeMethod(
            this, [this, failure, daily] { StoreChecked(failure, daily); }, Qt::QueuedConnection);
    }));
    m_storeCheck->start();
}

void TMainForm::StoreChecked(const std::optional<QString>& failure,
                             const std::optional<store::BackupResult>& daily)
{
    if (m_storeCheck) {
        m_storeCheck->wait();
        m_storeCheck.reset();
    }
    if (daily && !daily->ok)
        allapot_label->setText(daily->message);
    if (!failure)
        return;
    TDatabaseConnection* db = TDatabaseConnection::Instance();
    const std::optional<store::BackupInfo> newest = db ? store::NewestGoodBackup(*db) : std::nullopt;
    if (!newest) {
        TMessageDialog::Show(this, StoreDamagedText() + u" Jó biztonsági mentés nem található."_s);
        return;
    }
    if (!Tkerdes::Ask(this, StoreDamagedText() + u"\nVisszaállítja a legutóbbi jó biztonsági mentést ("_s +
                                newest->made.toString(u"yyyy.MM.dd. HH:mm"_s) + u", "_s +
                                QString::number(newest->quotes) + u" árajánlat)?"_s))
        return;
    const store::BackupResult restored = store::RestoreBackup(*db, newest->path);
    // Opened again over the replaced file: the Forest store is attached again as at the start.
    if (restored.reopened)
        online::AttachInstalledCatalogues();
    TMessageDialog::Show(this, restored.ok ? u"A mentés visszaállítva."_s : restored.message);
    if (restored.ok && m_register)
        m_register->RefreshQuotes();
}

QString TMainForm::StoreDamagedText()
{
    return u"Az adatbázis ellenőrzése hibát talált: az adatok egy része sérült lehet."_s;
}

void TMainForm::StartUpdateCheck()
{
    m_programUnchecked = false;
    Label8->setText(CheckRunningHeading);
    img_prog_verzio->hide();
    img_arlista_verzio->hide();
    img_prog_verzio_anim->show();
    img_prog_verzio_anim->SetAnimated(true);
    img_arlista_verzio_anim->hide();
    UpdateCheckTimer->start();
}

void TMainForm::UpdateCheckTimerTimer()
{
    UpdateCheckTimer->stop();
    m_transfer = online::ReadTransferSettings(platform::InstallPath(u"internet.s3db"_s));
    ProgramCheck();
}

void TMainForm::StartListing(std::unique_ptr<online::TVersionListingThread> thread,
                             void (TMainForm::*listed)(const online::VersionListing&))
{
    if (m_closed)
        return; // closed while a message or the catalogue window was open
    m_listing = std::move(thread);
    online::TVersionListingThread* running = m_listing.get();
    // Queued: the slot runs once the worker has let go of its hand-over, so it may wait for the
    // thread's end and open message boxes.
    connect(
        running, &online::TTransferThread::Done, this,
        [this, running, listed] {
            if (m_listing.get() != running)
                return; // the window was closed meanwhile
            running->wait();
            const online::VersionListing listing = running->Listing();
            m_listing.reset();
            (this->*listed)(listing);
        },
        Qt::QueuedConnection);
    running->start();
}

void TMainForm::StopListing()
{
    if (!m_listing)
        return;
    m_listing->CancelAndWait();
    m_listing.reset();
}

void TMainForm::ShowCheckResult(QLabel* image, TW58Spinner* anim, const QPixmap& picture)
{
    anim->SetAnimated(false);
    anim->hide();
    image->setPixmap(picture);
    image->show();
}

void TMainForm::ProgramCheck()
{
    if (!m_transfer) {
        TMessageDialog::Show(this, online::MissingTransferSettingsMessage());
        m_programUnchecked = true;
        ShowCheckResult(img_prog_verzio, img_prog_verzio_anim, m_nincs);
        CatalogueCheck();
        return;
    }
    StartListing(online::TVersionListingThread::Program(*m_transfer), &TMainForm::ProgramListed);
}

void TMainForm::ProgramListed(const online::VersionListing& listing)
{
    m_program = listing;
    if (m_program.error) {
        // Nothing was learnt: the turning stops and the picture says so, instead of seeming to
        // ask on forever.
        TMessageDialog::Show(this, u"Hiba az internet kapcsolatban!"_s);
        m_programUnchecked = true;
        ShowCheckResult(img_prog_verzio, img_prog_verzio_anim, m_nincs);
    } else {
        ShowCheckResult(img_prog_verzio, img_prog_verzio_anim, m_program.programNewer ? m_nem : m_igen);
    }
    repaint();
    CatalogueCheck();
}

void TMainForm::CatalogueCheck()
{
    img_arlista_verzio_anim->show();
    img_arlista_verzio_anim->SetAnimated(true);
    img_arlista_verzio->setPixmap(m_igen);
    Label8->setText(CheckRunningHeading);
    if (!m_transfer) {
        // No log-in either way; the window only stops claiming to be asking.
        TMessageDialog::Show(this, online::MissingTransferSettingsMessage());
        ShowCheckResult(img_arlista_verzio, img_arlista_verzio_anim, m_nincs);
        Label8->setText(CheckFailedHeading);
        return;
    }
    // The versions of the stores attached now: after an update the new one counts, while the
    // version menu keeps what was read at start.
    const QString materials = online::AttachedCatalogueVersion(*online::FindCatalogue(0));
    const QString forest = online::AttachedCatalogueVersion(*online::FindCatalogue(4));
    StartListing(online::TVersionListingThread::Catalogues(*m_transfer, materials, forest),
                 &TMainForm::CatalogueListed);
}

void TMainForm::CatalogueListed(const online::VersionListing& listing)
{
    // A failed listing counts as finding nothing newer beyond what it had already found.
    m_catalogues = listing;
    const w58::shell::UpdateChoice choice = w58::shell::ChooseUpdate(
        m_program.programNewer, m_catalogues.materialsNewer, m_catalogues.forestNewer);
    if (choice.showUpdateButton) {
        btn_frissites->setText(choice.updateCaption);
        btn_frissites->show();
    } else {
        // Also after the catalogues were brought up to date by the update button.
        btn_frissites->hide();
        btn_belepes->show();
        // After the catalogue window the focus was on the update button, now hidden; typing
        // resumes where the log-in needs it, unless the user is already in one of its fields.
        QWidget* focused = QApplication::focusWidget();
        if (focused != husegkartya_szama && focused != jelszo)
            (husegkartya_szama->text().isEmpty() ? husegkartya_szama : jelszo)->setFocus();
    }
    // A failed listing still lets the user log in, but it has checked nothing: no tick.
    ShowCheckResult(img_arlista_verzio, img_arlista_verzio_anim,
                    choice.catalogueNewer ? m_nem : (listing.error ? m_nincs : m_igen));
    Label8->setText(m_programUnchecked || listing.error ? CheckFailedHeading : CheckDoneHeading);
}

void TMainForm::btn_frissitesClick()
{
    if (m_listing)
        return; // the check after the catalogue update is still asking the server
    if (m_program.programNewer) {
        StartProgramDownload(); // the catalogues wait for the next start
        return;
    }
    if (m_catalogues.materialsNewer)
        OpenCatalogueUpdate(0);
    if (m_catalogues.forestNewer)
        OpenCatalogueUpdate(4);
    // A check of its own: the settings are read again.
    img_arlista_verzio->hide();
    m_transfer = online::ReadTransferSettings(platform::InstallPath(u"internet.s3db"_s));
    CatalogueCheck();
}

void TMainForm::OpenCatalogueUpdate(int index)
{
    Tkatalogus_frissites window(quint8(index), this);
    window.exec();
}

void TMainForm::btn_belepesClick()
{
    // The card number is remembered even when the password then proves wrong.
    if (!w58::shell::WriteCardFile(husegkartya_szama->text())) {
        QMessageBox box(QMessageBox::Warning, windowTitle(),
                        u"Hiba tötént: nem tudom írni a c:\\W58_asztalos\\card fájlt"_s, QMessageBox::Ok,
                        this);
        box.setObjectName(u"card_uzenet"_s);
        w58::kit::GiveAccentsRoom(box.findChild<QLabel*>(u"qt_msgbox_label"_s));
        box.exec();
    }
    const w58::shell::LoginResult login =
        w58::shell::CheckLogin(m_users, {husegkartya_szama->text(), jelszo->text()});
    if (!login.Ok()) {
        if (!login.message.isEmpty())
            TMessageDialog::Show(this, login.message);
        if (login.refusal == w58::shell::LoginResult::Refusal::CardWithoutCode)
            husegkartya_szama->setFocus();
        return;
    }
    W58RunValues& run = RunValues();
    run.customerCode = login.customerCode;
    run.currentUserId = login.user.userId;
    run.currentUserName = login.user.userName;
    ShowRegister();
}

void TMainForm::ShowRegister()
{
    // The register needs the store, so it is made at log-in, not with the window.
    if (!m_register) {
        m_register = new TQuoteRegister(functionpanel);
        functionpanel->layout()->addWidget(m_register);
    }
    m_loginArea->hide();
    functionpanel->show();
    m_register->RefreshQuotes();
    btn_beallitasok->setVisible(RunValues().currentUserId == u"1"_s);
    // The log-in area that held the focus is gone; the next keystroke filters the register.
    m_register->FocusFilter();
    btn_biztonsagi_mentesek->show();
    // Orders written and not confirmed go again by themselves from now on.
    if (!m_outbox) {
        m_outbox = std::make_unique<online::TOutbox>();
        connect(m_outbox.get(), &online::TOutbox::Sent, this, [this](const QString& quoteId) {
            allapot_label->setText(online::AutomaticSendMessage(quoteId));
            if (m_register && !QApplication::activeModalWidget())
                m_register->RefreshQuotes();
        });
        connect(m_outbox.get(), &online::TOutbox::Attempted, this, [this] {
            // The register's state and tool tip follow each attempt; not under a modal window,
            // whose owner refreshes the list when it closes.
            if (m_register && !QApplication::activeModalWidget())
                m_register->RefreshQuotes();
        });
    }
    m_outbox->Start();
}

QString TMainForm::StatusText() const
{
    return allapot_label->text();
}

void TMainForm::btn_biztonsagi_mentesekClick()
{
    Tbiztonsagi_mentesek window(this);
    window.exec();
    if (m_register)
        m_register->RefreshQuotes();
}

void TMainForm::btn_kilepesClick()
{
    if (Tkerdes::Ask(this, u"Kilép a programból?"_s))
        m_options.endProgram(0);
}

void TMainForm::btn_beallitasokClick()
{
    // Only user 1, the shop manager, sees the button; the password of user 1 is changed.
    Tfelhasznalo_bevitel dialog(u"1"_s, this);
    dialog.exec();
}

void TMainForm::VerziokPopupPopup()
{
    // What is attached now, so a catalogue update shows at once; the run's values read at start
    // stay as they were for the rest of the client. Before the first activation nothing is
    // attached yet and those (empty) values stand.
    const W58RunValues& run = RunValues();
    const auto installed = [](int index, const QString& atStart) {
        const QString now = online::AttachedCatalogueVersion(*online::FindCatalogue(quint8(index)));
        return now.isEmpty() ? atStart : now;
    };
    VerziokPopup->clear();
    VerziokPopup->addAction(u"program verzió:"_s + online::ProgramVersion);
    VerziokPopup->addAction(u"alapanyag katalógus:"_s + installed(0, run.materialsVersion));
    VerziokPopup->addAction(u"forest katalógus:"_s + installed(4, run.forestVersion));
}

void TMainForm::closeEvent(QCloseEvent* event)
{
    // A closed window starts no check and takes no listing's result.
    m_closed = true;
    if (m_outbox)
        m_outbox->Stop();
    UpdateCheckTimer->stop();
    StopListing();
    // Closing ends the client: an update download still running must not start the updater.
    if (m_letoltes) {
        m_letoltes->CancelAndWait();
        m_letoltes.reset();
    }
    QWidget::closeEvent(event);
}

void TMainForm::StartProgramDownload()
{
    if (m_letoltes && m_letoltes->isRunning())
        return;
    m_letoltes.reset();
    if (!m_transfer) {
        TMessageDialog::Show(this, online::MissingTransferSettingsMessage());
        return;
    }
    Frissites_Foallapot->setRange(0, int(std::clamp<qint64>(m_program.updateSize, 0, INT_MAX)));
    Frissites_Foallapot->setValue(0);
    Frissites_Foallapot->show();
    btn_frissites->setEnabled(false); // one download at a time

    m_letoltes = std::make_unique<online::TProgramLetoltes>(*m_transfer, m_program.updateSize);
    online::TProgramLetoltes* thread = m_letoltes.get();
    connect(thread, &online::TTransferThread::StatusText, letoltes_label, &QLabel::setText);
    connect(thread, &online::TTransferThread::Progress, Frissites_Foallapot, [this](qint64 total) {
        Frissites_Foallapot->setValue(int(std::clamp<qint64>(total, 0, INT_MAX)));
    });
    connect(thread, &online::TTransferThread::Downloaded, Frissites_Foallapot, [this] {
        Frissites_Foallapot->setRange(0, std::max(Frissites_Foallapot->maximum(), 1));
        Frissites_Foallapot->setValue(Frissites_Foallapot->maximum());
    });
    // Queued: the thread ends first, and ending the client then waits for nothing.
    connect(thread, &online::TTransferThread::Done, this, &TMainForm::ProgramDownloadDone,
            Qt::QueuedConnection);
    thread->start();
}
void TMainForm::ProgramDownloadDone(bool ok, const QString& message)
{
    if (!m_letoltes)
        return; // the window was closed meanwhile
    m_letoltes->wait();
    if (ok) {
        // The store is copied before the updater replaces the program.
        const store::UpdateBackupResult backup = store::BackupBeforeUpdate(*TDatabaseConnection::Instance());
        if (!backup.message.isEmpty())
            TMessageDialog::Show(this, backup.message);
        if (!backup.proceed) {
            letoltes_label->clear();
            Frissites_Foallapot->hide();
            btn_frissites->setEnabled(true);
            return;
        }
        // "kész." stands; the updater unpacks the archive and starts the client again.
        if (platform::StartProgram(online::UpdaterProgram())) {
            m_options.endProgram(0);
            return;
        }
        letoltes_label->clear();
        Frissites_Foallapot->hide();
        btn_frissites->setEnabled(true);
        TMessageDialog::Show(this,
                             u"A frissítő program (update.exe) nem indítható el. Kérem indítsa el kézzel!"_s);
        return;
    }
    // Nothing is started; the client stays as it was and the update can be tried again.
    letoltes_label->clear();
    Frissites_Foallapot->hide();
    btn_frissites->setEnabled(true);
    TMessageDialog::Show(this, message);
}

} // namespace w58::shell
