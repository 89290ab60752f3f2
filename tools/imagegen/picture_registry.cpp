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
bool is_opaque(const QImage &image)
{
    if (!image.hasAlphaChannel())
        return true;
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            if (qAlpha(line[x]) != 255)
                return false;
        }
    }
    return true;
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
    // An opaque picture is written without an alpha channel: the program
    // then reads it straight into the screen's format. With one, every
    // reading also searched the picture for transparent pixels and converted
    // it, which for the table picture took half as long as the reading.
    const QImage written = format == "png" && is_opaque(image) ? image.convertToFormat(QImage::Format_RGB32) : image;
    QImageWriter writer(file, format);
    if (!writer.write(written)) {
        *error = writer.errorString();
        return false;
    }
    return true;
}
