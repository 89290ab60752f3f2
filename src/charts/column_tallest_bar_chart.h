#ifndef COLUMN_TALLEST_BAR_CHART_H
#define COLUMN_TALLEST_BAR_CHART_H

#include <qwt_plot_barchart.h>

// A bar chart in the library's look for series with many more bars than the
// canvas has pixel columns: bars standing from one baseline, the tallest of
// those whose middle falls into a column covers the others, so only it is
// drawn. Fewer bars are drawn as the library draws them.
class column_tallest_bar_chart : public QwtPlotBarChart
{
public:
    using QwtPlotBarChart::QwtPlotBarChart;
    ~column_tallest_bar_chart() override;

    void drawSeries(QPainter *painter, const QwtScaleMap &xMap, const QwtScaleMap &yMap, const QRectF &canvasRect,
                    int from, int to) const override;
};

#endif // COLUMN_TALLEST_BAR_CHART_H
