/*
 * Runs the items of one STMAX settings action, each chosen by its first letter, and turns them
 * into signals for the driver and the progression tables: limits, table-end behaviour, restarts
 * and a one-time delay. execute_setting splits the bracket contents at commas and stops at the
 * first item that fails. The fail helper fills the record with status 4 and hands false back up
 * the chain. Table resets carry m_list_open from item to item, so a reset whose counter bracket
 * stays open lets the next item be a bare STm(COyy).
 */
#include "systemgame/system_play_settings.h"

#include "systemgame/sys_play_general.h"

namespace {

// Removes every round bracket wherever it stands: "(500)" becomes "500".
QString without_brackets(QString text)
{
    text.remove(QLatin1Char('('));
    text.remove(QLatin1Char(')'));
    return text;
}

} // namespace

system_play_settings::system_play_settings(QObject *parent)
    : QObject(parent)
{
}

void system_play_settings::set_restart_flag()
{
    m_restart_flag = true;
}

void system_play_settings::execute_setting(sys_result_info &result, const QString &action)
{
    // The items stand between the first "(" and the closing bracket at the end.
    const int open = action.indexOf(QLatin1Char('('));
    // Without a "(" the text is empty and splits into one empty item, which the default branch
    // ignores; chop(1) drops the last character, the closing bracket of the action.
    QString text = open < 0 ? QString() : action.mid(open + 1);
    text.chop(1);
    // Each action starts with the list closed, so a continuation item is only accepted after an
    // S(ST..) item of the same action whose counter bracket stayed open.
    m_list_open = false;
    // Commas inside a reset list split it as well: S(ST1(CO05),ST2(CO10)) yields S(ST1(CO05) and
    // ST2(CO10)), handled as the start and a continuation.
    const QStringList items = text.split(QLatin1Char(','));
    for (const QString &item : items) {
        if (!execute_item(result, item))
            return;
    }
}

bool system_play_settings::execute_item(sys_result_info &result, const QString &item)
{
    using namespace system_play_options;
    const ushort first = item.isEmpty() ? 0 : item.at(0).unicode();
    // An empty item or a first character beyond ASCII gives '\0' and falls into the default
    // branch; letters match in either case.
    const char letter = first < 128 ? char(QChar::toUpper(first)) : '\0';
    switch (letter) {
    case 'I': {
        if (m_restart_flag)
            return true;
        int coups = 0;
        if (!sys_play_general::read_decimal(without_brackets(item.mid(1)), &coups))
            return fail(result, tr("STMAX Wert muss eine Zahl sein!"), item);
        // I(0) asks for no delay: the start section goes straight on.
        if (coups > 0) {
            result.status = 5;
            // The ignore counter receives one less than n: I(3) emits 2.
            emit sys_ignore_counter(coups - 1);
        }
        // Set for I(0) as well, so a delay is read at most once per object.
        m_restart_flag = true;
        return true;
    }
    case 'A':
        emit set_ext_rescan_option(SG_TABLE_END_RESTART, 0, 0);
        return true;
    case 'S':
        // Every S item clears table and counter first, even when it emits nothing; only the exact
        // upper-case "S" selects repeat.
        m_table = 0;
        m_counter = 0;
        if (item == QLatin1String("S")) {
            emit set_ext_rescan_option(SG_TABLE_END_REPEAT, 0, 0);
        } else if (item.startsWith(QLatin1String("S(ST"), Qt::CaseInsensitive)) {
            // mid(4) leaves the table digit and its counter: S(ST1(CO05) gives 1(CO05).
            return read_table_reset(result, item.mid(4), false);
        } else if (item.startsWith(QLatin1String("ST"), Qt::CaseInsensitive)) {
            if (!m_list_open)
                return fail(result, tr("Syntax Steigerungstabelle Rücksetzung falsch!"), item);
            return read_table_reset(result, item.mid(2), true);
        }
        return true;
    case 'H':
        emit set_rescan_option(SG_HANDCHANGE_RESTART, 0);
        return true;
    case 'E':
        emit set_ext_rescan_option(SG_TABLE_END_STOP, 0, 0);
        return true;
    case 'V':
        return read_limit(result, item, SG_LOSS_LIMIT);
    case 'G':
        return read_limit(result, item, SG_WIN_LIMIT);
    case 'C':
        return read_limit(result, item, SG_COUP_LIMIT);
    case 'P':
        emit set_rescan_option(SG_LIMIT_PAUSE, 0);
        return true;
    case 'R':
        emit set_rescan_option(SG_LIMIT_RESTART_NEXT_FILE, 0);
        return true;
    case 'N':
        emit set_rescan_option(SG_LIMIT_RESTART, 0);
        return true;
    default:
        return true;   // any other letter has no effect
    }
}

bool system_play_settings::read_limit(sys_result_info &result, const QString &item,
                                      system_play_options::sg_rescan_options option)
{
    // A limit that is no number, or 0, would stop the game at the first check.
    int limit = 0;
    // V(500) reads as 500 once the letter and the brackets are removed.
    if (!sys_play_general::read_decimal(without_brackets(item.mid(1)), &limit))
        return fail(result, tr("STMAX Wert muss eine Zahl sein!"), item);
    if (limit == 0)
        return fail(result, tr("STMAX Grenze muss größer 0 sein!"), item);
    emit set_rescan_option(option, qint64(limit));
    return true;
}

bool system_play_settings::read_table_reset(sys_result_info &result, QString rest, bool continuation)
{
    // An empty rest gives a null QChar, which lies below '1' and fails like any other non-digit;
    // the table number is a single digit from 1 to 9.
    const QChar digit = rest.isEmpty() ? QChar() : rest.at(0);
    if (digit < QLatin1Char('1') || digit > QLatin1Char('9'))
        return fail(result, tr("Syntax Steigerungstabelle Rücksetzung falsch!"), rest);
    m_table = digit.unicode() - '0';
    rest.remove(0, 1);

    if (!rest.startsWith(QLatin1String("(CO"), Qt::CaseInsensitive))
        return fail(result, tr("Counter erwartet!"), rest);
    rest.remove(0, 3);

    // One closing bracket leaves the list open for a further STm(COyy) item.
    const int closing = rest.count(QLatin1Char(')'));
    if (closing != 1 && closing != 2)
        return fail(result, tr("Counter Klammer fehlt!"), rest);
    m_list_open = closing == 1;

    if (!sys_play_general::read_decimal(QString(rest).remove(QLatin1Char(')')), &m_counter))
        return fail(result, continuation ? tr("Counter erwartet!") : tr("Counter Syntax falsch!"), rest);
    // Only counters from 0 to 99 are accepted.
    if (m_counter >= 100)
        return fail(result, tr("Counter Syntax falsch!"), rest);
    emit set_ext_rescan_option(system_play_options::SG_TABLE_END_COUNTER, m_table, m_counter);
    return true;
}

bool system_play_settings::fail(sys_result_info &result, const QString &message, const QString &token)
{
    result.status = 4;
    result.message = message;
    result.token = token;
    return false;
}
