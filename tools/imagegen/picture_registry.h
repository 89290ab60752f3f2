#ifndef PICTURE_REGISTRY_H
#define PICTURE_REGISTRY_H

#include <functional>

#include <QImage>
#include <QPainter>
#include <QSize>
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
    // A picture with words is drawn onto any painter, so that the words can
    // be read back; its language is "de" or "en" when the program shows it
    // in that interface language only, empty when it is shown in both (then
    // it holds no words of either, only numbers and names). Empty `draw`:
    // a picture without words.
    std::function<void(QPainter &)> draw;
    QSize size;
    QString language;

    QString path() const
    {
        const QString file = resource.mid(2);
        return file.startsWith(QLatin1String("grafik/")) ? file : file.section(QLatin1Char('/'), 1);
    }
};

bool register_picture(const QString &resource, std::function<QImage()> paint);
// A picture with words, drawn onto a transparent picture of `size`.
bool register_drawn_picture(const QString &resource, const QSize &size, const QString &language,
                            std::function<void(QPainter &)> draw);
const QVector<picture_painter> &registered_pictures();

// Writes one picture; false with *error set when it cannot be written.
bool write_picture(const QImage &image, const QString &file, QString *error);

#define CORVANE_PICTURE_CONCAT2(a, b) a##b
#define CORVANE_PICTURE_CONCAT(a, b) CORVANE_PICTURE_CONCAT2(a, b)
#define CORVANE_PICTURE(resource, ...) \
    static const bool CORVANE_PICTURE_CONCAT(picture_registered_, __LINE__) = register_picture(resource, __VA_ARGS__)
#define CORVANE_DRAWN_PICTURE(resource, ...) \
    static const bool CORVANE_PICTURE_CONCAT(picture_registered_, __LINE__) = \
        register_drawn_picture(resource, __VA_ARGS__)

#endif // PICTURE_REGISTRY_H
