#include "W58main.h"

#include "CN_CommonErrorFunctions.h"
#include "CN_CommonFormFunctions.h"
#include "CN_CommonFunctions.h"
#include "DB_DatabaseConnection.h"
#include "DB_DatabaseFunctions.h"
#include "IFACE_BASE_W58_FOREST.h"
#include "IFACE_BASE_w58.h"
#include "MessageDialog.h"
#include "Tfelhasznalo_bevitel.h"
#include "W58CatalogueInstall.h"
#include "W58FtpClient.h"
#include "W58InstallSettings.h"
#include "W58LoginRules.h"
#include "W58Platform.h"
#include "W58Register.h"
#include "W58RunValues.h"
#include "W58Spinner.h"
#include "W58TransferThreads.h"
#include "ZelkaButton.h"
#include "ZelkaLabeledEdit.h"
#include "frm_katalogus_frissites.h"
#include "kerdes.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QEventLoop>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>
#include <thread>

using namespace Qt::StringLiterals;
namespace online = w58::online;
namespace platform = w58::platform;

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

QPixmap ResultPicture(bool ok)
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(ok ? QColor(30, 160, 60) : QColor(210, 40, 40));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(1, 1, 30, 30);
    painter.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    if (ok) {
        painter.drawPolyline(QPolygon({QPoint(8, 17), QPoint(14, 23), QPoint(24, 10)}));
    } else {
        painter.drawLine(10, 10, 22, 22);
        painter.drawLine(22, 10, 10, 22);
    }
    return pixmap;
}

QString Setting(QString (platform::InstallSettings::*getter)() const,
                const platform::InstallSettings& settings)
{
    try {
        return (settings.*getter)();
    } catch (const platform::SettingsError&) {
        return QString(); // the manufacturer's texts are only shown; a missing one stays empty
    }
}

QLabel* NewLabel(const QString& name, const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

TZelkaButton* NewButton(const QString& name, const QString& caption, const QColor& colour, QWidget* parent)
{
    auto* button = new TZelkaButton(caption, parent);
    button->setObjectName(name);
    button->SetColor(colour);
    button->SetHoverColor(colour.lighter(120));
    button->setMinimumSize(180, 40);
    QFont font = button->font();
    font.setBold(true);
    font.setPointSize(11);
    button->setFont(font);
    return button;
}

} // namespace

TMainForm::Options TMainForm::DefaultOptions()
{
    Options options;
    options.hasInstallRights = [] { return platform::HasInstallRights(); };
    options.endProgram = [](int exitCode) { QCoreApplication::exit(exitCode); };
    return options;
}

TMainForm::TMainForm(Options options, QWidget* parent)
    : QWidget(parent), m_options(std::move(options)), m_ftp(std::make_unique<TW58FtpClient>())
{
    setObjectName(u"MainForm"_s);
    if (!m_options.hasInstallRights)
        m_options.hasInstallRights = DefaultOptions().hasInstallRights;
    if (!m_options.endProgram)
        m_options.endProgram = DefaultOptions().endProgram;
    // Creating the window touches no store: everything store-related waits for its activation.
    BuildWindow();
}

TMainForm::~TMainForm()
{
    // The download thread never reaches the window after this.
    if (m_letoltes)
        m_letoltes->CancelAndWait();
}

