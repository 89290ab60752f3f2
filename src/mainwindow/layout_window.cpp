/*
 * Lays out the main window at a scale and back again. The constructor records the designed
 * geometry, fonts and sizes once. reset_layout restores them, and modify_layout_based_on_scale
 * derives every scaled value from those records, so repeated scaling never compounds. Both layouts
 * emit signals that rebuild the wheel and the two player tables, ask for a window size, and have
 * the number data rebuild the chip geometry below the menu bar. The same object shows the
 * selection and hit overlays, which two single-shot timers hide again.
 */
#include "mainwindow/layout_window.h"

#include <cmath>

#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPixmap>
#include <QTimer>

#include "app/setting.h"
#include "app/singleton.h"
#include "data_handling/number_collection.h"
#include "mainwindow/scaled_table_picture.h"
#include "mainwindow/status_progress_bar.h"
#include "ui_MainWindow.h"

const char *const layout_Window::hot_cold_picture = ":/table/grafik/playertable/hot_cold_stat3.png";
const char *const layout_Window::hit_plein_picture = ":/selection/grafik/selection/hit_plein.png";
const char *const layout_Window::hit_zero_picture = ":/selection/grafik/selection/hit_zero.png";
const char *const layout_Window::hit_zero_american_picture = ":/selection/grafik/selection/hit_zero_a.png";
const char *const layout_Window::dolly_picture = ":/selection/grafik/selection/dolly_plein.png";

// Only the announced series have an overlay; OR and OP share one picture. Any other bet gives an
// empty name, which the caller treats as nothing to draw.
QString layout_Window::series_picture(jetons::ext_jeton_names bet)
{
    switch (bet) {
    case jetons::GS:
        return QStringLiteral(":/selection/grafik/selection/grosseSerie.png");
    case jetons::KS:
        return QStringLiteral(":/selection/grafik/selection/kleineSerie.png");
    case jetons::OR:
    case jetons::OP:
        return QStringLiteral(":/selection/grafik/selection/orphelins.png");
    case jetons::ZS:
        return QStringLiteral(":/selection/grafik/selection/zero_s.png");
    default:
        return QString();
    }
}

int layout_Window::scaled(int v, double f)
{
    // f is the share taken off, not the share kept: v = 35 and f = 0.25 give 35 - lround(8.75) =
    // 26, while f = 0 leaves v unchanged.
    return static_cast<int>(v - std::lround(v * f));
}

