/*
 * Checks the figure tables of pattern_model_set and the counting of pattern_model over sliding
 * windows of fed colour codes. The first test rebuilds every figure's two keys from its 0/1
 * pattern and a fixed weight per position, and checks that names, patterns and keys are distinct
 * within each length. The data-driven test feeds int codes through feed and compares counted's
 * "name=count" strings, with the expected "ERROR - model not found" debug lines registered
 * beforehand. The last two tests cover reset and a single model whose length has no table.
 */
#include <QSet>
#include <QTest>

#include "charts/pattern_model.h"
#include "common/test_main.h"

namespace {

// "name=count" of every counted figure, in table order.
QStringList counted(const QList<pattern_figure> &figures)
{
    QStringList result;
    // Figures with a count of zero are left out, so an empty list means nothing was counted.
    for (const pattern_figure &figure : figures)
        if (figure.count != 0)
            result << figure.name + QLatin1Char('=') + QString::number(figure.count);
    return result;
}

// Casts each int to Qt::GlobalColor, so 7 and 2 arrive as Qt::red and Qt::black, while 18 and 10
// arrive as Qt::darkYellow and Qt::cyan.
void feed(pattern_model_set &set, const QList<int> &codes)
{
    for (const int code : codes)
        set.feed(static_cast<Qt::GlobalColor>(code));
}

} // namespace

class tst_pattern_model : public QObject
{
    Q_OBJECT

private slots:
    // The displays find figures by name and place; every key must follow
    // from its pattern by the weights 11, 13, 16, 20, once for the codes
    // 18/10 and once for 7/2, and no two keys of a model may meet.
    void figure_tables_follow_the_key_rule()
    {
        // A default-constructed set already holds all tables, concatenated by length: 4 figures of
        // length 2, 8 of length 3 and 16 of length 4, 28 in all.
        const QList<pattern_figure> figures = pattern_model_set().get_figure_lists();
        QCOMPARE(figures.size(), 28);
        const int weights[] = {11, 13, 16, 20};
        const int sizes[] = {4, 8, 16};
        // index runs on across the three lengths, so the length-3 figures start at 4 and the
        // length-4 figures at 12.
        int index = 0;
        for (int length = 2; length <= 4; ++length) {
            QSet<int> keys;
            QSet<QString> patterns;
            for (int place = 1; place <= sizes[length - 2]; ++place, ++index) {
                const pattern_figure &figure = figures.at(index);
                QCOMPARE(figure.name, QStringLiteral("%1_%2").arg(length).arg(place));
                QCOMPARE(figure.count, 0);
                const QStringList digits = figure.pattern.split(QLatin1Char(','));
                QCOMPARE(digits.size(), length);
                patterns.insert(figure.pattern);
                int key_18_10 = 0;
                int key_7_2 = 0;
                for (int i = 0; i < length; ++i) {
                    // A "1" selects the second code of a pair (10 or 2) and a "0" the first (18 or
                    // 7); any other digit fails the next check.
                    const bool second = digits.at(i) == QLatin1String("1");
                    QVERIFY(second || digits.at(i) == QLatin1String("0"));
                    // For "0,0,1" (figure 3_2): 18*11 + 18*13 + 10*16 = 592 and 7*11 + 7*13 + 2*16
                    // = 200, so its keys are {592, 200}.
                    key_18_10 += (second ? 10 : 18) * weights[i];
                    key_7_2 += (second ? 2 : 7) * weights[i];
                }
                QCOMPARE(figure.keys, (QList<int>{key_18_10, key_7_2}));
                keys << key_18_10 << key_7_2;
            }
            QCOMPARE(patterns.size(), sizes[length - 2]);
            // The set holds both key kinds together, so an 18/10 key may not equal any 7/2 key of
            // the same length either.
            QCOMPARE(keys.size(), 2 * sizes[length - 2]);
        }
        // These pin three places of the table order, which the key rule alone leaves open: index 5
        // is 3_2, 14 is 4_3 and 21 is 4_10.
        QCOMPARE(figures.at(5).pattern, QStringLiteral("0,0,1"));
        QCOMPARE(figures.at(14).pattern, QStringLiteral("0,0,1,1"));
        QCOMPARE(figures.at(21).pattern, QStringLiteral("0,1,0,1"));
    }

