#include "charts/chart_statistic_player_widget.h"

#include <QBrush>
#include <QFrame>
#include <QPainter>
#include <QPen>
#include <QPixmap>
#include <QtMath>
#include <QtNumeric>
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

// A slot's points as its curve reads them: the slot's own values, then its
// series, both without a copy.
class slot_samples : public indexed_samples
{
public:
    slot_samples(const QVector<double> &own, const chart_statistic_player_widget::series_view &series,
                 const QRectF &bounds, quint64 revision)
        : indexed_samples(size_t(own.size()) + size_t(series.size()), bounds, revision)
        , m_own(own.constData())
        , m_own_size(own.size())
        , m_series(series)
    {
    }

    double y_at(size_t i) const override
    {
        const int k = int(i);
        return k < m_own_size ? m_own[k] : double(m_series.at(k - m_own_size));
    }

    void read_y(size_t from, size_t count, double *to) const override
    {
        int i = int(from);
        const int end = int(from + count);
        for (; i < end && i < m_own_size; ++i)
            *to++ = m_own[i];
        if (i < end)
            m_series.for_each(i - m_own_size, end - m_own_size, [&to](qint64 v) { *to++ = double(v); });
    }

private:
    const double *m_own;
    int m_own_size;
    const chart_statistic_player_widget::series_view &m_series;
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
}

// Onto the canvas's stored picture, which then shows as a full redraw
// would have painted it; false when the axes change and everything must be
// drawn anew.
//
// The pixel columns where a curve's line changed are painted anew as a full
// redraw paints them: the ground, then every item in the plot's order, each
// curve with its edge under its line. An appended piece's edge painted over
// what is there would cover the lines of earlier points and of other curves
// in the same columns. A point that falls within the pixels its curve's
// last column already covers changes nothing, and most do in a long game.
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

    const QRect area = plot_canvas->contentsRect();
    QwtScaleMap maps[QwtPlot::axisCnt];
    for (int axis = 0; axis < QwtPlot::axisCnt; ++axis)
        maps[axis] = canvasMap(axis);
    // From where a line changed to its last point.
    double first_column = qInf();
    double last_column = -qInf();
    for (int slot = 0; slot < players * kinds; ++slot) {
        const auto *curve = static_cast<const column_reduced_curve *>(m_curves[slot]);
        if (!curve)
            continue;
        const double changed = curve->first_change(maps[curve->xAxis()], maps[curve->yAxis()], area);
        if (qIsNaN(changed))
            continue;
        if (qIsInf(changed))
            return false;
        first_column = qMin(first_column, changed);
        last_column = qMax(last_column, maps[curve->xAxis()].transform(point_count(slot) - 1));
    }
    if (qIsInf(first_column))
        return true;
    // The edge of a line, three pixels wide, reaches this far beside its
    // points; a join changes with the piece of line after it.
    constexpr int reach = 2;
    const QRect columns = QRect(QPoint(qFloor(first_column) - reach, area.top()),
                                QPoint(qCeil(last_column) + reach, area.bottom())) & area;
    if (columns.isEmpty())
        return true;

    // Clipped to the columns, the raster paints in them what it paints
    // there unclipped; the pieces of line reaching them are drawn whole.
    QPainter painter(const_cast<QPixmap *>(plot_canvas->backingStore()));
    painter.setClipRect(columns);
    painter.fillRect(columns, canvasBackground());
    for (QwtPlotItem *item : itemList()) {
        if (!item->isVisible())
            continue;
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing, item->testRenderHint(QwtPlotItem::RenderAntialiased));
        if (const auto *curve = dynamic_cast<const column_reduced_curve *>(item))
            curve->draw_from_column(&painter, maps[item->xAxis()], maps[item->yAxis()], area, columns.left() - reach);
        else
            item->draw(&painter, maps[item->xAxis()], maps[item->yAxis()], area);
        painter.restore();
    }
    painter.end();
    plot_canvas->update(columns);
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
    QVector<double> x;
    if (slot >= 0) {
        x.reserve(point_count(slot));
        for (int i = 0; i < point_count(slot); ++i)
            x.append(i);
    }
    return x;
}

