/*
 * Exercises chart_statistic_throwwidth_widget on its own, as a shown 600 by 400 QwtPlot subclass
 * created fresh for each test. Tests build items with create_chart_items, then feed values through
 * set_chart_values or add_chart_value and replot. They check the axis scale divisions and drawn
 * components, the item list, and the stored x positions and y values. Rendering is checked by
 * grabbing the canvas and mapping data points to pixels with the canvas scale maps. The yellow,
 * red or orange pixels around those points are then counted.
 */
#include <QColor>
#include <QImage>

#include <memory>

#include <qwt_plot_barchart.h>
#include <qwt_plot_canvas.h>
#include <qwt_plot_curve.h>
#include <qwt_plot_grid.h>
#include <qwt_scale_div.h>
#include <qwt_scale_draw.h>
#include <qwt_scale_map.h>

#include "charts/chart_statistic_throwwidth_widget.h"
#include "common/kept_grabs.h"
#include "common/test_main.h"

namespace {

// Returns count values cycling through 0..4, with the last one replaced by largest; widths(5, 9)
// is {0, 1, 2, 3, 9}.
QList<int> widths(int count, int largest)
{
    QList<int> values;
    for (int i = 0; i < count; ++i)
        values << (i == count - 1 ? largest : i % 5);
    return values;
}

bool axis_part(const QwtPlot &plot, int axis, QwtAbstractScaleDraw::ScaleComponent part)
{
    return plot.axisScaleDraw(axis)->hasComponent(part);
}

int major_ticks(const QwtPlot &plot, int axis)
{
    // Counts the major ticks of the current scale division, so a replot must come first.
    return plot.axisScaleDiv(axis).ticks(QwtScaleDiv::MajorTick).size();
}

bool is_yellow(const QColor &c)
{
    return c.red() > 220 && c.green() > 220 && c.blue() < 60;
}

bool is_red(const QColor &c)
{
    return c.red() > 200 && c.green() < 60 && c.blue() < 60;
}

// The yellow and the red pixels within `radius` of a canvas point.
QPair<int, int> marker_colours(const QImage &canvas, QPoint centre, int radius)
{
    // Counts over a square of 2 * radius + 1 pixels, skipping points off the canvas.
    int yellow = 0, red = 0;
    for (int y = centre.y() - radius; y <= centre.y() + radius; ++y) {
        for (int x = centre.x() - radius; x <= centre.x() + radius; ++x) {
            if (!canvas.rect().contains(x, y))
                continue;
            const QColor c = canvas.pixelColor(x, y);
            yellow += is_yellow(c);
            red += is_red(c);
        }
    }
    return {yellow, red};
}

} // namespace

class tst_chart_statistic_throwwidth_widget : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<chart_statistic_throwwidth_widget> plot;

    QImage canvas(const QString &name) const
    {
        // The replot makes the grab show current items and updates the scale maps used by
        // canvas_point.
        plot->replot();
        const QImage image = plot->canvas()->grab().toImage();
        corvane_test::keep_grab(image, QStringLiteral("throwwidth_plot_") + name);
        return image;
    }

    QPoint canvas_point(double x, double y) const
    {
        // The mapping uses the maps of the last replot, so call it after canvas().
        return QPoint(qRound(plot->canvasMap(QwtPlot::xBottom).transform(x)),
                      qRound(plot->canvasMap(QwtPlot::yLeft).transform(y)));
    }

