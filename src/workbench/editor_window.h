#ifndef EDITOR_WINDOW_H
#define EDITOR_WINDOW_H

#include <QMainWindow>
#include <QPointer>

#include "coups/numberstorage.h"
#include "game/general_player.h"
#include "platform/editable_file.h"
#include "systemgame/system_status.h"
#include "ui_editor_window.h"

class CppHighlighter;
class help_viewer;
class large_text_view;
class QComboBox;
class QFontComboBox;
class players_control;
class setting;

// The program's text editor: system-game files with their colouring, the
// players' protocol files (read-only), the load files and any other text
// file. A file is written back in the code page, with the byte-order mark
// and the line end it was read with, so that every reader of it reads the
// same lines before and after an edit.
//
// Open modes: 0 the player's system-game file, 1 the player's protocol file
// (read-only), 2 the main load file, 3 follow load file `index`, 4 a new
// file named in a save dialog, 5 a file chosen in an open dialog. A window
// that did not get a file (a cancelled dialog, a file that cannot be read)
// reports is_file_loaded() false and is not to be shown.
//
// Files up to text_file::editable_limit are edited, and a system-game file
// may be no larger. Other files (protocol and load files above all) open up
// to the whole-file readers' limit: one larger than the editor edits is read
// with a progress box that can end the read, and shown read-only in a view
// that lays out only the lines in sight.
class editor_window : public QMainWindow
{
    Q_OBJECT

public:
    enum open_mode { system_file = 0, protocol_file = 1, main_load_file = 2, follow_load_file = 3, new_file = 4,
                     chosen_file = 5 };

    editor_window(general_player::player_names player, int mode, QWidget *parent, int index = 0);
    // Opens the player's system-game file and marks the place of the error.
    editor_window(system_status::sys_error_infos error_info, general_player::player_names player, QWidget *parent);
    ~editor_window() override;

    bool is_file_loaded() const { return m_file_loaded; }
    QString file_name() const { return m_file_name; }
    // The text was changed since it was read or last written.
    bool is_modified() const { return m_modified; }
    // A file is being read; the events that run meanwhile must not close the window.
    bool is_reading() const { return m_reading; }

signals:
    // Only after the changed file is written.
    void restart_systemplay(general_player::player_names player);
    void restart_mainloadfile();
    // The window has closed (not when closing was cancelled).
    void editor_window_close();

public slots:
    void on_actionSyntax_Highligther_triggered(bool checked);
    void setCurrentFont();
    void user_textChange();
    void on_actionClose_triggered();
    void on_actionSpeichern_triggered();
    void on_actionSave_as_triggered();
    void on_actionNeu_triggered();
    void on_action_ffnen_triggered();

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // What a file is to the editor: how large it may be, and what a refusal calls it.
    enum class file_kind { system_game, protocol, load_file, collective, other };

    void init_editor();
    void set_mode_actions();
    void open_by_mode(int index);
    file_kind kind_by_mode() const;
    static file_kind kind_by_name(const QString &path);
    // The title of a file opened; read-only files say so.
    // A protocol is never written; a file too large to edit is only shown.
    bool read_only() const { return m_open_mode == protocol_file || m_view; }
    void show_title(const QString &path);

    // Reads the file into the editor, or into the read-only view when it is
    // too large to edit; tells the user why when it cannot, and nothing when
    // the user ended the read.
    bool read_file(const QString &path, file_kind kind);
    void show_read_only(const QString &text);
    QString too_large_reason(const QString &path, file_kind kind) const;
    // Writes the text to `path`; tells the user why when it cannot.
    bool write_file(const QString &path);
    // "Speichern" and "Speichern unter...": true once the text is written.
    bool save();
    bool save_as();
    // Asks whether changes are to be saved: true when the caller may go on
    // (nothing to save, saved, or the answer No).
    bool settle_changes();
    void set_highlighting(bool on);
    QString editor_text() const;
    void warn(const QString &text);
    QString ask_file_name(const QString &caption, bool for_saving);
    // The reference of the system-game language, in a help window of this
    // window's own: the editor is modal, and a window beside it would not
    // take input.
    void show_language_help();

    Ui_editor_window ui;
    QString m_file_name;    // empty: the text has no file yet
    bool m_file_loaded = false;
    bool m_modified = false;
    int m_open_mode = 0;
    general_player::player_names m_player = general_player::SP1;
    numberStorage::load_file_state_type m_load_file_state;   // modes 2 and 3
    system_status::sys_error_infos m_error_info;
    bool m_error_shown = false;
    bool m_busy = false;
    bool m_reading = false;
    CppHighlighter *m_highlighter = nullptr;
    large_text_view *m_view = nullptr;   // made for a file too large to edit; the window then stays read-only
    QFontComboBox *m_font_box = nullptr;
    QComboBox *m_size_box = nullptr;
    QPointer<help_viewer> m_help;
    setting *m_settings = nullptr;
    players_control *m_players = nullptr;
    numberStorage *m_numbers = nullptr;
    // Code page, byte-order mark and line end of the file read; the text
    // itself lives in the editor.
    text_file::editable m_format;
};

#endif // EDITOR_WINDOW_H
