// The wheel pictures of the wheel view (French and American) and its ball.
// The pocket of clockwise position k lies k pocket angles clockwise from the
// zero pocket at the top, with the positions from number_collection, so that
// the view's angles and the picture agree. The pocket ring lies around the
// radius at which the view lets the ball rest; the numbers sit outside it.
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

#include "app/singleton.h"
#include "data_handling/number_collection.h"
#include "game/table_geometry.h"
#include "mainwindow/wheel_widget.h"
#include "picture_registry.h"

namespace {

// Side, centre and rest radius come from wheelWidget, so the picture and the view agree on size
// and on where the ball rests.
constexpr int side = wheelWidget::picture_side;
constexpr double centre = side / 2.0;
constexpr double rest = wheelWidget::ball_rest_radius;

// Radii, from the outside in.
constexpr double rim_outer = centre - 0.5;
// The rim band is 8 pixels wide. The number band runs from rest + 17.5 out to it, and the pocket
// ring from rest - 25.5 to rest + 14.5, so the rest radius falls inside the pockets. The 3-pixel
// gap between the two bands is filled by the separator ring.
constexpr double rim_inner = rim_outer - 8.0;
constexpr double number_inner = rest + 17.5;
constexpr double pocket_outer = number_inner - 3.0;
constexpr double pocket_inner = rest - 25.5;
constexpr double cone_outer = pocket_inner - 2.0;
constexpr double number_radius = (rim_inner + number_inner) / 2.0;

const QColor brass(206, 168, 78);
const QColor brass_dark(128, 96, 34);

// Any colour other than red or black, in practice the zero pockets, comes out green.
QColor ring_colour(int colour)
{
    switch (colour) {
    case number_collection::number_red:
        return QColor(196, 26, 36);
    case number_collection::number_black:
        return QColor(32, 32, 32);
    default:
        return QColor(0, 146, 72);
    }
}

// Each pocket is its number's colour darkened, so the pocket ring reads as deeper than the number
// band.
QColor pocket_colour(int colour)
{
    return ring_colour(colour).darker(125);
}

// A point at `radius` from the centre, `degrees` clockwise from the top.
QPointF polar(double radius, double degrees)
{
    // Sine for x and minus cosine for y put 0 degrees at the top and turn clockwise on screen;
    // polar(r, 90) is (centre + r, centre).
    const double r = qDegreesToRadians(degrees);
    return QPointF(centre + radius * std::sin(r), centre - radius * std::cos(r));
}

// Each arc is 16 straight segments: the outer edge runs from `from` to `to` and the inner edge
// back again, giving one closed band.
QPainterPath ring_sector(double inner, double outer, double from, double to)
{
    QPainterPath path;
    const int steps = 16;
    path.moveTo(polar(outer, from));
    for (int i = 1; i <= steps; ++i)
        path.lineTo(polar(outer, from + (to - from) * i / steps));
    for (int i = steps; i >= 0; --i)
        path.lineTo(polar(inner, from + (to - from) * i / steps));
    path.closeSubpath();
    return path;
}

void disc(QPainter &p, double radius, const QBrush &brush)
{
    p.setPen(Qt::NoPen);
    p.setBrush(brush);
    p.drawEllipse(QPointF(centre, centre), radius, radius);
}

// The numbers clockwise from the zero pocket, from the positions the view uses.
QVector<int> clockwise_numbers(int table_form)
{
    // The shared singleton's table form is switched for the lookup and restored before returning,
    // so other users of it see no change.
    number_collection *numbers = Singleton<number_collection>::instance();
    const int previous_form = numbers->get_table_form();
    numbers->set_table_form(table_form);
    // The American wheel has one more pocket, in which the number 37 stands for 00.
    const int pockets = table_form == table_geometry::french_table ? 37 : 38;
    QVector<int> order(pockets, -1);
    // get_position_cw maps a number to its clockwise position; this inverts it into a table from
    // position to number.
    for (int number = 0; number < pockets; ++number)
        order[numbers->get_position_cw(number)] = number;
    numbers->set_table_form(previous_form);
    return order;
}

void draw_wheel(QPainter &p, int table_form)
{
    const QVector<int> order = clockwise_numbers(table_form);
    const int pockets = order.size();
    const double a = 360.0 / pockets;
    number_collection *numbers = Singleton<number_collection>::instance();

    p.setRenderHint(QPainter::Antialiasing);

    QRadialGradient wood(QPointF(centre, centre), rim_outer);
    wood.setColorAt(0.9, QColor(96, 52, 22));
    wood.setColorAt(1.0, QColor(58, 30, 12));
    disc(p, rim_outer, wood);
    disc(p, rim_inner + 1.0, brass_dark);

    for (int k = 0; k < pockets; ++k) {
        const int colour = numbers->get_number_color(order.at(k));
        // Sector k is centred on k * a, so position 0 sits at the top. On the French wheel, a is
        // about 9.73 degrees, so k = 1 spans about 4.86 to 14.59 degrees.
        const double from = k * a - a / 2.0;
        p.fillPath(ring_sector(number_inner, rim_inner, from, from + a), ring_colour(colour));
        p.fillPath(ring_sector(pocket_inner, pocket_outer, from, from + a), pocket_colour(colour));
    }
    // The frets between the pockets and the lines between the numbers.
    p.setPen(QPen(brass, 1.6));
    for (int k = 0; k < pockets; ++k) {
        const double edge = k * a - a / 2.0;
        // The frets lie on the sector edges and run across both the pocket ring and the number
        // band.
        p.drawLine(polar(pocket_inner, edge), polar(rim_inner, edge));
    }
    p.setBrush(Qt::NoBrush);
    // The pen is as wide as the gap and centred in it, so the ring fills the gap exactly.
    p.setPen(QPen(brass, number_inner - pocket_outer));
    const double separator = (number_inner + pocket_outer) / 2.0;
    p.drawEllipse(QPointF(centre, centre), separator, separator);

    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(13);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    for (int k = 0; k < pockets; ++k) {
        const int number = order.at(k);
        p.save();
        p.translate(centre, centre);
        // The painter turns about the centre by the pocket's angle, and the text box sits above
        // the centre at number_radius, so each number is upright at the top and turns with its
        // pocket.
        p.rotate(k * a);
        p.drawText(QRectF(-16.0, -number_radius - 9.0, 32.0, 18.0), Qt::AlignCenter,
                   number == 37 ? QStringLiteral("00") : QString::number(number));
        p.restore();
    }

    // The cone with its turret.
    disc(p, cone_outer + 2.0, brass_dark);
    QRadialGradient cone(QPointF(centre, centre), cone_outer);
    cone.setColorAt(0.0, QColor(200, 150, 90));
    cone.setColorAt(0.55, QColor(150, 96, 46));
    cone.setColorAt(1.0, QColor(104, 60, 26));
    disc(p, cone_outer, cone);
    p.setPen(QPen(brass_dark, 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(centre, centre), cone_outer * 0.62, cone_outer * 0.62);
    // There are four arms, on the diagonals, running from radius 10 to 44, each with a round knob
    // at its outer end.
    for (int arm = 0; arm < 4; ++arm) {
        const double angle = 45.0 + 90.0 * arm;
        p.setPen(QPen(brass, 5.0, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(polar(10.0, angle), polar(44.0, angle));
        p.setPen(Qt::NoPen);
        p.setBrush(brass);
        p.drawEllipse(polar(44.0, angle), 5.0, 5.0);
    }
    QRadialGradient knob(QPointF(centre - 5.0, centre - 5.0), 20.0);
    knob.setColorAt(0.0, QColor(250, 226, 150));
    knob.setColorAt(1.0, brass_dark);
    // The central knob is drawn last, over the inner ends of the arms.
    disc(p, 16.0, knob);
}

QImage ball()
{
    constexpr int ball_side = wheelWidget::ball_side;
    QImage image(ball_side, ball_side, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF middle(ball_side / 2.0, ball_side / 2.0);
    QRadialGradient shade(middle - QPointF(2.0, 2.0), ball_side * 0.6);
    shade.setColorAt(0.0, Qt::white);
    shade.setColorAt(0.6, QColor(246, 246, 246));
    shade.setColorAt(1.0, QColor(190, 190, 196));
    p.setPen(Qt::NoPen);
    p.setBrush(shade);
    // The radius is half a pixel under half the side, so the antialiased edge stays inside the
    // image.
    p.drawEllipse(middle, ball_side / 2.0 - 0.5, ball_side / 2.0 - 0.5);
    return image;
}

} // namespace

// Where the table pictures pass a language code, the wheel passes an empty string; its only text
// is numbers.
CORVANE_DRAWN_PICTURE(QStringLiteral(":/wheel/grafik/wheel/wheel33_F.png"), QSize(side, side), QString(),
                      [](QPainter &p) { draw_wheel(p, table_geometry::french_table); });
CORVANE_DRAWN_PICTURE(QStringLiteral(":/wheel/grafik/wheel/wheel33_A.png"), QSize(side, side), QString(),
                      [](QPainter &p) { draw_wheel(p, table_geometry::american_table); });
CORVANE_PICTURE(QStringLiteral(":/general/grafik/ball/ball2.png"), ball);
