#include "charts/chart_statistic_player_widget.h"

#include <QBrush>
#include <QFrame>
#include <QPainter>
#include <QPen>
#include <QTimer>

#include <qwt_legend.h>
#include <qwt_legend_data.h>
#include <qwt_plot_canvas.h>
#include <qwt_plot_grid.h>
#include <qwt_point_data.h>
#include <qwt_scale_div.h>
#include <qwt_scale_draw.h>
#include <qwt_text.h>

#include "charts/chart_scale_draws.h"
#include "charts/colour_contrast.h"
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

// A slot's arrays handed to its curve without a copy, as raw samples are,
// with their bounds, which the plot keeps up as it appends: the raw samples
// would scan every point of every curve at each redraw to scale the axes.
class slot_samples : public QwtCPointerData
{
public:
    slot_samples(const QVector<double> &x, const QVector<double> &y, const QRectF &bounds)
        : QwtCPointerData(x.constData(), y.constData(), size_t(x.size()))
    {
        d_boundingRect = bounds;
    }
};

// The bounds of no point, as the library writes them.
const QRectF no_bounds(1.0, 1.0, -2.0, -2.0);

QRectF extended(const QRectF &bounds, double x, double y)
{
    if (bounds.width() < 0)
        return QRectF(x, y, 0.0, 0.0);
    const double left = qMin(bounds.left(), x);
    const double top = qMin(bounds.top(), y);
    return QRectF(QPointF(left, top), QPointF(qMax(bounds.right(), x), qMax(bounds.bottom(), y)));
}

} // namespace

chart_statistic_player_widget::chart_statistic_player_widget(QWidget *parent) : QwtPlot(parent)
{
    for (QRectF &bounds : m_bounds)
        bounds = no_bounds;
    setAutoReplot(false);
    setCanvasBackground(QBrush(Qt::white));
    setAxisScale(QwtPlot::yLeft, 0, 10, 1);
    setAxisTitle(QwtPlot::yLeft, tr("Coups"));
    setAxisScale(QwtPlot::xBottom, 0, fixed_coup_points, 1);
    setAxisAutoScale(QwtPlot::yLeft);
    // Numbers without the locale and whole ones in full: the library's own
    // labels write a credit of 1,500,000 as "1,5e+06" under a German locale.
    setAxisScaleDraw(QwtPlot::xBottom, new ChartStatisticNoYColor);
    setAxisScaleDraw(QwtPlot::yLeft, new ChartStatisticNoYColor);
    strip_axis(axisScaleDraw(QwtPlot::xBottom), false);
    strip_axis(axisScaleDraw(QwtPlot::yLeft), false);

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

void chart_statistic_player_widget::request_replot(bool full)
{
    m_full_replot = m_full_replot || full;
    if (m_replot_pending)
        return;
    m_replot_pending = true;
    QTimer::singleShot(0, this, &chart_statistic_player_widget::replot_now);
}

void chart_statistic_player_widget::replot_now()
{
    m_replot_pending = false;
    ++m_replots;
    if (!m_full_replot && paint_appended_points())
        return;
    ++m_full_replots;
    m_full_replot = false;
    replot();
    for (int slot = 0; slot < players * kinds; ++slot)
        m_drawn[slot] = m_x[slot].size();
}

// Onto the canvas's stored picture, which then shows as a full redraw
// would have painted it; false when the axes change and everything must be
// drawn anew.
bool chart_statistic_player_widget::paint_appended_points()
{
    auto *plot_canvas = qobject_cast<QwtPlotCanvas *>(canvas());
    if (!plot_canvas || !plot_canvas->isVisible() || !plot_canvas->backingStore()
        || plot_canvas->backingStore()->size() != plot_canvas->size() * plot_canvas->devicePixelRatioF())
        return false;
    const QwtScaleDiv bottom = axisScaleDiv(QwtPlot::xBottom);
    const QwtScaleDiv left = axisScaleDiv(QwtPlot::yLeft);
    updateAxes();
    if (axisScaleDiv(QwtPlot::xBottom) != bottom || axisScaleDiv(QwtPlot::yLeft) != left)
        return false;

    // Onto the stored picture, as the plot draws its items, then shown
    // once for all curves.
    QPainter painter(const_cast<QPixmap *>(plot_canvas->backingStore()));
    const QRect area = plot_canvas->contentsRect();
    const QwtScaleMap x_map = canvasMap(QwtPlot::xBottom);
    const QwtScaleMap y_map = canvasMap(QwtPlot::yLeft);
    for (int slot = 0; slot < players * kinds; ++slot) {
        const int points = m_x[slot].size();
        // From the last line drawn on: the joint at the last point drawn is
        // then painted as in one line, where an open line's end is not.
        if (m_curves[slot] && points > m_drawn[slot]) {
            painter.setRenderHint(QPainter::Antialiasing,
                                  m_curves[slot]->testRenderHint(QwtPlotItem::RenderAntialiased));
            static_cast<const column_reduced_curve *>(m_curves[slot])
                ->draw_appended(&painter, x_map, y_map, area, qMax(0, m_drawn[slot] - 2), points - 1);
        }
        m_drawn[slot] = points;
    }
    painter.end();
    plot_canvas->update();
    return true;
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
    m_full_replot = true;
}

void chart_statistic_player_widget::set_axis_font(const QFont &font)
{
    // Setting an equal font still lays the axes out anew, and the per-coup
    // update sets it every time. The axis's own font differs from the one
    // given in what it takes from its parent: the font given is kept.
    if (m_axis_font_set && font == m_axis_font && font.resolve() == m_axis_font.resolve())
        return;
    m_axis_font = font;
    m_axis_font_set = true;
    setAxisFont(QwtPlot::xBottom, font);
    setAxisFont(QwtPlot::yLeft, font);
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
        m_full_replot = true;
        return;
    }
    auto *legend = new QwtLegend;
    legend->setFrameStyle(QFrame::Box | QFrame::Raised);
    legend->setDefaultItemMode(QwtLegendData::ReadOnly);
    insertLegend(legend, QwtPlot::TopLegend);
    m_legend = legend;
    m_full_replot = true;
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
    // The players' colours are fixed; a light one gets a dark edge on the
    // white canvas (in whole 8-bit channels, as the canvas holds it).
    const QColor colour = curve_colour(player, kind);
    if (colour_contrast::ratio(colour, canvasBackground().color()) < colour_contrast::mark_contrast)
        curve->set_outline(QColor(colour.darker(300).rgb()));
    curve->setPen(QPen(colour));
    m_curves[slot] = curve;
    m_drawn[slot] = 0;
    m_full_replot = true;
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
    m_bounds[slot] = no_bounds;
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
    m_bounds[slot] = extended(m_bounds[slot], x.last(), m_y[slot].last());
    hand_samples(slot);
    request_replot(false);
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
    QRectF &bounds = m_bounds[slot];
    for (const qlonglong value : values) {
        x.append(++position);
        y.append(double(value));
        bounds = extended(bounds, position, y.last());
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
    m_full_replot = true;
    strip_axis(axisScaleDraw(QwtPlot::xBottom), true);
    strip_axis(axisScaleDraw(QwtPlot::yLeft), true);
}

void chart_statistic_player_widget::hand_samples(int slot)
{
    if (m_curves[slot])
        m_curves[slot]->setData(new slot_samples(m_x[slot], m_y[slot], m_bounds[slot]));
}