layout_Window::layout_Window(QMainWindow *main_window, Ui_MainWindow *form, StatusProgressBar *bar, QObject *parent)
    : QObject(parent)
    , m_main_window(main_window)
    , m_form(form)
    , m_bar(bar)
    , m_setting(Singleton<setting>::instance())
    , m_numbers(Singleton<number_collection>::instance())
    , m_jetons(Singleton<jetons>::instance())
{
    Ui_MainWindow &ui = *form;
    QWidget *const scaled_widgets[] = {
        ui.LB_ND_DA_N_1,     ui.LB_ND_DA_N_2,     ui.LB_ND_DA_N_3,      ui.LB_ND_DA_N_4,       ui.LB_ND_DA_N_5,
        ui.LB_ND_DA_N_6,     ui.LB_ND_DA_N_7,     ui.LB_ND_DA_N_8,      ui.LB_ND_DA_N_9,       ui.LB_ND_DA_N_10,
        ui.LB_ND_DA_R_1,     ui.LB_ND_DA_R_2,     ui.LB_ND_DA_R_3,      ui.LB_ND_DA_R_4,       ui.LB_ND_DA_R_5,
        ui.LB_ND_DA_R_6,     ui.LB_ND_DA_R_7,     ui.LB_ND_DA_R_8,      ui.LB_ND_DA_R_9,       ui.LB_ND_DA_R_10,
        ui.LB_distance,      ui.cold_number_widget, ui.hot_number_widget, ui.LB_to_less_coup1, ui.LB_to_less_coup2,
        ui.PB_replay,        ui.PB_super_short_play, ui.PB_clear_jetons};
    // Each widget's designed geometry, kept so that every scale starts from it and not from the
    // previous scale.
    for (QWidget *w : scaled_widgets)
        m_scaled_widgets.append({w, w->geometry()});
    m_buttons = {ui.PB_replay, ui.PB_super_short_play, ui.PB_clear_jetons};
    m_table_geometry = ui.LA_Table->geometry();
    m_hot_cold_geometry = ui.LB_hot_cold_png->geometry();
    m_bar_geometry = bar->geometry();
    m_selected_number_position = ui.LB_selected_number->pos();
    m_load_file_position = ui.LB_actual_load_file->pos();
    m_button_font = ui.PB_clear_jetons->font();
    m_menu_bar_font = ui.menuBar->font();
    m_menu_bar_minimum_height = ui.menuBar->minimumHeight();
    m_menu_bar_height = m_menu_bar_minimum_height;
    m_central_size = ui.centralWidget->size();

    // The two overlays only show: a press on them belongs to the table
    // picture underneath, which would otherwise lose every click on the last
    // number's field while its mark flashes.
    ui.LB_sel_label->setAttribute(Qt::WA_TransparentForMouseEvents);
    ui.LB_hit_label->setAttribute(Qt::WA_TransparentForMouseEvents);

    // Builds the unscaled layout and emits the signals that create the panels at their designed
    // places.
    reset_layout();

    m_display_timer = new QTimer(this);
    m_display_timer->setObjectName(QStringLiteral("display_timer"));
    // Single-shot: each selection restarts it, and its one timeout hides the overlay.
    m_display_timer->setSingleShot(true);
    m_display_timer->setInterval(display_interval_ms);
    connect(m_display_timer, &QTimer::timeout, this, &layout_Window::display_timer_timeout);
    m_blink_timer = new QTimer(this);
    m_blink_timer->setObjectName(QStringLiteral("blink_timer"));
    // Also single-shot; hit_max_blink_timeout restarts it with the shown or the hidden interval at
    // each step.
    m_blink_timer->setSingleShot(true);
    m_blink_timer->setInterval(blink_shown_ms);
    connect(m_blink_timer, &QTimer::timeout, this, &layout_Window::hit_max_blink_timeout);
}

void layout_Window::set_scale_factor(double f)
{
    // Only stored: nothing moves until modify_layout_based_on_scale runs, and reset_layout sets it
    // back to 0.
    m_scale = f;
}

QString layout_Window::table_picture() const
{
    return QLatin1String(table_geometry::table_picture(m_setting->get_table_form(), m_english));
}

QPixmap layout_Window::scaled_picture(const QString &resource, bool keep_aspect_ratio) const
{
    // Passes the same rounding the geometry uses, so pictures and rects are scaled alike.
    return scaled_table_picture(resource, m_scale, keep_aspect_ratio ? Qt::KeepAspectRatio : Qt::IgnoreAspectRatio,
                                &layout_Window::scaled);
}

QRect layout_Window::scaled_rect(const QRect &r) const
{
    // x, y, width and height are each scaled on their own, so the right edge can differ by a pixel
    // from scaling the edge itself.
    return QRect(scaled(r.x(), m_scale), scaled(r.y(), m_scale), scaled(r.width(), m_scale),
                 scaled(r.height(), m_scale));
}

void layout_Window::emit_recreate_signals(int menu_bar_height, int shift)
{
    m_recreate_offset = menu_bar_height;
    // Panels go below the menu bar and move by shift on both axes: x = 100 with m_scale = 0.2 and
    // shift 2 gives 82, and y also gains the menu bar height.
    const auto place = [this, menu_bar_height, shift](const QRect &r) {
        return QRect(scaled(r.x(), m_scale) + shift, scaled(r.y(), m_scale) + menu_bar_height + shift,
                     scaled(r.width(), m_scale), scaled(r.height(), m_scale));
    };
    emit recreate_wheel(place(wheel_rect), m_scale);
    emit recreate_player_status_table(place(player_status_rect), m_scale);
    emit recreate_player_statistik_table(place(player_statistic_rect), m_scale);
}

