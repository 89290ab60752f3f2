/*
 * Paints a fixed 10-pixel square of the colour last set into the widget's top-left corner;
 * set_colour repaints at once, whatever the widget's size.
 */
#include "charts/muster_legend_widget.h"

#include <QPainter>

namespace {

constexpr int square_side = 10;

} // namespace

muster_legend_widget::muster_legend_widget(QWidget *parent)
    : QWidget(parent)
{
}

muster_legend_widget::~muster_legend_widget() = default;

void muster_legend_widget::set_colour(Qt::GlobalColor code)
{
    colour = code;
    repaint();
}

void muster_legend_widget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(0, 0, square_side, square_side, colour);
}
