#include "mainwindow/picture_painting.h"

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
