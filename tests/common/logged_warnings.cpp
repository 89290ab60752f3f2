/*
 * Swaps in a process-wide message handler that collects warnings and worse into a file-level list
 * and passes debug and info lines on to the handler installed before it.
 */
#include "common/logged_warnings.h"

namespace corvane_test {

namespace {

QStringList caught;
QtMessageHandler passed_on = nullptr;

void handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtDebugMsg || type == QtInfoMsg) {
        if (passed_on)
            passed_on(type, context, message);
        return;
    }
    caught << message;
}

} // namespace

logged_warnings::logged_warnings()
{
    // The list is shared by every instance, so a new one drops what an earlier one caught.
    caught.clear();
    previous = qInstallMessageHandler(&handle);
    passed_on = previous;
}

logged_warnings::~logged_warnings()
{
    qInstallMessageHandler(previous);
}

QStringList logged_warnings::messages() const
{
    return caught;
}

} // namespace corvane_test
