#include "game/players_control.h"

#include <limits>
#include <numeric>
#include <utility>

#include <QCoreApplication>
#include <QEvent>
#include <QLayout>

#include "app/setting.h"
#include "app/singleton.h"
#include "game/table_geometry.h"

using general_player::player_names;
using general_player::is_player;
using J = jetons;

namespace {

const QEvent::Type release_event = static_cast<QEvent::Type>(QEvent::registerEventType());

J::jeton_names chance(int index)   // 0 to 5: EC01 to EC06
{
    return static_cast<J::jeton_names>(J::EC01 + index);
}

// The player fields above the table: x from/to of players 1 to 4, one row.
constexpr int player_field_x[general_player::player_count][2] = {{115, 214}, {225, 322}, {333, 430}, {441, 538}};
constexpr int player_field_top = 7;
constexpr int player_field_bottom = 44;

// Lets go of the stack a place points to. A reset walks every place of every
// player, and most are empty: setting a guarded pointer costs even when it
// is null, so an empty place is left as it is.
void forget(QPointer<jeton_button> &stack)
{
    if (stack)
        stack = nullptr;
}

} // namespace

players_control::players_control(QObject *parent)
    : QObject(parent)
    , m_setting(Singleton<setting>::instance())
    , m_numbers(Singleton<number_collection>::instance())
{
}

// The stacks and prison chips belong to their parent widget.
players_control::~players_control() = default;

void players_control::init()
{
    m_setting = Singleton<setting>::instance();
    for (auto &row : m_stacks)
        for (QPointer<jeton_button> &stack : row)
            forget(stack);
    for (auto &row : m_free_money)
        for (qint64 &money : row)
            money = 0;
    for (auto &row : m_spares)
        for (QPointer<jeton_button> &spare : row)
            forget(spare);
    m_reserve.clear();
    m_spares_shown = false;
    m_current = general_player::SP1;
    m_remembered = general_player::SP1;
    m_switched = false;
    m_scale = 0.0;
    m_stakes_taken = false;
    for (int p = 0; p < player_count; ++p) {
        for (int i = 0; i < chance_count; ++i) {
            m_prison[p][i] = prison_record();
            m_released[p][i] = false;
        }
    }
}

// ---- Player records ---------------------------------------------------------

bool players_control::get_betting_open(player_names player) const
{
    return is_player(player) && m_players[player].betting_open;
}

void players_control::set_betting_open_all(bool open)
{
    // The bets of the coup are placed: what was set aside and not taken up
    // again leaves the table.
    if (open)
        retire_spares();
    for (player_record &record : m_players)
        record.betting_open = open;
}

qint64 players_control::get_player_credit(player_names player) const
{
    return is_player(player) ? m_players[player].credit : 0;
}

void players_control::set_player_credit(player_names player, qint64 credit)
{
    if (is_player(player))
        m_players[player].credit = credit;
}

qint64 players_control::get_player_seeded(player_names player) const
{
    return is_player(player) ? m_players[player].seeded : 0;
}

bool players_control::get_player_replay(player_names player) const
{
    return is_player(player) && m_players[player].replay;
}

void players_control::set_player_replay(player_names player, bool replay)
{
    if (is_player(player))
        m_players[player].replay = replay;
}

bool players_control::get_system_output_active(player_names player) const
{
    return is_player(player) && m_players[player].output_active;
}

void players_control::set_system_output_active(player_names player, bool active)
{
    if (is_player(player))
        m_players[player].output_active = active;
}

int players_control::get_player_state(player_names player) const
{
    if (is_player(player) && m_players[player].system_active)
        return 1;
    return is_player(player) && player == m_current ? 0 : 2;
}

player_names players_control::first_manual_player() const
{
    for (int p = 0; p < player_count; ++p)
        if (!m_players[p].system_active)
            return static_cast<player_names>(p);
    return general_player::NO_PLAYER;
}

