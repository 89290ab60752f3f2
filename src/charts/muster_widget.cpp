#include "charts/muster_widget.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

namespace {

// The largest minimum size a widget can take: larger limits are cut by the
// toolkit with a warning, and QWIDGETSIZE_MAX itself means "no minimum".
constexpr qint64 largest_extent = QWIDGETSIZE_MAX - 1;

qint64 clamped(qint64 extent)
{
    return std::min(extent, largest_extent);
}

} // namespace

muster_widget::muster_widget(QWidget *parent)
    : QWidget(parent)
{
}

muster_widget::~muster_widget() = default;

void muster_widget::set_colours(const QVector<Qt::GlobalColor> &codes)
{
    colours = codes;
}

void muster_widget::set_grid(bool on)
{
    grid = on;
}

void muster_widget::set_connector(bool on)
{
    connector = on;
}

void muster_widget::set_data(int orientation_, qint64 count_, int raster_, qint64 columns_, qint64 rows_,
                             int line_space_, int lanes_, double scale_)
{
    orientation = orientation_;
    count = count_;
    raster = std::max(raster_, 1);
    columns = std::max<qint64>(columns_, 1);
    rows = std::max<qint64>(rows_, 1);
    line_space = std::max(line_space_, 0);
    lanes = std::max(lanes_, 1);
    scale = scale_;

    // One band more than the full ones, also when the division is exact.
    if (orientation == 0)
        rows = count / columns + 1;
    else
        columns = count / rows + 1;
    size_to_grid();

    paint_mode = 2;
    repaint();
    paint_mode = 1;
    repaint();
}

qint64 muster_widget::line_length() const
{
    return orientation == 0 ? columns : rows;
}

qint64 muster_widget::band_pitch() const
{
    return qint64(lanes) * raster + line_space;
}

int muster_widget::lane_offset(Qt::GlobalColor code) const
{
    if (lanes <= 1)
        return 0;
    switch (code) {
    case Qt::darkRed:
        return 2 * raster;
    case Qt::cyan:
    case Qt::black:
        return raster;
    default:
        return 0;
    }
}

// Exactly what the grid needs, each extent in 64 bits and clamped to the
// largest widget size; no maximum, so that an earlier, larger display leaves
// nothing behind. The + 1 is the outline's last line.
void muster_widget::size_to_grid()
{
    const qint64 per_line = line_length();
    const qint64 bands = orientation == 0 ? rows : columns;
    const qint64 along = std::min(count, per_line) * raster + 1;
    const qint64 across = bands * band_pitch() + 1;
    const qint64 shown_along = clamped(along);
    const qint64 shown_across = clamped(across);

    if (shown_along < along) {
        // Not even the first line fits: only its first squares are shown.
        shown = std::min(count, (shown_along - 1) / raster);
    } else {
        const qint64 whole_bands = (shown_across - 1 - qint64(lanes) * raster) / band_pitch() + 1;
        shown = std::min(count, whole_bands * per_line);
    }

    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    if (orientation == 0)
        setMinimumSize(int(shown_along), int(shown_across));
    else
        setMinimumSize(int(shown_across), int(shown_along));
}

void muster_widget::paintEvent(QPaintEvent *event)
{
    if (paint_mode == 0)
        return;
    QPainter painter(this);
    if (paint_mode == 2) {
        painter.eraseRect(rect());
        return;
    }

    // The bands and the places within a line that meet the region; square
    // positions are worked out in 64 bits and only those inside the region
    // (and so inside the widget) reach the painter.
    const QRect area = event->rect();
    const bool rows_run = orientation == 0;
    const qint64 along_first = rows_run ? area.left() : area.top();
    const qint64 along_last = rows_run ? area.right() : area.bottom();
    const qint64 across_first = rows_run ? area.top() : area.left();
    const qint64 across_last = rows_run ? area.bottom() : area.right();
    const qint64 per_line = line_length();
    const qint64 pitch = band_pitch();
    const qint64 band_depth = qint64(lanes) * raster;
    const qint64 size = colours.size();

    const qint64 first_band = std::max<qint64>(0, (across_first - band_depth) / pitch);
    const qint64 last_band = std::max<qint64>(0, across_last) / pitch;
    const qint64 first_place = std::max<qint64>(0, (along_first - raster) / raster);
    const qint64 last_place = std::min(per_line - 1, std::max<qint64>(0, along_last) / raster);
    const bool connectors = orientation == 1 && connector && lanes == 3;
    // The outlines and connectors are one-pixel lines in the painter's first
    // pen colour (the foreground), filled rather than stroked: a stroked line
    // cut by the region's edge loses its end pixel, and a scroll step would
    // leave gaps in the corners.
    const QColor outline = painter.pen().color();

    for (qint64 band = first_band; band <= last_band && band * per_line < size; ++band) {
        for (qint64 place = first_place; place <= last_place; ++place) {
            const qint64 index = band * per_line + place;
            if (index >= size)
                break;
            const Qt::GlobalColor code = colours.at(int(index));
            previous_code = index > 0 ? colours.at(int(index) - 1) : Qt::black;
            const qint64 along = place * raster;
            const qint64 across = band * pitch + lane_offset(code);
            const int x = int(rows_run ? along : across);
            const int y = int(rows_run ? across : along);

            painter.fillRect(x, y, raster, raster, code);
            if (grid) {
                painter.fillRect(x, y, raster + 1, 1, outline);
                painter.fillRect(x, y + raster, raster + 1, 1, outline);
                painter.fillRect(x, y, 1, raster + 1, outline);
                painter.fillRect(x + raster, y, 1, raster + 1, outline);
            }
            // Joins the facing corners of two consecutive squares in the
            // outer lanes, across the middle lane at the current square's top.
            if (connectors) {
                if (code == Qt::darkRed && previous_code == Qt::darkYellow)
                    painter.fillRect(x - raster, y, raster + 1, 1, outline);
                else if (code == Qt::darkYellow && previous_code == Qt::darkRed)
                    painter.fillRect(x + raster, y, raster + 1, 1, outline);
            }
        }
    }
}
