#ifndef SETTING_H
#define SETTING_H

#include <QDate>
#include <QFont>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

#include "app/general_setting.h"
#include "app/singleton.h"

namespace text_file {
enum class refusal;
}

// Every user option of the program and the game state. The options live in
// "./corvane.ini" (group "option"), read once while the main window is built
// and written at a few fixed moments; setters only change memory.
class QSettings;

class setting : public QObject
{
    Q_OBJECT

public:
    explicit setting(QObject *parent = nullptr);
    ~setting() override;

    void load_ini();
    void save_ini();

    // Screen-scale level for the desktop: 3 small, 0 unscaled.
    static int default_scr_res_factor();
    static int default_scr_res_factor_for(int width, int height);

    // The text of a settings file with every stored value that the toolkit
    // could not read safely (see setting.cpp) turned into plain text; the
    // same text when it holds none.
    static QByteArray defused_ini_text(const QByteArray &text);

    // Outcome of the last load and save, for the caller to tell the user.
    // A damaged file is copied to damaged_backup_path() before anything is
    // written over it, so that nothing the user stored is lost. The reasons
    // are told in the language the interface shows when they are asked for:
    // the load comes before the translation is installed.
    bool load_found_damaged_file() const { return m_load_damaged; }
    QString damaged_backup_path() const { return m_damaged_backup; }
    // Why no damaged copy could be made (then the file stays as it is and is
    // not written); empty when one was made.
    QString damaged_backup_error() const;
    // Why nothing of the file was read (too large, no regular file); empty
    // when only some of its values were unreadable.
    QString damage_reason() const;
    bool last_save_failed() const { return m_save_failed; }
    // Warns the user when the last save failed, with the reason; the values
    // stay in memory and the file as it was.
    void tell_if_save_failed() const;
    QString ini_path() const { return m_ini_path; }
    // A larger settings file counts as damaged: it is not read.
    static constexpr qint64 ini_size_limit = 1024 * 1024;
    // The most days of history the start-up load goes back.
    static constexpr int max_history_days = 365;

    // 0 stopped, 1 running, 2 paused; never stored.
    int game_state = 0;

