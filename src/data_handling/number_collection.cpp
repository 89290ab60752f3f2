/*
 * Holds the fixed facts about roulette numbers and wheels and answers questions about them: which
 * bets a number wins, its colour, where it sits on the French or American wheel, and where each
 * bet's chip and selection picture go on the table. The constructor copies the static number table
 * and both wheel tables into members, then derives from them the hit lookup by number, an empty
 * geometry entry for every bet code, and the display names of the bets. Until build_jeton_geometry
 * runs, every bet's geometry stays that default entry. The table form stored by set_table_form is
 * the one shared state read by every wheel and geometry query: the French value picks the French
 * wheel and geometry, and any other value picks the American ones. Numbers run from 0 to 37, where
 * 37 stands for 00 and is shown that way.
 */
#include "data_handling/number_collection.h"

#include <QVector>

#include <algorithm>
#include <iterator>

#include <QtGlobal>

#include "app/singleton.h"
#include "game/table_geometry.h"

namespace {

using J = jetons;
// NO marks an unused slot in the fixed-size code groups of number_table; append_used and
// build_display_names skip it.
constexpr int NO = jetons::NO_JETON;
// Short names for the colour values of number_table rows, which are kept apart from the pocket
// colour values of the wheel tables below.
constexpr int red = number_collection::number_red;
constexpr int black = number_collection::number_black;
constexpr int green = number_collection::number_green;
constexpr int pocket_red = number_collection::pocket_red;
constexpr int pocket_green = number_collection::pocket_green;
constexpr int pocket_black = number_collection::pocket_black;

// Number, plein, colour, then the won codes: ec, dz, kl / tp, ts, ca, ch.
// The rows hold the bets of both table forms (0 wins CH03 and TP02 of the
// French table as well as CH61 and TP15 of the American one); a bet that the
// current table cannot show never holds chips, so the extra codes are harmless.
const number_property number_table[38] = {
    {0, J::PL00, green, {NO, NO, NO}, NO, NO,
     {J::TP01, J::TP02, J::TP15, NO, NO}, {NO, NO}, {J::CA01, NO, NO, NO}, {J::CH01, J::CH02, J::CH03, J::CH61, NO}},
    {1, J::PL01, red, {J::EC01, J::EC03, J::EC05}, J::DZ01, J::KL01,
     {J::TP01, J::TP03, NO, NO, NO}, {J::TS01, NO}, {J::CA01, J::CA02, NO, NO}, {J::CH01, J::CH04, J::CH37, NO, NO}},
    {2, J::PL02, black, {J::EC01, J::EC02, J::EC04}, J::DZ01, J::KL02,
     {J::TP01, J::TP02, J::TP03, J::TP15, J::TP16}, {J::TS01, NO}, {J::CA01, J::CA02, J::CA03, NO}, {J::CH02, J::CH05, J::CH37, J::CH38, J::CH62}},
    {3, J::PL03, red, {J::EC01, J::EC03, J::EC05}, J::DZ01, J::KL03,
     {J::TP02, J::TP03, J::TP16, NO, NO}, {J::TS01, NO}, {J::CA01, J::CA03, NO, NO}, {J::CH03, J::CH06, J::CH38, J::CH63, NO}},
    {4, J::PL04, black, {J::EC01, J::EC02, J::EC04}, J::DZ01, J::KL01,
     {J::TP04, NO, NO, NO, NO}, {J::TS01, J::TS02}, {J::CA02, J::CA04, NO, NO}, {J::CH04, J::CH07, J::CH39, NO, NO}},
    {5, J::PL05, red, {J::EC01, J::EC03, J::EC05}, J::DZ01, J::KL02,
     {J::TP04, NO, NO, NO, NO}, {J::TS01, J::TS02}, {J::CA02, J::CA03, J::CA04, J::CA05}, {J::CH05, J::CH08, J::CH39, J::CH40, NO}},
    {6, J::PL06, black, {J::EC01, J::EC02, J::EC04}, J::DZ01, J::KL03,
     {J::TP04, NO, NO, NO, NO}, {J::TS01, J::TS02}, {J::CA03, J::CA05, NO, NO}, {J::CH06, J::CH09, J::CH40, NO, NO}},
    {7, J::PL07, red, {J::EC01, J::EC03, J::EC05}, J::DZ01, J::KL01,
     {J::TP05, NO, NO, NO, NO}, {J::TS02, J::TS03}, {J::CA04, J::CA06, NO, NO}, {J::CH07, J::CH10, J::CH41, NO, NO}},
    {8, J::PL08, black, {J::EC01, J::EC02, J::EC04}, J::DZ01, J::KL02,
     {J::TP05, NO, NO, NO, NO}, {J::TS02, J::TS03}, {J::CA04, J::CA05, J::CA06, J::CA07}, {J::CH08, J::CH11, J::CH41, J::CH42, NO}},
    {9, J::PL09, red, {J::EC01, J::EC03, J::EC05}, J::DZ01, J::KL03,
     {J::TP05, NO, NO, NO, NO}, {J::TS02, J::TS03}, {J::CA05, J::CA07, NO, NO}, {J::CH09, J::CH12, J::CH42, NO, NO}},
    {10, J::PL10, black, {J::EC01, J::EC02, J::EC04}, J::DZ01, J::KL01,
     {J::TP06, NO, NO, NO, NO}, {J::TS03, J::TS04}, {J::CA06, J::CA08, NO, NO}, {J::CH10, J::CH13, J::CH43, NO, NO}},
    {11, J::PL11, black, {J::EC01, J::EC04, J::EC05}, J::DZ01, J::KL02,
     {J::TP06, NO, NO, NO, NO}, {J::TS03, J::TS04}, {J::CA06, J::CA07, J::CA08, J::CA09}, {J::CH11, J::CH14, J::CH43, J::CH44, NO}},
    {12, J::PL12, red, {J::EC01, J::EC02, J::EC03}, J::DZ01, J::KL03,
     {J::TP06, NO, NO, NO, NO}, {J::TS03, J::TS04}, {J::CA07, J::CA09, NO, NO}, {J::CH12, J::CH15, J::CH44, NO, NO}},
    {13, J::PL13, black, {J::EC01, J::EC04, J::EC05}, J::DZ02, J::KL01,
     {J::TP07, NO, NO, NO, NO}, {J::TS04, J::TS05}, {J::CA08, J::CA10, NO, NO}, {J::CH13, J::CH16, J::CH45, NO, NO}},
    {14, J::PL14, red, {J::EC01, J::EC02, J::EC03}, J::DZ02, J::KL02,
     {J::TP07, NO, NO, NO, NO}, {J::TS04, J::TS05}, {J::CA08, J::CA09, J::CA10, J::CA11}, {J::CH14, J::CH17, J::CH45, J::CH46, NO}},
    {15, J::PL15, black, {J::EC01, J::EC04, J::EC05}, J::DZ02, J::KL03,
     {J::TP07, NO, NO, NO, NO}, {J::TS04, J::TS05}, {J::CA09, J::CA11, NO, NO}, {J::CH15, J::CH18, J::CH46, NO, NO}},
    {16, J::PL16, red, {J::EC01, J::EC02, J::EC03}, J::DZ02, J::KL01,
     {J::TP08, NO, NO, NO, NO}, {J::TS05, J::TS06}, {J::CA10, J::CA12, NO, NO}, {J::CH16, J::CH19, J::CH47, NO, NO}},
    {17, J::PL17, black, {J::EC01, J::EC04, J::EC05}, J::DZ02, J::KL02,
     {J::TP08, NO, NO, NO, NO}, {J::TS05, J::TS06}, {J::CA10, J::CA11, J::CA12, J::CA13}, {J::CH17, J::CH20, J::CH47, J::CH48, NO}},
    {18, J::PL18, red, {J::EC01, J::EC02, J::EC03}, J::DZ02, J::KL03,
     {J::TP08, NO, NO, NO, NO}, {J::TS05, J::TS06}, {J::CA11, J::CA13, NO, NO}, {J::CH18, J::CH21, J::CH48, NO, NO}},
    {19, J::PL19, red, {J::EC03, J::EC05, J::EC06}, J::DZ02, J::KL01,
     {J::TP09, NO, NO, NO, NO}, {J::TS06, J::TS07}, {J::CA12, J::CA14, NO, NO}, {J::CH19, J::CH22, J::CH49, NO, NO}},
    {20, J::PL20, black, {J::EC02, J::EC04, J::EC06}, J::DZ02, J::KL02,
     {J::TP09, NO, NO, NO, NO}, {J::TS06, J::TS07}, {J::CA12, J::CA13, J::CA14, J::CA15}, {J::CH20, J::CH23, J::CH49, J::CH50, NO}},
    {21, J::PL21, red, {J::EC03, J::EC05, J::EC06}, J::DZ02, J::KL03,
     {J::TP09, NO, NO, NO, NO}, {J::TS06, J::TS07}, {J::CA13, J::CA15, NO, NO}, {J::CH21, J::CH24, J::CH50, NO, NO}},
    {22, J::PL22, black, {J::EC02, J::EC04, J::EC06}, J::DZ02, J::KL01,
     {J::TP10, NO, NO, NO, NO}, {J::TS07, J::TS08}, {J::CA14, J::CA16, NO, NO}, {J::CH22, J::CH25, J::CH51, NO, NO}},
    {23, J::PL23, red, {J::EC03, J::EC05, J::EC06}, J::DZ02, J::KL02,
     {J::TP10, NO, NO, NO, NO}, {J::TS07, J::TS08}, {J::CA14, J::CA15, J::CA16, J::CA17}, {J::CH23, J::CH26, J::CH51, J::CH52, NO}},
    {24, J::PL24, black, {J::EC02, J::EC04, J::EC06}, J::DZ02, J::KL03,
     {J::TP10, NO, NO, NO, NO}, {J::TS07, J::TS08}, {J::CA15, J::CA17, NO, NO}, {J::CH24, J::CH27, J::CH52, NO, NO}},
    {25, J::PL25, red, {J::EC03, J::EC05, J::EC06}, J::DZ03, J::KL01,
     {J::TP11, NO, NO, NO, NO}, {J::TS08, J::TS09}, {J::CA16, J::CA18, NO, NO}, {J::CH25, J::CH28, J::CH53, NO, NO}},
    {26, J::PL26, black, {J::EC02, J::EC04, J::EC06}, J::DZ03, J::KL02,
     {J::TP11, NO, NO, NO, NO}, {J::TS08, J::TS09}, {J::CA16, J::CA17, J::CA18, J::CA19}, {J::CH26, J::CH29, J::CH53, J::CH54, NO}},
    {27, J::PL27, red, {J::EC03, J::EC05, J::EC06}, J::DZ03, J::KL03,
     {J::TP11, NO, NO, NO, NO}, {J::TS08, J::TS09}, {J::CA17, J::CA19, NO, NO}, {J::CH27, J::CH30, J::CH54, NO, NO}},
    {28, J::PL28, black, {J::EC02, J::EC04, J::EC06}, J::DZ03, J::KL01,
     {J::TP12, NO, NO, NO, NO}, {J::TS09, J::TS10}, {J::CA18, J::CA20, NO, NO}, {J::CH28, J::CH31, J::CH55, NO, NO}},
    {29, J::PL29, black, {J::EC04, J::EC05, J::EC06}, J::DZ03, J::KL02,
     {J::TP12, NO, NO, NO, NO}, {J::TS09, J::TS10}, {J::CA18, J::CA19, J::CA20, J::CA21}, {J::CH29, J::CH32, J::CH55, J::CH56, NO}},
    {30, J::PL30, red, {J::EC02, J::EC03, J::EC06}, J::DZ03, J::KL03,
     {J::TP12, NO, NO, NO, NO}, {J::TS09, J::TS10}, {J::CA19, J::CA21, NO, NO}, {J::CH30, J::CH33, J::CH56, NO, NO}},
    {31, J::PL31, black, {J::EC04, J::EC05, J::EC06}, J::DZ03, J::KL01,
     {J::TP13, NO, NO, NO, NO}, {J::TS10, J::TS11}, {J::CA20, J::CA22, NO, NO}, {J::CH31, J::CH34, J::CH57, NO, NO}},
    {32, J::PL32, red, {J::EC02, J::EC03, J::EC06}, J::DZ03, J::KL02,
     {J::TP13, NO, NO, NO, NO}, {J::TS10, J::TS11}, {J::CA20, J::CA21, J::CA22, J::CA23}, {J::CH32, J::CH35, J::CH57, J::CH58, NO}},
    {33, J::PL33, black, {J::EC04, J::EC05, J::EC06}, J::DZ03, J::KL03,
     {J::TP13, NO, NO, NO, NO}, {J::TS10, J::TS11}, {J::CA21, J::CA23, NO, NO}, {J::CH33, J::CH36, J::CH58, NO, NO}},
    {34, J::PL34, red, {J::EC02, J::EC03, J::EC06}, J::DZ03, J::KL01,
     {J::TP14, NO, NO, NO, NO}, {J::TS11, NO}, {J::CA22, NO, NO, NO}, {J::CH34, J::CH59, NO, NO, NO}},
    {35, J::PL35, black, {J::EC04, J::EC05, J::EC06}, J::DZ03, J::KL02,
     {J::TP14, NO, NO, NO, NO}, {J::TS11, NO}, {J::CA22, J::CA23, NO, NO}, {J::CH35, J::CH59, J::CH60, NO, NO}},
    {36, J::PL36, red, {J::EC02, J::EC03, J::EC06}, J::DZ03, J::KL03,
     {J::TP14, NO, NO, NO, NO}, {J::TS11, NO}, {J::CA23, NO, NO, NO}, {J::CH36, J::CH60, NO, NO, NO}},
    {37, J::PL37, green, {NO, NO, NO}, NO, NO,
     {J::TP15, J::TP16, NO, NO, NO}, {NO, NO}, {J::CA01, NO, NO, NO}, {J::CH61, J::CH62, J::CH63, NO, NO}},
};

// Row 0 is the zero pocket at the top of the wheel picture; rows run anticlockwise.
const wheel_pocket french_wheel[37] = {
    {0, 0, 0, pocket_green, 246, 25},
    {26, 36, 1, pocket_black, 204, 28},
    {3, 35, 2, pocket_red, 169, 38},
    {35, 34, 3, pocket_black, 129, 54},
    {12, 33, 4, pocket_red, 96, 75},
    {28, 32, 5, pocket_black, 67, 103},
    {7, 31, 6, pocket_red, 48, 136},
    {29, 30, 7, pocket_black, 26, 170},
    {18, 29, 8, pocket_red, 14, 208},
    {22, 28, 9, pocket_black, 10, 249},
    {9, 27, 10, pocket_red, 16, 288},
    {31, 26, 11, pocket_black, 21, 325},
    {14, 25, 12, pocket_red, 35, 362},
    {20, 24, 13, pocket_black, 55, 395},
    {1, 23, 14, pocket_red, 86, 424},
    {33, 22, 15, pocket_black, 111, 449},
    {16, 21, 16, pocket_red, 146, 468},
    {24, 20, 17, pocket_black, 183, 482},
    {5, 19, 18, pocket_red, 225, 489},
    {10, 18, 19, pocket_black, 262, 489},
    {23, 17, 20, pocket_red, 301, 482},
    {8, 16, 21, pocket_black, 342, 469},
    {30, 15, 22, pocket_red, 373, 450},
    {11, 14, 23, pocket_black, 403, 424},
    {36, 13, 24, pocket_red, 429, 396},
    {13, 12, 25, pocket_black, 449, 362},
    {27, 11, 26, pocket_red, 464, 326},
    {6, 10, 27, pocket_black, 475, 288},
    {34, 9, 28, pocket_red, 475, 249},
    {17, 8, 29, pocket_black, 469, 210},
    {25, 7, 30, pocket_red, 458, 172},
    {2, 6, 31, pocket_black, 444, 135},
    {21, 5, 32, pocket_red, 418, 104},
    {4, 4, 33, pocket_black, 392, 76},
    {19, 3, 34, pocket_red, 354, 54},
    {15, 2, 35, pocket_black, 318, 37},
    {32, 1, 36, pocket_red, 281, 28},
};

// Same layout as french_wheel, with 38 pockets. Each row gives the number, its clockwise and its
// anticlockwise position, its colour and its point in the wheel picture. The anticlockwise
// position equals the row, and the clockwise one is the pocket count minus it, so 28 in the last
// row is one step clockwise from zero. 00 is stored as number 37 in row 19.
const wheel_pocket american_wheel[38] = {
    {0, 0, 0, pocket_green, 246, 25},
    {2, 37, 1, pocket_black, 208, 28},
    {14, 36, 2, pocket_red, 168, 36},
    {35, 35, 3, pocket_black, 133, 53},
    {23, 34, 4, pocket_red, 99, 74},
    {4, 33, 5, pocket_black, 74, 99},
    {16, 32, 6, pocket_red, 46, 130},
    {33, 31, 7, pocket_black, 27, 165},
    {21, 30, 8, pocket_red, 16, 201},
    {6, 29, 9, pocket_black, 14, 240},
    {18, 28, 10, pocket_red, 11, 277},
    {31, 27, 11, pocket_black, 18, 314},
    {19, 26, 12, pocket_red, 29, 350},
    {8, 25, 13, pocket_black, 53, 384},
    {12, 24, 14, pocket_red, 71, 414},
    {29, 23, 15, pocket_black, 100, 440},
    {25, 22, 16, pocket_red, 132, 462},
    {10, 21, 17, pocket_black, 167, 477},
    {27, 20, 18, pocket_red, 204, 486},
    {37, 19, 19, pocket_green, 243, 489},
    {1, 18, 20, pocket_red, 285, 485},
    {13, 17, 21, pocket_black, 318, 475},
    {36, 16, 22, pocket_red, 353, 460},
    {24, 15, 23, pocket_black, 384, 440},
    {3, 14, 24, pocket_red, 417, 415},
    {15, 13, 25, pocket_black, 436, 384},
    {34, 12, 26, pocket_red, 455, 350},
    {22, 11, 27, pocket_black, 468, 313},
    {5, 10, 28, pocket_red, 478, 275},
    {17, 9, 29, pocket_black, 473, 239},
    {32, 8, 30, pocket_red, 467, 200},
    {20, 7, 31, pocket_black, 455, 163},
    {7, 6, 32, pocket_red, 440, 129},
    {11, 5, 33, pocket_black, 413, 101},
    {30, 4, 34, pocket_red, 383, 73},
    {26, 3, 35, pocket_black, 352, 52},
    {9, 2, 36, pocket_red, 321, 37},
    {28, 1, 37, pocket_black, 280, 27},
};

// Wheel positions wrap around in both directions.
int wrap(int index, int count)
{
    // Adding count after the first modulo lifts C++'s negative remainders into range: wrap(-1, 37)
    // is (-1 + 37) % 37 = 36, the last pocket, and wrap(40, 38) is 2. count must be positive.
    return ((index % count) + count) % count;
}

// Builds a number's hash key as "PL" followed by the number, zero-padded to at least two digits: 5
// gives "PL05" and 37 gives "PL37".
QString number_key(int number)
{
    // Every coup looks its number up, some callers many times: the keys of
    // the numbers there are are made once.
    static const QVector<QString> keys = [] {
        QVector<QString> made;
        for (int n = 0; n <= 37; ++n)
            made << QStringLiteral("PL%1").arg(n, 2, 10, QLatin1Char('0'));
        return made;
    }();
    // Numbers outside 0 to 37, such as the marker 99, are formatted on each call; no row of
    // m_numbers has their key, so lookups of them fall through to their defaults.
    if (number >= 0 && number < keys.size())
        return keys.at(number);
    return QStringLiteral("PL%1").arg(number, 2, 10, QLatin1Char('0'));
}

// Display text of a number: 37 is shown as "00" and every other value as its decimal digits.
QString number_text(int number)
{
    return number == 37 ? QStringLiteral("00") : QString::number(number);
}

// Qt resource path of a picture in the selection folder.
QString selection(const char *name)
{
    return QStringLiteral(":/selection/grafik/selection/") + QLatin1String(name);
}

// Appends the codes of one fixed-size group of a number row and leaves out the NO slots, so groups
// of any length add only the bets the number covers.
template <std::size_t N>
void append_used(QVector<int> &codes, const int (&group)[N])
{
    for (int c : group)
        if (c != NO)
            codes.append(c);
}

// Copies one number_table row into the form callers get for a hit and sets valid to true. That
// flag tells a real hit apart from the default-constructed value get_hit_property returns for an
// unknown number.
number_hit_property hit_property_of(const number_property &row)
{
    number_hit_property hit;
    hit.plein = row.plein;
    std::copy(std::begin(row.ec), std::end(row.ec), hit.ec);
    hit.dz = row.dz;
    hit.kl = row.kl;
    std::copy(std::begin(row.tp), std::end(row.tp), hit.tp);
    std::copy(std::begin(row.ts), std::end(row.ts), hit.ts);
    std::copy(std::begin(row.ca), std::end(row.ca), hit.ca);
    std::copy(std::begin(row.ch), std::end(row.ch), hit.ch);
    hit.valid = true;
    return hit;
}

} // namespace

