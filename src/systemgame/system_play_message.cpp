/*
 * Runs the MESSAGE statement of one player's system game. It switches display on and off and,
 * while it is on, turns the bracketed, comma-separated arguments into HTML lines for
 * sys_message_display. Each argument is checked by its first letter and read from the counters,
 * stake units, progression tables, play tables, bet record or round balances that set_context
 * linked. A missing link makes that argument unsupported. The first argument that fails sets
 * status 4 and stops the statement, so nothing is emitted. A statement with no error emits every
 * line, starting with a line naming the player.
 */
#include "systemgame/system_play_message.h"

#include "systemgame/sys_play_general.h"
#include "systemgame/system_play_argument.h"
#include "systemgame/system_play_counter.h"
#include "systemgame/system_play_einheiten.h"
#include "systemgame/system_play_playtable.h"
#include "systemgame/system_play_statistic_round.h"
#include "systemgame/system_play_steigerungstabelle.h"

namespace {

constexpr auto starts = &sys_play_general::starts;

// Compares the whole text, ignoring case, unlike starts, which tests only a prefix.
bool is(const QString &text, const char *word)
{
    return text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

// An empty list or a negative entry is shown as "--".
QString number_text(const QList<int> &numbers, int position)
{
    const int number = numbers.isEmpty() ? -1 : numbers.at(position);
    return number < 0 ? QStringLiteral("--") : QString::number(number);
}

} // namespace

system_play_message::system_play_message(QObject *parent)
    : QObject(parent)
{
}

void system_play_message::set_context(system_play_counter *counters_, system_play_steigerungstabelle *tables_,
                                      system_play_argument *bets_, system_play_einheiten *units_,
                                      system_play_playtable *playtables_, system_play_statistic_round *balances_)
{
    counters = counters_;
    tables = tables_;
    bets = bets_;
    units = units_;
    playtables = playtables_;
    balances = balances_;
}

void system_play_message::set_player(general_player::player_names player_)
{
    player = player_;
}

// Always returns false, so callers can end with return fail(...).
bool system_play_message::fail(sys_result_info &result, const QString &message, const QString &token)
{
    result.status = 4;
    result.message = message;
    result.token = token;
    result.kind = 2;
    return false;
}

bool system_play_message::unsupported(sys_result_info &result, const QString &argument)
{
    return fail(result, tr("Das Message Argument '") + argument + tr("' wird nicht unterstützt!"), argument);
}

void system_play_message::add_value_line(const QString &label, const QString &value)
{
    // Only the label is escaped here, so callers pass values that are already escaped or plain
    // numbers.
    message_lines << label.toHtmlEscaped() + QStringLiteral(": ") + value + QStringLiteral("<br>");
}

void system_play_message::process_message(sys_result_info &result, QString statement)
{
    // Set first so that ON, OFF and a statement skipped while messages are off all report success.
    result.status = 2;
    // Read without a copy first: while messages are off, nothing else is read.
    const QStringRef head = statement.midRef(7).trimmed();
    if (starts(head, "ON")) {
        messages_on = true;
        return;
    }
    if (starts(head, "OFF")) {
        messages_on = false;
        return;
    }
    if (!messages_on)
        return;   // not even checked while off
    QString rest = head.toString();
    if (rest.isNull())
        rest = QLatin1String("");   // as the cut statement was: empty, not null
    // Read once, so every V, VZ and GZ argument of one statement shows the same list.
    const QList<int> last = numbers.last_numbers(sys_play_last_numbers::last_numbers_count);

    // Cleared per statement, so an earlier statement's lines never reach this display.
    message_lines.clear();
    message_lines << tr("Spieler: ") + QString::number(player + 1) + QStringLiteral("<br>");
    if (!rest.startsWith(QLatin1Char('('))) {
        fail(result, tr("'(' wurde nicht gefunden!"), rest);
        return;
    }
    // For example "(CO05,VZ)|" becomes "CO05,VZ" after the "(", the "|" and the ")" are removed.
    rest.remove(0, 1);
    if (rest.endsWith(QLatin1Char('|')))
        rest.chop(1);
    if (!rest.endsWith(QLatin1Char(')'))) {
        fail(result, tr("')' wurde nicht gefunden!"), rest);
        return;
    }
    rest.chop(1);
    // A comma inside a quoted text splits it too.
    message_arguments = rest.split(QLatin1Char(','));
    for (const QString &argument : qAsConst(message_arguments)) {
        // The first failing argument ends the statement, so the arguments after it are not read
        // and nothing is shown.
        if (!process_argument(result, argument, last))
            return;
    }
    emit sys_message_display(message_lines);
}

bool system_play_message::process_argument(sys_result_info &result, const QString &argument, const QList<int> &last)
{
    // An empty part, as between two commas, is skipped without an error.
    if (argument.isEmpty())
        return true;
    // Upper-cased so the dispatch ignores the case of the first letter.
    const QChar first = argument.at(0).toUpper();

    if (first == QLatin1Char('\'')) {
        QString text = argument;
        // Removes every quote in the text, not only the outer ones.
        text.remove(QLatin1Char('\''));
        message_lines << QStringLiteral("<br><b>") + text.toHtmlEscaped() + QStringLiteral("</b><br><br>");
        return true;
    }
    if (first == QLatin1Char('V')) {
        if (is(argument, "VZ")) {
            add_value_line(QStringLiteral("VZ"), number_text(last, sys_play_last_numbers::vz_index));
            return true;
        }
        bool ok = false;
        const int n = argument.mid(1).toInt(&ok);
        // Only V0 to V9 name an entry of the list.
        if (!ok || n < 0 || n > sys_play_last_numbers::v_base_index)
            return unsupported(result, argument);
        // V0 reads the entry at v_base_index, and each higher n reads one entry earlier in the
        // list.
        add_value_line(argument, number_text(last, sys_play_last_numbers::v_base_index - n));
        return true;
    }
    if (first == QLatin1Char('G')) {
        if (!is(argument, "GZ"))
            return unsupported(result, argument);
        add_value_line(QStringLiteral("GZ"), number_text(last, sys_play_last_numbers::gz_index));
        return true;
    }
    if (first == QLatin1Char('S')) {
        // The tables read one digit after ST: ST01 or ST10 would name another table.
        const QChar digit = argument.size() == 3 ? argument.at(2) : QChar();
        if (!starts(argument, "ST") || digit < QLatin1Char('1') || digit > QLatin1Char('9') || !tables)
            return unsupported(result, argument);
        // Both calls write result.value, so the step, shown 1-based, is saved before the display
        // value replaces it.
        tables->get_table_value(result, argument);
        const int step = result.value + 1;
        tables->get_table_value_for_display(result, argument);
        add_value_line(argument, QStringLiteral("%1/Wert: %2").arg(step).arg(result.value));
        return true;
    }
    if (first == QLatin1Char('C')) {
        bool ok = false;
        // "CO05" reads "05" as a number, while "CO5X" fails here.
        argument.mid(2).toInt(&ok);
        // CO123 shows counter 12: the counter is named by two digits.
        if (!starts(argument, "CO") || !ok || system_play_counter::counter_number(argument.left(4)) < 0 || !counters)
            return unsupported(result, argument);
        counters->get_counter_value(result, argument.left(4));
        add_value_line(argument, QString::number(result.value));
        return true;
    }
    if (first == QLatin1Char('L')) {
        // Only these three balance names are accepted, ignoring case.
        if (!(is(argument, "LR_PureBal") || is(argument, "LR_NettoBal") || is(argument, "LR_Seeded")) || !balances)
            return unsupported(result, argument);
        balances->value_of(result, argument);
        add_value_line(argument, QString::number(result.value));
        return true;
    }
    if (first == QLatin1Char('E')) {
        if (is(argument, "EIC") && units) {
            add_value_line(argument, QString::number(units->get_units()));
            return true;
        }
        // isDigit also accepts non-ASCII digits, which the comparison with '9' then rules out.
        const QChar digit = argument.size() == 3 ? argument.at(2) : QChar();
        if (!starts(argument, "EI") || !digit.isDigit() || digit.unicode() > '9' || !units)
            return unsupported(result, argument);
        add_value_line(argument, QString::number(units->get_unit_slot(digit.unicode() - '0')));
        return true;
    }
    if (first == QLatin1Char('P')) {
        if (!starts(argument, "PT"))
            return unsupported(result, argument);
        // For example "PT2(3)" leaves "2(3)": table 2 and the range text "(3)".
        QString rest = argument.mid(2);
        if (rest.isEmpty() || rest.at(0) < QLatin1Char('0') || rest.at(0) > QLatin1Char('9'))
            return fail(result, tr("Der Playtabellen Wert muss numerisch und größer als 0 sein!"), rest);
        const int table = rest.at(0).unicode() - '0';
        return range_argument(result, argument, rest.mid(1), true, table);
    }
    if (first == QLatin1Char('A')) {
        if (!starts(argument, "AG"))
            return unsupported(result, argument);
        return range_argument(result, argument, argument.mid(2), false, 0);
    }
    return true;   // any other argument is skipped
}

bool system_play_message::range_argument(sys_result_info &result, const QString &argument, QString rest,
                                         bool playtable, int table)
{
    // Checks the link needed by the argument type, so a missing table or bet record is reported
    // and never dereferenced.
    if (!rest.startsWith(QLatin1Char('(')) || (playtable ? !playtables : !bets))
        return unsupported(result, argument);
    rest.remove(0, 1);
    // Drops the last character without checking it, so "(3)" becomes "3".
    rest.chop(1);
    // Picks the source once, so the single and range paths below share the same entry lookup.
    const auto entry = [&](int e) { return playtable ? playtables->get_entry_text(table, e) : bets->get_bet_text(e); };

    if (!rest.contains(QLatin1String(".."))) {
        bool ok = false;
        int v = rest.toInt(&ok);
        // A value that is not a number is treated as 0 and reported as not greater than 0.
        if (!ok)
            v = 0;
        if (v <= 0)
            return fail(result,
                        playtable ? tr("Der Playtabellen Wert muss numerisch und größer als 0 sein!")
                                  : tr("Der Argument Wert muss numerisch und größer als 0 sein!"),
                        argument);
        add_value_line(argument, entry(v).toHtmlEscaped());
        return true;
    }

    // For example "2..5" splits into "2" and "5" and shows entries 2, 3, 4 and 5.
    const QStringList parts = rest.split(QLatin1String(".."));
    bool start_ok = false;
    bool end_ok = false;
    const int start = parts.at(0).toInt(&start_ok);
    const int end = parts.at(1).toInt(&end_ok);
    if (!start_ok)
        return fail(result,
                    playtable ? tr("Der Start Playtabellen Wert muss numerisch und größer als 0 sein!")
                              : tr("Der Start Argument Wert muss numerisch und größer als 0 sein!"),
                    argument);
    if (!end_ok)
        return fail(result,
                    playtable ? tr("Der Ende Playtabellen Wert muss numerisch und größer als 0 sein!")
                              : tr("Der Ende Argument Wert muss numerisch und größer als 0 sein!"),
                    argument);
    if (start >= end)
        return fail(result,
                    playtable ? tr("Der zweite Playtabellen Wert muss größer sein als der erste Playtabellen Wert!")
                              : tr("Der zweite Argument Wert muss größer sein als der erste Argument Wert!"),
                    argument);
    // Since end is already greater than start, only start needs checking here for a value of 0 or
    // less.
    if (start <= 0)
        return fail(result,
                    playtable ? tr("Die Playtabellen Werte müssen größer als 0 sein!")
                              : tr("Die Argument Werte müssen größer als 0 sein!"),
                    argument);
    // A script of one line must not build gigabytes of text.
    if (qint64(end) - start + 1 > max_range_entries)
        return unsupported(result, argument);
    QStringList entries;
    for (int e = start; e <= end; ++e)
        entries << entry(e);
    // Entries are joined with commas before the line is escaped as a whole.
    add_value_line(argument, entries.join(QLatin1Char(',')).toHtmlEscaped());
    return true;
}
