/*
 * Sets the table form in the settings and the number tables, then refills the process-wide number
 * store with the given throws.
 */
#include "common/engine_permanence.h"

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
    // Clearing first leaves exactly `throws` in the store, oldest first.
    numbers->clear_numbers();
    for (const int number : throws)
        numbers->add_number(number);
}

} // namespace corvane_test
