/*
 * Loads a permanence into the process-wide number store and renders a condition's result record as
 * a string that tests can compare.
 */
#include "common/engine_conditions.h"

#include "app/setting.h"
#include "app/singleton.h"
#include "coups/numberstorage.h"
#include "data_handling/number_collection.h"

namespace corvane_test {

void set_permanence(const QList<int> &throws, int table_form)
{
    Singleton<setting>::instance()->set_table_form(table_form);
    Singleton<number_collection>::instance()->set_table_form(table_form);
    numberStorage *numbers = Singleton<numberStorage>::instance();
    // Clearing first leaves the store holding only `throws`, added oldest first.
    numbers->clear_numbers();
    for (const int number : throws)
        numbers->add_number(number);
}

QString render_condition(const sys_result_info &result)
{
    // Status 1 with a true condition, message "m" and token "t" gives "1/1¦m¦t", while status 2
    // gives only "2/0" or "2/1".
    QString text = QStringLiteral("%1/%2").arg(result.status).arg(result.condition ? 1 : 0);
    if (result.status != 2)
        text += QStringLiteral("¦%1¦%2").arg(result.message, result.token);
    return text;
}

} // namespace corvane_test
