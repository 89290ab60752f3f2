#ifndef PICTURE_PAINTING_H
#define PICTURE_PAINTING_H

#include <QObject>

#include <QHash>
#include <QImage>
#include <QList>
#include <QPixmap>
#include <QVector>

class QImage;
class QLabel;
class QPaintEvent;
class QPainter;
class QRect;
class QPixmap;
class QRegion;
class QStyle;
class QWidget;

// Draws picture with its top-left corner at (0, 0) of the painter's widget,
// as far as region (the part to paint) reaches. A coup dirties the table in
// dozens of small places, and drawn through a clip of many rectangles the
// raster engine blends the picture pixel span by pixel span; an opaque
// picture is copied row by row instead, one rectangle of the region at a
// time. The pixels are the same either way.
void draw_picture_in_region(QPainter &painter, const QRegion &region, const QPixmap &picture);

// Paints a label that shows an opaque picture exactly its own size (the
// table): into the window's backing store its pixels are copied where the
// window paints (see backing_store_image), elsewhere it is drawn through
// draw_picture_in_region; every other look the label may take on (another
// size, a frame, a style sheet, disabled) it paints itself.
class opaque_picture_label_painter : public QObject
{
public:
    explicit opaque_picture_label_painter(QLabel *label);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLabel *m_label;
    QImage m_picture;   // the label's picture, copied where the window paints it
    qint64 m_picture_key = 0;
};

// Whether rect lies within picture and every pixel of picture there is opaque.
bool picture_opaque_within(const QImage &picture, const QRect &rect);

// The image a widget paints on in its paint event when the window paints it
// into its backing store (the toolkit sends the widget's painters there) at
// scale 1, and rect, the widget's place on it. Null for any other painting
// (a grab, a render, a painter shared with a widget beneath). Pixels known
// beforehand can then be copied there without a painter; a painter would do
// just that, at a cost far above the copy for a widget of a few hundred
// pixels.
QImage *backing_store_image(const QWidget &widget, QRect &rect);

// The same, if the widget paints itself whole there (the paint event's
// region is the whole widget). What such a widget paints follows from its
// look and the pixels beneath it alone, so those pixels can be kept and
// copied back.
QImage *whole_widget_image(const QWidget &widget, const QPaintEvent &event, QRect &rect);

// Copies pixels (of rect's size and image's format) into image at rect, as
// far as region (the part to paint, in the widget's coordinates) reaches: what
// a painter of the widget copying them (CompositionMode_Source) would do.
void copy_in_region(QImage &image, const QRect &rect, const QRegion &region, const QImage &pixels);

// Whether the pixels of image within rect are those of kept (of rect's size
// and image's format).
bool same_pixels(const QImage &image, const QRect &rect, const QImage &kept);

// A label on a panel's painted board (drawn at the panel's top-left corner).
// Where the board beneath the label is opaque, the label is made opaque and
// paints that part of the board itself before its text: the same pixels, but
// a new text then repaints the label alone, not the board and the table
// beneath the panel.
//
// Such a label's pixels follow from its cell, its text and its look alone,
// and the panels show the same few values over and over (the stakes, and the
// same credit for every player whose cells look alike). So the pixels a
// plain-text label painted whole into the window's backing store are kept
// (by cell content, look and text, shared among the labels) and copied when
// the label shows that text again in that look; any other painting (another
// device or scale, a style sheet, rich or selectable text, a picture) goes
// through the label as before.
class board_cell_painter : public QObject
{
    Q_OBJECT

public:
    explicit board_cell_painter(QLabel *label);

    // To be called whenever the board is drawn anew: the label keeps its part
    // of the board if that is opaque.
    void look_at_board(const QImage &board);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool paint_label(QPaintEvent *event);


    QLabel *m_label;
    QImage m_cell_pixels;   // the board beneath the label, without alpha (it is opaque): copied, not blended
    QPixmap m_cell;         // the same as drawn by a painter
    int m_cell_id = -1;   // the same for cells of the same pixels
};

// A see-through label whose text changes while the game runs (the last
// numbers on the table): the pixels it painted whole into the window's
// backing store are kept with what lay beneath (by look and text, shared
// among the labels) and copied when it shows that text in that look again on
// the same pixels. Other painting goes through the label as before (see
// board_cell_painter).
class kept_label_painter : public QObject
{
public:
    explicit kept_label_painter(QLabel *label);

    QLabel *label() const { return m_label; }
    // A cell (opaque pixels exactly beneath the label) makes the label opaque
    // and painted over it; a null one makes it see-through again. Returns
    // whether that changed anything.
    bool set_cell(const QImage &cell);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void look_at_style();

    QLabel *m_label;
    const QStyle *m_plain_style = nullptr;
    const QStyle *m_sheet_style = nullptr;
    const QStyle *m_style_beneath_sheet = nullptr;
    QImage m_cell_pixels;
    QPixmap m_cell;
    int m_cell_id = -1;
};

// See-through labels lying on an opaque picture label (the last numbers on
// the table), each with a kept_label_painter. Where nothing but the picture
// lies beneath a label, the label is made opaque and paints that part of the
// picture itself: the same pixels, but a new text then repaints the label
// alone, not the picture beneath (and the window paints no picture at all
// where only such labels changed). Before each paint of the window the
// labels look again if the picture or any widget beside them changed.
class labels_on_picture : public QObject
{
public:
    labels_on_picture(QLabel *picture, const QList<QLabel *> &labels);

    // What the window's paint would find (for the tests and the start).
    void look_again();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void what_cells_follow(QVector<qint64> &state) const;

    QLabel *m_picture;
    QList<kept_label_painter *> m_labels;
    QVector<qint64> m_state;
    QVector<qint64> m_scratch;
    QImage m_image;   // the picture's pixels
    qint64 m_image_key = 0;
    QHash<const QLabel *, QPair<QRect, QImage>> m_cells;   // each label's cell in the picture, if opaque
};

// How many label pictures are kept (for the tests).
int kept_label_picture_count();

#endif // PICTURE_PAINTING_H
