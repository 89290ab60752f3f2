#include "charts/chart_statistic_widget.h"

#include <QBrush>
#include <QCoreApplication>
#include <QPalette>
#include <QVector>

#include <memory>
#include <vector>

#include <qwt_column_symbol.h>
#include <qwt_plot_grid.h>
#include <qwt_scale_draw.h>
#include <qwt_scale_widget.h>
#include <qwt_text.h>

#include "charts/chart_scale_draws.h"
#include "charts/kept_frame_canvas.h"
#include "charts/kept_margins_text_engine.h"

// The hot and cold charts measure their labels on every replot: from the
// application's start, before any text exists, plain texts measure through
// the engine that keeps what it looked up by font.
Q_COREAPP_STARTUP_FUNCTION(install_kept_margins_text_engine)

BarChartItem::~BarChartItem() = default;

namespace {

constexpr int bar_colours = 15;

// The symbol of the bars of one colour: raised boxes whose colour cycles
// through fifteen of the toolkit's global colours, from dark grey to dark
// yellow.
QwtColumnSymbol *make_bar_symbol(int cycle)
{
    constexpr int first_colour = Qt::darkGray;   // 4; fifteen colours up to Qt::darkYellow
    auto *symbol = new QwtColumnSymbol(QwtColumnSymbol::Box);
    symbol->setLineWidth(2);
    symbol->setFrameStyle(QwtColumnSymbol::Raised);
    symbol->setPalette(QPalette(QColor(Qt::GlobalColor(first_colour + cycle))));
    return symbol;
}

int colour_cycle(int index)
{
    return (index % bar_colours + bar_colours) % bar_colours;
}

} // namespace

QwtColumnSymbol *BarChartItem::specialSymbol(int index, const QPointF &point) const
{
    Q_UNUSED(point)
    return make_bar_symbol(colour_cycle(index));
}

// Each bar of every replot is drawn by the symbol of its colour, made once:
// a symbol makes a palette when made, and a palette works out its shades.
void BarChartItem::drawBar(QPainter *painter, int index, const QPointF &sample, const QwtColumnRect &rect) const
{
    Q_UNUSED(sample)
    static const std::vector<std::unique_ptr<const QwtColumnSymbol>> symbols = [] {
        std::vector<std::unique_ptr<const QwtColumnSymbol>> made;
        for (int c = 0; c < bar_colours; ++c)
            made.emplace_back(make_bar_symbol(c));
        return made;
    }();
    symbols.at(colour_cycle(index))->draw(painter, rect);
}

chart_statistic_widget::chart_statistic_widget(QWidget *parent) : QwtPlot(parent)
{
    // The toolkit's canvas, under the name it gives its own, but keeping its frame.
    auto *plot_canvas = new kept_frame_canvas(this);
    plot_canvas->setObjectName(canvas()->objectName());
    setCanvas(plot_canvas);
    setAutoReplot(false);
    setCanvasBackground(QBrush(Qt::white));
    setAxisScale(QwtPlot::yLeft, 0, 10, 0);
    setAxisScale(QwtPlot::xBottom, 0, 63, 1);
    disable_axis_ticks();

    m_bars = new BarChartItem(QwtText(QStringLiteral("Page Hits")));
    m_bars->setLayoutPolicy(QwtPlotAbstractBarChart::AutoAdjustSamples);
    m_bars->setLayoutHint(4.0);
    m_bars->setSpacing(10);
    m_bars->attach(this);

    m_grid = new QwtPlotGrid;
    m_grid->enableX(false);
    m_grid->enableY(false);
    m_grid->attach(this);
}

// The plot deletes its attached items and its scale draws.
chart_statistic_widget::~chart_statistic_widget() = default;

void chart_statistic_widget::set_chart_title(const QString &text, const QFont &font, const QColor &colour)
{
    QwtText title(text);
    title.setFont(font);
    title.setColor(colour);
    setTitle(title);
}

void chart_statistic_widget::set_axis_title(const QString &text, const QFont &font, const QColor &colour)
{
    QFont bold(font);
    bold.setWeight(QFont::Bold);
    QwtText title(text);
    title.setFont(bold);
    title.setColor(colour);
    setAxisTitle(QwtPlot::yLeft, title);
}

void chart_statistic_widget::clear_y_axis_title()
{
    setAxisTitle(QwtPlot::yLeft, QString());
}

void chart_statistic_widget::set_axis_font(const QFont &font)
{
    setAxisFont(QwtPlot::xBottom, font);
    setAxisFont(QwtPlot::yLeft, font);
    replot();
}