// m_jetons must be set first, because create_empty_geometry turns bet codes into keys through it;
// set_geometry and the geometry lookups use it later as well.
number_collection::number_collection()
    : m_jetons(Singleton<jetons>::instance())
{
    // The wheels are copied before build_display_names runs, because it reads them through
    // get_neighbours to name the neighbour bets.
    m_french_wheel = QVector<wheel_pocket>(std::begin(french_wheel), std::end(french_wheel));
    m_american_wheel = QVector<wheel_pocket>(std::begin(american_wheel), std::end(american_wheel));
    // Rows are keyed by number_key, the same key that get_number_color and get_hit_property look
    // up.
    for (const number_property &row : number_table)
        m_numbers.insert(number_key(row.number), row);
    // Builds the direct lookup by number, filled only for numbers that fit its size;
    // get_hit_property falls back to the keyed rows for any other number.
    for (const number_property &row : number_table) {
        if (row.number >= 0 && row.number < int(m_hits_by_number.size()))
            m_hits_by_number[std::size_t(row.number)] = hit_property_of(row);
    }
    // Every bet code first gets an empty geometry entry in each form, so lookups still find an
    // entry for bets that build_jeton_geometry places on only one form.
    create_empty_geometry();
    build_display_names();
}

// Relaxed atomic store: a later query on another thread sees the new form, with no ordering
// against other data.
void number_collection::set_table_form(const int &table_form)
{
    m_table_form.store(table_form, std::memory_order_relaxed);
}

