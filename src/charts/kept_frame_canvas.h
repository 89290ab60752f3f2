#ifndef KEPT_FRAME_CANVAS_H
#define KEPT_FRAME_CANVAS_H

#include <QImage>
#include <QRect>
#include <QVector>

#include <qwt_plot_canvas.h>

class QStyle;

// A plot canvas that draws its frame as the toolkit's canvas does, but keeps
// it. The hot and cold charts replot every other coup, and each replot draws
// the sunken frame anew into the canvas's backing store: two lines of pixels
// along each side cost about as much as all the bars. The frame follows from
// the canvas's size, frame, palette, state and style alone; drawn once into a
// picture, it is copied from there, side by side, where it is solid (every
// pixel of the ring opaque, nothing drawn inside it) and the painter copies
// pixels as they are. Any other frame is drawn as before.
class kept_frame_canvas : public QwtPlotCanvas
{
public:
    explicit kept_frame_canvas(QwtPlot *plot = nullptr);

    // How often the frame was drawn anew (for the tests).
    int frames_drawn() const { return m_frames_drawn; }
    // How often the frame was copied from the kept one (for the tests).
    int frames_copied() const { return m_frames_copied; }

protected:
    void drawBorder(QPainter *painter) override;

private:
    struct frame_look
    {
        QSize size;
        int frame_style = 0;
        int line_width = 0;
        int mid_line_width = 0;
        int frame_width = 0;
        qint64 palette = 0;
        int state = 0;
        int direction = 0;
        int hints = 0;
        const QStyle *style = nullptr;

        bool operator==(const frame_look &o) const;
    };

    bool plain_painter(const QPainter &painter) const;
    frame_look look(const QPainter &painter) const;

    frame_look m_look;
    bool m_known = false;
    QVector<QPair<QRect, QImage>> m_sides;   // empty: the frame is not solid
    int m_frames_drawn = 0;
    int m_frames_copied = 0;
};

#endif // KEPT_FRAME_CANVAS_H
