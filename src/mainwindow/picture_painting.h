#ifndef PICTURE_PAINTING_H
#define PICTURE_PAINTING_H

#include <QObject>

class QLabel;
class QPainter;
class QPixmap;
class QRegion;

// Draws picture with its top-left corner at (0, 0) of the painter's widget,
// as far as region (the part to paint) reaches. A coup dirties the table in
// dozens of small places, and drawn through a clip of many rectangles the
// raster engine blends the picture pixel span by pixel span; an opaque
// picture is copied row by row instead, one rectangle of the region at a
// time. The pixels are the same either way.
void draw_picture_in_region(QPainter &painter, const QRegion &region, const QPixmap &picture);

// Paints a label that shows an opaque picture exactly its own size (the
// table) through draw_picture_in_region; every other look the label may
// take on (another size, a frame, a style sheet, disabled) it paints itself.
class opaque_picture_label_painter : public QObject
{
public:
    explicit opaque_picture_label_painter(QLabel *label);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLabel *m_label;
};

#endif // PICTURE_PAINTING_H
