/*
 * Builds and runs the editor window: a constructor picks the file by open mode or by an error
 * record, read_file loads it into the code editor (or, past the editable limit, into a read-only
 * view), and save or save_as writes the text back in the stored format. user_textChange is the
 * only path by which an edit counts. It is connected only once the window is shown, and m_busy
 * keeps format changes such as colouring, clearing and removing the error mark from counting.
 * Closing, "Neu" and "Öffnen..." go through settle_changes first, so unsaved text is written,
 * dropped or kept as the user answers.
 */
#include "workbench/editor_window.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontComboBox>
#include <QLocale>
#include <QProgressDialog>
#include <QToolBar>

#include <memory>

#include "app/setting.h"
#include "app/singleton.h"
#include "game/players_control.h"
#include "mainwindow/help_viewer.h"
#include "platform/same_file.h"
#include "platform/user_dialogs.h"
#include "platform/whole_file_read.h"
#include "platform/whole_file_write.h"
#include "systemgame/system_file.h"
#include "workbench/highlighter.h"
#include "workbench/large_text_view.h"

namespace {

// Pixel sizes offered in the size box; setCurrentFont reads the chosen entry's text as a number.
const char *const font_sizes[] = {"6",  "7",  "8",  "9",  "10", "11", "12", "14", "16",
                                  "18", "20", "22", "24", "26", "28", "36", "48", "72"};

// A read shorter than this shows no progress box.
constexpr int progress_delay_ms = 500;

// A toolbar gap: a width above zero fixes it, zero or less lets it stretch, so the first spacer
// takes the free room before the font boxes.
QWidget *spacer(QWidget *parent, int width)
{
    auto *widget = new QWidget(parent);
    if (width > 0)
        widget->setFixedWidth(width);
    else
        widget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    return widget;
}

} // namespace

// Opens the file of the mode given; when no file is got, is_file_loaded() stays false and the
// window is not to be shown.
editor_window::editor_window(general_player::player_names player, int mode, QWidget *parent, int index)
    : QMainWindow(parent)
    , m_open_mode(mode)
    , m_player(player)
{
    ui.setupUi(this);
    init_editor();
    // The error label is only for the constructor that takes an error record.
    ui.LB_error_msg->hide();
    open_by_mode(index);
}

editor_window::editor_window(system_status::sys_error_infos error_info, general_player::player_names player,
                             QWidget *parent)
    : QMainWindow(parent)
    , m_open_mode(system_file)
    , m_player(player)
{
    ui.setupUi(this);
    init_editor();
    m_file_name = m_settings->get_user_sys_file(player);
    setWindowTitle(m_file_name);
    // Read with the system-game limit, so a file above editable_limit is refused rather than shown
    // read-only.
    m_file_loaded = read_file(m_file_name, file_kind::system_game);
    ui.LB_error_msg->setText(tr("Fehler: ") + error_info.message);
    set_mode_actions();
    // Kept for user_textChange, which takes the mark off once the error line is edited.
    m_error_info = error_info;
    ui.editor_field->highlightErrorLineAndPos(error_info);
    // The textChanged link is only made at show time, so placing the mark here counts as no edit.
    m_error_shown = true;
}

editor_window::~editor_window() = default;

