#ifndef SYSTEM_OUTPUT_H
#define SYSTEM_OUTPUT_H

#include <QObject>
#include <QStringList>

#include "game/general_player.h"
#include "statistics/statistic_data.h"

// Stand-in for a player's protocol writer until it exists: it writes no file
// and only records the calls it gets, in order ("open", "close", "marker 1",
// "coup <coups> <last credit>"), so that the main window's use of it can be
// checked.
class system_output : public QObject
{
    Q_OBJECT

public:
    explicit system_output(general_player::player_names player, QObject *parent = nullptr);

    void open_file();
    void close_file();
    void set_marker(bool manual);
    void write_coup(const player_statistic_info &record);

    general_player::player_names get_player() const { return m_player; }
    QStringList calls() const { return m_calls; }

private:
    general_player::player_names m_player;
    QStringList m_calls;
};

#endif // SYSTEM_OUTPUT_H
