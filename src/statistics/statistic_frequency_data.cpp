/*
 * Turns the store's hit and gap lists for one bet group into frequency records, each holding an
 * index, its hits and its gap, then appends them to the caller's list and ranks that list.
 * calculate_frequency fetches both lists into hit_counts and gap_counts, trims them to the table
 * form and passes positions to append_records. Until set_source is called, nothing is added.
 */
#include "statistics/statistic_frequency_data.h"

#include "app/setting.h"
#include "app/singleton.h"
#include "statistics/statistic_data.h"

namespace {

// Positions in the store's lists of the bets the American table lacks.
constexpr int american_ch03 = 2;
// On the American table this position is skipped, and the positions after it keep their own index,
// so with american_ch03 the records read 1, 2, 4 and so on.
constexpr int american_tp02 = 1;
// The French table ends its chevals and transversales pleines here.
constexpr int french_chevals = 60;
constexpr int french_tps = 14;
constexpr int double_zero = 37;

} // namespace

statistic_frequency_data::statistic_frequency_data(QObject *parent)
    : QObject(parent)
    , settings(Singleton<setting>::instance())
{
}

void statistic_frequency_data::set_source(statistic_data *store)
{
    source = store;
}

void statistic_frequency_data::append_records(QList<frequency_record> &out, int first, int count, int first_index,
                                              int skip) const
{
    // Stops at the shorter of the two lists, so a group shorter than count yields fewer records.
    // The index is first_index plus the offset from first: positions 3 to 5 with first_index 1
    // give 1 to 3.
    const int end = qMin(first + count, qMin(hit_counts.size(), gap_counts.size()));
    for (int position = first; position < end; ++position) {
        if (position != skip)
            out.append({first_index + position - first, hit_counts.at(position), gap_counts.at(position)});
    }
}

void statistic_frequency_data::calculate_frequency(int type, QList<frequency_record> &out)
{
    if (!source)
        return;
    const bool american = settings->get_table_form() == 1;
    // Overwrites both members, so a list still needed after the next fetch must be copied first.
    const auto fetch = [this](QList<int> (statistic_data::*getter)(int) const) {
        hit_counts = (source->*getter)(0);
        gap_counts = (source->*getter)(1);
    };
    // 38 entries on the American table and 37 on the French, where entry 37 is left out.
    const int numbers = american ? statistic_data::numbers : statistic_data::numbers - 1;
    switch (type) {
    case 0: {
        fetch(&statistic_data::get_zero_stat);
        // Copied before the plein fetch replaces the members: zero goes first and, on the American
        // table only, 37 for "00" goes last.
        const QList<int> zero_hits = hit_counts;
        const QList<int> zero_gaps = gap_counts;
        if (zero_hits.size() < 2 || zero_gaps.size() < 2)
            return;
        out.append({0, zero_hits.at(0), zero_gaps.at(0)});
        fetch(&statistic_data::get_plein_stat);
        append_records(out, 0, 36, 1);
        if (american)
            out.append({double_zero, zero_hits.at(1), zero_gaps.at(1)});
        break;
    }
    case 1:
        fetch(&statistic_data::get_cheval_stat);
        if (american)
            append_records(out, 0, hit_counts.size(), 1, american_ch03);
        else
            append_records(out, 0, french_chevals, 1);
        break;
    case 2:
        fetch(&statistic_data::get_carre_stat);
        append_records(out, 0, hit_counts.size(), 1);
        break;
    case 3:
        fetch(&statistic_data::get_tp_stat);
        if (american)
            append_records(out, 0, hit_counts.size(), 1, american_tp02);
        else
            append_records(out, 0, french_tps, 1);
        break;
    case 4:
        fetch(&statistic_data::get_ts_stat);
        append_records(out, 0, hit_counts.size(), 1);
        break;
    case 6:
        fetch(&statistic_data::get_simple_chance_stat);
        append_records(out, 0, hit_counts.size(), 1);
        break;
    case 7:
        fetch(&statistic_data::get_final_stat);
        append_records(out, 0, hit_counts.size(), 0);
        break;
    case 9:
        fetch(&statistic_data::get_en_stat);
        append_records(out, 0, numbers, 0);
        break;
    case 10:
        fetch(&statistic_data::get_zn_stat);
        append_records(out, 0, numbers, 0);
        break;
    case 11:
        fetch(&statistic_data::get_dn_stat);
        append_records(out, 0, numbers, 0);
        break;
    case 12:   // the dozens follow the three columns
        fetch(&statistic_data::get_column_dozen_stat);
        append_records(out, 3, 3, 1);
        break;
    case 13:
        fetch(&statistic_data::get_column_dozen_stat);
        append_records(out, 0, 3, 1);
        break;
    // Types 5 and 8, and any other unknown type, leave out unchanged and unranked.
    default:
        return;
    }
    // Ranks all of out, including records appended before this call.
    if (!out.isEmpty())
        frequency_record::rank(out.begin(), out.end());
}
