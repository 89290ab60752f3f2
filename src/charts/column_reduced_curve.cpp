#include "charts/column_reduced_curve.h"

#include <QBitArray>
#include <QPainter>
#include <QPolygonF>
#include <QtNumeric>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>

#include <qwt_painter.h>
#include <qwt_scale_map.h>
#include <qwt_symbol.h>

namespace {

// A long line is drawn in pieces of this many segments, counted from its
// first point, as the library draws its own (a polyline of thousands of
// wide segments costs a raster far more in one piece). Where two pieces
// meet there is no join: a part of the line drawn alone starts where a
// piece starts, and its pieces meet where those of the whole line meet.
constexpr int piece_segments = 12;
// A part starts at a column's first point: pieces hold whole columns.
static_assert(piece_segments % 4 == 0, "four points a column");

void draw_in_pieces(QPainter *painter, const QPolygonF &line)
{
    const int points = line.size();
    if (points == 0)
        return;
    for (int i = 0; i == 0 || i + 1 < points; i += piece_segments)
        painter->drawPolyline(line.constData() + i, qMin(piece_segments + 1, points - i));
}

// Whether the painter puts each logical pixel on one pixel of the device:
// no scaling (as the toolkit scales for a high-density screen) and a shift
// by whole pixels.
bool pixel_for_pixel(const QPainter *painter)
{
    const QTransform device = painter->deviceTransform();
    return device.type() <= QTransform::TxTranslate && device.dx() == qRound(device.dx())
           && device.dy() == qRound(device.dy());
}

// The edge on whole pixels: the raster draws a column's run from its top
// to its bottom and the step to the next column's first point in the
// column, so one rectangle a column covers both, with the columns beside
// it and a row beyond each end; a step down gets one row more below its
// end, where the raster sets a pixel past the point if the line turns up
// there.
void fill_pixel_columns(QPainter *painter, const QPolygonF &line, const QColor &colour)
{
    for (int i = 0; i < line.size(); i += 4) {
        const int x = int(line.at(i).x());
        int top = int(line.at(i + 1).y()) - 1;
        int bottom = int(line.at(i + 2).y()) + 1;
        if (i + 4 < line.size()) {
            const int last = int(line.at(i + 3).y());
            const int next = int(line.at(i + 4).y());
            top = qMin(top, next - 1);
            bottom = qMax(bottom, next > last ? next + 2 : next + 1);
        }
        painter->fillRect(QRect(QPoint(x - 1, top), QPoint(x + 1, bottom)), colour);
    }
}

// The edge where a logical pixel is not a pixel of the device: the line
// then lies centred on its points wherever they land, and so does its
// edge, in logical coordinates: a rectangle around each column's run and
// the hull of the squares around the two ends of each step to the next
// column, reaching half the width of the pen this edge replaces (three
// pixels) beyond the line on every side. That holds every point the pen
// painted, and nothing further than a square's corner.
void fill_scaled_columns(QPainter *painter, const QPolygonF &line, const QColor &colour)
{
    constexpr double r = 1.5;
    painter->save();
    painter->setPen(Qt::NoPen);
    painter->setBrush(colour);
    for (int i = 0; i < line.size(); i += 4) {
        const double x = line.at(i).x();
        const double top = line.at(i + 1).y();
        const double bottom = line.at(i + 2).y();
        painter->fillRect(QRectF(x - r, top - r, 2 * r, bottom - top + 2 * r), colour);
        if (i + 4 >= line.size())
            break;
        const QPointF a = line.at(i + 3);
        const QPointF b = line.at(i + 4);
        // A level step lies within the two columns' rectangles.
        if (a.y() == b.y())
            continue;
        // Corners of the squares on the side the step leaves from and the
        // side it goes to, in turn around the hull.
        const double u = b.y() > a.y() ? r : -r;
        const QPointF hull[6] = {a + QPointF(-r, -u), a + QPointF(r, -u), b + QPointF(r, -u),
                                 b + QPointF(r, u),   b + QPointF(-r, u), a + QPointF(-r, u)};
        painter->drawConvexPolygon(hull, 6);
    }
    painter->restore();
}

// The edge of a thin line drawn per pixel column (first, top, bottom and
// last point of each column, on whole pixels), filled under it: a pen two
// pixels wider takes the raster's full stroker for every piece of the
// zig-zag, several times the cost of the line itself, where a rectangle is
// one short span a row. False, and nothing drawn, for a wider pen or
// columns that do not follow one another.
bool fill_column_edge(QPainter *painter, const QPolygonF &line, const QColor &colour)
{
    if (painter->pen().widthF() > 1.0)
        return false;
    for (int i = 4; i < line.size(); i += 4) {
        if (qAbs(line.at(i).x() - line.at(i - 4).x()) != 1.0)
            return false;
    }
    if (pixel_for_pixel(painter))
        fill_pixel_columns(painter, line, colour);
    else
        fill_scaled_columns(painter, line, colour);
    return true;
}

// Hands `take` the index and value of each point from .. to, read in blocks.
template <typename Take>
void read_values(const indexed_samples &data, int from, int to, Take take)
{
    constexpr int block = 4096;
    double y[block];
    for (int start = from; start <= to; start += block) {
        const int count = qMin(block, to - start + 1);
        data.read_y(size_t(start), size_t(count), y);
        for (int k = 0; k < count; ++k)
            take(start + k, y[k]);
    }
}

} // namespace

