/*
 * Lets the user pick history to replay: a year, the last day or days, a fixed date, or one load
 * file chosen through a file dialog. The picked mode, the controls' values and the chosen file
 * path go to the file selector, which fills the file list and start date handed to the history
 * storage. The storage's warnings and each step of the load are written as coloured lines to the
 * protocol list. While a load and its incorporation run, the dialog is locked and load_running
 * refuses new loads. A load ends only through finish_load, reached from
 * load_incorporation_complete or a failure. An enabled load button blinks red until it is clicked.
 */
#include "coups/history_dialog.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QListWidgetItem>
#include <QPushButton>
#include <QTimer>

#include "coups/general_loadfile.h"
#include "coups/historystorage.h"
#include "platform/user_dialogs.h"

namespace {

// Style sheet put on the load button on every other blink tick: a 2px red outset border with
// rounded corners.
const QString red_border = QStringLiteral(
    "QPushButton {border-color: #fc0109;border-style: outset;border-radius: 3px;border-width: 2px;}");

} // namespace

history_dialog::history_dialog(QWidget *parent)
    : dialog_layout_control(parent)
{
    ui.setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    history_storage = Singleton<historystorage>::instance();
    // Each warning the storage passes on while reading load files becomes a line in the protocol.
    connect(history_storage, &historystorage::load_file_illegal_number_found, this,
            &history_dialog::info_from_load_file_illegal_number);
    connect(history_storage, &historystorage::load_file_warning_00_on_franz_table, this,
            &history_dialog::info_from_load_file_warning_00_on_french_table);
    connect(history_storage, &historystorage::load_file_unreadable_header, this,
            &history_dialog::info_from_load_file_unreadable_header);
    // Every line added to the protocol scrolls it down, so the newest message stays visible.
    connect(ui.LW_load_protocol->model(), &QAbstractItemModel::rowsInserted, ui.LW_load_protocol,
            &QListWidget::scrollToBottom);

    // A relative path, so the file dialog opens in the sysin folder below the working directory.
    load_file_folder = QStringLiteral("./sysin");

    // The same list, in the same order, from which the file selection takes
    // the year by its index.
    const QList<int> years = determine_history_files_and_date::year_list();
    for (const int year : years)
        ui.CB_year_storage->addItem(QString::number(year), QString::number(year));

    ui.LW_load_protocol->clear();

    // Parented to the dialog, which deletes it; it only toggles the red border, once a second.
    blink_timer = new QTimer(this);
    blink_timer->setInterval(1000);
    red_border_on = true;
    connect(blink_timer, &QTimer::timeout, this, &history_dialog::endisable_red_border_load_button);

    scale_children();
}

history_dialog::~history_dialog() = default;

void history_dialog::select_single_history_file()
{
    // A double click still reaches the main window's filter while the field
    // is disabled: no new file while a load runs.
    if (load_running || !ui.LE_history_loadfile->isEnabled())
        return;
    file_request request;
    request.parent = this;
    request.caption = tr("Datei öffnen");
    request.directory = load_file_folder;
    // The blanks are part of the filter as the program has always shown it.
    request.filter = tr("Lade Dateien (*.inp)") + QStringLiteral(";;") + QString(87, QLatin1Char(' '))
                     + tr("Alle Dateien (*.*)");
    // An empty path from a cancelled dialog, or a path that no longer exists, clears the field
    // below.
    selected_file_path = user_dialogs::current().open_file_name(request);

    if (!selected_file_path.isEmpty() && QFileInfo::exists(selected_file_path)) {
        // The field shows a shortened path that fits its maxLength, while the tooltip holds the
        // full path that the load reads.
        ui.LE_history_loadfile->setText(
            general_loadfile::shorten_path(selected_file_path, ui.LE_history_loadfile->maxLength()));
        ui.LE_history_loadfile->setToolTip(selected_file_path);
    } else {
        ui.LE_history_loadfile->clear();
        ui.LE_history_loadfile->setToolTip(QString());
    }
    update_load_button_state();
}

void history_dialog::info_from_load_file_illegal_number(int number)
{
    protocol(tr("In der Ladedatei wurde die nicht gültige Zahl ") + QString::number(number) + tr(" gefunden!"),
             Qt::darkRed);
    protocol(tr("Die ungültige Zahl wird ignoriert - Laden wird fortgesetzt!"), Qt::black);
}

void history_dialog::info_from_load_file_warning_00_on_french_table(bool found)
{
    if (!found)
        return;
    protocol(tr("In der Ladedatei wurde 00 gefunden - aktueller Spieltisch ist aber französich - 00 wurde in 0 "
                "umgewandelt!"),
             Qt::darkRed);
    protocol(tr("Laden wird fortgesetzt ..."), Qt::black);
}

