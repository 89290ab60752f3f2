#include "game/number_control.h"

#include <limits>

#include <QMutexLocker>
#include <QtGlobal>

#include "app/setting.h"
#include "app/singleton.h"
#include "data_handling/number_collection.h"
#include "game/players_control.h"

using J = jetons;
using table_geometry::american_table;
using table_geometry::french_table;

namespace {

J::jeton_names plein(int number)
{
    return static_cast<J::jeton_names>(J::PL00 + number);
}

int wrap(int index, int count)
{
    return ((index % count) + count) % count;
}

bool is_neighbour_bet(int bet)
{
    return bet >= J::EN00 && bet <= J::DN37;
}

// Every bet position a number wins, from its hit record.
QVector<int> won_positions(const number_hit_property &hit)
{
    QVector<int> codes{hit.plein, hit.dz, hit.kl};
    for (int c : hit.ec)
        codes.append(c);
    for (int c : hit.tp)
        codes.append(c);
    for (int c : hit.ts)
        codes.append(c);
    for (int c : hit.ca)
        codes.append(c);
    for (int c : hit.ch)
        codes.append(c);
    return codes;
}

} // namespace

number_control::number_control(QObject *parent)
    : QObject(parent)
    , players(Singleton<players_control>::instance())
    , settings(Singleton<setting>::instance())
    , numbers(Singleton<number_collection>::instance())
{
    french_wheel = numbers->get_wheel_clockwise(french_table);
    american_wheel = numbers->get_wheel_clockwise(american_table);
    for (int form : {french_table, american_table})
        hit_areas[form] = table_geometry::hit_areas(form);

    for (int form : {french_table, american_table}) {
        for (int digit = 0; digit <= 9; ++digit) {
            QVector<J::jeton_names> &chips = chip_lists[form][J::FI00 + digit];
            for (int n = digit; n <= 36; n += 10)
                chips.append(plein(n));
        }
    }
    chip_lists[american_table][J::FI00].append(J::PL37);

    for (int bet = J::GS; bet <= J::ZS; ++bet) {
        const auto series = static_cast<J::ext_jeton_names>(bet);
        chip_lists[french_table][bet] = series_chips(series);
        series_numbers[bet - J::GS] = series_numbers_of(series, *numbers);
    }
}

QVector<J::jeton_names> number_control::series_chips(J::ext_jeton_names series)
{
    // A position listed twice carries two chips.
    switch (series) {
    case J::GS:
        return {J::CH07, J::CH15, J::CH21, J::CH22, J::CH35, J::TP02, J::TP02, J::CA18, J::CA18};
    case J::KS:
        return {J::CH08, J::CH43, J::CH16, J::CH52, J::CH30, J::CH36};
    case J::OR:
        return {J::PL01, J::CH09, J::CH17, J::CH20, J::CH34};
    case J::OP:
        return {J::PL01, J::PL06, J::PL09, J::PL14, J::PL17, J::PL20, J::PL31, J::PL34};
    case J::ZS:
        return {J::CH03, J::PL26, J::CH35, J::CH15};
    default:
        return {};
    }
}

// A series covers the numbers its chips win.
QVector<int> number_control::series_numbers_of(J::ext_jeton_names series, const number_collection &numbers)
{
    const QVector<J::jeton_names> chips = series_chips(series);
    QVector<int> covered;
    for (int n = 0; n <= 36; ++n) {
        const QVector<int> won = won_positions(numbers.get_hit_property(n));
        for (J::jeton_names chip : chips) {
            if (won.contains(chip)) {
                covered.append(n);
                break;
            }
        }
    }
    return covered;
}

number_control::~number_control()
{
    emit finished();
}

void number_control::start()
{
}

void number_control::set_scale_factor(double factor)
{
    QMutexLocker lock(&mutex);
    scale_factor = factor;
}

table_geometry::hit_field number_control::hit_test(const QPoint &point) const
{
    const table_geometry::hit_field none{{0, 0, 0, 0}, J::NO_JETON, J::NO_EXT_JETON};
    for (const table_geometry::hit_area &area : hit_areas[numbers->get_table_form()]) {
        if (!area.rect.contains(point, scale_factor))
            continue;
        // The first area containing the point takes the click, hit or not.
        for (const table_geometry::hit_field &field : area.fields)
            if (field.rect.contains(point, scale_factor))
                return field;
        return none;
    }
    return none;
}

void number_control::set_remove_jeton_via_table_point(general_setting::setting_jeton_action action, QPoint point)
{
    table_geometry::hit_field hit;
    general_player::player_names player;
    {
        QMutexLocker lock(&mutex);
        player = players->get_current_player();
        hit = hit_test(point);
    }
    // Released before anything goes out: a receiver may open a modal box whose
    // event loop delivers the next click.
    if (hit.jeton != J::NO_JETON)
        emit jeton_type_on_pos(action, hit.jeton, player, 1);
    else if (hit.series != J::NO_EXT_JETON)
        set_remove_ext_jeton_via_ext_jeton_name(action, hit.series, player, 1);
}

