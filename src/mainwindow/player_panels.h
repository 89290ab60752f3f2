#ifndef PLAYER_PANELS_H
#define PLAYER_PANELS_H

#include <QFont>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "game/general_player.h"
#include "statistics/statistic_data.h"

class QLabel;
class players_control;
class status_button;

// Where the texts, buttons and labels of the two player panels lie on their
// unscaled background pictures; the painted boards put their light cells on
// the same places. Texts are placed by their baseline.
namespace player_panel_layout {

constexpr int cell_width = 100;
constexpr int cell_height = 30;
constexpr int row_y[3] = {52, 88, 124};
constexpr int caption_x = 13;
constexpr int caption_baseline_y[3] = {72, 108, 144};
constexpr int header_baseline_y = 34;

// The status panel: one column per player.
constexpr QSize status_size{548, 160};
constexpr int status_column_x[general_player::player_count] = {116, 224, 332, 440};
constexpr int status_header_x[general_player::player_count] = {122, 229, 336, 443};

// The statistic panel: two columns of three values.
constexpr QSize statistic_size{440, 160};
constexpr int statistic_column_x[2] = {116, 332};
constexpr int statistic_caption_x[2] = {13, 229};
constexpr int statistic_header_x = 13;

constexpr QRect status_cell(int player, int row)
{
    return QRect(status_column_x[player], row_y[row], cell_width, cell_height);
}
constexpr QRect statistic_cell(int column, int row)
{
    return QRect(statistic_column_x[column], row_y[row], cell_width, cell_height);
}

// Fonts are fitted to these texts and unscaled widths.
constexpr int header_fit_width = 93;
constexpr int caption_fit_width = 93;
constexpr int value_fit_width = 100;
constexpr int header_weight = 63;
constexpr int caption_weight = 0;
constexpr int button_weight = 63;
constexpr int value_weight = 50;
extern const char *const caption_fit_text;   // "0000000100000"
extern const char *const value_fit_text;     // "88888888"

extern const char *const status_picture;
// The statistic board of player 0 to 3.
QString statistic_picture(int player);

} // namespace player_panel_layout

// The four players side by side on a painted board: a status button, the
// credit and the stake of the current coup. The main window feeds the values;
// a player outside 0 to 3 is ignored.
class player_status_widget : public QWidget
{
    Q_OBJECT

public:
    player_status_widget(QWidget *parent, double scale);

    // The font that fits text into width (scaled) at the given weight: the
    // default family from 20 points down, never below 1 point.
    static QFont fitted_font(const QString &text, int width, int weight);

    void connect_status_buttons();
    void set_player_credit(general_player::player_names player, qint64 credit);
    void set_player_seeded(general_player::player_names player, qint64 seeded);
    void set_player_status(general_player::player_names player, int state);
    void set_player_status_values(general_player::player_names player, qint64 payout);
    void reset_status_buttons();
    // Stops the win animation of every player (Stop).
    void stop_animations();

signals:
    void count_finished(general_player::player_names player, qlonglong amount);
    void addCredit_to_player(general_player::player_names player, qlonglong amount);
    void checkStatusReplay();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void connect_status_button(int player);
    void apply_fonts();
    int scaled(int v) const;
    QRect scaled(const QRect &r) const;

    double m_scale;
    QPixmap m_background;
    status_button *m_buttons[general_player::player_count];
    QLabel *m_credit_labels[general_player::player_count];
    QLabel *m_seeded_labels[general_player::player_count];
    players_control *m_players;
};

// The running result of one player (the current one) on a board in that
// player's colour: start capital, last stake, win so far, the coups of the
// statistics, won and lost coups. A player outside 0 to 3 counts as player 0.
class player_statistik_widget : public QWidget
{
    Q_OBJECT

public:
    player_statistik_widget(QWidget *parent, double scale);

    static QFont fitted_font(const QString &text, int width, int weight);
    // The font of the captions; the main window uses it for the hot and cold display.
    QFont fitted_number_font() const;

    void set_player_values(general_player::player_names player, const player_statistic_info &record,
                           int coup_count);
    void set_current_player(general_player::player_names player);
    int get_current_player() const { return m_current_player; }

public slots:
    void update_cup_counter(int coups);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    enum value_field { start_capital, last_stake, win_so_far, coups, won_coups, lost_coups, value_count };

    void apply_fonts();
    void update_labels();
    void paint_background();
    int scaled(int v) const;

    double m_scale;
    QPixmap m_background;
    int m_background_player = -1;      // whose picture m_background is
    QStringList m_background_texts;    // and the texts painted into it
    QLabel *m_labels[value_count];
    int m_current_player = 0;
    int m_coup_count = 0;
    player_statistic_info m_records[general_player::player_count];
};

#endif // PLAYER_PANELS_H
