#pragma once

#include <QDialog>

class QProgressBar;

namespace w58::kit {

// What the windows that run a transfer thread share: one life, start -> progress -> done, and
// what closing does meanwhile. The thread hands its last word to the window and waits until the
// window has handled it (a message may be open then), so a close asked for meanwhile is kept and
// carried out once the handling is over, never under it.
//
//   Waiting -> Running (BeginTransfer) -> Answering (BeginAnswer) -> Waiting again (EndAnswer),
//   or Closed; closing while Answering makes it CloseAsked, and EndAnswer then says to close.
class TTransferWindow : public QDialog
{
    Q_OBJECT
public:
    enum class State {
        Starting,   // not prepared yet: nothing has been started
        Waiting,    // prepared; no transfer runs, one may start
        Running,    // the transfer thread runs
        Answering,  // its last word is being handled; the thread waits for that
        CloseAsked, // the same, and closing was asked for meanwhile
        Closed,     // closed or closing: nothing starts any more
    };
    // What closing the window does while the thread runs.
    enum class WhileRunning {
        Refuse, // the window stays until the transfer has ended
        Cancel, // the transfer is cancelled, and has ended before the window goes
    };

    State TransferState() const { return m_state; }
    // From the start of a transfer until the window has handled its end.
    bool IsRunning() const
    {
        return m_state == State::Running || m_state == State::Answering || m_state == State::CloseAsked;
    }

    // Esc and the window's close buttons come here.
    void reject() override;

    // A byte count as a progress bar's value (a bar counts in int).
    static int BarValue(qint64 bytes);

protected:
    TTransferWindow(WhileRunning whileRunning, QWidget* parent = nullptr, Qt::WindowFlags flags = {});

    // Starting -> Waiting; false when the window was prepared already (or is closed).
    bool Prepare();
    // Waiting -> Running; false when something runs already or the window is closed.
    bool BeginTransfer();
    // Running -> Answering; false for a word that comes when no transfer runs (after a close).
    bool BeginAnswer();
    // Answering -> Waiting: true, the window stays. After a close asked for meanwhile (or one
    // that came some other way), false: the state is Closed and the caller closes the window.
    bool EndAnswer();
    // The window is done with its transfer for good: Closed, and closed with `result`.
    void Finish(int result);
    // Closed, without closing the window yet (a destructor, a close going on).
    void MarkClosed() { m_state = State::Closed; }
    // Stops the running transfer and waits until its thread has ended. Called when the window
    // closes while a transfer is running (WhileRunning::Cancel) and when nothing runs, so that a
    // step before the transfer (a listing) ends too.
    virtual void CancelTransfer() = 0;
    // Whether the window may close now, on top of the state (a status still shown, say).
    virtual bool MayClose() const { return true; }

private:
    State m_state = State::Starting;
    WhileRunning m_whileRunning;
};

} // namespace w58::kit
