/*
 * Sends every modal message box and file chooser through one replaceable implementation: current()
 * returns whatever install() set, or a function-local toolkit_dialogs when nothing is installed.
 * The static shorthands ask, inform and warn fill a message_request and pass it to
 * current().message(). toolkit_dialogs builds a stay-on-top QMessageBox in make_box() and runs it
 * modally. Its file methods hand each file_request straight to QFileDialog's static choosers.
 */
#include "platform/user_dialogs.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QIcon>
#include <QSpacerItem>

namespace {
// Never deleted here, so whoever installs an object must keep it alive until install(nullptr) or
// another install() replaces it.
user_dialogs *installed = nullptr;
}

user_dialogs::~user_dialogs() = default;

user_dialogs &user_dialogs::current()
{
    // Built on the first call to current(), even when an implementation is already installed.
    static toolkit_dialogs toolkit;
    return installed ? *installed : toolkit;
}

void user_dialogs::install(user_dialogs *dialogs)
{
    installed = dialogs;
}

QMessageBox::StandardButton user_dialogs::ask(QWidget *parent, const QString &title, const QString &text,
                                              QMessageBox::StandardButtons buttons,
                                              QMessageBox::StandardButton default_button)
{
    message_request r;
    r.parent = parent;
    r.icon = QMessageBox::Question;
    r.title = title;
    r.text = text;
    r.buttons = buttons;
    r.default_button = default_button;
    return current().message(r);
}

void user_dialogs::inform(QWidget *parent, const QString &title, const QString &text)
{
    message_request r;
    r.parent = parent;
    r.icon = QMessageBox::Information;
    r.title = title;
    r.text = text;
    // Through make_box() this 300 also becomes the spacer width, since the spacer takes the larger
    // of spacer_width and minimum_width.
    r.minimum_width = 300;
    current().message(r);
}

void user_dialogs::warn(QWidget *parent, const QString &title, const QString &text, Qt::TextFormat format)
{
    message_request r;
    r.parent = parent;
    r.icon = QMessageBox::Warning;
    r.title = title;
    r.text = text;
    r.minimum_width = 300;
    r.text_format = format;
    current().message(r);
}

std::unique_ptr<QMessageBox> toolkit_dialogs::make_box(const message_request &request)
{
    auto box = std::make_unique<QMessageBox>(request.icon, request.title, request.text, request.buttons, request.parent);
    box->setWindowFlag(Qt::WindowStaysOnTopHint);
    if (request.program_icon)
        box->setWindowIcon(QIcon(QStringLiteral(":/general/grafik/icon/Roul10.ico")));
    if (request.default_button != QMessageBox::NoButton)
        box->setDefaultButton(request.default_button);
    box->setTextFormat(request.text_format);
    if (!request.informative_text.isEmpty())
        box->setInformativeText(request.informative_text);
    if (request.minimum_width > 0)
        box->setMinimumWidth(request.minimum_width);
    // QMessageBox ignores its minimum width; a spacer in its grid widens it.
    const int spacer = qMax(request.spacer_width, request.minimum_width);
    // Example: minimum_width 300 with spacer_width 0 gives a 300-wide, zero-height spacer in a new
    // bottom row spanning every column.
    if (spacer > 0) {
        // A box whose layout is not a grid gets no spacer and keeps only its minimum width.
        if (auto *grid = qobject_cast<QGridLayout *>(box->layout()))
            grid->addItem(new QSpacerItem(spacer, 0, QSizePolicy::Minimum, QSizePolicy::Expanding),
                          grid->rowCount(), 0, 1, grid->columnCount());
    }
    return box;
}

QMessageBox::StandardButton toolkit_dialogs::message(const message_request &request)
{
    // exec() returns the clicked standard button as an int, which is cast back. The box is
    // destroyed when this statement ends.
    return static_cast<QMessageBox::StandardButton>(make_box(request)->exec());
}

QString toolkit_dialogs::open_file_name(const file_request &request)
{
    return QFileDialog::getOpenFileName(request.parent, request.caption, request.directory, request.filter);
}

QStringList toolkit_dialogs::open_file_names(const file_request &request)
{
    return QFileDialog::getOpenFileNames(request.parent, request.caption, request.directory, request.filter);
}

QString toolkit_dialogs::save_file_name(const file_request &request)
{
    // Passing false sets DontConfirmOverwrite, so an existing file can be picked for appending
    // without the overwrite question.
    const QFileDialog::Options options =
        request.confirm_overwrite ? QFileDialog::Options() : QFileDialog::DontConfirmOverwrite;
    return QFileDialog::getSaveFileName(request.parent, request.caption, request.directory, request.filter, nullptr,
                                        options);
}

QString toolkit_dialogs::existing_directory(const file_request &request)
{
    return QFileDialog::getExistingDirectory(request.parent, request.caption, request.directory);
}
