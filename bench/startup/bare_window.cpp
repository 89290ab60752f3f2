#include <QApplication>
#include <QMainWindow>

#include <qwt_plot.h>

// The yardstick of the startup section: the least a Qt program with a plot
// does before its main window is on screen.
int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QMainWindow window;
    window.setCentralWidget(new QwtPlot(&window));
    window.show();
    return application.exec();
}
