#ifndef NUMBER_COLLECTION_H
#define NUMBER_COLLECTION_H

#include <array>
#include <atomic>

#include <QHash>
#include <QMetaType>
#include <QPair>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QVector>

#include "game/jetons.h"

// Every bet position won by one number, passed by value (also between
// threads). The slots hold jetons::jeton_names codes, each group in ascending
// code order with its used slots first and NO_JETON in the rest.
struct number_hit_property
{
    int plein = jetons::NO_JETON;
    int ec[3] = {jetons::NO_JETON, jetons::NO_JETON, jetons::NO_JETON};
    int dz = jetons::NO_JETON;
    int kl = jetons::NO_JETON;
    int tp[5] = {jetons::NO_JETON, jetons::NO_JETON, jetons::NO_JETON, jetons::NO_JETON, jetons::NO_JETON};
    int ts[2] = {jetons::NO_JETON, jetons::NO_JETON};
    int ca[4] = {jetons::NO_JETON, jetons::NO_JETON, jetons::NO_JETON, jetons::NO_JETON};
    int ch[5] = {jetons::NO_JETON, jetons::NO_JETON, jetons::NO_JETON, jetons::NO_JETON, jetons::NO_JETON};
    bool valid = false;
};
Q_DECLARE_METATYPE(number_hit_property)

// One row of the number table: the number, its plein, its colour
// (number_collection::number_red ...) and the groups of number_hit_property.
struct number_property
{
    int number;
    int plein;
    int colour;
    int ec[3];
    int dz;
    int kl;
    int tp[5];
    int ts[2];
    int ca[4];
    int ch[5];
};

// One pocket of a wheel; index is the row (the anticlockwise position from the
// zero pocket), reverse_index the clockwise position, colour in the pocket
// coding (number_collection::pocket_red ...), x and y its centre on the
// unscaled wheel picture.
struct wheel_pocket
{
    int number;
    int reverse_index;
    int index;
    int colour;
    int x;
    int y;
};

struct pocket_point
{
    int number;
    int x;
    int y;
};

// The highlight of a bet: resource path of the overlay (empty: draw nothing)
// and its top-left corner on the unscaled table picture.
struct selection_picture
{
    QString picture;
    int x = 0;
    int y = 0;
};

struct jeton_geometry
{
    QPoint point;                 // chip point in the unscaled main window, menu bar included
    selection_picture selection;
};

// The table of the roulette numbers and of the French and American wheels,
// with the drawing geometry and short display names of every bet. Lookups by
// number never fail: numbers off the table get neutral answers (position 0,
// an empty neighbour list, colour green, an invalid hit record).
//
// Thread use: get_throw_width and get_table_form are also called from the
// statistics thread; they read only the constant wheel tables and the table
// form.
class number_collection
{
public:
    // Colour coding of the number table.
    static constexpr int number_red = 0;
    static constexpr int number_black = 1;
    static constexpr int number_green = 2;
    // The wheel tables use a coding of their own.
    static constexpr int pocket_red = 0;
    static constexpr int pocket_green = 1;
    static constexpr int pocket_black = 2;

    static constexpr int default_table_offset = 31;

    number_collection();

    // 0 French table, any other value American.
    void set_table_form(const int &table_form);
    int get_table_form() const;   // table_geometry::french_table or american_table

    int get_position_cw(int number) const;
    int get_position_ccw(int number) const;
    QPair<int, int> find_wheel_row(int number) const;      // (row, pockets)
    pocket_point get_pocket_point(int row) const;          // rows wrap around the wheel
    int get_number_at_row(int row) const;
    // (steps anticlockwise, steps clockwise) from one number to the other.
    QPair<int, int> get_throw_width(int from, int to) const;
    // The numbers of a table form's wheel clockwise from the zero pocket (00 as 37).
    QVector<int> get_wheel_clockwise(int table_form) const;
    // The number and its three wheel neighbours on each side, as texts, in
    // wheel order with the number at index 3; empty when it is not on the wheel.
    void get_neighbours(QStringList &list, int number, bool american) const;
    int get_number_color(int number) const;
    number_hit_property get_hit_property(const int &number) const;

    void build_jeton_geometry(int table_offset);
    void set_scale_factor(double factor);
    QPoint get_jeton_position(int player, jetons::jeton_names jeton) const;
    selection_picture get_jeton_geometry(jetons::jeton_names jeton) const;
    QString get_jeton_display_name(jetons::jeton_names jeton) const;
    QString get_ext_jeton_display_name(jetons::ext_jeton_names jeton) const;

private:
    const QVector<wheel_pocket> &current_wheel() const;
    const wheel_pocket *find_pocket(int number) const;
    int geometry_form() const;
    void create_empty_geometry();
    void build_display_names();
    void set_geometry(int form, jetons::jeton_names jeton, const QPoint &point, const QString &picture,
                      const QPoint &picture_position);

    jetons *m_jetons;
    QVector<wheel_pocket> m_french_wheel;
    QVector<wheel_pocket> m_american_wheel;
    std::atomic<int> m_table_form{0};
    double m_scale_factor = 0.0;
    int m_table_offset = default_table_offset;
    QHash<QString, number_property> m_numbers;            // "PL00" to "PL37"
    // The hit groups by number, 0 to 37: every coup asks for them, some
    // callers many times.
    std::array<number_hit_property, 38> m_hits_by_number{};
    QHash<QString, jeton_geometry> m_geometry[2];         // by table form, then bet key
    QHash<int, QString> m_display_names;
    QHash<int, QString> m_ext_display_names[2];           // French, American
};

#endif // NUMBER_COLLECTION_H
