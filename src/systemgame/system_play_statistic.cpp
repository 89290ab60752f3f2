/*
 * Places statistic bets: evaluate_term cuts the family, the direction and the count out of a
 * compiled S- term, has the frequency source rank the family's bets and hands the chosen keys one
 * by one to the chip placer. The family table maps each two-letter family to the category the
 * frequency source ranks by.
 */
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

void system_play_statistic::evaluate_term(sys_result_info &result, const QString &term)
{
    // S-, the family's two letters, "(", then the selection and the count
    // split at "/", every ")" left out.
    const QStringRef family_text = term.midRef(2, 2);
    // Fixed offsets expect "S-", two letters and "(": in S-EC(H/2) the family is EC and the
    // selection starts at "H/2)".
    QStringRef selection = term.midRef(5);
    QString scratch;
    const int close = selection.indexOf(QLatin1Char(')'));
    // A single bracket at the very end is chopped off in place; a bracket anywhere else forces a
    // copy with every bracket removed.
    if (close >= 0 && close != selection.size() - 1) {
        scratch = selection.toString();
        scratch.remove(QLatin1Char(')'));
        selection = QStringRef(&scratch);
    } else if (close >= 0) {
        selection.chop(1);
    }
    const int slash = selection.indexOf(QLatin1Char('/'));
    QStringRef count_text;
    if (slash >= 0) {
        const int next = selection.indexOf(QLatin1Char('/'), slash + 1);
        // Only the text between the first and a second slash is the count: H/2/9 gives 2.
        count_text = selection.mid(slash + 1, next < 0 ? -1 : next - slash - 1);
        selection = selection.left(slash);
    }

    // Cleared before the lookup, so an unknown family leaves last_ranking empty.
    ranking.clear();
    const auto found = std::find_if(families.cbegin(), families.cend(), [&](const family_entry &entry) {
        return family_text.compare(QLatin1String(entry.family), Qt::CaseInsensitive) == 0;
    });
    if (found == families.cend()) {
        result.status = 4;
        result.message = tr("Statistik Jeton Typ nicht gefunden!");
        result.token = term;
        result.kind = 2;
        return;
    }
    frequency_source.calculate_frequency(found->category, ranking);

    int n = 0;
    // No slash or an unreadable count gives 0, and nothing is placed.
    if (slash < 0 || !sys_play_general::read_decimal(count_text, &n))
        n = 0;
    const int count = std::min(n, int(ranking.size()));
    // Any selection other than H takes from the back of the ranking.
    const bool hottest = selection.compare(QLatin1String("H"), Qt::CaseInsensitive) == 0;
    QString key = QLatin1String(found->family);
    for (int i = 0; i < count && placement; ++i) {
        // Ranked indices 3, 7, 1 with S-PL(H/2) place PL03 then PL07; with L/2 they place PL01
        // then PL07.
        const frequency_record &record = hottest ? ranking.at(i) : ranking.at(ranking.size() - 1 - i);
        // Keeps only the table's upper-case family letters before the next index is appended.
        key.resize(2);
        if (record.index >= 0 && record.index <= 99) {
            key += QLatin1Char(char('0' + record.index / 10));
            key += QLatin1Char(char('0' + record.index % 10));
        } else {
            key += QStringLiteral("%1").arg(record.index, 2, 10, QLatin1Char('0'));
        }
        placement->set_jeton(result, key);
    }
}
