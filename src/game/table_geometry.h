#ifndef TABLE_GEOMETRY_H
#define TABLE_GEOMETRY_H

#include <QPoint>
#include <QRect>
#include <QVector>

#include "game/jetons.h"

// Where the betting layout lies on the unscaled table picture (x to the right,
// y downwards). The painted tables, the selection overlays, the chip points
// and the click rectangles are all laid out from these numbers, so a chip, its
// highlight and the field under the mouse stay on the same spot.
namespace table_geometry {

constexpr int french_table = 0;
constexpr int american_table = 1;

constexpr int picture_width = 1484;
constexpr int picture_height = 800;

// The resource of the table picture of a table form in one interface
// language: the words on it follow the language.
constexpr const char *table_picture(int table_form, bool english)
{
    return table_form == french_table ? (english ? ":/table/grafik/table/f44_en.png" : ":/table/grafik/table/f44.png")
                                      : (english ? ":/table/grafik/table/f44a_en.png"
                                                 : ":/table/grafik/table/f44a.png");
}

// Every scaled coordinate: v - f*v in floating point, truncated toward zero.
inline int scaled(int v, double f)
{
    return static_cast<int>(v - f * v);
}

// ---- The drawn layout ------------------------------------------------------
// Number grid: column c (0 to 11) holds 3c+1 to 3c+3, column 0 next to the
// zero field at the right; row r (0 to 2) holds the numbers with remainder 1,
// 2, 0 when divided by 3, so 1 is top right. A field box includes both of its
// border lines, so neighbouring boxes share a line; between the dozens the
// columns stand two pixels further apart.
constexpr int grid_left = 90;
constexpr int grid_top = 301;
constexpr int grid_right = 838;
constexpr int grid_bottom = 589;
constexpr int column_pitch = 62;
constexpr int row_pitch = 96;
constexpr int dozen_gap = 2;
constexpr int field_width = column_pitch + 1;
constexpr int field_height = row_pitch + 1;

constexpr int column_left(int c)
{
    return grid_right - column_pitch * (c + 1) - dozen_gap * (c / 4);
}
constexpr int row_top(int r)
{
    return grid_top + row_pitch * r;
}
constexpr int column_of(int number)   // 1 to 36
{
    return (number - 1) / 3;
}
constexpr int row_of(int number)      // 1 to 36
{
    return (number - 1) % 3;
}

// Zero field right of the grid: whole on the French table, halved into 0
// (upper) and 00 (lower) on the American table.
constexpr int zero_left = grid_right;
constexpr int american_zero_split = 445;

// The box of a number on the given table form (0 to 36, 37 for 00); an empty
// rectangle for 00 on the French table and for numbers off the table.
QRect number_box(int number, int table_form);

// Outside boxes: columns (left of the grid), dozens and simple chances (below it).
constexpr int column_box_left = 52;
constexpr int dozen_box_top = 597;
constexpr int dozen_box_bottom = 661;
constexpr int chance_box_top = 669;
constexpr int chance_box_bottom = 741;
QRect column_box(int index);   // KL01 to KL03 as 0 to 2
QRect dozen_box(int index);    // DZ01 to DZ03 as 0 to 2
QRect chance_box(int index);   // EC01 to EC06 as 0 to 5, two columns each from the right

// ---- Click rectangles ------------------------------------------------------
// Bounds are inclusive and scaled each on its own before comparing, so two
// scaled fields may share a pixel row; then the earlier field wins.
struct bounds
{
    int x1, x2, y1, y2;

    bool contains(const QPoint &p, double f = 0.0) const
    {
        return scaled(x1, f) <= p.x() && p.x() <= scaled(x2, f) && scaled(y1, f) <= p.y() && p.y() <= scaled(y2, f);
    }
    QPoint centre() const { return QPoint((x1 + x2) / 2, (y1 + y2) / 2); }
};

struct hit_field
{
    bounds rect;
    jetons::jeton_names jeton;            // NO_JETON for a series field
    jetons::ext_jeton_names series;       // NO_EXT_JETON for a table position
};

struct hit_area
{
    bounds rect;
    QVector<hit_field> fields;            // in test order
};

// The areas of a table form in test order: a click belongs to the first area
// containing it and then to the first of that area's fields containing it
// (possibly none). The American table keeps the series area, without fields,
// so that it swallows clicks there.
QVector<hit_area> hit_areas(int table_form);

// The bounds used to build the areas, for the painters.
constexpr bounds chance_area{104, 824, 676, 734};
constexpr bounds dozen_area{104, 824, 605, 653};
constexpr bounds column_area{56, 86, 305, 585};
constexpr bounds series_area{916, 1010, 373, 672};
constexpr int series_count = 5;
constexpr bounds series_fields[series_count] = {
    {916, 1010, 373, 400}, {916, 1010, 407, 434}, {916, 1010, 441, 468}, {916, 1010, 475, 502}, {916, 1010, 509, 536}};

// ---- Areas of the table input ----------------------------------------------
// The main window's event filter tests these before anything is hit-tested:
// a press in the table area places or removes chips; one in the announcement
// column below the series fields opens the announcement dialog for the
// family of its band. The gaps between the bands belong to no band.
constexpr bounds table_area{51, 1010, 298, 774};
constexpr bounds announcement_column{916, 1010, 543, 672};
constexpr int announcement_band_count = 4;
constexpr bounds announcement_bands[announcement_band_count] = {
    {916, 1010, 543, 570}, {916, 1010, 577, 604}, {916, 1010, 611, 638}, {916, 1010, 645, 672}};
// Finals, then a number with one, two and three wheel neighbours on each side.
constexpr jetons::ext_jeton_names announcement_families[announcement_band_count] = {jetons::FI00, jetons::EN00,
                                                                                    jetons::ZN00, jetons::DN00};
// The family of the band holding the point at the scale fraction f;
// NO_EXT_JETON outside every band.
jetons::ext_jeton_names announcement_family_at(const QPoint &p, double f);

} // namespace table_geometry

#endif // TABLE_GEOMETRY_H