void editor_window::init_editor()
{
    // The settings, player control and number store are process-wide singletons shared with the
    // rest of the program.
    m_settings = Singleton<setting>::instance();
    m_players = Singleton<players_control>::instance();
    m_numbers = Singleton<numberStorage>::instance();

    ui.toolBar->addWidget(spacer(ui.toolBar, 0));
    m_font_box = new QFontComboBox(ui.toolBar);
    m_font_box->setObjectName(QStringLiteral("font_box"));
    m_font_box->setFontFilters(QFontComboBox::MonospacedFonts);
    ui.toolBar->addWidget(m_font_box);
    ui.toolBar->addWidget(spacer(ui.toolBar, 10));
    m_size_box = new QComboBox(ui.toolBar);
    m_size_box->setObjectName(QStringLiteral("size_box"));
    for (const char *size : font_sizes)
        m_size_box->addItem(QLatin1String(size));
    ui.toolBar->addWidget(m_size_box);
    ui.toolBar->addWidget(spacer(ui.toolBar, 100));

    // Both boxes are set before they are connected, so no change signal fires here and
    // setCurrentFont is called once by hand below.
    m_font_box->setCurrentFont(m_settings->get_editor_font());
    // Exactly the stored text or nothing: a size the box does not hold
    // leaves the font's own size.
    m_size_box->setCurrentIndex(m_size_box->findText(m_settings->get_editor_font_size(), Qt::MatchExactly | Qt::MatchCaseSensitive));
    connect(m_font_box, &QFontComboBox::currentFontChanged, this, &editor_window::setCurrentFont);
    connect(m_size_box, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &editor_window::setCurrentFont);
    // Applies the stored font once; later changes of either box arrive through the two
    // connections.
    setCurrentFont();

    // The highlighter starts attached and colouring; set_highlighting turns it off by giving it no
    // document.
    m_highlighter = new CppHighlighter(ui.editor_field->document());
    m_error_shown = false;
    m_busy = false;
    connect(ui.actionSprachreferenz, &QAction::triggered, this, &editor_window::show_language_help);
}

void editor_window::show_language_help()
{
    // m_help is a QPointer: once the viewer is deleted it reads null and the next call makes a new
    // one.
    if (!m_help)
        m_help = new help_viewer(this);
    // The page sits beside the index page chosen from the program's language setting and the
    // system locale.
    m_help->show_page(help_viewer::page_beside(
        help_viewer::index_page(m_settings->get_language(), QLocale().name()), QStringLiteral("sg_language.html")));
    m_help->show();
    m_help->raise();
    m_help->activateWindow();
}

void editor_window::open_by_mode(int index)
{
    // Only modes 0 to 5 name a file; any other mode returns with m_file_name empty and
    // m_file_loaded false.
    switch (m_open_mode) {
    case system_file:
        m_file_name = m_settings->get_user_sys_file(m_player);
        break;
    case protocol_file:
        m_file_name = m_settings->get_user_out_file(m_player);
        break;
    case main_load_file:
    case follow_load_file:
        // The load-file state is taken now and kept: save later compares the file against its
        // first entry.
        m_load_file_state = m_numbers->get_load_file_state();
        // While load files play, finished ones leave the front of the list:
        // an index past its end is an empty entry.
        m_file_name = m_open_mode == main_load_file ? m_load_file_state.loadfiles.value(0)
                                                    : m_load_file_state.loadfiles.value(index);
        break;
    case new_file:
    case chosen_file:
        m_file_name = ask_file_name(m_open_mode == new_file ? tr("Neue Datei") : tr("Datei öffnen"),
                                    m_open_mode == new_file);
        // A cancelled dialog gives an empty name, and the window stays without a file.
        if (m_file_name.isEmpty())
            return;
        break;
    default:
        return;
    }
    // A new file is not read: it may name an existing file, which only the
    // text the user writes replaces.
    m_file_loaded = m_open_mode == new_file || read_file(m_file_name, kind_by_mode());
    show_title(m_file_name);
    set_mode_actions();
}

editor_window::file_kind editor_window::kind_by_mode() const
{
    // The fixed modes give their kind directly; a new or chosen file is judged by its name.
    switch (m_open_mode) {
    case system_file:
        return file_kind::system_game;
    case protocol_file:
        return file_kind::protocol;
    case main_load_file:
    case follow_load_file:
        return file_kind::load_file;
    default:
        return kind_by_name(m_file_name);
    }
}

