#ifndef SYSTEM_OUTPUT_H
#define SYSTEM_OUTPUT_H

#include <QFile>
#include <QObject>
#include <QString>

#include "game/general_player.h"
#include "statistics/statistic_data.h"

class numberStorage;
class players_control;
class setting;

// A player's protocol file (*.out): one line per coup while the player's
// protocol output is on, appended as UTF-8 and flushed line by line. Each
// start adds a block: an empty line when the file existed, two header lines
// with the player's system-game file, then per coup
//
//    GZ     Gew/Ver     Gesetzt    Guthaben    ./system/progression.syf
//   ---------------------------------------
//    07         -10          10        1990
//   17*         350          10        2340
//
// (every column right-aligned, two blanks after the credit; "*" for a
// number chosen by hand). Gew/Ver is what the coup did to the credit, so the
// column adds up to the credit's course; Gesetzt is the stake on the table,
// which may hold a prison chip placed again that the credit did not pay for. The first coup of a load file carries the file's
// path after the two blanks and is preceded by the file's text line; the end
// of a load file is written, indented to that column, before the first coup
// of the next one.
//
// A file that cannot be opened, and the first write that fails, are
// reported through output_failed; nothing more is written after either.
class system_output : public QObject
{
    Q_OBJECT

public:
    explicit system_output(general_player::player_names player, QObject *parent = nullptr);
    ~system_output() override;

    // Opens the file named in the settings for the player, if the player's
    // output is on, and writes the header. A file already open is closed
    // first; a missing folder is created. True when the file is open.
    bool open_file();
    void write_header();
    void close_file();
    // The next coup line written marks its number as chosen by hand.
    void set_marker(bool manual);
    // The lines of the coup just booked, from the store's record for the
    // player. A record that adds no coup to the last line written (the
    // answer to a start credit) writes nothing.
    void write_coup(const player_statistic_info &record);
    // The store was emptied and counts the player's coups from 1 again.
    void store_reset() { last_coups = 0; }

    general_player::player_names get_player() const { return player; }
    bool marker() const { return hand_marker; }
    bool is_open() const { return stream.isOpen(); }

signals:
    void output_failed(int player, QString text);

private:
    void write_line(const QString &line);
    void report(const QString &text);

    const char column_fill = ' ';
    setting *settings;
    players_control *players;
    numberStorage *numbers;
    general_player::player_names player;
    QString protocol_path;
    QFile stream;
    QString current_load_file;
    QString line_suffix;
    bool hand_marker = false;
    bool failed = false;
    qint64 last_coups = 0;
};

#endif // SYSTEM_OUTPUT_H