void layout_Window::reset_layout()
{
    Ui_MainWindow &ui = *m_form;
    // The style sheet first: dropping it gives the bar back the font it had
    // before that sheet, which would undo a font set earlier.
    ui.menuBar->setStyleSheet(QString());
    ui.menuBar->setFont(m_menu_bar_font);
    ui.menuBar->setMinimumHeight(m_menu_bar_minimum_height);
    m_menu_bar_height = m_menu_bar_minimum_height;
    // With the scale at 0, every picture and rect scaled afterwards keeps its designed size until
    // a new scale is applied.
    m_scale = 0.0;

    for (const stored_widget &s : qAsConst(m_scaled_widgets))
        s.widget->setGeometry(s.geometry);
    for (QWidget *button : qAsConst(m_buttons))
        button->setFont(m_button_font);
    ui.LA_Table->setPixmap(read_picture(table_picture()));
    ui.LA_Table->setGeometry(m_table_geometry);
    ui.LB_selected_number->move(m_selected_number_position);
    ui.LB_actual_load_file->move(m_load_file_position);
    ui.LB_hot_cold_png->setPixmap(QPixmap(QLatin1String(hot_cold_picture)));
    ui.LB_hot_cold_png->setGeometry(m_hot_cold_geometry);
    m_bar->setGeometry(m_bar_geometry);

    // The menu bar may not have grown back to its minimum yet when the window
    // has not been laid out since; the panels go below the full bar.
    emit_recreate_signals(qMax(ui.menuBar->height(), ui.menuBar->minimumHeight()), 0);

    // The chip places are rebuilt below the menu bar's designed minimum height.
    m_numbers->build_jeton_geometry(ui.menuBar->minimumHeight());
    emit set_main_window_size(m_central_size.width(), m_central_size.height() + window_extra_height);
}

void layout_Window::modify_layout_based_on_scale()
{
    Ui_MainWindow &ui = *m_form;
    const double f = m_scale;

    QFont menu_font = m_menu_bar_font;
    // The point size and, below, the minimum height shrink by the same factor; the sheet names the
    // same family, so only the size changes.
    menu_font.setPointSize(scaled(m_menu_bar_font.pointSize(), f));
    ui.menuBar->setStyleSheet(QStringLiteral("font: %1pt \"%2\";").arg(menu_font.pointSize()).arg(menu_font.family()));
    // A bar that was never shown takes a changed sheet only when polished;
    // until then its font would follow the sheet before.
    ui.menuBar->ensurePolished();
    ui.menuBar->setFont(menu_font);
    m_menu_bar_height = scaled(m_menu_bar_minimum_height, f);
    ui.menuBar->setMinimumHeight(m_menu_bar_height);

    const QPixmap table = scaled_picture(table_picture(), true);
    ui.LA_Table->clear();
    ui.LA_Table->setPixmap(table);
    // The table keeps its aspect ratio, and its label takes the picture's own size at the top left
    // rather than a scaled stored rect.
    ui.LA_Table->setGeometry(0, 0, table.width(), table.height());

    // Shift 2 here and for the progress bar below: in the scaled layout both sit two pixels
    // further right and down than their plainly scaled place.
    emit_recreate_signals(m_menu_bar_height, 2);

    m_bar->setGeometry(scaled(m_bar_geometry.x(), f) + 2, scaled(m_bar_geometry.y(), f) + 2,
                       scaled(m_bar_geometry.width(), f), scaled(m_bar_geometry.height(), f));
    for (const stored_widget &s : qAsConst(m_scaled_widgets))
        s.widget->setGeometry(scaled_rect(s.geometry));
    ui.LB_selected_number->move(scaled(m_selected_number_position.x(), f), scaled(m_selected_number_position.y(), f));
    ui.LB_actual_load_file->move(scaled(m_load_file_position.x(), f), scaled(m_load_file_position.y(), f));
    const QPixmap frame = scaled_picture(QLatin1String(hot_cold_picture), true);
    ui.LB_hot_cold_png->setPixmap(frame);
    // Like the table, the hot and cold frame takes the size of its scaled picture.
    ui.LB_hot_cold_png->setGeometry(scaled(m_hot_cold_geometry.x(), f), scaled(m_hot_cold_geometry.y(), f),
                                    frame.width(), frame.height());
    QFont button_font = m_button_font;
    // One point above the scaled size: 9 pt at f = 0.2 gives 9 - lround(1.8) = 7, plus 1 = 8 pt.
    button_font.setPointSize(scaled(m_button_font.pointSize(), f) + 1);
    for (QWidget *button : qAsConst(m_buttons))
        button->setFont(button_font);

    emit set_main_window_size(scaled(m_central_size.width(), f),
                              scaled(m_central_size.height(), f) + window_extra_height);
    // Last, so that the chip places follow the menu bar height just set.
    m_numbers->build_jeton_geometry(m_menu_bar_height);
}