editor_window::file_kind editor_window::kind_by_name(const QString &path)
{
    // Case does not count: "GAME.SYF" and "game.syf" are both system-game files, and a name
    // without suffix is other.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("syf"))
        return file_kind::system_game;
    if (suffix == QLatin1String("out"))
        return file_kind::protocol;
    if (suffix == QLatin1String("inp"))
        return file_kind::load_file;
    if (suffix == QLatin1String("snp"))
        return file_kind::collective;
    return file_kind::other;
}

void editor_window::show_title(const QString &path)
{
    setWindowTitle(read_only() ? path + tr(" (schreibgeschützt)") : path);
}

void editor_window::set_mode_actions()
{
    // Read-only means a protocol file or a file shown in the large view.
    const bool read_only = this->read_only();
    ui.actionNeu->setEnabled(!read_only);
    ui.action_ffnen->setEnabled(!read_only);
    // A new file and a chosen one are written only once the user changed them.
    ui.actionSpeichern->setEnabled(!read_only && (m_open_mode == system_file || m_open_mode == main_load_file
                                                  || m_open_mode == follow_load_file));
    ui.actionSave_as->setEnabled(!read_only);
    ui.actionClose->setEnabled(true);
    // Read-only text gets no colouring at all; for a new or chosen file only a .syf name allows
    // it, so "notes.txt" turns it off. Modes 0, 2 and 3 leave the action as the form set it.
    if (read_only) {
        ui.actionSyntax_Highligther->setEnabled(false);
        set_highlighting(false);
    } else if (m_open_mode == new_file || m_open_mode == chosen_file) {
        const bool system_game = kind_by_name(m_file_name) == file_kind::system_game;
        ui.actionSyntax_Highligther->setEnabled(system_game);
        if (!system_game)
            set_highlighting(false);
    }
    // highlightCurrentLine runs again so the current-line band follows the new read-only state.
    ui.editor_field->setReadOnly(read_only);
    ui.editor_field->highlightCurrentLine();
}

void editor_window::on_actionSyntax_Highligther_triggered(bool checked)
{
    // The checked state is passed inverted: a checked action turns colouring off, an unchecked one
    // on.
    set_highlighting(!checked);
}

// Colouring is a format change of the document, which the editor reports as
// a text change: it must not count as one.
void editor_window::set_highlighting(bool on)
{
    QTextDocument *document = on ? ui.editor_field->document() : nullptr;
    // Already in the wanted state: nothing to do, and no rehighlight.
    if (m_highlighter->document() == document)
        return;
    m_busy = true;
    m_highlighter->setDocument(document);
    // Colour now: the toolkit would do it at the next turn of the event loop,
    // outside the busy flag.
    if (on)
        m_highlighter->rehighlight();
    m_busy = false;
}

void editor_window::setCurrentFont()
{
    // The size text is taken as pixels: "12" gives a 12-pixel font; an unselected box gives empty
    // text, 0, and the family's own size stays.
    QFont font = m_font_box->currentFont();
    const int size = m_size_box->currentText().toInt();
    if (size > 0)
        font.setPixelSize(size);
    ui.editor_field->setFont(font);
    // The large view, once made, follows the same font.
    if (m_view)
        m_view->setFont(font);
}

void editor_window::user_textChange()
{
    // Protocol files are read-only, so nothing shown there counts as a change.
    if (m_busy || m_open_mode == protocol_file)
        return;
    m_modified = true;
    // This also enables "Speichern" for a new or chosen file, where set_mode_actions left it off.
    ui.actionSpeichern->setEnabled(true);
    ui.actionSave_as->setEnabled(true);
    if (m_error_shown) {
        // Removing the mark changes formats, which comes back here.
        m_busy = true;
        if (ui.editor_field->textCursor().blockNumber() + 1 == m_error_info.line)
            ui.editor_field->clear_error_underline(m_error_info);
        m_busy = false;
    }
}

void editor_window::on_actionClose_triggered()
{
    close();
}

void editor_window::on_actionSpeichern_triggered()
{
    save();
}

void editor_window::on_actionSave_as_triggered()
{
    save_as();
}

