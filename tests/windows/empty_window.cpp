// An empty Qt Widgets window, built and deployed like the client: what a start-up under Wine
// costs before any of the client's own work.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("W58 empty window"));
    window.resize(400, 300);
    window.show();
    return application.exec();
}
