/*
 * Tests StatusProgressBar: the tick arithmetic of a betting time and its colour thresholds, read
 * from rendered pixels, the state machine under duration, start, stop, pause, throw, supershort
 * and history-load calls, the colours and frame, repainting per tick, and the state text with and
 * without a translation. Each test builds its own bar through configured_bar, the size and range
 * the main window gives it. The state test runs scripted steps from a table and after each one
 * compares the state, the counts of start_wheel_throw and deactivate_supershortgame, the value and
 * which of the two timers is armed. Text is detected by counting dark pixels in the middle of the
 * bar.
 */
#include <QImage>
#include <QSignalSpy>
#include <QStyle>
#include <QTimer>

#include <memory>

#include "common/english_translation.h"
#include "common/kept_grabs.h"
#include "common/test_main.h"
#include "mainwindow/status_progress_bar.h"

// The ticks are driven by calling update_progress_bar() directly; no test
// waits for the timer.
namespace {

// The colour of the filled band between the first and second threshold.
const QColor orange(255, 127, 0);

// The bar as the main window configures it.
std::unique_ptr<StatusProgressBar> configured_bar()
{
    // With set_range(0, 1000, 75, 95) and no duration the maximum is 1000 and the thresholds fall
    // at 750 and 950, as the "range only" row confirms.
    auto bar = std::make_unique<StatusProgressBar>();
    bar->resize(511, 31);
    bar->set_range(0, 1000, 75, 95);
    return bar;
}

// The retry timer is the single-shot one, the tick timer the other.
QTimer *timer(const StatusProgressBar &bar, bool retry)
{
    for (QTimer *timer : bar.findChildren<QTimer *>())
        if (timer->isSingleShot() == retry)
            return timer;
    // qFatal ends the whole test run, since no later check means anything without both timers.
    qFatal("the bar lacks a timer");
}

QColor pixel(const QImage &image, int x, int y)
{
    return QColor::fromRgb(image.pixel(x, y));
}

int black_pixels(const QImage &image, const QRect &area)
{
    // A pixel counts as text ink when its grey value is below 60; the band and background colours
    // sampled in these tests are lighter.
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(image.pixel(x, y)) < 60)
                ++count;
    return count;
}

// Counts paint events reaching the bar; returning false lets every event pass on, so the bar still
// paints normally.
struct paint_counter : QObject
{
    int count = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        return false;
    }
};

} // namespace

class tst_status_progress_bar : public QObject
{
    Q_OBJECT

private slots:
    // One pixel per tick, so that the first coloured pixel shows the
    // threshold exactly; then the ticks up to the throw.
    void arithmetic_data()
    {
        QTest::addColumn<int>("seconds");   // -1: no set_duration after set_range
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("second");
        QTest::addColumn<int>("throw_tick");
        // Worked: 100 s gives 3300 ticks, 33 per second; 75 and 95 percent of 3300 are 2475 and
        // 3135. For 1 s, 75 and 95 percent of 33 are 24.75 and 31.35, cut to 24 and 31.
        QTest::newRow("100 s") << 100 << 3300 << 2475 << 3135 << 3301;
        QTest::newRow("60 s") << 60 << 1980 << 1485 << 1881 << 1981;
        QTest::newRow("1 s") << 1 << 33 << 24 << 31 << 34;
        QTest::newRow("range only") << -1 << 1000 << 750 << 950 << 1001;
    }
    void arithmetic()
    {
        QFETCH(int, seconds);
        QFETCH(int, maximum);
        QFETCH(int, first);
        QFETCH(int, second);
        QFETCH(int, throw_tick);
        auto bar = configured_bar();
        // Row "range only" keeps the maximum of 1000 that set_range gave.
        if (seconds >= 0)
            bar->set_duration(seconds);
        QCOMPARE(bar->maximum(), maximum);

        bar->resize(maximum, 12);
        // The empty state draws no text, so no letter covers the sampled pixels in row 5.
        bar->set_state(StatusProgressBar::state_empty);
        const auto colour_at = [&bar](int value, int x) {
            bar->setValue(value);
            return pixel(bar->grab().toImage(), x, 5);
        };
        // At value first the pixel before the threshold is still green and the threshold pixel
        // itself unfilled; only the next tick turns it orange.
        QCOMPARE(colour_at(first, first - 1), QColor(Qt::green));
        QCOMPARE(colour_at(first, first), QColor(Qt::lightGray));
        QCOMPARE(colour_at(first + 1, first), orange);
        QCOMPARE(colour_at(second, second), QColor(Qt::lightGray));
        QCOMPARE(colour_at(second + 1, second - 1), orange);
        // Past the second threshold the pixel before it stays orange and the threshold pixel turns
        // red; for "range only", value 951 shows red at 950 and orange at 949.
        QCOMPARE(colour_at(second + 1, second), QColor(Qt::red));

        QSignalSpy throws(bar.get(), &StatusProgressBar::start_wheel_throw);
        bar->start_status_bar();
        int ticks = 0;
        // The bound of maximum + 5 ends the loop if no throw ever comes; the tick count then fails
        // the next check.
        while (throws.isEmpty() && ticks <= maximum + 5) {
            bar->update_progress_bar();
            ++ticks;
        }
        // The throw comes one tick after the bar is full, on tick maximum + 1, with the value left
        // at the maximum.
        QCOMPARE(ticks, throw_tick);
        QCOMPARE(bar->get_state(), int(StatusProgressBar::state_no_more_bets));
        QCOMPARE(bar->value(), maximum);
    }

