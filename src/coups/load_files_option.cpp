/*
 * Edits a copy of the store's load-file state: the main file goes to slot 0, follow files go to
 * slots 1 to 8, and a collective file replaces the whole list. Each change recounts the coups of
 * every listed file through the store, under a wait cursor and a blinking label, and bounds the
 * start-option spin boxes by the shortest file. While that count runs, the active blink timer
 * serves as a busy mark that turns away file choices, refreshes and closing. On acceptance the
 * start option is written into the copy, and the copy goes to the store as a new state after a
 * clear, or else as a continued one.
 */
#include "coups/load_files_option.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QPixmap>
#include <QTimer>

#include <algorithm>

#include "platform/user_dialogs.h"

namespace {

// Red: no file with coups to bound the option; green: the option fits; yellow: random start 2 asks
// more coups than the shortest file holds.
const QString led_red = QStringLiteral(":/led/grafik/led/led_red.png");
const QString led_green = QStringLiteral(":/led/grafik/led/led_green.png");
const QString led_yellow = QStringLiteral(":/led/grafik/led/led_yellow.png");

// Marks that no listed file has been counted yet; it survives update_start_limits only when every
// slot is empty.
constexpr int no_count = 100000000;
// Follow files take slots 1 to 8 behind the main file in slot 0, matching the eight follow fields.
constexpr int follow_slots = 8;
// A box naming thousands of files took minutes to lay out, and no screen
// shows it.
constexpr int missing_names_shown = 20;

} // namespace

// The base class scales with the process-wide fraction, which is the one the
// main window passes here.
load_files_option::load_files_option(double scale, QWidget *parent)
    : dialog_layout_control(parent)
{
    Q_UNUSED(scale);
    ui.setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    number_storage = Singleton<numberStorage>::instance();
    ui.LB_please_wait->setText(tr("Datei wird geladen - Bitte warten!"));

    wait_blink_timer = new QTimer(this);
    wait_blink_timer->setInterval(1000);
    connect(wait_blink_timer, &QTimer::timeout, this, &load_files_option::display_blink_wait_load_label);

    // The stored list may be shorter than the slots; padding with empty names lets every field and
    // slot lookup below reach its entry.
    load_state = number_storage->get_load_file_state();
    pad_load_files();
    ui.CB_loadfile_activ->setChecked(load_state.loadfile_activ);
    ui.CB_break_modus->setChecked(load_state.break_modus);

    // Counting needs the blink timer made above, since show_wait starts it.
    show_load_files();
    show_group_file();

    files_replaced = false;
    files_added = false;
    // The first open dialog starts here; later ones start in the folder of the last file chosen.
    file_folder = QStringLiteral("./sysin");

    if (load_state.loadfile_activ)
        enable_load_controls();
    else
        disable_load_controls();
    // Shown only when a collective file lists more files than there are slots.
    ui.LB_continue->hide();

    scale_children();
}

load_files_option::~load_files_option()
{
    // A dialog deleted while counting must not leave the wait cursor behind.
    if (wait_blink_timer->isActive())
        QApplication::restoreOverrideCursor();
}