int number_collection::get_table_form() const
{
    // Any stored value other than the French form is reported as American, so the result is always
    // one of the two per-form indices used by geometry_form.
    return m_table_form.load(std::memory_order_relaxed) == table_geometry::french_table
               ? table_geometry::french_table
               : table_geometry::american_table;
}

const QVector<wheel_pocket> &number_collection::current_wheel() const
{
    return get_table_form() == table_geometry::french_table ? m_french_wheel : m_american_wheel;
}

// Linear search of the current wheel; returns nullptr for a number the wheel does not hold, such
// as 37 on the French wheel.
const wheel_pocket *number_collection::find_pocket(int number) const
{
    for (const wheel_pocket &pocket : current_wheel())
        if (pocket.number == number)
            return &pocket;
    return nullptr;
}

// Clockwise position on the current wheel: on the French wheel, 32 is 1 and 26 is 36. A number the
// wheel does not hold gives 0, the zero's position.
int number_collection::get_position_cw(int number) const
{
    const wheel_pocket *pocket = find_pocket(number);
    return pocket ? pocket->reverse_index : 0;
}

// Anticlockwise position, which is the wheel row: on the French wheel, 26 is 1 and 32 is 36. A
// number not on the wheel gives 0.
int number_collection::get_position_ccw(int number) const
{
    const wheel_pocket *pocket = find_pocket(number);
    return pocket ? pocket->index : 0;
}

