/*
 * Tests wheel_distribution_widget on its own, by reading its picture with the wheel_geometry
 * helpers. It checks the drawn ring for each wheel and scale, wedge lengths from draw_distribution
 * against a highest value, and the replay started by start_dyn_wheel_distribution and advanced
 * tick by tick through draw_dyn_one_segement. reported_rows records the rows announced through
 * count_number_to_quadrant, and QSignalSpy counts dyn_draw_finished. make_ring sets the wheel
 * setting before building each widget, and cleanup restores the French, unscaled wheel.
 */
#include <QSignalSpy>
#include <QtMath>

#include <memory>

#include "app/setting.h"
#include "app/singleton.h"
#include "charts/wheel_distribution_widget.h"
#include "common/kept_grabs.h"
#include "common/test_main.h"
#include "common/wheel_pictures.h"
#include "data_handling/number_collection.h"

using namespace corvane_test;

namespace {

using widget_ptr = std::unique_ptr<wheel_distribution_widget>;

widget_ptr make_ring(bool american, double fraction = 0.0)
{
    // The setting is set before construction, so the new widget is drawn for this wheel and scale.
    use_wheel(american, fraction);
    return widget_ptr(new wheel_distribution_widget);
}

QList<int> hits_at(int row, int count)
{
    QList<int> hits;
    // 38 entries cover the American wheel; the French wheel uses the first 37.
    for (int r = 0; r < 38; ++r)
        hits << (r == row ? count : 0);
    return hits;
}

// The rows a replay reports, checking the list type and the empty list.
struct reported_rows
{
    explicit reported_rows(wheel_distribution_widget *ring)
    {
        // The ring is the connection's context, so the lambda is disconnected when the widget is
        // destroyed.
        QObject::connect(ring, &wheel_distribution_widget::count_number_to_quadrant, ring,
                         [this](general_setting::setting_wheel_list_type type, QList<int> *list, int row) {
                             // A report of another list type, or one that passes a list, is
                             // recorded as -100 and fails any comparison with real rows.
                             rows << (type == general_setting::WHEEL_LIST_SINGLE && !list ? row : -100);
                         });
    }
    QList<int> rows;
};

void tick(wheel_distribution_widget &ring, int times = 1)
{
    for (int i = 0; i < times; ++i)
        ring.draw_dyn_one_segement();
}

} // namespace