bool load_files_option::select_load_file(general_loadfile::loadfile_type type)
{
    // A count is running: the choice is swallowed and reported as handled.
    if (wait_blink_timer->isActive())
        return true;

    // Follow types have no field of their own to check, so the follow group box decides for them.
    QWidget *target = ui.groupBox_2;
    if (type == general_loadfile::LOADFILE_MAIN)
        target = ui.LE_loadfile_main;
    else if (type == general_loadfile::LOADFILE_GROUP)
        target = ui.LE_loadfile_group;
    // A disabled field refuses the choice with false.
    if (!target->isEnabled())
        return false;

    file_request request;
    request.parent = this;
    request.caption = tr("Datei öffnen");
    request.directory = file_folder;
    request.filter = type == general_loadfile::LOADFILE_GROUP ? tr("Sammelladedateien (*.snp)")
                                                              : tr("Ladedateien (*.inp)");
    const QString path = user_dialogs::current().open_file_name(request);
    // The open dialog was cancelled.
    if (path.isEmpty())
        return true;

    // The first file chosen always becomes the main load file.
    if (type != general_loadfile::LOADFILE_MAIN && type != general_loadfile::LOADFILE_GROUP
        && load_state.loadfiles.at(0).isEmpty())
        type = general_loadfile::LOADFILE_MAIN;

    if (!QFileInfo::exists(path))
        return true;
    // The next open dialog starts in this file's folder.
    file_folder = QFileInfo(path).absolutePath();

    // An empty slot filled counts as added, a different path as replaced; choosing the same path
    // again sets neither flag. The follow group opens and the collective group closes.
    if (type == general_loadfile::LOADFILE_MAIN) {
        const QString &entry = load_state.loadfiles.at(0);
        if (entry.isEmpty())
            files_added = true;
        else if (entry != path)
            files_replaced = true;
        load_state.loadfiles[0] = path;
        ui.groupBox_2->setEnabled(true);
        ui.groupBox_4->setEnabled(false);
        ui.LB_continue->hide();
    } else if (type == general_loadfile::LOADFILE_GROUP) {
        if (!take_collective_file(path))
            return true;
    } else {
        ui.LB_continue->hide();
        // The follow type's value is its slot index.
        int slot = type;
        const int free_slot = first_free_follow_slot();
        // An earlier empty slot takes the file, so the follow files stay packed: with slots 1 and
        // 2 filled, a choice for follow 5 lands in slot 3. With all eight filled, the requested
        // slot is overwritten.
        if (free_slot > 0 && slot > free_slot)
            slot = free_slot;
        const QString &entry = load_state.loadfiles.at(slot);
        if (entry.isEmpty())
            files_added = true;
        else if (entry != path)
            files_replaced = true;
        load_state.loadfiles[slot] = path;
    }

    // The taken file is counted here, which also refreshes the start limits.
    show_load_files();
    show_group_file();
    return true;
}

// False when the list was not taken (no existing file, or the user declined).
bool load_files_option::take_collective_file(const QString &path)
{
    group_info = number_storage->read_collective_load_file(path);
    // An empty list means either the collective file was not read (error set) or none of its files
    // exists.
    if (group_info.existing_files.isEmpty()) {
        message_request warning;
        warning.parent = this;
        warning.icon = QMessageBox::Warning;
        warning.title = tr("Öffnen");
        // Of a file that was not read nothing is known but why.
        warning.text = group_info.error.isEmpty()
                           ? tr("Es wurde keine gültige Ladedatei in der Sammelladedatei gefunden!")
                           : tr("Die Sammelladedatei \"%1\" kann nicht gelesen werden.\n%2")
                                 .arg(QDir::toNativeSeparators(path), group_info.error);
        user_dialogs::current().message(warning);
        return false;
    }
    if (!group_info.missing_files.isEmpty()) {
        QStringList names;
        // 25 missing files show 20 names followed by "(und 5 weitere)".
        for (const QString &missing : group_info.missing_files.mid(0, missing_names_shown))
            names.append(QFileInfo(missing).fileName());
        const int more = group_info.missing_files.size() - names.size();
        if (more > 0)
            names.append(tr("(und %1 weitere)").arg(more));
        const QString text = tr("Folgende Dateien (in der Sammelladedatei) wurden nicht gefunden:") + QLatin1Char('\n')
                             + names.join(QLatin1Char(' ')) + QLatin1Char('\n')
                             + tr("Sollen die restlichen Dateien trotzdem geladen werden?");
        if (user_dialogs::ask(this, tr("Öffnen"), text, QMessageBox::Yes | QMessageBox::No,
                              QMessageBox::NoButton)
            != QMessageBox::Yes)
            return false;
    }

    // Taking the very same list again marks nothing as changed.
    if (load_state.loadfiles.at(0).isEmpty())
        files_added = true;
    else if (load_state.loadfiles != group_info.existing_files)
        files_replaced = true;

    // The collective list now fills slot 0, so the main file can no longer be chosen on its own.
    disable_main_file_controls();
    // The list may hold more files than there are slots; padding only fills a shorter one.
    load_state.loadfiles = group_info.existing_files;
    pad_load_files();
    load_state.group_loadfile = path;
    load_state.group_file_count = group_info.existing_files.size();
    // With more files than slots, the label tells that the list goes on beyond the fields shown.
    ui.LB_continue->setHidden(load_state.group_file_count <= numberStorage::load_file_slots);
    return true;
}

void load_files_option::display_loadfile_00_warning_on_franz_table(bool found)
{
    if (found)
        ui.LB_00_warning->setText(
            tr("WARNUNG - 00 (Dopple Zero) in den Ladefiles gefunden (Französicher Tisch)!"));
    else
        ui.LB_00_warning->clear();
}

