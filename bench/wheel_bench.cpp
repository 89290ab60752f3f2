#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QFile>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QOpenGLWidget>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

#include "app/setting.h"
#include "app/singleton.h"
#include "bench.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/status_progress_bar.h"
#include "mainwindow/wheel_widget.h"
#include "virtual_display.h"

// The wheel view through one whole animated throw in the main window under a
// virtual display, on the raster viewport the program draws on and on an
// OpenGL one beside it (the display's OpenGL is Mesa's software renderer). A
// frame is the window handling one update request: painting what the turned
// wheel and ball changed and putting it on the screen, which with an OpenGL
// viewport composes the whole window through OpenGL. The animation clock
// paces the frames, so the frames a second say whether the rotation keeps
// up and the worst frames are mostly the busy machine's. The switch to the
// OpenGL viewport is timed until its first frame. Each row is a fresh
// process. And one tick of the betting time bar with its immediate repaint,
// on the headless platform.
namespace {

enum figure { seconds, frames, mean_ms, p99_ms, worst_ms, cpu_ms, switch_ms, figure_count };

class bench_window : public MainWindow
{
public:
    using MainWindow::wheel_view;

    std::vector<double> frame_ms;

protected:
    int run_modal(QDialog *) override { return QDialog::Rejected; }

    bool event(QEvent *event) override
    {
        if (event->type() != QEvent::UpdateRequest)
            return MainWindow::event(event);
        QElapsedTimer timer;
        timer.start();
        const bool handled = MainWindow::event(event);
        frame_ms.push_back(timer.nsecsElapsed() / 1e6);
        return handled;
    }
};

double process_cpu_ms()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

void wait_for_frame(const bench_window &w)
{
    const std::size_t before = w.frame_ms.size();
    while (w.frame_ms.size() == before)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

QVector<double> one_throw(bool opengl, int scale_factor)
{
    // As the program makes its windows; an OpenGL viewport needs a window
    // that may hold OpenGL views.
    QCoreApplication::setAttribute(Qt::AA_ForceRasterWidgets, !opengl);
    QDir::setCurrent(bench::work_folder());
    QFile ini(QStringLiteral("corvane.ini"));
    if (!ini.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || ini.write(QStringLiteral("[option]\ns_scr_res_factor=%1\ns_auto_update_check=false\n")
                         .arg(scale_factor)
                         .toLatin1())
               < 0)
        qFatal("cannot write the settings");
    ini.close();

    bench_window w;
    setting *settings = Singleton<setting>::instance();
    settings->set_wheel_disabled(false);
    settings->set_su_shortthrow_activ(false);
    w.show();
    while (!w.windowHandle() || !w.windowHandle()->isExposed() || w.frame_ms.empty())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    wheelWidget *view = w.wheel_view();

    QVector<double> figures(figure_count);
    if (opengl) {
        QElapsedTimer timer;
        timer.start();
        auto *viewport = new QOpenGLWidget;
        view->setViewport(viewport);
        wait_for_frame(w);
        figures[switch_ms] = timer.nsecsElapsed() / 1e6;
        viewport->makeCurrent();
        const auto *renderer = reinterpret_cast<const char *>(
            viewport->context()->functions()->glGetString(GL_RENDERER));
        std::printf("OpenGL renderer: %s\n", renderer ? renderer : "unknown");
        viewport->doneCurrent();
    }
    view->set_throw(0);
    wait_for_frame(w);
    w.frame_ms.clear();

    QEventLoop loop;
    QObject::connect(view, &wheelWidget::throw_finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(wheelWidget::throw_duration_ms + 5000, &loop, &QEventLoop::quit);
    const double cpu_begin = process_cpu_ms();
    QElapsedTimer timer;
    timer.start();
    view->start_throw(26);
    loop.exec();
    figures[seconds] = timer.nsecsElapsed() / 1e9;
    const double cpu = process_cpu_ms() - cpu_begin;

    std::vector<double> ms = w.frame_ms;
    if (ms.empty())
        qFatal("the throw painted no frame");
    std::sort(ms.begin(), ms.end());
    double total = 0.0;
    for (const double m : ms)
        total += m;
    figures[frames] = double(ms.size());
    figures[mean_ms] = total / ms.size();
    figures[p99_ms] = ms.at(ms.size() * 99 / 100);
    figures[worst_ms] = ms.back();
    figures[cpu_ms] = cpu / ms.size();
    return figures;
}

void bar_tick()
{
    StatusProgressBar bar;
    bar.resize(511, 31);
    bar.set_range(0, 1000, 75, 95);
    bar.set_duration(100);
    bar.show();
    QCoreApplication::processEvents();
    bar.start_status_bar();
    const int ticks = 3000;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < ticks; ++i)
        bar.update_progress_bar();
    const double ms = timer.nsecsElapsed() / 1e6 / ticks;
    bar.stop_status_bar();
    std::printf("betting time bar: %.3f ms a tick with its repaint (mean of %d ticks, headless)\n", ms, ticks);
    std::fflush(stdout);
}

void throws()
{
    if (!virtual_display::available()) {
        std::printf("throws skipped: xvfb-run is missing (Debian package xvfb); it gives the window a display\n");
        return;
    }
    virtual_display display;
    if (!display.open())
        qFatal("xvfb-run gave no display");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    display.enter(environment);

    std::printf("one throw in the main window under a virtual display, each row a fresh process; %s\n",
                qPrintable(bench::machine_load()));
    struct row
    {
        const char *viewport;
        int scale_factor;
        QVector<double> figures;
    } rows[] = {{"raster", 0, {}}, {"OpenGL", 0, {}}, {"raster", 3, {}}, {"OpenGL", 3, {}}};
    for (row &r : rows) {
        r.figures = bench::figures_in_fresh_process(
            QStringLiteral("wheel"), QStringLiteral("%1/%2").arg(QLatin1String(r.viewport)).arg(r.scale_factor),
            environment);
    }
    std::printf("a frame: the window's update request, paint and flush; CPU: the whole process's a frame; "
                "switch: setting the OpenGL viewport until its first frame\n");
    const QList<int> widths{9, 6, 9, 9, 8, 8, 9, 8, 10};
    bench::print_row({"viewport", "scale", "frames", "frames/s", "mean ms", "99% ms", "worst ms", "CPU ms",
                      "switch ms"},
                     widths);
    for (const row &r : rows) {
        const QVector<double> &f = r.figures;
        bench::print_row({QLatin1String(r.viewport), QString::number(r.scale_factor / 10.0, 'f', 1),
                          QString::number(f.at(frames), 'f', 0), QString::number(f.at(frames) / f.at(seconds), 'f', 1),
                          QString::number(f.at(mean_ms), 'f', 2), QString::number(f.at(p99_ms), 'f', 2),
                          QString::number(f.at(worst_ms), 'f', 1), QString::number(f.at(cpu_ms), 'f', 2),
                          f.at(switch_ms) > 0.0 ? QString::number(f.at(switch_ms), 'f', 0) : QStringLiteral("-")},
                         widths);
    }
    std::printf("machine after the runs: %s\n", qPrintable(bench::machine_load()));
}

void wheel()
{
    const QString row = bench::row_argument();
    if (!row.isEmpty()) {
        bench::report_figures(one_throw(row.section(QLatin1Char('/'), 0, 0) == QLatin1String("OpenGL"),
                                        row.section(QLatin1Char('/'), 1).toInt()));
        return;
    }
    throws();
    bar_tick();
}

} // namespace

CORVANE_BENCH_SECTION("wheel",
                      "one animated throw of the wheel view in the main window, raster and OpenGL viewport; one tick "
                      "of the betting time bar",
                      wheel);
