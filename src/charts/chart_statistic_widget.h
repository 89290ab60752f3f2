#ifndef CHART_STATISTIC_WIDGET_H
#define CHART_STATISTIC_WIDGET_H

#include <QColor>
#include <QFont>
#include <QList>
#include <QStringList>
#include <QVector>

#include <qwt_plot.h>
#include <qwt_plot_barchart.h>

class QwtPlotGrid;

// The bars of a statistic chart: raised boxes whose colour cycles through
// fifteen of the toolkit's global colours, from dark grey to dark yellow.
class BarChartItem : public QwtPlotBarChart
{
public:
    using QwtPlotBarChart::QwtPlotBarChart;
    ~BarChartItem() override;

protected:
    // A new symbol for every bar; the bar chart deletes it after drawing.
    QwtColumnSymbol *specialSymbol(int index, const QPointF &point) const override;
    // Draws a bar as with the symbol specialSymbol() gives.
    void drawBar(QPainter *painter, int index, const QPointF &sample, const QwtColumnRect &rect) const override;
};

// A row of bars, one per bet position, on a white canvas without axis lines
// or ticks; the clients choose titles, fonts, ranges and the tick texts
// (label kinds 0 to 5, see set_samples). Used by the chance chart and by the
// main window's hot and cold charts. The plot owns its bar item, its grid and
// every scale draw installed on an axis.
class chart_statistic_widget : public QwtPlot
{
    Q_OBJECT

public:
    explicit chart_statistic_widget(QWidget *parent = nullptr);
    ~chart_statistic_widget() override;

    void set_chart_title(const QString &text, const QFont &font, const QColor &colour);
    // The value axis title, in a bold copy of the font.
    void set_axis_title(const QString &text, const QFont &font, const QColor &colour);
    void clear_y_axis_title();
    void set_axis_font(const QFont &font);
    // Value labels: 1 red, 2 blue (both in the value-label font), any other black.
    void set_y_scale_draw(int colour_kind);
    // The colour of the texts under the bars, where the plot lies on a
    // ground of its own.
    void set_x_label_colour(const QColor &colour);
    void set_x_axis_scale(int min, int max);
    // A step of 0 leaves the step to the plot.
    void set_y_axis_scale(int min, int max, int step);
    void set_y_grid_visible(bool on);
    // The texts of label kind 0; they take effect at the next set_samples.
    void set_label_list(const QStringList &labels);
    // Bar i at position i with height values[i]. The bottom labels by kind:
    // 0 the label list (positions beyond it show their number), 1 positions
    // from 1, 2 the American plein list, 3 the simple chances, 4 columns and
    // dozens, 5 the wheel series; any other kind keeps the installed labels.
    void set_samples(int label_kind, const QList<int> &values);
    // New heights for the bars shown, under the labels and axes as they are:
    // nothing needs laying out anew.
    void set_values(const QList<int> &values);
    // set_label_list(labels) and set_samples(0, values) in one, drawn alike;
    // labels that take the room of those shown are drawn without laying
    // the plot out anew.
    void set_labels_and_values(const QStringList &labels, const QList<int> &values);
    void disable_axis_ticks();

private:
    void store_samples(const QList<int> &values);
    QVector<double> m_samples;
    BarChartItem *m_bars;
    QwtPlotGrid *m_grid;
    QStringList m_labels;
    QFont m_value_label_font;
};

#endif // CHART_STATISTIC_WIDGET_H
