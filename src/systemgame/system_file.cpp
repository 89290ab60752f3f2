/*
 * Turns a player's system file into numbered code lines with comments and blank lines removed,
 * then passes them to the checker of the base class. read_file resets the result record and the
 * line list, reads at most size_limit bytes, and decodes and splits them into lines. It walks
 * those lines while carrying whether a block comment is still open from one line to the next.
 * Status 1 means the read is in progress: comment_error acts only while it holds, it becomes 2
 * when no comment error occurred, and only then does check_and_split run.
 */
#include "systemgame/system_file.h"

#include "app/setting.h"
#include "app/singleton.h"
#include "platform/regular_file.h"
#include "platform/text_decoding.h"
#include "platform/whole_file_read.h"

namespace {

const QLatin1String line_comment("//");
const QLatin1String comment_open("/*");
const QLatin1String comment_close("*/");

// Trims the text and drops it when empty, so blank lines and lines that held only a comment leave
// no code line; line_no keeps the physical line number.
void append_code(QList<code_line> &lines, int line_no, const QString &text)
{
    const QString code = text.trimmed();
    if (code.isEmpty())
        return;
    code_line line;
    line.line_no = line_no;
    line.text = code;
    lines.append(line);
}

} // namespace

system_file::system_file()
    : m_settings(Singleton<setting>::instance())
{
    // Status 0 marks a reader that has not read yet; read_file replaces the whole record before it
    // uses it.
    m_result.status = 0;
}

sys_result_info system_file::read_file(int player)
{
    m_player = player;
    // A fresh record means no field of an earlier read survives, and status 1 lets comment_error
    // record an error during this read.
    m_result = sys_result_info();
    m_result.status = 1;
    m_line_counter = 0;
    m_lines.clear();

    QByteArray bytes;
    QString reason;
    text_file::refusal why = text_file::refusal::none;
    // A file over size_limit is refused; only a too-large refusal adds the reason to the message.
    if (!text_file::read_bytes(m_settings->get_user_sys_file(player), &bytes, &reason, size_limit, &why)) {
        m_result.status = 3;
        m_result.message = tr("Die Systemspieldatei konnte nicht geöffnet werden!");
        if (why == text_file::refusal::too_large)
            m_result.message += QLatin1Char('\n') + reason;
        m_result.line = 0;
        m_result.kind = 1;
        return m_result;
    }

    const QStringList physical = text_file::split_lines(text_file::decode(bytes));
    bool in_comment = false;
    int comment_line = 0;   // where the open block comment began
    QString comment_text;
    for (const QString &raw : physical) {
        ++m_line_counter;
        QString line = raw.trimmed();
        if (in_comment) {
            if (line.contains(comment_open)) {
                // Comments do not nest: report it, and read this line as code.
                comment_error(comment_line, comment_text);
                in_comment = false;
            } else {
                const int close = line.indexOf(comment_close);
                if (close < 0)
                    continue;
                line.remove(0, close + comment_close.size());
                in_comment = false;
            }
        } else {
            const int cut = line.indexOf(line_comment);
            if (cut >= 0)
                line.truncate(cut);
            const int open = line.indexOf(comment_open);
            if (open >= 0) {
                const int close = line.indexOf(comment_close);
                if (close < 0) {
                    in_comment = true;
                    comment_line = m_line_counter;
                    comment_text = line;
                    append_code(m_lines, m_line_counter, line.left(open));
                    continue;
                }
                // A "*/" before the first "/*" closes nothing: the line stays.
                if (close > open)
                    line.remove(open, close - open + comment_close.size());
            }
        }
        append_code(m_lines, m_line_counter, line);
    }
    if (in_comment)
        comment_error(comment_line, comment_text);

    // Only a read still at status 1, with no comment error, becomes 2; the checker's record then
    // replaces it, using the table form from the settings.
    if (m_result.status == 1)
        m_result.status = 2;
    if (m_result.status == 2)
        m_result = check_and_split(&m_lines, m_settings->get_table_form());
    return m_result;
}

// The first comment error stands: a later comment must not move the mark
// away from the "/*" that was left open.
void system_file::comment_error(int line, const QString &text)
{
    if (m_result.status != 1)
        return;
    m_result.status = 4;
    m_result.message = tr("Kommentar Ende Zeichen wurde nicht gefunden!");
    m_result.kind = 2;
    m_result.token = QStringLiteral("/*");
    m_result.column = text.indexOf(comment_open);
    m_result.line = line;
    m_result.line_text = text;
}