    // Each step: an operation and what follows it, as
    // "state,throws,deactivations" with the counts since the start, then
    // optionally ",v<value>", ",t" (the tick timer runs) and ",r" (the retry
    // timer waits); without "t" or "r" that timer must be idle. "retry" does
    // what the retry timer's timeout does.
    void states_data()
    {
        QTest::addColumn<QStringList>("steps");
        // The first row: with a duration of 0 the bar waits for a throw by hand, and a throw by
        // hand leaves it waiting, value 0, for the next one.
        QTest::newRow("manual mode before and after a coup opens")
            << QStringList{"dur:0 = 1,0,0,v0", "start = 2,0,0,v0", "hand = 2,1,0,v0"};
        QTest::newRow("manual mode set while the bar runs")
            << QStringList{"dur:5 = 0,0,0", "start = 3,0,0,v0,t", "ticks:4 = 3,0,0,v4,t", "dur:0 = 2,0,0,v0",
                           "start = 2,0,0,v0"};
        // Regression: manual mode chosen in a pause (the monitor's question
        // holds the game) was undone by the pause's end, which put back
        // "Machen Sie Ihr Spiel!" or "Nichts geht mehr!" on a bar that waits
        // for a throw by hand.
        QTest::newRow("manual mode set in a pause while the bar runs")
            << QStringList{"dur:5 = 0,0,0", "start = 3,0,0,v0,t", "ticks:4 = 3,0,0,v4,t", "pause:on = 3,0,0,v4,t",
                           "tick = 5,0,0,v4,t", "dur:0 = 9,0,0,v0", "pause:off = 2,0,0,v0", "hand = 2,1,0,v0"};
        QTest::newRow("manual mode set in a pause during the throw")
            << QStringList{"dur:1 = 0,0,0", "start = 3,0,0,t", "ticks:33 = 3,0,0,v33,t", "tick = 4,1,0,v33",
                           "pause:on = 4,1,0,v33", "dur:0 = 9,1,0,v0", "pause:off = 2,1,0,v0", "start = 2,1,0,v0"};
        QTest::newRow("manual mode set after the game stopped")
            << QStringList{"dur:1 = 0,0,0", "start = 3,0,0,t", "stop = 0,0,0,v0", "dur:0 = 1,0,0,v0"};
        QTest::newRow("pause and resume in timed mode")
            << QStringList{"dur:1 = 0,0,0", "start = 3,0,0,v0,t", "ticks:5 = 3,0,0,v5,t", "pause:on = 3,0,0,v5,t",
                           "tick = 5,0,0,v5,t", "ticks:3 = 5,0,0,v5,t", "pause:off = 3,0,0,v5,t",
                           "tick = 3,0,0,v6,t"};
        QTest::newRow("resume without pause changes nothing")
            << QStringList{"dur:1 = 0,0,0", "start = 3,0,0,v0,t", "pause:off = 3,0,0,v0,t"};
        QTest::newRow("pause in manual mode")
            << QStringList{"dur:0 = 1,0,0", "start = 2,0,0", "pause:on = 9,0,0", "pause:off = 2,0,0"};
        // Worked: a 1 s duration gives 33 ticks, so after 33 ticks the value is 33 and the 34th
        // tick throws and stops the tick timer.
        QTest::newRow("full bar throws on the next tick")
            << QStringList{"dur:1 = 0,0,0", "start = 3,0,0,v0,t", "ticks:33 = 3,0,0,v33,t", "tick = 4,1,0,v33"};
        // A throw by hand fills the bar at once, value 33, with one throw emitted.
        QTest::newRow("throw by hand while the bar runs")
            << QStringList{"dur:1 = 0,0,0", "start = 3,0,0,t", "ticks:2 = 3,0,0,v2,t", "hand = 4,1,0,v33"};
        QTest::newRow("throw by hand without betting time")
            << QStringList{"dur:1 = 0,0,0", "hand = 0,1,0,v0"};
        QTest::newRow("supershort switched on while running")
            << QStringList{"dur:1 = 0,0,0", "start = 3,0,0,t", "ticks:3 = 3,0,0,v3,t", "supershort:0 = 6,1,0,v33",
                           "start = 6,2,0,v33", "supershort:off = 4,2,0"};
        // With 3 coups the third step emits deactivate_supershortgame; the first two count only.
        QTest::newRow("supershort game of 3 coups")
            << QStringList{"dur:1 = 0,0,0", "supershort:3 = 0,0,0", "start = 6,1,0,v33", "step = 6,1,0",
                           "start = 6,2,0", "step = 6,2,0", "start = 6,3,0", "step = 6,3,1",
                           "supershort:off = 4,3,1"};
        // With 0 coups four coups pass and no deactivation is ever emitted.
        QTest::newRow("supershort game of 0 coups never ends")
            << QStringList{"dur:1 = 0,0,0", "supershort:0 = 0,0,0", "start = 6,1,0", "step = 6,1,0",
                           "start = 6,2,0", "step = 6,2,0", "start = 6,3,0", "step = 6,3,0",
                           "start = 6,4,0", "step = 6,4,0"};
        QTest::newRow("steps without supershort game count nothing")
            << QStringList{"dur:1 = 0,0,0", "step = 0,0,0", "supershort:1 = 0,0,0", "supershort:off = 4,0,0",
                           "step = 4,0,0"};
        // In a pause a supershort start arms the retry timer instead of throwing; the retry still
        // finds the pause and waits again, and after the pause ends the retry throws.
        QTest::newRow("paused supershort game waits, then throws")
            << QStringList{"dur:1 = 0,0,0", "supershort:0 = 0,0,0", "pause:on = 0,0,0", "start = 5,0,0,r",
                           "retry = 5,0,0,r", "pause:off = 0,0,0,r", "retry = 6,1,0,v33"};
        QTest::newRow("stop while a paused supershort game waits")
            << QStringList{"dur:1 = 0,0,0", "supershort:2 = 0,0,0", "pause:on = 0,0,0", "start = 5,0,0,r",
                           "stop = 0,0,0,v0", "start = 3,0,0,v0,t"};
        // Regression: without a betting time the supershort game read active
        // but threw nothing, and switched off it left "Nichts geht mehr!"
        // on a coup that waited for a throw by hand. It throws as with a
        // betting time; the coups after it wait for the hand again.
        QTest::newRow("manual mode: supershort game switched on while a coup waits")
            << QStringList{"dur:0 = 1,0,0", "start = 2,0,0", "supershort:2 = 6,1,0", "step = 6,1,0",
                           "start = 6,2,0", "step = 6,2,1", "supershort:off = 4,2,1", "start = 2,2,1,v0",
                           "hand = 2,3,1"};
        QTest::newRow("manual mode: supershort game switched on in a pause")
            << QStringList{"dur:0 = 1,0,0", "start = 2,0,0", "pause:on = 9,0,0", "supershort:0 = 5,0,0,r",
                           "pause:off = 2,0,0,r", "retry = 6,1,0"};
        QTest::newRow("manual mode: supershort game switched off while it waits in a pause")
            << QStringList{"dur:0 = 1,0,0", "supershort:0 = 1,0,0", "start = 6,1,0", "pause:on = 9,1,0",
                           "start = 5,1,0,r", "supershort:off = 9,1,0", "pause:off = 2,1,0", "hand = 2,2,0"};
        QTest::newRow("manual mode: a pause over the throw ends on the wait")
            << QStringList{"dur:0 = 1,0,0", "start = 2,0,0", "hand = 2,1,0", "pause:on = 9,1,0",
                           "start = 9,1,0", "pause:off = 2,1,0"};
        // The history load shows its own state and its end returns to the state from before it.
        QTest::newRow("history load shows its state")
            << QStringList{"dur:1 = 0,0,0", "history:on = 7,0,0", "history:off = 0,0,0"};
        // Regression: manual mode chosen during the start-up history load
        // (the monitor's question) replaced its text at once, and the load's
        // end put back the state from before the load, "Starten Sie Ihr
        // Spiel!", though the bar was in manual mode.
        QTest::newRow("manual mode chosen while the history loads")
            << QStringList{"dur:1 = 0,0,0", "history:on = 7,0,0", "dur:0 = 7,0,0,v0", "history:off = 1,0,0,v0"};
    }
    void states()
    {
        QFETCH(QStringList, steps);
        auto bar = configured_bar();
        QSignalSpy throws(bar.get(), &StatusProgressBar::start_wheel_throw);
        QSignalSpy deactivations(bar.get(), &StatusProgressBar::deactivate_supershortgame);
        for (const QString &step : steps) {
            // Each step reads "operation = expected"; an operation may carry an argument after a
            // colon, empty when there is none.
            const QString operation = step.section(QStringLiteral(" = "), 0, 0);
            const QStringList expected = step.section(QStringLiteral(" = "), 1).split(QLatin1Char(','));
            const QString name = operation.section(QLatin1Char(':'), 0, 0);
            const QString argument = operation.section(QLatin1Char(':'), 1);
            if (name == QLatin1String("dur"))
                bar->set_duration(argument.toInt());
            else if (name == QLatin1String("start"))
                bar->start_status_bar();
            else if (name == QLatin1String("stop"))
                bar->stop_status_bar();
            else if (name == QLatin1String("tick"))
                bar->update_progress_bar();
            else if (name == QLatin1String("ticks"))
                for (int i = 0; i < argument.toInt(); ++i)
                    bar->update_progress_bar();
            else if (name == QLatin1String("hand"))
                bar->start_wheel_throw_by_hand();
            else if (name == QLatin1String("pause"))
                bar->set_pause(argument == QLatin1String("on"));
            else if (name == QLatin1String("supershort"))
                bar->set_supershort_game(argument != QLatin1String("off"), argument.toInt());
            else if (name == QLatin1String("retry")) {
                // The retry timer must be armed for a retry step; stopping it first lets the timer
                // check below show whether start_status_bar armed it again.
                QVERIFY(timer(*bar, true)->isActive());
                timer(*bar, true)->stop();
                bar->start_status_bar();
            } else if (name == QLatin1String("step"))
                bar->supershort_step();
            else if (name == QLatin1String("history"))
                bar->set_history_load(argument == QLatin1String("on"));
            else
                QFAIL(qPrintable(QStringLiteral("unknown operation ") + operation));

            // The step's own text heads every failure message, so a failing row names the step
            // where it broke.
            const QByteArray where = step.toUtf8();
            QVERIFY2(bar->get_state() == expected.at(0).toInt(), QByteArray(where + " state " + QByteArray::number(bar->get_state())).constData());
            QVERIFY2(throws.count() == expected.at(1).toInt(), QByteArray(where + " throws " + QByteArray::number(throws.count())).constData());
            QVERIFY2(deactivations.count() == expected.at(2).toInt(), QByteArray(where).constData());
            // Only the value is checked here; "t" and "r" are read below by their presence in the
            // list.
            for (const QString &extra : expected.mid(3)) {
                if (extra.startsWith(QLatin1Char('v')))
                    QVERIFY2(bar->value() == extra.mid(1).toInt(), QByteArray(where + " value " + QByteArray::number(bar->value())).constData());
            }
            // Both timers are checked on every step, so leaving out "t" or "r" demands that timer
            // be idle.
            QVERIFY2(timer(*bar, false)->isActive() == expected.contains(QStringLiteral("t")), QByteArray(where + " tick timer").constData());
            QVERIFY2(timer(*bar, true)->isActive() == expected.contains(QStringLiteral("r")), QByteArray(where + " retry timer").constData());
        }
    }

