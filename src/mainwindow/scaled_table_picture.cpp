#include "mainwindow/scaled_table_picture.h"

#include <future>
#include <map>
#include <memory>

#include <QDateTime>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPixmapCache>
#include <QThreadPool>

namespace {

// The name QPixmap::load files a picture read from a file under in the
// cache (qpixmap.cpp, Qt 5.15): the path, the file's time and size, each
// number as the hexadecimal digits of its bytes in memory order, low nibble
// first, and the kind of pixmap (0, a colour picture).
template <typename T>
void append_hex(QString &key, T value)
{
    static const char digits[] = "0123456789abcdef";
    const auto *byte = reinterpret_cast<const unsigned char *>(&value);
    for (unsigned i = 0; i < sizeof(T); ++i, ++byte) {
        key += QLatin1Char(digits[*byte & 0xf]);
        key += QLatin1Char(digits[*byte >> 4]);
    }
}

QString file_picture_key(const QString &path)
{
    const QFileInfo info(path);
    QString key = QLatin1String("qt_pixmap") + info.absoluteFilePath();
    append_hex<uint>(key, uint(info.lastModified().toSecsSinceEpoch()));
    append_hex<quint64>(key, quint64(info.size()));
    append_hex<uint>(key, 0u);
    return key;
}

// The reads started ahead, by resource; the main thread alone uses them.
std::map<QString, std::future<QImage>> &reads_ahead()
{
    static std::map<QString, std::future<QImage>> reads;
    return reads;
}

} // namespace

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
    picture = read_picture(resource);
    if (!picture.isNull() && f != 0.0)
        picture = picture.scaled(side(picture.width(), f), side(picture.height(), f), aspect, Qt::SmoothTransformation);
    QPixmapCache::insert(key, picture);
    return picture;
}

void read_picture_ahead(const QString &resource)
{
    auto &reads = reads_ahead();
    QPixmap found;
    if (reads.count(resource) != 0 || QPixmapCache::find(file_picture_key(resource), &found))
        return;
    // The image reader and QImage may be used on any thread; a QPixmap is
    // made of the image on the main thread only. A picture with an alpha
    // channel is drawn premultiplied: converted here, the pixmap takes the
    // image as it is (converting the same image on the main thread gives
    // the same pixels).
    auto read = std::make_shared<std::packaged_task<QImage()>>([resource] {
        QImage image = QImageReader(resource).read();
        if (image.format() == QImage::Format_ARGB32)
            image.convertTo(QImage::Format_ARGB32_Premultiplied);
        return image;
    });
    reads.emplace(resource, read->get_future());
    // On the toolkit's worker threads: a large picture's conversion then
    // runs on the thread that read it, where on a thread of its own it would
    // start more of the toolkit's workers.
    QThreadPool::globalInstance()->start([read] { (*read)(); });
}

QPixmap read_picture(const QString &resource)
{
    const QString key = file_picture_key(resource);
    QPixmap picture;
    // A picture left unread is found here too (pictures_left_unread).
    if (QPixmapCache::find(key, &picture))
        return picture;
    auto &reads = reads_ahead();
    const auto read = reads.find(resource);
    if (read == reads.end())
        return QPixmap(resource);
    // Made of the image as QPixmap(resource) makes it, and filed where that
    // files it.
    picture = QPixmap::fromImage(read->second.get());
    reads.erase(read);
    if (!picture.isNull())
        QPixmapCache::insert(key, picture);
    return picture;
}

void drop_pictures_read_ahead()
{
    reads_ahead().clear();
}

pictures_left_unread::pictures_left_unread(const QStringList &resources)
{
    for (const QString &resource : resources) {
        const QString key = file_picture_key(resource);
        // Only a picture nobody has read yet: one already read costs nothing.
        QPixmap read;
        if (!QPixmapCache::find(key, &read) && QPixmapCache::insert(key, QPixmap()))
            m_keys.append(key);
    }
}

pictures_left_unread::~pictures_left_unread()
{
    for (const QString &key : qAsConst(m_keys))
        QPixmapCache::remove(key);
}