    void counts_overlapping_windows_data()
    {
        QTest::addColumn<QList<int>>("codes");
        QTest::addColumn<QStringList>("figures");
        // Debug messages registered with ignoreMessage must appear, so this count has to match the
        // windows that hold no known pattern.
        QTest::addColumn<int>("errors");   // "ERROR - model not found" lines

        QTest::newRow("one code counts nothing") << QList<int>{7} << QStringList() << 0;
        // The window (18, 10) reads as pattern "0,1", which is figure 2_2.
        QTest::newRow("1-18 then 19-36") << QList<int>{18, 10} << QStringList{"2_2=1"} << 0;
        // The windows read in feed order: (2,2) is "1,1" = 2_4, (2,7) is "1,0" = 2_3, and (2,2,7)
        // is "1,1,0" = 3_7.
        QTest::newRow("three codes") << QList<int>{2, 2, 7} << QStringList{"2_3=1", "2_4=1", "3_7=1"} << 0;
        QTest::newRow("fourth code counts in every length")
            << QList<int>{7, 7, 7, 2} << QStringList{"2_1=2", "2_2=1", "3_1=1", "3_2=1", "4_2=1"} << 0;
        QTest::newRow("both code pairs") << QList<int>{10, 18, 10, 10}
                                         << QStringList{"2_2=1", "2_3=1", "2_4=1", "3_3=1", "3_5=1", "4_5=1"} << 0;
        // A code of no pair enters the window and spoils it until it leaves.
        QTest::newRow("foreign code") << QList<int>{18, 5, 18, 18, 18, 18}
                                      << QStringList{"2_1=3", "3_1=2", "4_1=1"} << 6;
        // The one length-2 window mixes both pairs, so it matches no figure and yields one error.
        QTest::newRow("codes of two pairs mixed") << QList<int>{18, 7} << QStringList() << 1;
    }

    void counts_overlapping_windows()
    {
        QFETCH(QList<int>, codes);
        QFETCH(int, errors);
        // Messages are registered before the feeding, since QTest only matches messages emitted
        // after ignoreMessage.
        for (int i = 0; i < errors; ++i)
            QTest::ignoreMessage(QtDebugMsg, "ERROR - model not found");
        pattern_model_set set;
        feed(set, codes);
        QTEST(counted(set.get_figure_lists()), "figures");
    }

    void reset_forgets_window_and_counts()
    {
        pattern_model_set set;
        // Windows (7,2) and (2,7) occur twice each, plus two distinct length-3 and two length-4
        // windows, giving six counted figures.
        feed(set, {7, 2, 7, 2, 7});
        QCOMPARE(counted(set.get_figure_lists()).size(), 6);
        set.reset();
        QVERIFY(counted(set.get_figure_lists()).isEmpty());
        // The window starts empty again: one code counts nothing.
        feed(set, {2});
        QVERIFY(counted(set.get_figure_lists()).isEmpty());
        feed(set, {2});
        // Only after the second code is a length-2 window full: (2,2) is "1,1" = 2_4.
        QCOMPARE(counted(set.get_figure_lists()), QStringList{"2_4=1"});
    }

    void a_length_without_table_counts_nothing_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("errors");   // of four codes fed
        QTest::newRow("1") << 1 << 4;
        QTest::newRow("5") << 5 << 0;
    }

    void a_length_without_table_counts_nothing()
    {
        QFETCH(int, length);
        QFETCH(int, errors);
        pattern_model model;
        // Lengths 1 and 5 have no table, so the model has no figures to count into.
        model.set_length(length);
        QVERIFY(model.figures().isEmpty());
        for (int i = 0; i < errors; ++i)
            QTest::ignoreMessage(QtDebugMsg, "ERROR - model not found");
        for (int i = 0; i < 4; ++i)
            model.feed(Qt::red);
        QVERIFY(model.figures().isEmpty());
    }
};

CORVANE_TEST_MAIN(tst_pattern_model)
#include "tst_pattern_model.moc"
