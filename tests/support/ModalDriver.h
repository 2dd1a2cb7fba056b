#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QWidget;

namespace W58Test {

// Answers the modal windows an action opens, as a user would, and fails clearly instead of
// hanging. A test says what it expects to pop up, in order, and runs the action:
//
//   TModalDriver driver;
//   driver.Expect<Tkerdes>(u"Kilép a programból?"_s, u"IGEN"_s);
//   QVERIFY2(driver.Run([&] { answer = Tkerdes::Ask(nullptr, u"Kilép a programból?"_s); }),
//            qPrintable(driver.Failures()));
//
// While the action runs (and until every expectation is met, up to the timeout), the driver
// polls QApplication::activeModalWidget(). A new modal window must be of the expected class
// (or a subclass) and show every expected text exactly (a label, a memo, an edit or the window
// title); then the named button (its caption without '&', or its objectName) is pressed, or
// the handler drives the window. A window of another class or text, one more than expected,
// or an expectation that does not come within the timeout is a failure: from then on every
// modal window is closed as soon as it shows, so the action returns.
//
// Everything the driver does to a window is queued, so a press that opens a further modal
// window (or a handler that does) does not stop the polling: chains of expectations work.
class TModalDriver : public QObject
{
    Q_OBJECT
public:
    using Handler = std::function<void(QWidget* window)>;

    TModalDriver();
    ~TModalDriver() override;

    TModalDriver& Expect(const QMetaObject& type, const QStringList& texts, const QString& button);
    template <class T> TModalDriver& Expect(const QStringList& texts, const QString& button)
    {
        return Expect(T::staticMetaObject, texts, button);
    }
    template <class T> TModalDriver& Expect(const QString& text, const QString& button)
    {
        return Expect(T::staticMetaObject, QStringList{text}, button);
    }
    // A window the test drives itself (types, presses); the handler runs inside its exec().
    TModalDriver& ExpectWindow(const QMetaObject& type, Handler handler);
    template <class T> TModalDriver& ExpectWindow(std::function<void(T*)> handler)
    {
        return ExpectWindow(T::staticMetaObject, [handler](QWidget* w) { handler(static_cast<T*>(w)); });
    }

    // Time allowed for each expected window to appear after the previous one was answered.
    void SetTimeout(int milliseconds) { m_timeoutMs = milliseconds; }

    // Runs the action, answering the expected windows; true when all came as expected and no
    // other did. The expectations are used up; Failures() tells what went wrong.
    bool Run(const std::function<void()>& action);
    QString Failures() const { return m_failures.join(u'\n'); }
    // What each window showed when it came: class and texts, for messages.
    QStringList Seen() const { return m_seen; }

    // The class and texts of a window, as the driver reports it.
    static QString Describe(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Expectation
    {
        const QMetaObject* type;
        QStringList texts;
        QString button;
        Handler handler;
    };

    void Poll();
    void Fail(const QString& failure);
    void CloseLater(QWidget* window);
    bool IsAnswered(QWidget* window) const;

    std::vector<Expectation> m_expected;
    size_t m_next = 0;
    int m_timeoutMs = 5000;
    QElapsedTimer m_waiting;
    QElapsedTimer m_sinceFailure;
    // A window of another type than the expected one, first seen at m_mismatchSince: it fails the
    // expectation only when it stays on top, since a window may open the expected one over itself
    // with a queued call just after it shows.
    QPointer<QWidget> m_mismatch;
    QElapsedTimer m_mismatchSince;
    bool m_failed = false;
    bool m_actionRunning = false;
    // Windows answered and not hidden since: still open while the press takes effect.
    QList<QPointer<QWidget>> m_answered;
    QStringList m_failures;
    QStringList m_seen;
};

} // namespace W58Test