QVector<double> chart_statistic_player_widget::y_values(int player, int kind) const
{
    const int slot = slot_of(player, kind);
    if (slot < 0)
        return {};
    QVector<double> y = m_y[slot];
    y.reserve(point_count(slot));
    m_series[slot].for_each(0, m_series[slot].size(), [&y](qint64 v) { y.append(double(v)); });
    return y;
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
    m_y[slot].clear();
    m_series[slot] = series_view();
    m_revisions[slot] = ++m_revision;
    m_bounds[slot] = no_bounds;
    request_replot();
}

void chart_statistic_player_widget::add_curve_value(int player, int kind, qlonglong value)
{
    const int slot = slot_of(player, kind);
    if (slot < 0 || !m_curves[slot])
        return;
    take_over_series(slot);
    QVector<double> &y = m_y[slot];
    y.append(double(value));
    if (y.size() == fixed_coup_points)
        setAxisAutoScale(QwtPlot::xBottom);
    m_bounds[slot] = extended(m_bounds[slot], y.size() - 1, y.last());
    hand_samples(slot);
    request_replot(false);
}

void chart_statistic_player_widget::set_curve_values(int player, int kind, const QList<qlonglong> &values)
{
    const int slot = slot_of(player, kind);
    if (slot < 0 || !m_curves[slot] || m_y[slot].isEmpty() || values.isEmpty())
        return;
    take_over_series(slot);
    QVector<double> &y = m_y[slot];
    const int first = y.size();
    y.reserve(first + values.size());
    for (const qlonglong value : values)
        y.append(double(value));
    extend_bounds(slot, first);
    if (y.size() >= fixed_coup_points)
        setAxisAutoScale(QwtPlot::xBottom);
    hand_samples(slot);

    // The layout for the new axis labels, as a resize would make it.
    updateLayout();
    request_replot();
}

void chart_statistic_player_widget::set_curve_series(int player, int kind, const series_view &series)
{
    const int slot = slot_of(player, kind);
    if (slot < 0 || !m_curves[slot] || m_y[slot].isEmpty())
        return;
    bool full = true;
    if (series.extends(m_series[slot])) {
        if (series.size() == m_series[slot].size())
            return;
        const int first = point_count(slot);
        full = m_series[slot].isEmpty();
        m_series[slot] = series;
        extend_bounds(slot, first);
    } else {
        m_series[slot] = series;
        m_revisions[slot] = ++m_revision;
        m_bounds[slot] = no_bounds;
        extend_bounds(slot, 0);
    }
    if (point_count(slot) >= fixed_coup_points)
        setAxisAutoScale(QwtPlot::xBottom);
    hand_samples(slot);
    if (!full) {
        request_replot(false);
        return;
    }
    // The layout for the new axis labels, as a resize would make it.
    updateLayout();
    request_replot();
}

void chart_statistic_player_widget::take_over_series(int slot)
{
    series_view &series = m_series[slot];
    if (series.isEmpty())
        return;
    QVector<double> &y = m_y[slot];
    y.reserve(y.size() + series.size());
    series.for_each(0, series.size(), [&y](qint64 v) { y.append(double(v)); });
    series = series_view();
}

void chart_statistic_player_widget::extend_bounds(int slot, int first)
{
    const int points = point_count(slot);
    if (first >= points)
        return;
    const slot_samples samples(m_y[slot], m_series[slot], QRectF(), 0);
    double smallest = samples.y_at(size_t(first));
    double largest = smallest;
    constexpr int block = 4096;
    double y[block];
    for (int start = first; start < points; start += block) {
        const int count = qMin(block, points - start);
        samples.read_y(size_t(start), size_t(count), y);
        for (int k = 0; k < count; ++k) {
            smallest = qMin(smallest, y[k]);
            largest = qMax(largest, y[k]);
        }
    }
    m_bounds[slot] = extended(extended(m_bounds[slot], first, smallest), points - 1, largest);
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
        m_curves[slot]->setData(new slot_samples(m_y[slot], m_series[slot], m_bounds[slot], m_revisions[slot]));
}
