// The selection overlays that highlight a bet on the table. Each is drawn from
// one bet that uses it: the boxes of the numbers the bet covers (and, where
// the picture reaches it, the bet's own field), seen from the place where the
// bet geometry puts the picture. Every other bet using the same picture sits
// at the same place relative to its numbers.
#include <algorithm>

#include <QPainter>
#include <QRegion>

#include "data_handling/number_collection.h"
#include "game/number_control.h"
#include "game/table_geometry.h"
#include "mainwindow/layout_window.h"
#include "picture_registry.h"

namespace {

using namespace table_geometry;
using J = jetons;

const QColor highlight_fill(255, 238, 130, 120);
const QColor highlight_edge(255, 210, 0);
constexpr int edge_width = 3;

bool wins(const number_hit_property &hit, int code)
{
    const auto in = [code](const int *first, int count) {
        return std::find(first, first + count, code) != first + count;
    };
    return hit.plein == code || hit.dz == code || hit.kl == code || in(hit.ec, 3) || in(hit.tp, 5) || in(hit.ts, 2)
           || in(hit.ca, 4) || in(hit.ch, 5);
}

// The boxes of the numbers, joined across the extra pixels between two
// dozens where both sides are covered.
QRegion joined_boxes(const QVector<int> &covered, int form)
{
    QVector<QRect> boxes;
    for (int n : covered) {
        const QRect box = number_box(n, form);
        if (!box.isEmpty())
            boxes.append(box);
    }
    QRegion region;
    for (const QRect &a : boxes) {
        region += a;
        for (const QRect &b : boxes)
            if (a.top() == b.top() && a.bottom() == b.bottom() && a.right() + dozen_gap == b.left())
                region += QRect(a.right() + 1, a.top(), dozen_gap - 1, a.height());
    }
    return region;
}

QRegion covered_region(const number_collection &numbers, int form, J::jeton_names jeton)
{
    QVector<int> covered;
    for (int n = 0; n <= 37; ++n)
        if (wins(numbers.get_hit_property(n), jeton))
            covered.append(n);
    return joined_boxes(covered, form);
}

QRegion own_field(J::jeton_names jeton)
{
    if (jeton >= J::EC01 && jeton <= J::EC06)
        return chance_box(jeton - J::EC01);
    if (jeton >= J::DZ01 && jeton <= J::DZ03)
        return dozen_box(jeton - J::DZ01);
    return QRegion();
}

// A translucent fill with a bright edge over the region.
QImage highlight(const QRegion &region, const QSize &size)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    const QRegion inner = region.translated(edge_width, 0) & region.translated(-edge_width, 0)
                          & region.translated(0, edge_width) & region.translated(0, -edge_width) & region;
    for (const QRect &r : inner)
        p.fillRect(r, highlight_fill);
    for (const QRect &r : region - inner)
        p.fillRect(r, highlight_edge);
    return image;
}

QImage overlay(int form, J::jeton_names jeton, bool with_own_field)
{
    number_collection numbers;
    numbers.set_table_form(form);
    numbers.build_jeton_geometry(number_collection::default_table_offset);
    const selection_picture place = numbers.get_jeton_geometry(jeton);

    QRegion region = covered_region(numbers, form, jeton);
    if (with_own_field)
        region += own_field(jeton);
    region.translate(-place.x, -place.y);
    const QRect extent = region.boundingRect();
    return highlight(region, QSize(extent.right() + 1, extent.bottom() + 1));
}

struct overlay_entry
{
    const char *file;
    int form;
    J::jeton_names drawn_from;
    // Shared pictures whose bets' own fields lie at different places (1-18
    // and 19-36), and the columns, whose fields lie left of the picture,
    // highlight the numbers only.
    bool with_own_field;
};

const overlay_entry overlays[] = {
    {"plein.png", french_table, J::PL01, false},
    {"zero.png", french_table, J::PL00, false},
    {"zero_00_a.png", american_table, J::PL00, false},
    {"cheval_1.png", french_table, J::CH01, false},
    {"cheval_2.png", french_table, J::CH02, false},
    {"cheval_3.png", french_table, J::CH03, false},
    {"cheval_4.png", french_table, J::CH04, false},
    {"cheval_5.png", french_table, J::CH13, false},
    {"cheval_6.png", french_table, J::CH37, false},
    {"cheval_0_1_a.png", american_table, J::CH01, false},
    {"cheval_0_2_a.png", american_table, J::CH02, false},
    {"zero_0_00_a.png", american_table, J::CH61, false},
    {"cheval_00_2_a.png", american_table, J::CH62, false},
    {"cheval_00_3_a.png", american_table, J::CH63, false},
    {"transPL_1.png", french_table, J::TP01, false},
    {"transPL_2.png", french_table, J::TP02, false},
    {"transPL_3.png", french_table, J::TP03, false},
    {"TransPL_0_1_2_a.png", american_table, J::TP01, false},
    {"Zero_0_00_2_a.png", american_table, J::TP15, false},
    {"TransPL_00_2_3_a.png", american_table, J::TP16, false},
    // TS01 to TS03 stand one pixel left of their columns; draw from one that does not.
    {"transSI_1.png", french_table, J::TS05, false},
    {"transSI_2.png", french_table, J::TS04, false},
    {"transSI_3_a.png", american_table, J::CA01, false},
    {"carre_1.png", french_table, J::CA01, false},
    {"carre_2.png", french_table, J::CA02, false},
    {"carre_3.png", french_table, J::CA08, false},
    {"1-18-19-36.png", french_table, J::EC01, false},
    {"even.png", french_table, J::EC02, true},
    {"red.png", french_table, J::EC03, true},
    {"black.png", french_table, J::EC04, true},
    {"odd.png", french_table, J::EC05, true},
    {"kolonne.png", french_table, J::KL01, false},
    {"dutzend.png", french_table, J::DZ01, true},
};

// An announced series over the numbers its chips win, on a picture of the
// number grid with the zero field.
QImage series_overlay(J::ext_jeton_names series)
{
    const number_collection numbers;
    QRegion region = joined_boxes(number_control::series_numbers_of(series, numbers), french_table);
    region.translate(-layout_Window::series_position);
    const QRect grid = number_box(0, french_table).united(number_box(34, french_table));
    return highlight(region, QSize(grid.right() + 1, grid.bottom() + 1) - QSize(grid_left, grid_top));
}

bool register_overlays()
{
    for (const overlay_entry &e : overlays)
        register_picture(QStringLiteral(":/selection/grafik/selection/") + QLatin1String(e.file),
                         [e] { return overlay(e.form, e.drawn_from, e.with_own_field); });
    // Orphelins and Orphelins en plein share one picture.
    for (J::ext_jeton_names series : {J::GS, J::KS, J::OR, J::ZS})
        register_picture(layout_Window::series_picture(series), [series] { return series_overlay(series); });
    return true;
}

const bool overlays_registered = register_overlays();

} // namespace