void load_files_option::on_CB_loadfile_activ_toggled(bool checked)
{
    if (checked)
        enable_load_controls();
    else
        disable_load_controls();
}

void load_files_option::on_PB_main_loadfile_reset_clicked()
{
    if (user_dialogs::ask(this, tr("Reset"), tr("Hauptladefile und Folgefiles wirklich löschen?"),
                          QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton)
        != QMessageBox::Yes)
        return;
    clear_load_files();
    ui.groupBox_4->setEnabled(true);
    ui.LB_00_warning->clear();
    // When the box was checked, unchecking it runs the toggle handler, which disables the load
    // controls.
    ui.CB_loadfile_activ->setChecked(false);
}

// accept() has already hidden the dialog when this runs, so a question shows
// on its own.
void load_files_option::on_buttonBox_accepted()
{
    // Also with "Aktiv" on and no main file left: the store must not go on
    // playing files that the dialog no longer lists.
    if (!ui.CB_loadfile_activ->isChecked() || load_state.loadfiles.at(0).isEmpty()) {
        // The store is reset and the info display is told that no load file plays.
        number_storage->reset_load_file_state();
        emit display_actual_load_file_info(false);
        return;
    }

    load_state.loadfile_activ = true;
    load_state.break_modus = ui.CB_break_modus->isChecked();
    // The start_modus values 0 to 3 are the cases that load_file_start::apply selects on.
    if (ui.RB_normal_start->isChecked()) {
        load_state.start_modus = 0;
    } else if (ui.RB_fix_start->isChecked()) {
        load_state.start_modus = 1;
        load_state.fix_start = ui.SB_fix_start->value();
    } else if (ui.RB_random_1_start->isChecked()) {
        load_state.start_modus = 2;
        load_state.random_1_begin = ui.SB_random_1_begin->value();
        load_state.random_1_end = ui.SB_random_1_end->value();
    } else if (ui.RB_random_2_start->isChecked()) {
        load_state.start_modus = 3;
        load_state.random_2_length = ui.SB_random_2_length->value();
        load_state.random_2_max_attack = ui.SB_random_2_max_attack->value();
    }

    // Replacing files needs a yes; a no leaves the store as it was.
    if (files_replaced) {
        if (user_dialogs::ask(this, tr("Reset"), tr("Sollen die neuen Ladedateien übernommen werden?"),
                              QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton)
            != QMessageBox::Yes)
            return;
    } else if (files_added) {
        // Added files are read by the store, so the info display shows its wait state first.
        emit display_wait_actual_load_file_info();
    } else {
        // With no file added or replaced, nothing reaches the store, the chosen start option
        // included.
        return;
    }

    // A file being played goes on where it is; only a list cleared in this
    // dialog starts its first file anew.
    if (files_cleared)
        number_storage->set_load_file_state(load_state);
    else
        number_storage->continue_load_file_state(load_state);
    // The info display shows the load file state now held by the store.
    emit display_actual_load_file_info(true);
}

void load_files_option::on_PB_group_loadfile_reset_clicked()
{
    // Unlike the main reset, this asks no question before clearing the list.
    clear_load_files();
    load_state.group_loadfile.clear();
    load_state.group_file_count = 0;
    show_group_file();
    enable_main_file_controls();
}

void load_files_option::on_SB_fix_start_valueChanged(int)
{
    ui.RB_fix_start->setChecked(true);
}

void load_files_option::on_SB_random_1_begin_valueChanged(int value)
{
    ui.RB_random_1_start->setChecked(true);
    // Each bound limits the other, so begin never exceeds end.
    ui.SB_random_1_end->setMinimum(value);
}

void load_files_option::on_SB_random_1_end_valueChanged(int value)
{
    ui.RB_random_1_start->setChecked(true);
    ui.SB_random_1_begin->setMaximum(value);
}

void load_files_option::on_SB_random_2_length_valueChanged(int)
{
    ui.RB_random_2_start->setChecked(true);
    show_random_2_fit();
}

void load_files_option::on_SB_random_2_max_attack_valueChanged(int value)
{
    ui.RB_random_2_start->setChecked(true);
    // The length is set to what fits the shortest file evenly: 300 coups and 4 attacks give 75.
    // The minimum of 1 keeps value from being 0.
    ui.SB_random_2_length->setValue(ui.SB_random_2_length->maximum() / value);
}