void players_control::set_player_state(player_names player, int state)
{
    if (!is_player(player))
        return;
    const player_names before = m_current;
    player_record &record = m_players[player];
    if (state == 2) {
        record.system_active = false;
        if (m_current == general_player::NO_PLAYER)
            m_current = player;
    } else {
        record.system_active = true;
        record.replay = false;
        if (m_current == player)
            m_current = first_manual_player();
    }
    // Switching a player to or from a system game can move the current
    // player; the panels follow the same signal as a selection.
    if (m_current != before)
        emit player_changed();
    // A prison chip's value and look depend on the system flag.
    emit recreate_prison_jetons(player);
}

void players_control::select_player(player_names player)
{
    if (!is_player(player))
        return;
    if (player != m_current && !m_players[player].system_active) {
        m_current = player;
        emit player_changed();
    }
    for (int j = J::PL00; j <= J::KL03; ++j)
        if (m_stacks[player][j])
            m_stacks[player][j]->raise();
}

void players_control::switch_player_temporarily(player_names player)
{
    m_remembered = m_current;
    m_current = player;
    m_switched = true;
}

void players_control::restore_player()
{
    m_current = m_remembered;
    m_switched = false;
}

void players_control::player_selection(QPoint point)
{
    using table_geometry::scaled;
    const double f = m_scale;
    if (point.y() < scaled(player_field_top, f) || point.y() > scaled(player_field_bottom, f))
        return;
    for (int p = 0; p < player_count; ++p) {
        if (scaled(player_field_x[p][0], f) <= point.x() && point.x() <= scaled(player_field_x[p][1], f)) {
            select_player(static_cast<player_names>(p));
            emit change_play_statistic_view(static_cast<player_names>(p));
            return;
        }
    }
}

void players_control::player_add_score_to_credit(player_names player, qint64 amount)
{
    if (!is_player(player))
        return;
    m_players[player].credit += amount;
    emit player_credit_seeded_update(player);
}

// ---- Chips ------------------------------------------------------------------

QString players_control::set_jeton_picture(int player) const
{
    switch (m_setting->get_user_jeton_style(player)) {
    case 1:
        return QStringLiteral("_21.png");
    case 2:
        return QStringLiteral("_22.png");
    case 3:
        return QStringLiteral("_23.png");
    case 4:
        return QStringLiteral("_24.png");
    case 5:
        return QStringLiteral("_27.png");
    default:
        return QStringLiteral("_8.png");
    }
}

int players_control::standard_chip_value(player_names player) const
{
    const bool system = is_player(player) && m_players[player].system_active;
    return m_setting->get_setzart() == 1 && !system ? m_setting->get_setzart_real_size() : 1;
}

jeton_button *players_control::get_jeton_button(player_names player, jetons::jeton_names jeton) const
{
    return is_player(player) && is_stack_position(jeton) ? m_stacks[player][jeton].data() : nullptr;
}

// Showing a child lays out its parent anew, and a system game places
// dozens of stacks a coup on the main window, whose layout (menu bar,
// central widget) no stack takes part in: the parent's layout settles once,
// when the event loop comes round, instead of once a stack.
void players_control::show_stack(jeton_button *stack)
{
    QWidget *parent = stack->parentWidget();
    QLayout *layout = parent ? parent->layout() : nullptr;
    if (!layout || !layout->isEnabled()) {
        stack->show();
        return;
    }
    layout->setEnabled(false);
    stack->show();
    layout->setEnabled(true);
}

