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
    registry().append({resource, std::move(paint)});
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