QPair<int, int> number_collection::find_wheel_row(int number) const
{
    // One look at the table form, so that row and size come from the same wheel.
    const QVector<wheel_pocket> &wheel = current_wheel();
    for (const wheel_pocket &pocket : wheel)
        if (pocket.number == number)
            return qMakePair(pocket.index, wheel.size());
    // An unknown number gives row 0 with the real size, so callers can still wrap positions by
    // that size.
    return qMakePair(0, wheel.size());
}

// Any row, negative or past the end, is wrapped onto the wheel: on the French wheel, row -1 gives
// the pocket of 32 and row 37 gives the zero's pocket.
pocket_point number_collection::get_pocket_point(int row) const
{
    const QVector<wheel_pocket> &wheel = current_wheel();
    const wheel_pocket &pocket = wheel.at(wrap(row, wheel.size()));
    return {pocket.number, pocket.x, pocket.y};
}

// Uses the same wrapping as get_pocket_point but returns only the number.
int number_collection::get_number_at_row(int row) const
{
    const QVector<wheel_pocket> &wheel = current_wheel();
    return wheel.at(wrap(row, wheel.size())).number;
}

// Returns first the steps anticlockwise from `from` to `to`, then the steps clockwise, each
// wrapped so that the two add up to the pocket count. French example: from 0 (clockwise position
// 0) to 26 (position 36) gives (1, 36). A number not on the wheel keeps position 0, so it reads as
// the zero.
QPair<int, int> number_collection::get_throw_width(int from, int to) const
{
    const QVector<wheel_pocket> &wheel = current_wheel();
    const int pockets = wheel.size();
    int p = 0;
    int q = 0;
    for (const wheel_pocket &pocket : wheel) {
        if (pocket.number == from)
            p = pocket.reverse_index;
        if (pocket.number == to)
            q = pocket.reverse_index;
    }
    // This case is also reached when neither number is on the wheel, because both positions then
    // stay 0.
    if (p == q)
        return qMakePair(0, 0);
    return qMakePair(wrap(p - q, pockets), wrap(q - p, pockets));
}