void chart_statistic_widget::set_y_scale_draw(int colour_kind)
{
    QwtScaleDraw *draw = nullptr;
    switch (colour_kind) {
    case 1:
        draw = new ChartStatisticRedYColor(m_value_label_font);
        break;
    case 2:
        draw = new ChartStatisticBlueYColor(m_value_label_font);
        break;
    default:
        draw = new ChartStatisticNoYColor;
        break;
    }
    setAxisScaleDraw(QwtPlot::yLeft, draw);
    strip_axis(draw, true);
    replot();
}

void chart_statistic_widget::set_x_label_colour(const QColor &colour)
{
    QwtScaleWidget *axis = axisWidget(QwtPlot::xBottom);
    QPalette palette = axis->palette();
    palette.setColor(QPalette::Text, colour);
    axis->setPalette(palette);
    replot();
}

void chart_statistic_widget::set_x_axis_scale(int min, int max)
{
    setAxisScale(QwtPlot::xBottom, min, max, 1);
    replot();
}

void chart_statistic_widget::set_y_axis_scale(int min, int max, int step)
{
    setAxisScale(QwtPlot::yLeft, min, max, step);
    replot();
}

void chart_statistic_widget::set_y_grid_visible(bool on)
{
    m_grid->enableY(on);
    replot();
}

void chart_statistic_widget::set_label_list(const QStringList &labels)
{
    m_labels = labels;
}

void chart_statistic_widget::set_samples(int label_kind, const QList<int> &values)
{
    QwtScaleDraw *draw = nullptr;
    switch (label_kind) {
    case 0:
        draw = new ChartStatisticXLDefault(m_labels, false);
        break;
    case 1:
        draw = new ChartStatisticXLDefaultP1;
        break;
    case 2:
        draw = new ChartStatisticXLPleinA;
        break;
    case 3:
        draw = new ChartStatisticXLSimpleChance;
        break;
    case 4:
        draw = new ChartStatisticXLKlDZ;
        break;
    case 5:
        draw = new ChartStatisticXLAnnoncen;
        break;
    default:
        break;
    }
    if (draw)
        setAxisScaleDraw(QwtPlot::xBottom, draw);

    store_samples(values);

    // A newly installed draw has its backbone and ticks on.
    disable_axis_ticks();
    // The new labels may need another room for the axes: laid out once for
    // the plot's size, as a resize to it would (the hot and cold display
    // changes its bars many coups in a row).
    updateLayout();
    replot();
}

void chart_statistic_widget::store_samples(const QList<int> &values)
{
    m_samples.clear();
    m_samples.reserve(values.size());
    for (const int value : values)
        m_samples.append(value);
    m_bars->setSamples(m_samples);
}

void chart_statistic_widget::set_values(const QList<int> &values)
{
    store_samples(values);
    replot();
}

namespace {

// What the layout takes from the bottom labels: the sizes of the first and
// the last tick's label (the room at the two ends) and the height of the
// tallest. A label is measured as the plain-text engine measures it without
// render flags (the engine keeps the sizes it measured, for the font); its
// margins depend on the font alone.
QVector<QSizeF> label_room(const QFont &font, const QwtScaleDraw &draw, const QList<double> &ticks)
{
    const QwtTextEngine *engine = QwtText::textEngine(QwtText::PlainText);
    QVector<QSizeF> sizes;
    qreal tallest = 0;
    for (const double tick : ticks) {
        sizes << engine->textSize(font, 0, draw.label(tick).text());
        tallest = qMax(tallest, sizes.last().height());
    }
    return {sizes.first(), sizes.last(), QSizeF(0, tallest)};
}

} // namespace

// The hot and cold display changes its three labels many coups in a row; a
// new scale draw and a new layout measure every label again, building a
// font key for each.
void chart_statistic_widget::set_labels_and_values(const QStringList &labels, const QList<int> &values)
{
    m_labels = labels;
    auto *draw = dynamic_cast<ChartStatisticXLDefault *>(axisScaleDraw(QwtPlot::xBottom));
    const QList<double> ticks = draw ? draw->scaleDiv().ticks(QwtScaleDiv::MajorTick) : QList<double>();
    if (!draw || draw->dash_for_missing() || ticks.isEmpty()) {
        set_samples(0, values);
        return;
    }
    const QFont &font = axisWidget(QwtPlot::xBottom)->font();
    const QVector<QSizeF> before = label_room(font, *draw, ticks);
    draw->set_labels(labels);
    if (label_room(font, *draw, ticks) != before) {
        set_samples(0, values);
        return;
    }
    store_samples(values);
    axisWidget(QwtPlot::xBottom)->update();
    replot();
}

void chart_statistic_widget::disable_axis_ticks()
{
    for (const int axis : {int(QwtPlot::xBottom), int(QwtPlot::yLeft)})
        strip_axis(axisScaleDraw(axis), true);
}
