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
    // Shown first: the splash waits, up to a second, for the window it hands
    // over to to appear on screen, and would wait that second for nothing.
    window.show();
    splash.finish(&window);

    try {
        application.exec();
    } catch (...) {
        qDebug() << "exeption";
    }
    return 0;
}
