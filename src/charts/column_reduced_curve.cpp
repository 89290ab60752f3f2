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
    if (m_outline.isValid()) {
        painter->save();
        QPen wide = painter->pen();
        wide.setColor(m_outline);
        wide.setWidthF(qMax(1.0, wide.widthF()) + 2.0);
        // Flat ends: a piece of line drawn onto an earlier picture then
        // reaches no further than the whole line would.
        wide.setCapStyle(Qt::FlatCap);
        painter->setPen(wide);
        draw_line_points(painter, xMap, yMap, canvasRect, from, to);
        painter->restore();
    }
    draw_line_points(painter, xMap, yMap, canvasRect, qMax(0, from - m_line_lead), to);
}

void column_reduced_curve::draw_appended(QPainter *painter, const QwtScaleMap &xMap, const QwtScaleMap &yMap,
                                         const QRectF &canvasRect, int from, int to) const
{
    m_line_lead = m_outline.isValid() ? 1 : 0;
    drawSeries(painter, xMap, yMap, canvasRect, from, to);
    m_line_lead = 0;
}

QwtGraphic column_reduced_curve::legendIcon(int index, const QSizeF &size) const
{
    const QwtGraphic mark = QwtPlotCurve::legendIcon(index, size);
    if (!m_outline.isValid() || size.isEmpty())
        return mark;
    QwtGraphic framed;
    framed.setDefaultSize(size);
    framed.setRenderHint(QwtGraphic::RenderPensUnscaled, true);
    QPainter painter(&framed);
    const QRectF area(QPointF(0.0, 0.0), size);
    mark.render(&painter, area);
    painter.setPen(QPen(m_outline, 1.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(area.adjusted(0.5, 0.5, -0.5, -0.5));
    return framed;
}

void column_reduced_curve::draw_line_points(QPainter *painter, const QwtScaleMap &xMap, const QwtScaleMap &yMap,
                                            const QRectF &canvasRect, int from, int to) const
{
    if (!crowded(canvasRect, from, to)) {
        QwtPlotCurve::drawLines(painter, xMap, yMap, canvasRect, from, to);
        return;
    }
    if (const auto *indexed = dynamic_cast<const indexed_samples *>(data())) {
        QwtPainter::drawPolyline(painter, indexed_line_points(*indexed, xMap, yMap, from, to));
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

void column_reduced_curve::extend_columns(std::vector<column_span> *spans, const indexed_samples &data,
                                          const QwtScaleMap &xMap, int from, int to)
{
    constexpr int block = 4096;
    double y[block];
    for (int start = from; start <= to; start += block) {
        const int count = qMin(block, to - start + 1);
        data.read_y(size_t(start), size_t(count), y);
        for (int k = 0; k < count; ++k) {
            const int i = start + k;
            const double v = y[k];
            // Whole pixels, as the library draws on a raster: the points of
            // one column then stand on one vertical line.
            const int c = qRound(xMap.transform(double(i)));
            if (spans->empty() || spans->back().column != c) {
                spans->push_back(column_span{c, i, i, v, v});
                continue;
            }
            column_span &span = spans->back();
            span.low = qMin(span.low, v);
            span.high = qMax(span.high, v);
            span.last = i;
        }
    }
}

// The points of draw_line_points, found without transforming every point:
// the pixel row is monotonic in the value, so a column's lowest and highest
// pixels are those of its smallest and largest values.
QPolygonF column_reduced_curve::indexed_line_points(const indexed_samples &data, const QwtScaleMap &xMap,
                                                    const QwtScaleMap &yMap, int from, int to) const
{
    std::vector<column_span> own;
    const std::vector<column_span> *spans = &own;
    if (from == 0) {
        const double map[4] = {xMap.s1(), xMap.s2(), xMap.p1(), xMap.p2()};
        if (data.revision() != m_spans_revision || !std::equal(map, map + 4, m_spans_map) || to + 1 < m_spanned) {
            m_spans.clear();
            m_spanned = 0;
            m_spans_revision = data.revision();
            std::copy(map, map + 4, m_spans_map);
        }
        extend_columns(&m_spans, data, xMap, m_spanned, to);
        m_spanned = qMax(m_spanned, to + 1);
        spans = &m_spans;
    } else {
        extend_columns(&own, data, xMap, from, to);
    }

    QPolygonF line;
    line.reserve(int(spans->size()) * 4);
    const auto row = [&yMap](double value) { return double(qRound(yMap.transform(value))); };
    for (const column_span &span : *spans) {
        const double x = span.column;
        const double a = row(span.low);
        const double b = row(span.high);
        line << QPointF(x, row(data.y_at(size_t(span.first)))) << QPointF(x, qMin(a, b)) << QPointF(x, qMax(a, b))
             << QPointF(x, row(data.y_at(size_t(span.last))));
    }
    return line;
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
