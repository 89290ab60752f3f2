#include <QImage>

#include <random>

#include <qwt_plot.h>
#include <qwt_plot_barchart.h>
#include <qwt_plot_canvas.h>

#include "charts/column_tallest_bar_chart.h"
#include "common/kept_grabs.h"
#include "common/test_main.h"

namespace {

QImage drawn(QwtPlotBarChart *bars, const QVector<double> &values, const QString &name)
{
    QwtPlot plot;
    plot.setAutoReplot(false);
    plot.setCanvasBackground(Qt::white);
    plot.setAxisScale(QwtPlot::xBottom, 0, values.size() - 1);
    plot.setAxisScale(QwtPlot::yLeft, 0, 37);
    bars->setSamples(values);
    bars->attach(&plot);
    plot.resize(240, 200);
    plot.show();
    plot.replot();
    const QImage image = plot.canvas()->grab().toImage();
    corvane_test::keep_grab(image, name);
    return image;
}

// The row of the topmost painted pixel of every column, -1 for none.
QVector<int> silhouette(const QImage &image)
{
    QVector<int> tops(image.width(), -1);
    for (int x = 0; x < image.width(); ++x) {
        // Row 0 and the outer columns hold the canvas frame.
        for (int y = 2; y < image.height() && tops[x] < 0; ++y)
            if (image.pixelColor(x, y) != QColor(Qt::white))
                tops[x] = y;
    }
    return tops;
}

// Columns whose top differs by more than a pixel from the drawing of every
// bar. A bar whose edge reaches into the next column is drawn there only
// when it is the tallest of its own column, so such a column may show the
// top of its neighbour instead; any other difference counts twice.
int differing_columns(const QImage &reduced, const QImage &every)
{
    const QVector<int> top = silhouette(reduced), expected = silhouette(every);
    const auto near = [](int a, int b) { return qAbs(a - b) <= 1; };
    int count = 0;
    for (int x = 2; x < top.size() - 2; ++x) {
        if (near(top.at(x), expected.at(x)))
            continue;
        const bool neighbour = near(top.at(x), expected.at(x - 1)) || near(top.at(x), expected.at(x + 1)) ||
                               near(top.at(x - 1), expected.at(x)) || near(top.at(x + 1), expected.at(x));
        count += neighbour ? 1 : 2 * top.size();
    }
    return count;
}

} // namespace

class tst_column_tallest_bar_chart : public QObject
{
    Q_OBJECT

private slots:
    // Every column shows the height of its tallest bar, as when every bar is
    // drawn, but for the edges of bars between two columns.
    void same_heights_as_every_bar_data()
    {
        QTest::addColumn<int>("bars");
        QTest::newRow("fewer bars than columns") << 100;
        QTest::newRow("a hundred bars a column") << 20000;
    }
    void same_heights_as_every_bar()
    {
        QFETCH(int, bars);
        std::mt19937 random(bars);
        std::uniform_int_distribution<int> width(0, 36);
        QVector<double> values(bars);
        for (double &v : values)
            v = width(random);
        const QString tag = QString::number(bars);
        const QImage every = drawn(new QwtPlotBarChart, values, QStringLiteral("bars_every_") + tag);
        const QImage tallest = drawn(new column_tallest_bar_chart, values, QStringLiteral("bars_tallest_") + tag);
        QCOMPARE(tallest.size(), every.size());
        QVERIFY2(differing_columns(tallest, every) <= tallest.width() / 10,
                 qPrintable(QString::number(differing_columns(tallest, every))));
    }
};

CORVANE_TEST_MAIN(tst_column_tallest_bar_chart)
#include "tst_column_tallest_bar_chart.moc"
