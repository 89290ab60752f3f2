#ifndef SCALED_TABLE_PICTURE_H
#define SCALED_TABLE_PICTURE_H

#include <QPixmap>
#include <QString>

#include "game/table_geometry.h"

// A picture of the resources at the table's scale fraction f: each side v
// becomes side(v, f) (trunc(v - v*f) unless the caller scales otherwise),
// smoothly filtered; with f 0 the picture as it is.
// The table draws the same few pictures on every coup (chips, the mark of
// the number, the panels' boards): each is read and scaled once, and later
// calls share it.
QPixmap scaled_table_picture(const QString &resource, double f, Qt::AspectRatioMode aspect = Qt::KeepAspectRatio,
                             int (*side)(int v, double f) = table_geometry::scaled);

#endif // SCALED_TABLE_PICTURE_H
