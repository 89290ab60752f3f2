/*
 * Counts how often each two-, three- and four-coup figure of a simple-chance pair occurs.
 * set_length gives a pattern_model its length's table and builds a lookup from key to figure. feed
 * slides a window over the latest outcome codes, sums them with position weights, and counts the
 * figure whose key matches. pattern_model_set holds lengths 2, 3 and 4, passes each code to all
 * three, and returns either figures or bare counts in that order. figures_with_counts rebuilds the
 * figures from counts copied earlier.
 */
#include "charts/pattern_model.h"

#include <QDebug>

namespace {

struct figure_row
{
    const char *name;
    const char *pattern;
    int key_18_10;
    int key_7_2;
};

// Names, patterns and keys stay together as the displays know them; the
// patterns are not in counting order.
const figure_row length_2[] = {
    {"2_1", "0,0", 432, 168},
    {"2_2", "0,1", 328, 103},
    {"2_3", "1,0", 344, 113},
    {"2_4", "1,1", 240, 48},
};

const figure_row length_3[] = {
    {"3_1", "0,0,0", 720, 280},
    {"3_2", "0,0,1", 592, 200},
    {"3_3", "0,1,1", 488, 135},
    {"3_4", "0,1,0", 616, 215},
    {"3_5", "1,0,1", 504, 145},
    {"3_6", "1,0,0", 632, 225},
    {"3_7", "1,1,0", 528, 160},
    {"3_8", "1,1,1", 400, 80},
};

const figure_row length_4[] = {
    {"4_1", "0,0,0,0", 1080, 420},
    {"4_2", "0,0,0,1", 920, 320},
    {"4_3", "0,0,1,1", 792, 240},
    {"4_4", "0,1,1,1", 688, 175},
    {"4_5", "1,0,1,1", 704, 185},
    {"4_6", "1,1,0,1", 728, 200},
    {"4_7", "1,1,1,0", 760, 220},
    {"4_8", "1,1,0,0", 888, 300},
    {"4_9", "1,0,0,0", 992, 365},
    {"4_10", "0,1,0,1", 816, 255},
    {"4_11", "1,0,1,0", 864, 285},
    {"4_12", "0,1,1,0", 848, 275},
    {"4_13", "1,0,0,1", 832, 265},
    {"4_14", "0,0,1,0", 952, 340},
    {"4_15", "0,1,0,0", 976, 355},
    {"4_16", "1,1,1,1", 600, 120},
};

} // namespace

// weights[i] multiplies window[i], oldest first. For example, codes 18 then 10 give 18*11 + 10*13
// = 328, the first key of "2_2"; 7 then 7 give 77 + 91 = 168, the second key of "2_1".
pattern_model::pattern_model()
    : weights{11, 13, 16, 20}
{
}

void pattern_model::set_length(int n)
{
    length = n;
    table.clear();
    const figure_row *rows = nullptr;
    int count = 0;
    switch (n) {
    case 2:
        rows = length_2;
        // Any length other than 2, 3 or 4 leaves rows null and count 0, so the table, the counts
        // and the lookup stay empty apart from one entry.
        count = int(sizeof(length_2) / sizeof(figure_row));
        break;
    case 3:
        rows = length_3;
        count = int(sizeof(length_3) / sizeof(figure_row));
        break;
    case 4:
        rows = length_4;
        count = int(sizeof(length_4) / sizeof(figure_row));
        break;
    default:
        break;
    }
    int highest_key = 0;
    for (int i = 0; i < count; ++i) {
        pattern_figure figure;
        figure.name = QLatin1String(rows[i].name);
        figure.pattern = QLatin1String(rows[i].pattern);
        figure.keys = {rows[i].key_18_10, rows[i].key_7_2};
        table.append(figure);
        highest_key = qMax(highest_key, qMax(rows[i].key_18_10, rows[i].key_7_2));
    }
    figure_counts = QVector<int>(table.size(), 0);
    // Sized one past the highest key, so every table key indexes it directly. For length 2 the
    // highest key is 432, which gives 433 entries, most of them -1.
    figure_by_key = QVector<qint8>(highest_key + 1, qint8(-1));
    for (int i = 0; i < table.size(); ++i)
        for (const int k : qAsConst(table.at(i).keys))
            if (figure_by_key.at(k) < 0)
                figure_by_key[k] = qint8(i);
    // A length change therefore also drops the window and every earlier count.
    reset();
}

void pattern_model::feed(Qt::GlobalColor code)
{
    if (length < 1 || length > max_length) {
        // No table: every full window is reported, nothing is counted.
        if (window_size < length)
            ++window_size;
        if (window_size >= length)
            qDebug() << "ERROR - model not found";
        return;
    }
    // When the window is full, the oldest code is dropped and the rest move down, so the window
    // always holds the latest `length` codes with the oldest at 0.
    if (window_size == length) {
        for (int i = 1; i < length; ++i)
            window[i - 1] = window[i];
        --window_size;
    }
    window[window_size++] = int(code);
    if (window_size < length)
        return;

    // The key is rebuilt from the whole window each time rather than updated, since every
    // position's weight changes as the codes move down.
    key = 0;
    for (int i = 0; i < length; ++i)
        key += window[i] * weights.at(i);
    // A sum that matches no figure counts nothing. The code causing it stays in the window, so the
    // next length-1 windows miss as well.
    const int figure = key >= 0 && key < figure_by_key.size() ? figure_by_key.at(key) : -1;
    if (figure < 0) {
        qDebug() << "ERROR - model not found";
        return;
    }
    ++figure_counts[figure];
}

void pattern_model::reset()
{
    window_size = 0;
    key = 0;
    figure_counts.fill(0);
}

// Copies the static table and attaches each figure's current count.
QList<pattern_figure> pattern_model::figures() const
{
    QList<pattern_figure> result;
    result.reserve(table.size());
    for (int i = 0; i < table.size(); ++i) {
        result.append(table.at(i));
        result.last().count = figure_counts.at(i);
    }
    return result;
}

pattern_model_set::pattern_model_set()
{
    // models[0], [1] and [2] take lengths 2, 3 and 4, which fixes the order of every list and
    // count array returned.
    for (int i = 0; i < 3; ++i)
        models[i].set_length(i + 2);
}

void pattern_model_set::feed(Qt::GlobalColor code)
{
    for (pattern_model &model : models)
        model.feed(code);
}

void pattern_model_set::reset()
{
    for (pattern_model &model : models)
        model.reset();
}

QList<pattern_figure> pattern_model_set::get_figure_lists() const
{
    QList<pattern_figure> figures;
    for (const pattern_model &model : models)
        figures += model.figures();
    return figures;
}

pattern_model_set::figure_counts pattern_model_set::get_counts() const
{
    // Zero-initialised; the i check keeps more than 28 counts from writing past the array.
    figure_counts counts{};
    int i = 0;
    for (const pattern_model &model : models)
        for (const int count : model.counts())
            if (i < figure_count)
                counts[i++] = count;
    return counts;
}

QList<pattern_figure> pattern_model_set::figures_with_counts(const figure_counts &counts)
{
    // Built once, on the first call, from a fresh set whose counts are all 0; the language makes
    // this static's initialisation run once, even with concurrent callers. Later calls copy it and
    // overlay the given counts.
    static const QList<pattern_figure> tables = pattern_model_set().get_figure_lists();
    QList<pattern_figure> figures = tables;
    for (int i = 0; i < figures.size() && i < figure_count; ++i)
        figures[i].count = counts[i];
    return figures;
}
