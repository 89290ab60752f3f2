/*
 * Prepares statistics store contents for tests. feed_store replays a permanence through the store,
 * scattered_permanence builds a fixed list of numbers, and set_table_form keeps the settings and
 * the number tables on the same form.
 */
#include "common/store_feeding.h"

#include "app/setting.h"
#include "app/singleton.h"
#include "data_handling/number_collection.h"
#include "statistics/statistic_data.h"

namespace corvane_test {

const QList<int> hand_worked_permanence{5, 20, 20, 0, 32, 15, 99, 15};

void feed_store(statistic_data &store, const QList<int> &entries)
{
    number_collection *collection = Singleton<number_collection>::instance();
    for (int i = 0; i < entries.size(); ++i) {
        store.addThrowforThrowwidth(entries.at(i));
        // Entry 99 skips addtoStat. The last-coup flag is true only for the final entry, so when
        // that entry is a hand change, no coup gets the flag.
        if (entries.at(i) != 99)
            store.addtoStat(collection->get_hit_property(entries.at(i)), i == entries.size() - 1);
    }
}

QList<int> scattered_permanence(int coups, int form)
{
    QList<int> permanence;
    for (int i = 0; i < coups; ++i)
        permanence << (i * 17 + i / 7) % (form == 0 ? 37 : 38);
    return permanence;
}

void set_table_form(int form)
{
    Singleton<setting>::instance()->set_table_form(form);
    Singleton<number_collection>::instance()->set_table_form(form);
}

} // namespace corvane_test
