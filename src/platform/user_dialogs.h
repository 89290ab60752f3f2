#ifndef USER_DIALOGS_H
#define USER_DIALOGS_H

#include <QMessageBox>
#include <QString>
#include <QStringList>

#include <memory>

class QWidget;

// Everything the program asks of the user through a modal box goes through
// this one seam: message and question boxes and the file choosers. The
// program uses the toolkit's dialogs; a test installs its own answers, so
// that no test ever opens a modal loop.
struct message_request
{
    QWidget *parent = nullptr;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString title;
    QString text;
    QString informative_text;           // below the text, in the box's smaller type
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    QMessageBox::StandardButton default_button = QMessageBox::NoButton;
    bool program_icon = true;           // ":/general/grafik/icon/Roul10.ico" as window icon
    int minimum_width = 0;              // 0: the box's own width
    int spacer_width = 0;               // > 0: widen the box with a spacer of this width
    Qt::TextFormat text_format = Qt::AutoText;
};

struct file_request
{
    QWidget *parent = nullptr;
    QString caption;
    QString directory;
    QString filter;
    // Save choosers only: false lets the user pick an existing file without
    // the overwrite question (for files that are appended to).
    bool confirm_overwrite = true;
};

class user_dialogs
{
public:
    virtual ~user_dialogs();

    virtual QMessageBox::StandardButton message(const message_request &request) = 0;
    virtual QString open_file_name(const file_request &request) = 0;
    virtual QStringList open_file_names(const file_request &request) = 0;
    virtual QString save_file_name(const file_request &request) = 0;
    virtual QString existing_directory(const file_request &request) = 0;

    // The installed implementation; the toolkit's dialogs unless a test put
    // its own in place. install(nullptr) restores the toolkit's.
    static user_dialogs &current();
    static void install(user_dialogs *dialogs);

    // Shorthands for the common boxes.
    static QMessageBox::StandardButton ask(QWidget *parent, const QString &title, const QString &text,
                                           QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No,
                                           QMessageBox::StandardButton default_button = QMessageBox::Yes);
    static void inform(QWidget *parent, const QString &title, const QString &text);
    static void warn(QWidget *parent, const QString &title, const QString &text,
                     Qt::TextFormat format = Qt::AutoText);
};

// The program's implementation: real, modal toolkit dialogs.
class toolkit_dialogs : public user_dialogs
{
public:
    // The box that message() runs. It stays on top: the system-game
    // monitors stay above every other window, and a box below them would
    // hide its title and text while it waits for the answer.
    static std::unique_ptr<QMessageBox> make_box(const message_request &request);

    QMessageBox::StandardButton message(const message_request &request) override;
    QString open_file_name(const file_request &request) override;
    QStringList open_file_names(const file_request &request) override;
    QString save_file_name(const file_request &request) override;
    QString existing_directory(const file_request &request) override;
};

#endif // USER_DIALOGS_H