void editor_window::on_actionNeu_triggered()
{
    if (!settle_changes())
        return;
    // The name is dropped with the text, so the next "Speichern" asks for a name through save_as.
    ui.editor_field->clear();
    setWindowTitle(tr("Neue Datei"));
    m_file_name.clear();
    // The format goes back to the default, so the new text is not written in the old file's code
    // page or line end.
    m_format = text_file::editable();
}

void editor_window::on_action_ffnen_triggered()
{
    if (!settle_changes())
        return;
    const QString name = ask_file_name(tr("Datei öffnen"), false);
    if (name.isEmpty())
        return;
    // The name is taken only with its text: a later "Speichern" must not
    // write the old text over the chosen file.
    if (!read_file(name, kind_by_name(name)))
        return;
    m_file_name = name;
    show_title(name);
    // A read that made the large view turns the window read-only only here; read_file itself
    // leaves the actions alone.
    if (m_view)
        set_mode_actions();
}

bool editor_window::save()
{
    // With no file yet, "Speichern" acts as "Speichern unter...".
    if (m_file_name.isEmpty())
        return save_as();
    // The questions follow the file: a restart with another file would not
    // take the changes.
    bool restart_game = false;
    bool reload_load_file = false;
    // Asked only in system-file mode, for the player's configured system-game file, and only when
    // the player's state is 1.
    if (m_open_mode == system_file && m_players->get_player_state(m_player) == 1
        && text_file::same_file(m_file_name, m_settings->get_user_sys_file(m_player))) {
        restart_game = user_dialogs::ask(this, tr("Corvane"),
                                         tr("Die aktive Systemspieldatei wurde geändert - Änderungen übernehmen und "
                                            "System neu starten?"))
                       == QMessageBox::Yes;
    }
    // Asked only for the first entry of the load-file list taken at opening, while that state
    // reports loading active.
    if (m_open_mode == main_load_file && m_load_file_state.loadfile_activ
        && text_file::same_file(m_file_name, m_load_file_state.loadfiles.value(0))) {
        reload_load_file = user_dialogs::ask(this, tr("Corvane"),
                                             tr("Die aktive Hauptladedatei wurde geändert - Änderungen übernehmen und "
                                                "Hauptladedatei neu laden?"))
                           == QMessageBox::Yes;
    }
    // Both answers are collected first, and the signals go out only after a successful write, so a
    // failed write restarts nothing.
    if (!write_file(m_file_name))
        return false;
    if (restart_game)
        emit restart_systemplay(m_player);
    if (reload_load_file)
        emit restart_mainloadfile();
    return true;
}

bool editor_window::save_as()
{
    const QString name = ask_file_name(tr("Speichere unter..."), true);
    // A cancelled dialog or a failed write leaves the old name, so "Speichern" keeps writing where
    // it did.
    if (name.isEmpty() || !write_file(name))
        return false;
    // The title names the file that "Speichern" writes to from now on.
    m_file_name = name;
    setWindowTitle(name);
    return true;
}

bool editor_window::settle_changes()
{
    // Unchanged text needs no question.
    if (!m_modified)
        return true;
    switch (user_dialogs::ask(this, tr("Corvane"), tr("Sollen die Änderungen gespeichert werden?"),
                              QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes)) {
    case QMessageBox::Yes:
        // Yes counts only when the save went through; a cancelled name dialog or a failed write
        // gives false.
        return save();
    case QMessageBox::No:
        return true;
    // Cancel, or closing the question box, stops the caller.
    default:
        return false;
    }
}

