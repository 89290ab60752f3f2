#ifndef TEXT_PAINTING_H
#define TEXT_PAINTING_H

class QPainter;
class QRect;
class QString;
class QWidget;

// Draws text as painter.drawText(rect, flags, text) does, pixel for pixel,
// but keeps the laid-out line: the coup cycle paints the same few texts
// (the last numbers, stakes, chip values) dozens of times a coup, and
// drawText lays out and shapes the text anew every time, about half of the
// cost of a label's paint. Only one-line texts of the raster engine, not
// forced right to left, in a font without lines are kept; everything else
// (wrapping, mnemonics, tabs, several lines, spaces at the ends, another
// engine or thread) goes to drawText.
void draw_text_with_kept_layout(QPainter &painter, const QRect &rect, int flags, const QString &text);

// How many laid-out texts are kept (for the tests: which texts are kept).
int kept_text_layout_count();

// Gives a label whose text changes while the game runs a style that draws
// its text through draw_text_with_kept_layout; all else of the look stays
// the application style's (and a style sheet set on the label wraps it as
// it wraps that).
void use_kept_text_layouts(QWidget *label);

#endif // TEXT_PAINTING_H