column_reduced_curve::~column_reduced_curve() = default;

bool column_reduced_curve::crowded(const QRectF &canvasRect, int from, int to) const
{
    return to - from + 1 > qMax(1.0, canvasRect.width());
}

void column_reduced_curve::drawLines(QPainter *painter, const QwtScaleMap &xMap, const QwtScaleMap &yMap,
                                     const QRectF &canvasRect, int from, int to) const
{
    const auto *indexed = dynamic_cast<const indexed_samples *>(data());
    const bool per_column = crowded(canvasRect, from, to);
    QPolygonF line;
    if (indexed)
        line = per_column ? indexed_line_points(*indexed, xMap, yMap, from, to)
                          : indexed_point_line(*indexed, xMap, yMap, from, to, QwtPainter::roundingAlignment(painter));
    const auto draw = [&] {
        if (indexed)
            draw_in_pieces(painter, line);
        else
            draw_line_points(painter, xMap, yMap, canvasRect, from, to);
    };
    // The edge goes under the whole line: drawn with each piece, it would
    // cover the line of the pieces before it in the same columns. A line
    // drawn point by point runs at any slope and keeps the wider pen; it
    // has fewer pieces than the canvas has pixel columns.
    if (m_outline.isValid() && !(indexed && per_column && fill_column_edge(painter, line, m_outline))) {
        painter->save();
        QPen wide = painter->pen();
        wide.setColor(m_outline);
        wide.setWidthF(qMax(1.0, wide.widthF()) + 2.0);
        // Flat ends: the edge reaches no further than the line.
        wide.setCapStyle(Qt::FlatCap);
        painter->setPen(wide);
        draw();
        painter->restore();
    }
    draw();
}

void column_reduced_curve::draw_from_column(QPainter *painter, const QwtScaleMap &xMap, const QwtScaleMap &yMap,
                                            const QRectF &canvasRect, double left) const
{
    m_from_column = left;
    draw(painter, xMap, yMap, canvasRect);
    m_from_column = qQNaN();
}

namespace {

std::array<double, 8> values_of(const QwtScaleMap &xMap, const QwtScaleMap &yMap)
{
    return {xMap.s1(), xMap.s2(), xMap.p1(), xMap.p2(), yMap.s1(), yMap.s2(), yMap.p1(), yMap.p2()};
}

} // namespace

bool column_reduced_curve::same_maps(const QwtScaleMap &xMap, const QwtScaleMap &yMap) const
{
    const std::array<double, 8> maps = values_of(xMap, yMap);
    return std::equal(maps.cbegin(), maps.cend(), m_end.maps);
}

void column_reduced_curve::remember_end(const indexed_samples &data, const QwtScaleMap &xMap,
                                        const QwtScaleMap &yMap, bool per_column, int count, double column,
                                        double top, double bottom) const
{
    const std::array<double, 8> maps = values_of(xMap, yMap);
    m_end.known = true;
    m_end.revision = data.revision();
    std::copy(maps.cbegin(), maps.cend(), m_end.maps);
    m_end.per_column = per_column;
    m_end.count = count;
    m_end.column = column;
    m_end.top = top;
    m_end.bottom = bottom;
}

double column_reduced_curve::first_change(const QwtScaleMap &xMap, const QwtScaleMap &yMap,
                                          const QRectF &canvasRect) const
{
    const auto *indexed = dynamic_cast<const indexed_samples *>(data());
    const int points = int(dataSize());
    if (indexed && points == 0)
        return qQNaN();   // draws nothing
    if (!indexed || !m_end.known || m_end.revision != indexed->revision() || !same_maps(xMap, yMap))
        return -qInf();
    const bool per_column = crowded(canvasRect, 0, points - 1);
    if (per_column != m_end.per_column)
        return -qInf();
    if (!per_column) {
        if (points < m_end.count)
            return -qInf();
        return points == m_end.count ? qQNaN() : m_end.column;
    }
    const std::vector<column_span> &spans = kept_columns(*indexed, xMap, points - 1);
    if (int(spans.size()) < m_end.count)
        return -qInf();
    const column_span &end = spans.back();
    const double a = qRound(yMap.transform(end.low));
    const double b = qRound(yMap.transform(end.high));
    if (int(spans.size()) == m_end.count && end.column == m_end.column && qMin(a, b) == m_end.top
        && qMax(a, b) == m_end.bottom)
        return qQNaN();
    return m_end.column;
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
    read_values(data, from, to, [spans, &xMap](int i, double v) {
        // Whole pixels, as the library draws on a raster: the points of
        // one column then stand on one vertical line.
        const int c = qRound(xMap.transform(double(i)));
        if (spans->empty() || spans->back().column != c) {
            spans->push_back(column_span{c, i, i, v, v});
            return;
        }
        column_span &span = spans->back();
        span.low = qMin(span.low, v);
        span.high = qMax(span.high, v);
        span.last = i;
    });
}

