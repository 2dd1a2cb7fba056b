#pragma once

#include <QApplication>

namespace w58::common {

// The application object of the client. An error that no handler caught (a number that does
// not convert, a statement run without handling of its own) ends only the step that raised
// it: it is shown in the standard error box and the event loop goes on.
class TW58Application : public QApplication
{
    Q_OBJECT
public:
    TW58Application(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

private:
    void Report(const QString& message, const QString& detail);
};

} // namespace w58::common
