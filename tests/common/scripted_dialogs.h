#ifndef SCRIPTED_DIALOGS_H
#define SCRIPTED_DIALOGS_H

#include <QQueue>
#include <QVector>

#include <functional>

#include "platform/user_dialogs.h"

// Stands in for the toolkit's modal boxes and file choosers in tests: answers
// come from queues the test fills, and every request is recorded. With an
// empty queue a box answers with its default button (or Ok) and a chooser
// with an empty text, as if the user cancelled. Installed for its lifetime.
class scripted_dialogs : public user_dialogs
{
public:
    scripted_dialogs();
    ~scripted_dialogs() override;

    QMessageBox::StandardButton message(const message_request &request) override;
    QString open_file_name(const file_request &request) override;
    QStringList open_file_names(const file_request &request) override;
    QString save_file_name(const file_request &request) override;
    QString existing_directory(const file_request &request) override;

    QQueue<QMessageBox::StandardButton> answers;
    QQueue<QString> file_answers;
    QQueue<QStringList> file_list_answers;

    QVector<message_request> messages;
    QVector<file_request> file_requests;
};

// Scripted boxes that also let the test look at the program while a box
// is open: on_message runs as each box would show.
class watching_dialogs : public scripted_dialogs
{
public:
    std::function<void(const message_request &)> on_message;

    QMessageBox::StandardButton message(const message_request &request) override
    {
        if (on_message)
            on_message(request);
        return scripted_dialogs::message(request);
    }
};

#endif // SCRIPTED_DIALOGS_H
