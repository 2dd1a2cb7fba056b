/*
 * Expectations queue up in m_expected, and Run lets a timer call Poll while the action's own modal
 * event loops turn. Poll takes the active modal window, compares it with the entry at m_next,
 * marks it in m_answered and queues the press or the handler; the event filter takes the mark off
 * when the window hides. The first failure sets m_failed, after which Poll turns to closing
 * windows until the action has returned. The timer and the windows share one thread, so an action
 * that blocks without an event loop is not watched.
 */
#include "ModalDriver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

using namespace Qt::StringLiterals;

namespace W58Test {

namespace {

// A window class as the failures name it: without its namespace, so they read the same whichever
// folder the window lives in.
QString ClassName(const QMetaObject* type)
{
    const QString name = QString::fromLatin1(type->className());
    // Without a colon lastIndexOf gives -1, so mid(0) keeps the whole name; "A::B" has its last
    // colon at 2, and mid(3) gives "B".
    return name.mid(name.lastIndexOf(u':') + 1);
}

constexpr int PollMs = 15;
constexpr int MismatchGraceMs = 400;

QStringList TextsOf(QWidget* window)
{
    // Empty titles, labels and edits are left out but an empty memo is kept, so an expected empty
    // text can match only a memo. Label texts come as they were set, with any '&' or markup still
    // in them.
    QStringList texts;
    if (!window->windowTitle().isEmpty())
        texts << window->windowTitle();
    for (const QLabel* label : window->findChildren<QLabel*>()) {
        if (label->isVisibleTo(window) && !label->text().isEmpty())
            texts << label->text();
    }
    for (const QPlainTextEdit* memo : window->findChildren<QPlainTextEdit*>()) {
        if (memo->isVisibleTo(window))
            texts << memo->toPlainText();
    }
    for (const QTextEdit* memo : window->findChildren<QTextEdit*>()) {
        if (memo->isVisibleTo(window))
            texts << memo->toPlainText();
    }
    for (const QLineEdit* edit : window->findChildren<QLineEdit*>()) {
        if (edit->isVisibleTo(window) && !edit->text().isEmpty())
            texts << edit->text();
    }
    return texts;
}

QAbstractButton* ButtonOf(QWidget* window, const QString& name)
{
    // The first visible match wins. A disabled button is returned too, so that Poll can tell a
    // missing button from one that cannot be pressed.
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (!button->isVisibleTo(window))
            continue;
        if (button->objectName() == name || QString(button->text()).remove(u'&') == name)
            return button;
    }
    return nullptr;
}

} // namespace

TModalDriver::TModalDriver() = default;
TModalDriver::~TModalDriver() = default;

TModalDriver& TModalDriver::Expect(const QMetaObject& type, const QStringList& texts, const QString& button)
{
    m_expected.push_back({&type, texts, button, {}});
    return *this;
}

TModalDriver& TModalDriver::ExpectWindow(const QMetaObject& type, Handler handler)
{
    m_expected.push_back({&type, {}, {}, std::move(handler)});
    return *this;
}

QString TModalDriver::Describe(QWidget* window)
{
    if (!window)
        return u"(none)"_s;
    QStringList quoted;
    for (const QString& text : TextsOf(window))
        quoted << u'"' + text + u'"';
    return ClassName(window->metaObject()) + u" ["_s + quoted.join(u", "_s) + u"]"_s;
}

bool TModalDriver::Run(const std::function<void()>& action)
{
    m_next = 0;
    m_failed = false;
    m_failures.clear();
    m_seen.clear();
    m_answered.clear();
    // The first window's time counts from here, so whatever the action does before opening it is
    // part of the timeout.
    m_waiting.start();

    QTimer poll;
    poll.setInterval(PollMs);
    connect(&poll, &QTimer::timeout, this, &TModalDriver::Poll);
    poll.start();

    // Poll may abort the program only while this is set: once the action has returned there is
    // nothing left to be stuck.
    m_actionRunning = true;
    action();
    m_actionRunning = false;

    // A window may still come after the action returned (opened by a timer, say).
    while (!m_failed && m_next < m_expected.size())
        QTest::qWait(PollMs);
    poll.stop();

    m_expected.clear();
    m_next = 0;
    return m_failures.isEmpty();
}

void TModalDriver::Fail(const QString& failure)
{
    m_failures << failure;
    if (!m_failed) {
        m_failed = true;
        m_sinceFailure.start();
    }
}

void TModalDriver::CloseLater(QWidget* window)
{
    // The window is the context of the call, so the call is dropped if the window is destroyed
    // first. reject() ends a dialog's exec() as a cancel would.
    QMetaObject::invokeMethod(
        window,
        [window] {
            if (auto* dialog = qobject_cast<QDialog*>(window))
                dialog->reject();
            else
                window->close();
        },
        Qt::QueuedConnection);
}

