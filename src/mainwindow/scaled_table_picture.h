#ifndef SCALED_TABLE_PICTURE_H
#define SCALED_TABLE_PICTURE_H

#include <QPixmap>
#include <QString>
#include <QStringList>

#include "game/table_geometry.h"

// A picture of the resources at the table's scale fraction f: each side v
// becomes side(v, f) (trunc(v - v*f) unless the caller scales otherwise),
// smoothly filtered; with f 0 the picture as it is.
// The table draws the same few pictures on every coup (chips, the mark of
// the number, the panels' boards): each is read and scaled once, and later
// calls share it.
QPixmap scaled_table_picture(const QString &resource, double f, Qt::AspectRatioMode aspect = Qt::KeepAspectRatio,
                             int (*side)(int v, double f) = table_geometry::scaled);

// Starts reading the picture of the resources on a worker thread, for a
// caller that knows it will soon need it and has other work meanwhile (the
// main window while it builds itself); read_picture takes it. A picture
// already read, or being read, is not read again.
void read_picture_ahead(const QString &resource);

// What QPixmap(resource) gives, shared with it through the toolkit's picture
// cache; a read started ahead is waited for and taken.
QPixmap read_picture(const QString &resource);

// Waits for the reads started ahead that nobody took (a guess that missed)
// and drops them.
void drop_pictures_read_ahead();

// While one lives, QPixmap(resource) gives an empty picture for each of the
// resources instead of reading it; afterwards they are read as before. The
// main window's form and its scaler's first layout name a table picture
// before the settings are read, and the settings then name the one shown
// (in another language, another table form or at a scale): decoding a
// 1484x800 picture for nothing costs 20-35 ms of the start-up.
// It works through the toolkit's picture cache, under the name the toolkit
// files a picture read from a file by (Qt 5.15); should that name change,
// the pictures are simply read (tst_layout_window notices).
class pictures_left_unread
{
public:
    explicit pictures_left_unread(const QStringList &resources);
    ~pictures_left_unread();
    pictures_left_unread(const pictures_left_unread &) = delete;
    pictures_left_unread &operator=(const pictures_left_unread &) = delete;

private:
    QStringList m_keys;
};

#endif // SCALED_TABLE_PICTURE_H
