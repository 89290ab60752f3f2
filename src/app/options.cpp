/*
 * A settings dialog. It copies the shared setting object into its form when it is built, and
 * writes the form back, saves the ini file and signals the change when it is accepted. A choice of
 * language is sent out at once as a preview. Leaving the dialog without accepting sends the stored
 * language again, once, guarded by language_restored. A jeton preview picture for each of the four
 * players follows that player's style box: it is scaled by the dialog fraction when the dialog
 * opens and shown at full size after a later change.
 */
#include "app/options.h"

#include <QCloseEvent>
#include <QEvent>
#include <QPixmap>

#include <iterator>

#include "app/setting.h"
#include "coups/determine_history_files_and_date.h"

namespace {

// The amounts offered for real stakes, in the order of the amount box's items. A stored amount
// that is not in the list selects the fallback item.
const int real_sizes[] = {2, 5, 10, 20, 25, 50, 100, 500};
constexpr int real_size_fallback_index = 2;   // the item "10"
// Players are numbered 1 to 4 throughout; jeton_label and jeton_combo index their arrays with
// player - 1 and do not check the range.
constexpr int player_count = 4;

} // namespace

Options::Options(QWidget *parent)
    : dialog_layout_control(parent)
{
    ui.setupUi(this);
    // Removes the title bar's context-help button.
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    ui.listWidget->setCurrentRow(0);

    m_setting = Singleton<setting>::instance();

    // Maps a style box index to a picture suffix; for example, player 2 with style 1 loads
    // ":/jeton/grafik/jeton/jeton_2_21.png".
    jeton_pictures.insert(0, QStringLiteral("_8.png"));
    jeton_pictures.insert(1, QStringLiteral("_21.png"));
    jeton_pictures.insert(2, QStringLiteral("_22.png"));
    jeton_pictures.insert(3, QStringLiteral("_23.png"));
    jeton_pictures.insert(4, QStringLiteral("_24.png"));
    jeton_pictures.insert(5, QStringLiteral("_27.png"));

    // Setting a jeton box's index here can already run its change slot, which shows an unscaled
    // preview. The loop below then replaces it with a scaled one, so the order matters.
    fill_from_settings();
    for (int player = 1; player <= player_count; ++player)
        show_jeton_preview(player, true);
    ui.CB_ignore_throw_direction_on_handchange->setChecked(m_setting->get_no_throw_direction_change_on_handchange());
    fill_year_list();
    select_history_choice();
    // The page list is not among the scaled kinds; at its full width the
    // pages of a scaled dialog would lose their right edge.
    ui.listWidget->setFixedWidth(scale_value(ui.listWidget->maximumWidth()));

    scale_children();
}

Options::~Options() = default;