// Yellow: that many attacks of that length do not fit into the shortest file.
void load_files_option::show_random_2_fit()
{
    // The product is taken in 64 bits, so large spin values cannot overflow. With a shortest file
    // of 300 coups, 4 attacks of 80 need 320 and turn the LED yellow.
    const qint64 needed = qint64(ui.SB_random_2_max_attack->value()) * ui.SB_random_2_length->value();
    set_led(ui.LED_random_2, needed <= ui.SB_random_2_length->maximum() ? led_green : led_yellow);
}

void load_files_option::display_blink_wait_load_label()
{
    // The label toggles once a second, so it blinks while a count runs.
    ui.LB_please_wait->setHidden(!ui.LB_please_wait->isHidden());
}

void load_files_option::closeEvent(QCloseEvent *event)
{
    // Closing is refused while a count runs.
    if (wait_blink_timer->isActive()) {
        event->ignore();
        return;
    }
    dialog_layout_control::closeEvent(event);
}

void load_files_option::enable_main_file_controls()
{
    set_main_file_controls_enabled(true);
}

void load_files_option::disable_main_file_controls()
{
    set_main_file_controls_enabled(false);
}

void load_files_option::set_main_file_controls_enabled(bool enabled)
{
    for (QWidget *control : {static_cast<QWidget *>(ui.LA_main_file), static_cast<QWidget *>(ui.LE_loadfile_main),
                             static_cast<QWidget *>(ui.LA_main_file_cups),
                             static_cast<QWidget *>(ui.LE_loadfile_main_cups),
                             static_cast<QWidget *>(ui.PB_main_loadfile_reset)})
        control->setEnabled(enabled);
}

void load_files_option::enable_load_controls()
{
    enable_main_file_controls();
    ui.groupBox_2->setEnabled(true);
    ui.groupBox_4->setEnabled(true);
    ui.groupBox_3->setEnabled(true);
}

void load_files_option::disable_load_controls()
{
    disable_main_file_controls();
    ui.groupBox_2->setEnabled(false);
    ui.groupBox_4->setEnabled(false);
    ui.groupBox_3->setEnabled(false);
}

void load_files_option::show_wait()
{
    // The override cursor is restored in hide_wait, or in the destructor if the dialog goes while
    // counting.
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    ui.LB_please_wait->show();
    wait_blink_timer->start();
    // Accepting and resetting are locked out until the count ends.
    ui.buttonBox->setEnabled(false);
    ui.PB_group_loadfile_reset->setEnabled(false);
    ui.PB_main_loadfile_reset->setEnabled(false);
}

void load_files_option::hide_wait()
{
    QApplication::restoreOverrideCursor();
    wait_blink_timer->stop();
    ui.LB_please_wait->hide();
    ui.buttonBox->setEnabled(true);
    ui.PB_group_loadfile_reset->setEnabled(true);
    ui.PB_main_loadfile_reset->setEnabled(true);
}

void load_files_option::pad_load_files()
{
    while (load_state.loadfiles.size() < numberStorage::load_file_slots)
        load_state.loadfiles.append(QString());
}

int load_files_option::first_free_follow_slot() const
{
    // Slot 0 is never returned, so 0 means that all follow slots are full.
    for (int slot = 1; slot <= follow_slots; ++slot)
        if (load_state.loadfiles.at(slot).isEmpty())
            return slot;
    return 0;
}

int load_files_option::count_load_files() const
{
    // Counts every listed file, including those beyond the shown slots.
    return int(std::count_if(load_state.loadfiles.cbegin(), load_state.loadfiles.cend(),
                             [](const QString &file) { return !file.isEmpty(); }));
}

QLineEdit *load_files_option::file_field(int entry) const
{
    QLineEdit *const fields[] = {ui.LE_loadfile_main,     ui.LE_loadfile_follow_1, ui.LE_loadfile_follow_2,
                                 ui.LE_loadfile_follow_3, ui.LE_loadfile_follow_4, ui.LE_loadfile_follow_5,
                                 ui.LE_loadfile_follow_6, ui.LE_loadfile_follow_7, ui.LE_loadfile_follow_8};
    // entry runs from 0 (main) to 8 (last follow field); the array has nine fields.
    return fields[entry];
}

QLineEdit *load_files_option::coups_field(int entry) const
{
    QLineEdit *const fields[] = {ui.LE_loadfile_main_cups,    ui.LE_loadfile_follow_cup_1, ui.LE_loadfile_follow_cup_2,
                                 ui.LE_loadfile_follow_cup_3, ui.LE_loadfile_follow_cup_4, ui.LE_loadfile_follow_cup_5,
                                 ui.LE_loadfile_follow_cup_6, ui.LE_loadfile_follow_cup_7, ui.LE_loadfile_follow_cup_8};
    return fields[entry];
}