// A system game bets much the same every coup, and a stack made, shown,
// hidden and deleted again for each bet costs the coup far more than the
// bet. So the stacks of a system-game player that the settlement or the
// close of a coup takes off the table are set aside: off the table at once,
// as before, and taken up again by a bet of the same player on the same
// place before the next betting opens (set_betting_open_all), when the rest
// go. One taken off when the coup closes may still show then: the system
// games bet right after, with nothing painted in between, and a stack that
// gets the same bet again need not be painted at all; before the window
// paints anything (or runs the event loop at all) such stacks are hidden.
void players_control::set_aside(int player, int jeton, bool keep_shown)
{
    jeton_button *stack = m_stacks[player][jeton];
    m_stacks[player][jeton] = nullptr;
    if (!stack)
        return;
    stack->stop_repeat_timers();
    if (jeton_button *old = m_spares[player][jeton])
        drop(old);
    m_spares[player][jeton] = stack;
    if (!keep_shown) {
        stack->hide();
        return;
    }
    if (!m_spares_shown) {
        m_spares_shown = true;
        QWidget *window = stack->window();
        if (window != m_watched_window) {
            if (m_watched_window)
                m_watched_window->removeEventFilter(this);
            m_watched_window = window;
            window->installEventFilter(this);
        }
        QMetaObject::invokeMethod(this, &players_control::hide_spares, Qt::QueuedConnection);
    }
}

// A system game's stacks mostly lose in the coup they are placed in, and a
// supershort game throws and settles the coup before the window paints
// again (its throw is queued, a paint waits for the queued events): a stack
// taken up for a bet and set aside by the settlement is never seen, and
// showing and hiding it need repaint nothing. So a stack taken up shows with
// its updates held until the coup's queued events have run: held, none of
// it is painted (a paint of what lies beneath leaves it out), so showing,
// moving or hiding it leaves nothing to repaint; set free while it shows,
// it is painted with the next paint.
void players_control::show_unpainted(jeton_button *stack)
{
    stack->setUpdatesEnabled(false);
    show_stack(stack);
    if (m_unpainted.isEmpty())
        QCoreApplication::postEvent(this, new QEvent(release_event), Qt::LowEventPriority);
    m_unpainted.append(stack);
}

void players_control::release_unpainted()
{
    const QVector<QPointer<jeton_button>> held = std::exchange(m_unpainted, {});
    for (const QPointer<jeton_button> &stack : held)
        if (stack)
            stack->setUpdatesEnabled(true);   // repaints a stack that shows
}

void players_control::customEvent(QEvent *event)
{
    if (event->type() == release_event)
        release_unpainted();
}

void players_control::hide_spares()
{
    if (!m_spares_shown)
        return;
    m_spares_shown = false;
    for (auto &row : m_spares)
        for (const QPointer<jeton_button> &spare : row)
            if (spare)
                spare->hide();
}

bool players_control::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::UpdateRequest && watched == m_watched_window)
        hide_spares();
    return QObject::eventFilter(watched, event);
}

void players_control::drop(jeton_button *stack)
{
    stack->hide();
    stack->deleteLater();
}

void players_control::drop_spares(player_names player)
{
    if (player == general_player::NO_PLAYER)
        m_spares_shown = false;
    for (int p = 0; p < player_count; ++p) {
        if (player != general_player::NO_PLAYER && p != player)
            continue;
        for (QPointer<jeton_button> &spare : m_spares[p]) {
            if (spare)
                drop(spare);
            forget(spare);
        }
    }
}

// A system game's bets move from place to place, and a stack made and
// deleted again for each bet that finds no stack set aside costs the coup
// more than the bet. So a few stacks that no bet took up are kept hidden
// (they lie among the parent's children, which every paint walks), for any
// player's bet on any place; the rest are deleted.
void players_control::retire_spares()
{
    m_spares_shown = false;
    m_reserve.removeAll(nullptr);
    for (auto &row : m_spares) {
        for (QPointer<jeton_button> &spare : row) {
            if (!spare)
                continue;
            if (m_reserve.size() < reserve_max && spare->scale() == m_scale) {
                spare->hide();
                m_reserve.append(spare);
            } else {
                drop(spare);
            }
            spare = nullptr;
        }
    }
}

