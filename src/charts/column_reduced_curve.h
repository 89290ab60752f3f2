#ifndef COLUMN_REDUCED_CURVE_H
#define COLUMN_REDUCED_CURVE_H

#include <QColor>
#include <QPolygonF>
#include <QtNumeric>

#include <vector>

#include <qwt_graphic.h>
#include <qwt_plot_curve.h>
#include <qwt_series_data.h>

// Points at x = 0, 1, 2, ... whose y values the curve reads by index,
// with the bounds their owner keeps up as it appends (a scan of every
// point at every redraw would cost a long series more than its drawing).
// The revision changes with every change of the points other than
// appending: a curve keeps what it made of the points across appends.
class indexed_samples : public QwtSeriesData<QPointF>
{
public:
    indexed_samples(size_t size, const QRectF &bounds, quint64 revision)
        : m_size(size)
        , m_revision(revision)
    {
        d_boundingRect = bounds;
    }

    size_t size() const override { return m_size; }
    QPointF sample(size_t i) const override { return QPointF(double(i), y_at(i)); }
    QRectF boundingRect() const override { return d_boundingRect; }
    quint64 revision() const { return m_revision; }
    virtual double y_at(size_t i) const = 0;
    // The y values of points from .. from + count - 1 into `to`.
    virtual void read_y(size_t from, size_t count, double *to) const = 0;

private:
    size_t m_size;
    quint64 m_revision;
};

// A line curve for series with many more points than the canvas has pixel
// columns. Drawn as a whole, a million points cost a second a picture,
// though most of them land on pixels already painted. With more points than
// columns it draws, per column, the first, lowest, highest and last point of
// the line, and each marker position only once, in the order of its last
// occurrence: the same pixels for a fraction of the work. Fewer points are
// drawn point by point, mapped as the library maps them.
//
// On indexed samples the curve keeps each column's first, last, lowest and
// highest value while the coup axis keeps its scale: a redraw after appends
// reads only the new points, and a change of the value axis only moves the
// four points a column. It draws their line itself, in pieces counted from
// the line's start, and its last column from the first point to the lowest
// and highest (where its line ends within them makes no picture of its
// own): a point appended within the last column's pixels changes nothing
// drawn, and a part of the line drawn alone paints what the whole draws.
class column_reduced_curve : public QwtPlotCurve
{
public:
    using QwtPlotCurve::QwtPlotCurve;
    ~column_reduced_curve() override;

    // A line too light for its ground is drawn over an edge of this colour,
    // a pixel wide beside it, and its legend mark framed in it; an invalid
    // colour (the default) draws none.
    void set_outline(const QColor &colour) { m_outline = colour; }
    QColor outline() const { return m_outline; }

    QwtGraphic legendIcon(int index, const QSizeF &size) const override;

    // For indexed samples to which points were only appended since the
    // curve was last drawn, on these maps: the pixel column from which it
    // would now draw otherwise (where its last line drawn before ended),
    // NaN when it would draw the same (also when it has no points). Minus
    // infinity when that is not known: other samples, other maps, a line
    // drawn otherwise before.
    double first_change(const QwtScaleMap &xMap, const QwtScaleMap &yMap, const QRectF &canvasRect) const;

    // Draws what a full draw paints of the curve from pixel column `left`
    // on: the pieces of line that reach those columns, as the full draw
    // draws them, so that those columns come out alike pixel for pixel;
    // columns further left may be painted too. Other samples than indexed
    // ones are drawn whole.
    void draw_from_column(QPainter *painter, const QwtScaleMap &xMap, const QwtScaleMap &yMap,
                          const QRectF &canvasRect, double left) const;

protected:
    void drawLines(QPainter *painter, const QwtScaleMap &xMap, const QwtScaleMap &yMap, const QRectF &canvasRect,
                   int from, int to) const override;
    void drawSymbols(QPainter *painter, const QwtSymbol &symbol, const QwtScaleMap &xMap, const QwtScaleMap &yMap,
                     const QRectF &canvasRect, int from, int to) const override;

private:
    bool crowded(const QRectF &canvasRect, int from, int to) const;
    void draw_line_points(QPainter *painter, const QwtScaleMap &xMap, const QwtScaleMap &yMap,
                          const QRectF &canvasRect, int from, int to) const;
    struct column_span
    {
        int column;
        int first;   // indexes of the points entering and leaving the column
        int last;
        double low;   // the smallest and largest value in it
        double high;
    };
    // Extends the spans by the points from .. to, which follow those in them.
    static void extend_columns(std::vector<column_span> *spans, const indexed_samples &data,
                               const QwtScaleMap &xMap, int from, int to);
    // The spans of points 0 .. to, kept across draws.
    const std::vector<column_span> &kept_columns(const indexed_samples &data, const QwtScaleMap &xMap, int to) const;
    QPolygonF indexed_line_points(const indexed_samples &data, const QwtScaleMap &xMap, const QwtScaleMap &yMap,
                                  int from, int to) const;
    QPolygonF indexed_point_line(const indexed_samples &data, const QwtScaleMap &xMap, const QwtScaleMap &yMap,
                                 int from, int to, bool align) const;
    void remember_end(const indexed_samples &data, const QwtScaleMap &xMap, const QwtScaleMap &yMap,
                      bool per_column, int count, double column, double top, double bottom) const;
    bool same_maps(const QwtScaleMap &xMap, const QwtScaleMap &yMap) const;

    QColor m_outline;
    // While draw_from_column draws: its column, else NaN (all of the line).
    mutable double m_from_column = qQNaN();
    // How the whole line of indexed samples was drawn last: on which maps
    // and points, per column or point by point, how many columns or points,
    // and where it ended (the last column with its top and bottom rows).
    struct drawn_end
    {
        bool known = false;
        quint64 revision = 0;
        double maps[8] = {};
        bool per_column = false;
        int count = 0;
        double column = 0.0;
        double top = 0.0;
        double bottom = 0.0;
    };
    mutable drawn_end m_end;
    // The spans of points 0 .. m_spanned - 1 on the coup axis's map then.
    mutable std::vector<column_span> m_spans;
    mutable int m_spanned = 0;
    mutable quint64 m_spans_revision = 0;
    mutable double m_spans_map[4] = {};
};

#endif // COLUMN_REDUCED_CURVE_H