// Lists the numbers clockwise from the zero, for the table form passed in rather than the current
// one; the French list begins 0, 32, 15. Placing each number at its clockwise position works
// because those positions cover 0 to size - 1 once each in both tables.
QVector<int> number_collection::get_wheel_clockwise(int table_form) const
{
    const QVector<wheel_pocket> &wheel = table_form == table_geometry::french_table ? m_french_wheel : m_american_wheel;
    QVector<int> numbers(wheel.size());
    for (const wheel_pocket &pocket : wheel)
        numbers[pocket.reverse_index] = pocket.number;
    return numbers;
}

// Fills `list` with seven numbers as display text, in anticlockwise order, from three pockets
// clockwise of `number` to three pockets anticlockwise of it. On the French wheel, 0 gives 19, 15,
// 32, 0, 26, 3, 35. The list is cleared first and stays empty for a number the chosen wheel does
// not hold.
void number_collection::get_neighbours(QStringList &list, int number, bool american) const
{
    list.clear();
    const QVector<wheel_pocket> &wheel = american ? m_american_wheel : m_french_wheel;
    for (const wheel_pocket &pocket : wheel) {
        if (pocket.number != number)
            continue;
        // Wrapping lets the window run past row 0 or past the last row.
        for (int step = -3; step <= 3; ++step)
            list.append(number_text(wheel.at(wrap(pocket.index + step, wheel.size())).number));
        return;
    }
}

int number_collection::get_number_color(int number) const
{
    if (number == 99)
        return number_black;   // the hand-change marker is drawn like a black number
    // Any other number without a row, including negative values and values above 37, is green like
    // the zeros.
    const auto row = m_numbers.constFind(number_key(number));
    return row == m_numbers.constEnd() ? number_green : row->colour;
}

// Numbers that fit m_hits_by_number come from the table built once. Other numbers are looked up by
// key and, when absent, return a default-constructed number_hit_property, whose valid flag
// hit_property_of has not set.
number_hit_property number_collection::get_hit_property(const int &number) const
{
    if (number >= 0 && number < int(m_hits_by_number.size()))
        return m_hits_by_number[std::size_t(number)];
    const auto row = m_numbers.constFind(number_key(number));
    return row == m_numbers.constEnd() ? number_hit_property() : hit_property_of(*row);
}

// ---- Bet geometry -----------------------------------------------------------

int number_collection::geometry_form() const
{
    return get_table_form();
}

// Inserts a default jeton_geometry under the key of every code from PL00 to D_PRIS_EC06 in each
// form's hash, skipping LAST_JN and NO_JETON.
void number_collection::create_empty_geometry()
{
    for (int code = J::PL00; code <= J::D_PRIS_EC06; ++code) {
        if (code == J::LAST_JN || code == J::NO_JETON)
            continue;
        const QString key = m_jetons->jeton_key_from_name(static_cast<J::jeton_names>(code));
        for (QHash<QString, jeton_geometry> &form : m_geometry)
            form.insert(key, jeton_geometry());
    }
}

