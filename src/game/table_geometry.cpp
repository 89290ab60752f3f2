/*
 * Builds the geometry of the betting layout: the drawn boxes of numbers, columns, dozens and
 * simple chances come from the header's grid constants, and the click fields that hit_areas
 * returns come from fixed pixel spans on the unscaled picture, with columns counted from the zero
 * side. number_block turns two columns at a time into one area whose fields are tested in this
 * order: pleins, splits, corners, streets, then six-lines. Each field's bet code is the first name
 * of its family plus an offset worked out from the column and the row. On the American form the
 * code adds 00 and the fields around it, and it leaves the series area without fields.
 */
#include "game/table_geometry.h"

namespace table_geometry {

namespace {

// An inclusive pixel span on the unscaled picture; every table below keeps lo <= hi.
struct span
{
    int lo, hi;
};

// Click spans of the number grid, column k = 1 (next to zero) to 12 as index k - 1.
constexpr span column_x[12] = {{792, 822}, {730, 760}, {668, 698}, {606, 636}, {542, 572}, {480, 510},
                               {418, 448}, {356, 386}, {292, 322}, {230, 260}, {168, 198}, {106, 136}};
// Gap k lies right of column k (gap 1 between the zero field and column 1).
constexpr span split_gap_x[12] = {{823, 853}, {761, 791}, {699, 729}, {637, 667}, {573, 603}, {511, 541},
                                  {449, 479}, {387, 417}, {323, 353}, {261, 291}, {199, 229}, {137, 167}};
// Corners and six-lines across a gap between dozens reach over its extra pixels.
constexpr span corner_gap_x[12] = {{823, 853}, {761, 791}, {699, 729}, {637, 667}, {573, 605}, {511, 541},
                                   {449, 479}, {387, 417}, {323, 355}, {261, 291}, {199, 229}, {137, 167}};
// Each block spans its two columns and the gaps right of them; for example, block 0 runs from 730
// (the left edge of column 2) to 853 (the right edge of gap 1). Blocks 2 and 4 end at 605 and 355,
// so they hold the wider corner spans.
constexpr span block_x[6] = {{730, 853}, {606, 729}, {480, 605}, {356, 479}, {230, 355}, {106, 229}};

// Rows 1 to 3, the gaps between them (1, 2) and the street band below the grid.
constexpr span row_y[4] = {{0, 0}, {317, 381}, {413, 477}, {509, 573}};
// Index 0 of row_y and row_gap_y is a {0, 0} filler, so that rows and gaps are indexed from 1, as
// the loops expect.
constexpr span row_gap_y[3] = {{0, 0}, {382, 412}, {478, 508}};
constexpr span street_y{574, 604};
// The height of every number block runs from the top of row 1 to the bottom of the street band.
constexpr span grid_y{317, 604};

constexpr span chance_x[6] = {{728, 824}, {603, 700}, {478, 575}, {353, 450}, {228, 325}, {104, 200}};
constexpr span dozen_x[3] = {{603, 824}, {353, 575}, {104, 325}};
constexpr span column_y[3] = {{305, 393}, {401, 489}, {497, 585}};

constexpr span zero_x{854, 884};
constexpr span gap1_x = split_gap_x[0];

// Adds the offset to the value of the family's first name, so code(PL00, 5) is the name five
// places after PL00.
jetons::jeton_names code(int first, int offset)
{
    return static_cast<jetons::jeton_names>(first + offset);
}

// Every field added here is a table position, so its series stays NO_EXT_JETON.
void add(hit_area &area, span x, span y, jetons::jeton_names jeton)
{
    area.fields.append({{x.lo, x.hi, y.lo, y.hi}, jeton, jetons::NO_EXT_JETON});
}

// Block b holds columns 2b+1 and 2b+2 with the gaps right of them; its fields
// are tested pleins first, then splits, corners, streets and six-lines.
hit_area number_block(int b, bool american)
{
    hit_area area{{block_x[b].lo, block_x[b].hi, grid_y.lo, grid_y.hi}, {}};
    const int columns[2] = {2 * b + 1, 2 * b + 2};

    // The plein for column k and row r is number 3k-3+r; for example, k = 2 and r = 3 give 6.
    for (int k : columns)
        for (int r = 1; r <= 3; ++r)
            add(area, column_x[k - 1], row_y[r], code(jetons::PL00, 3 * k - 3 + r));

    for (int k : columns) {
        // Gap 1 borders the zero field. On the American table, row 2 of this gap is cut into CH02
        // (413-433), TP15 (434-456) and CH62 (457-477).
        if (k == 1) {
            add(area, gap1_x, row_y[1], jetons::CH01);
            if (american) {
                add(area, gap1_x, {413, 433}, jetons::CH02);
                add(area, gap1_x, {457, 477}, jetons::CH62);
                add(area, gap1_x, row_y[3], jetons::CH63);
            } else {
                add(area, gap1_x, row_y[2], jetons::CH02);
                add(area, gap1_x, row_y[3], jetons::CH03);
            }
            continue;
        }
        // The split across gap k in row r gets offset 3(k-2)+(r-1), so k = 3 and r = 1 give CH07.
        for (int r = 1; r <= 3; ++r)
            add(area, split_gap_x[k - 1], row_y[r], code(jetons::CH04, 3 * (k - 2) + (r - 1)));
    }

    // The split inside column k across row gap j gets offset 2(k-1)+(j-1), so k = 1 and j = 2 give
    // CH38.
    for (int k : columns)
        for (int j = 1; j <= 2; ++j)
            add(area, column_x[k - 1], row_gap_y[j], code(jetons::CH37, 2 * (k - 1) + (j - 1)));

    for (int k : columns) {
        if (k == 1) {
            add(area, gap1_x, street_y, jetons::CA01);
            continue;
        }
        // A corner lies where gap k crosses row gap j; k = 2 and j = 1 give CA02.
        for (int j = 1; j <= 2; ++j)
            add(area, corner_gap_x[k - 1], row_gap_y[j], code(jetons::CA02, 2 * (k - 2) + (j - 1)));
    }

    if (b == 0) {
        add(area, gap1_x, row_gap_y[1], jetons::TP01);
        if (!american)
            add(area, gap1_x, row_gap_y[2], jetons::TP02);
    }
    // The street under column k is TP03 plus k-1.
    for (int k : columns)
        add(area, column_x[k - 1], street_y, code(jetons::TP03, k - 1));
    if (b == 0 && american) {
        add(area, gap1_x, {434, 456}, jetons::TP15);
        add(area, gap1_x, row_gap_y[2], jetons::TP16);
    }

    // Six-lines sit in the street band on every gap except gap 1; gap 2 gives TS01.
    for (int k : columns)
        if (k >= 2)
            add(area, corner_gap_x[k - 1], street_y, code(jetons::TS01, k - 2));
    return area;
}

} // namespace

// For example, 13 lies in column 4, row 0; column_left(4) is 838-310-2 = 526 because of the dozen
// gap, so the box is QRect(526, 301, 63, 97).
QRect number_box(int number, int table_form)
{
    const bool american = table_form != french_table;
    if (number >= 1 && number <= 36)
        return QRect(column_left(column_of(number)), row_top(row_of(number)), field_width, field_height);
    // On the American table, 0 ends at the split line (445), where 00 begins, so the two boxes
    // share that line.
    if (number == 0)
        return american ? QRect(QPoint(zero_left, grid_top), QPoint(zero_left + column_pitch, american_zero_split))
                        : QRect(QPoint(zero_left, grid_top), QPoint(zero_left + column_pitch, grid_bottom));
    if (number == 37 && american)
        return QRect(QPoint(zero_left, american_zero_split), QPoint(zero_left + column_pitch, grid_bottom));
    return QRect();
}

QRect column_box(int index)
{
    return QRect(QPoint(column_box_left, row_top(index)), QPoint(grid_left, row_top(index) + row_pitch));
}

QRect dozen_box(int index)
{
    // Index 0 spans columns 3 to 0, which gives x from 590 to 838.
    return QRect(QPoint(column_left(4 * index + 3), dozen_box_top),
                 QPoint(column_left(4 * index) + column_pitch, dozen_box_bottom));
}

QRect chance_box(int index)
{
    // Index 0 spans columns 1 and 0, which gives x from 714 to 838.
    return QRect(QPoint(column_left(2 * index + 1), chance_box_top),
                 QPoint(column_left(2 * index) + column_pitch, chance_box_bottom));
}

QVector<hit_area> hit_areas(int table_form)
{
    const bool american = table_form != french_table;
    QVector<hit_area> areas;

    // The order of the appends below is the test order of the areas.
    hit_area chances{chance_area, {}};
    for (int i = 0; i < 6; ++i)
        add(chances, chance_x[i], {chance_area.y1, chance_area.y2}, code(jetons::EC01, i));
    areas.append(chances);

    hit_area dozens{dozen_area, {}};
    for (int i = 0; i < 3; ++i)
        add(dozens, dozen_x[i], {dozen_area.y1, dozen_area.y2}, code(jetons::DZ01, i));
    areas.append(dozens);

    for (int b = 0; b < 6; ++b)
        areas.append(number_block(b, american));

    hit_area columns{column_area, {}};
    for (int i = 0; i < 3; ++i)
        add(columns, {column_area.x1, column_area.x2}, column_y[i], code(jetons::KL01, i));
    areas.append(columns);

    // The American zero column tests 0, then 00, then the split between them. The French zero area
    // is only as high as its single field, 374-516.
    if (american) {
        hit_area zero{{zero_x.lo, zero_x.hi, 317, 573}, {}};
        add(zero, zero_x, {317, 429}, jetons::PL00);
        add(zero, zero_x, {461, 573}, jetons::PL37);
        add(zero, zero_x, {430, 460}, jetons::CH61);
        areas.append(zero);
    } else {
        hit_area zero{{zero_x.lo, zero_x.hi, 374, 516}, {}};
        add(zero, zero_x, {374, 516}, jetons::PL00);
        areas.append(zero);
    }

    hit_area series{series_area, {}};
    if (!american) {
        const jetons::ext_jeton_names names[series_count] = {jetons::GS, jetons::KS, jetons::OR, jetons::OP,
                                                             jetons::ZS};
        for (int i = 0; i < series_count; ++i)
            series.fields.append({series_fields[i], jetons::NO_JETON, names[i]});
    }
    areas.append(series);
    return areas;
}

jetons::ext_jeton_names announcement_family_at(const QPoint &p, double f)
{
    // The first band containing the point wins. At f = 0.25, band x 916 to 1010 scales to 687 to
    // 757.
    for (int i = 0; i < announcement_band_count; ++i)
        if (announcement_bands[i].contains(p, f))
            return announcement_families[i];
    return jetons::NO_EXT_JETON;
}

} // namespace table_geometry
