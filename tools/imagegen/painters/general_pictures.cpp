// The program icon and the splash picture.
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

#include "mainwindow/status_button.h"
#include "picture_registry.h"

namespace {

// A small wheel: 37 pockets alternating red and black with a green zero.
void paint_wheel(QPainter &p, const QPointF &centre, qreal radius)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(112, 72, 32));
    p.drawEllipse(centre, radius, radius);
    // The pockets fill the ring between 0.62 and 0.9 of the radius; the rim outside it stays
    // brown.
    const qreal outer = radius * 0.9;
    const qreal inner = radius * 0.62;
    const int pockets = 37;
    for (int i = 0; i < pockets; ++i) {
        // Each pocket spans 360/37, about 9.73 degrees. With the -90 offset, pocket 0 starts at
        // Qt's 90 degrees (twelve o'clock), and the negative sweep runs the pockets clockwise:
        // pocket 1 starts at about 80.27 degrees.
        const qreal a0 = 360.0 * i / pockets - 90.0;
        QPainterPath path;
        path.arcMoveTo(QRectF(centre.x() - outer, centre.y() - outer, 2 * outer, 2 * outer), -a0);
        path.arcTo(QRectF(centre.x() - outer, centre.y() - outer, 2 * outer, 2 * outer), -a0, -360.0 / pockets);
        // The inner arc is walked back the opposite way, so the outer arc, the inner arc and the
        // closing line form one wedge.
        path.arcTo(QRectF(centre.x() - inner, centre.y() - inner, 2 * inner, 2 * inner),
                   -a0 - 360.0 / pockets, 360.0 / pockets);
        path.closeSubpath();
        // Pocket 0 is green, odd pockets red and even ones black: 18 red and 18 black, with black
        // 36 and red 1 on either side of the zero.
        const QColor colour = i == 0 ? QColor(0, 140, 60) : (i % 2 ? QColor(200, 20, 30) : QColor(20, 20, 20));
        p.fillPath(path, colour);
    }
    // The gradient spans the inner disc, light at the centre and darker at its edge, which drawing
    // over the pockets' inner ends makes look like a cone.
    QRadialGradient cone(centre, inner);
    cone.setColorAt(0.0, QColor(235, 200, 120));
    cone.setColorAt(1.0, QColor(140, 95, 40));
    p.setBrush(cone);
    p.drawEllipse(centre, inner, inner);
    p.setBrush(QColor(220, 220, 225));
    p.drawEllipse(centre, radius * 0.12, radius * 0.12);
    p.restore();
}

QImage program_icon()
{
    // A radius of 23 about the centre 24 leaves a one-pixel margin in the 48-pixel image.
    QImage image(48, 48, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    paint_wheel(p, QPointF(24, 24), 23);
    // The ball.
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(90, 90, 90), 0.8));
    p.setBrush(Qt::white);
    // The ball sits 17.5 above the centre, between the pocket ring's inner 14.26 and outer 20.7,
    // so it lies in the green zero at the top.
    p.drawEllipse(QPointF(24, 6.5), 3.2, 3.2);
    return image;
}

// Shown before the settings, and with them the language, are read: no
// words but the program's name.
void draw_splash(QPainter &p)
{
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient felt(0, 0, 0, 360);
    felt.setColorAt(0.0, QColor(18, 92, 48));
    felt.setColorAt(1.0, QColor(6, 52, 26));
    // 640 by 360 matches the size given where the splash is registered.
    p.fillRect(QRect(0, 0, 640, 360), felt);
    p.setPen(QPen(QColor(212, 175, 55), 3));
    p.setBrush(Qt::NoBrush);
    // Both margins come to 6.5: 6.5 + 627 = 633.5 leaves 6.5 of 640, and 6.5 + 347 = 353.5 leaves
    // 6.5 of 360.
    p.drawRect(QRectF(6.5, 6.5, 627, 347));
    // The wheel spans x 40 to 320, clear of the title box that starts at x 330.
    paint_wheel(p, QPointF(180, 180), 140);

    QFont title(QStringLiteral("DejaVu Serif"));
    title.setPixelSize(64);
    title.setBold(true);
    p.setFont(title);
    p.setPen(QColor(240, 215, 120));
    p.drawText(QRectF(330, 140, 300, 80), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Corvane"));
}

// The replay mark of a status button: a circular arrow, open on the right.
QImage replay_arrow()
{
    QImage image(22, 22, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor colour(20, 90, 170);
    // The ring's centre is (11, 11), its radius 7.
    const QRectF ring(4, 4, 14, 14);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(colour, 2.6, Qt::SolidLine, Qt::FlatCap));
    // From one o'clock anticlockwise round to four o'clock; the head at the
    // end points on along the turn.
    p.drawArc(ring, 60 * 16, 270 * 16);
    // The arc's end at -30 degrees: x = 11 + 7·0.866 ≈ 17.06, and y = 11 + 3.5 = 14.5, since
    // screen y grows downward.
    const QPointF end(11 + 7 * qCos(qDegreesToRadians(-30.0)), 11 - 7 * qSin(qDegreesToRadians(-30.0)));
    QPainterPath head;
    head.moveTo(end + QPointF(-4.6, -1.2));
    head.lineTo(end + QPointF(3.2, -3.4));
    head.lineTo(end + QPointF(1.4, 4.6));
    head.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(head);
    return image;
}

} // namespace

// The replay arrow is filed under the path status_button itself names.
CORVANE_PICTURE(QLatin1String(status_button::replay_picture), replay_arrow);
CORVANE_PICTURE(QStringLiteral(":/general/grafik/icon/Roul10.ico"), program_icon);
CORVANE_DRAWN_PICTURE(QStringLiteral(":/splash/grafik/splash/splash_2023.png"), QSize(640, 360), QString(),
                      draw_splash);