// operator[] creates the form's entry when it is missing, so this also works for a code that
// create_empty_geometry skipped. The picture position is stored split into x and y.
void number_collection::set_geometry(int form, jetons::jeton_names jeton, const QPoint &point,
                                     const QString &picture, const QPoint &picture_position)
{
    jeton_geometry &entry = m_geometry[form][m_jetons->jeton_key_from_name(jeton)];
    entry.point = point;
    entry.selection = {picture, picture_position.x(), picture_position.y()};
}

// Places every bet's chip point and selection picture for both table forms. table_offset is added
// to each y and kept for the chance shifts in get_jeton_position. Codes of one kind are set in
// loops as a first code plus an offset, so each kind must be consecutive in jetons: PL01 to PL36,
// CH04 to CH36, CH37 to CH60, TP03 to TP14, TS01 to TS11, CA02 to CA23, the six chances with their
// prison codes, KL01 to KL03 and DZ01 to DZ03.
void number_collection::build_jeton_geometry(int table_offset)
{
    using namespace table_geometry;
    m_table_offset = table_offset;
    const int o = table_offset;
    constexpr int F = french_table;
    constexpr int A = american_table;
    const auto both = [this](J::jeton_names jeton, const QPoint &point, const QString &picture,
                             const QPoint &position) {
        set_geometry(F, jeton, point, picture, position);
        set_geometry(A, jeton, point, picture, position);
    };
    const auto code = [](int first, int offset) { return static_cast<J::jeton_names>(first + offset); };
    // Chip columns and rows: the chip of a number stands 16 pixels right of its
    // field, 33 below it, with the menu bar's height added.
    const auto X = [](int c) { return column_left(c) + 16; };
    const auto Y = [o](int r) { return o + 334 + row_pitch * r; };

    // Numbers 1 to 36 sit on the same grid in both forms; column_of and row_of give each number's
    // field.
    for (int n = 1; n <= 36; ++n) {
        const int c = column_of(n);
        const int r = row_of(n);
        both(code(J::PL00, n), {X(c), Y(r)}, selection("plein.png"), {column_left(c), row_top(r)});
    }
    // The French table has one zero, while the American one has 0 and 00 (PL37), with chip points
    // one above the other.
    set_geometry(F, J::PL00, {854, o + 430}, selection("zero.png"), {zero_left, grid_top});
    set_geometry(A, J::PL00, {854, o + 358}, selection("zero_00_a.png"), {zero_left, grid_top});
    set_geometry(A, J::PL37, {854, o + 504}, selection("zero_00_a.png"), {zero_left, american_zero_split});

    // n/n+3: the chip on the line between the two columns.
    for (int n = 1; n <= 33; ++n) {
        // CH04 + n - 1 is the split n/n+3: n = 1 gives CH04 (1/4) and n = 33 gives CH36 (33/36),
        // matching number_table.
        const J::jeton_names jeton = code(J::CH04, n - 1);
        const int r = row_of(n);
        const int x = X(column_of(n + 3)) + 31;
        // Splits across the gaps between dozens (10-12 with 13-15, and 22-24 with 25-27) take
        // their own picture.
        const bool over_dozen_gap = (n >= 10 && n <= 12) || (n >= 22 && n <= 24);
        both(jeton, {x, Y(r)}, selection(over_dozen_gap ? "cheval_5.png" : "cheval_4.png"), {x - 47, row_top(r)});
    }
    // CH01 to CH03 join the zero to 1, 2 and 3. The American table uses other pictures for them
    // and puts CH02 at its own height.
    set_geometry(F, J::CH01, {823, Y(0)}, selection("cheval_1.png"), {column_left(0), grid_top});
    set_geometry(F, J::CH02, {823, Y(1)}, selection("cheval_2.png"), {column_left(0), grid_top});
    set_geometry(F, J::CH03, {823, Y(2)}, selection("cheval_3.png"), {column_left(0), grid_top});
    set_geometry(A, J::CH01, {823, Y(0)}, selection("cheval_0_1_a.png"), {column_left(0), grid_top});
    set_geometry(A, J::CH02, {823, o + 406}, selection("cheval_0_2_a.png"), {column_left(0), grid_top});
    set_geometry(A, J::CH03, {823, Y(2)}, selection("cheval_5.png"), {column_left(0), row_top(2)});

    // n/n+1: the chip on the line between the two rows.
    for (int c = 0; c < 12; ++c)
        for (int r = 0; r < 2; ++r)
            both(code(J::CH37, 2 * c + r), {X(c), o + 382 + row_pitch * r}, selection("cheval_6.png"),
                 {column_left(c), row_top(r)});
    // The splits only the American table has, 0/00 (CH61), 00/2 (CH62) and 00/3 (CH63), are set
    // for that form alone.
    set_geometry(A, J::CH61, {847, o + 430}, selection("zero_0_00_a.png"), {zero_left, grid_top});
    set_geometry(A, J::CH62, {823, o + 454}, selection("cheval_00_2_a.png"), {column_left(0), row_top(1)});
    set_geometry(A, J::CH63, {823, o + 526}, selection("cheval_00_3_a.png"), {column_left(0), american_zero_split});

    // TP03 + k is the street of column k, from TP03 (1, 2, 3) to TP14 (34, 35, 36). TP01 and TP02
    // are 0/1/2 and 0/2/3, and TP15 and TP16 are the American 0/00/2 and 00/2/3.
    for (int k = 0; k < 12; ++k)
        both(code(J::TP03, k), {X(k), o + 574}, selection("transPL_3.png"), {column_left(k), grid_top});
    set_geometry(F, J::TP01, {823, o + 382}, selection("transPL_1.png"), {column_left(0), grid_top});
    set_geometry(F, J::TP02, {823, o + 478}, selection("transPL_2.png"), {column_left(0), grid_top});
    set_geometry(A, J::TP01, {823, o + 382}, selection("TransPL_0_1_2_a.png"), {column_left(0), grid_top});
    set_geometry(A, J::TP15, {823, o + 431}, selection("Zero_0_00_2_a.png"), {column_left(0), grid_top});
    set_geometry(A, J::TP16, {823, o + 479}, selection("TransPL_00_2_3_a.png"), {column_left(0), 398});

    // x of each six-line chip, from TS01 (1-6) to TS11 (31-36). Entries 3 and 7, TS04 (10-15) and
    // TS08 (22-27), fall on the gaps between dozens and take their own picture.
    static const int six_line_x[11] = {761, 699, 637, 574, 512, 450, 388, 324, 262, 200, 138};
    for (int i = 0; i < 11; ++i) {
        const int t = six_line_x[i];
        const bool over_dozen_gap = i == 3 || i == 7;
        both(code(J::TS01, i), {t, o + 574}, selection(over_dozen_gap ? "transSI_2.png" : "transSI_1.png"),
             {t - 48, grid_top});
    }

    // CA01 covers 0 to 3 and, in number_table, also 00; the American form draws it with another
    // picture.
    set_geometry(F, J::CA01, {823, o + 574}, selection("carre_1.png"), {column_left(0), grid_top});
    set_geometry(A, J::CA01, {823, o + 574}, selection("transSI_3_a.png"), {column_left(0), grid_top});
    // CA02 + 2c + j is the corner at column line c and row line j: c = 0, j = 0 gives CA02 (1, 2,
    // 4, 5), and c = 10, j = 1 gives CA23 (32, 33, 35, 36).
    for (int c = 0; c < 11; ++c)
        for (int j = 0; j < 2; ++j) {
            const int x = X(c + 1) + 31;
            const bool over_dozen_gap = c == 3 || c == 7;
            both(code(J::CA02, 2 * c + j), {x, o + 382 + row_pitch * j},
                 selection(over_dozen_gap ? "carre_3.png" : "carre_2.png"), {x - 47, row_top(j)});
        }

    // The six simple chances run right to left in the order EC01 to EC06, the same order as their
    // display names; the two outer chances share one picture.
    static const int chance_x[6] = {761, 636, 512, 387, 261, 137};
    static const char *const chance_picture[6] = {"1-18-19-36.png", "even.png", "red.png",
                                                  "black.png",      "odd.png",  "1-18-19-36.png"};
    static const int chance_picture_x[6] = {464, 90, 90, 89, 89, 90};
    for (int i = 0; i < 6; ++i) {
        both(code(J::EC01, i), {chance_x[i], o + 690}, selection(chance_picture[i]), {chance_picture_x[i], grid_top});
        // Prison chips stand just above the chance, double-prison chips just below.
        both(code(J::PRIS_EC01, i), {chance_x[i], o + 652}, QString(), {0, 0});
        both(code(J::D_PRIS_EC01, i), {chance_x[i], o + 728}, QString(), {0, 0});
    }

    // Column bets KL01 to KL03 stand left of the grid at the height of rows 0 to 2; number_table
    // gives 1 KL01, 2 KL02 and 3 KL03.
    for (int r = 0; r < 3; ++r)
        both(code(J::KL01, r), {56, Y(r)}, selection("kolonne.png"), {grid_left, row_top(r)});
    // Dozen chips run right to left, with DZ01 (1-12) at x 614.
    static const int dozen_x[3] = {614, 364, 115};
    static const int dozen_picture_x[3] = {590, 340, 90};
    for (int i = 0; i < 3; ++i)
        both(code(J::DZ01, i), {dozen_x[i], o + 614}, selection("dutzend.png"), {dozen_picture_x[i], grid_top});
}

