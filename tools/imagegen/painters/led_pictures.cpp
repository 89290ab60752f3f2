// The status lamps of the load-file dialog: a round lamp with a dark rim, a
// lit body in its colour and a highlight.
#include <QPainter>
#include <QRadialGradient>

#include "picture_registry.h"

namespace {

constexpr int led_size = 32;

// Three layers, each painted over the last: a grey rim that runs from dark at the top to light at
// the bottom, a lit body at 78% of the rim radius whose gradient centre sits up and to the left,
// and a white highlight that fades to clear.
QImage paint_led(const QColor &lit)
{
    QImage image(led_size, led_size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(led_size / 2.0, led_size / 2.0);
    // Half the side less one pixel, so the antialiased edge stays inside the picture: with a side
    // of 32 the rim radius is 15.
    const qreal radius = led_size / 2.0 - 1.0;

    QLinearGradient rim(0, 0, 0, led_size);
    rim.setColorAt(0.0, QColor(70, 70, 70));
    rim.setColorAt(1.0, QColor(200, 200, 200));
    p.setPen(Qt::NoPen);
    p.setBrush(rim);
    p.drawEllipse(centre, radius, radius);

    const qreal body = radius * 0.78;
    QRadialGradient glow(centre + QPointF(-body * 0.25, -body * 0.3), body * 1.3);
    glow.setColorAt(0.0, lit.lighter(160));
    glow.setColorAt(0.55, lit);
    glow.setColorAt(1.0, lit.darker(190));
    p.setBrush(glow);
    p.drawEllipse(centre, body, body);

    QRadialGradient shine(centre + QPointF(-body * 0.3, -body * 0.38), body * 0.5);
    shine.setColorAt(0.0, QColor(255, 255, 255, 220));
    shine.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.setBrush(shine);
    // The highlight ellipse shares its centre with the shine gradient, so it is brightest in the
    // middle; at 0.5 by 0.4 of the body it is wider than tall.
    p.drawEllipse(centre + QPointF(-body * 0.3, -body * 0.38), body * 0.5, body * 0.4);
    return image;
}

QImage led_red()
{
    return paint_led(QColor(220, 20, 20));
}

QImage led_green()
{
    return paint_led(QColor(20, 190, 40));
}

QImage led_yellow()
{
    return paint_led(QColor(240, 200, 0));
}

} // namespace

// The paths are the resource names under which these pictures are registered.
CORVANE_PICTURE(QStringLiteral(":/led/grafik/led/led_red.png"), led_red);
CORVANE_PICTURE(QStringLiteral(":/led/grafik/led/led_green.png"), led_green);
CORVANE_PICTURE(QStringLiteral(":/led/grafik/led/led_yellow.png"), led_yellow);
