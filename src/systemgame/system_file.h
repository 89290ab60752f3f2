#ifndef SYSTEM_FILE_H
#define SYSTEM_FILE_H

#include <QList>

#include "systemgame/code_line.h"
#include "systemgame/sys_result_info.h"
#include "systemgame/system_sektoren.h"

class setting;

// Reads a player's system file (the path in the settings, relative to the
// working folder), drops comments and blank lines, numbers what is left by
// its physical line and hands it to the checker of the base class.
//
// The text layer: every line is trimmed first; "//" comments to the end of
// the line; "/*" ... "*/" comments on one line or over several lines, not
// nested. Only the first comment pair of a line is removed, and the rest of
// a line after a closing "*/" is not searched for comments again. The file
// is read like the other files users bring: UTF-8, or Windows-1252 when it
// is no valid UTF-8, with any line ends; only regular files are opened.
class system_file : public system_sektoren
{
    Q_OBJECT

public:
    system_file();

    // Status 2 when the file was read and passed the checker; 3 when it
    // cannot be opened; 4 with the first error otherwise. The sections are
    // then in the lists of the base class.
    sys_result_info read_file(int player);
    // A larger file is refused: no system game comes near it, and every
    // statement of one this size compiles within a second.
    static constexpr qint64 size_limit = 1024 * 1024;

    // The code lines of the last read, in file order.
    const QList<code_line> &code_lines() const { return m_lines; }

private:
    void comment_error(int line, const QString &text);

    setting *m_settings;
    QList<code_line> m_lines;
    sys_result_info m_result;
    int m_player = 0;
    int m_line_counter = 0;
};

#endif // SYSTEM_FILE_H