class tst_wheel_distribution_widget : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { use_wheel(false, 0.0); }

    void ring_data()
    {
        QTest::addColumn<bool>("american");
        QTest::addColumn<double>("fraction");
        QTest::addColumn<int>("side");
        QTest::addColumn<QRect>("ring_square");
        QTest::newRow("french") << false << 0.0 << 501 << QRect(3, 3, 495, 495);
        QTest::newRow("american") << true << 0.0 << 501 << QRect(3, 3, 495, 495);
        QTest::newRow("french 0.1") << false << 0.1 << 450 << QRect(2, 2, 445, 445);
        QTest::newRow("american 0.1") << true << 0.1 << 450 << QRect(2, 2, 445, 445);
    }

    // Every pocket in its colour at its place, the inner disc white, the
    // ground outside the ring, and each number written at its pocket point.
    void ring()
    {
        QFETCH(bool, american);
        QFETCH(double, fraction);
        QFETCH(int, side);
        QFETCH(QRect, ring_square);
        const widget_ptr ring = make_ring(american, fraction);
        const QImage picture = ring->picture().toImage();
        keep_grab(picture, QStringLiteral("wheel_ring_%1_%2").arg(american ? "american" : "french").arg(fraction));
        QCOMPARE(picture.size(), QSize(side, side));
        QCOMPARE(ring->ring_square(), ring_square);
        QCOMPARE(ring->row_count(), american ? 38 : 37);
        const wheel_geometry wheel(american, fraction);
        const number_collection *numbers = Singleton<number_collection>::instance();
        for (int row = 0; row < ring->row_count(); ++row) {
            // Green marks the zero and, on the American wheel, the 00 at row 19; the other rows
            // alternate red (even) and black (odd).
            const bool green = row == 0 || (american && row == 19);
            const QColor expected = green ? QColor(Qt::darkGreen) : row % 2 == 0 ? QColor(Qt::red) : QColor(Qt::black);
            // The number's text has its baseline origin at the pocket point.
            const pocket_point pocket = numbers->get_pocket_point(row);
            // Pocket points are given for the unscaled wheel and shrink by the fraction, truncated
            // to whole pixels.
            const QPoint origin(int(pocket.x - fraction * pocket.x), int(pocket.y - fraction * pocket.y));
            const QString text = pocket.number == 37 ? QStringLiteral("00") : QString::number(pocket.number);
            const QImage number = text_mask(picture.size(), ring->number_font(), origin, text);
            QVERIFY2(white_in(picture, number), qPrintable(text));
            // Sampling at a radius where the pocket is clear of the number's pixels keeps the
            // white text from being mistaken for the pocket colour.
            const double radius = wheel.outermost_clear_of(number, row);
            QVERIFY2(radius > wheel.disc_radius() + 2.0, qPrintable(text));
            const QColor seen = wheel.colour_on_ray(picture, row, radius);
            QVERIFY2(seen == expected, qPrintable(QStringLiteral("row %1 at %2: %3").arg(row).arg(radius).arg(seen.name())));
            QCOMPARE(wheel.colour_on_ray(picture, row, wheel.disc_radius() * 0.6), QColor(Qt::white));
        }
        // The corners lie outside the ring and show the grey ground (240, 240, 240).
        for (const QPoint corner : {QPoint(1, 1), QPoint(side - 2, 1), QPoint(1, side - 2), QPoint(side - 2, side - 2)})
            QCOMPARE(picture.pixelColor(corner), QColor(240, 240, 240));
        // A bare widget starts with delay 1 and no replay running.
        QCOMPARE(ring->delay(), 1);
        QVERIFY(!ring->replaying());
    }

    void wedge_lengths_data()
    {
        QTest::addColumn<bool>("american");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("highest");
        QTest::addColumn<double>("radius");
        // A wedge ends at 17.5 + 200 * count / highest, capped at the disc edge 217.5. With no
        // highest value each hit adds 20, so 1 hit ends at 37.5 and 3 of 8 at 17.5 + 75.
        QTest::newRow("no highest value: scale 20") << false << 4 << 1 << 0 << 37.5;
        QTest::newRow("the highest count reaches the disc") << false << 0 << 9 << 9 << 217.5;
        QTest::newRow("part of the highest") << true << 19 << 3 << 8 << 17.5 + 75.0;
        QTest::newRow("last american row") << true << 37 << 5 << 5 << 217.5;
        // A count above the highest value ends at the disc's edge instead of
        // painting over the pockets.
        QTest::newRow("above the highest") << false << 20 << 12 << 4 << 217.5;
        QTest::newRow("far above, scale 20") << true << 10 << 50 << 0 << 217.5;
    }

    void wedge_lengths()
    {
        QFETCH(bool, american);
        QFETCH(int, row);
        QFETCH(int, count);
        QFETCH(int, highest);
        QFETCH(double, radius);
        const widget_ptr fresh = make_ring(american);
        const widget_ptr ring = make_ring(american);
        // Wheel type 1 is the American wheel and 0 the French.
        ring->set_wheel_type(american ? 1 : 0);
        ring->draw_distribution(hits_at(row, count), highest);
        const QImage picture = ring->picture().toImage();
        const wheel_geometry wheel(american, 0.0);
        QVERIFY(qAbs(wheel.wedge_end(picture, row) - radius) <= 1.0);
        // No other row has a wedge.
        for (int other = 0; other < ring->row_count(); ++other)
            if (other != row)
                QCOMPARE(wheel.wedge_end(picture, other), 0.0);
        // The pocket band must match an untouched widget, so wedges never paint over the pockets.
        QCOMPARE(wheel.ring_band_differences(picture, fresh->picture().toImage()), 0);
    }

    // A shorter list counts the missing rows as 0; a replay row off the
    // wheel is skipped, neither read nor written.
    void rows_off_the_list_or_the_wheel()
    {
        const widget_ptr ring = make_ring(false);
        const wheel_geometry wheel(false, 0.0);
        // Rows 3 onward are missing from the list and count as 0; row 2 holds the highest value,
        // so it reaches the disc.
        ring->draw_distribution({0, 0, 2}, 2);
        QImage picture = ring->picture().toImage();
        QVERIFY(qAbs(wheel.wedge_end(picture, 2) - 217.5) <= 1.0);
        QCOMPARE(wheel.wedge_end(picture, 3), 0.0);

        const reported_rows counted(ring.get());
        QSignalSpy finished(ring.get(), &wheel_distribution_widget::dyn_draw_finished);
        // -1 and 39 lie off any wheel and 37 off the French one, so only row 5 is reported.
        ring->start_dyn_wheel_distribution({-1, 37, 39, 5}, 1);
        tick(*ring, 5);
        QCOMPARE(counted.rows, QList<int>{5});
        QCOMPARE(finished.size(), 1);
    }

    void replay_finishes_once_data()
    {
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<int>("stop_after");   // ticks before the stop request; -1 none
        QTest::addColumn<QList<int>>("drawn");
        QTest::newRow("empty") << QList<int>() << -1 << QList<int>();
        // The list is replayed from its last entry to its first, so {3, 2, 1} draws 1, then 2,
        // then 3.
        QTest::newRow("all drawn, oldest first") << QList<int>{3, 2, 1} << -1 << QList<int>{1, 2, 3};
        QTest::newRow("stopped after one") << QList<int>{3, 2, 1} << 1 << QList<int>{1};
        QTest::newRow("stopped at once") << QList<int>{3, 2, 1} << 0 << QList<int>();
    }

    // dyn_draw_finished comes at the tick after the last row or after the
    // stop request, and never again; every drawn row is reported.
    void replay_finishes_once()
    {
        QFETCH(QList<int>, rows);
        QFETCH(int, stop_after);
        QFETCH(QList<int>, drawn);
        const widget_ptr ring = make_ring(false);
        const reported_rows counted(ring.get());
        QSignalSpy finished(ring.get(), &wheel_distribution_widget::dyn_draw_finished);
        ring->start_dyn_wheel_distribution(rows, 3);
        QVERIFY(ring->replaying());
        int ticks = 0;
        while (finished.isEmpty() && ticks < 10) {
            if (ticks == stop_after)
                ring->stop_dyn_wheel_distribution();
            tick(*ring);
            ++ticks;
        }
        // The signal comes at the tick after the last drawn row: three rows take four ticks, and a
        // stop before the first tick takes one.
        QCOMPARE(ticks, drawn.size() + 1);
        QVERIFY(!ring->replaying());
        // Further ticks after the end emit nothing more.
        tick(*ring, 3);
        QCOMPARE(finished.size(), 1);
        QCOMPARE(counted.rows, drawn);
    }

    // An empty replay draws nothing: the picture is the cleared one.
    void empty_replay_draws_nothing()
    {
        const widget_ptr cleared = make_ring(true);
        cleared->clear_distribution();
        const widget_ptr ring = make_ring(true);
        ring->draw_distribution(hits_at(7, 3), 3);
        // An empty start clears the earlier wedge of row 7, so the picture matches a cleared
        // widget.
        ring->start_dyn_wheel_distribution({}, 0);
        tick(*ring, 2);
        QCOMPARE(differences_apart_from_edges(ring->picture().toImage(), cleared->picture().toImage()), 0);
        QCOMPARE(wheel_geometry(true, 0.0).wedge_end(ring->picture().toImage(), 7), 0.0);
    }

    void replay_ends_as_drawn_at_once_data()
    {
        QTest::addColumn<bool>("american");
        QTest::addColumn<double>("fraction");
        QTest::addColumn<int>("highest");
        QTest::newRow("french") << false << 0.0 << 7;
        QTest::newRow("american 0.1") << true << 0.1 << 3;
        QTest::newRow("no highest value") << false << 0.0 << 0;
    }

    // A row drawn three times ends with the wedge draw_distribution gives for 3.
    void replay_ends_as_drawn_at_once()
    {
        QFETCH(bool, american);
        QFETCH(double, fraction);
        QFETCH(int, highest);
        const widget_ptr replayed = make_ring(american, fraction);
        replayed->start_dyn_wheel_distribution({5, 5, 5}, highest);
        // Four ticks: three draws of row 5 and one that ends the replay.
        tick(*replayed, 4);
        QVERIFY(!replayed->replaying());
        const widget_ptr at_once = make_ring(american, fraction);
        at_once->clear_distribution();
        // Row 5 with three hits against the same highest value is the reference the replay must
        // match pixel for pixel.
        at_once->draw_distribution(hits_at(5, 3), highest);
        const QImage picture = replayed->picture().toImage();
        keep_grab(picture, QStringLiteral("wheel_replayed_%1").arg(QTest::currentDataTag()));
        QCOMPARE(differences_apart_from_edges(picture, at_once->picture().toImage()), 0);
        QVERIFY(wheel_geometry(american, fraction).wedge_end(picture, 5) > 20.0);
    }

    // A new start during a replay clears the wedges and the counts: its
    // first row is drawn as a count of 1.
    void a_new_start_begins_afresh()
    {
        const widget_ptr ring = make_ring(false);
        QSignalSpy finished(ring.get(), &wheel_distribution_widget::dyn_draw_finished);
        ring->start_dyn_wheel_distribution({4, 4, 4, 9}, 3);
        tick(*ring, 3);
        // The restart clears the three draws of row 4 from the first replay, and its own list
        // holds one row.
        ring->start_dyn_wheel_distribution({4}, 3);
        QVERIFY(ring->replaying());
        tick(*ring);
        const widget_ptr expected = make_ring(false);
        expected->clear_distribution();
        expected->clear_distribution();
        expected->draw_distribution(hits_at(4, 1), 3);
        QCOMPARE(differences_apart_from_edges(ring->picture().toImage(), expected->picture().toImage()), 0);
        // Row 9 of the first list was never reached, so it has no wedge.
        QCOMPARE(wheel_geometry(false, 0.0).wedge_end(ring->picture().toImage(), 9), 0.0);
        tick(*ring);
        // Only the second replay's finish is seen; the restart emits no finish for the first one.
        QCOMPARE(finished.size(), 1);
    }

    void delay_and_repaint()
    {
        const widget_ptr ring = make_ring(false);
        ring->set_delay(1000);
        ring->start_dyn_wheel_distribution({1, 2}, 2);
        // The new delay takes effect at once, even while a replay is running.
        ring->set_delay(10);
        QCOMPARE(ring->delay(), 10);
        QVERIFY(ring->replaying());
        // What the widget shows is its picture.
        ring->resize(ring->picture().size());
        tick(*ring);
        // Both images are converted to RGB32 so a difference in pixel format doesn't fail the
        // comparison.
        QCOMPARE(ring->grab().toImage().convertToFormat(QImage::Format_RGB32),
                 ring->picture().toImage().convertToFormat(QImage::Format_RGB32));
    }
};

CORVANE_TEST_MAIN(tst_wheel_distribution_widget)
#include "tst_wheel_distribution_widget.moc"
