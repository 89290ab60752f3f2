#include "systemgame/sys_play_operator_check.h"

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

bool sys_play_operator_check::holds(int count, const QString &op, int value)
{
    const auto found = std::find_if(std::begin(operator_texts), std::end(operator_texts),
                                    [&](const char *text) { return op == QLatin1String(text); });
    switch (int(found - std::begin(operator_texts))) {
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

void sys_play_operator_check::compare_values(sys_result_info &result, int count, const QString &op, int value) const
{
    result.condition = holds(count, op, value);
}

void sys_play_operator_check::check_operator(sys_result_info &result, int count, const QString &term) const
{
    QString value_text = term;
    const QString op = take_operator(value_text);
    if (op.isEmpty()) {
        result.status = 4;
        result.message = tr("S: Operator '%1' ist nicht gültig!").arg(term.left(1));
        result.token = term;
        return;
    }
    bool number = false;
    int value = value_text.toInt(&number);
    if (!number)
        value = 0;
    if (value < 0) {
        result.status = 4;
        result.message = tr("Der Vergleichswert muss größer als 0 sein!");
        result.token = term;
        return;
    }
    compare_values(result, count, op, value);
}