bool editor_window::read_file(const QString &path, file_kind kind)
{
    // An empty path comes from an empty load-file entry, such as a follow index past the list's
    // end.
    if (path.isEmpty()) {
        warn(tr("Für diesen Eintrag ist keine Datei gewählt!"));
        return false;
    }
    // Only a file too large to edit takes long enough to read for a progress box.
    std::unique_ptr<QProgressDialog> progress;
    qint64 read = 0;
    // read_editable calls this with the bytes read so far and the total size; returning false ends
    // the read. Files up to editable_limit never make the box.
    const auto step = [&](qint64 done, qint64 size) {
        read = done;
        if (size <= text_file::editable_limit)
            return true;
        if (!progress) {
            // The box is made on the first step of a large file, with the size in bytes as its
            // range.
            progress = std::make_unique<QProgressDialog>(
                tr("%1 wird gelesen ...").arg(QDir::toNativeSeparators(path)), tr("Abbrechen"), 0, int(size), this);
            progress->setWindowModality(Qt::ApplicationModal);
            // With a minimum duration the box stays hidden unless the read runs past
            // progress_delay_ms.
            progress->setMinimumDuration(progress_delay_ms);
            progress->setValue(0);
        }
        progress->setValue(int(qMin(done, size)));
        // Once shown, the box lets the events run and keeps input to itself;
        // until then no input may come in between.
        if (!progress->isVisible())
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        return !progress->wasCanceled();
    };
    text_file::editable file;
    QString error;
    text_file::refusal why = text_file::refusal::none;
    // A system-game file is refused above editable_limit; every other kind may go up to
    // whole_file_limit.
    const qint64 limit = kind == file_kind::system_game ? text_file::editable_limit : text_file::whole_file_limit;
    // is_reading() callers see this flag while events are processed in the middle of a read.
    m_reading = true;
    const bool read_whole = text_file::read_editable(path, &file, &error, &why, limit, step);
    m_reading = false;
    if (!read_whole) {
        // A read the user ended gets no message.
        if (progress && progress->wasCanceled())
            return false;
        // A size refusal is replaced by the longer explanation that names the limits.
        if (why == text_file::refusal::too_large)
            error = too_large_reason(path, kind);
        warn(tr("Die Datei %1 konnte nicht geöffnet werden.\n%2").arg(path, error));
        return false;
    }
    // Closes the box before the text is shown.
    progress.reset();
    // `read` holds the last byte count the step reported; above editable_limit the text goes to
    // the read-only view instead of the editor.
    if (read > text_file::editable_limit) {
        show_read_only(file.text);
        return true;
    }
    ui.editor_field->setPlainText(file.text);
    // m_format keeps only the code page, byte-order mark and line end; the text lives in the
    // editor.
    file.text.clear();
    m_format = file;
    return true;
}

// One way only: "Neu" and "Öffnen..." are off from now on, and the code
// editor gives up its text.
void editor_window::show_read_only(const QString &text)
{
    // Only once per window: a second large read would find m_view already set.
    Q_ASSERT(!m_view);
    m_view = new large_text_view(ui.centralwidget);
    m_view->setObjectName(QStringLiteral("large_view"));
    m_view->setFont(ui.editor_field->font());
    ui.verticalLayout->addWidget(m_view);
    // Clearing under m_busy does not count as an edit.
    m_busy = true;
    ui.editor_field->clear();
    m_busy = false;
    ui.editor_field->hide();
    // The view's text cannot be edited, so nothing is left to save.
    m_modified = false;
    m_view->set_text(text);
    m_view->setFocus();
}

QString editor_window::too_large_reason(const QString &path, file_kind kind) const
{
    const QLocale locale;
    // The file's size has one decimal and the limits none: a 1536-byte file reads "1.5 KiB" in an
    // English locale.
    const QString size = locale.formattedDataSize(QFileInfo(path).size(), 1, QLocale::DataSizeIecFormat);
    const auto limit = [&locale](qint64 bytes) {
        return locale.formattedDataSize(bytes, 0, QLocale::DataSizeIecFormat);
    };
    // System-game files name two limits: the editor's, and system_file::size_limit for play.
    if (kind == file_kind::system_game)
        return tr("Die Systemspieldatei ist %1 groß; der Editor öffnet Systemspieldateien bis %2 (gespielt werden "
                  "sie bis %3). Eine größere Datei öffnen Sie mit einem anderen Programm.")
            .arg(size, limit(text_file::editable_limit), limit(system_file::size_limit));
    QString file;
    switch (kind) {
    case file_kind::protocol:
        file = tr("Die Protokolldatei");
        break;
    case file_kind::load_file:
        file = tr("Die Ladedatei");
        break;
    case file_kind::collective:
        file = tr("Die Sammelladedatei");
        break;
    default:
        file = tr("Die Datei");
        break;
    }
    return tr("%1 ist %2 groß; der Editor zeigt Dateien bis %3. Eine größere Datei öffnen Sie mit einem anderen "
              "Programm.")
        .arg(file, size, limit(text_file::whole_file_limit));
}