bool TModalDriver::IsAnswered(QWidget* window) const
{
    // Poll rules out a null window before asking, since null would equal an entry whose window has
    // been destroyed.
    for (const QPointer<QWidget>& w : m_answered) {
        if (w == window)
            return true;
    }
    return false;
}

bool TModalDriver::eventFilter(QObject* watched, QEvent* event)
{
    // An answered window that hides has been closed; when it shows again it is a new one.
    if (event->type() == QEvent::Hide) {
        m_answered.removeIf([watched](const QPointer<QWidget>& w) { return !w || w == watched; });
        watched->removeEventFilter(this);
    }
    return false;
}

void TModalDriver::Poll()
{
    QWidget* window = QApplication::activeModalWidget();

    if (m_failed) {
        // Close whatever comes so the action can return.
        if (window)
            CloseLater(window);
        // With the default timeout of 5000 ms this is 10 seconds after the failure.
        if (m_actionRunning && m_sinceFailure.elapsed() > 2 * m_timeoutMs) {
            // The action is stuck somewhere no window can be closed: end clearly, not by hanging.
            std::fprintf(stderr, "Modal driver: the action did not return after a failure:\n%s\n",
                         qPrintable(Failures()));
            std::abort();
        }
        return;
    }

    if (!window || IsAnswered(window)) {
        if (m_waiting.elapsed() <= m_timeoutMs)
            return;
        // Time is up. Either an expected window is missing, or all were answered and the last one
        // did not close. With nothing expected and no window open neither holds, and a slow action
        // simply goes on.
        if (m_next < m_expected.size()) {
            const Expectation& e = m_expected[m_next];
            Fail(
                u"Expected %1 %2 did not come within %3 ms%4"_s.arg(ClassName(e.type), e.texts.join(u" / "_s))
                    .arg(m_timeoutMs)
                    .arg(window ? u"; still open: "_s + Describe(window) : QString()));
        } else if (window) {
            Fail(u"%1 still open %2 ms after it was answered"_s.arg(Describe(window)).arg(m_timeoutMs));
        }
        if (window)
            CloseLater(window);
        return;
    }

    const QString seen = Describe(window);
    const Expectation* next = m_next < m_expected.size() ? &m_expected[m_next] : nullptr;
    if (next && !window->metaObject()->inherits(next->type)) {
        // A different window on top restarts the grace time. Nothing goes into m_seen until the
        // wait is over, so a window polled many times is listed once.
        if (m_mismatch != window) {
            m_mismatch = window;
            m_mismatchSince.start();
            return;
        }
        if (m_mismatchSince.elapsed() < MismatchGraceMs)
            return;
    }
    m_seen << seen;
    if (m_next >= m_expected.size()) {
        Fail(u"Unexpected window: "_s + seen);
        CloseLater(window);
        return;
    }
    const Expectation& e = m_expected[m_next];
    if (!window->metaObject()->inherits(e.type)) {
        Fail(u"Expected a %1, got %2"_s.arg(ClassName(e.type), seen));
        CloseLater(window);
        return;
    }
    const QStringList texts = TextsOf(window);
    // Each text must equal a whole entry, and there is no grace time here: it has to be there at
    // the first poll that accepts the class.
    for (const QString& text : e.texts) {
        if (!texts.contains(text)) {
            Fail(u"Expected %1 showing \"%2\", got %3"_s.arg(ClassName(e.type), text, seen));
            CloseLater(window);
            return;
        }
    }

    // Marked before the press is queued, so that a poll coming between the two does not hold the
    // same window against the next expectation.
    m_answered << window;
    // If the window of another class comes back on top after this one closes, it gets a full grace
    // time again instead of failing on the old clock.
    m_mismatch.clear();
    window->installEventFilter(this);
    ++m_next;
    m_waiting.restart();

    if (e.handler) {
        // Copied because it runs after Poll has returned, while e only refers into m_expected,
        // which Run clears.
        const Handler handler = e.handler;
        QPointer<QWidget> guard(window);
        QMetaObject::invokeMethod(
            window,
            [handler, guard] {
                if (guard)
                    handler(guard);
            },
            Qt::QueuedConnection);
        return;
    }
    QAbstractButton* button = ButtonOf(window, e.button);
    if (!button || !button->isEnabled()) {
        Fail(u"%1 has no %2 button \"%3\": %4"_s.arg(ClassName(e.type), button ? u"enabled"_s : QString(),
                                                     e.button, seen));
        CloseLater(window);
        return;
    }
    QMetaObject::invokeMethod(button, &QAbstractButton::click, Qt::QueuedConnection);
}

} // namespace W58Test