int number_control::wheel_index(int number, int table_form) const
{
    if (number < J::PL00 || number > J::PL37)
        return -1;
    return (table_form == french_table ? french_wheel : american_wheel).indexOf(number);
}

QVector<J::jeton_names> number_control::neighbour_chips(int number, int reach, int table_form) const
{
    QVector<J::jeton_names> chips;
    const int p = wheel_index(number, table_form);
    if (p < 0)
        return chips;
    const QVector<int> &wheel = table_form == french_table ? french_wheel : american_wheel;
    // From the farthest neighbour anticlockwise, through the number, to the farthest clockwise.
    for (int i = p - reach; i <= p + reach; ++i)
        chips.append(plein(wheel.at(wrap(i, wheel.size()))));
    return chips;
}

QVector<J::jeton_names> number_control::chips_of(J::ext_jeton_names bet, int table_form) const
{
    if (bet >= J::FI00 && bet <= J::ZS)
        return chip_lists[table_form][bet];
    if (bet >= J::EN00 && bet <= J::EN37)
        return neighbour_chips(bet - J::EN00, 1, table_form);
    if (bet >= J::ZN00 && bet <= J::ZN37)
        return neighbour_chips(bet - J::ZN00, 2, table_form);
    if (bet >= J::DN00 && bet <= J::DN37)
        return neighbour_chips(bet - J::DN00, 3, table_form);
    return {};
}

qint64 number_control::chip_value() const
{
    return settings->get_setzart() == 1 ? settings->get_setzart_real_size() : 1;
}

void number_control::set_remove_ext_jeton_via_ext_jeton_name(general_setting::setting_jeton_action action,
                                                             jetons::ext_jeton_names bet,
                                                             general_player::player_names player, int count)
{
    // Without a player (all four in system play) there is nobody to bet for.
    if (!general_player::is_player(player))
        return;
    // Empty for a bet this table does not offer: a series on the American
    // table, a 00 neighbour bet on the French one (a system game from before
    // a table change), or no bet at all.
    const QVector<J::jeton_names> chips = chips_of(bet, numbers->get_table_form());
    if (chips.isEmpty())
        return;

    if (action == general_setting::DRAW_SELECTION && !is_neighbour_bet(bet)) {
        emit draw_selection_for_special_jetons(bet);
        return;
    }

    if (action == general_setting::SET_JETON && players->get_player_state(player) != 1) {
        // The money of the whole bet, so that it is placed whole or refused
        // whole. Compared by division: count times the chip value may be near
        // the qint64 limit already.
        const qint64 per_position = count * chip_value();
        if (per_position > 0 && players->get_player_credit(player) / chips.size() < per_position) {
            // The box names the capital the whole bet needs, not its chip count.
            const qint64 needed = per_position > std::numeric_limits<int>::max() / chips.size()
                                      ? std::numeric_limits<int>::max()
                                      : per_position * chips.size();
            emit set_not_possible_to_less_credit(static_cast<int>(needed));
            return;
        }
    }

    for (J::jeton_names chip : chips)
        emit jeton_type_on_pos(action, chip, player, count);
}

QList<J::ext_jeton_names> number_control::get_ext_jetons_for_number(J::jeton_names number) const
{
    // The form is read once: the GUI thread may switch it meanwhile.
    return get_ext_jetons_for_number(number, numbers->get_table_form());
}

QList<J::ext_jeton_names> number_control::get_ext_jetons_for_number(J::jeton_names number, int form) const
{
    QList<J::ext_jeton_names> bets;
    const int p = wheel_index(number, form);
    if (p < 0)
        return bets;

    const auto ext = [](int code) { return static_cast<J::ext_jeton_names>(code); };
    bets.append(number == J::PL37 ? J::FI00 : ext(J::FI00 + number % 10));
    for (int bet = J::GS; bet <= J::ZS; ++bet)
        if (series_numbers[bet - J::GS].contains(number))
            bets.append(ext(bet));

    const QVector<int> &wheel = form == french_table ? french_wheel : american_wheel;
    for (int d = -3; d <= 3; ++d) {
        const int w = wheel.at(wrap(p + d, wheel.size()));
        bets.append(ext(J::DN00 + w));
        if (qAbs(d) <= 2)
            bets.append(ext(J::ZN00 + w));
        if (qAbs(d) <= 1)
            bets.append(ext(J::EN00 + w));
    }
    return bets;
}
