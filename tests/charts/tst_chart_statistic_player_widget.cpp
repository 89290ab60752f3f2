#include <QFrame>
#include <QImage>
#include <QPainter>
#include <QPen>

#include <numeric>

#include <qwt_legend.h>
#include <qwt_legend_label.h>
#include <qwt_plot_canvas.h>
#include <qwt_plot_curve.h>
#include <qwt_scale_draw.h>
#include <qwt_scale_widget.h>

#include "charts/chart_statistic_player_widget.h"
#include "charts/colour_contrast.h"
#include "charts/column_reduced_curve.h"
#include "common/kept_grabs.h"
#include "common/test_main.h"

namespace {

bool shows(const QwtPlot &plot, int axis, QwtAbstractScaleDraw::ScaleComponent part)
{
    return plot.axisScaleDraw(axis)->hasComponent(part);
}

// Runs the redraw the plot asked for, if any.
void settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

int pixels_of(const QImage &image, const QColor &colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixelColor(x, y) == colour;
    return count;
}

QString legend_text(const chart_statistic_player_widget &plot, const QwtPlotCurve *curve)
{
    auto *label = qobject_cast<QwtLegendLabel *>(plot.shown_legend()->legendWidget(plot.itemToInfo(
        const_cast<QwtPlotCurve *>(curve))));
    return label ? label->data().title().text() : QStringLiteral("<none>");
}

} // namespace

class tst_chart_statistic_player_widget : public QObject
{
    Q_OBJECT

private slots:
    void new_plot_is_bare_until_the_first_curve()
    {
        chart_statistic_player_widget plot;
        plot.resize(600, 400);
        plot.show();
        settle();
        QCOMPARE(plot.canvasBackground().color(), QColor(Qt::white));
        QCOMPARE(plot.axisTitle(QwtPlot::yLeft).text(), QStringLiteral("Coups"));
        QVERIFY(plot.axisTitle(QwtPlot::xBottom).isEmpty());
        QVERIFY(plot.shown_legend());
        QCOMPARE(plot.legend(), plot.shown_legend());
        QCOMPARE(plot.shown_legend()->frameStyle(), int(QFrame::Box | QFrame::Raised));
        for (const int axis : {int(QwtPlot::xBottom), int(QwtPlot::yLeft)})
            QVERIFY(!shows(plot, axis, QwtAbstractScaleDraw::Labels));
        QVERIFY(!plot.axisAutoScale(QwtPlot::xBottom));
        QCOMPARE(plot.axisScaleDiv(QwtPlot::xBottom).upperBound(), 30.0);

        plot.create_curve(0, QStringLiteral("Guthaben"), 0);
        plot.add_curve_value(0, 0, 1500000);
        settle();
        QVERIFY(plot.shown_legend()->isVisible());
        QVERIFY(plot.shown_legend()->geometry().bottom() < plot.canvas()->geometry().top());
        for (const int axis : {int(QwtPlot::xBottom), int(QwtPlot::yLeft)}) {
            QVERIFY(shows(plot, axis, QwtAbstractScaleDraw::Labels));
            QVERIFY(!shows(plot, axis, QwtAbstractScaleDraw::Ticks));
            QVERIFY(!shows(plot, axis, QwtAbstractScaleDraw::Backbone));
        }
        // A credit is written in full, without the locale's exponent form.
        QCOMPARE(plot.axisScaleDraw(QwtPlot::yLeft)->label(1500000).text(), QStringLiteral("1500000"));
        corvane_test::keep_grab(plot.grab().toImage(), QStringLiteral("player_plot_first_curve"));
    }

