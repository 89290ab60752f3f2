#ifndef COLUMN_REDUCED_CURVE_H
#define COLUMN_REDUCED_CURVE_H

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

protected:
    void drawLines(QPainter *painter, const QwtScaleMap &xMap, const QwtScaleMap &yMap, const QRectF &canvasRect,
                   int from, int to) const override;
    void drawSymbols(QPainter *painter, const QwtSymbol &symbol, const QwtScaleMap &xMap, const QwtScaleMap &yMap,
                     const QRectF &canvasRect, int from, int to) const override;

private:
    bool crowded(const QRectF &canvasRect, int from, int to) const;
};

#endif // COLUMN_REDUCED_CURVE_H