void Options::fill_from_settings()
{
    // The default case covers LANG_AUTO and any other stored value.
    switch (m_setting->get_language()) {
    case general_setting::LANG_DEUTSCH:
        ui.RB_lang_deutsch->setChecked(true);
        break;
    case general_setting::LANG_ENGLISCH:
        ui.RB_lang_englisch->setChecked(true);
        break;
    default:
        ui.RB_lang_auto->setChecked(true);
        break;
    }

    if (m_setting->get_language_term() == 1)
        ui.RB_american_term->setChecked(true);
    else
        ui.RB_franz_term->setChecked(true);

    // The bet time is stored in milliseconds and shown in whole seconds: 15000 shows as 15. When
    // it is 0, the spin box keeps the form's value.
    if (m_setting->get_balkenzeit() == 0) {
        ui.RB_bet_time_disable->setChecked(true);
    } else {
        ui.RB_bet_time_enable->setChecked(true);
        ui.SB_bet_time->setValue(m_setting->get_balkenzeit() / 1000);
    }

    ui.CB_wheel_disabled->setChecked(m_setting->get_wheel_disabled());
    ui.CB_supershortthrow->setChecked(m_setting->get_su_shortthrow_activ());
    ui.SB_start_credit->setValue(m_setting->get_start_jetons());
    ui.CB_jeton_to_win->setChecked(m_setting->get_jeton_to_win());
    ui.CB_zero_handling->setChecked(m_setting->get_zero_handling());
    ui.COB_dealer_tip->setCurrentIndex(m_setting->get_tip_def_index());

    if (m_setting->get_table_form() == 1)
        ui.RB_american_table->setChecked(true);
    else
        ui.RB_franz_table->setChecked(true);

    ui.COB_hand_change_sign->setCurrentIndex(m_setting->get_hand_change_sign_index());
    ui.CB_print_color->setChecked(m_setting->get_pr_color());
    if (m_setting->get_pr_landscape())
        ui.RB_print_landscape->setChecked(true);
    else
        ui.RB_print_portrait->setChecked(true);

    // Checking a button by program passes no click reaction, so the amount
    // box is enabled here.
    if (m_setting->get_setzart() == 1) {
        ui.RB_setzart_real->setChecked(true);
        ui.COB_setzart_real_value->setEnabled(true);
        // For example, a stored 25 selects item 4, while a stored 30 matches nothing and keeps
        // item 2.
        int index = real_size_fallback_index;
        for (int i = 0; i < int(std::size(real_sizes)); ++i)
            if (real_sizes[i] == m_setting->get_setzart_real_size())
                index = i;
        ui.COB_setzart_real_value->setCurrentIndex(index);
    } else {
        ui.RB_setzart_piece->setChecked(true);
        ui.COB_setzart_real_value->setEnabled(false);
    }

    ui.SL_resolution->setValue(m_setting->get_scr_res_factor());
    ui.CB_year_statistic->setChecked(m_setting->get_year_statistic());
    // "Datenbank" cannot be chosen: the exclusive group keeps "Textdatei" on.
    ui.RB_save_to_file->setChecked(m_setting->get_use_history_text_files());
    ui.CB_load_history_file->setChecked(m_setting->get_use_history_throws_startup());
    // The date field is only enabled here and never disabled, so when loading at start-up is off
    // it keeps the state the form gave it.
    if (m_setting->get_use_history_throws_startup())
        ui.DE_load_history_since_date->setEnabled(true);
    ui.DE_load_history_since_date->setDate(m_setting->get_history_fix_date());
    ui.SP_load_more_days->setValue(m_setting->get_history_days_count());
    ui.CB_add_loadfiles_to_history->setChecked(m_setting->get_add_lofil_throw_to_year_stat());
    ui.CB_single_color_timebar->setChecked(m_setting->get_single_color_timebar());
    ui.CB_classic_dolly->setChecked(m_setting->get_classic_dolly());
    ui.CB_auto_updatecheck->setChecked(m_setting->get_auto_update_check());
    ui.SP_coldhot_coup->setValue(m_setting->get_activation_coldhot_display());
    for (int player = 1; player <= player_count; ++player)
        jeton_combo(player)->setCurrentIndex(m_setting->get_user_jeton_style(player - 1));
}

// The same list, in the same order, from which the start-up history load
// takes the year by its stored index.
void Options::fill_year_list()
{
    const QList<int> years = determine_history_files_and_date::year_list();
    for (const int year : years)
        ui.COB_from_year->addItem(QString::number(year), QString::number(year));

    const int index = m_setting->get_history_year_index();
    const int count = ui.COB_from_year->count();
    // An empty year list leaves the box without a selection.
    if (count == 0)
        return;
    // An index past the end falls back to the first year, and a negative stored index clears the
    // selection.
    ui.COB_from_year->setCurrentIndex(index < count ? index : 0);
}

void Options::select_history_choice()
{
    // Any other stored value checks no button and leaves the form's default in place.
    switch (m_setting->get_load_history_stat_type_index()) {
    case 0:
        ui.RB_load_current_year->setChecked(true);
        break;
    case 1:
        ui.RB_load_one_day->setChecked(true);
        break;
    case 2:
        ui.RB_load_more_days->setChecked(true);
        break;
    case 3:
        ui.RB_load_fix_date->setChecked(true);
        break;
    default:
        break;
    }
}

QLabel *Options::jeton_label(int player) const
{
    QLabel *const labels[] = {ui.LB_SP1_jeton, ui.LB_SP2_jeton, ui.LB_SP3_jeton, ui.LB_SP4_jeton};
    return labels[player - 1];
}