    void colours_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("single_colour");
        QTest::addColumn<QColor>("low");
        QTest::addColumn<QColor>("middle");
        QTest::addColumn<QColor>("high");
        QTest::newRow("three colours") << 3 << false << QColor(Qt::green) << orange << QColor(Qt::red);
        QTest::newRow("single colour") << 3 << true << QColor(Qt::green) << QColor(Qt::green) << QColor(Qt::green);
        QTest::newRow("history load") << 7 << false << QColor(Qt::red) << QColor(Qt::red) << QColor(Qt::red);
    }
    void colours()
    {
        QFETCH(int, state);
        QFETCH(bool, single_colour);
        QFETCH(QColor, low);
        QFETCH(QColor, middle);
        QFETCH(QColor, high);
        auto bar = configured_bar();
        // 100 s gives a maximum of 3300 with thresholds at 2475 and 3135; a value of 3200 lies
        // past both, short of the end.
        bar->set_duration(100);
        bar->set_single_color(single_colour);
        bar->setValue(3200);
        bar->set_state(state);
        // Maps a tick to its pixel as QStyle does, for example 2475 of 3300 across 511 pixels
        // comes to about 383.
        const auto position = [&bar](int ticks) {
            return QStyle::sliderPositionFromValue(0, bar->maximum(), ticks, bar->width());
        };
        const QImage image = bar->grab().toImage();
        QCOMPARE(image.size(), QSize(511, 31));
        // Samples lie 3 pixels away from each boundary, so each falls clearly inside one band.
        QCOMPARE(pixel(image, position(2475) - 3, 3), low);
        QCOMPARE(pixel(image, position(2475) + 3, 3), middle);
        QCOMPARE(pixel(image, position(3135) + 3, 3), high);
        // Beyond the value the bar is unfilled, except in state 7, where the row expects red
        // across the whole bar.
        QCOMPARE(pixel(image, position(3200) + 3, 3), state == 7 ? QColor(Qt::red) : QColor(Qt::lightGray));
        // One point on each of the four edges must be black frame.
        for (const QPoint &frame : {QPoint(0, 15), QPoint(510, 15), QPoint(200, 0), QPoint(200, 30)})
            QCOMPARE(pixel(image, frame.x(), frame.y()), QColor(Qt::black));
    }

    // A bar at 0, 80 and 97 percent of a 60 s betting time, for the eye.
    void kept_for_the_eye()
    {
        auto bar = configured_bar();
        bar->set_duration(60);
        bar->start_status_bar();
        for (int percent : {0, 80, 97}) {
            // For 60 s the maximum is 1980, so 80 percent sets the value 1584 and 97 percent sets
            // 1920.
            bar->setValue(bar->maximum() * percent / 100);
            const QImage image = bar->grab().toImage();
            // The state text must show in the middle at every fill level before the image is kept.
            QVERIFY(black_pixels(image, QRect(100, 4, 311, 23)) > 20);
            corvane_test::keep_grab(image, QStringLiteral("bar_%1").arg(percent));
        }
        bar->stop_status_bar();
    }

    // The bar shows each tick at once: the coup cycle gives the event loop
    // no time between a tick and what follows it.
    void tick_repaints_at_once()
    {
        auto bar = configured_bar();
        bar->set_duration(1);
        // Paint events reach the bar only once it is shown and exposed, so the count below means
        // something.
        bar->show();
        QVERIFY(QTest::qWaitForWindowExposed(bar.get()));
        paint_counter paints;
        bar->installEventFilter(&paints);
        bar->start_status_bar();
        for (int tick = 1; tick <= 5; ++tick) {
            const int before = paints.count;
            bar->update_progress_bar();
            // Exactly one paint per call, delivered before update_progress_bar returns.
            QCOMPARE(paints.count, before + 1);
        }
        // A tick during a pause switches the bar to the pause state and still repaints it once.
        bar->set_pause(true);
        bar->update_progress_bar();
        QCOMPARE(bar->get_state(), int(StatusProgressBar::state_pause));
        QCOMPARE(paints.count, 7);   // start, five ticks, the paused tick
    }

    // Regression: the state texts were built only on a language change, so
    // without any translator installed the bar showed no text at all.
    void text_without_translator()
    {
        auto bar = configured_bar();
        const QRect middle(100, 4, 311, 23);
        // The default state shows text even though no translator is installed.
        QVERIFY(black_pixels(bar->grab().toImage(), middle) > 20);
        bar->set_state(StatusProgressBar::state_empty);
        // The empty state draws no text at all, which also shows the count measures text and not
        // the band or frame.
        QCOMPARE(black_pixels(bar->grab().toImage(), middle), 0);
    }

    void text_follows_the_language()
    {
        auto bar = configured_bar();
        // The reference image with the German texts, taken before any translation is loaded.
        const QImage german = bar->grab().toImage();
        {
            english_translation english;
            QVERIFY(english.loaded());
            QVERIFY(bar->grab().toImage() != german);
        }
        // After the english_translation object's scope closes, the bar must render exactly as
        // before it.
        QCOMPARE(bar->grab().toImage(), german);
    }
};

CORVANE_TEST_MAIN(tst_status_progress_bar)
#include "tst_status_progress_bar.moc"
