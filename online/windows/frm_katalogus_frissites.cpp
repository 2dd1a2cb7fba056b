/*
 * Runs one catalogue update in stages chained by a timer and thread signals. WorkTimerTimer reads
 * the transfer settings and starts the listing thread; its end calls ListingDone, which hands the
 * announced size to StartDownload; that backs up the open store and starts the download thread,
 * and LetoltesDone closes the window with the result. The text of letoltes_label is also state:
 * while it is not empty, MayClose refuses and WorkTimerTimer starts nothing. Messages shown on the
 * way run their own event loop, so the state is read again after them.
 */
#include "frm_katalogus_frissites.h"

#include "DB_DatabaseConnection.h"
#include "TMessageDialog.h"
#include "W58Backup.h"
#include "W58CatalogueInstall.h"
#include "W58FirstShow.h"
#include "W58FtpClient.h"
#include "W58Kit.h"
#include "W58Platform.h"
#include "W58RunValues.h"
#include "W58TransferThreads.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

using namespace w58::common;

using namespace Qt::StringLiterals;
namespace online = w58::online;
namespace platform = w58::platform;

namespace w58::online {

namespace {

const QColor WindowColour(0, 128, 0);

} // namespace

Tkatalogus_frissites::Tkatalogus_frissites(quint8 index, QWidget* parent)
    : TTransferWindow(WhileRunning::Refuse, parent, Qt::Dialog | Qt::FramelessWindowHint), m_index(index),
      m_ftp(std::make_unique<W58FtpClient>())
{
    setObjectName(u"katalogus_frissites"_s);
    setModal(true);
    BuildWindow();

    WorkTimer = new QTimer(this);
    WorkTimer->setObjectName(u"WorkTimer"_s);
    WorkTimer->setSingleShot(true);
    WorkTimer->setInterval(WorkDelayMs);
    connect(WorkTimer, &QTimer::timeout, this, &Tkatalogus_frissites::WorkTimerTimer);
    // The delay counts from construction, not from showing. Whichever comes first, the first
    // activation or this timer, does the preparation, because both call FormActivate and Prepare
    // lets it through once.
    WorkTimer->start();
    w58::kit::OnFirstActivation(this, [this] { FormActivate(); });
}

Tkatalogus_frissites::~Tkatalogus_frissites()
{
    // The threads end before any control goes: neither can reach the window afterwards.
    MarkClosed();
    StopWork();
}

void Tkatalogus_frissites::BuildWindow()
{
    setFixedSize(560, 210);
    QPalette green = palette();
    green.setColor(QPalette::Window, WindowColour);
    green.setColor(QPalette::WindowText, Qt::white);
    setPalette(green);
    setAutoFillBackground(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 20);
    layout->setSpacing(10);

    m_title = w58::kit::Label(this, u"cim_label"_s, u"ÁRLISTA FRISSÍTÉSE FOLYAMATBAN..."_s,
                              {.font = {.bold = true, .pointSize = 15}});
    m_title->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_title);

    lab_katalogus_neve = w58::kit::Label(this, u"lab_katalogus_neve"_s, QString());
    lab_katalogus_neve->hide();
    layout->addWidget(lab_katalogus_neve);

    letoltes_label = w58::kit::Label(this, u"letoltes_label"_s, QString());
    letoltes_label->setAlignment(Qt::AlignCenter);
    layout->addWidget(letoltes_label);

    Frissites_Foallapot = new QProgressBar(this);
    Frissites_Foallapot->setObjectName(u"Frissites_Foallapot"_s);
    Frissites_Foallapot->setTextVisible(false);
    Frissites_Foallapot->hide();
    layout->addWidget(Frissites_Foallapot);

    FrissitesAllapot = new QProgressBar(this);
    FrissitesAllapot->setObjectName(u"FrissitesAllapot"_s);
    FrissitesAllapot->setTextVisible(false);
    FrissitesAllapot->setMaximumHeight(8);
    FrissitesAllapot->hide();
    layout->addWidget(FrissitesAllapot);
    layout->addStretch(1);