    // Operations on slot (0, 0) unless an operation names another
    // ("add 5 p2 k1"): create, add <value>, list <values...>, remove, flush
    // (the event loop runs), series <values...> (appended to a store's list,
    // whose view the slot then reads), clear (the store's list). The points of slot (0, 0) (x always 0, 1, ...;
    // y where given) and the redraws of the whole sequence, the event loop
    // run at its end.
    void operations_data()
    {
        QTest::addColumn<QStringList>("operations");
        QTest::addColumn<int>("points");
        QTest::addColumn<QVector<double>>("y");
        QTest::addColumn<int>("redraws");
        QTest::addColumn<bool>("coup_axis_automatic");
        const auto adds = [](int n) { return QVector<QString>(n, QStringLiteral("add 1")).toList(); };
        QTest::newRow("one value into an empty slot")
            << QStringList{"create", "add 7"} << 1 << QVector<double>{7} << 1 << false;
        QTest::newRow("the next at x 1")
            << QStringList{"create", "add 7", "add -3"} << 2 << QVector<double>{7, -3} << 1 << false;
        QTest::newRow("a list into an empty slot changes nothing")
            << QStringList{"create", "list 1 2 3"} << 0 << QVector<double>{} << 0 << false;
        QTest::newRow("one point, then a list of five")
            << QStringList{"create", "add 9", "flush", "list 1 2 3 4 5"} << 6 << QVector<double>{9, 1, 2, 3, 4, 5}
            << 2 << false;
        QTest::newRow("29 points keep the coup axis")
            << (QStringList{"create"} << adds(29)) << 29 << QVector<double>{} << 1 << false;
        QTest::newRow("the 30th point frees it, for good")
            << (QStringList{"create"} << adds(30) << "remove") << 0 << QVector<double>{} << 1 << true;
        QTest::newRow("a list reaching 30 frees it")
            << QStringList{"create", "add 0",
                           "list 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29"}
            << 30 << QVector<double>{} << 1 << true;
        QTest::newRow("removing from an empty slot draws nothing")
            << QStringList{"remove", "remove p3 k2"} << 0 << QVector<double>{} << 0 << false;
        QTest::newRow("a value into a slot without curve is dropped")
            << QStringList{"add 4"} << 0 << QVector<double>{} << 0 << false;
        QTest::newRow("the four updates of one coup draw once")
            << QStringList{"create", "create p1 k0", "create p2 k1", "create p2 k2", "add 1",  "add 1 p1 k0",
                           "add 1 p2 k1", "add 1 p2 k2", "flush", "add 2", "add 2 p1 k0", "add 2 p2 k1", "add 2 p2 k2"}
            << 2 << QVector<double>{1, 2} << 2 << false;
        QTest::newRow("a series into an empty slot changes nothing")
            << QStringList{"create", "series 1 2"} << 0 << QVector<double>{} << 0 << false;
        QTest::newRow("a series follows the first point")
            << QStringList{"create", "add 9", "series 1 2 3"} << 4 << QVector<double>{9, 1, 2, 3} << 1 << false;
        QTest::newRow("the grown series adds its new values")
            << QStringList{"create", "add 9", "series 1 2", "flush", "series 3", "series 4"} << 5
            << QVector<double>{9, 1, 2, 3, 4} << 2 << false;
        QTest::newRow("the series of a cleared list replaces the old")
            << QStringList{"create", "add 9", "series 1 2 3", "flush", "clear", "series 5"} << 2
            << QVector<double>{9, 5} << 2 << false;
        QTest::newRow("values after a series follow it")
            << QStringList{"create", "add 9", "series 1 2", "add 7", "list 8"} << 5
            << QVector<double>{9, 1, 2, 7, 8} << 1 << false;
        QTest::newRow("a series reaching 30 frees the coup axis")
            << QStringList{"create", "add 0",
                           "series 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29"}
            << 30 << QVector<double>{} << 1 << true;
        QTest::newRow("players and kinds out of range reach nothing")
            << QStringList{"create p4 k0", "create p-1 k0", "create p0 k3", "add 1 p4 k0", "add 1 p0 k-1",
                           "list 1 p0 k3", "remove p4 k2"}
            << 0 << QVector<double>{} << 0 << false;
    }
    void operations()
    {
        QFETCH(QStringList, operations);
        QFETCH(int, points);
        QFETCH(QVector<double>, y);
        QFETCH(int, redraws);
        QFETCH(bool, coup_axis_automatic);
        chart_statistic_player_widget plot;
        plot.resize(400, 300);
        plot.show();
        settle();
        const int before = plot.replots();
        chunked_list<qint64> store_list;
        for (const QString &operation : operations) {
            QStringList words = operation.split(QLatin1Char(' '));
            int player = 0;
            int kind = 0;
            for (int i = words.size() - 1; i > 0; --i) {
                if (words.at(i).startsWith(QLatin1Char('p')))
                    player = words.takeAt(i).mid(1).toInt();
                else if (words.at(i).startsWith(QLatin1Char('k')))
                    kind = words.takeAt(i).mid(1).toInt();
            }
            const QString name = words.takeFirst();
            if (name == QLatin1String("create")) {
                plot.create_curve(player, QStringLiteral("Guthaben"), kind);
            } else if (name == QLatin1String("add")) {
                plot.add_curve_value(player, kind, words.first().toLongLong());
            } else if (name == QLatin1String("list")) {
                QList<qlonglong> values;
                for (const QString &word : qAsConst(words))
                    values << word.toLongLong();
                plot.set_curve_values(player, kind, values);
            } else if (name == QLatin1String("series")) {
                for (const QString &word : qAsConst(words))
                    store_list.append(word.toLongLong());
                plot.set_curve_series(player, kind, store_list.snapshot());
            } else if (name == QLatin1String("clear")) {
                store_list.clear();
            } else if (name == QLatin1String("remove")) {
                plot.remove_curve(player, kind);
            } else {
                settle();
            }
        }
        settle();
        QVector<double> x(points);
        std::iota(x.begin(), x.end(), 0.0);
        QCOMPARE(plot.x_values(0, 0), x);
        QCOMPARE(plot.y_values(0, 0).size(), points);
        if (!y.isEmpty())
            QCOMPARE(plot.y_values(0, 0), y);
        // The curve draws from the slot's arrays as they are now.
        if (QwtPlotCurve *curve = plot.curve(0, 0)) {
            QCOMPARE(int(curve->dataSize()), points);
            if (points > 0)
                QCOMPARE(curve->sample(points - 1).y(), plot.y_values(0, 0).last());
        }
        QCOMPARE(plot.replots() - before, redraws);
        QVERIFY(!plot.replot_pending());
        QCOMPARE(plot.axisAutoScale(QwtPlot::xBottom), coup_axis_automatic);
    }

