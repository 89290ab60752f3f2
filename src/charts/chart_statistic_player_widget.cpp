#include "charts/chart_statistic_player_widget.h"

#include <QBrush>
#include <QFrame>
#include <QPen>
#include <QTimer>

#include <qwt_legend.h>
#include <qwt_legend_data.h>
#include <qwt_plot_grid.h>
#include <qwt_scale_draw.h>
#include <qwt_text.h>

#include "charts/chart_scale_draws.h"
#include "charts/column_reduced_curve.h"

namespace {

// From this many points of a curve on the coup axis scales itself.
constexpr int fixed_coup_points = 30;

const char *const title_prefixes[chart_statistic_player_widget::players] = {
    QT_TRANSLATE_NOOP("chart_statistic_player_widget", "Spieler 1-"),
    QT_TRANSLATE_NOOP("chart_statistic_player_widget", "Spieler 2-"),
    QT_TRANSLATE_NOOP("chart_statistic_player_widget", "Spieler 3-"),
    QT_TRANSLATE_NOOP("chart_statistic_player_widget", "Spieler 4-"),
};

const QColor base_colours[chart_statistic_player_widget::players] = {
    QColor(255, 137, 20), QColor(201, 218, 255), QColor(81, 252, 255), QColor(96, 141, 255)};

constexpr int stake_green_offset = 100;

} // namespace

chart_statistic_player_widget::chart_statistic_player_widget(QWidget *parent) : QwtPlot(parent)
{
    setAutoReplot(false);
    setCanvasBackground(QBrush(Qt::white));
    setAxisScale(QwtPlot::yLeft, 0, 10, 1);
    setAxisTitle(QwtPlot::yLeft, QStringLiteral("Coups"));
    setAxisScale(QwtPlot::xBottom, 0, fixed_coup_points, 1);
    setAxisAutoScale(QwtPlot::yLeft);
    // Numbers without the locale and whole ones in full: the library's own
    // labels write a credit of 1,500,000 as "1,5e+06" under a German locale.
    setAxisScaleDraw(QwtPlot::xBottom, new ChartStatisticNoYColor);
    setAxisScaleDraw(QwtPlot::yLeft, new ChartStatisticNoYColor);
    show_axis_parts(QwtPlot::xBottom, false);
    show_axis_parts(QwtPlot::yLeft, false);

    m_grid = new QwtPlotGrid;
    m_grid->enableX(false);
    m_grid->enableY(false);
    m_grid->attach(this);

    set_legend_visible(true);
}

// The plot deletes its attached items, its scale draws and its legend.
chart_statistic_player_widget::~chart_statistic_player_widget() = default;

int chart_statistic_player_widget::slot_of(int player, int kind)
{
    if (player < 0 || player >= players || kind < 0 || kind >= kinds)
        return -1;
    return player * kinds + kind;
}

QColor chart_statistic_player_widget::curve_colour(int player, int kind)
{
    if (slot_of(player, kind) < 0)
        return {};
    QColor colour = base_colours[player];
    if (kind == 2)
        colour.setGreen(colour.green() - stake_green_offset);
    return colour;
}

void chart_statistic_player_widget::show_axis_parts(int axis, bool labels)
{
    QwtScaleDraw *draw = axisScaleDraw(axis);
    draw->enableComponent(QwtAbstractScaleDraw::Labels, labels);
    draw->enableComponent(QwtAbstractScaleDraw::Ticks, false);
    draw->enableComponent(QwtAbstractScaleDraw::Backbone, false);
}

void chart_statistic_player_widget::request_replot()
{
    if (m_replot_pending)
        return;
    m_replot_pending = true;
    QTimer::singleShot(0, this, &chart_statistic_player_widget::replot_now);
}

void chart_statistic_player_widget::replot_now()
{
    m_replot_pending = false;
    ++m_replots;
    replot();
}

void chart_statistic_player_widget::set_y_grid_visible(bool on)
{
    m_grid->enableY(on);
    request_replot();
}

void chart_statistic_player_widget::set_axis_title(const QString &text, const QFont &font, const QColor &colour)
{
    QFont bold = font;
    bold.setWeight(QFont::Bold);
    QwtText title(text);
    title.setFont(bold);
    title.setColor(colour);
    setAxisTitle(QwtPlot::yLeft, title);
    if (m_legend)
        m_legend->setFont(bold);
}

