#include "W58FirstShow.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace w58::kit {

namespace {

// Watches its window for one kind of event and goes away after the first one. It is the window's
// child, so it never outlives it.
class TFirstEventWatcher : public QObject
{
public:
    TFirstEventWatcher(QWidget* window, QEvent::Type type, std::function<void()> fn)
        : QObject(window), m_window(window), m_type(type), m_fn(std::move(fn))
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_window && event->type() == m_type) {
            // Taken off first: `fn` may open a message whose own loop activates the window again.
            m_window->removeEventFilter(this);
            std::function<void()> fn = std::move(m_fn);
            deleteLater();
            fn();
        }
        return false;
    }

private:
    QWidget* m_window;
    QEvent::Type m_type;
    std::function<void()> m_fn;
};

} // namespace

void OnFirstShow(QWidget* window, std::function<void()> fn)
{
    new TFirstEventWatcher(window, QEvent::Show, std::move(fn));
}

void OnFirstActivation(QWidget* window, std::function<void()> fn)
{
    new TFirstEventWatcher(window, QEvent::WindowActivate, std::move(fn));
}

} // namespace w58::kit