void TMainForm::BuildWindow()
{
    const platform::InstallSettings settings = platform::InstallSettings::Load();
    const QString name = Setting(&platform::InstallSettings::ManufacturerName, settings);
    const QString address = Setting(&platform::InstallSettings::ManufacturerAddress, settings);
    const QString email = Setting(&platform::InstallSettings::ManufacturerEmail, settings);
    const QString web = Setting(&platform::InstallSettings::ManufacturerWeb, settings);
    setWindowTitle(address.isEmpty() ? name : name + u" - "_s + address);
    resize(1000, 680);

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    // Header with the title and the version menu.
    auto* header = new THeaderPanel(this);
    header->setObjectName(u"fejlec_panel"_s);
    header->setFixedHeight(70);
    m_header = header;
    auto* headerLayout = new QHBoxLayout(header);
    headerLayout->setContentsMargins(16, 6, 16, 12);
    auto* logo = NewLabel(u"logo_label"_s, u"<b>W58</b>"_s, header);
    logo->setStyleSheet(u"color: rgb(255,200,0); font-size: 30px;"_s);
    auto* title = NewLabel(u"cim_label"_s, ProgramTitle, header);
    title->setStyleSheet(u"color: white; font-size: 22px; font-weight: bold;"_s);
    auto* maker =
        NewLabel(u"gyarto_label"_s, name + (address.isEmpty() ? QString() : u"\n"_s + address), header);
    maker->setStyleSheet(u"color: white; font-size: 12px;"_s);
    maker->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    headerLayout->addWidget(logo);
    headerLayout->addSpacing(16);
    headerLayout->addWidget(title, 1);
    headerLayout->addWidget(maker);
    root->addWidget(header);

    VerziokPopup = new QMenu(this);
    VerziokPopup->setObjectName(u"VerziokPopup"_s);
    header->onMenu = [this](const QPoint& at) {
        VerziokPopupPopup();
        VerziokPopup->popup(at);
    };

    // The log-in area; the register panel covers it after log-in.
    m_loginArea = new QWidget(this);
    m_loginArea->setObjectName(u"belepes_panel"_s);
    m_loginArea->setAutoFillBackground(true);
    QPalette loginPalette = m_loginArea->palette();
    loginPalette.setColor(QPalette::Window, LoginColour);
    m_loginArea->setPalette(loginPalette);
    auto* loginLayout = new QHBoxLayout(m_loginArea);
    loginLayout->setContentsMargins(40, 30, 40, 30);

    auto* form = new QWidget(m_loginArea);
    auto* formLayout = new QVBoxLayout(form);
    formLayout->setSpacing(6);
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
        formLayout->addWidget(edit->EditLabel());
        formLayout->addWidget(edit);
        formLayout->addSpacing(8);
    }

    btn_belepes = NewButton(u"btn_belepes"_s, u"BELÉPÉS"_s, QColor(0, 160, 70), form);
    btn_frissites = NewButton(u"btn_frissites"_s, u"FRISSÍTÉS"_s, QColor(255, 170, 0), form);
    btn_belepes->hide();
    btn_frissites->hide();
    formLayout->addWidget(btn_belepes);
    formLayout->addWidget(btn_frissites);
    formLayout->addStretch(1);

    Frissites_Foallapot = new QProgressBar(form);
    Frissites_Foallapot->setObjectName(u"Frissites_Foallapot"_s);
    Frissites_Foallapot->hide();
    letoltes_label = NewLabel(u"letoltes_label"_s, QString(), form);
    formLayout->addWidget(letoltes_label);
    formLayout->addWidget(Frissites_Foallapot);

    UserSelector = new QComboBox(form);
    UserSelector->setObjectName(u"UserSelector"_s);
    UserSelector->hide(); // never shown: its first entry is always the one who logs in

    // The update check beside the form.
    auto* check = new QWidget(m_loginArea);
    check->setObjectName(u"frissites_panel"_s);
    auto* checkLayout = new QVBoxLayout(check);
    Label8 = NewLabel(u"Label8"_s, u"Frissítések keresése..."_s, check);
    Label8->setStyleSheet(u"font-weight: bold; font-size: 14px;"_s);
    checkLayout->addWidget(Label8);
    auto row = [&](QLabel*& label, const QString& labelName, const QString& text, QLabel*& image,
                   const QString& imageName, TW58Spinner*& anim, const QString& animName) {
        auto* line = new QHBoxLayout();
        label = NewLabel(labelName, text, check);
        image = NewLabel(imageName, QString(), check);
        image->setFixedSize(32, 32);
        anim = new TW58Spinner(check);
        anim->setObjectName(animName);
        line->addWidget(label, 1);
        line->addWidget(image);
        line->addWidget(anim);
        checkLayout->addLayout(line);
    };
    row(Label9, u"Label9"_s, u"Legújabb program?"_s, img_prog_verzio, u"img_prog_verzio"_s,
        img_prog_verzio_anim, u"img_prog_verzio_anim"_s);
    row(Label6, u"Label6"_s, u"Legújabb árlisták?"_s, img_arlista_verzio, u"img_arlista_verzio"_s,
        img_arlista_verzio_anim, u"img_arlista_verzio_anim"_s);
    m_igen = ResultPicture(true);
    m_nem = ResultPicture(false);
    img_prog_verzio->hide();
    img_arlista_verzio->hide();
    img_arlista_verzio_anim->hide();
    checkLayout->addSpacing(30);

    m_emailLabel = NewLabel(u"email_label"_s, QString(), check);
    m_webLabel = NewLabel(u"web_label"_s, QString(), check);
    for (auto [label, text] : {std::pair{m_emailLabel, email}, std::pair{m_webLabel, web}}) {
        label->setText(u"<a href=\"#\">%1</a>"_s.arg(text.toHtmlEscaped()));
        label->setTextFormat(Qt::RichText);
        label->setCursor(Qt::PointingHandCursor);
        label->setVisible(!text.isEmpty());
        checkLayout->addWidget(label);
    }
    connect(m_emailLabel, &QLabel::linkActivated, this, [email] { platform::OpenMailAddress(email); });
    connect(m_webLabel, &QLabel::linkActivated, this, [web] { platform::OpenWebAddress(web); });
    checkLayout->addStretch(1);

    loginLayout->addStretch(1);
    loginLayout->addWidget(form);
    loginLayout->addSpacing(60);
    loginLayout->addWidget(check);
    loginLayout->addStretch(1);
    root->addWidget(m_loginArea, 1);

    functionpanel = new QWidget(this);
    functionpanel->setObjectName(u"functionpanel"_s);
    functionpanel->hide();
    auto* functionLayout = new QVBoxLayout(functionpanel);
    functionLayout->setContentsMargins(0, 0, 0, 0);
    root->addWidget(functionpanel, 1);

    // The bottom bar stays in both states: leaving, and the password change of user 1.
    auto* bottom = new QWidget(this);
    bottom->setObjectName(u"also_panel"_s);
    auto* bottomLayout = new QHBoxLayout(bottom);
    bottomLayout->setContentsMargins(16, 8, 16, 8);
    btn_beallitasok = NewButton(u"btn_beallitasok"_s, u"JELSZÓCSERE"_s, QColor(120, 160, 220), bottom);
    btn_beallitasok->hide();
    btn_kilepes = NewButton(u"btn_kilepes"_s, u"KILÉPÉS"_s, QColor(220, 50, 50), bottom);
    bottomLayout->addWidget(btn_beallitasok);
    bottomLayout->addStretch(1);
    bottomLayout->addWidget(btn_kilepes);
    root->addWidget(bottom);

    UpdateCheckTimer = new QTimer(this);
    UpdateCheckTimer->setObjectName(u"UpdateCheckTimer"_s);
    UpdateCheckTimer->setSingleShot(true);
    UpdateCheckTimer->setInterval(m_options.updateCheckDelayMs);
    connect(UpdateCheckTimer, &QTimer::timeout, this, &TMainForm::UpdateCheckTimerTimer);

    connect(btn_belepes, &QPushButton::clicked, this, &TMainForm::btn_belepesClick);
    connect(btn_kilepes, &QPushButton::clicked, this, &TMainForm::btn_kilepesClick);
    connect(btn_frissites, &QPushButton::clicked, this, &TMainForm::btn_frissitesClick);
    connect(btn_beallitasok, &QPushButton::clicked, this, &TMainForm::btn_beallitasokClick);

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