// The factor is only stored here; get_jeton_position applies it with table_geometry::scaled on
// each call, so a change shows on the next query.
void number_collection::set_scale_factor(double factor)
{
    m_scale_factor = factor;
}

// Returns a bet's chip point on the current form, moved 2 left and 32 up before scaling, then 30
// down without scaling. With factor 1, a point (823, 400) becomes (821, 398). A code with no
// geometry entry starts from (0, 0).
QPoint number_collection::get_jeton_position(int player, jetons::jeton_names jeton) const
{
    using table_geometry::scaled;
    const double f = m_scale_factor;
    const QString key = m_jetons->jeton_key_from_name(jeton);
    QPoint position(0, 0);
    const auto entry = m_geometry[geometry_form()].constFind(key);
    if (entry != m_geometry[geometry_form()].constEnd())
        position = QPoint(scaled(entry->point.x() - 2, f), scaled(entry->point.y() - 32, f) + 30);

    // Only players 0 to 3 have shifts; any other value, such as -1, gets the shared point.
    if (player < 0 || player > 3)
        return position;
    // The players' stacks on a dozen or a simple chance stand side by side;
    // on every other bet they share one point.
    if (key.startsWith(QLatin1String("DZ"))) {
        // Dozen stacks stand right of the dozen point by these fixed offsets.
        static const int dozen_shift[4] = {0, 41, 128, 169};
        position.rx() += scaled(dozen_shift[player], f);
    } else if (key.startsWith(QLatin1String("EC")) || key.startsWith(QLatin1String("PRIS_EC"))
               || key.startsWith(QLatin1String("D_PRIS_EC"))) {
        // Chance stacks sit symmetrically around the chance point, and the outer two are a further
        // table offset away. With offset 20 and factor 1, players 0 to 3 shift by -35, -15, 15 and
        // 35.
        const int chance_shift[4] = {-(m_table_offset + 15), -15, 15, m_table_offset + 15};
        position.rx() += scaled(chance_shift[player], f);
    }
    return position;
}

// Returns a bet's selection picture on the current form. A code without an entry stops debug
// builds at the assertion and returns a default selection_picture otherwise.
selection_picture number_collection::get_jeton_geometry(jetons::jeton_names jeton) const
{
    const auto entry = m_geometry[geometry_form()].constFind(m_jetons->jeton_key_from_name(jeton));
    Q_ASSERT_X(entry != m_geometry[geometry_form()].constEnd(), "number_collection::get_jeton_geometry",
               "bet code without geometry");
    return entry != m_geometry[geometry_form()].constEnd() ? entry->selection : selection_picture();
}