    btn_bezar = new QPushButton(u"Bezár"_s, this);
    btn_bezar->setObjectName(u"btn_bezar"_s);
    btn_bezar->hide();
    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    buttons->addWidget(btn_bezar);
    layout->addLayout(buttons);
    connect(btn_bezar, &QPushButton::clicked, this, &Tkatalogus_frissites::btn_bezarClick);
}

// A waiting timer begins the new delay anew: SetWorkDelay(50) called 1500 ms after construction
// fires 50 ms later. Once the timer has fired, just the stored interval changes and no second run
// is started.
void Tkatalogus_frissites::SetWorkDelay(int milliseconds)
{
    WorkTimer->setInterval(milliseconds);
    if (WorkTimer->isActive())
        WorkTimer->start();
}

// The listing client takes the values at once. The download thread does not exist yet, so they are
// kept for StartDownload, and a download already started is not affected.
void Tkatalogus_frissites::SetFtpTimeouts(std::chrono::milliseconds connect, std::chrono::seconds stall)
{
    m_ftpTimeouts = std::pair{connect, stall};
    m_ftp->SetTimeouts(connect, stall);
}

bool Tkatalogus_frissites::IsWorking() const
{
    return (m_listing && m_listing->isRunning()) || TransferState() == State::Running;
}

// An empty status label means the window may go. That includes the listing phase, which sets no
// status text; CancelTransfer exists for a close at that moment.
bool Tkatalogus_frissites::MayClose() const
{
    return letoltes_label->text().isEmpty();
}

void Tkatalogus_frissites::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Centres by the middle points: on an available area of 1920 x 1040 at the origin, (959, 519)
    // minus (279, 104) puts the top left corner at (680, 415).
    if (const QScreen* s = screen())
        move(s->availableGeometry().center() - rect().center());
}

void Tkatalogus_frissites::FormActivate()
{
    // Once: a later activation (after a message, say) must not clear the status of a running
    // download, which is what keeps the window from being closed under it.
    if (!Prepare())
        return;
    platform::EnsureFolder(platform::InstallPath(u"tmp"_s));
    letoltes_label->clear();
    const online::CatalogueFile* catalogue = online::FindCatalogue(m_index);
    if (catalogue && !catalogue->shownName.isEmpty())
        lab_katalogus_neve->setText(catalogue->shownName);
}

void Tkatalogus_frissites::WorkTimerTimer()
{
    WorkTimer->stop();
    FormActivate();
    if (!letoltes_label->text().isEmpty() || IsWorking() || TransferState() == State::Closed)
        return;
    // Without the settings store the window does nothing more and Esc closes it.
    const QString store = platform::InstallPath(u"internet.s3db"_s);
    if (!QFile::exists(store))
        return;
    m_settings = online::ReadTransferSettings(store);
    if (!m_settings)
        return;

    // The sizes come from the markers; the window keeps painting while the server answers.
    const W58RunValues& run = RunValues();
    // Settings and versions are copied into the lambda, so the thread does not read the window's
    // or the program's values. It does use m_ftp and write m_listed through the window, which is
    // why m_listed is read in ListingDone and not before.
    m_listing.reset(QThread::create(
        [this, settings = *m_settings, materials = run.materialsVersion, forest = run.forestVersion] {
            m_listed = online::ListCatalogueVersions(*m_ftp, settings, materials, forest);
        }));
    connect(m_listing.get(), &QThread::finished, this, &Tkatalogus_frissites::ListingDone);
    m_listing->start();
}

void Tkatalogus_frissites::ListingDone()
{
    // The finished signal comes from the thread while it is still winding up; waiting makes sure
    // it has ended and that m_listed is complete.
    if (m_listing)
        m_listing->wait();
    if (TransferState() == State::Closed || !isVisible())
        return;
    // A failed listing leaves the size unknown; the download itself then tells what is wrong.
    StartDownload(online::AnnouncedCatalogueSize(m_index, m_listed));
}

