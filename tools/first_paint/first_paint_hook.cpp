#include <QApplication>
#include <QMainWindow>
#include <QSplashScreen>
#include <QWindow>

#include <cstdio>
#include <ctime>
#include <unistd.h>

// Preloaded (LD_PRELOAD) into a program to watch its start-up. When its main
// window is first on screen, painted and flushed, it prints
//     first-paint <monotonic ns> <process CPU ns> <splash shown: 0 or 1>
// on standard output and ends the process at once, so that whatever the
// program does afterwards is not measured.
namespace {

qint64 now_ns(clockid_t clock)
{
    timespec t{};
    clock_gettime(clock, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

bool splash_shown()
{
    const auto widgets = QApplication::topLevelWidgets();
    for (const QWidget *widget : widgets) {
        if (qobject_cast<const QSplashScreen *>(widget) && widget->isVisible())
            return true;
    }
    return false;
}

bool is_main_window(const QWindow *window)
{
    const auto widgets = QApplication::topLevelWidgets();
    for (const QWidget *widget : widgets) {
        if (widget->windowHandle() == window && qobject_cast<const QMainWindow *>(widget))
            return true;
    }
    return false;
}

class first_paint_watch : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Expose || !watched->isWindowType())
            return false;
        auto *window = static_cast<QWindow *>(watched);
        if (!is_main_window(window))
            return false;
        // The window paints and flushes its picture while it handles the
        // exposure; the time is taken after that.
        static_cast<QObject *>(window)->event(event);
        if (!window->isExposed())
            return true;
        std::printf("first-paint %lld %lld %d\n", static_cast<long long>(now_ns(CLOCK_MONOTONIC)),
                    static_cast<long long>(now_ns(CLOCK_PROCESS_CPUTIME_ID)), splash_shown() ? 1 : 0);
        std::fflush(stdout);
        _exit(0);
    }
};

void watch_first_paint()
{
    auto *watch = new first_paint_watch;
    watch->setParent(qApp);
    qApp->installEventFilter(watch);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(watch_first_paint)
