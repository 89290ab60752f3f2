#ifndef SYSTEM_PLAY_EINHEITEN_H
#define SYSTEM_PLAY_EINHEITEN_H

#include <QObject>
#include <QString>
#include <QStringRef>

#include <array>

#include "systemgame/sys_result_info.h"

class system_play_counter;
class system_play_steigerungstabelle;

// The stake units of one player's system game: ten slots EI0 to EI9 and the
// current units, the number of chips each following bet stakes. Every unit
// statement (EI1(5), EI1+1, EI1-1, EI1*2, EI1/2, EI1(ST2(+1))) sets or
// changes one slot and makes that slot the current stake, even when it fails.
//
// Slots are 64-bit and saturate at its bounds (EI1*999999 on every coup would
// overflow otherwise). The current units and get_unit_slot are the slot
// clamped to 0 .. the largest int, so a large stake never turns into a
// small or negative one. The chip placer places anything below 1 as 1.
// The command line owns one and builds a new one on every restart.
class system_play_einheiten : public QObject
{
    Q_OBJECT

public:
    static constexpr int slot_count = 10;

    // The `mode` of set_units: a plain statement, or one with a MAX or MIN bound.
    enum bound_mode { NO_BOUND = 0, MAX_BOUND = 1, MIN_BOUND = 2 };

    explicit system_play_einheiten(QObject *parent = nullptr);

    // Executes a unit statement, as compiled (no blanks). Status on return:
    // 2 done; 12 the slot crossed its bound and was set to it (the SZ step
    // acts on the crossing and turns it back into 2); 4 or 11 an error.
    void set_units(sys_result_info &result, const QString &token, int mode, int bound);
    int get_units() const;
    int get_unit_slot(int k) const;
    void set_links(system_play_counter *counters, system_play_steigerungstabelle *tables);

private:
    void assign(sys_result_info &result, int k, const QStringRef &operand, int mode);
    void change(sys_result_info &result, int k, QChar op, const QString &token, const QStringRef &operand);

    std::array<qint64, slot_count> m_unit_slots{};
    int m_units = 1;
    // Linked with the rest; the counter of an EIk(STj(COnn)) operand is read by the tables.
    [[maybe_unused]] system_play_counter *m_counters = nullptr;
    system_play_steigerungstabelle *m_tables = nullptr;
};

#endif // SYSTEM_PLAY_EINHEITEN_H