QComboBox *Options::jeton_combo(int player) const
{
    QComboBox *const combos[] = {ui.CB_jeton_selection_SP1, ui.CB_jeton_selection_SP2, ui.CB_jeton_selection_SP3,
                                 ui.CB_jeton_selection_SP4};
    return combos[player - 1];
}

QString Options::jeton_picture(int player, int style) const
{
    return QStringLiteral(":/jeton/grafik/jeton/jeton_%1").arg(player) + jeton_pictures.value(style);
}

// The previews set when the dialog opens follow the scale; one chosen later
// is shown at the picture's own size.
void Options::show_jeton_preview(int player, bool scaled)
{
    QLabel *label = jeton_label(player);
    // The preview follows the box's current index, so fill_from_settings must have set the box
    // first.
    const int style = jeton_combo(player)->currentIndex();
    QPixmap picture;
    if (jeton_pictures.contains(style))
        picture.load(jeton_picture(player, style));
    // A style with no picture suffix, or a picture that fails to load, leaves the label empty.
    if (picture.isNull()) {
        label->clear();
        return;
    }
    if (scaled)
        picture = picture.scaled(scale_value(picture.width()), scale_value(picture.height()), Qt::KeepAspectRatio,
                                 Qt::SmoothTransformation);
    label->setPixmap(picture);
}

void Options::on_RB_bet_time_disable_toggled(bool checked)
{
    ui.SB_bet_time->setEnabled(!checked);
}

void Options::on_buttonBox_accepted()
{
    if (ui.RB_lang_deutsch->isChecked())
        m_setting->set_language(general_setting::LANG_DEUTSCH);
    else if (ui.RB_lang_englisch->isChecked())
        m_setting->set_language(general_setting::LANG_ENGLISCH);
    else
        m_setting->set_language(general_setting::LANG_AUTO);

    m_setting->set_table_form(ui.RB_american_table->isChecked() ? 1 : 0);
    m_setting->set_language_term(ui.RB_american_term->isChecked() ? 1 : 0);
    // Seconds are stored as milliseconds, so 20 is saved as 20000; 0 stands for no bet time.
    m_setting->set_balkenzeit(ui.RB_bet_time_disable->isChecked() ? 0 : ui.SB_bet_time->value() * 1000);
    m_setting->set_wheel_disabled(ui.CB_wheel_disabled->isChecked());
    m_setting->set_su_shortthrow_activ(ui.CB_supershortthrow->isChecked());
    m_setting->set_start_jetons(ui.SB_start_credit->value());
    m_setting->set_jeton_to_win(ui.CB_jeton_to_win->isChecked());
    if (ui.RB_setzart_real->isChecked()) {
        m_setting->set_setzart(1);
        // The amount is read from the item's text; a text that is not a number is stored as 0.
        m_setting->set_setzart_real_size(ui.COB_setzart_real_value->currentText().toInt());
    } else {
        m_setting->set_setzart(0);
    }
    m_setting->set_tip_def_index(ui.COB_dealer_tip->currentIndex());
    m_setting->set_hand_change_sign_index(ui.COB_hand_change_sign->currentIndex());
    m_setting->set_pr_color(ui.CB_print_color->isChecked());
    m_setting->set_pr_landscape(ui.RB_print_landscape->isChecked());
    m_setting->set_scr_res_factor(ui.SL_resolution->value());
    m_setting->set_year_statistic(ui.CB_year_statistic->isChecked());
    m_setting->set_use_history_text_files(ui.RB_save_to_file->isChecked());
    m_setting->set_use_history_throws_startup(ui.CB_load_history_file->isChecked());

    // Uses the same numbering that select_history_choice reads. With no button checked, the choice
    // is 0, the current year.
    int history_choice = 0;
    if (ui.RB_load_one_day->isChecked())
        history_choice = 1;
    else if (ui.RB_load_more_days->isChecked())
        history_choice = 2;
    else if (ui.RB_load_fix_date->isChecked())
        history_choice = 3;
    m_setting->set_load_history_stat_type_index(history_choice);

    // This is an index into the list that fill_year_list built; it is -1 when that list was empty.
    m_setting->set_history_year_index(ui.COB_from_year->currentIndex());
    m_setting->set_history_days_count(ui.SP_load_more_days->value());
    m_setting->set_history_fix_date(ui.DE_load_history_since_date->date());
    m_setting->set_add_lofil_throw_to_year_stat(ui.CB_add_loadfiles_to_history->isChecked());
    m_setting->set_single_color_timebar(ui.CB_single_color_timebar->isChecked());
    m_setting->set_zero_handling(ui.CB_zero_handling->isChecked());
    m_setting->set_classic_dolly(ui.CB_classic_dolly->isChecked());
    m_setting->set_auto_update_check(ui.CB_auto_updatecheck->isChecked());
    for (int player = 1; player <= player_count; ++player)
        m_setting->set_user_jeton_style(player - 1, jeton_combo(player)->currentIndex());
    m_setting->set_activation_coldhot_display(ui.SP_coldhot_coup->value());
    m_setting->set_no_throw_direction_change_on_handchange(ui.CB_ignore_throw_direction_on_handchange->isChecked());

    // The language is stored before the signal goes out, so restore_stored_language sends the new
    // value if the dialog is later left by another path.
    m_setting->save_ini();
    m_setting->tell_if_save_failed();
    emit ini_value_changend();
}

