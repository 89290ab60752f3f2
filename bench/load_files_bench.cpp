#include <QDate>
#include <QFile>
#include <QLocale>

#include "app/setting.h"
#include "bench.h"
#include "coups/numberstorage.h"
#include "game/table_geometry.h"

// Reading load files in the three read modes, and the start options, for
// 10^4 to 10^6 coups. Reading must grow linearly with the coups.
namespace {

const QList<int> widths{9, 18, 16, 10, 12};

// A permanence with a hand-change line every 500 coups and a dated block
// header every 1000 coups, `per_line` coups a line; with `per_line` 0 all
// coups on one line, without hand changes and headers. The numbers of a
// French table run through 0 to 36, those of an American table also through "00".
QString generate(int coups, int per_line, int table = table_geometry::french_table)
{
    const bool american = table == table_geometry::american_table;
    const QString name = bench::work_folder() +
                         QStringLiteral("/perm_%1_%2%3.inp").arg(coups).arg(per_line).arg(QLatin1String(american ? "_00" : ""));
    if (QFile::exists(name))
        return name;
    const QByteArray header =
        QLocale().toString(QDateTime(QDate(2023, 1, 2), QTime(10, 0)), QStringLiteral("dddd,dd.MMMM.yyyy hh:mm:ss"))
            .toUtf8();
    QByteArray text;
    text.reserve(coups * 3 + coups / 10);
    int on_line = 0;
    for (int i = 0; i < coups; ++i) {
        const bool new_block = per_line > 0 && i % 1000 == 0;
        const bool hand_change = per_line > 0 && i % 500 == 250;
        if (on_line > 0 && (on_line == per_line || new_block || hand_change)) {
            text += '\n';
            on_line = 0;
        }
        if (new_block)
            text += "::  " + header + " - " + header + " Coups : 1000\n";
        if (hand_change)
            text += "--\n";
        const int number = (i * 7) % (american ? 38 : 37);
        if (on_line > 0)
            text += ' ';
        if (number == numberStorage::double_zero)
            text += "00";
        else if (number == 0)
            text += '0';
        else
            text += number < 10 ? "0" + QByteArray::number(number) : QByteArray::number(number);
        ++on_line;
    }
    text += '\n';
    QFile file(name);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        qFatal("cannot write %s", qPrintable(name));
    return name;
}

int repeats_for(int coups)
{
    return coups >= 1000000 ? 3 : 5;
}

struct read_case
{
    int coups;
    int per_line;
    int table;
};

QString layout_of(const read_case &c)
{
    const QString layout = c.per_line > 0 ? QStringLiteral("%1 a line").arg(c.per_line) : QStringLiteral("one line");
    return c.table == table_geometry::american_table ? layout + QStringLiteral(", 00") : layout;
}

void read_modes()
{
    numberStorage store;
    setting *settings = Singleton<setting>::instance();
    bench::print_row({"coups", "layout", "read mode", "ms", "coups/s"}, widths);
    const struct { int number; const char *name; } modes[] = {
        {numberStorage::READ_COUNT, "count"}, {numberStorage::READ_HISTORY, "history"}, {numberStorage::READ_PLAY, "play"}};
    QList<read_case> cases;
    for (int per_line : {30, 1}) {
        for (int coups : {10000, 100000, 1000000})
            cases.append({coups, per_line, table_geometry::french_table});
    }
    // The double zero of the American table, every 38th number.
    cases.append({1000000, 30, table_geometry::american_table});
    // Every number on one line, read in pieces.
    cases.append({1000000, 0, table_geometry::french_table});
    // All input first: writing the large files also brings the allocator into
    // the state a running program has, so small reads are not measured cold.
    for (const read_case &c : cases)
        generate(c.coups, c.per_line, c.table);
    for (const read_case &c : cases) {
        const QString file = generate(c.coups, c.per_line, c.table);
        settings->set_table_form(c.table);
        for (const auto &mode : modes) {
            QList<int> numbers;
            const double seconds = bench::best_seconds(repeats_for(c.coups), [&] {
                numbers.clear();   // as in play, the list of the last read is gone before the next
                store.read_load_files(QStringList(file), numbers, mode.number, QDate(2000, 1, 1));
            });
            if (numbers.size() < c.coups)
                qFatal("read %d of %d coups", numbers.size(), c.coups);
            bench::print_row({QString::number(c.coups), layout_of(c), QLatin1String(mode.name),
                              QString::number(seconds * 1000, 'f', 2), bench::per_second(c.coups, seconds)},
                             widths);
        }
    }
    settings->set_table_form(table_geometry::french_table);
}

void start_options()
{
    numberStorage store;
    store.seed_random(1);
    const int coups = 1000000;
    const QString file = generate(coups, 30);
    bench::print_row({"coups", "layout", "start option", "ms", "coups/s"}, widths);
    struct option { const char *name; int modus; int first; int second; };
    const option options[] = {
        {"normal", 0, 0, 0},          {"fixed 500000", 1, 500000, 0},  {"random 1", 2, 1, 900000},
        {"random 2, 10 x", 3, 10, 1000}, {"random 2, 1000 x", 3, 1000, 10}, {"random 2, 10^5 x", 3, 100000, 1},
    };
    for (const option &o : options) {
        numberStorage::load_file_state_type state;
        state.loadfile_activ = true;
        state.loadfiles = QStringList(file);
        state.start_modus = o.modus;
        state.fix_start = o.first;
        state.random_1_begin = o.first;
        state.random_1_end = o.second;
        state.random_2_max_attack = o.first;
        state.random_2_length = o.second;
        const double seconds = bench::best_seconds(repeats_for(coups), [&] {
            store.reset_load_file_state();
            store.set_load_file_state(state);
        });
        bench::print_row({QString::number(coups), QStringLiteral("30 a line"), QLatin1String(o.name),
                          QString::number(seconds * 1000, 'f', 2), bench::per_second(coups, seconds)},
                         widths);
    }
}

} // namespace

CORVANE_BENCH_SECTION("loadfiles", "reading load files in each read mode", read_modes);
CORVANE_BENCH_SECTION("startoptions", "start options while loading a file for play", start_options);
