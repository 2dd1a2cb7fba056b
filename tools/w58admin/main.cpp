#include "W58AdminCommands.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    const std::unique_ptr<QCoreApplication> app = w58admin::MakeApplication(argc, argv);
    QTextStream in(stdin);
    QTextStream out(stdout);
    QTextStream err(stderr);
    return w58admin::Dispatch(app->arguments().mid(1), in, out, err);
}