void Options::on_RB_setzart_real_clicked(bool checked)
{
    // The clicked signal comes only from the user. Unchecking by clicking the other stake button
    // is handled by that button's own slot.
    if (checked)
        ui.COB_setzart_real_value->setEnabled(true);
}

void Options::on_RB_setzart_piece_clicked(bool checked)
{
    if (checked)
        ui.COB_setzart_real_value->setEnabled(false);
}

void Options::on_CB_load_history_file_clicked(bool checked)
{
    ui.DE_load_history_since_date->setEnabled(checked);
}

void Options::on_RB_lang_auto_toggled(bool checked)
{
    // Unlike the other two language buttons, this one reacts to toggled, which also fires when
    // fill_from_settings checks it. A stored automatic language is therefore previewed while the
    // dialog is being built.
    if (checked)
        preview_language(general_setting::LANG_AUTO);
}

void Options::on_RB_lang_deutsch_clicked(bool checked)
{
    if (checked)
        preview_language(general_setting::LANG_DEUTSCH);
}

void Options::on_RB_lang_englisch_clicked(bool checked)
{
    if (checked)
        preview_language(general_setting::LANG_ENGLISCH);
}

void Options::on_buttonBox_rejected()
{
    restore_stored_language();
}

void Options::on_CB_jeton_selection_SP1_currentIndexChanged(int)
{
    show_jeton_preview(1, false);
}

void Options::on_CB_jeton_selection_SP2_currentIndexChanged(int)
{
    show_jeton_preview(2, false);
}

void Options::on_CB_jeton_selection_SP3_currentIndexChanged(int)
{
    show_jeton_preview(3, false);
}

void Options::on_CB_jeton_selection_SP4_currentIndexChanged(int)
{
    show_jeton_preview(4, false);
}

void Options::reject()
{
    // The dialog is rejected first; the stored language goes out afterwards unless the cancel slot
    // has already sent it.
    dialog_layout_control::reject();
    restore_stored_language();
}

void Options::closeEvent(QCloseEvent *event)
{
    restore_stored_language();
    QWidget::closeEvent(event);
}

void Options::changeEvent(QEvent *event)
{
    // The form's texts are translated again before the base class applies the interface locale to
    // the date fields.
    if (event->type() == QEvent::LanguageChange)
        ui.retranslateUi(this);
    dialog_layout_control::changeEvent(event);
}

void Options::preview_language(general_setting::setting_language language)
{
    // The flag is cleared, so the next way of leaving the dialog sends the stored language again.
    language_restored = false;
    emit setting_language_changend(language);
}

// Cancel reaches both reject() and its own slot; the stored language is sent
// once per leaving.
void Options::restore_stored_language()
{
    if (language_restored)
        return;
    language_restored = true;
    emit setting_language_changend(m_setting->get_language());
}