bool TMainForm::event(QEvent* event)
{
    // The first showing counts as the first activation too: a desktop without a window manager
    // never activates the window, and the log-in must not wait for it.
    // It reads the stores, so it waits for them when they are opened behind the window.
    if ((event->type() == QEvent::WindowActivate || event->type() == QEvent::Show) && m_firstActivation)
        TDatabaseConnection::WhenStoresOpen(
            this, [this] { QTimer::singleShot(0, this, &TMainForm::FormActivate); });
    return QWidget::event(event);
}

void TMainForm::FormActivate()
{
    if (!m_firstActivation)
        return;
    // 1. Rights: the install folder must be ours to change (updates, catalogues, orders).
    if (!m_options.hasInstallRights()) {
        m_firstActivation = false;
        QMessageBox box(QMessageBox::Critical, windowTitle(),
                        u"A programot rendszergazdaként kell futtatni."_s, QMessageBox::Ok, this);
        box.setObjectName(u"jogosultsag_uzenet"_s);
        box.exec();
        m_options.endProgram(1);
        return;
    }
    online::InstalledCatalogues catalogues;
    try {
        // 2.-4.
        platform::EnsureFolder(platform::InstallPath(u"tmp"_s));
        letoltes_label->clear();
        Frissites_Foallapot->hide();
        // Once for the run: a main window made again (a test's second one) finds them attached.
        catalogues = online::AttachInstalledCatalogues();
    } catch (const std::exception& error) {
        // No handling of its own: the standard error box, and the rest of the activation is skipped.
        CN_CommonErrorFunctions::ShowException(error);
        return;
    }
    // The installed versions; a missing catalogue has none, so the update check offers the server's.
    TW58RunValues& run = RunValues();
    run.currentUserId = u"0"_s;
    const auto info = catalogues.materials ? IFACE_BASE_w58::Get<Ttable_w58_info>(u"1"_s) : std::nullopt;
    run.materialsVersion = info ? info->alapanyag_katalogus_verzio : QString();
    const auto forest =
        catalogues.forest ? IFACE_BASE_W58_FOREST::Get<Ttable_w58_info_forest>(u"1"_s) : std::nullopt;
    run.forestVersion = forest ? forest->forest_katalogus_verzio : QString();

    // 7. The users; the first entry is the one who logs in.
    UserSelector->clear();
    m_users.clear();
    const Ttable_w58_usersArray users = IFACE_BASE_w58::List<Ttable_w58_users>(u"active=1"_s, u"user_id"_s);
    for (qsizetype i = 1; i <= IFACE_BASE_w58::High(users); ++i) {
        m_users.append({users[i].user_id, users[i].user_name, users[i].pwd});
        UserSelector->addItem(users[i].user_name, users[i].user_id);
    }
    if (UserSelector->count() > 0)
        UserSelector->setCurrentIndex(0);

    // 8.
    jelszo->clear();
    husegkartya_szama->setText(w58::shell::ReadCardFile());
    if (husegkartya_szama->text().isEmpty())
        husegkartya_szama->setFocus();
    else
        jelszo->setFocus();

    // Done before the message box's own loop runs, which would otherwise start the activation again.
    m_firstActivation = false;
    if (!catalogues.message.isEmpty())
        TMessageDialog::Show(this, catalogues.message);
    StartUpdateCheck();
}

