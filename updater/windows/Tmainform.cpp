/*
 * Shows a small fixed-size window and drives the update from its event handlers. A window
 * activation queues FormActivate, which checks the rights, hands the installation to a worker
 * thread through Extract and then starts the client. Two flags steer this: m_started lets the
 * sequence run once per window, and m_running blocks closing while the worker is busy. Rights,
 * client start and quitting go through the Actions functions, so the sequence can run with
 * substitutes. Failures end in a modal message, after which the program either quits or leaves the
 * exit button on screen.
 */
#include "Tmainform.h"

#include "W58Platform.h"
#include "W58UpdateArchive.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

using namespace Qt::StringLiterals;

namespace w58::updater {

namespace {

const QString RightsMessage = u"A frissítő (update.exe) programot rendszergazdaként kell futtatni!"_s;
const QString FailureMessage = u"Hiba a frissítésben, próbálja újra."_s;
const QString StartingText = u"A program indítása folyamatban..."_s;
const QString StartFailedMessage =
    u"A programot (W58_asztalos) nem sikerült elindítani, kérem indítsa el kézzel."_s;

// The client's colours: a dark blue panel under a red bar.
const QColor PanelColour(0x1f, 0x3a, 0x6e);
const QColor BarColour(0xc8, 0x10, 0x2e);

} // namespace

Tmainform::Actions Tmainform::Actions::Real()
{
    // The client gets an empty argument list; only its path and working folder are passed on.
    Actions actions;
    actions.hasInstallRights = [] { return w58::platform::HasInstallRights(); };
    actions.startClient = [](const QString& program, const QString& workingFolder) {
        return w58::platform::StartProgram(program, {}, workingFolder);
    };
    actions.quit = [] { QCoreApplication::quit(); };
    return actions;
}

Tmainform::Tmainform(QWidget* parent) : Tmainform(Actions::Real(), parent) {}

// All three functions in actions must be set: they are called without a test, and calling an empty
// std::function throws std::bad_function_call.
Tmainform::Tmainform(Actions actions, QWidget* parent) : QWidget(parent), m_actions(std::move(actions))
{
    BuildWindow();
}

Tmainform::~Tmainform() = default;

// Gives the full path inside the install folder; only the Windows build adds the ".exe" suffix.
QString Tmainform::ClientProgram()
{
#ifdef Q_OS_WIN
    return w58::platform::InstallPath(u"W58_asztalos.exe"_s);
#else
    return w58::platform::InstallPath(u"W58_asztalos"_s);
#endif
}

void Tmainform::BuildWindow()
{
    setObjectName(u"mainform"_s);
    setWindowTitle(u"Programfrissétés"_s);
    // CustomizeWindowHint switches off the default title bar buttons, so only the title and the
    // close button asked for here remain, with no minimise or maximise.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->setSpacing(0);

    // The picture is optional, as every picture of the installation: a missing file hides it.
    m_headerPicture = new QLabel(this);
    m_headerPicture->setObjectName(u"Image1"_s);
    m_headerPicture->setAlignment(Qt::AlignCenter);
    const QPixmap header(w58::platform::InstallPath(u"pictures/fejlec.png"_s));
    m_headerPicture->setPixmap(header);
    m_headerPicture->setVisible(!header.isNull());
    layout->addWidget(m_headerPicture);

    m_bar = new QFrame(this);
    m_bar->setObjectName(u"Shape1"_s);
    m_bar->setFixedHeight(6);
    // A child widget does not paint its Window colour by itself; without this the palette set
    // below would have no visible effect. The panel needs the same.
    m_bar->setAutoFillBackground(true);
    QPalette bar = m_bar->palette();
    bar.setColor(QPalette::Window, BarColour);
    m_bar->setPalette(bar);
    layout->addWidget(m_bar);

    m_panel = new QFrame(this);
    m_panel->setObjectName(u"Panel1"_s);
    m_panel->setAutoFillBackground(true);
    QPalette panel = m_panel->palette();
    panel.setColor(QPalette::Window, PanelColour);
    m_panel->setPalette(panel);
    auto* panelLayout = new QHBoxLayout(m_panel);
    panelLayout->setContentsMargins(12, 16, 12, 16);

    m_label1 = new QLabel(u"W58 - programfrissítés"_s, m_panel);
    m_label1->setObjectName(u"Label1"_s);
    QFont large = m_label1->font();
    large.setPointSize(16);
    large.setBold(true);
    m_label1->setFont(large);
    QPalette whiteText = m_label1->palette();
    whiteText.setColor(QPalette::WindowText, Qt::white);
    m_label1->setPalette(whiteText);
    panelLayout->addWidget(m_label1, 1);

    m_timelabel = new QLabel(m_panel);
    m_timelabel->setObjectName(u"timelabel"_s);
    m_timelabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont bold = m_timelabel->font();
    bold.setPointSize(12);
    bold.setBold(true);
    m_timelabel->setFont(bold);
    QPalette yellowText = m_timelabel->palette();
    yellowText.setColor(QPalette::WindowText, Qt::yellow);
    m_timelabel->setPalette(yellowText);
    m_timelabel->setMinimumWidth(70);
    panelLayout->addWidget(m_timelabel);
    layout->addWidget(m_panel);

    m_btnKilepes = new QPushButton(u"KILÉPÉS"_s, this);
    m_btnKilepes->setObjectName(u"btn_kilepes"_s);
    // Stays hidden until a step fails; FormActivate shows it then.
    m_btnKilepes->setVisible(false);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->setContentsMargins(8, 8, 8, 0);
    buttonRow->addStretch();
    buttonRow->addWidget(m_btnKilepes);
    layout->addLayout(buttonRow);
    connect(m_btnKilepes, &QPushButton::clicked, this, &Tmainform::btn_kilepesClick);

    // The size hint is taken while the exit button is hidden, and layouts leave hidden widgets
    // out. The extra 40 pixels give the button height to appear in, since the fixed size cannot
    // grow later.
    setFixedSize(420, sizeHint().height() + 40);
    // Centres the window in the area free of taskbars. With 1920 usable pixels starting at 0, the
    // centres are 959 and 209 for the 420 wide window, so its left edge lands at 750.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

bool Tmainform::event(QEvent* event)
{
    // Started from the event loop, not inside the activation, so that the modal messages of the
    // sequence open their own loop cleanly.
    if (event->type() == QEvent::WindowActivate && !m_started)
        QTimer::singleShot(0, this, &Tmainform::FormActivate);
    return QWidget::event(event);
}

void Tmainform::closeEvent(QCloseEvent* event)
{
    // Closing half way through the move into place would leave nobody to finish or undo it.
    if (m_running) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

// Blocks in its own event loop until the user answers, so callers can quit or return right after
// it. The object names identify the box and its button from outside.
void Tmainform::ShowMessage(const QString& name, const QString& text)
{
    QMessageBox box(QMessageBox::Warning, windowTitle(), text, QMessageBox::Ok, this);
    box.setObjectName(name);
    // A line of text as high as the font cuts the accents of capitals ("FRISSÍTÉS") at its top.
    if (auto* message = box.findChild<QLabel*>(u"qt_msgbox_label"_s))
        message->setContentsMargins(0, 2, 0, 0);
    if (QAbstractButton* ok = box.button(QMessageBox::Ok))
        ok->setObjectName(u"btn_ok"_s);
    box.exec();
}

// Blocks its caller but not the window: a local event loop runs until the worker ends. The result
// is declared before the worker because the thread writes into it by reference and it must outlive
// the thread.
bool Tmainform::Extract()
{
    // The work runs beside the event loop so that the window keeps painting on a slow disk; the
    // window itself waits for it and is touched only from here.
    w58::updater::UpdateResult result;
    std::unique_ptr<QThread> worker(
        QThread::create([&result] { result = w58::updater::InstallDownloadedUpdate(); }));
    QEventLoop loop;
    // Connected before start() so that the signal cannot be missed. The loop belongs to the
    // window's thread, so quit arrives as a queued call and still ends the loop if the worker
    // finishes before exec() is entered.
    connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);
    m_running = true;
    worker->start();
    loop.exec();
    // The finished signal comes shortly before the thread has really ended. Waiting here makes the
    // result complete to read and lets the QThread be destroyed, which must not happen while it
    // runs.
    worker->wait();
    m_running = false;
    if (!result.ok())
        qWarning("update: %s", qUtf8Printable(result.detail));
    return result.ok();
}

void Tmainform::FormActivate()
{
    // Several activations may each queue a call before the first one runs, because event() only
    // reads the flag. The extra calls end here.
    if (m_started)
        return;
    m_started = true;

    m_btnKilepes->setVisible(false);
    m_timelabel->clear();

    // Checked before anything is unpacked; without the rights the program quits once the message
    // is answered, so the exit button is not needed.
    if (!m_actions.hasInstallRights()) {
        ShowMessage(u"jogosultsag_uzenet"_s, RightsMessage);
        m_actions.quit();
        return;
    }

    QElapsedTimer elapsed;
    elapsed.start();
    const bool extracted = Extract();
    if (!extracted) {
        // Shown before the modal message, so the way out is already in place when the box closes.
        m_btnKilepes->setVisible(true);
        ShowMessage(u"hiba_uzenet"_s, FailureMessage);
    }
    m_timelabel->setText(w58::updater::ElapsedText(elapsed.elapsed()));
    // After a failed extraction the client is not started and the window stays open. m_started
    // remains true, so another attempt needs a new start of the updater.
    if (!extracted)
        return;

    m_label1->setText(StartingText);
    m_timelabel->clear();
    if (!m_actions.startClient(ClientProgram(), w58::platform::InstallFolder())) {
        // The files are in place but nothing would come up: say so instead of vanishing.
        qWarning("update: cannot start %s", qUtf8Printable(ClientProgram()));
        m_btnKilepes->setVisible(true);
        ShowMessage(u"inditas_uzenet"_s, StartFailedMessage);
        return;
    }
    // Reached only when startClient reported success, so the updater does not disappear before the
    // client has been launched.
    m_actions.quit();
}

void Tmainform::btn_kilepesClick()
{
    m_actions.quit();
}

} // namespace w58::updater