    // Points appended within the axes' scales are painted onto the picture
    // alone; the picture is the one a full redraw paints. A point beyond
    // the scales redraws everything.
    // Regression: with more points than pixel columns, an outlined curve's
    // appended pieces laid their dark outline over the light line of the
    // points before them in the same columns, a band a full redraw does not
    // paint; a plain curve's line differed in single pixels.
    void appended_points_paint_as_a_full_redraw_data()
    {
        QTest::addColumn<QList<int>>("curves");   // player * 3 + kind, in order of creation
        QTest::addColumn<int>("points");          // given at once before the appends
        QTest::addColumn<QList<qlonglong>>("appended_values");
        QTest::addColumn<bool>("one_by_one");     // each append painted before the next
        QList<qlonglong> walk;
        for (int i = 0; i < 40; ++i)
            walk << 20 + (i * 37) % 60;
        QTest::newRow("one point") << QList<int>{5} << 42 << QList<qlonglong>{64} << false;
        QTest::newRow("three points, one redraw") << QList<int>{5} << 42 << QList<qlonglong>{64, 3, 97} << false;
        QTest::newRow("dense outlined curve") << QList<int>{3} << 1950 << walk << true;
        QTest::newRow("dense plain curve") << QList<int>{9} << 1950 << walk << true;
        QTest::newRow("dense outlined and plain curves crossing") << QList<int>{3, 9, 4} << 1950 << walk << true;
        QTest::newRow("dense curves, appends in one redraw") << QList<int>{3, 9} << 1950 << walk << false;
        QTest::newRow("players 1 and 2, results and stakes, dense") << QList<int>{1, 2, 4, 5} << 2900 << walk << true;
    }
    void appended_points_paint_as_a_full_redraw()
    {
        QFETCH(QList<int>, curves);
        QFETCH(int, points);
        QFETCH(QList<qlonglong>, appended_values);
        QFETCH(bool, one_by_one);
        chart_statistic_player_widget plot;
        plot.resize(600, 400);
        plot.show();
        for (int n = 0; n < curves.size(); ++n) {
            const int player = curves.at(n) / 3;
            const int kind = curves.at(n) % 3;
            plot.create_curve(player, QStringLiteral("Gesetzt"), kind);
            plot.add_curve_value(player, kind, 0);
            QList<qlonglong> values;
            for (int i = 1; i < points; ++i)
                values << ((i + 11 * n) * 37) % 100;
            plot.set_curve_values(player, kind, values);
        }
        settle();
        QVERIFY(points < plot.canvas()->width() || points > 2 * plot.canvas()->width());
        const int full = plot.full_replots();
        const double bottom_end = plot.axisScaleDiv(QwtPlot::xBottom).upperBound();
        QVERIFY(bottom_end > points + appended_values.size());

        int shift = 0;
        for (const qlonglong value : appended_values) {
            for (const int slot : qAsConst(curves))
                plot.add_curve_value(slot / 3, slot % 3, (value + shift) % 100);
            shift += 7;
            if (one_by_one)
                settle();
        }
        settle();
        QCOMPARE(plot.full_replots(), full);
        const QImage appended = plot.canvas()->grab().toImage();
        plot.replot();
        const QImage redrawn = plot.canvas()->grab().toImage();
        if (redrawn != appended) {
            corvane_test::keep_grab(appended, QStringLiteral("player_plot_appended"));
            corvane_test::keep_grab(redrawn, QStringLiteral("player_plot_redrawn"));
        }
        QCOMPARE(redrawn, appended);
        for (const int slot : qAsConst(curves))
            QVERIFY(pixels_of(appended, chart_statistic_player_widget::curve_colour(slot / 3, slot % 3)) > 100);

        const int last = curves.last();
        plot.add_curve_value(last / 3, last % 3, 1000);
        settle();
        QCOMPARE(plot.full_replots(), full + 1);
        QVERIFY(plot.axisScaleDiv(QwtPlot::yLeft).upperBound() >= 1000);
    }