// A stack set aside for this bet, renewed as a stack made now would be:
// with the new record, shown, and above every other widget it overlaps. The
// one of the same place comes first; else one of the player's others,
// hidden ones first (the bet would make a stack the settlement took off, and
// a stack on its place that still shows may get its own bet yet); else one
// kept from an earlier coup. Null when there is none for this parent and
// scale.
jeton_button *players_control::take_up_spare(QWidget *parent, const jeton_button::jeton_info &info)
{
    const auto fits = [this, parent](const jeton_button *stack) {
        return stack->parentWidget() == parent && stack->scale() == m_scale;
    };
    jeton_button *stack = m_spares[info.player][info.jeton];
    m_spares[info.player][info.jeton] = nullptr;
    if (stack && !fits(stack)) {
        drop(stack);
        stack = nullptr;
    }
    if (!stack) {
        QPointer<jeton_button> *found = nullptr;
        for (QPointer<jeton_button> &spare : m_spares[info.player]) {
            if (!spare || !fits(spare))
                continue;
            if (!found || (spare->isHidden() && !(*found)->isHidden()))
                found = &spare;
            if (spare->isHidden())
                break;
        }
        if (found) {
            stack = *found;
            *found = nullptr;
        } else {
            stack = take_from_reserve(parent, info.player);
            if (!stack)
                return nullptr;
            // On top of every sibling, where a stack made now would lie;
            // raised while hidden, it has nothing to repaint.
            stack->raise();
            stack->renew(info);
            show_unpainted(stack);
            return stack;
        }
    }
    stack->renew(info);
    if (stack->isHidden())
        show_unpainted(stack);
    // Stacks set aside lie on no table: one of them taken up later lies above
    // this one already, as a stack made after it would.
    // (The main window has a hundred children, and the stacks lie near the
    // top: from the top down to this one, the cheap tests first.)
    const QObjectList &siblings = parent->children();
    const QRect place = stack->geometry();
    for (int i = siblings.size() - 1; i >= 0 && siblings.at(i) != stack; --i) {
        if (!siblings.at(i)->isWidgetType())
            continue;
        const auto *sibling = static_cast<const QWidget *>(siblings.at(i));
        if (!sibling->isWindow() && sibling->geometry().intersects(place) && !is_spare(sibling)) {
            stack->raise();
            break;
        }
    }
    return stack;
}

// One of the player's own first: its picture is loaded already.
jeton_button *players_control::take_from_reserve(QWidget *parent, int player)
{
    int found = -1;
    for (int i = m_reserve.size() - 1; i >= 0; --i) {
        jeton_button *stack = m_reserve.at(i);
        if (!stack || stack->parentWidget() != parent)
            continue;
        if (stack->scale() != m_scale) {
            m_reserve.remove(i);
            drop(stack);
            if (found > i)
                --found;
            continue;
        }
        if (found < 0 || stack->info().player == player)
            found = i;
        if (stack->info().player == player)
            break;
    }
    if (found < 0)
        return nullptr;
    jeton_button *stack = m_reserve.at(found);
    m_reserve.remove(found);
    return stack;
}

bool players_control::is_spare(const QWidget *widget) const
{
    const jeton_button *stack = qobject_cast<const jeton_button *>(widget);
    if (!stack)
        return false;
    const int player = stack->info().player;
    const int jeton = stack->info().jeton;
    if (general_player::is_player(player) && is_stack_position(jeton) && m_spares[player][jeton] == stack)
        return true;
    for (const QPointer<jeton_button> &kept : m_reserve)
        if (kept == stack)
            return true;
    return false;
}

void players_control::discard_stack(int player, int jeton)
{
    jeton_button *stack = m_stacks[player][jeton];
    forget(m_stacks[player][jeton]);
    m_free_money[player][jeton] = 0;
    if (!stack)
        return;
    stack->stop_repeat_timers();
    stack->hide();
    stack->deleteLater();
}

