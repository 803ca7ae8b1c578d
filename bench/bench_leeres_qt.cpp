// The empty Qt Widgets program: an application and one empty window, nothing else.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget fenster;
    fenster.resize(800, 600);
    fenster.show();
    return app.exec();
}
