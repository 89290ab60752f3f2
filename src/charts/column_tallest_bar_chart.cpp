/*
 * Draws a bar series in one of two ways: when there are few enough bars per pixel column it hands
 * them to the library's own draw; otherwise it walks the bars in order, groups each run of
 * consecutive bars whose x rounds to the same pixel column, and draws only the bar of that run
 * standing farthest from the baseline.
 */
#include "charts/column_tallest_bar_chart.h"

#include <QPainter>

#include <climits>
#include <cmath>

#include <qwt_scale_map.h>

column_tallest_bar_chart::~column_tallest_bar_chart() = default;

void column_tallest_bar_chart::drawSeries(QPainter *painter, const QwtScaleMap &xMap, const QwtScaleMap &yMap,
                                          const QRectF &canvasRect, int from, int to) const
{
    if (to < 0)
        to = int(dataSize()) - 1;
    if (from < 0)
        from = 0;
    if (from > to)
        return;
    // With a few bars a column the edges of the lower bars still show
    // beside the tallest; from this many on they are lost in the crowd.
    constexpr double bars_a_column = 50.0;
    // For example, a 400-pixel-wide canvas passes up to 20000 bars to the library; qMax keeps a
    // canvas of zero width from sending every series down the reduced path.
    if (to - from + 1 <= bars_a_column * qMax(1.0, canvasRect.width())) {
        QwtPlotBarChart::drawSeries(painter, xMap, yMap, canvasRect, from, to);
        return;
    }
    const QRectF bounds = data()->boundingRect();
    const QwtInterval interval(bounds.left(), bounds.right());
    const double baseline = this->baseline();
    painter->save();
    int column = INT_MIN;
    int tallest = -1;
    double height = -1.0;
    const auto draw = [&] {
        if (tallest >= 0)
            drawSample(painter, xMap, yMap, canvasRect, interval, tallest, sample(tallest));
    };
    for (int i = from; i <= to; ++i) {
        const QPointF s = sample(i);
        const int c = qRound(xMap.transform(s.x()));
        // A column ends when the rounded pixel changes, so only consecutive bars share a column;
        // the finished column's tallest bar is drawn before the state resets.
        if (c != column) {
            draw();
            column = c;
            tallest = -1;
            height = -1.0;
        }
        const double h = std::abs(s.y() - baseline);
        // The height starts at -1, so the first bar of a column is always taken; on equal heights
        // the earlier bar stays.
        if (h > height) {
            height = h;
            tallest = i;
        }
    }
    // Flushes the last column, which no later change of pixel would draw.
    draw();
    painter->restore();
}