void TMainForm::StartUpdateCheck()
{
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
    ProgramCheck();
    CatalogueCheck();
}

online::VersionListing TMainForm::RunListing(const std::function<online::VersionListing()>& listing)
{
    // The listing waits on the server; the window keeps painting and its animations turn.
    online::VersionListing result;
    QEventLoop loop;
    bool done = false;
    m_listingRunning = true;
    std::thread worker([&] {
        result = listing();
        QMetaObject::invokeMethod(
            &loop,
            [&] {
                done = true;
                loop.quit();
            },
            Qt::QueuedConnection);
    });
    while (!done) {
        loop.exec();
        if (!done) // an exit of the program's loop: stop the transfer and wait for it
            m_ftp->Cancel();
    }
    worker.join();
    m_listingRunning = false;
    return result;
}

void TMainForm::ProgramCheck()
{
    const QString store = platform::InstallPath(u"internet.s3db"_s);
    const std::optional<online::TransferSettings> settings =
        QFile::exists(store) ? online::ReadTransferSettings(store) : std::nullopt;
    if (!settings) {
        TMessageDialog::Show(this, online::MissingTransferSettingsMessage());
        return;
    }
    m_program = RunListing([this, s = *settings] { return online::ListProgramVersion(*m_ftp, s); });
    if (m_program.error) {
        // The animation keeps turning and no result picture is shown.
        TMessageDialog::Show(this, u"Hiba az internet kapcsolatban!"_s);
        return;
    }
    img_prog_verzio_anim->SetAnimated(false);
    img_prog_verzio_anim->hide();
    img_prog_verzio->setPixmap(m_program.programNewer ? m_nem : m_igen);
    img_prog_verzio->show();
    repaint();
}

void TMainForm::CatalogueCheck()
{
    img_arlista_verzio_anim->show();
    img_arlista_verzio_anim->SetAnimated(true);
    img_arlista_verzio->setPixmap(m_igen);

    const QString store = platform::InstallPath(u"internet.s3db"_s);
    const std::optional<online::TransferSettings> settings =
        QFile::exists(store) ? online::ReadTransferSettings(store) : std::nullopt;
    if (!settings) {
        TMessageDialog::Show(this, online::MissingTransferSettingsMessage());
        return;
    }
    // The versions of the stores attached now: after an update the new one counts, while the
    // version menu keeps what was read at start.
    const QString materials = online::AttachedCatalogueVersion(*online::FindCatalogue(0));
    const QString forest = online::AttachedCatalogueVersion(*online::FindCatalogue(4));
    // A failed listing counts as finding nothing newer beyond what it had already found.
    m_catalogues = RunListing([this, s = *settings, materials, forest] {
        return online::ListCatalogueVersions(*m_ftp, s, materials, forest);
    });
    const w58::shell::UpdateChoice choice = w58::shell::ChooseUpdate(
        m_program.programNewer, m_catalogues.materialsNewer, m_catalogues.forestNewer);
    if (choice.showUpdateButton) {
        btn_frissites->setText(choice.updateCaption);
        btn_frissites->show();
    } else {
        btn_belepes->show();
    }
    img_arlista_verzio->show();
    if (choice.catalogueNewer)
        img_arlista_verzio->setPixmap(m_nem);
    img_arlista_verzio_anim->SetAnimated(false);
    img_arlista_verzio_anim->hide();
}

