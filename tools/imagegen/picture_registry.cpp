#include "picture_registry.h"

#include <QDir>
#include <QFileInfo>
#include <QImageWriter>

namespace {
QVector<picture_painter> &registry()
{
    static QVector<picture_painter> pictures;
    return pictures;
}
} // namespace

bool register_picture(const QString &resource, std::function<QImage()> paint)
{
    picture_painter picture;
    picture.resource = resource;
    picture.paint = std::move(paint);
    registry().append(picture);
    return true;
}

bool register_drawn_picture(const QString &resource, const QSize &size, const QString &language,
                            std::function<void(QPainter &)> draw)
{
    picture_painter picture;
    picture.resource = resource;
    picture.draw = std::move(draw);
    picture.size = size;
    picture.language = language;
    picture.paint = [size, draw = picture.draw] {
        QImage image(size, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter p(&image);
        draw(p);
        return image;
    };
    registry().append(picture);
    return true;
}

const QVector<picture_painter> &registered_pictures()
{
    return registry();
}

bool write_picture(const QImage &image, const QString &file, QString *error)
{
    QDir().mkpath(QFileInfo(file).absolutePath());
    const QByteArray format = QFileInfo(file).suffix().toLower().toLatin1();
    QImageWriter writer(file, format);
    if (!writer.write(image)) {
        *error = writer.errorString();
        return false;
    }
    return true;
}
