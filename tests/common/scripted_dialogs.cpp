/*
 * Installs itself as the user-dialog handler for its lifetime, records each request before
 * answering, and serves answers from the test's queues in order.
 */
#include "common/scripted_dialogs.h"

scripted_dialogs::scripted_dialogs()
{
    user_dialogs::install(this);
}

scripted_dialogs::~scripted_dialogs()
{
    user_dialogs::install(nullptr);
}

QMessageBox::StandardButton scripted_dialogs::message(const message_request &request)
{
    messages.append(request);
    if (!answers.isEmpty())
        return answers.dequeue();
    // With an empty queue, the request's default button is returned, or Ok when it has none.
    return request.default_button != QMessageBox::NoButton ? request.default_button : QMessageBox::Ok;
}

QString scripted_dialogs::open_file_name(const file_request &request)
{
    file_requests.append(request);
    // The open, save and directory choosers all draw from the one file_answers queue, so the test
    // must queue their answers in the order the program asks; name lists come from
    // file_list_answers.
    return file_answers.isEmpty() ? QString() : file_answers.dequeue();
}

QStringList scripted_dialogs::open_file_names(const file_request &request)
{
    file_requests.append(request);
    return file_list_answers.isEmpty() ? QStringList() : file_list_answers.dequeue();
}

QString scripted_dialogs::save_file_name(const file_request &request)
{
    file_requests.append(request);
    return file_answers.isEmpty() ? QString() : file_answers.dequeue();
}

QString scripted_dialogs::existing_directory(const file_request &request)
{
    file_requests.append(request);
    return file_answers.isEmpty() ? QString() : file_answers.dequeue();
}