void layout_Window::show_overlay(QLabel *label, const QString &resource, const QPoint &place)
{
    // Hidden while it moves and takes its new picture, then shown at the scaled place, sized to
    // the picture itself.
    label->hide();
    const QPixmap picture = scaled_picture(resource, false);
    label->setGeometry(scaled(place.x(), m_scale), scaled(place.y(), m_scale), picture.width(), picture.height());
    label->setPixmap(picture);
    label->show();
}

void layout_Window::draw_selection_based_on_jeton_type(jetons::jeton_names bet)
{
    // Only bets from PL00 to D_PRIS_EC06 are drawn; LAST_JN and NO_JETON are refused even where
    // they fall inside that range.
    if (bet < jetons::PL00 || bet > jetons::D_PRIS_EC06 || bet == jetons::LAST_JN || bet == jetons::NO_JETON)
        return;
    const selection_picture overlay = m_numbers->get_jeton_geometry(bet);
    if (overlay.picture.isEmpty())
        return;
    const QString key = m_jetons->jeton_key_from_name(bet);
    // Staying on one bet draws it once; its highlight goes after two seconds.
    if (key != m_last_selection_key) {
        show_overlay(m_form->LB_sel_label, overlay.picture, QPoint(overlay.x, overlay.y));
        m_display_timer->start(display_interval_ms);
    }
    // Stored on every call: a bet kept after the timer has hidden its highlight draws nothing
    // until another bet comes between. Series overlays leave this key alone.
    m_last_selection_key = key;
}

void layout_Window::draw_selection_for_special_jetons(jetons::ext_jeton_names bet)
{
    const QString picture = series_picture(bet);
    if (picture.isEmpty())
        return;
    show_overlay(m_form->LB_sel_label, picture, series_position);
    // A series is drawn again on every call and restarts the hiding timer.
    m_display_timer->start(display_interval_ms);
}

void layout_Window::draw_dolly_based_on_jeton_type(int plein_number)
{
    if (plein_number < 0 || plein_number > 37)
        return;
    // Zero-padded to two digits: 7 gives "PL07" and 37 gives "PL37".
    const QString key = QStringLiteral("PL%1").arg(plein_number, 2, 10, QLatin1Char('0'));
    const selection_picture place = m_numbers->get_jeton_geometry(m_jetons->jeton_name_from_key(key));
    // 00 has no field on the French table.
    if (place.picture.isEmpty())
        return;
    // The classic dolly overrides every case. Otherwise 0 takes the zero mark of the table form
    // (form 0 the French one), 37 takes the American zero mark, and every other number takes the
    // plein mark.
    const char *picture = hit_plein_picture;
    if (m_setting->get_classic_dolly())
        picture = dolly_picture;
    else if (plein_number == 0)
        picture = m_setting->get_table_form() == 0 ? hit_zero_picture : hit_zero_american_picture;
    else if (plein_number == 37)
        picture = hit_zero_american_picture;
    show_overlay(m_form->LB_hit_label, QLatin1String(picture), QPoint(place.x, place.y));
    // Raised above its sibling widgets so that nothing covers the mark.
    m_form->LB_hit_label->raise();
    m_blink_timer->start();
    // A new hit restarts the sequence from the full count, even while an earlier mark is still
    // flashing.
    m_blink_count = blink_flashes;
}

void layout_Window::display_timer_timeout()
{
    m_form->LB_sel_label->hide();
}

// Five flashes: shown 500 ms, hidden 250 ms, and hidden for good after the fifth.
void layout_Window::hit_max_blink_timeout()
{
    QLabel *mark = m_form->LB_hit_label;
    // Each hide uses up one flash; at 0 the timer is left stopped, so the mark stays hidden until
    // the next hit.
    if (!mark->isHidden()) {
        mark->hide();
        --m_blink_count;
        if (m_blink_count > 0)
            m_blink_timer->start(blink_hidden_ms);
    } else {
        mark->show();
        m_blink_timer->start(blink_shown_ms);
    }
}
