#include <QAccessible>
#include <QApplication>
#include <QDebug>
#include <QFontDatabase>
#include <QPixmap>
#include <QSplashScreen>

#include <thread>

#include "app/font_substitutions.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/scaled_table_picture.h"
#include "platform/backing_store_ahead.h"
#include "platform/file_size_signal.h"

int main(int argc, char **argv)
{
    file_size_signal::ignore();
    // Corvane draws nothing through OpenGL. A window that may hold an OpenGL
    // view makes the toolkit load the OpenGL driver when it is made: under a
    // software renderer a compiler back end, 80-100 ms before the first paint.
    QApplication::setAttribute(Qt::AA_ForceRasterWidgets);
    QApplication application(argc, argv);
    // The toolkit has taken its own arguments; Corvane accepts none.
    if (argc > 1)
        return 0;
    // The first window shown asks whether assistive technology listens,
    // which starts the toolkit's bus connection. Without a session bus the
    // bus library then forks to look for one, and a fork costs in proportion
    // to what runs beside it: every page the other threads write afterwards
    // is copied or faults again. Asked first, while no thread of the
    // program's own runs.
    QAccessible::isActive();
    install_font_substitutions();
    const QString splash_picture = QStringLiteral(":/splash/grafik/splash/splash_2023.png");
    read_picture_ahead(splash_picture);
    // The font database reads the system's font configuration when a font is
    // first needed, in the main window's construction: a tenth of the work
    // before its first paint. Read here, on a thread of its own, it is done
    // while this one shows the splash. The database is locked while it is
    // read; a font asked for meanwhile waits for it. The splash picture and
    // the window's first pictures are decoded on worker threads too.
    std::thread font_reader([] { QFontDatabase().families(); });
    MainWindow::read_pictures_ahead();

    // The splash's window is made while its picture is decoded; it shows
    // with the picture.
    QSplashScreen splash;
    splash.winId();
    splash.setPixmap(read_picture(splash_picture));
    splash.show();
    application.processEvents();

    MainWindow window;
    font_reader.join();
    // The window is shown before the splash is finished: finishing waits, up
    // to a second, until the window is on screen, and would wait that whole
    // second for a window not yet shown, then close the splash too early.
    {
        // The backing store's memory is made ready while the window shows
        // and the splash waits for it to be on screen; the first paint waits
        // for it to be ready.
        const backing_store_ahead store(window);
        window.show();
        splash.finish(&window);
    }

    try {
        application.exec();
    } catch (...) {
        qDebug() << "exeption";
    }
    return 0;
}
