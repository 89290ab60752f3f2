#ifndef NUMBER_CONTROL_H
#define NUMBER_CONTROL_H

#include <QList>
#include <QMutex>
#include <QObject>
#include <QPoint>
#include <QVector>

#include "app/general_setting.h"
#include "game/general_player.h"
#include "game/jetons.h"
#include "game/table_geometry.h"

class number_collection;
class players_control;
class setting;

// Turns a click on the table picture into a bet position, and an announced
// bet (finals, series, wheel neighbours) into its chips. Requests go out as
// jeton_type_on_pos, one per chip; whoever receives them places, removes or
// only highlights. One process-wide instance (Singleton); the slots run in the
// GUI thread.
//
// The table form is the one number_collection holds, so clicks, chips and
// hit lists always agree with the table on screen. get_ext_jetons_for_number
// is also called from the statistics thread: it reads only constant tables
// and that (atomic) table form.
class number_control : public QObject
{
    Q_OBJECT

public:
    explicit number_control(QObject *parent = nullptr);
    ~number_control() override;

    // The scale fraction of the table view (0.0 unscaled, 0.1 to 0.3).
    void set_scale_factor(double factor);

    // The announced bets a number wins, given by its plein code; empty for a
    // number that is not on the current wheel.
    QList<jetons::ext_jeton_names> get_ext_jetons_for_number(jetons::jeton_names number) const;
    // The same on a given table form (0 French, 1 American).
    QList<jetons::ext_jeton_names> get_ext_jetons_for_number(jetons::jeton_names number, int table_form) const;

    // The chips of a series (GS, KS, OR, OP, ZS) on the French table, the only
    // table that offers them, in request order; empty for any other bet.
    static QVector<jetons::jeton_names> series_chips(jetons::ext_jeton_names series);
    // The numbers 0 to 36 that a series' chips win, ascending.
    static QVector<int> series_numbers_of(jetons::ext_jeton_names series, const number_collection &numbers);

public slots:
    void start();
    void set_remove_jeton_via_table_point(general_setting::setting_jeton_action action, QPoint point);
    void set_remove_ext_jeton_via_ext_jeton_name(general_setting::setting_jeton_action action,
                                                 jetons::ext_jeton_names bet, general_player::player_names player,
                                                 int count);

signals:
    void jeton_type_on_pos(general_setting::setting_jeton_action action, jetons::jeton_names jeton,
                           general_player::player_names player, int count);
    void finished();
    void draw_selection_for_special_jetons(jetons::ext_jeton_names bet);
    // The argument is the number of chip positions of the refused bet.
    void set_not_possible_to_less_credit(int needed_capital);

private:
    static constexpr int form_count = 2;
    static constexpr int list_bet_count = jetons::ZS + 1;   // FI00 to ZS

    // The chips of a bet on a table form, in request order; empty when the
    // bet does not exist there.
    QVector<jetons::jeton_names> chips_of(jetons::ext_jeton_names bet, int table_form) const;
    QVector<jetons::jeton_names> neighbour_chips(int number, int reach, int table_form) const;
    int wheel_index(int number, int table_form) const;   // -1 when not on that wheel
    table_geometry::hit_field hit_test(const QPoint &point) const;
    qint64 chip_value() const;

    QMutex mutex;   // not recursive: never held while a signal goes out
    players_control *players;
    QVector<jetons::jeton_names> chip_lists[form_count][list_bet_count];
    QVector<int> series_numbers[jetons::ZS - jetons::GS + 1];   // GS to ZS
    QVector<int> french_wheel;     // clockwise from 0
    QVector<int> american_wheel;   // clockwise from 0, 00 as 37
    QVector<table_geometry::hit_area> hit_areas[form_count];
    double scale_factor = 0.0;
    setting *settings;
    number_collection *numbers;
};

#endif // NUMBER_CONTROL_H