const std::vector<column_reduced_curve::column_span> &
column_reduced_curve::kept_columns(const indexed_samples &data, const QwtScaleMap &xMap, int to) const
{
    const double map[4] = {xMap.s1(), xMap.s2(), xMap.p1(), xMap.p2()};
    if (data.revision() != m_spans_revision || !std::equal(map, map + 4, m_spans_map) || to + 1 < m_spanned) {
        m_spans.clear();
        m_spanned = 0;
        m_spans_revision = data.revision();
        std::copy(map, map + 4, m_spans_map);
    }
    extend_columns(&m_spans, data, xMap, m_spanned, to);
    m_spanned = qMax(m_spanned, to + 1);
    return m_spans;
}

// The points of draw_line_points, found without transforming every point:
// the pixel row is monotonic in the value, so a column's lowest and highest
// pixels are those of its smallest and largest values. The line's last
// column ends at its lowest or highest pixel: where the line ends between
// them draws nothing the column's line does not. While draw_from_column
// draws, only the part of the line that reaches its column (from the last
// point before it), started where a piece of the whole line starts.
QPolygonF column_reduced_curve::indexed_line_points(const indexed_samples &data, const QwtScaleMap &xMap,
                                                    const QwtScaleMap &yMap, int from, int to) const
{
    std::vector<column_span> own;
    const bool whole = from == 0 && to == int(data.size()) - 1;
    const std::vector<column_span> &spans = from == 0 ? kept_columns(data, xMap, to) : own;
    if (from != 0)
        extend_columns(&own, data, xMap, from, to);

    auto first = spans.cbegin();
    if (!qIsNaN(m_from_column) && whole) {
        const auto reaching = std::lower_bound(
            spans.cbegin(), spans.cend(), m_from_column,
            [](const column_span &span, double column) { return span.column < column; });
        int point = qMax(0, int(reaching - spans.cbegin()) * 4 - 1);
        point -= point % piece_segments;
        first += point / 4;
    }
    QPolygonF line;
    line.reserve(int(spans.cend() - first) * 4);
    const auto row = [&yMap](double value) { return double(qRound(yMap.transform(value))); };
    double top = 0.0;
    double bottom = 0.0;
    for (auto it = first; it != spans.cend(); ++it) {
        const column_span &span = *it;
        const double x = span.column;
        const double a = row(span.low);
        const double b = row(span.high);
        top = qMin(a, b);
        bottom = qMax(a, b);
        line << QPointF(x, row(data.y_at(size_t(span.first)))) << QPointF(x, top) << QPointF(x, bottom);
        if (it + 1 != spans.cend())
            line << QPointF(x, row(data.y_at(size_t(span.last))));
    }
    if (whole && !spans.empty())
        remember_end(data, xMap, yMap, true, int(spans.size()), spans.back().column, top, bottom);
    return line;
}

// Fewer points than columns, mapped as the library maps them: to whole
// pixels where it draws on a raster.
QPolygonF column_reduced_curve::indexed_point_line(const indexed_samples &data, const QwtScaleMap &xMap,
                                                   const QwtScaleMap &yMap, int from, int to, bool align) const
{
    const bool whole = from == 0 && to == int(data.size()) - 1;
    int first = from;
    if (!qIsNaN(m_from_column) && whole) {
        // The coup axis runs left to right: the last point before the column.
        int reaching = 0;
        while (reaching <= to && xMap.transform(double(reaching)) < m_from_column)
            ++reaching;
        first = qMax(0, reaching - 1);
        first -= first % piece_segments;
    }
    QPolygonF line;
    if (first > to)
        return line;
    line.reserve(to - first + 1);
    read_values(data, first, to, [&](int i, double v) {
        QPointF point(xMap.transform(double(i)), yMap.transform(v));
        if (align)
            point = QPointF(qRound(point.x()), qRound(point.y()));
        line << point;
    });
    if (whole)
        remember_end(data, xMap, yMap, false, to + 1, line.last().x(), 0.0, 0.0);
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