void chart_statistic_player_widget::set_axis_font(const QFont &font)
{
    // Setting an equal font still lays the axes out anew; the per-coup
    // update sets it every time.
    bool changed = false;
    for (const int axis : {int(QwtPlot::xBottom), int(QwtPlot::yLeft)}) {
        if (axisFont(axis) != font) {
            setAxisFont(axis, font);
            changed = true;
        }
    }
    if (changed)
        request_replot();
}

bool chart_statistic_player_widget::has_curve(int player, int kind) const
{
    return curve(player, kind) != nullptr;
}

QwtPlotCurve *chart_statistic_player_widget::curve(int player, int kind) const
{
    const int slot = slot_of(player, kind);
    return slot < 0 ? nullptr : m_curves[slot];
}

QVector<double> chart_statistic_player_widget::x_values(int player, int kind) const
{
    const int slot = slot_of(player, kind);
    return slot < 0 ? QVector<double>() : m_x[slot];
}

QVector<double> chart_statistic_player_widget::y_values(int player, int kind) const
{
    const int slot = slot_of(player, kind);
    return slot < 0 ? QVector<double>() : m_y[slot];
}

void chart_statistic_player_widget::set_legend_visible(bool on)
{
    if (!on) {
        insertLegend(nullptr);   // deletes the one shown
        m_legend = nullptr;
        return;
    }
    auto *legend = new QwtLegend;
    legend->setFrameStyle(QFrame::Box | QFrame::Raised);
    legend->setDefaultItemMode(QwtLegendData::ReadOnly);
    insertLegend(legend, QwtPlot::TopLegend);
    m_legend = legend;
}

void chart_statistic_player_widget::create_curve(int player, const QString &title, int kind)
{
    const int slot = slot_of(player, kind);
    if (slot < 0)
        return;
    delete m_curves[slot];   // deleting an attached item detaches it
    // Drawn per pixel column once a curve holds more points than the canvas
    // has columns: a long game keeps its redraw short.
    auto *curve = new column_reduced_curve(QString());
    curve->attach(this);
    curve->setTitle(tr(title_prefixes[player]) + title);
    curve->setPen(QPen(curve_colour(player, kind)));
    m_curves[slot] = curve;
    hand_samples(slot);
    enable_axis_labels();
}

void chart_statistic_player_widget::remove_curve(int player, int kind)
{
    const int slot = slot_of(player, kind);
    if (slot < 0 || !m_curves[slot])
        return;
    delete m_curves[slot];
    m_curves[slot] = nullptr;
    m_x[slot].clear();
    m_y[slot].clear();
    request_replot();
}

void chart_statistic_player_widget::add_curve_value(int player, int kind, qlonglong value)
{
    const int slot = slot_of(player, kind);
    if (slot < 0 || !m_curves[slot])
        return;
    QVector<double> &x = m_x[slot];
    x.append(x.isEmpty() ? 0.0 : x.last() + 1.0);
    if (x.size() == fixed_coup_points)
        setAxisAutoScale(QwtPlot::xBottom);
    m_y[slot].append(double(value));
    hand_samples(slot);
    request_replot();
}

void chart_statistic_player_widget::set_curve_values(int player, int kind, const QList<qlonglong> &values)
{
    const int slot = slot_of(player, kind);
    if (slot < 0 || !m_curves[slot] || m_x[slot].isEmpty())
        return;
    QVector<double> &x = m_x[slot];
    QVector<double> &y = m_y[slot];
    x.reserve(x.size() + values.size());
    y.reserve(y.size() + values.size());
    double position = x.last();
    for (const qlonglong value : values) {
        x.append(++position);
        y.append(double(value));
    }
    if (x.size() >= fixed_coup_points)
        setAxisAutoScale(QwtPlot::xBottom);
    hand_samples(slot);

    // A resize and back redoes the layout for the new axis labels.
    const QSize size = this->size();
    resize(size.width() + 1, size.height() + 1);
    resize(size);
    request_replot();
}

void chart_statistic_player_widget::enable_axis_labels()
{
    show_axis_parts(QwtPlot::xBottom, true);
    show_axis_parts(QwtPlot::yLeft, true);
}

void chart_statistic_player_widget::hand_samples(int slot)
{
    if (m_curves[slot])
        m_curves[slot]->setRawSamples(m_x[slot].constData(), m_y[slot].constData(), m_x[slot].size());
}
