#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "app/setting.h"
#include "app/singleton.h"
#include "bench.h"
#include "data_handling/number_collection.h"
#include "game/table_geometry.h"
#include "mainwindow/status_progress_bar.h"
#include "mainwindow/wheel_widget.h"

// The wheel view through one whole animated throw, as the table shows it,
// with the time each frame of its viewport takes to paint; and one tick of
// the betting time bar with its immediate repaint.
namespace {

class timed_wheel : public wheelWidget
{
public:
    using wheelWidget::wheelWidget;

    std::vector<double> paint_ms;

protected:
    bool viewportEvent(QEvent *event) override
    {
        if (event->type() != QEvent::Paint)
            return wheelWidget::viewportEvent(event);
        QElapsedTimer timer;
        timer.start();
        const bool handled = wheelWidget::viewportEvent(event);
        paint_ms.push_back(timer.nsecsElapsed() / 1e6);
        return handled;
    }
};

void one_throw(double scale, const QList<int> &widths)
{
    Singleton<number_collection>::instance()->set_table_form(table_geometry::french_table);
    timed_wheel view(nullptr, scale, table_geometry::french_table, [](int) { return 17; });
    view.setFrameShape(QFrame::NoFrame);
    view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.setBackgroundBrush(QColor(0, 128, 0));
    const int side = static_cast<int>(std::ceil(view.sceneRect().width()));
    view.resize(side, side);
    view.show();
    view.set_throw(0);
    QCoreApplication::processEvents();
    view.paint_ms.clear();

    QEventLoop loop;
    QObject::connect(&view, &wheelWidget::throw_finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(wheelWidget::throw_duration_ms + 5000, &loop, &QEventLoop::quit);
    QElapsedTimer timer;
    timer.start();
    view.start_throw(26);
    loop.exec();
    const double seconds = timer.nsecsElapsed() / 1e9;

    const std::vector<double> &ms = view.paint_ms;
    double total = 0.0;
    for (double m : ms)
        total += m;
    const double mean = ms.empty() ? 0.0 : total / ms.size();
    const double worst = ms.empty() ? 0.0 : *std::max_element(ms.begin(), ms.end());
    bench::print_row({QString::number(scale, 'f', 1), QString::number(side), QString::number(seconds, 'f', 1),
                      QString::number(ms.size()), QString::number(ms.size() / seconds, 'f', 1),
                      QString::number(mean, 'f', 2), QString::number(worst, 'f', 2)},
                     widths);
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
    std::printf("betting time bar: %.3f ms a tick with its repaint (mean of %d ticks)\n", ms, ticks);
    std::fflush(stdout);
}

void wheel()
{
    setting *settings = Singleton<setting>::instance();
    settings->set_wheel_disabled(false);
    settings->set_su_shortthrow_activ(false);
    std::printf("viewport: %s\n", wheelWidget::opengl_viewport_available() ? "OpenGL" : "raster");
    const QList<int> widths{6, 6, 8, 8, 10, 10, 10};
    bench::print_row({"scale", "side", "seconds", "frames", "frames/s", "mean ms", "worst ms"}, widths);
    for (double scale : {0.0, 0.3})
        one_throw(scale, widths);
    bar_tick();
}

} // namespace

CORVANE_BENCH_SECTION("wheel", "one animated throw of the wheel view; one tick of the betting time bar", wheel);
