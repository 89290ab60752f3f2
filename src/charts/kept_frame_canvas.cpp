/*
 * Draws the canvas frame once into a transparent image and, when that image is a solid ring
 * (opaque all round, fully transparent inside), keeps its four sides and copies them on later
 * draws until anything in the frame's look changes. look() gathers the inputs the frame depends
 * on, operator== compares them with the kept ones, and plain_painter() decides whether a copied
 * pixel would land exactly where the style draws it; in every other case the library draws the
 * border. Two counters record fresh draws and copies.
 */
#include "charts/kept_frame_canvas.h"

#include <QPainter>
#include <QPaintEngine>
#include <QStyle>
#include <QStyleOption>

#include <qwt_plot.h>

kept_frame_canvas::kept_frame_canvas(QwtPlot *plot) : QwtPlotCanvas(plot) {}

// The palette is compared by its cache key and the style by pointer, so any palette change or
// style swap counts as a new look.
bool kept_frame_canvas::frame_look::operator==(const frame_look &o) const
{
    return size == o.size && frame_style == o.frame_style && line_width == o.line_width
           && mid_line_width == o.mid_line_width && frame_width == o.frame_width && palette == o.palette
           && state == o.state && direction == o.direction && hints == o.hints && style == o.style;
}

// Pixels drawn through a whole-pixel shift, blended over the device as they
// are, at scale 1: a copied side lands where the style would draw it.
bool kept_frame_canvas::plain_painter(const QPainter &painter) const
{
    const QTransform &t = painter.transform();
    const QPaintDevice *device = painter.device();
    // A fractional shift, a scaled device, opacity or another composition mode would blend or
    // place copied pixels differently, and rounded corners or style-sheet styles are drawn through
    // the library instead.
    return device && device->devicePixelRatioF() == 1.0 && t.type() <= QTransform::TxTranslate
           && t.dx() == qRound(t.dx()) && t.dy() == qRound(t.dy()) && painter.opacity() == 1.0
           && painter.compositionMode() == QPainter::CompositionMode_SourceOver && borderRadius() <= 0.0
           && !style()->inherits("QStyleSheetStyle");
}

// All the frame's look follows: what the toolkit's canvas gives the style
// (its own state as a style option takes it, its frame) and the style.
kept_frame_canvas::frame_look kept_frame_canvas::look(const QPainter &painter) const
{
    QStyleOption option;
    option.initFrom(this);
    frame_look l;
    l.size = size();
    l.frame_style = frameStyle();
    l.line_width = lineWidth();
    l.mid_line_width = midLineWidth();
    l.frame_width = frameWidth();
    l.palette = palette().cacheKey();
    l.state = int(option.state);
    l.direction = int(option.direction);
    l.hints = int(painter.renderHints());
    l.style = style();
    return l;
}

void kept_frame_canvas::drawBorder(QPainter *painter)
{
    // A frame of width zero has no sides to copy.
    if (!plain_painter(*painter) || frameWidth() <= 0) {
        QwtPlotCanvas::drawBorder(painter);
        return;
    }
    const frame_look now = look(*painter);
    // Any change of look discards the kept sides first, so a frame that turns out not to be solid
    // leaves the list empty and is drawn by the library on every call until the look changes
    // again.
    if (!m_known || !(now == m_look)) {
        m_look = now;
        m_known = true;
        m_sides.clear();
        ++m_frames_drawn;
        QImage frame(size(), QImage::Format_ARGB32_Premultiplied);
        frame.fill(Qt::transparent);
        {
            QPainter p(&frame);
            // The real painter's render hints are copied because they belong to the look and
            // antialiasing changes the edge pixels.
            p.setRenderHints(painter->renderHints());
            QwtPlotCanvas::drawBorder(&p);
        }
        const int w = frameWidth();
        const QRect inner = frame.rect().adjusted(w, w, -w, -w);
        // Every pixel outside the inner rectangle must have alpha 255 and every pixel inside alpha
        // 0; a canvas no wider or taller than twice the frame has an empty inner rectangle and is
        // never solid. For example, width 2 on a 100 x 50 canvas leaves an inner rectangle of 96 x
        // 46 at (2, 2).
        bool solid = !inner.isEmpty();
        for (int y = 0; solid && y < frame.height(); ++y) {
            const QRgb *line = reinterpret_cast<const QRgb *>(frame.constScanLine(y));
            for (int x = 0; x < frame.width(); ++x) {
                if (qAlpha(line[x]) != (inner.contains(x, y) ? 0 : 255)) {
                    solid = false;
                    break;
                }
            }
        }
        if (solid) {
            const QRect all = frame.rect();
            // The top and bottom strips span the full width and the left and right strips only the
            // height between them, so the four pieces tile the ring without overlap; as every
            // pixel is opaque they are stored without alpha.
            for (const QRect &side : {QRect(0, 0, all.width(), w), QRect(0, all.height() - w, all.width(), w),
                                      QRect(0, w, w, inner.height()), QRect(all.width() - w, w, w, inner.height())})
                m_sides.append({side, frame.copy(side).convertToFormat(QImage::Format_RGB32)});
        }
    }
    if (m_sides.isEmpty()) {
        QwtPlotCanvas::drawBorder(painter);
        return;
    }
    // Counted once per copied frame, not per side.
    ++m_frames_copied;
    for (const auto &side : qAsConst(m_sides))
        painter->drawImage(side.first.topLeft(), side.second);
}