void players_control::set_jeton(QWidget *parent, jetons::jeton_names jeton, player_names player,
                                general_setting::setting_jeton_action action, int value, int count, bool free)
{
    m_last_parent = parent;
    if (!is_player(player) || !is_stack_position(jeton))
        return;

    jeton_button::jeton_info info;
    info.player = player;
    info.jeton = jeton;
    info.value = value;
    info.count = count;
    info.pos = m_numbers->get_jeton_position(player, jeton);
    info.system_set = m_players[player].system_active;

    jeton_button *stack = m_stacks[player][jeton];
    if (action != general_setting::SET_JETON) {
        if (stack) {
            info.count = stack->get_count();
            decrease_jeton_value(info);
        }
        return;
    }

    // A stack exists only while it holds a chip, and a chip is worth something.
    if (count < 1 || value < 1)
        return;
    if (!free && m_stakes_taken) {
        emit set_not_possible_betting_closed(player);
        return;
    }
    player_record &record = m_players[player];
    const qint64 cost = static_cast<qint64>(value) * count;
    // A free placement (a prison chip placed again) costs nothing, so the
    // credit cannot refuse it.
    if (!free && !record.system_active && record.credit - cost < 0)
        return;

    if (stack) {
        // System games are not limited by credit; a stack's count must still fit an int.
        if (!join_chips(stack, value, count))
            return;
    } else {
        info.picture = set_jeton_picture(player);
        stack = take_up_spare(parent, info);
        if (!stack) {
            stack = new jeton_button(info, m_scale, parent);
            show_stack(stack);
            connect(stack, &jeton_button::request_increaseJeton, this, &players_control::increase_jeton_value);
            connect(stack, &jeton_button::request_decreaseJeton, this, &players_control::decrease_jeton_value);
        }
        m_stacks[player][jeton] = stack;
    }
    record.seeded += cost;
    if (free)
        m_free_money[player][jeton] += cost;
    else
        record.credit -= cost;
    emit player_credit_seeded_update(player);
}

// A stack holds chips of one value. Chips of another value join it as the
// same stake in chips of the largest value that divides both (a stack of
// 2 x 2 and a chip of 1 become 5 x 1), so that a player's stake is always
// the sum of count x value of the stacks, and a placement adds to the table
// exactly what it costs. False, with the stack unchanged, when the count
// would not fit an int.
bool players_control::join_chips(jeton_button *stack, int value, int count)
{
    const int stack_value = stack->get_value();
    const int chip_value = std::gcd(stack_value, value);
    const qint64 chips = static_cast<qint64>(stack->get_count()) * (stack_value / chip_value)
                         + static_cast<qint64>(count) * (value / chip_value);
    if (chips > std::numeric_limits<int>::max())
        return false;
    if (chip_value == stack_value)
        stack->increase_count(int(chips) - stack->get_count());
    else
        stack->set_chips(chip_value, int(chips));
    return true;
}

void players_control::increase_jeton_value(jeton_button::jeton_info info)
{
    if (!is_player(info.player) || !is_stack_position(info.jeton) || !m_players[info.player].betting_open)
        return;
    if (info.player == m_current) {
        player_record &record = m_players[m_current];
        jeton_button *stack = m_stacks[m_current][info.jeton];
        if (!stack || info.count < 1)
            return;
        // One more chip of the stack's own value.
        const qint64 cost = static_cast<qint64>(stack->get_value()) * info.count;
        if (record.credit - cost < 0 || stack->get_count() > std::numeric_limits<int>::max() - info.count)
            return;
        stack->increase_count(info.count);
        record.credit -= cost;
        record.seeded += cost;
        emit player_credit_seeded_update(m_current);
        return;
    }
    act_for_current_player(info, general_setting::SET_JETON);
}

void players_control::decrease_jeton_value(jeton_button::jeton_info info)
{
    if (!is_player(info.player) || !is_stack_position(info.jeton) || !m_players[info.player].betting_open)
        return;
    if (info.player == m_current) {
        jeton_button *stack = m_stacks[m_current][info.jeton];
        if (!stack)
            return;
        const int value = stack->get_value();
        // A chip taken back is a free one first: what stays is the player's own bet.
        m_free_money[m_current][info.jeton] = qMax<qint64>(0, m_free_money[m_current][info.jeton] - value);
        if (stack->get_count() > 1)
            stack->decrease_count();
        else
            discard_stack(m_current, info.jeton);   // may be inside the stack's own mouse handler
        player_record &record = m_players[m_current];
        record.credit += value;
        record.seeded -= value;
        emit player_credit_seeded_update(m_current);
        return;
    }
    act_for_current_player(info, general_setting::REMOVE_JETON);
}

