#ifndef CHART_STATISTIC_THROWWIDTH_WIDGET_H
#define CHART_STATISTIC_THROWWIDTH_WIDGET_H

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

#include <qwt_plot.h>

class QwtPlotBarChart;
class QwtPlotCurve;
class QwtPlotGrid;

// The throw widths of a permanence, one sample per throw, drawn as a line
// with a marker at every throw (chart form 0) or as bars (chart form 1). The
// owner decides what is shown; the plot keeps the look, the axis ranges and
// the samples. The curve draws straight from the plot's own arrays, so every
// change of them hands them to the curve again before anything can paint.
class chart_statistic_throwwidth_widget : public QwtPlot
{
public:
    explicit chart_statistic_throwwidth_widget(QWidget *parent = nullptr);
    ~chart_statistic_throwwidth_widget() override;

    // 0 line, 1 bars; takes effect at the next create_chart_items.
    void set_chart_form(int form);
    int chart_form() const { return m_chart_form; }
    bool has_chart_items() const;
    void create_chart_items(const QString &title);
    // The items go and the samples with them; the axes keep their ranges and labels.
    void remove_chart_items();
    // The left axis title in the font made bold: the caller's font itself becomes bold.
    void set_axis_title(const QString &title, QFont &font, const QColor &colour);
    // The bottom axis names throw i by labels[i], "--" past the list.
    void set_x_labels(const QStringList &labels);
    // A maximum below 10 fixes the left axis at 0 to 10.
    void set_chart_values(const QList<int> &values, int maximum);
    void add_chart_value(qint64 value);
    void set_y_grid_visible(bool on);

    const QVector<double> &x_positions() const { return m_x; }
    const QVector<double> &y_values() const { return m_y; }
    QwtPlotCurve *curve() const { return m_curve; }
    QwtPlotBarChart *bar_chart() const { return m_bar_chart; }
    const QStringList &labels() const { return m_labels; }

private:
    void hand_samples();

    QVector<double> m_y;
    QVector<double> m_x;
    QwtPlotGrid *m_grid = nullptr;
    QwtPlotCurve *m_curve = nullptr;
    QwtPlotBarChart *m_bar_chart = nullptr;
    int m_chart_form = 0;
    QStringList m_labels;
};

#endif // CHART_STATISTIC_THROWWIDTH_WIDGET_H
