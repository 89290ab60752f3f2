/*
 * Checks column_reduced_curve against QwtPlotCurve by painting both into plots of equal size and
 * requiring zero differing canvas pixels. One test uses random integer samples at densities below
 * and well above one point per pixel column. The other keeps one curve fed by list_samples, an
 * indexed_samples whose revision the test sets, through appended points, a wider value axis and
 * reversed values. At each step it compares that curve with a fresh curve given the same points as
 * raw samples.
 */
#include <QImage>

#include <algorithm>
#include <memory>
#include <random>

#include <qwt_plot.h>
#include <qwt_plot_canvas.h>
#include <qwt_plot_curve.h>
#include <qwt_symbol.h>

#include "charts/column_reduced_curve.h"
#include "common/kept_grabs.h"
#include "common/test_main.h"

namespace {

// The canvas of a plot holding the curve over the samples, with the throw
// chart's look: an orange line and yellow markers outlined in red.
QImage drawn(QwtPlotCurve *curve, const QVector<double> &x, const QVector<double> &y, const QString &name)
{
    // Auto replot is off, so painting happens only at the explicit replot. The x axis spans the
    // sample indices, and the y axis up to 37 leaves room above the largest value, 36.
    QwtPlot plot;
    plot.setAutoReplot(false);
    plot.setCanvasBackground(Qt::white);
    plot.setAxisScale(QwtPlot::xBottom, 0, x.size() - 1);
    plot.setAxisScale(QwtPlot::yLeft, 0, 37);
    curve->setPen(QColor(255, 137, 20));
    curve->setSymbol(new QwtSymbol(QwtSymbol::Ellipse, QBrush(Qt::yellow),
                                   QPen(QBrush(Qt::red), 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin), QSize(5, 5)));
    // Qwt does not copy raw samples, so x and y must outlive the plot; they do, since the plot is
    // local here.
    curve->setRawSamples(x.constData(), y.constData(), y.size());
    curve->attach(&plot);
    plot.resize(640, 400);
    plot.show();
    plot.replot();
    const QImage image = plot.canvas()->grab().toImage();
    corvane_test::keep_grab(image, name);
    return image;
}

// Assumes both images have the same size and compares raw pixel values.
int differing_pixels(const QImage &a, const QImage &b)
{
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            count += a.pixel(x, y) != b.pixel(x, y);
    return count;
}

// Points 0, 1, 2, ... read from a list that the test changes.
class list_samples : public indexed_samples
{
public:
    // The bounding rectangle spans x from 0 to size - 1 and y from 0 to 36, the range of the
    // random values.
    list_samples(const QVector<double> &y, quint64 revision)
        : indexed_samples(size_t(y.size()), QRectF(0, 0, y.size() - 1, 36), revision)
        , m_y(y)
    {
    }
    double y_at(size_t i) const override { return m_y.at(int(i)); }
    void read_y(size_t from, size_t count, double *to) const override
    {
        // Copies count values starting at index from into to.
        std::copy(m_y.cbegin() + int(from), m_y.cbegin() + int(from + count), to);
    }

private:
    // Held by value, so reversing the test's vector later leaves this copy unchanged.
    const QVector<double> m_y;
};

} // namespace

class tst_column_reduced_curve : public QObject
{
    Q_OBJECT

private slots:
    // Fewer points than pixel columns and many more: the reduced curve
    // paints what the whole curve paints.
    void same_pixels_as_the_whole_curve_data()
    {
        QTest::addColumn<int>("points");
        QTest::newRow("fewer points than columns") << 200;
        QTest::newRow("ten points a column") << 6000;
        QTest::newRow("a hundred points a column") << 60000;
    }
    void same_pixels_as_the_whole_curve()
    {
        QFETCH(int, points);
        // Seeding with the point count makes each data row reproducible.
        std::mt19937 random(points);
        std::uniform_int_distribution<int> width(0, 36);
        QVector<double> x(points), y(points);
        for (int i = 0; i < points; ++i) {
            x[i] = i;
            y[i] = width(random);
        }
        const QString tag = QString::number(points);
        const QImage whole = drawn(new QwtPlotCurve, x, y, QStringLiteral("curve_whole_") + tag);
        const QImage reduced = drawn(new column_reduced_curve, x, y, QStringLiteral("curve_reduced_") + tag);
        QCOMPARE(reduced.size(), whole.size());
        QCOMPARE(differing_pixels(reduced, whole), 0);
    }

    // The per-column values a curve keeps across redraws: after appended
    // points, a changed value axis and replaced points it paints what a
    // fresh curve paints from every point on the same axes.
    void indexed_points_kept_across_redraws_data()
    {
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("appended");
        QTest::newRow("one point onto ten a column") << 6000 << 1;
        QTest::newRow("many columns onto a hundred a column") << 60000 << 700;
    }
    void indexed_points_kept_across_redraws()
    {
        QFETCH(int, points);
        QFETCH(int, appended);
        std::mt19937 random(points);
        std::uniform_int_distribution<int> width(0, 36);
        QVector<double> x(points + appended), y(points + appended);
        for (int i = 0; i < x.size(); ++i) {
            x[i] = i;
            y[i] = width(random);
        }
        const auto plot_of = [&](QwtPlot &plot, QwtPlotCurve *curve) {
            plot.setAutoReplot(false);
            plot.setCanvasBackground(Qt::white);
            plot.setAxisScale(QwtPlot::xBottom, 0, x.size() - 1);
            plot.setAxisScale(QwtPlot::yLeft, 0, 37);
            curve->setPen(QColor(255, 137, 20));
            curve->attach(&plot);
            plot.resize(640, 400);
            plot.show();
            QVERIFY(QTest::qWaitForWindowExposed(&plot));
        };
        const auto picture = [](QwtPlot &plot) {
            plot.replot();
            return plot.canvas()->grab().toImage();
        };
        QwtPlot kept_plot;
        auto *kept = new column_reduced_curve;
        plot_of(kept_plot, kept);
        QwtPlot fresh_plot;
        auto *fresh = new column_reduced_curve;
        plot_of(fresh_plot, fresh);

        // Both curves start from the first points only, the kept one through list_samples at
        // revision 1.
        kept->setData(new list_samples(y.mid(0, points), 1));
        fresh->setRawSamples(x.constData(), y.constData(), points);
        QCOMPARE(differing_pixels(picture(kept_plot), picture(fresh_plot)), 0);

        // Same revision with more points, the appended case for the kept curve.
        kept->setData(new list_samples(y, 1));
        fresh->setRawSamples(x.constData(), y.constData(), y.size());
        QCOMPARE(differing_pixels(picture(kept_plot), picture(fresh_plot)), 0);

        for (QwtPlot *plot : {&kept_plot, &fresh_plot})
            plot->setAxisScale(QwtPlot::yLeft, -20, 50);
        QCOMPARE(differing_pixels(picture(kept_plot), picture(fresh_plot)), 0);

        // As many points, other values: the revision tells them apart.
        std::reverse(y.begin(), y.end());
        // Revision 2 marks the reversed values as different, although their count is the same.
        kept->setData(new list_samples(y, 2));
        fresh->setRawSamples(x.constData(), y.constData(), y.size());
        const QImage replaced = picture(kept_plot);
        corvane_test::keep_grab(replaced, QStringLiteral("curve_indexed_replaced_%1").arg(points));
        QCOMPARE(differing_pixels(replaced, picture(fresh_plot)), 0);
    }
};

CORVANE_TEST_MAIN(tst_column_reduced_curve)
#include "tst_column_reduced_curve.moc"
