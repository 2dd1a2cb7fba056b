/*
 * Guards the steps of a transfer window with one state. Prepare, BeginTransfer and BeginAnswer
 * move it on only from the states they accept and otherwise return false and leave it unchanged;
 * EndAnswer and Finish can end it, and reject() uses it to refuse, postpone or carry out a close.
 */
#include "W58TransferWindow.h"

#include <algorithm>
#include <climits>

namespace w58::kit {

TTransferWindow::TTransferWindow(WhileRunning whileRunning, QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags), m_whileRunning(whileRunning)
{
}

int TTransferWindow::BarValue(qint64 bytes)
{
    // Clamped before the cast: 3000000000 gives 2147483647, and a negative count gives 0.
    return int(std::clamp<qint64>(bytes, 0, INT_MAX));
}

bool TTransferWindow::Prepare()
{
    if (m_state != State::Starting)
        return false;
    m_state = State::Waiting;
    return true;
}

bool TTransferWindow::BeginTransfer()
{
    if (m_state != State::Starting && m_state != State::Waiting)
        return false;
    m_state = State::Running;
    return true;
}

bool TTransferWindow::BeginAnswer()
{
    if (m_state != State::Running)
        return false;
    m_state = State::Answering;
    return true;
}

bool TTransferWindow::EndAnswer()
{
    if (m_state == State::Answering) {
        m_state = State::Waiting;
        return true;
    }
    m_state = State::Closed;
    return false;
}

void TTransferWindow::Finish(int result)
{
    m_state = State::Closed;
    done(result);
}

void TTransferWindow::reject()
{
    switch (m_state) {
    case State::Answering:
    case State::CloseAsked:
        // The thread waits for the handling of its last word: the window goes after it.
        m_state = State::CloseAsked;
        return;
    case State::Running:
        if (m_whileRunning == WhileRunning::Refuse)
            return;
        break;
    case State::Starting:
    case State::Waiting:
    case State::Closed:
        break;
    }
    if (!MayClose())
        return;
    // Set before CancelTransfer, so a last word that arrives while the thread is being stopped
    // finds BeginAnswer returning false.
    m_state = State::Closed;
    CancelTransfer();
    QDialog::reject();
}

} // namespace w58::kit