    // A colour too light for the canvas draws its line on top of a dark edge
    // along the whole zig-zag of a long game (many points a pixel column):
    // on both sides and around its turns, wherever the edge drawn before
    // (the line once more underneath in a pen two pixels wider) showed, and
    // thin, within three pixels of the line. An edge that goes missing
    // shows the ground beside the line; one drawn above the line covers
    // line pixels.
    void light_curve_edged_under_its_line_data()
    {
        QTest::addColumn<int>("player");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("stroke");   // points from a turn to the next; 0: scattered
        QTest::addColumn<qreal>("scale");  // of a picture of the canvas; 0: the window's own
        const struct
        {
            const char *name;
            int player, kind, points, stroke;
        } series[] = {
            {"player 2 credit, a turn at every point", 1, 0, 5000, 1},
            {"player 3 stake, long strokes", 2, 2, 5000, 400},
            {"player 1 result, scattered", 0, 1, 5000, 0},
            {"player 2 stake, scattered, two points a column", 1, 2, 1200, 0},
        };
        for (const qreal scale : {0.0, 1.5, 2.0}) {
            for (const auto &c : series) {
                if (scale == 0.0)
                    QTest::addRow("%s", c.name) << c.player << c.kind << c.points << c.stroke << scale;
                else
                    QTest::addRow("%s, scale %g", c.name, scale) << c.player << c.kind << c.points << c.stroke << scale;
            }
        }
    }
    // The edge lies under the line, around all of it, at least where the
    // wider pen it replaces painted, centred on the line also where the
    // toolkit scales the picture (a high-density screen); compared in the
    // device's pixels.
    void light_curve_edged_under_its_line()
    {
        QFETCH(int, player);
        QFETCH(int, kind);
        QFETCH(int, points);
        QFETCH(int, stroke);
        QFETCH(qreal, scale);
        chart_statistic_player_widget plot;
        plot.resize(600, 400);
        plot.show();
        plot.create_curve(player, QStringLiteral("Gesetzt"), kind);
        const auto value = [stroke](int i) {
            return qlonglong(stroke == 0 ? i * 37 % 101 : qAbs(i % (2 * stroke) - stroke) * 100 / stroke);
        };
        plot.add_curve_value(player, kind, value(0));
        QList<qlonglong> values;
        for (int i = 1; i < points; ++i)
            values << value(i);
        plot.set_curve_values(player, kind, values);
        // Room around the line for its edge.
        plot.setAxisScale(QwtPlot::yLeft, -20, 120);
        plot.setAxisScale(QwtPlot::xBottom, -points / 20, points + points / 20);
        settle();
        QVERIFY(points > 2 * plot.canvas()->width());
        // The canvas as the window shows it (at the toolkit's scale, which
        // QT_SCALE_FACTOR sets), or its items drawn into a picture of the
        // row's device pixel ratio, as the canvas draws them on a screen of
        // that scale.
        const auto picture = [&] {
            if (scale == 0.0)
                return plot.canvas()->grab().toImage();
            QImage image(plot.canvas()->size() * scale, QImage::Format_RGB32);
            image.setDevicePixelRatio(scale);
            image.fill(plot.canvasBackground().color());
            QPainter painter(&image);
            plot.drawCanvas(&painter);
            return image;
        };
        const QImage edged = picture();
        const qreal ratio = edged.devicePixelRatio();
        auto *line = static_cast<column_reduced_curve *>(plot.curve(player, kind));
        const QColor edge = line->outline();
        QVERIFY(edge.isValid());
        line->set_outline(QColor());
        plot.replot();
        const QImage alone = picture();
        // The edge as it was drawn before, alone.
        line->setPen(QPen(edge, 3.0, Qt::SolidLine, Qt::FlatCap));
        plot.replot();
        const QImage wide = picture();

        const QColor colour = chart_statistic_player_widget::curve_colour(player, kind);
        const QRect logical = plot.canvas()->contentsRect();
        const QRect area(logical.topLeft() * ratio, logical.size() * ratio);
        const auto in_line = [&](int x, int y) { return area.contains(x, y) && alone.pixelColor(x, y) == colour; };
        const auto near_line = [&](int x, int y, bool sides_only) {
            for (int dy = -3; dy <= 3; ++dy)
                for (int dx = -3; dx <= 3; ++dx)
                    if ((!sides_only || qAbs(dx) + qAbs(dy) == 1) && in_line(x + dx, y + dy))
                        return true;
            return false;
        };
        int covered = 0;   // pixels of the line drawn alone not in its colour
        int added = 0;     // pixels in the line's colour it does not draw alone
        int bare = 0;      // pixels beside the line without the edge
        int lost = 0;      // pixels of the edge drawn before without it now
        int far = 0;       // edge pixels further from the line
        int first_column = area.right();
        int last_column = area.left();
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                const QColor shown = edged.pixelColor(x, y);
                if (in_line(x, y)) {
                    first_column = qMin(first_column, x);
                    last_column = qMax(last_column, x);
                    covered += shown != colour;
                    continue;
                }
                added += shown == colour;
                bare += shown != edge && near_line(x, y, true);
                lost += shown != edge && wide.pixelColor(x, y) == edge;
                far += shown == edge && !near_line(x, y, false);
            }
        }
        if (covered + added + bare + lost + far > 0) {
            corvane_test::keep_grab(edged, QStringLiteral("player_plot_edged"));
            corvane_test::keep_grab(alone, QStringLiteral("player_plot_line_alone"));
            corvane_test::keep_grab(wide, QStringLiteral("player_plot_wide_pen"));
        }
        QCOMPARE(covered, 0);
        QCOMPARE(added, 0);
        QCOMPARE(bare, 0);
        QCOMPARE(lost, 0);
        QCOMPARE(far, 0);
        // Along the whole length: the line runs from its first point to its last.
        const QwtScaleMap coups = plot.canvasMap(QwtPlot::xBottom);
        QVERIFY(qAbs(first_column / ratio - coups.transform(0)) <= 1);
        QVERIFY(qAbs(last_column / ratio - coups.transform(points - 1)) <= 1);
    }

    void legend_comes_and_goes()
    {
        chart_statistic_player_widget plot;
        plot.resize(400, 300);
        QFont title_font(QStringLiteral("Segoe UI"), 12);

        // Shown, it takes the bold title font.
        plot.set_axis_title(QStringLiteral("Credit"), title_font, Qt::black);
        QCOMPARE(plot.axisTitle(QwtPlot::yLeft).font().weight(), 75);
        QCOMPARE(plot.axisTitle(QwtPlot::yLeft).font().pointSize(), 12);
        QCOMPARE(plot.axisTitle(QwtPlot::yLeft).color(), QColor(Qt::black));
        QCOMPARE(plot.shown_legend()->font().weight(), 75);

        plot.set_legend_visible(false);
        QVERIFY(!plot.shown_legend());
        QVERIFY(!plot.legend());
        plot.create_curve(1, QStringLiteral("Gew/Ver"), 1);
        plot.set_axis_title(QStringLiteral("Jetons"), title_font, Qt::black);
        QVERIFY(!plot.legend());

        plot.set_legend_visible(true);
        QVERIFY(plot.shown_legend());
        QCOMPARE(plot.shown_legend()->font(), plot.font());
        QCOMPARE(legend_text(plot, plot.curve(1, 1)), QStringLiteral("Spieler 2-Gew/Ver"));
    }

    // Every slot's curve in its colour, named in the legend.
    void curve_colours_data()
    {
        QTest::addColumn<int>("player");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<QString>("legend");
        const QColor base[] = {QColor(255, 137, 20), QColor(201, 218, 255), QColor(81, 252, 255),
                               QColor(96, 141, 255)};
        const QColor stake[] = {QColor(255, 37, 20), QColor(201, 118, 255), QColor(81, 152, 255),
                                QColor(96, 41, 255)};
        const char *titles[] = {"Guthaben", "Gew/Ver", "Gesetzt"};
        for (int p = 0; p < 4; ++p)
            for (int k = 0; k < 3; ++k)
                QTest::addRow("player %d kind %d", p, k)
                    << p << k << (k == 2 ? stake[p] : base[p])
                    << QStringLiteral("Spieler %1-%2").arg(p + 1).arg(QLatin1String(titles[k]));
    }
    void curve_colours()
    {
        QFETCH(int, player);
        QFETCH(int, kind);
        QFETCH(QColor, colour);
        QFETCH(QString, legend);
        QCOMPARE(chart_statistic_player_widget::curve_colour(player, kind), colour);
        chart_statistic_player_widget plot;
        plot.resize(500, 300);
        plot.show();
        plot.create_curve(player, legend.section(QLatin1Char('-'), 1), kind);
        plot.add_curve_value(player, kind, 2);
        plot.set_curve_values(player, kind, {8, 3, 9, 5});
        settle();
        const QImage canvas = plot.canvas()->grab().toImage();
        corvane_test::keep_grab(plot.grab().toImage(), QStringLiteral("player_plot_%1_%2").arg(player).arg(kind));
        QVERIFY2(pixels_of(canvas, colour) > 50, qPrintable(colour.name()));
        QCOMPARE(legend_text(plot, plot.curve(player, kind)), legend);

        // Regression: player 2's curve was nearly white on the white canvas.
        // A colour too light for the canvas is edged in a dark one.
        const auto *line = static_cast<const column_reduced_curve *>(plot.curve(player, kind));
        const QColor ground = plot.canvasBackground().color();
        const QColor edge = line->outline().isValid() ? line->outline() : colour;
        QVERIFY2(colour_contrast::ratio(edge, ground) >= colour_contrast::mark_contrast, qPrintable(edge.name()));
        if (line->outline().isValid())
            QVERIFY2(pixels_of(canvas, line->outline()) > 50, qPrintable(line->outline().name()));
    }
};

CORVANE_TEST_MAIN(tst_chart_statistic_player_widget)
#include "tst_chart_statistic_player_widget.moc"