    int get_balkenzeit() const { return m_balkenzeit; }
    void set_balkenzeit(int v) { m_balkenzeit = v; }
    general_setting::setting_language get_language() const { return m_language; }
    void set_language(general_setting::setting_language v) { m_language = v; }
    int get_language_term() const { return m_language_term; }
    void set_language_term(const int &v) { m_language_term = v; }
    int get_start_jetons() const { return m_start_jetons; }
    void set_start_jetons(int v) { m_start_jetons = v; }
    int get_setzart() const { return m_setzart; }
    void set_setzart(const int &v) { m_setzart = v; }
    int get_setzart_real_size() const { return m_setzart_real_size; }
    void set_setzart_real_size(int v) { m_setzart_real_size = v; }
    bool get_wheel_disabled() const { return m_wheel_disabled; }
    void set_wheel_disabled(bool v) { m_wheel_disabled = v; }
    bool get_su_shortthrow_activ() const { return m_su_shortthrow_activ; }
    void set_su_shortthrow_activ(bool v) { m_su_shortthrow_activ = v; }
    bool get_jeton_to_win() const { return m_jeton_to_win; }
    void set_jeton_to_win(bool v) { m_jeton_to_win = v; }
    int get_tip_def_index() const { return m_tip_def_index; }
    void set_tip_def_index(int v) { m_tip_def_index = v; }
    int get_table_form() const { return m_table_form; }
    void set_table_form(const int &v) { m_table_form = v; }
    bool get_pr_color() const { return m_pr_color; }
    void set_pr_color(bool v) { m_pr_color = v; }
    bool get_pr_landscape() const { return m_pr_landscape; }
    void set_pr_landscape(bool v) { m_pr_landscape = v; }
    int get_hand_change_sign_index() const { return m_hand_change_sign_index; }
    void set_hand_change_sign_index(int v) { m_hand_change_sign_index = v; }
    int get_scr_res_factor() const { return m_scr_res_factor; }
    void set_scr_res_factor(int v);
    double get_scr_res_scale() const { return m_scr_res_scale; }
    bool get_year_statistic() const { return m_year_statistic; }
    void set_year_statistic(bool v) { m_year_statistic = v; }
    bool get_use_history_text_files() const { return m_use_history_text_files; }
    void set_use_history_text_files(bool v) { m_use_history_text_files = v; }
    bool get_use_history_throws_startup() const { return m_use_history_throws_startup; }
    void set_use_history_throws_startup(bool v) { m_use_history_throws_startup = v; }
    int get_load_history_stat_type_index() const { return m_load_history_stat_type_index; }
    void set_load_history_stat_type_index(const int &v) { m_load_history_stat_type_index = v; }
    int get_history_days_count() const { return m_history_days_count; }
    void set_history_days_count(int v) { m_history_days_count = v; }
    int get_history_year_index() const { return m_history_year_index; }
    void set_history_year_index(int v) { m_history_year_index = v; }
    QDate get_history_fix_date() const { return m_history_fix_date; }
    void set_history_fix_date(const QDate &v) { m_history_fix_date = v; }
    bool get_add_lofil_throw_to_year_stat() const { return m_add_lofil_throw_to_year_stat; }
    void set_add_lofil_throw_to_year_stat(bool v) { m_add_lofil_throw_to_year_stat = v; }
    bool get_single_color_timebar() const { return m_single_color_timebar; }
    void set_single_color_timebar(bool v) { m_single_color_timebar = v; }
    QFont get_editor_font() const { return m_editor_font; }
    void set_editor_font(const QFont &v) { m_editor_font = v; }
    QString get_editor_font_size() const { return m_editor_font_size; }
    void set_editor_font_size(const QString &v) { m_editor_font_size = v; }
    QString get_user_sys_file(int player) const;
    void set_user_sys_file(const QString path, int player);
    QString get_user_out_file(int player) const;
    void set_user_out_file(const QString path, int player);
    int get_user_jeton_style(int player) const;
    void set_user_jeton_style(int player, int style);
    bool get_zero_handling() const { return m_zero_handling; }
    void set_zero_handling(bool v) { m_zero_handling = v; }
    bool get_auto_update_check() const { return m_auto_update_check; }
    void set_auto_update_check(bool v) { m_auto_update_check = v; }
    bool get_classic_dolly() const { return m_classic_dolly; }
    void set_classic_dolly(bool v) { m_classic_dolly = v; }
    int get_activation_coldhot_display() const { return m_activation_coldhot_display; }
    void set_activation_coldhot_display(int v) { m_activation_coldhot_display = v; }
    bool get_no_throw_direction_change_on_handchange() const { return m_no_throw_direction_change_on_handchange; }
    void set_no_throw_direction_change_on_handchange(bool v) { m_no_throw_direction_change_on_handchange = v; }
    // Where the update check and the download go: a base address to which
    // the fixed paths of the version file and the setup program are added.
    QString get_update_base_url() const { return m_update_base_url; }
    void set_update_base_url(const QString &v) { m_update_base_url = v; }
    // The Ed25519 public key (32 bytes, Base64) that the setup program's
    // signature must verify with; empty: no download passes the check.
    QString get_update_public_key() const { return m_update_public_key; }
    void set_update_public_key(const QString &v) { m_update_public_key = v; }
    static QString default_update_base_url();

signals:
    void ini_parameter_changend();

private:
    bool keep_damaged_copy(const QByteArray &text);
    bool set_damaged_file_aside(text_file::refusal why);
    bool make_ini_file_safe(QByteArray *safe_text, QString *error, bool *holds_safe_text);
    bool store_ini(const std::function<void(QSettings &, const QByteArray &)> &set_values, QString *error,
                   const QByteArray *file_text = nullptr);
    void write_options(QSettings &ini) const;
    static constexpr int player_count = 4;
    static bool valid_player(int player) { return player >= 0 && player < player_count; }

    QString m_ini_path;
    double m_scr_res_scale = 0.0;
    QStringList m_user_jeton_style;
    int m_raw_load_history_stat_type_index = 0;
    bool m_load_damaged = false;
    QString m_damaged_backup;
    QString m_backup_system_error;   // in the system's words
    text_file::refusal m_damage_kind{};   // none
    bool m_save_failed = false;
    QString m_save_error;

    int m_balkenzeit = 60000;
    general_setting::setting_language m_language = general_setting::LANG_AUTO;
    int m_language_term = 0;
    int m_start_jetons = 2000;
    int m_setzart = 0;
    int m_setzart_real_size = 2;
    bool m_wheel_disabled = false;
    bool m_su_shortthrow_activ = false;
    bool m_jeton_to_win = true;
    int m_tip_def_index = 0;
    int m_table_form = 0;
    bool m_pr_color = false;
    bool m_pr_landscape = true;
    int m_hand_change_sign_index = 0;
    int m_scr_res_factor = 0;
    bool m_year_statistic = true;
    bool m_use_history_text_files = true;
    bool m_use_history_throws_startup = false;
    int m_load_history_stat_type_index = 0;
    int m_history_days_count = 0;
    int m_history_year_index = 0;
    QDate m_history_fix_date{2000, 1, 1};
    bool m_add_lofil_throw_to_year_stat = false;
    bool m_single_color_timebar = false;
    QFont m_editor_font;
    QString m_editor_font_size = QStringLiteral("8");
    QString m_user_sys_file[player_count];
    QString m_user_out_file[player_count];
    bool m_zero_handling = true;
    bool m_auto_update_check = true;
    bool m_classic_dolly = false;
    int m_activation_coldhot_display = 30;
    bool m_no_throw_direction_change_on_handchange = true;
    QString m_update_base_url = default_update_base_url();
    QString m_update_public_key;
};

#endif // SETTING_H
