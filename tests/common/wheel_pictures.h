#ifndef WHEEL_PICTURES_H
#define WHEEL_PICTURES_H

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>

namespace corvane_test {

// Sets the table form (setting and number tables) and the display scale
// (0, 0.1, ... 0.3) that the wheel distribution reads when it is built.
void use_wheel(bool american, double fraction);

// Reads the wheel distribution's picture the way a person would: along the
// middle ray of a pocket, measured from the ring's centre. Written from the
// ring's plain measures (501 pixels, the ring 3 + 495, the disc 33 + 435,
// each length v drawn as trunc(v - f*v)), not from the widget.
class wheel_geometry
{
public:
    wheel_geometry(bool american, double fraction);

    double ring_radius() const { return ring_side / 2.0; }
    double disc_radius() const { return disc_side / 2.0; }
    QColor colour_on_ray(const QImage &picture, int row, double radius) const;
    // The largest radius on the pocket's middle ray, 2.5 pixels inside the
    // ring's edge or less, whose pixel is not next to one the mask covers; 0
    // for none.
    double outermost_clear_of(const QImage &mask, int row) const;
    // Where the pocket's blue wedge ends: the radius of the last blue pixel
    // on its middle ray, plus half a pixel; 0 without a wedge.
    double wedge_end(const QImage &picture, int row) const;
    // Pixels that differ between the pictures beyond the inner disc's edge.
    int ring_band_differences(const QImage &a, const QImage &b) const;

private:
    QPoint on_ray(int row, double radius) const;

    int rows;
    double centre;
    int ring_side;
    int disc_side;
};

// Where a text drawn at the baseline origin puts paint: a picture of the
// size given, transparent but for the text.
QImage text_mask(const QSize &size, const QFont &font, const QPoint &origin, const QString &text);
// True when the picture is white at some pixel the mask covers fully.
bool white_in(const QImage &picture, const QImage &mask);
// Pixels that differ clearly between two pictures of one size and are not
// next to an antialiased pixel (a mixed colour) of either: the pictures
// agree apart from the edges of what was drawn.
int differences_apart_from_edges(const QImage &a, const QImage &b);

} // namespace corvane_test

#endif // WHEEL_PICTURES_H
