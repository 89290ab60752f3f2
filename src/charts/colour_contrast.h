#ifndef COLOUR_CONTRAST_H
#define COLOUR_CONTRAST_H

#include <QColor>

// How well one colour stands out against another, by the usual measure of
// readable screens: the relative luminance of each (0 black to 1 white,
// from the sRGB channels) and the ratio (lighter + 0.05) / (darker + 0.05),
// from 1 (no contrast) to 21 (black on white). Text needs at least
// `text_contrast` on its ground, a line or a mark at least `mark_contrast`.
namespace colour_contrast {

constexpr double text_contrast = 4.5;
constexpr double mark_contrast = 3.0;

double relative_luminance(const QColor &colour);
double ratio(const QColor &a, const QColor &b);

} // namespace colour_contrast

#endif // COLOUR_CONTRAST_H
