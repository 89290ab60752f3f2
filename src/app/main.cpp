#include <QApplication>
#include <QDebug>
#include <QPixmap>
#include <QSplashScreen>

#include "app/font_substitutions.h"
#include "mainwindow/mainwindow.h"

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    // The toolkit has taken its own arguments; Corvane accepts none.
    if (argc > 1)
        return 0;
    install_font_substitutions();

    QPixmap splash_picture(QStringLiteral(":/splash/grafik/splash/splash_2023.png"));
    QSplashScreen splash(splash_picture);
    splash.show();
    application.processEvents();

    MainWindow window;
    // The window is shown before the splash is finished: finishing waits, up
    // to a second, until the window is on screen, and would wait that whole
    // second for a window not yet shown, then close the splash too early.
    window.show();
    splash.finish(&window);

    try {
        application.exec();
    } catch (...) {
        qDebug() << "exeption";
    }
    return 0;
}
