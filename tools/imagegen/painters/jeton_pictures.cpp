// The chips of the four players, one look per chip style. A chip is a
// coloured disc with white inserts on its edge and a light inlay in the
// middle, where the stack writes its stake; the players differ by colour.
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

#include "game/general_player.h"
#include "mainwindow/jeton_button.h"
#include "picture_registry.h"
#include "player_palette.h"

namespace {

const QColor insert_white(248, 248, 244);
const QColor outline(25, 25, 25, 200);

// An annular sector between the radii inner and outer, centred on angle
// (degrees, counter-clockwise from three o'clock) and span degrees wide.
QPainterPath ring_sector(const QPointF &c, qreal inner, qreal outer, qreal angle, qreal span)
{
    const QRectF o(c.x() - outer, c.y() - outer, 2 * outer, 2 * outer);
    const QRectF i(c.x() - inner, c.y() - inner, 2 * inner, 2 * inner);
    QPainterPath path;
    path.arcMoveTo(o, angle - span / 2);
    path.arcTo(o, angle - span / 2, span);
    path.arcTo(i, angle + span / 2, -span);
    path.closeSubpath();
    return path;
}

QPointF polar(const QPointF &c, qreal radius, qreal degrees)
{
    const qreal a = qDegreesToRadians(degrees);
    return QPointF(c.x() + radius * qCos(a), c.y() - radius * qSin(a));
}

// The disc with a soft light from the upper left, and its dark rim.
void paint_disc(QPainter &p, const QPointF &c, qreal r, const QColor &base)
{
    QRadialGradient shade(c - QPointF(r * 0.35, r * 0.35), r * 1.5);
    shade.setColorAt(0.0, base.lighter(125));
    shade.setColorAt(1.0, base.darker(135));
    p.setPen(QPen(outline, 1.0));
    p.setBrush(shade);
    p.drawEllipse(c, r - 0.5, r - 0.5);
}

void paint_inlay(QPainter &p, const QPointF &c, qreal r, const QColor &base, const QColor &ring)
{
    QRadialGradient face(c - QPointF(r * 0.2, r * 0.2), r * 1.2);
    face.setColorAt(0.0, mix(base, Qt::white, 0.94));
    face.setColorAt(1.0, mix(base, Qt::white, 0.78));
    p.setPen(QPen(ring, 1.2));
    p.setBrush(face);
    p.drawEllipse(c, r, r);
}

QImage chip(int player, int style)
{
    const player_colours &colours = player_palette[player];
    const int side = style == 8 ? 31 : jeton_button::chip_side;
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c(side / 2.0, side / 2.0);
    const qreal r = side / 2.0;
    const qreal edge_inner = r * 0.70;
    const qreal edge_outer = r - 1.2;
    const QColor &base = colours.base;

    paint_disc(p, c, r, base);
    p.setPen(Qt::NoPen);
    switch (style) {
    case 8:   // classic: six wide white inserts
        p.setBrush(insert_white);
        for (int i = 0; i < 6; ++i)
            p.drawPath(ring_sector(c, edge_inner, edge_outer, 90 + i * 60, 22));
        paint_inlay(p, c, edge_inner - 0.6, base, insert_white);
        break;
    case 21:   // eight inserts of three thin stripes each
        p.setBrush(insert_white);
        for (int i = 0; i < 8; ++i)
            for (int s = -1; s <= 1; ++s)
                p.drawPath(ring_sector(c, edge_inner, edge_outer, 90 + i * 45 + s * 7, 3.6));
        paint_inlay(p, c, edge_inner - 0.6, base, base.darker(130));
        break;
    case 22:   // four broad white blocks and a dashed ring round the inlay
        p.setBrush(insert_white);
        for (int i = 0; i < 4; ++i)
            p.drawPath(ring_sector(c, edge_inner, edge_outer, 45 + i * 90, 44));
        paint_inlay(p, c, edge_inner - 0.6, base, base.darker(120));
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(insert_white, 1.0, Qt::DashLine));
        p.drawEllipse(c, edge_inner - 2.2, edge_inner - 2.2);
        break;
    case 23: {   // white diamonds on the edge and a golden ring
        p.setBrush(insert_white);
        const qreal mid = (edge_inner + edge_outer) / 2;
        const qreal half = (edge_outer - edge_inner) / 2 + 0.4;
        for (int i = 0; i < 8; ++i) {
            const qreal a = 22.5 + i * 45;
            QPolygonF diamond;
            diamond << polar(c, mid + half, a) << polar(c, mid, a + 11) << polar(c, mid - half, a)
                    << polar(c, mid, a - 11);
            p.drawPolygon(diamond);
        }
        paint_inlay(p, c, edge_inner - 0.6, base, QColor(212, 170, 50));
        break;
    }
    case 24: {   // a ring of white dots
        p.setBrush(insert_white);
        const qreal mid = (edge_inner + edge_outer) / 2;
        const qreal dot = (edge_outer - edge_inner) * 0.32;
        for (int i = 0; i < 12; ++i)
            p.drawEllipse(polar(c, mid, i * 30), dot, dot);
        paint_inlay(p, c, edge_inner - 0.6, base, base.darker(120));
        break;
    }
    case 27:   // two-tone: accent and white inserts taking turns
        for (int i = 0; i < 12; ++i) {
            p.setBrush(i % 2 ? colours.accent : insert_white);
            p.drawPath(ring_sector(c, edge_inner, edge_outer, 15 + i * 30, 13));
        }
        paint_inlay(p, c, edge_inner - 0.6, base, colours.accent.darker(115));
        break;
    }
    return image;
}

bool register_chips()
{
    for (int player = 0; player < general_player::player_count; ++player) {
        for (const int style : {8, 21, 22, 23, 24, 27}) {
            const QString suffix = QStringLiteral("_%1.png").arg(style);
            register_picture(jeton_button::picture_resource(player, suffix), [player, style] {
                return chip(player, style);
            });
        }
    }
    return true;
}

const bool chips_registered = register_chips();

} // namespace
