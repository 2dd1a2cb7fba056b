// The support's own promises, seen from outside: a child run of this program does what a window
// test would, and each child function's outcome is read from the child's log.
#include "WidgetHelpers.h"

#include <QApplication>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QThread>

#include <memory>

using namespace Qt::StringLiterals;

// Each function here is run alone in a child process and some are meant to fail, so they must
// never join the normal run. Each makes a widget first: that sends the event at which the warning
// guard installs itself, and without it the warning would only be logged.
class ChildCases : public QObject
{
    Q_OBJECT
private slots:
    void windowWarning()
    {
        QWidget window;
        window.show();
        qWarning("kiskutya");
    }
    void expectedWarning()
    {
        QWidget window;
        QTest::ignoreMessage(QtWarningMsg, "kiskutya");
        qWarning("kiskutya");
    }
    void offscreenNotice()
    {
        QWidget window;
        qWarning("This plugin does not support raise()");
    }
    void workerWarning()
    {
        QWidget window;
        std::unique_ptr<QThread> worker(QThread::create([] { qWarning("kiskutya a szalon"); }));
        worker->start();
        // The worker has queued its failure by the time wait() returns, but the main thread has
        // not handled it yet. The qWait() below turns the event loop so that it is recorded while
        // this function is still the current one.
        worker->wait();
        QTest::qWait(50);
    }
    void missingControl()
    {
        QWidget window;
        window.setObjectName(u"ablak"_s);
        // The QVERIFY itself passes on the nullptr; the function fails through what FindControl
        // records.
        QVERIFY(!W58Test::FindControl<QPushButton>(&window, u"btn_nincs"_s));
    }
    void foundControl()
    {
        QWidget window;
        auto* button = new QPushButton(&window);
        button->setObjectName(u"btn_van"_s);
        QCOMPARE(W58Test::FindControl<QPushButton>(&window, u"btn_van"_s), button);
    }
};

class TestSupportTest : public QObject
{
    Q_OBJECT
private slots:
    void outcome_data()
    {
        QTest::addColumn<QString>("function");
        QTest::addColumn<bool>("passes");
        QTest::addColumn<QString>("told"); // in the child's log
        // The line breaks around the text matter: they match the failure, which gives the warning
        // on a line of its own, and not a plain log entry, where it follows the function's name.
        QTest::newRow("a window's warning fails") << u"windowWarning"_s << false << u"\nkiskutya\n"_s;
        QTest::newRow("an expected warning") << u"expectedWarning"_s << true << QString();
        QTest::newRow("what offscreen cannot do") << u"offscreenNotice"_s << true << QString();
        QTest::newRow("a worker's warning fails")
            << u"workerWarning"_s << false << u"Qt warning on a worker thread: kiskutya a szalon"_s;
        QTest::newRow("a missing control fails")
            << u"missingControl"_s << false << u"No QPushButton named \"btn_nincs\" in QWidget \"ablak\""_s;
        QTest::newRow("a control found") << u"foundControl"_s << true << QString();
    }
    void outcome()
    {
        QFETCH(QString, function);
        QFETCH(bool, passes);
        QFETCH(QString, told);
        QProcess child;
        // The child's environment is replaced as a whole, so it starts from this one; the child
        // then runs on the same platform plugin.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"W58_SUPPORT_CHILD"_s, u"1"_s);
        child.setProcessEnvironment(environment);
        // QtTest takes the argument as the name of the one function to run.
        child.start(QCoreApplication::applicationFilePath(), {function});
        QVERIFY(child.waitForFinished(30000));
        QString log = QString::fromUtf8(child.readAllStandardOutput());
#ifdef Q_OS_WIN
        // A Windows program's log ends its lines with CRLF.
        log.replace(u"\r\n"_s, u"\n"_s);
#endif
        const QString verdict = (passes ? u"PASS   : ChildCases::"_s : u"FAIL!  : ChildCases::"_s) + function;
        QVERIFY2(log.contains(verdict), qPrintable(log));
        // qExec() returns the number of failed functions, and with one function run that is 0 or
        // 1. A crash after the verdict was logged would show up here.
        QCOMPARE(child.exitCode(), passes ? 0 : 1);
        QVERIFY2(log.contains(told), qPrintable(log));
    }
};

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // The same program plays both parts; the variable set by outcome() picks the child's, which
    // also keeps a child from starting children of its own.
    if (qEnvironmentVariableIsSet("W58_SUPPORT_CHILD")) {
        ChildCases cases;
        return QTest::qExec(&cases, argc, argv);
    }
    TestSupportTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_test_support.moc"
