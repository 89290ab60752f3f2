#ifndef OPTIONS_H
#define OPTIONS_H

#include <QMap>
#include <QString>

#include "app/dialog_layout_control.h"
#include "app/general_setting.h"
#include "ui_Options.h"

class QCloseEvent;
class QEvent;
class QLabel;
class setting;

// The settings dialog. It shows the values held by the process-wide setting
// object and writes them back only on OK (then saves the file and emits
// ini_value_changend). The language alone acts before OK, as a preview that
// leaving the dialog any other way takes back.
class Options : public dialog_layout_control
{
    Q_OBJECT

public:
    explicit Options(QWidget *parent);
    ~Options() override;

signals:
    void ini_value_changend();
    void setting_language_changend(general_setting::setting_language language);

private slots:
    void on_RB_bet_time_disable_toggled(bool checked);
    void on_buttonBox_accepted();
    void on_RB_setzart_real_clicked(bool checked);
    void on_RB_setzart_piece_clicked(bool checked);
    void on_CB_load_history_file_clicked(bool checked);
    void on_RB_lang_auto_toggled(bool checked);
    void on_RB_lang_deutsch_clicked(bool checked);
    void on_RB_lang_englisch_clicked(bool checked);
    void on_buttonBox_rejected();
    void on_CB_jeton_selection_SP1_currentIndexChanged(int index);
    void on_CB_jeton_selection_SP2_currentIndexChanged(int index);
    void on_CB_jeton_selection_SP3_currentIndexChanged(int index);
    void on_CB_jeton_selection_SP4_currentIndexChanged(int index);

public:
    // Escape ends here too: the stored language comes back as on Cancel.
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void fill_from_settings();
    void fill_year_list();
    void select_history_choice();
    void show_jeton_preview(int player, bool scaled);
    QLabel *jeton_label(int player) const;
    QComboBox *jeton_combo(int player) const;
    QString jeton_picture(int player, int style) const;
    void preview_language(general_setting::setting_language language);
    void restore_stored_language();

    Ui_Options ui;
    setting *m_setting = nullptr;
    QMap<int, QString> jeton_pictures;
    bool language_restored = false;
};

#endif // OPTIONS_H
