#include "mainwindow/picture_painting.h"

#include <QImage>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QRegion>
#include <QStyle>

void draw_picture_in_region(QPainter &painter, const QRegion &region, const QPixmap &picture)
{
    const bool plain = painter.device() && painter.device()->devicePixelRatioF() == 1.0
                       && picture.devicePixelRatioF() == 1.0 && !picture.hasAlphaChannel()
                       && painter.transform().isIdentity();
    if (!plain || region.rectCount() < 2) {
        painter.drawPixmap(0, 0, picture);
        return;
    }
    for (const QRect &rect : region) {
        const QRect part = rect & picture.rect();
        if (part.isEmpty())
            continue;
        painter.setClipRect(part);
        painter.drawPixmap(part.topLeft(), picture, part);
    }
}

opaque_picture_label_painter::opaque_picture_label_painter(QLabel *label)
    : QObject(label)
    , m_label(label)
{
    label->installEventFilter(this);
}

bool opaque_picture_label_painter::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_label || event->type() != QEvent::Paint)
        return false;
    const QPixmap picture = m_label->pixmap(Qt::ReturnByValue);
    if (picture.isNull() || picture.size() != m_label->size() || m_label->contentsRect() != m_label->rect()
        || m_label->frameShape() != QFrame::NoFrame || m_label->hasScaledContents() || !m_label->isEnabled()
        || !m_label->styleSheet().isEmpty() || m_label->style()->inherits("QStyleSheetStyle"))
        return false;
    QPainter painter(m_label);
    draw_picture_in_region(painter, static_cast<QPaintEvent *>(event)->region(), picture);
    return true;
}

bool picture_opaque_within(const QImage &picture, const QRect &rect)
{
    if (rect.isEmpty() || !picture.rect().contains(rect))
        return false;
    if (!picture.hasAlphaChannel())
        return true;
    const QImage pixels = picture.format() == QImage::Format_ARGB32_Premultiplied || picture.format() == QImage::Format_ARGB32
                              ? picture
                              : picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(pixels.constScanLine(y));
        for (int x = rect.left(); x <= rect.right(); ++x) {
            if (qAlpha(line[x]) != 255)
                return false;
        }
    }
    return true;
}

board_cell_painter::board_cell_painter(QLabel *label)
    : QObject(label)
    , m_label(label)
{
    label->installEventFilter(this);
}

void board_cell_painter::look_at_board(const QImage &board)
{
    const QRect cell = m_label->geometry();
    bool opaque = board.devicePixelRatioF() == 1.0 && m_label->frameWidth() == 0
                  && m_label->styleSheet().isEmpty() && picture_opaque_within(board, cell);
    // A widget beneath the label on the board would be hidden by it.
    if (opaque && m_label->parentWidget()) {
        for (QObject *child : m_label->parentWidget()->children()) {
            if (child == m_label)
                break;
            const auto *widget = qobject_cast<QWidget *>(child);
            if (widget && !widget->isHidden() && widget->geometry().intersects(cell))
                opaque = false;
        }
    }
    m_cell = opaque ? QPixmap::fromImage(board.copy(cell).convertToFormat(QImage::Format_RGB32)) : QPixmap();
    m_label->setAttribute(Qt::WA_OpaquePaintEvent, opaque);
}

bool board_cell_painter::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_label && event->type() == QEvent::Paint && m_label->testAttribute(Qt::WA_OpaquePaintEvent)) {
        QPainter painter(m_label);
        painter.drawPixmap(0, 0, m_cell);
    }
    return false;
}
