#ifndef LAYOUT_WINDOW_H
#define LAYOUT_WINDOW_H

#include <QFont>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QVector>

#include "game/jetons.h"
#include "game/table_geometry.h"

class QLabel;
class QMainWindow;
class QPixmap;
class QTimer;
class QWidget;
class Ui_MainWindow;
class StatusProgressBar;
class jetons;
class number_collection;
class setting;

// Shrinks the table view of the main window by the display scale and draws the
// overlays on the table picture: the highlight of the bet under the mouse (or
// of an announced series) for two seconds, and the flashing mark of the last
// number. It remembers the unscaled geometry of the table's widgets once, at
// construction, so every rescale starts from the form's layout; the wheel view
// and the player panels, which the main window builds itself, are requested
// through the recreate signals with their new rectangles.
class layout_Window : public QObject
{
    Q_OBJECT

public:
    // Fixed places in the unscaled main window (the panels' and the wheel's
    // top is below the menu bar, whose height is added when they are sent).
    static constexpr QRect wheel_rect{1030, 320, 401, 401};
    static constexpr QRect player_status_rect{22, 30, 548, 160};
    static constexpr QRect player_statistic_rect{610, 30, 440, 160};
    // The main window is the central widget and this much for the menu bar,
    // status bar and frame.
    static constexpr int window_extra_height = 51;
    static constexpr int display_interval_ms = 2000;
    static constexpr int blink_shown_ms = 500;
    static constexpr int blink_hidden_ms = 250;
    static constexpr int blink_flashes = 5;
    // Where the series pictures lie: on the number grid with the zero field.
    static constexpr QPoint series_position{table_geometry::grid_left, table_geometry::grid_top};

    static const char *const hot_cold_picture;
    static const char *const hit_plein_picture;
    static const char *const hit_zero_picture;
    static const char *const hit_zero_american_picture;
    static const char *const dolly_picture;
    // The picture of an announced series; empty for any other announcement.
    static QString series_picture(jetons::ext_jeton_names bet);

    // v - round(v * f), halves rounded away from zero: the table view's
    // rounding, which differs from the dialogs' truncation.
    static int scaled(int v, double f);

    layout_Window(QMainWindow *main_window, Ui_MainWindow *form, StatusProgressBar *bar, QObject *parent = nullptr);

    void set_scale_factor(double f);
    // The table picture in the interface language shown (taken at the next
    // layout).
    void set_english(bool english) { m_english = english; }
    // The menu bar's height below which the last recreate signals placed the
    // wheel view and the panels (their rectangles are in window coordinates).
    int menu_bar_offset() const { return m_recreate_offset; }
    void reset_layout();
    void modify_layout_based_on_scale();

public slots:
    void draw_selection_based_on_jeton_type(jetons::jeton_names bet);
    void draw_selection_for_special_jetons(jetons::ext_jeton_names bet);
    void draw_dolly_based_on_jeton_type(int plein_number);
    void display_timer_timeout();
    void hit_max_blink_timeout();

signals:
    void recreate_wheel(QRect rectangle, qreal scale_factor);
    void recreate_player_status_table(QRect rectangle, qreal scale_factor);
    void recreate_player_statistik_table(QRect rectangle, qreal scale_factor);
    void set_main_window_size(int width, int height);

private:
    struct stored_widget
    {
        QWidget *widget;
        QRect geometry;
    };

    QString table_picture() const;
    QPixmap scaled_picture(const QString &resource, bool keep_aspect_ratio) const;
    QRect scaled_rect(const QRect &r) const;
    void show_overlay(QLabel *label, const QString &resource, const QPoint &place);
    void emit_recreate_signals(int menu_bar_height, int shift);

    bool m_english = false;
    QMainWindow *m_main_window;
    Ui_MainWindow *m_form;
    StatusProgressBar *m_bar;
    setting *m_setting;
    number_collection *m_numbers;
    jetons *m_jetons;

    QVector<stored_widget> m_scaled_widgets;   // every length scaled
    QVector<QWidget *> m_buttons;              // also get the button font
    QRect m_table_geometry;
    QRect m_hot_cold_geometry;
    QRect m_bar_geometry;
    QPoint m_selected_number_position;
    QPoint m_load_file_position;
    QFont m_button_font;
    QFont m_menu_bar_font;
    int m_menu_bar_minimum_height;
    QSize m_central_size;

    double m_scale = 0.0;
    int m_menu_bar_height;
    int m_recreate_offset = 0;
    QString m_last_selection_key;
    QTimer *m_display_timer;
    QTimer *m_blink_timer;
    int m_blink_count = 0;
};

#endif // LAYOUT_WINDOW_H
