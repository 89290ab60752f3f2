#ifndef PATTERN_MODEL_H
#define PATTERN_MODEL_H

#include <QList>
#include <QMetaType>
#include <QString>
#include <QVector>
#include <Qt>

#include <array>

// One figure of the pattern statistics: a run of two to four outcomes of a
// simple-chance pair ("0" the first chance, "1" the second, oldest first) and
// how often it has been seen. A window of outcome codes counts as the figure
// when its weighted sum is one of the two keys: first the key for the codes
// 18/10 (1-18/19-36, EVEN/ODD), then the one for 7/2 (RED/BLACK).
struct pattern_figure
{
    QString name;      // "2_1" to "4_16"
    QString pattern;   // "0,1,1"
    QList<int> keys;
    int count = 0;
};
Q_DECLARE_METATYPE(pattern_figure)

// Counts the figures of one length over a sliding window of the latest
// outcome codes. Every feed after the window is full counts exactly one
// figure; windows overlap.
class pattern_model
{
public:
    static constexpr int max_length = 4;

    pattern_model();

    // 2, 3 or 4 takes that length's table; any other length has none.
    void set_length(int n);
    void feed(Qt::GlobalColor code);
    void reset();
    QList<pattern_figure> figures() const;
    const QVector<int> &counts() const { return figure_counts; }   // in table order

private:
    QList<int> weights;   // 11, 13, 16, 20: window position i weighs weights[i]
    int length = 0;
    QVector<pattern_figure> table;   // counts live in figure_counts
    QVector<int> figure_counts;
    // The first figure whose keys hold a key, by key (-1 none): feeding is
    // part of every coup, a walk over the table is not needed.
    QVector<qint8> figure_by_key;
    int window[max_length] = {};
    int window_size = 0;
    int key = 0;
};

// The models of lengths 2, 3 and 4 of one simple-chance pair.
class pattern_model_set
{
public:
    static constexpr int figure_count = 4 + 8 + 16;
    using figure_counts = std::array<int, figure_count>;

    pattern_model_set();

    void feed(Qt::GlobalColor code);
    void reset();
    // The 28 figures: length 2, then 3, then 4, each in table order.
    QList<pattern_figure> get_figure_lists() const;
    // The counts alone, in the same order: a reader under a lock copies
    // these and builds the figures after releasing it.
    figure_counts get_counts() const;
    static QList<pattern_figure> figures_with_counts(const figure_counts &counts);

private:
    pattern_model models[3];
};

#endif // PATTERN_MODEL_H
