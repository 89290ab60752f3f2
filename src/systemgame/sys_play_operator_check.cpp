/*
 * Parses and evaluates the comparison operators by their fixed codes. One table maps operator
 * texts to codes, holds picks the comparison by code, and check_operator joins the two for a
 * written term, reporting refusals in the result record. No method reads object state; tr is used
 * only for messages.
 */
#include "systemgame/sys_play_operator_check.h"

#include "systemgame/sys_play_general.h"

#include <algorithm>
#include <iterator>

namespace {

// Indexed by the operator's code.
const char *const operator_texts[] = {"=", "<", "<=", ">", ">=", "<>"};

} // namespace

sys_play_operator_check::sys_play_operator_check(QObject *parent)
    : QObject(parent)
{
}

int sys_play_operator_check::operator_code(QStringView op)
{
    const auto found = std::find_if(std::begin(operator_texts), std::end(operator_texts),
                                    [&](const char *text) { return op == QLatin1String(text); });
    // The table index is the code, so the text order must match the cases in holds.
    return found == std::end(operator_texts) ? 0 : int(found - std::begin(operator_texts));
}

bool sys_play_operator_check::holds(int count, const QString &op, int value)
{
    return holds(count, operator_code(op), value);
}

bool sys_play_operator_check::holds(int count, int op, int value)
{
    switch (op) {
    case 1: return count < value;
    case 2: return count <= value;
    case 3: return count > value;
    case 4: return count >= value;
    case 5: return count != value;
    default: return count == value;
    }
}

QString sys_play_operator_check::take_operator(QString &term)
{
    for (int length = 2; length >= 1; --length) {
        // A one-character term skips the two-character pass, and an empty term matches nothing.
        if (term.size() < length)
            continue;
        const QString head = term.left(length);
        for (const char *op : operator_texts) {
            if (head == QLatin1String(op)) {
                term.remove(0, length);
                return head;
            }
        }
    }
    return QString();
}

int sys_play_operator_check::take_operator_code(QStringRef &term)
{
    // The table's two-character operators before its one-character ones.
    const QChar first = term.isEmpty() ? QChar() : term.at(0);
    if (term.size() >= 2) {
        const QChar second = term.at(1);
        int code = -1;
        // "==" is no two-character operator: "==5" takes "=" and leaves "=5", whose value then
        // reads as 0.
        if (second == QLatin1Char('='))
            code = first == QLatin1Char('<') ? 2 : first == QLatin1Char('>') ? 4 : -1;
        else if (second == QLatin1Char('>') && first == QLatin1Char('<'))
            code = 5;
        if (code >= 0) {
            term = term.mid(2);
            return code;
        }
    }
    // An empty or null term leaves `first` as a null QChar, which matches none, so the result is
    // -1.
    const int code = first == QLatin1Char('=') ? 0 : first == QLatin1Char('<') ? 1 : first == QLatin1Char('>') ? 3 : -1;
    if (code >= 0)
        term = term.mid(1);
    return code;
}

void sys_play_operator_check::compare_values(sys_result_info &result, int count, const QString &op, int value) const
{
    result.condition = holds(count, op, value);
}

void sys_play_operator_check::check_operator(sys_result_info &result, int count, const QString &term) const
{
    check_operator(result, count, QStringRef(&term));
}

void sys_play_operator_check::check_operator(sys_result_info &result, int count, const QStringRef &term) const
{
    QStringRef value_text = term;
    const int op = take_operator_code(value_text);
    if (op < 0) {
        result.status = 4;
        result.message = tr("S: Operator '%1' ist nicht gültig!").arg(term.left(1).toString());
        result.token = term.toString();
        return;
    }
    bool number = false;
    int value = sys_play_general::read_int(value_text, &number);
    // A value text that is no number, including an empty one as in ">=", compares against 0.
    if (!number)
        value = 0;
    // Only a sign can make the value negative. For example, ">=-2" fails read_decimal on the "-",
    // and toInt then reads -2.
    if (value < 0) {
        result.status = 4;
        result.message = tr("Der Vergleichswert muss größer als 0 sein!");
        result.token = term.toString();
        return;
    }
    result.condition = holds(count, op, value);
}