void TMainForm::btn_frissitesClick()
{
    if (m_program.programNewer) {
        StartProgramDownload(); // the catalogues wait for the next start
        return;
    }
    if (m_catalogues.materialsNewer)
        OpenCatalogueUpdate(0);
    if (m_catalogues.forestNewer)
        OpenCatalogueUpdate(4);
    img_arlista_verzio->hide();
    CatalogueCheck();
    if (!m_catalogues.materialsNewer && !m_catalogues.forestNewer) {
        btn_frissites->hide();
        btn_belepes->show();
    }
}

void TMainForm::OpenCatalogueUpdate(int index)
{
    Tkatalogus_frissites window(quint8(index), this);
    window.exec();
}

void TMainForm::btn_belepesClick()
{
    // 1. The card number is remembered even when the password then proves wrong.
    if (!w58::shell::WriteCardFile(husegkartya_szama->text())) {
        QMessageBox box(QMessageBox::Warning, windowTitle(),
                        u"Hiba tötént: nem tudom írni a c:\\W58_asztalos\\card fájlt"_s, QMessageBox::Ok,
                        this);
        box.setObjectName(u"card_uzenet"_s);
        box.exec();
    }
    // 2.-4.
    if (m_users.isEmpty())
        return;
    const QStringList& user = m_users.first();
    if (CN_CommonFunctions::PasswordDigest(jelszo->text()) != user.at(2)) {
        TMessageDialog::Show(this, u"Hibás jelszó!"_s);
        return;
    }
    // 5. The customer code names every order store: a card it cannot be formed from is refused.
    const std::optional<QString> code = w58::shell::CustomerCodeFromCard(husegkartya_szama->text());
    if (!code) {
        TMessageDialog::Show(this, u"A hűségkártya számának első három karaktere számjegy kell legyen!"_s);
        husegkartya_szama->setFocus();
        return;
    }
    TW58RunValues& run = RunValues();
    run.customerCode = *code;
    run.currentUserId = user.at(0);
    run.currentUserName = user.at(1);
    // The register needs the store, so it is made at log-in, not with the window.
    if (!m_register) {
        m_register = new TQuoteRegister(functionpanel);
        functionpanel->layout()->addWidget(m_register);
    }
    m_loginArea->hide();
    functionpanel->show();
    m_register->RefreshQuotes();
    btn_beallitasok->setVisible(run.currentUserId == u"1"_s);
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
    const TW58RunValues& run = RunValues();
    VerziokPopup->clear();
    VerziokPopup->addAction(u"program verzió:"_s + online::ProgramVersion);
    VerziokPopup->addAction(u"alapanyag katalógus:"_s + run.materialsVersion);
    VerziokPopup->addAction(u"forest katalógus:"_s + run.forestVersion);
}

void TMainForm::closeEvent(QCloseEvent* event)
{
    if (m_listingRunning)
        m_ftp->Cancel();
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
    const QString store = platform::InstallPath(u"internet.s3db"_s);
    const std::optional<online::TransferSettings> settings =
        QFile::exists(store) ? online::ReadTransferSettings(store) : std::nullopt;
    if (!settings) {
        TMessageDialog::Show(this, online::MissingTransferSettingsMessage());
        return;
    }
    Frissites_Foallapot->setRange(0, int(std::clamp<qint64>(m_program.updateSize, 0, INT_MAX)));
    Frissites_Foallapot->setValue(0);
    Frissites_Foallapot->show();
    btn_frissites->setEnabled(false); // one download at a time

    m_letoltes = std::make_unique<online::TProgramLetoltes>(*settings, m_program.updateSize);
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
