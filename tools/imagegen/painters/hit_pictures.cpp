// The marks of the last number on the table: a bright frame inside the
// number's field that leaves the number readable, in the field's size (a
// number, the French zero, one half of the American zero column), and the
// classic dolly, a small marker figure standing above the number.
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include "game/table_geometry.h"
#include "mainwindow/layout_window.h"
#include "picture_registry.h"

namespace {

using namespace table_geometry;

const QColor frame_colour(255, 236, 60);
const QColor frame_outline(40, 30, 0, 220);

QImage hit_frame(const QSize &size)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Inside the field's border lines (two pixels on each side).
    const QRectF frame = QRectF(QPointF(0, 0), QSizeF(size)).adjusted(5.5, 5.5, -5.5, -5.5);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(frame_outline, 7));
    p.drawRoundedRect(frame, 6, 6);
    p.setPen(QPen(frame_colour, 4));
    p.drawRoundedRect(frame, 6, 6);
    return image;
}

QImage hit_plein()
{
    return hit_frame(number_box(1, french_table).size());
}

QImage hit_zero()
{
    return hit_frame(number_box(0, french_table).size());
}

QImage hit_zero_american()
{
    return hit_frame(number_box(0, american_table).size());
}

// A pawn-like figure, white with a soft shade, in the free band above the
// number; 0 and 00 get it at the top of their field as well.
QImage dolly()
{
    const QSize size = number_box(1, french_table).size();
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal cx = size.width() / 2.0;
    const qreal top = 4;

    // Shadow on the cloth.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 90));
    p.drawEllipse(QPointF(cx + 2, top + 26), 11, 3.5);

    QPainterPath figure;
    figure.addEllipse(QPointF(cx, top + 6), 5.5, 5.5);            // head
    QPainterPath body;
    body.moveTo(cx - 3, top + 10);
    body.lineTo(cx + 3, top + 10);
    body.cubicTo(cx + 4, top + 16, cx + 8, top + 20, cx + 9, top + 23);
    body.lineTo(cx - 9, top + 23);
    body.cubicTo(cx - 8, top + 20, cx - 4, top + 16, cx - 3, top + 10);
    body.closeSubpath();
    figure = figure.united(body);
    figure.addRoundedRect(QRectF(cx - 10.5, top + 22, 21, 5), 2, 2);   // base
    figure.setFillRule(Qt::WindingFill);

    QRadialGradient shade(QPointF(cx - 3, top + 6), 22);
    shade.setColorAt(0.0, Qt::white);
    shade.setColorAt(1.0, QColor(196, 200, 210));
    p.setPen(QPen(QColor(60, 60, 70), 1.2));
    p.setBrush(shade);
    p.drawPath(figure);
    return image;
}

} // namespace

CORVANE_PICTURE(QLatin1String(layout_Window::hit_plein_picture), hit_plein);
CORVANE_PICTURE(QLatin1String(layout_Window::hit_zero_picture), hit_zero);
CORVANE_PICTURE(QLatin1String(layout_Window::hit_zero_american_picture), hit_zero_american);
CORVANE_PICTURE(QLatin1String(layout_Window::dolly_picture), dolly);
