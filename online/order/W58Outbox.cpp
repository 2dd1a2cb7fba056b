#include "W58Outbox.h"

#include "TFeltoltes.h"
#include "W58Platform.h"
#include "W58VersionCheck.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace w58::online {

namespace {

QPointer<TOutbox>& Current()
{
    static QPointer<TOutbox> outbox;
    return outbox;
}

} // namespace

TOutbox::Delays TOutbox::DefaultBackOff()
{
    return {1min, 2min, 5min, 10min, 30min};
}

TOutbox::TOutbox(QObject* parent) : QObject(parent), m_backOff(DefaultBackOff())
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &TOutbox::RunPass);
    Current() = this;
}

TOutbox::~TOutbox()
{
    Stop();
}

TOutbox* TOutbox::Instance()
{
    return Current().data();
}

void TOutbox::SetBackOff(Delays delays)
{
    if (!delays.empty())
        m_backOff = std::move(delays);
}

void TOutbox::SetFtpTimeouts(std::chrono::milliseconds connect, std::chrono::seconds stall)
{
    m_ftpTimeouts = std::pair{connect, stall};
}

void TOutbox::Start()
{
    m_running = true;
    m_step = 0;
    // From the event loop: the log-in that starts it goes on at once.
    if (m_holds == 0 && !m_upload && m_queue.isEmpty())
        m_timer.start(0);
}

void TOutbox::Stop()
{
    m_running = false;
    m_timer.stop();
    m_queue.clear();
    CancelUpload();
}

std::optional<std::chrono::milliseconds> TOutbox::NextDelay() const
{
    if (!m_timer.isActive())
        return std::nullopt;
    return std::chrono::milliseconds(m_timer.interval());
}

TOutbox::Hold::Hold(TOutbox* outbox) : m_outbox(outbox)
{
    if (m_outbox)
        m_outbox->Suspend();
}

TOutbox::Hold::~Hold()
{
    if (m_outbox)
        m_outbox->Resume();
}

void TOutbox::Suspend()
{
    if (m_holds++ > 0)
        return;
    m_timer.stop();
    m_queue.clear();
    // The file goes with the window now; an upload of the outbox beside it would race it.
    CancelUpload();
}

void TOutbox::Resume()
{
    if (--m_holds > 0 || !m_running)
        return;
    // What the window could not send is fresh news: the back-off begins again.
    m_step = 0;
    m_timer.start(m_backOff.front());
}

void TOutbox::CancelUpload()
{
    if (m_upload) {
        // Nothing it still hands over arrives: the attempt is not recorded, the file stays waiting.
        m_upload->CancelAndWait();
        m_upload.reset();
    }
    m_current.reset();
}

void TOutbox::RunPass()
{
    if (!m_running || m_holds > 0 || m_upload)
        return;
    m_queue = WaitingSends();
    SendNext();
}

void TOutbox::SendNext()
{
    while (m_running && m_holds == 0 && !m_queue.isEmpty()) {
        const WaitingSend send = m_queue.takeFirst();
        // Changed since it was written: the file no longer is the quote, and is not sent.
        if (DropWaitingSendIfChanged(send.quoteId))
            continue;
        m_current = send;
        const QString path = platform::InstallPath(u"rendelesek/"_s + send.file);
        if (!QFileInfo::exists(path)) {
            Attempt(false, u"A rendelés fájlja nem található: %1"_s.arg(QDir::toNativeSeparators(path)));
            continue;
        }
        // Read here, on the thread that owns the store connection; the thread only talks to the server.
        const std::optional<TransferSettings> settings =
            ReadTransferSettings(platform::InstallPath(u"internet2.s3db"_s));
        if (!settings) {
            Attempt(false, u"A feltöltés beállításai nem olvashatók (internet2.s3db)."_s);
            continue;
        }
        m_upload = std::make_unique<TFeltoltes>(path, *settings);
        if (m_ftpTimeouts)
            m_upload->Ftp().SetTimeouts(m_ftpTimeouts->first, m_ftpTimeouts->second);
        connect(m_upload.get(), &TTransferThread::Done, this, &TOutbox::UploadDone);
        m_upload->start();
        return;
    }
    if (m_running && m_holds == 0 && !m_upload)
        EndPass();
}

void TOutbox::UploadDone(bool ok, const QString& message)
{
    // The thread waits for this slot to return: it is let go and freed afterwards.
    Attempt(ok, message);
    QTimer::singleShot(0, this, [this] {
        if (m_upload) {
            m_upload->wait();
            m_upload.reset();
        }
        SendNext();
    });
}

void TOutbox::Attempt(bool ok, const QString& reason)
{
    if (!m_current)
        return;
    const WaitingSend send = *m_current;
    m_current.reset();
    const bool recorded = RecordSendAttempt(send, ok, reason);
    emit Attempted(send.quoteId, ok, reason);
    // Said only when the store holds it too: the register shows it sent from now on.
    if (ok && recorded)
        emit Sent(send.quoteId);
}

void TOutbox::EndPass()
{
    const int waiting = int(WaitingSends().size());
    if (!m_running || waiting == 0) {
        m_step = 0;
    } else {
        m_timer.start(m_backOff[std::min(m_step, m_backOff.size() - 1)]);
        ++m_step;
    }
    // Told once the next pass is set, so a listener sees when it comes.
    emit PassEnded(waiting);
}

} // namespace w58::online