void Tkatalogus_frissites::StartDownload(std::optional<qint64> size)
{
    // The carpenter's store is copied before anything of the catalogue changes.
    if (store::TDatabaseConnection* db = store::TDatabaseConnection::Instance(); db && db->IsOpen()) {
        const store::UpdateBackupResult backup = store::BackupBeforeUpdate(*db);
        if (!backup.message.isEmpty())
            TMessageDialog::Show(this, backup.message);
        // Read after the backup message, during which the window may have been closed. Finish is
        // then left out, as it is meant for a window that is still open and has no backup to go on
        // with.
        const bool closed = TransferState() == State::Closed;
        if (!backup.proceed || closed || !isVisible()) {
            if (!closed && isVisible())
                Finish(QDialog::Rejected);
            return;
        }
    }
    // An unknown size gives the range 0 to 0, which Qt draws as a busy bar. Range and progress
    // both go through BarValue, so they stay on the same scale.
    Frissites_Foallapot->setRange(0, size ? BarValue(*size) : 0);
    Frissites_Foallapot->setValue(0);
    Frissites_Foallapot->show();
    FrissitesAllapot->setRange(0, 0); // busy until the thread is done
    FrissitesAllapot->show();

    m_letoltes = std::make_unique<online::TKatalogusLetoltes>(m_index, *m_settings, size);
    if (m_ftpTimeouts)
        m_letoltes->Ftp().SetTimeouts(m_ftpTimeouts->first, m_ftpTimeouts->second);
    online::TKatalogusLetoltes* thread = m_letoltes.get();
    connect(thread, &online::TTransferThread::StatusText, letoltes_label, &QLabel::setText);
    connect(thread, &online::TTransferThread::Progress, Frissites_Foallapot,
            [this](qint64 total) { Frissites_Foallapot->setValue(BarValue(total)); });
    connect(thread, &online::TTransferThread::Downloaded, Frissites_Foallapot, [this] {
        // After a download of unknown size the maximum is still 0 and the bar would stay busy;
        // raising it to 1 and setting the value to 1 draws it full.
        Frissites_Foallapot->setRange(0, std::max(Frissites_Foallapot->maximum(), 1));
        Frissites_Foallapot->setValue(Frissites_Foallapot->maximum());
    });
    connect(thread, &online::TTransferThread::Done, this, &Tkatalogus_frissites::LetoltesDone);
    // Must come before start(), so that the window already counts as running when the thread's
    // first signals arrive.
    BeginTransfer();
    thread->start();
}

void Tkatalogus_frissites::LetoltesDone(bool ok, const QString& message)
{
    if (!BeginAnswer())
        return;
    // Clearing the status also lifts the lock in MayClose.
    letoltes_label->clear();
    if (!ok) {
        // The window closes by itself once the carpenter has read why; a close asked for
        // meanwhile waits for that too.
        Frissites_Foallapot->hide();
        FrissitesAllapot->hide();
        TMessageDialog::Show(this, message);
        if (TransferState() == State::Closed)
            return; // the window went under the message
    }
    // Accepted needs both a successful download and no close asked for meanwhile; a failure or
    // such a close ends as Rejected.
    const bool stay = EndAnswer();
    Finish(ok && stay ? QDialog::Accepted : QDialog::Rejected);
}

void Tkatalogus_frissites::btn_bezarClick()
{
    reject();
}

// Reaches the listing alone. A running download is not touched here; it is cancelled in StopWork
// when the window is destroyed.
void Tkatalogus_frissites::CancelTransfer()
{
    if (m_listing && m_listing->isRunning())
        m_ftp->Cancel();
}

// Cancels first so that the waits are short, then joins both threads. The listing uses members of
// this window, and destroying a QThread that still runs ends the program, so this has to finish
// before the members go.
void Tkatalogus_frissites::StopWork()
{
    if (m_listing) {
        m_ftp->Cancel();
        m_listing->wait();
    }
    if (m_letoltes)
        m_letoltes->CancelAndWait();
}

} // namespace w58::online