// Returns the name built in build_display_names; these names do not depend on the table form.
QString number_collection::get_jeton_display_name(jetons::jeton_names jeton) const
{
    return m_display_names.value(jeton, QStringLiteral("Not found"));
}

// Looks up the extended bets' names for the current form. The series names exist only for the
// French form, so on the American form they fall back to the default text.
QString number_collection::get_ext_jeton_display_name(jetons::ext_jeton_names jeton) const
{
    return m_ext_display_names[geometry_form()].value(jeton, QStringLiteral("Not found"));
}

// ---- Display names ----------------------------------------------------------

void number_collection::build_display_names()
{
    // The numbers of every bet, read back from the number table; 00 sorts
    // between 0 and 1 ("CH 00/2", "TP 0/00/2").
    QHash<int, QVector<int>> covered;
    // Each code in a row's groups gains the row's number. NO slots, and the dozen and column codes
    // that 0 and 00 lack, are skipped by the check below.
    for (const number_property &row : number_table) {
        QVector<int> codes{row.plein, row.dz, row.kl};
        append_used(codes, row.ec);
        append_used(codes, row.tp);
        append_used(codes, row.ts);
        append_used(codes, row.ca);
        append_used(codes, row.ch);
        for (int c : codes)
            if (c != NO)
                covered[c].append(row.number);
    }
    // 37 sorts as 0.5, so CA01, covered by 0, 1, 2, 3 and 37, sorts to 0, 37, 1, 2, 3.
    const auto order = [](int n) { return n == 37 ? 0.5 : double(n); };
    for (auto it = covered.begin(); it != covered.end(); ++it)
        std::sort(it->begin(), it->end(), [&order](int a, int b) { return order(a) < order(b); });
    const auto joined = [&covered](int code, const QString &separator) {
        QStringList texts;
        for (int n : covered.value(code))
            texts << number_text(n);
        return texts.join(separator);
    };
    // Keeps only the lowest and highest number: TS01, covered by 1 to 6, gives "1/6", and CA02
    // gives "1-5" with the separator used below. Every TS and CA code has rows in number_table, so
    // first() and last() always have a number to read.
    const auto span = [&covered](int code, const QString &separator) {
        const QVector<int> numbers = covered.value(code);
        return number_text(numbers.first()) + separator + number_text(numbers.last());
    };

    // The code's own value is passed to number_text, where 37 prints as 00.
    for (int code = J::PL00; code <= J::PL37; ++code)
        m_display_names.insert(code, QStringLiteral("PL ") + number_text(code));
    // Splits and streets list every number they cover, as in "CH 1/4" or "TP 1/2/3".
    for (int code = J::CH01; code <= J::CH63; ++code)
        m_display_names.insert(code, QStringLiteral("CH ") + joined(code, QStringLiteral("/")));
    for (int code = J::TP01; code <= J::TP16; ++code)
        m_display_names.insert(code, QStringLiteral("TP ") + joined(code, QStringLiteral("/")));
    for (int code = J::TS01; code <= J::TS11; ++code)
        m_display_names.insert(code, QStringLiteral("TS ") + span(code, QStringLiteral("/")));
    for (int code = J::CA01; code <= J::CA23; ++code)
        m_display_names.insert(code, QStringLiteral("CA ") + span(code, QStringLiteral("-")));
    // Same order as the chance codes EC01 to EC06 and the chip pictures in build_jeton_geometry.
    static const char *const chances[6] = {"1-18", "EVEN", "RED", "BLACK", "ODD", "19-36"};
    for (int i = 0; i < 6; ++i)
        m_display_names.insert(J::EC01 + i, QStringLiteral("EC ") + QLatin1String(chances[i]));
    for (int i = 0; i < 3; ++i) {
        m_display_names.insert(J::KL01 + i, QStringLiteral("KL %1").arg(i + 1));
        m_display_names.insert(J::DZ01 + i, QStringLiteral("DZ %1").arg(i + 1));
    }

    // Builds one name set per form index; only the index equal to american_table gets the American
    // wheel and no series names.
    for (int form = 0; form < 2; ++form) {
        QHash<int, QString> &names = m_ext_display_names[form];
        const bool american = form == table_geometry::american_table;
        // FI00 to FI09 get the same names on both forms.
        for (int digit = 0; digit <= 9; ++digit)
            names.insert(J::FI00 + digit, QStringLiteral("FI %1").arg(digit));
        if (!american) {
            static const char *const series[5] = {"GS", "KS", "OR", "OP", "ZS"};
            for (int i = 0; i < 5; ++i)
                names.insert(J::GS + i, QLatin1String(series[i]));
        }
        const QVector<wheel_pocket> &wheel = american ? m_american_wheel : m_french_wheel;
        // EN, ZN and DN names take the middle 3, the middle 5 or all 7 numbers of the neighbour
        // list, from this form's wheel rather than the current one. French 0 gives "PL 32,0,26",
        // "PL 15,32,0,26,3" and "PL 19,15,32,0,26,3,35". Each pocket's number is its offset from
        // EN00, ZN00 and DN00, so 00 lands at offset 37 on the American form.
        for (const wheel_pocket &pocket : wheel) {
            QStringList neighbours;
            get_neighbours(neighbours, pocket.number, american);
            const QString prefix = QStringLiteral("PL ");
            names.insert(J::EN00 + pocket.number, prefix + neighbours.mid(2, 3).join(QLatin1Char(',')));
            names.insert(J::ZN00 + pocket.number, prefix + neighbours.mid(1, 5).join(QLatin1Char(',')));
            names.insert(J::DN00 + pocket.number, prefix + neighbours.join(QLatin1Char(',')));
        }
    }
}
