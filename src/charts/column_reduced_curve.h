#ifndef COLUMN_REDUCED_CURVE_H
#define COLUMN_REDUCED_CURVE_H

#include <QColor>

#include <qwt_graphic.h>
#include <qwt_plot_curve.h>

// A line curve for series with many more points than the canvas has pixel
// columns. Drawn as a whole, a million points cost a second a picture,
// though most of them land on pixels already painted. With more points than
// columns it draws, per column, the first, lowest, highest and last point of
// the line, and each marker position only once, in the order of its last
// occurrence: the same pixels for a fraction of the work. Fewer points are
// drawn as the library draws them.
class column_reduced_curve : public QwtPlotCurve
{
public:
    using QwtPlotCurve::QwtPlotCurve;
    ~column_reduced_curve() override;

    // A line too light for its ground is drawn over a wider line of this
    // colour, and its legend mark framed in it; an invalid colour (the
    // default) draws none.
    void set_outline(const QColor &colour) { m_outline = colour; }
    QColor outline() const { return m_outline; }

    QwtGraphic legendIcon(int index, const QSizeF &size) const override;

    // Draws points from..to onto a picture that already holds the curve as
    // far as point from + 1. An edge drawn there covers the end of the line
    // before it, so that line is drawn again from one point earlier.
    void draw_appended(QPainter *painter, const QwtScaleMap &xMap, const QwtScaleMap &yMap,
                       const QRectF &canvasRect, int from, int to) const;

protected:
    void drawLines(QPainter *painter, const QwtScaleMap &xMap, const QwtScaleMap &yMap, const QRectF &canvasRect,
                   int from, int to) const override;
    void drawSymbols(QPainter *painter, const QwtSymbol &symbol, const QwtScaleMap &xMap, const QwtScaleMap &yMap,
                     const QRectF &canvasRect, int from, int to) const override;

private:
    bool crowded(const QRectF &canvasRect, int from, int to) const;
    void draw_line_points(QPainter *painter, const QwtScaleMap &xMap, const QwtScaleMap &yMap,
                          const QRectF &canvasRect, int from, int to) const;

    QColor m_outline;
    mutable int m_line_lead = 0;
};

#endif // COLUMN_REDUCED_CURVE_H
