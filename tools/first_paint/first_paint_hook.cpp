#include <QApplication>
#include <QMainWindow>
#include <QSplashScreen>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <ctime>
#include <unistd.h>

// Preloaded (LD_PRELOAD) into a program to watch its start-up. When its main
// window is first on screen, painted and flushed, it prints
//     first-paint <monotonic ns> <process CPU ns> <splash shown: 0 or 1>
//         <the splash's geometry WxH+X+Y> <the size of its picture WxH>
//         <the main window's surface: raster, or opengl where it may hold OpenGL views>
// on standard output (0x0+0+0 0x0 without a splash) and ends the process at once, so that whatever the
// program does afterwards is not measured.
//
// With CORVANE_FIRST_PAINT_WATCH_MS set to a number of milliseconds, it
// first watches that long how freely the event loop runs after the paint: a
// timer of one millisecond notes the gaps between its ticks (a gap is work
// that held the main thread, during which the window took no input), and
// the line
//     event-loop <longest gap ns> <monotonic ns at its end>
//         <monotonic ns at the end of the last gap of 50 ms or more, or of the paint>
// follows the first one before the process ends. 50 ms is about where a
// user notices that an answer to a key or a click comes late.
namespace {

qint64 now_ns(clockid_t clock)
{
    timespec t{};
    clock_gettime(clock, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

const QSplashScreen *splash_shown()
{
    const auto widgets = QApplication::topLevelWidgets();
    for (const QWidget *widget : widgets) {
        const auto *splash = qobject_cast<const QSplashScreen *>(widget);
        if (splash && splash->isVisible())
            return splash;
    }
    return nullptr;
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
        const qint64 paint_ns = now_ns(CLOCK_MONOTONIC);
        const qint64 cpu_ns = now_ns(CLOCK_PROCESS_CPUTIME_ID);
        const QSplashScreen *splash = splash_shown();
        const QRect place = splash ? splash->geometry() : QRect();
        const QSize picture = splash ? splash->pixmap().size() : QSize();
        const bool raster = window->surfaceType() == QSurface::RasterSurface;
        std::printf("first-paint %lld %lld %d %dx%d+%d+%d %dx%d %s\n", static_cast<long long>(paint_ns),
                    static_cast<long long>(cpu_ns), splash ? 1 : 0, place.width(), place.height(), place.x(),
                    place.y(), picture.width(), picture.height(), raster ? "raster" : "opengl");
        std::fflush(stdout);
        const int watch_ms = qEnvironmentVariableIntValue("CORVANE_FIRST_PAINT_WATCH_MS");
        if (watch_ms <= 0)
            _exit(0);
        qApp->removeEventFilter(this);
        watch_event_loop(paint_ns, watch_ms);
        return true;
    }

private:
    void watch_event_loop(qint64 paint_ns, int watch_ms)
    {
        auto *tick = new QTimer(this);
        tick->setTimerType(Qt::PreciseTimer);
        tick->setInterval(1);
        m_last_ns = paint_ns;
        m_gap_end_ns = paint_ns;
        m_free_ns = paint_ns;
        const qint64 end_ns = paint_ns + qint64(watch_ms) * 1000000;
        connect(tick, &QTimer::timeout, this, [this, end_ns] {
            const qint64 now = now_ns(CLOCK_MONOTONIC);
            if (now - m_last_ns >= felt_gap_ns)
                m_free_ns = now;
            if (now - m_last_ns > m_longest_gap_ns) {
                m_longest_gap_ns = now - m_last_ns;
                m_gap_end_ns = now;
            }
            m_last_ns = now;
            if (now < end_ns)
                return;
            std::printf("event-loop %lld %lld %lld\n", static_cast<long long>(m_longest_gap_ns),
                        static_cast<long long>(m_gap_end_ns), static_cast<long long>(m_free_ns));
            std::fflush(stdout);
            _exit(0);
        });
        tick->start();
    }

    static constexpr qint64 felt_gap_ns = 50 * 1000000;
    qint64 m_last_ns = 0;
    qint64 m_free_ns = 0;
    qint64 m_longest_gap_ns = 0;
    qint64 m_gap_end_ns = 0;
};

void watch_first_paint()
{
    auto *watch = new first_paint_watch;
    watch->setParent(qApp);
    qApp->installEventFilter(watch);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(watch_first_paint)