private slots:
    void init()
    {
        plot = std::make_unique<chart_statistic_throwwidth_widget>();
        // A fixed size keeps pixel positions comparable between runs.
        plot->resize(600, 400);
        plot->show();
    }
    void cleanup() { plot.reset(); }

    void new_plot_shows_no_axis_parts()
    {
        plot->replot();
        QCOMPARE(plot->canvasBackground().color(), QColor(Qt::white));
        // A new plot fixes the left axis at 0..37 with one major tick per integer, 38 in all, and
        // the bottom axis at 0..30.
        QCOMPARE(plot->axisScaleDiv(QwtPlot::yLeft).interval(), QwtInterval(0, 37));
        QCOMPARE(major_ticks(*plot, QwtPlot::yLeft), 38);
        QCOMPARE(plot->axisTitle(QwtPlot::yLeft).text(), QStringLiteral("Wurfweite"));
        QCOMPARE(plot->axisScaleDiv(QwtPlot::xBottom).interval(), QwtInterval(0, 30));
        for (const int axis : {QwtPlot::yLeft, QwtPlot::xBottom})
            for (const auto part : {QwtAbstractScaleDraw::Labels, QwtAbstractScaleDraw::Ticks,
                                    QwtAbstractScaleDraw::Backbone})
                QVERIFY(!axis_part(*plot, axis, part));
        QVERIFY(!plot->has_chart_items());
        // Form 0 is the line form, the default.
        QCOMPARE(plot->chart_form(), 0);
        const auto grids = plot->itemList(QwtPlotItem::Rtti_PlotGrid);
        QCOMPARE(grids.size(), 1);
        const auto *grid = static_cast<const QwtPlotGrid *>(grids.first());
        QVERIFY(!grid->xEnabled() && !grid->yEnabled());

        // The items bring the labels, never ticks or axis lines.
        plot->create_chart_items(QString());
        for (const int axis : {QwtPlot::yLeft, QwtPlot::xBottom}) {
            QVERIFY(axis_part(*plot, axis, QwtAbstractScaleDraw::Labels));
            QVERIFY(!axis_part(*plot, axis, QwtAbstractScaleDraw::Ticks));
            QVERIFY(!axis_part(*plot, axis, QwtAbstractScaleDraw::Backbone));
        }
        // Labels are positional: index 1 shows the second string, "00".
        plot->set_x_labels({QStringLiteral("5"), QStringLiteral("00")});
        QVERIFY(axis_part(*plot, QwtPlot::xBottom, QwtAbstractScaleDraw::Labels));
        QVERIFY(!axis_part(*plot, QwtPlot::xBottom, QwtAbstractScaleDraw::Ticks));
        QCOMPARE(plot->axisScaleDraw(QwtPlot::xBottom)->label(1).text(), QStringLiteral("00"));
        // An index past the supplied labels reads "--".
        QCOMPARE(plot->axisScaleDraw(QwtPlot::xBottom)->label(2).text(), QStringLiteral("--"));
    }

    void axes_follow_the_values_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<bool>("left_automatic");
        QTest::addColumn<double>("left_top");       // when fixed
        QTest::addColumn<double>("bottom_last");
        QTest::addColumn<int>("bottom_ticks");      // -1: fewer than the values, chosen by the plot
        // A maximum below 10 fixes the left axis at 0..10; from 10 on, the axis scales itself.
        QTest::newRow("maximum 9: left 0 to 10") << 5 << 9 << false << 10.0 << 4.0 << 5;
        QTest::newRow("maximum 10: left automatic") << 5 << 10 << true << 0.0 << 4.0 << 5;
        // Up to 30 values, each x gets a major tick; with 31, the plot chooses fewer.
        QTest::newRow("30 values: a tick each") << 30 << 20 << true << 0.0 << 29.0 << 30;
        QTest::newRow("31 values: the plot's step") << 31 << 20 << true << 0.0 << 30.0 << -1;
        // One value widens the bottom axis to 0..1 with two ticks; a lone 12 leaves the left axis
        // at the initial 0..37, while a lone 3 fixes it at 0..10.
        QTest::newRow("one value of 12: left as it was") << 1 << 12 << false << 37.0 << 1.0 << 2;
        QTest::newRow("one value of 3: left 0 to 10") << 1 << 3 << false << 10.0 << 1.0 << 2;
    }
    void axes_follow_the_values()
    {
        QFETCH(int, count);
        QFETCH(int, maximum);
        QFETCH(bool, left_automatic);
        QFETCH(double, left_top);
        QFETCH(double, bottom_last);
        QFETCH(int, bottom_ticks);
        plot->create_chart_items(QString());
        plot->set_chart_values(widths(count, maximum), maximum);
        plot->replot();
        QCOMPARE(plot->axisAutoScale(QwtPlot::yLeft), left_automatic);
        if (!left_automatic)
            QCOMPARE(plot->axisScaleDiv(QwtPlot::yLeft).interval(), QwtInterval(0, left_top));
        QCOMPARE(plot->axisScaleDiv(QwtPlot::xBottom).interval(), QwtInterval(0, bottom_last));
        if (bottom_ticks > 0)
            QCOMPARE(major_ticks(*plot, QwtPlot::xBottom), bottom_ticks);
        else
            QVERIFY(major_ticks(*plot, QwtPlot::xBottom) < count);
        // x positions are 0..count-1 whatever range the bottom axis takes.
        QCOMPARE(plot->x_positions().size(), count);
        QCOMPARE(plot->x_positions().last(), double(count - 1));
        QCOMPARE(plot->y_values().last(), double(maximum));
        QCOMPARE(plot->curve()->dataSize(), size_t(count));
    }

    // One throw stands inside the canvas, away from its edges.
    void single_value_is_visible()
    {
        plot->create_chart_items(QString());
        plot->set_x_labels({QStringLiteral("17")});
        plot->set_chart_values({0}, 0);
        const QImage image = canvas(QStringLiteral("single"));
        const QPoint at = canvas_point(0, 0);
        QVERIFY(at.x() >= 0);
        // Clamps the probe point away from the left and bottom edges, where a marker at (0, 0) may
        // be partly cut off.
        const QPoint inside(qMax(at.x(), 3), qMin(at.y(), image.height() - 4));
        QVERIFY(marker_colours(image, inside, 4).first > 0);
        // With only one label given, index 1 already reads "--".
        QCOMPARE(plot->axisScaleDraw(QwtPlot::xBottom)->label(1).text(), QStringLiteral("--"));
    }

    // Every throw gets a yellow marker outlined in red.
    void line_form_marks_every_throw()
    {
        plot->create_chart_items(QString());
        const QList<int> values{3, 12, 7, 20, 15};
        plot->set_chart_values(values, 20);
        const QImage image = canvas(QStringLiteral("line"));
        for (int i = 0; i < values.size(); ++i) {
            const auto colours = marker_colours(image, canvas_point(i, values.at(i)), 4);
            QVERIFY2(colours.first > 0, qPrintable(QStringLiteral("no fill at throw %1").arg(i)));
            QVERIFY2(colours.second > 0, qPrintable(QStringLiteral("no outline at throw %1").arg(i)));
        }
        // The line between the markers in its own orange.
        const QPoint middle = canvas_point(1.5, 9.5);
        bool orange = false;
        for (int y = middle.y() - 3; y <= middle.y() + 3; ++y)
            for (int x = middle.x() - 3; x <= middle.x() + 3; ++x) {
                const QColor c = image.pixelColor(x, y);
                // High red, middling green and low blue separate the line's orange from the yellow
                // fill and the red outline.
                orange |= c.red() > 230 && c.green() > 100 && c.green() < 170 && c.blue() < 60;
            }
        QVERIFY(orange);
    }

    // A new form shows only with the next items; the samples stay in place.
    void chart_form_takes_effect_with_new_items()
    {
        plot->create_chart_items(QString());
        const QList<int> values{3, 12, 7, 20, 15};
        plot->set_chart_values(values, 20);
        // Setting the form alone leaves the existing curve in place.
        plot->set_chart_form(1);
        QVERIFY(plot->curve());
        QVERIFY(!plot->bar_chart());
        plot->create_chart_items(QString());
        QVERIFY(!plot->curve());
        QVERIFY(plot->bar_chart());
        QCOMPARE(plot->bar_chart()->dataSize(), size_t(5));
        for (int i = 0; i < values.size(); ++i)
            QCOMPARE(plot->bar_chart()->sample(i), QPointF(i, values.at(i)));
        QCOMPARE(plot->itemList(QwtPlotItem::Rtti_PlotCurve).size(), 0);
        QCOMPARE(plot->itemList(QwtPlotItem::Rtti_PlotBarChart).size(), 1);
        canvas(QStringLiteral("bars"));
    }

    void removing_items_keeps_the_axes()
    {
        plot->create_chart_items(QString());
        plot->set_x_labels({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
        plot->set_chart_values({0, 4, 6}, 6);
        plot->replot();
        plot->remove_chart_items();
        plot->replot();
        QVERIFY(!plot->has_chart_items());
        QVERIFY(plot->x_positions().isEmpty() && plot->y_values().isEmpty());
        QCOMPARE(plot->itemList(QwtPlotItem::Rtti_PlotCurve).size(), 0);
        // The axes keep the ranges of the last values: a maximum of 6 fixed the left axis at
        // 0..10, and three values set the bottom axis to 0..2.
        QCOMPARE(plot->axisScaleDiv(QwtPlot::yLeft).interval(), QwtInterval(0, 10));
        QCOMPARE(plot->axisScaleDiv(QwtPlot::xBottom).interval(), QwtInterval(0, 2));
        QVERIFY(axis_part(*plot, QwtPlot::xBottom, QwtAbstractScaleDraw::Labels));
        // Labels survive the removal too.
        QCOMPARE(plot->axisScaleDraw(QwtPlot::xBottom)->label(2).text(), QStringLiteral("3"));
    }

    // From the 30th throw on the bottom axis chooses its own range.
    void appended_values_data()
    {
        QTest::addColumn<int>("form");
        QTest::newRow("line") << 0;
        QTest::newRow("bars") << 1;
    }
    void appended_values()
    {
        QFETCH(int, form);
        // The form is set before the items are created, so the chosen kind receives the values.
        plot->set_chart_form(form);
        plot->create_chart_items(QString());
        for (int i = 0; i < 29; ++i)
            plot->add_chart_value(i % 7);
        // 29 values still keep the bottom axis fixed.
        QVERIFY(!plot->axisAutoScale(QwtPlot::xBottom));
        // The 30th value, passed as qint64, switches bottom-axis autoscaling on.
        plot->add_chart_value(qint64(33));
        QVERIFY(plot->axisAutoScale(QwtPlot::xBottom));
        plot->add_chart_value(5);
        QCOMPARE(plot->x_positions().size(), 31);
        QCOMPARE(plot->x_positions().last(), 30.0);
        QCOMPARE(plot->y_values().at(29), 33.0);
        QCOMPARE(form == 0 ? plot->curve()->dataSize() : plot->bar_chart()->dataSize(), size_t(31));
        plot->replot();
        // The automatic range covers at least the last position, 30.
        QCOMPARE(plot->axisScaleDiv(QwtPlot::xBottom).upperBound() >= 30.0, true);
    }

    // The caller's font itself becomes bold.
    void axis_title_is_bold()
    {
        QFont font(QStringLiteral("Segoe UI"), 11);
        plot->set_axis_title(QStringLiteral("Wurfweite"), font, Qt::black);
        // The font is changed in place: the caller's variable now has weight 75.
        QCOMPARE(font.weight(), 75);
        const QwtText title = plot->axisTitle(QwtPlot::yLeft);
        QCOMPARE(title.font().weight(), 75);
        QCOMPARE(title.font().pointSize(), 11);
        QCOMPARE(title.color(), QColor(Qt::black));
    }

    void grid_shows_horizontal_lines_only()
    {
        plot->set_y_grid_visible(true);
        // The grid is the plot's first grid item and carries horizontal lines only.
        const auto *grid = static_cast<const QwtPlotGrid *>(plot->itemList(QwtPlotItem::Rtti_PlotGrid).first());
        QVERIFY(grid->yEnabled());
        QVERIFY(!grid->xEnabled());
        plot->set_y_grid_visible(false);
        // Turning it off again disables the horizontal lines on the same item.
        QVERIFY(!grid->yEnabled());
    }
};

CORVANE_TEST_MAIN(tst_chart_statistic_throwwidth_widget)
#include "tst_chart_statistic_throwwidth_widget.moc"
