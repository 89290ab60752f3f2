#include "charts/column_reduced_curve.h"

#include <QBitArray>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <climits>
#include <cmath>

#include <qwt_painter.h>
#include <qwt_scale_map.h>
#include <qwt_symbol.h>

column_reduced_curve::~column_reduced_curve() = default;

bool column_reduced_curve::crowded(const QRectF &canvasRect, int from, int to) const
{
    return to - from + 1 > qMax(1.0, canvasRect.width());
}

void column_reduced_curve::drawLines(QPainter *painter, const QwtScaleMap &xMap, const QwtScaleMap &yMap,
                                     const QRectF &canvasRect, int from, int to) const
{
    if (!crowded(canvasRect, from, to)) {
        QwtPlotCurve::drawLines(painter, xMap, yMap, canvasRect, from, to);
        return;
    }
    // Within one pixel column the line covers everything from its lowest to
    // its highest point; it enters at the first and leaves at the last.
    QPolygonF line;
    int column = INT_MIN;
    QPointF first, low, high, last;
    const auto flush = [&] {
        if (column != INT_MIN)
            line << first << low << high << last;
    };
    for (int i = from; i <= to; ++i) {
        const QPointF s = sample(i);
        // Whole pixels, as the library draws on a raster: the points of one
        // column then stand on one vertical line.
        const QPointF p(qRound(xMap.transform(s.x())), qRound(yMap.transform(s.y())));
        const int c = int(p.x());
        if (c != column) {
            flush();
            column = c;
            first = low = high = last = p;
            continue;
        }
        if (p.y() < low.y())
            low = p;
        if (p.y() > high.y())
            high = p;
        last = p;
    }
    flush();
    QwtPainter::drawPolyline(painter, line);
}

void column_reduced_curve::drawSymbols(QPainter *painter, const QwtSymbol &symbol, const QwtScaleMap &xMap,
                                       const QwtScaleMap &yMap, const QRectF &canvasRect, int from, int to) const
{
    if (!crowded(canvasRect, from, to)) {
        QwtPlotCurve::drawSymbols(painter, symbol, xMap, yMap, canvasRect, from, to);
        return;
    }
    // A marker drawn again at the same pixel paints over its earlier copies:
    // only the last one at each position counts, and the last ones keep
    // their order among themselves.
    const QSize reach = symbol.size() + QSize(2, 2);
    const QRect area = canvasRect.toAlignedRect().adjusted(-reach.width(), -reach.height(), reach.width(),
                                                          reach.height());
    QBitArray taken(area.width() * area.height());
    QPolygonF markers;
    for (int i = to; i >= from; --i) {
        const QPointF s = sample(i);
        const QPoint p(qRound(xMap.transform(s.x())), qRound(yMap.transform(s.y())));
        if (!area.contains(p))
            continue;
        const int bit = (p.y() - area.top()) * area.width() + (p.x() - area.left());
        if (taken.testBit(bit))
            continue;
        taken.setBit(bit);
        markers << QPointF(p);
    }
    std::reverse(markers.begin(), markers.end());
    symbol.drawSymbols(painter, markers);
}
