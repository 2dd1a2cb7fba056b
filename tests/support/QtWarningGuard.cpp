// Makes a Qt warning fail the test function it comes in. Every test that links w58_test_support
// compiles this file (an interface source of the library), so each window test fails on a
// warning without a line of its own.
#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QList>
#include <QRegularExpression>
#include <QTest>
#include <QThread>

using namespace Qt::StringLiterals;

namespace {

// The warnings a test may give, each for its reason; everything else fails.
struct TAllowed
{
    const char* program;  // the test program, or nullptr for every one
    const char* function; // its test function, or nullptr for every one
    QRegularExpression message;
};

const QList<TAllowed>& Allowed()
{
    static const QList<TAllowed> allowed{
        // What the offscreen platform of the test run says about window features it does not
        // have; the windows ask for them rightly, and on a desktop platform they say nothing.
        {nullptr, nullptr,
         QRegularExpression(u"^This plugin does not support (propagateSizeHints|raise)\\(\\)$"_s)},
    };
    return allowed;
}

bool IsAllowed(const QString& message)
{
    // The program's file, not its application name: a test may run as the client names itself.
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    const QLatin1StringView function(QTest::currentTestFunction());
    for (const TAllowed& entry : Allowed()) {
        if ((!entry.program || program == QLatin1StringView(entry.program)) &&
            (!entry.function || function == QLatin1StringView(entry.function)) &&
            entry.message.match(message).hasMatch())
            return true;
    }
    return false;
}

QtMessageHandler g_testLog = nullptr; // QtTest's handler: the test log and QTest::ignoreMessage

void Guard(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    const bool warning = type == QtWarningMsg || type == QtCriticalMsg;
    if (warning && QTest::currentTestFunction()) {
        if (IsAllowed(message))
            return;
        if (QThread::currentThread() != qApp->thread()) {
            // QtTest keeps its failures on the main thread; this one is recorded there.
            QMetaObject::invokeMethod(
                qApp,
                [message] {
                    const QByteArray text = "Qt warning on a worker thread: " + message.toUtf8();
                    if (QTest::currentTestFunction())
                        QTest::qFail(text.constData(), __FILE__, __LINE__);
                    else
                        qInfo("%s (after the test function)", text.constData());
                },
                Qt::QueuedConnection);
        } else if (type == QtWarningMsg) {
            // QtTest then honours QTest::ignoreMessage first and fails the function otherwise,
            // naming the text.
            QTest::failOnWarning(message.toUtf8().constData());
        } else {
            QTest::qFail(("Qt critical message: " + message.toUtf8()).constData(), __FILE__, __LINE__);
        }
    }
    g_testLog(type, context, message);
}

// QtTest puts its own handler in place when the run begins, after the application object (and so
// the start-up function below) was made; the guard goes in front of it at the run's first event.
// Making any widget sends one, so a warning of a window is never missed; a warning before the
// first event of a run is only logged.
class TGuardInstaller : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent*) override
    {
        if (!QTest::currentTestFunction() || g_testLog)
            return false;
        g_testLog = qInstallMessageHandler(Guard);
        QCoreApplication::instance()->removeEventFilter(this);
        deleteLater();
        return false;
    }
};

void InstallGuard()
{
    QCoreApplication::instance()->installEventFilter(new TGuardInstaller(QCoreApplication::instance()));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallGuard)
