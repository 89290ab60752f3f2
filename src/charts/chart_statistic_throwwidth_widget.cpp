/*
 * Plots the throw widths in a Qwt plot as either a line curve or a bar chart, chosen by the form
 * set before create_chart_items. The widget keeps the points in its own x and y arrays; the curve
 * reads them straight from these arrays, so hand_samples must follow every change of them.
 * Auto-replot is off, so each public change that should show ends in an explicit replot. The owner
 * removes and recreates the item, then sets the labels and the values, in that order.
 */
#include "charts/chart_statistic_throwwidth_widget.h"

#include <QBrush>
#include <QCoreApplication>
#include <QPen>

#include <qwt_plot_barchart.h>
#include <qwt_plot_curve.h>
#include <qwt_plot_grid.h>
#include <qwt_scale_draw.h>
#include <qwt_symbol.h>
#include <qwt_text.h>

#include "charts/chart_scale_draws.h"
#include "charts/column_reduced_curve.h"
#include "charts/column_tallest_bar_chart.h"

namespace {

// Up to this many throws every one gets its tick on the bottom axis.
constexpr int ticked_throws = 30;
// A largest width below this keeps the left axis at 0 to 10.
constexpr int fixed_left_range = 10;

} // namespace

chart_statistic_throwwidth_widget::chart_statistic_throwwidth_widget(QWidget *parent) : QwtPlot(parent)
{
    // With auto-replot off, a batch of axis and item changes paints once at the explicit replot.
    setAutoReplot(false);
    setCanvasBackground(QBrush(Qt::white));
    // Start scales until values arrive: 0 to 37 widths up, 30 throws across.
    setAxisScale(QwtPlot::yLeft, 0, 37, 1);
    setAxisTitle(QwtPlot::yLeft, QCoreApplication::translate("chart_statistic_throwwidth", "Wurfweite"));
    setAxisScale(QwtPlot::xBottom, 0, 30, 1);
    strip_axis(axisScaleDraw(QwtPlot::yLeft), false);
    strip_axis(axisScaleDraw(QwtPlot::xBottom), false);

    // Both grid directions start off; only the horizontal lines can be switched on, through
    // set_y_grid_visible.
    m_grid = new QwtPlotGrid;
    m_grid->enableX(false);
    m_grid->enableY(false);
    m_grid->attach(this);
}

// The plot deletes its attached items and its scale draws.
chart_statistic_throwwidth_widget::~chart_statistic_throwwidth_widget() = default;

void chart_statistic_throwwidth_widget::set_chart_form(int form)
{
    // Takes effect only at the next create_chart_items.
    m_chart_form = form;
}

bool chart_statistic_throwwidth_widget::has_chart_items() const
{
    return m_curve || m_bar_chart;
}

void chart_statistic_throwwidth_widget::create_chart_items(const QString &title)
{
    // Deleting first means a repeated call never leaves two items attached.
    delete m_curve;
    m_curve = nullptr;
    delete m_bar_chart;
    m_bar_chart = nullptr;
    if (m_chart_form == 0) {
        m_curve = new column_reduced_curve(title);
        m_curve->setPen(QColor(255, 137, 20));
        m_curve->setSymbol(new QwtSymbol(QwtSymbol::Ellipse, QBrush(Qt::yellow),
                                         QPen(QBrush(Qt::red), 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin),
                                         QSize(5, 5)));
        m_curve->attach(this);
    } else {
        m_bar_chart = new column_tallest_bar_chart(title);
        m_bar_chart->attach(this);
    }
    // Gives the new item whatever points the arrays still hold.
    hand_samples();
    strip_axis(axisScaleDraw(QwtPlot::xBottom), true);
    strip_axis(axisScaleDraw(QwtPlot::yLeft), true);
}

void chart_statistic_throwwidth_widget::remove_chart_items()
{
    // Deleting an attached item detaches it.
    delete m_curve;
    m_curve = nullptr;
    delete m_bar_chart;
    m_bar_chart = nullptr;
    // Points are cleared with the items, so a new item starts empty.
    m_x.clear();
    m_y.clear();
    replot();
}

void chart_statistic_throwwidth_widget::set_axis_title(const QString &title, QFont &font, const QColor &colour)
{
    // Makes the caller's font bold as well, since it is taken by reference.
    font.setWeight(QFont::Bold);
    QwtText text(title);
    text.setFont(font);
    text.setColor(colour);
    setAxisTitle(QwtPlot::yLeft, text);
}

void chart_statistic_throwwidth_widget::set_x_labels(const QStringList &labels)
{
    m_labels = labels;
    // The plot deletes the scale draw it replaces.
    setAxisScaleDraw(QwtPlot::xBottom, new ChartStatisticXLDefault(m_labels, true));
    strip_axis(axisScaleDraw(QwtPlot::xBottom), true);
}

void chart_statistic_throwwidth_widget::set_chart_values(const QList<int> &values, int maximum)
{
    const int n = values.size();
    // An empty list keeps the old points and scales.
    if (n == 0) {
        replot();
        return;
    }
    m_x.resize(n);
    m_y.resize(n);
    for (int i = 0; i < n; ++i) {
        m_x[i] = i;
        m_y[i] = values.at(i);
    }
    // Autoscale only with two or more throws; a small maximum then overrides it, e.g. a maximum of
    // 7 fixes the axis to 0 to 10.
    if (n > 1)
        setAxisAutoScale(QwtPlot::yLeft);
    if (maximum < fixed_left_range)
        setAxisScale(QwtPlot::yLeft, 0, fixed_left_range, 1);
    // A single throw would get an axis from 0 to 0, which the plot cannot
    // divide; 0 to 1 keeps the throw inside the canvas.
    const int last = qMax(n - 1, 1);
    // E.g. 12 throws give 0 to 11 with a tick per throw; 45 give 0 to 44 with a step of 0, which
    // lets Qwt choose the ticks.
    setAxisScale(QwtPlot::xBottom, 0, last, n <= ticked_throws ? 1 : 0);
    // The arrays were resized, so the curve must get their current addresses.
    hand_samples();

    // A resize and back redoes the layout for the new axis labels.
    const QSize size = this->size();
    resize(size.width() + 2, size.height() + 2);
    resize(size);
    replot();
}

void chart_statistic_throwwidth_widget::add_chart_value(qint64 value)
{
    // Each appended point takes the next x position; the 30th point hands the bottom axis to
    // autoscaling.
    m_x.append(m_x.isEmpty() ? 0.0 : m_x.last() + 1.0);
    if (m_x.size() == ticked_throws)
        setAxisAutoScale(QwtPlot::xBottom);
    m_y.append(double(value));
    hand_samples();
    replot();
}

void chart_statistic_throwwidth_widget::set_y_grid_visible(bool on)
{
    m_grid->enableY(on);
    replot();
}

void chart_statistic_throwwidth_widget::hand_samples()
{
    // The curve keeps pointers into m_x and m_y, so this must run again after any change that
    // could move their storage.
    if (m_curve)
        m_curve->setRawSamples(m_x.constData(), m_y.constData(), m_y.size());
    if (m_bar_chart)
        m_bar_chart->setSamples(m_y);
}
