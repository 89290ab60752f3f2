#include "mainwindow/scaled_table_picture.h"

#include <QPixmapCache>

QPixmap scaled_table_picture(const QString &resource, double f, Qt::AspectRatioMode aspect, int (*side)(int, double))
{
    const QString key = QStringLiteral("corvane_table:%1@%2:%3:%4")
                            .arg(resource)
                            .arg(f, 0, 'g', 17)
                            .arg(int(aspect))
                            .arg(quintptr(side));
    QPixmap picture;
    if (QPixmapCache::find(key, &picture))
        return picture;
    picture = QPixmap(resource);
    if (!picture.isNull() && f != 0.0)
        picture = picture.scaled(side(picture.width(), f), side(picture.height(), f), aspect, Qt::SmoothTransformation);
    QPixmapCache::insert(key, picture);
    return picture;
}