// A click on another player's stack places or removes one chip of the same
// value for the current player; the clicked stack does not repeat.
void players_control::act_for_current_player(const jeton_button::jeton_info &info,
                                             general_setting::setting_jeton_action action)
{
    jeton_button *clicked = m_stacks[info.player][info.jeton];
    if (clicked)
        clicked->stop_repeat_timers();
    if (m_current == general_player::NO_PLAYER)
        return;
    QWidget *parent = m_last_parent;
    if (!parent && clicked)
        parent = clicked->parentWidget();
    set_jeton(parent, static_cast<J::jeton_names>(info.jeton), m_current, action, info.value, 1, false);
}

void players_control::clear_jetons(player_names player)
{
    if (!is_player(player))
        return;
    drop_spares(player);
    for (int j = 0; j < stack_count; ++j)
        discard_stack(player, j);
    player_record &record = m_players[player];
    record.credit += record.seeded;
    record.seeded = 0;
    emit player_credit_seeded_update(player);
}

void players_control::reset_all_players()
{
    qint64 start = m_setting->get_start_jetons();
    if (m_setting->get_setzart() == 1)
        start *= m_setting->get_setzart_real_size();
    m_stakes_taken = false;
    for (int p = 0; p < player_count; ++p) {
        const auto player = static_cast<player_names>(p);
        clear_jetons(player);
        for (prison_record &prison : m_prison[p]) {
            prison.in_prison = false;
            prison.in_double_prison = false;
        }
        update_prison_jetons(p);
        m_players[p].credit = start;
        m_players[p].seeded = 0;
        emit player_credit_seeded_update(player);
    }
}

void players_control::remove_jetons_after_coup()
{
    if (!m_setting->get_jeton_to_win())
        return;
    // A player's stake and credit are told once, when all of the player's
    // stacks are off: a system game's player has dozens.
    for (int p = 0; p < player_count; ++p) {
        bool removed = false;
        for (int j = 0; j < stack_count; ++j) {
            if (!m_stacks[p][j])
                continue;
            removed = true;
            m_players[p].seeded = 0;
            if (m_players[p].system_active)
                set_aside(p, j, true);
            else if (m_players[p].replay)
                keep_for_replay(p, j);
            else
                discard_stack(p, j);
        }
        if (removed)
            emit player_credit_seeded_update(static_cast<player_names>(p));
    }
}

void players_control::players_finished_with_set()
{
    m_stakes_taken = true;
    emit players_seeded_to_storage(m_players[0].seeded, m_players[1].seeded, m_players[2].seeded,
                                   m_players[3].seeded);
    for (int p = 0; p < player_count; ++p) {
        for (int j = 0; j < stack_count; ++j) {
            replay_entry &entry = m_snapshot[p][j];
            entry = replay_entry();
            const jeton_button *stack = m_stacks[p][j];
            // A free chip joined the stack in chips of a value that divides it.
            const qint64 bet = stack ? qint64(stack->get_count()) * stack->get_value() - m_free_money[p][j] : 0;
            m_free_money[p][j] = 0;
            if (bet > 0) {
                entry.present = true;
                entry.value = stack->get_value();
                entry.count = int(bet / entry.value);
                entry.pos = stack->get_position();
            }
        }
    }
}

// A replay player's stack stays on the table as the bet the replay
// repeats: what the player staked at the throw, without the free chips
// that played with it; nothing of it when it held only free chips.
void players_control::keep_for_replay(int player, int jeton)
{
    jeton_button *stack = m_stacks[player][jeton];
    const replay_entry &entry = m_snapshot[player][jeton];
    if (!entry.present)
        discard_stack(player, jeton);
    else if (stack->get_count() != entry.count || stack->get_value() != entry.value)
        stack->set_chips(entry.value, entry.count);
}

