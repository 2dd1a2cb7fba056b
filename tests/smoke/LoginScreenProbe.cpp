// Preloaded into the shipped client by the smoke test: once the application object exists it
// watches the windows, and when the log-in screen is up (an enabled, visible "BELÉPÉS" button in a
// shown window) it prints what it saw and ends the program. The client itself carries no hook.
#include <QApplication>
#include <QCoreApplication>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

using namespace Qt::StringLiterals;

namespace {

bool ReportLoginScreen()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible())
            continue;
        for (const QPushButton* button : window->findChildren<QPushButton*>()) {
            if (button->text() == u"BELÉPÉS"_s && button->isVisibleTo(window) && button->isEnabled()) {
                std::printf("login screen: window \"%s\", button %s\n", qUtf8Printable(window->windowTitle()),
                            qUtf8Printable(button->objectName()));
                std::fflush(stdout);
                return true;
            }
        }
    }
    return false;
}

void Watch()
{
    auto* timer = new QTimer(QCoreApplication::instance());
    QObject::connect(timer, &QTimer::timeout, timer, [timer] {
        if (!ReportLoginScreen())
            return;
        timer->stop();
        // The client's own quit question would wait for an answer: leave at once, as a kill would.
        std::_Exit(0);
    });
    timer->start(100);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(Watch)
