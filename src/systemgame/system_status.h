#ifndef SYSTEM_STATUS_H
#define SYSTEM_STATUS_H

#include <QMetaType>
#include <QString>

namespace system_status {

// The error part of a sys_result_info, handed to the editor so that it can
// mark the faulty place of the file it opens.
struct sys_error_infos
{
    QString message;
    int line = 0;   // 1-based
    int kind = 0;   // 1 mark the whole line, 2 mark `token` within it
    QString token;
    // The statement as the engine read it, and where `token` begins in it
    // (-1 when not known): the mark goes to that place, not to the first
    // text like the token.
    QString statement;
    int column = -1;

    bool operator==(const sys_error_infos &other) const
    {
        return message == other.message && line == other.line && kind == other.kind && token == other.token
            && statement == other.statement && column == other.column;
    }
    bool operator!=(const sys_error_infos &other) const { return !(*this == other); }
};

} // namespace system_status

Q_DECLARE_METATYPE(system_status::sys_error_infos)

#endif // SYSTEM_STATUS_H