// Every file is counted once per refresh, also when it is listed more than
// once; the fields show the first nine entries, the limits take all of them.
void load_files_option::show_load_files()
{
    if (wait_blink_timer->isActive())
        return;
    show_wait();
    QList<int> counts;
    QHash<QString, int> counted;
    for (const QString &file : qAsConst(load_state.loadfiles)) {
        // Each distinct name, the empty one included, is counted once per refresh, so a file
        // listed twice costs one count.
        auto found = counted.constFind(file);
        if (found == counted.constEnd())
            found = counted.insert(file, number_storage->count_load_file_coups(file));
        counts.append(*found);
    }
    // The fields show only the slots; counts holds one value for every listed file.
    for (int entry = 0; entry < numberStorage::load_file_slots; ++entry) {
        file_field(entry)->setText(general_loadfile::shorten_path(load_state.loadfiles.at(entry), field_length));
        coups_field(entry)->setText(QString::number(counts.at(entry)));
    }
    update_start_limits(counts);
    hide_wait();
}

void load_files_option::update_start_limits(const QList<int> &counts)
{
    // Empty slots are passed over; files beyond the shown slots still take part.
    int shortest = no_count;
    for (int entry = 0; entry < load_state.loadfiles.size(); ++entry)
        if (!load_state.loadfiles.at(entry).isEmpty())
            shortest = std::min(shortest, counts.at(entry));

    // No file, or a file without coups, leaves the spin box limits as they were and marks every
    // option red.
    if (shortest == no_count || shortest < 1) {
        set_led(ui.LED_fix_start, led_red);
        set_led(ui.LED_random_1, led_red);
        set_led(ui.LED_random_2, led_red);
    } else {
        // The order matters: every change runs the interlocks as a user's would.
        set_led(ui.LED_fix_start, led_green);
        ui.SB_fix_start->setMaximum(shortest);
        ui.SB_fix_start->setValue(1);
        ui.LB_max_fix_start->setText(tr("(max. %1)").arg(shortest));
        set_led(ui.LED_random_1, led_green);
        ui.SB_random_1_begin->setMinimum(1);
        ui.SB_random_1_begin->setMaximum(shortest);
        ui.SB_random_1_begin->setValue(1);
        ui.SB_random_1_end->setMinimum(1);
        ui.SB_random_1_end->setMaximum(shortest);
        ui.SB_random_1_end->setValue(shortest);
        set_led(ui.LED_random_2, led_green);
        ui.SB_random_2_length->setMinimum(1);
        ui.SB_random_2_length->setMaximum(shortest);
        ui.SB_random_2_length->setValue(shortest);
        ui.SB_random_2_max_attack->setMinimum(1);
        ui.SB_random_2_max_attack->setMaximum(shortest);
        ui.SB_random_2_max_attack->setValue(1);
        // The length may have been judged against the attacks of the old
        // limits; judge it once more against the final pair.
        show_random_2_fit();
    }
    // The valueChanged handlers above check their radio buttons; checking normal start last leaves
    // it chosen after each refresh.
    ui.RB_normal_start->setChecked(true);
}

void load_files_option::show_group_file()
{
    if (!load_state.group_loadfile.isEmpty()) {
        ui.LE_loadfile_group->setText(general_loadfile::shorten_path(load_state.group_loadfile, field_length));
        // Shown as listed files over the files taken from the collective file.
        ui.LE_left_total_files->setText(
            QStringLiteral("%1/%2").arg(count_load_files()).arg(load_state.group_file_count));
    } else {
        ui.LE_loadfile_group->clear();
        ui.LE_left_total_files->setText(QStringLiteral("0/0"));
    }
}

void load_files_option::clear_load_files()
{
    load_state.loadfiles.clear();
    pad_load_files();
    // The next acceptance then hands the store a new state, not a continued one.
    files_cleared = true;
    // Slot 0 was just emptied, so the follow group is disabled.
    ui.groupBox_2->setEnabled(!load_state.loadfiles.at(0).isEmpty());
    show_load_files();
}

void load_files_option::set_led(QLabel *led, const QString &picture)
{
    QPixmap pixmap(picture);
    // The LED picture is scaled like the rest of the dialog.
    scale_pixmap(pixmap);
    led->setPixmap(pixmap);
}
