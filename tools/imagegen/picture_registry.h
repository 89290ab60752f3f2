#ifndef PICTURE_REGISTRY_H
#define PICTURE_REGISTRY_H

#include <functional>

#include <QImage>
#include <QString>
#include <QVector>

// Every embedded picture is painted by a function registered here with its
// resource name (":/general/grafik/icon/Roul10.ico"): the file below
// src/resources begins with "grafik/", and a segment before it is the
// resource prefix (none for ":/grafik/replay.png"). The file format follows
// the suffix (.png, .ico).
struct picture_painter
{
    QString resource;
    std::function<QImage()> paint;

    QString path() const
    {
        const QString file = resource.mid(2);
        return file.startsWith(QLatin1String("grafik/")) ? file : file.section(QLatin1Char('/'), 1);
    }
};

bool register_picture(const QString &resource, std::function<QImage()> paint);
const QVector<picture_painter> &registered_pictures();

// Writes one picture; false with *error set when it cannot be written.
bool write_picture(const QImage &image, const QString &file, QString *error);

#define CORVANE_PICTURE_CONCAT2(a, b) a##b
#define CORVANE_PICTURE_CONCAT(a, b) CORVANE_PICTURE_CONCAT2(a, b)
#define CORVANE_PICTURE(resource, ...) \
    static const bool CORVANE_PICTURE_CONCAT(picture_registered_, __LINE__) = register_picture(resource, __VA_ARGS__)

#endif // PICTURE_REGISTRY_H
