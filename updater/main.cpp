// The updater: unpacks the downloaded update archive over the install folder and starts the client.
// It takes no command-line parameters.
#include "Tmainform.h"

#include <QApplication>

using namespace w58::updater;

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    Tmainform window;
    window.show();
    window.raise();
    window.activateWindow();
    return app.exec();
}
