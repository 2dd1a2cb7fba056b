#include "W58Application.h"

#include "CN_CommonErrorFunctions.h"

#include <QFont>

#include <cstdio>
#include <exception>

using namespace Qt::StringLiterals;

namespace w58::common {

namespace {

// Errors raised on a thread while its box for an earlier one is still open (a painting that
// fails over and over, say) go to standard error instead of piling up boxes.
thread_local bool t_boxOpen = false;

} // namespace

TW58Application::TW58Application(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationName(u"W58_asztalos"_s);
    // Below 10 points the accents of capitals ("É", "Ő") rise above the line and are cut or
    // merge into the letter; a larger font the user chose stays.
    QFont standard = font();
    if (standard.pointSizeF() > 0 && standard.pointSizeF() < 10) {
        standard.setPointSizeF(10);
        setFont(standard);
    }
}

bool TW58Application::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        QString detail;
        const QString message = CN_CommonErrorFunctions::ExceptionMessage(error, &detail);
        Report(message, detail);
    } catch (...) {
        Report(u"Váratlan hiba történt."_s, QString());
    }
    return false;
}

void TW58Application::Report(const QString& message, const QString& detail)
{
    if (t_boxOpen) {
        std::fprintf(stderr, "%s\n%s\n", message.toUtf8().constData(), detail.toUtf8().constData());
        return;
    }
    t_boxOpen = true;
    CN_CommonErrorFunctions::ShowStandardErrorBox(message, detail);
    t_boxOpen = false;
}

} // namespace w58::common
