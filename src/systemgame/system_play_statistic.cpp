#include "systemgame/system_play_statistic.h"

#include <algorithm>

#include "systemgame/sys_play_general.h"
#include "systemgame/system_play_cheton.h"

system_play_statistic::system_play_statistic(QObject *parent)
    : QObject(parent)
    , families{{"PL", 0}, {"CH", 1}, {"CA", 2}, {"TP", 3}, {"TS", 4},  {"DZ", 12},
               {"KL", 13}, {"EC", 6}, {"FI", 7}, {"EN", 9}, {"ZN", 10}, {"DN", 11}}
{
}

void system_play_statistic::set_cheton(system_play_cheton *cheton)
{
    placement = cheton;
}

void system_play_statistic::set_data_source(statistic_data *store)
{
    statistics = store;
    frequency_source.set_source(store);
}

void system_play_statistic::evaluate_term(sys_result_info &result, QString &term)
{
    const QString written = term;
    term.remove(0, 2);
    const QString family_text = term.left(2);
    term.remove(0, 3);
    term.remove(QLatin1Char(')'));
    const QStringList parts = term.split(QLatin1Char('/'));

    ranking.clear();
    const auto found = std::find_if(families.cbegin(), families.cend(), [&](const family_entry &entry) {
        return family_text.compare(QLatin1String(entry.family), Qt::CaseInsensitive) == 0;
    });
    if (found == families.cend()) {
        result.status = 4;
        result.message = tr("Statistik Jeton Typ nicht gefunden!");
        result.token = written;
        result.kind = 2;
        return;
    }
    frequency_source.calculate_frequency(found->category, ranking);

    int n = 0;
    if (parts.size() < 2 || !sys_play_general::read_decimal(parts.at(1), &n))
        n = 0;
    const int count = std::min(n, int(ranking.size()));
    const bool hottest = parts.at(0).compare(QLatin1String("H"), Qt::CaseInsensitive) == 0;
    const QString family = QLatin1String(found->family);
    for (int i = 0; i < count && placement; ++i) {
        const frequency_record &record = hottest ? ranking.at(i) : ranking.at(ranking.size() - 1 - i);
        placement->set_jeton(result, family + QStringLiteral("%1").arg(record.index, 2, 10, QLatin1Char('0')));
    }
}