bool editor_window::write_file(const QString &path)
{
    // Starts from the format read, so the file is written back with its code page, byte-order mark
    // and line end around the editor's current text.
    text_file::editable file = m_format;
    file.text = editor_text();
    QString error;
    if (!text_file::save_whole(path, text_file::encode_editable(file), &error)) {
        warn(tr("Die Datei %1 konnte nicht gespeichert werden.\n%2").arg(path, error));
        return false;
    }
    // Only a successful write clears m_modified.
    m_modified = false;
    return true;
}

// The plain text turns no-break spaces into blanks; the raw text keeps them
// and ends its paragraphs with U+2029.
QString editor_window::editor_text() const
{
    QString text = ui.editor_field->document()->toRawText();
    // Each paragraph ends with U+2029 in the raw text; replacing it turns "a" U+2029 "b" into
    // "a\nb".
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text;
}

void editor_window::warn(const QString &text)
{
    // Paths and reasons are no markup.
    user_dialogs::warn(this, tr("Corvane Warnung"), text, Qt::PlainText);
}

QString editor_window::ask_file_name(const QString &caption, bool for_saving)
{
    file_request request;
    request.parent = this;
    request.caption = caption;
    // The dialogs start in the process's current directory.
    request.directory = QDir::currentPath();
    request.filter = tr("Systemspieldateien (*.syf);;Systemprotokolldateien (*.out);;Ladedateien (*.inp);;"
                        "Sammelladedateien (*.snp);;Text Dateien (*.txt);;Alle Dateien (*.*)");
    // A save dialog for new names, an open dialog otherwise; a cancel gives an empty string.
    return for_saving ? user_dialogs::current().save_file_name(request)
                      : user_dialogs::current().open_file_name(request);
}

void editor_window::showEvent(QShowEvent *event)
{
    // The link is dropped and made again on every show, so a window shown twice still runs
    // user_textChange once per edit.
    QMainWindow::showEvent(event);
    // One connection, made only now: the text the constructor put in and
    // the error mark are no changes.
    disconnect(ui.editor_field, &QPlainTextEdit::textChanged, this, &editor_window::user_textChange);
    connect(ui.editor_field, &QPlainTextEdit::textChanged, this, &editor_window::user_textChange);
}

void editor_window::closeEvent(QCloseEvent *event)
{
    // Font settings are stored before the question, so even a cancelled close keeps them.
    m_settings->set_editor_font(m_font_box->currentFont());
    // An unmatched size (index -1) leaves the stored size as it was.
    if (m_size_box->currentIndex() >= 0)
        m_settings->set_editor_font_size(m_size_box->currentText());
    m_settings->save_ini();
    m_settings->tell_if_save_failed();
    // Cancel, a cancelled name dialog or a failed write keep the window
    // open with its text.
    if (!settle_changes()) {
        // The close is refused and the window stays open with its text.
        event->ignore();
        return;
    }
    // Sent only when the window really closes.
    emit editor_window_close();
    event->accept();
}

void editor_window::changeEvent(QEvent *event)
{
    // Rebuilds the form's texts in the new language before the base class handles the event.
    if (event->type() == QEvent::LanguageChange)
        ui.retranslateUi(this);
    QMainWindow::changeEvent(event);
}