// The replay players' stacks stayed on the table; only their stake is charged again.
void players_control::checksReplay()
{
    // Each replaying player is current while its stake is charged; the
    // player chosen at the table stays the selected one meanwhile.
    const player_names remembered = m_current;
    const bool was_switched = m_switched;
    const player_names switched_from = m_remembered;
    if (!m_switched) {
        m_remembered = m_current;
        m_switched = true;
    }
    for (int p = 0; p < player_count; ++p) {
        const auto player = static_cast<player_names>(p);
        player_record &record = m_players[p];
        if (!record.replay) {
            for (replay_entry &entry : m_snapshot[p])
                entry = replay_entry();
            continue;
        }
        m_current = player;
        for (const replay_entry &entry : m_snapshot[p]) {
            if (!entry.present)
                continue;
            const qint64 cost = static_cast<qint64>(entry.value) * entry.count;
            record.credit -= cost;
            record.seeded += cost;
            emit player_credit_seeded_update(player);
        }
    }
    m_current = remembered;
    m_switched = was_switched;
    m_remembered = switched_from;
    m_stakes_taken = false;
    emit replay_setting_finish();
}

// ---- Prison chips -----------------------------------------------------------

void players_control::recreate_prison_jetons_for_player(player_names player, QWidget *parent)
{
    if (!is_player(player))
        return;
    jeton_button::jeton_info info;
    info.player = player;
    info.picture = set_jeton_picture(player);
    info.count = 1;
    info.value = standard_chip_value(player);
    info.system_set = m_players[player].system_active;
    for (const bool double_prison : {false, true}) {
        for (int i = 0; i < chance_count; ++i) {
            const auto jeton = static_cast<J::jeton_names>((double_prison ? J::D_PRIS_EC01 : J::PRIS_EC01) + i);
            info.jeton = jeton;
            info.pos = m_numbers->get_jeton_position(player, jeton);
            QPointer<jeton_button> &slot =
                double_prison ? m_prison[player][i].double_prison_jeton : m_prison[player][i].prison_jeton;
            if (slot) {
                slot->hide();
                slot->deleteLater();
            }
            slot = new jeton_button(info, m_scale, parent);
            slot->hide();   // until the prison flags ask for it, also under a parent not yet shown
        }
    }
}

void players_control::recreate_all_prison_jetons(QWidget *parent)
{
    for (int p = 0; p < player_count; ++p)
        recreate_prison_jetons_for_player(static_cast<player_names>(p), parent);
}

void players_control::update_prison_jetons(int player)
{
    for (const prison_record &prison : m_prison[player]) {
        if (prison.prison_jeton)
            prison.prison_jeton->setVisible(prison.in_prison);
        if (prison.double_prison_jeton)
            prison.double_prison_jeton->setVisible(prison.in_double_prison);
    }
}

jeton_button *players_control::get_prison_jeton(player_names player, int chance, bool double_prison) const
{
    if (!is_player(player) || chance < 0 || chance >= chance_count)
        return nullptr;
    const prison_record &prison = m_prison[player][chance];
    return double_prison ? prison.double_prison_jeton.data() : prison.prison_jeton.data();
}

bool players_control::is_in_prison(player_names player, int chance) const
{
    return is_player(player) && chance >= 0 && chance < chance_count && m_prison[player][chance].in_prison;
}

bool players_control::is_in_double_prison(player_names player, int chance) const
{
    return is_player(player) && chance >= 0 && chance < chance_count && m_prison[player][chance].in_double_prison;
}

// ---- Settlement -------------------------------------------------------------

void players_control::evaluate_coup(number_hit_property hit)
{
    // No number was thrown: nothing is won or lost, the prisons stay as they are.
    if (!hit.valid)
        return;
    for (int p = 0; p < player_count; ++p) {
        const auto player = static_cast<player_names>(p);
        int tronc = 0;
        const qint64 win = settle_player(p, hit, &tronc);
        for (int i = 0; i < chance_count; ++i) {
            if (m_released[p][i]) {
                m_released[p][i] = false;
                emit save_zero_back_jeton(player, chance(i), 1);
            }
        }
        emit player_score_changend(player, win, tronc);
    }
}

