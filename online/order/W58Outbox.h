#pragma once

#include "W58OrderState.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace w58::online {

class TFeltoltes;

// The outbox: every order store written and not confirmed by the server (WaitingSends) is sent
// again by itself, one at a time, each with its own upload thread, so no window waits for it.
// A pass sends every waiting order once; after a pass that left any waiting, the next one comes
// after the back-off (1, 2, 5, 10 minutes, then every 30 minutes). Each attempt and its failure
// are written into the quote's sending record, and the file counts as sent only once the server
// confirmed holding it whole (TFeltoltes), so a program stopped at any moment neither loses the
// order nor shows it sent too early.
//
// Lives on the main thread, which owns the store connection:
//   TOutbox outbox;
//   connect(&outbox, &TOutbox::Sent, this, ...);  // a status-line message
//   outbox.Start();                               // after log-in
class TOutbox : public QObject
{
    Q_OBJECT
public:
    using Delays = std::vector<std::chrono::milliseconds>;
    // The waits after the first, second, ... pass that left orders waiting; the last repeats.
    static Delays DefaultBackOff();

    explicit TOutbox(QObject* parent = nullptr);
    ~TOutbox() override;

    // The outbox of the run (the last one created that is still alive), or nullptr.
    static TOutbox* Instance();

    void SetBackOff(Delays delays);
    // Time-outs of each upload's FTP client (tests).
    void SetFtpTimeouts(std::chrono::milliseconds connect, std::chrono::seconds stall);

    // Starts a pass now (after log-in); later passes follow the back-off.
    void Start();
    // Cancels a running upload (its file stays waiting) and starts nothing more.
    void Stop();
    // While the sending window uploads a file itself the outbox keeps still; it goes on, with
    // the back-off begun afresh, once the last hold has ended.
    class Hold
    {
    public:
        explicit Hold(TOutbox* outbox);
        ~Hold();
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

    private:
        TOutbox* m_outbox;
    };

    bool IsRunning() const { return m_running; }
    bool IsSending() const { return m_upload != nullptr; }
    // The back-off's wait before the next pass, while one is due.
    std::optional<std::chrono::milliseconds> NextDelay() const;

signals:
    // The server confirmed the waiting order of the quote.
    void Sent(const QString& quoteId);
    // An attempt ended (ok or not) and was recorded.
    void Attempted(const QString& quoteId, bool ok, const QString& reason);
    // A pass has ended; `waiting` orders are left for the next.
    void PassEnded(int waiting);

private:
    void RunPass();
    void SendNext();
    void UploadDone(bool ok, const QString& message);
    void Attempt(bool ok, const QString& reason);
    void EndPass();
    void CancelUpload();
    void Suspend();
    void Resume();

    Delays m_backOff;
    std::size_t m_step = 0;
    bool m_running = false;
    int m_holds = 0;
    std::optional<std::pair<std::chrono::milliseconds, std::chrono::seconds>> m_ftpTimeouts;
    QTimer m_timer;
    QList<WaitingSend> m_queue;
    std::optional<WaitingSend> m_current;
    std::unique_ptr<TFeltoltes> m_upload;
};

} // namespace w58::online