void history_dialog::info_from_load_file_unreadable_header(const QString &file, int line)
{
    protocol(tr("Das Datum der Kopfzeile in Zeile %1 von \"%2\" ist nicht lesbar - dieser Lauf wird nicht geladen!")
                 .arg(QString::number(line), QDir::toNativeSeparators(file)),
             Qt::darkRed);
}

void history_dialog::load_file(bool reset_status)
{
    protocol(tr("Daten werden geladen - bitte warten ..."), Qt::black);
    // Lets the list paint the waiting line before the load blocks the event loop.
    QCoreApplication::processEvents();
    if (!reset_status) {
        protocol(tr("Statistik wurde nicht zurückgesetzt - Ladevorgang abgebrochen!"), Qt::black);
        load_incorporation_failed();
        return;
    }

    set_locked(true);
    // Repaints the disabled controls and the wait cursor; clicks that arrive here are refused by
    // load_running.
    QCoreApplication::processEvents();

    const numberStorage::current_load_file_info_type info =
        history_storage->load_History_to_game(history_files, history_start_date);
    // With coups found, load_running stays true and the dialog stays locked until
    // load_incorporation_complete is called from outside.
    if (info.coups > 0) {
        protocol(tr("Das Laden war erfolgreich! Coups: ") + QString::number(info.coups) + tr(" Handwechsel: ")
                     + QString::number(info.hand_changes),
                 Qt::darkGreen);
        // Stays locked until the statistics have counted the last coup.
        protocol(tr("Einarbeitung läuft - bitte warten ..."));
    } else {
        protocol(tr("Es wurden keine gültigen/revelanten Coups gefunden!"), Qt::darkRed);
        load_incorporation_failed();
    }
}

void history_dialog::load_incorporation_complete()
{
    finish_load(tr("Einarbeitung komplett und erfolgreich!"));
}

void history_dialog::load_incorporation_failed()
{
    finish_load(tr("Einarbeitung nicht erfolgreich!"));
}

// Single exit of every load, whether it succeeds or fails: it unlocks the dialog and allows the
// next load.
void history_dialog::finish_load(const QString &line)
{
    protocol(line);
    set_locked(false);
    load_running = false;
}

void history_dialog::set_locked(bool locked)
{
    // closeEvent reads the Ok button's enabled state to tell whether a load is running.
    ui.buttonBox->button(QDialogButtonBox::Ok)->setEnabled(!locked);
    ui.groupBox->setEnabled(!locked);
    ui.groupBox_2->setEnabled(!locked);
    setCursor(locked ? Qt::WaitCursor : Qt::ArrowCursor);
}

void history_dialog::on_PB_reset_load_file_clicked()
{
    // Clearing the tooltip matters too, since the load takes the file path from it.
    ui.LE_history_loadfile->clear();
    ui.LE_history_loadfile->setToolTip(QString());
    update_load_button_state();
}

void history_dialog::on_PB_load_file_clicked()
{
    // The load lets the event loop run before it locks the dialog; a second
    // click queued meanwhile must not load the same coups again.
    if (load_running)
        return;
    load_running = true;
    // Fills history_files and history_start_date from the mode and the values of all controls; the
    // year is passed by its combo index.
    file_selector.determine_files(history_mode, ui.CB_year_storage->currentIndex(), ui.SP_more_days->value(),
                                  ui.DE_fix_date->date(), ui.LE_history_loadfile->toolTip(), history_files,
                                  history_start_date);
    // The selection is now being loaded, so accept() no longer asks before closing.
    stop_red_border_blink();
    if (ui.RB_reset_statistic->isChecked()) {
        // The main window answers with load_file(bool) once the user decided.
        protocol(tr("Statistik wird zurückgesetzt ..."), Qt::black);
        // load_running stays set until the answer reaches load_file, so a second click in the
        // meantime does nothing.
        emit statistik_clear_request();
        return;
    }
    load_file(true);
}

void history_dialog::update_load_button_state()
{
    // With no year files listed, the modes that need the year list can never enable the button.
    const bool has_years = ui.CB_year_storage->count() > 0;
    if ((ui.RB_history_year->isChecked() && has_years)
        || (ui.RB_history_permanenz_file->isChecked() && !ui.LE_history_loadfile->text().isEmpty())) {
        ui.PB_load_file->setEnabled(true);
        start_red_border_blink();
        return;
    }
    // These date modes only enable the button when years exist; otherwise the button keeps its
    // current state.
    if (ui.RB_history_last_day->isChecked() || ui.RB_history_more_days->isChecked()
        || ui.RB_history_fix_date->isChecked()) {
        if (has_years) {
            ui.PB_load_file->setEnabled(true);
            start_red_border_blink();
        }
        return;
    }
    // Reached when no mode is selected, or when the single-file mode has an empty path.
    ui.PB_load_file->setEnabled(false);
    stop_red_border_blink();
}

