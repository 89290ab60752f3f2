/*
 * Measures the wheel distribution's rendered picture using the ring's own geometry, so tests can
 * check where pockets, wedges and texts land. use_wheel writes the table form and display scale
 * into the settings singletons before the wheel is built. wheel_geometry then rebuilds the shrunk
 * sizes and maps a pocket row and a radius to a pixel on that pocket's middle ray. The free
 * functions compare pictures: text_mask and white_in check whether a text would be painted onto
 * white, and differences_apart_from_edges compares two pictures while ignoring antialiased seams.
 */
#include "common/wheel_pictures.h"

#include <QPainter>
#include <QtMath>

#include <algorithm>

#include "app/setting.h"
#include "app/singleton.h"
#include "data_handling/number_collection.h"

namespace corvane_test {

namespace {

// Shrinks a length by the scale fraction and truncates toward zero: reduced(495, 0.1) = int(445.5)
// = 445.
int reduced(int v, double fraction)
{
    return int(v - fraction * v);
}

bool is_blue(const QColor &c)
{
    // Uses loose thresholds instead of exact blue, so antialiased wedge pixels with enough blue
    // still count.
    return c.blue() > 150 && c.red() < 90 && c.green() < 90;
}

// The colours the ring is painted in; anything else is a blend at an edge.
bool pure(QRgb c)
{
    static const QRgb colours[] = {qRgb(255, 255, 255), qRgb(0, 0, 0),     qRgb(0, 0, 255),
                                   qRgb(255, 0, 0),     qRgb(0, 128, 0),   qRgb(240, 240, 240)};
    // Forces the alpha byte to opaque, so only the colour channels decide whether the pixel
    // matches a listed colour.
    const QRgb plain = c | 0xff000000u;
    return std::find(std::begin(colours), std::end(colours), plain) != std::end(colours);
}

} // namespace

void use_wheel(bool american, double fraction)
{
    // Both singletons get the same form: 1 for the American table and 0 otherwise.
    Singleton<setting>::instance()->set_table_form(american ? 1 : 0);
    Singleton<number_collection>::instance()->set_table_form(american ? 1 : 0);
    // The scale is stored in tenths, so a fraction of 0.3 becomes 3.
    Singleton<setting>::instance()->set_scr_res_factor(qRound(fraction * 10));
}

wheel_geometry::wheel_geometry(bool american, double fraction)
    : rows(american ? 38 : 37)
    , ring_side(reduced(495, fraction))
    , disc_side(reduced(435, fraction))
{
    // With fraction 0.1 the ring starts at reduced(3) = 2 and is 445 wide, so the centre is 2 +
    // 222.5 = 224.5.
    centre = reduced(3, fraction) + ring_side / 2.0;
}

QPoint wheel_geometry::on_ray(int row, double radius) const
{
    const double step = 360.0 / rows;
    // Subtracting half a step cancels the half step added for the row's middle. Row 0's middle ray
    // therefore points straight up (90 degrees), and each higher row turns counterclockwise by
    // 360/rows.
    const double angle = qDegreesToRadians(90.0 - 180.0 / rows + (row + 0.5) * step);
    // Screen y grows downward, hence the minus before the sine; floor picks the pixel that
    // contains the point.
    return QPoint(int(std::floor(centre + radius * std::cos(angle))),
                  int(std::floor(centre - radius * std::sin(angle))));
}

QColor wheel_geometry::colour_on_ray(const QImage &picture, int row, double radius) const
{
    return picture.pixelColor(on_ray(row, radius));
}

double wheel_geometry::outermost_clear_of(const QImage &mask, int row) const
{
    // A point counts as covered when any pixel of its 3x3 neighbourhood inside the mask has
    // nonzero alpha, so even faint antialiased text paint counts.
    const auto covered = [&mask](const QPoint &p) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const QPoint q(p.x() + dx, p.y() + dy);
                if (mask.rect().contains(q) && qAlpha(mask.pixel(q)) != 0)
                    return true;
            }
        return false;
    };
    // Walks inward in half-pixel steps, starting 2.5 pixels inside the ring edge, and stops at the
    // first uncovered point.
    for (double radius = ring_radius() - 2.5; radius > 0.0; radius -= 0.5)
        if (!covered(on_ray(row, radius)))
            return radius;
    return 0.0;
}

double wheel_geometry::wedge_end(const QImage &picture, int row) const
{
    double end = 0.0;
    // Scans outward in quarter-pixel steps and keeps overwriting, so the result comes from the
    // outermost blue sample even if the wedge has gaps.
    for (double radius = 0.5; radius < ring_radius(); radius += 0.25) {
        if (is_blue(colour_on_ray(picture, row, radius)))
            end = radius + 0.5;
    }
    return end;
}

int wheel_geometry::ring_band_differences(const QImage &a, const QImage &b) const
{
    int differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const double distance = std::hypot(x + 0.5 - centre, y + 0.5 - centre);
            // Distance is measured from each pixel's centre; the 1.5-pixel margin leaves out the
            // antialiased rim of the disc.
            if (distance >= disc_radius() + 1.5 && a.pixel(x, y) != b.pixel(x, y))
                ++differing;
        }
    }
    return differing;
}

QImage text_mask(const QSize &size, const QFont &font, const QPoint &origin, const QString &text)
{
    QImage mask(size, QImage::Format_ARGB32);
    mask.fill(Qt::transparent);
    QPainter painter(&mask);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::white);
    painter.setFont(font);
    painter.drawText(origin, text);
    return mask;
}

bool white_in(const QImage &picture, const QImage &mask)
{
    for (int y = 0; y < mask.height(); ++y)
        for (int x = 0; x < mask.width(); ++x) {
            // Only fully covered mask pixels count; partly covered edge pixels are skipped.
            if (qAlpha(mask.pixel(x, y)) != 255)
                continue;
            const QColor c = picture.pixelColor(x, y);
            // Near-white, with each channel at least 250, counts as white.
            if (c.red() >= 250 && c.green() >= 250 && c.blue() >= 250)
                return true;
        }
    return false;
}

int differences_apart_from_edges(const QImage &a, const QImage &b)
{
    // Returns -1 for pictures of different sizes, which cannot be compared pixel by pixel.
    if (a.size() != b.size())
        return -1;
    const auto near_edge = [&](int x, int y) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const QPoint p(x + dx, y + dy);
                // A pixel is near an edge when it or any of its eight neighbours is a blend in
                // either picture.
                if (a.rect().contains(p) && (!pure(a.pixel(p)) || !pure(b.pixel(p))))
                    return true;
            }
        return false;
    };
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            // The change is the largest difference over the three colour channels; alpha is not
            // compared.
            const int change = std::max({qAbs(qRed(p) - qRed(q)), qAbs(qGreen(p) - qGreen(q)),
                                         qAbs(qBlue(p) - qBlue(q))});
            // Only changes above 48 on some channel are counted.
            if (change > 48 && !near_edge(x, y))
                ++differing;
        }
    return differing;
}

} // namespace corvane_test