void players_control::apply_zero_rule(int player, const number_hit_property &hit, bool zero, qint64 *win)
{
    prison_record *prison = m_prison[player];
    if (zero) {
        if (!m_setting->get_zero_handling())
            return;
        for (int i = 0; i < chance_count; ++i) {
            prison[i].in_double_prison = false;          // a chip already in double prison is lost
            if (prison[i].in_prison) {
                prison[i].in_prison = false;
                prison[i].in_double_prison = true;
            }
            if (const jeton_button *stack = m_stacks[player][chance(i)]) {
                const int count = stack->get_count();
                *win += static_cast<qint64>(count / 2) * stack->get_value();
                if (count % 2 != 0)
                    prison[i].in_prison = true;
            }
        }
        return;
    }

    bool wins[chance_count] = {};
    for (const int ec : hit.ec)
        if (ec >= J::EC01 && ec <= J::EC06)
            wins[ec - J::EC01] = true;
    for (int i = 0; i < chance_count; ++i)
        if (wins[i] && prison[i].in_prison)
            m_released[player][i] = true;
    for (int i = 0; i < chance_count; ++i)
        prison[i].in_prison = wins[i] && prison[i].in_double_prison;
    for (int i = 0; i < chance_count; ++i)
        prison[i].in_double_prison = false;
}

qint64 players_control::settle_player(int player, const number_hit_property &hit, int *tronc)
{
    const bool to_win = m_setting->get_jeton_to_win();
    const int t = to_win ? 0 : 1;
    const int tip = m_setting->get_tip_def_index();
    const int tp = tip == 1 || tip == 2 ? 1 : 0;
    const int tc = tip == 2 ? 1 : 0;
    const bool american = m_setting->get_table_form() == table_geometry::american_table;

    qint64 win = 0;
    *tronc = 0;
    // Products in 64 bits: system games may stack counts that overflow an int.
    const auto pay = [&](int jeton, int factor) -> jeton_button * {
        if (!is_stack_position(jeton))
            return nullptr;
        jeton_button *stack = m_stacks[player][jeton];
        if (!stack)
            return nullptr;
        win += static_cast<qint64>(stack->get_count()) * stack->get_value() * factor;
        stack->set_evaluated();
        return stack;
    };

    if (const jeton_button *stack = pay(hit.plein, 36 - t - tp))
        *tronc += stack->get_value() * tp;
    apply_zero_rule(player, hit, hit.plein == J::PL00 || hit.plein == J::PL37, &win);
    for (const int ec : hit.ec)
        pay(ec, 2 - t);
    pay(hit.dz, 3 - t);
    pay(hit.kl, 3 - t);
    for (const int tp_code : hit.tp)
        pay(tp_code, 12 - t);
    for (const int ts : hit.ts)
        pay(ts, 6 - t);
    for (const int ca : hit.ca)
        pay(ca, (ca == J::CA01 && american ? 7 : 9) - t);
    for (const int ch : hit.ch)
        if (const jeton_button *stack = pay(ch, 18 - t - tc))
            *tronc += stack->get_value() * tc;

    player_record &record = m_players[player];
    for (int j = 0; j < stack_count; ++j) {
        jeton_button *stack = m_stacks[player][j];
        if (!stack)
            continue;
        if (stack->is_evaluated()) {
            stack->reset_evaluated();
            // The chips that stay plus the repeated bet that checksReplay() charges.
            if (record.replay && !to_win && m_snapshot[player][j].present)
                stack->increase_count(qMin(m_snapshot[player][j].count,
                                           std::numeric_limits<int>::max() - stack->get_count()));
        } else {
            record.seeded -= static_cast<qint64>(stack->get_count()) * stack->get_value();
            if (record.system_active)
                set_aside(player, j, false);
            else if (record.replay)
                keep_for_replay(player, j);
            else
                discard_stack(player, j);
        }
    }
    update_prison_jetons(player);
    return win;
}