// The border shows at once and then every other second.
void history_dialog::start_red_border_blink()
{
    // A running blink is left alone, so repeated state updates do not restart its phase.
    if (blink_timer->isActive())
        return;
    blink_timer->start();
    // Example: at 0 s the border is shown and the flag turns false; at 1 s the style is cleared;
    // at 2 s the border is shown again.
    endisable_red_border_load_button();
}

void history_dialog::stop_red_border_blink()
{
    blink_timer->stop();
    // The first call clears the border; the reset to true then lets the next start show the border
    // at once.
    red_border_on = false;
    endisable_red_border_load_button();
    red_border_on = true;
}

void history_dialog::endisable_red_border_load_button()
{
    // Applies the border or clears it, then flips the flag, so the next call does the opposite.
    ui.PB_load_file->setStyleSheet(red_border_on ? red_border : QString());
    red_border_on = !red_border_on;
}

void history_dialog::select_mode(int mode, bool checked)
{
    // Clicks that leave a button unchecked do not change the mode.
    if (!checked)
        return;
    history_mode = mode;
    update_load_button_state();
}

void history_dialog::on_RB_history_year_clicked(bool checked)
{
    select_mode(determine_history_files_and_date::FROM_YEAR, checked);
}

void history_dialog::on_RB_history_last_day_clicked(bool checked)
{
    select_mode(determine_history_files_and_date::LAST_DAY, checked);
}

void history_dialog::on_RB_history_more_days_clicked(bool checked)
{
    select_mode(determine_history_files_and_date::LAST_DAYS, checked);
}

void history_dialog::on_RB_history_fix_date_clicked(bool checked)
{
    select_mode(determine_history_files_and_date::FROM_FIX_DATE, checked);
}

void history_dialog::on_RB_history_permanenz_file_clicked(bool checked)
{
    select_mode(determine_history_files_and_date::SINGLE_FILE, checked);
}

// A value control selects its mode; with the mode already selected a new
// value changes nothing else.
void history_dialog::click_if_unchecked(QAbstractButton *button)
{
    // click() emits clicked(), so the radio button's slot sets the mode; setChecked alone would
    // not call it.
    if (!button->isChecked())
        button->click();
}

void history_dialog::on_CB_year_storage_activated(int)
{
    click_if_unchecked(ui.RB_history_year);
}

void history_dialog::on_SP_more_days_valueChanged(int)
{
    click_if_unchecked(ui.RB_history_more_days);
}

void history_dialog::on_DE_fix_date_dateChanged(const QDate &)
{
    click_if_unchecked(ui.RB_history_fix_date);
}

void history_dialog::on_LE_history_loadfile_textChanged(const QString &)
{
    // Also runs when the field is set from the file dialog or cleared.
    click_if_unchecked(ui.RB_history_permanenz_file);
}

void history_dialog::protocol(const QString &line, const QColor &colour)
{
    auto *item = new QListWidgetItem(line, ui.LW_load_protocol);
    // The default QColor is invalid, so lines given no colour keep the list's own text colour.
    if (colour.isValid())
        item->setForeground(QBrush(colour));
}

void history_dialog::accept()
{
    // The timer is active only while a loadable selection has not yet been loaded.
    if (blink_timer->isActive()
        && user_dialogs::ask(this, tr("Daten wurden noch nicht geladen!"), tr("Soll trotzdem geschlossen werden?"), QMessageBox::Yes | QMessageBox::No,
                             QMessageBox::NoButton)
               != QMessageBox::Yes)
        return;
    dialog_layout_control::accept();
}

// No closing from the title bar while a load or its incorporation runs.
void history_dialog::closeEvent(QCloseEvent *event)
{
    // The Ok button is disabled only by set_locked(true).
    if (!ui.buttonBox->button(QDialogButtonBox::Ok)->isEnabled()) {
        event->ignore();
        return;
    }
    dialog_layout_control::closeEvent(event);
}

void history_dialog::changeEvent(QEvent *event)
{
    // Re-applies the form's texts when the application language changes.
    if (event->type() == QEvent::LanguageChange)
        ui.retranslateUi(this);
    dialog_layout_control::changeEvent(event);
}
