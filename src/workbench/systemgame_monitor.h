#ifndef SYSTEMGAME_MONITOR_H
#define SYSTEMGAME_MONITOR_H

#include <QFont>
#include <QString>
#include <QStringList>
#include <QVector>

#include "app/dialog_layout_control.h"
#include "game/general_player.h"
#include "workbench/monitor_row.h"
#include "ui_systemgame_monitor.h"

class QEvent;
class QHideEvent;
class QPaintEvent;
class QShowEvent;
class players_control;
class setting;

// A small window, on top of the others, that follows one player's system
// game: a green or red LED for whether a game plays the player, the bets
// and actions of the game since the last throw began, the written-out form
// of the bet clicked last, and two buttons for play by hand ("Manuell"
// chooses the next number, "Wurf" throws). There is one per player; all four
// receive every signal of the main window and keep only their own player's
// bets and actions. Closing only hides it.
class systemgame_monitor : public dialog_layout_control
{
    Q_OBJECT

public:
    systemgame_monitor(general_player::player_names player, QWidget *parent);
    ~systemgame_monitor() override;

    general_player::player_names get_player() const { return player; }

    using row = systemgame_monitor_row;
    static row set_row(int einheiten, const QString &set, const QString &additional_single_plein_numbers);
    static row action_row(const QString &action);
    // The rows in their order, for the monitor's player only; the table
    // grows once for all of them.
    void add_rows(general_player::player_names p_name, const QVector<row> &rows);

    // Whether the player's system game is active, as the LED shows it.
    static bool system_game_active(general_player::player_names player);
    // The states as updatePlayerStatus shows them, for a game (in)active then.
    void show_status(bool active);
    // A scale's application without updatePlayerStatus.
    void apply_window_scale();

    // The recommendation to switch the betting time bar to manual is asked
    // once per run, by whichever monitor is shown first. Tests start anew.
    static void reset_recommendation_asked();

public slots:
    void updatePlayerStatus();
    void display_selected_manual_number(const QString &number);
    void addSet_to_display(general_player::player_names p_name, int einheiten, const QString &set,
                           const QString &additional_single_plein_numbers);
    void wheel_direct_started(int number);
    void addAction_to_display(general_player::player_names p_name, const QString &action);
    void modify_window_based_on_scale();

private slots:
    void on_PB_number_selection_clicked();
    void on_PB_play_number_clicked();
    void on_TW_set_table_cellClicked(int row, int column);

signals:
    void select_number_by_user_trigger();
    void doubleMouseEventTriggerd();
    void set_mainbar_to_manual();
    // True as the recommendation's question opens, false once it is
    // answered: the game waits for the answer meanwhile.
    void asking(bool open);

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void recommend_manual_bar();
    void show_player_name();
    void show_led(const QString &picture);
    void clear_rows();
    void lift_maximum_size();

    Ui_systemgame_monitor ui;
    players_control *players = nullptr;
    setting *settings = nullptr;
    general_player::player_names player;
    QFont row_font;
    // One entry per table row: the bet written out, or empty for an action.
    QStringList row_infos;

    // Shown while the bar runs on its own, first of all monitors: the
    // question comes once the monitor is painted.
    bool recommendation_due = false;

    static bool recommendation_asked;
};

#endif // SYSTEMGAME_MONITOR_H
