// The syntax-colouring toggle of the editor's tool bar: a pencil over three
// coloured strokes of text while the colouring is on, the same crossed out
// by a red diagonal while it is off.
#include <QPainter>
#include <QPainterPath>

#include "picture_registry.h"

namespace {

constexpr int icon_size = 32;

void paint_strokes(QPainter &p)
{
    // Three lines of "text" in colours of the highlighter: keyword blue,
    // comment green, section header dark red.
    const struct { int y; int length; QColor colour; } strokes[] = {
        {8, 18, QColor(0, 0, 190)},
        {15, 13, QColor(0, 128, 0)},
        {22, 20, QColor(140, 0, 0)},
    };
    for (const auto &s : strokes) {
        p.setPen(QPen(s.colour, 3.0, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(3, s.y), QPointF(3 + s.length, s.y));
    }
}

void paint_pencil(QPainter &p)
{
    // Drawn along the x axis, then turned to run from the lower left up to
    // the upper right.
    p.save();
    p.translate(9.0, 27.0);
    p.rotate(-45.0);
    const qreal length = 26.0;
    const qreal half = 3.2;
    const qreal tip = 6.0;

    QPainterPath body;
    body.addRect(QRectF(tip, -half, length - tip - 4.0, 2 * half));
    p.setPen(QPen(QColor(90, 60, 0), 0.8));
    p.setBrush(QColor(250, 190, 30));
    p.drawPath(body);

    p.setBrush(QColor(230, 120, 140));   // the eraser
    p.drawRect(QRectF(length - 4.0, -half, 4.0, 2 * half));

    QPainterPath wood;
    wood.moveTo(0, 0);
    wood.lineTo(tip, -half);
    wood.lineTo(tip, half);
    wood.closeSubpath();
    p.setBrush(QColor(240, 215, 170));
    p.drawPath(wood);

    QPainterPath lead;
    lead.moveTo(0, 0);
    lead.lineTo(2.2, -1.2);
    lead.lineTo(2.2, 1.2);
    lead.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 40, 40));
    p.drawPath(lead);
    p.restore();
}

QImage pencil_icon(bool crossed)
{
    QImage image(icon_size, icon_size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    paint_strokes(p);
    paint_pencil(p);
    if (crossed) {
        p.setPen(QPen(QColor(220, 0, 0), 3.0, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(3, 3), QPointF(icon_size - 3, icon_size - 3));
    }
    return image;
}

QImage edit_icon()
{
    return pencil_icon(false);
}

QImage no_edit_icon()
{
    return pencil_icon(true);
}

} // namespace

CORVANE_PICTURE(QStringLiteral(":/editoricon/grafik/editoricon/edit-icon.png"), edit_icon);
CORVANE_PICTURE(QStringLiteral(":/editoricon/grafik/editoricon/no-edit-icon.png"), no_edit_icon);
