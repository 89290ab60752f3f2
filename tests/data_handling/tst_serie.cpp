#include <QTest>

#include "common/test_main.h"
#include "data_handling/serie.h"

// This program is built without assertions (see tests/CMakeLists.txt): a
// value outside the categories must then be refused, not counted under
// index -1. It counts over an enumeration of its own, so that its serie
// without assertions is not the one the statistics store uses.
namespace {

enum outcome { red = 7, black = 2, green = 5 };

// `size` counters, zero but for the given {length, count} entries.
QList<int> counts(int size, const QList<QPair<int, int>> &set = {})
{
    QList<int> result;
    for (int i = 0; i < size; ++i)
        result << 0;
    for (const auto &entry : set)
        result[entry.first] = entry.second;
    return result;
}

// R red, B black, X green (not a category), C close_run, Z reset.
void play(serie<outcome> &runs, const QString &steps)
{
    for (const QChar step : steps) {
        switch (step.toLatin1()) {
        case 'R': runs.add(red); break;
        case 'B': runs.add(black); break;
        case 'X': runs.add(green); break;
        case 'C': runs.close_run(); break;
        case 'Z': runs.reset(); break;
        default: break;
        }
    }
}

} // namespace

class tst_serie : public QObject
{
    Q_OBJECT

private slots:
    void counts_ended_runs_data()
    {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QList<int>>("red_counts");
        QTest::addColumn<QList<int>>("black_counts");

        const QString twenty = QString(20, QLatin1Char('R'));
        QTest::newRow("fresh") << "" << counts(20) << counts(20);
        QTest::newRow("two reds, then black") << "RRB" << counts(20, {{2, 1}}) << counts(20);
        QTest::newRow("close ends the run") << "RC" << counts(20, {{1, 1}}) << counts(20);
        QTest::newRow("a second close changes nothing") << "RCC" << counts(20, {{1, 1}}) << counts(20);
        QTest::newRow("close, then the same value starts anew") << "RCR" + QStringLiteral("B")
                                                               << counts(20, {{1, 2}}) << counts(20);
        QTest::newRow("alternating runs") << "RBRRBBBC" << counts(20, {{1, 1}, {2, 1}})
                                          << counts(20, {{1, 1}, {3, 1}});
        QTest::newRow("run of 19 needs no growth") << QString(19, QLatin1Char('R')) + "C" << counts(20, {{19, 1}})
                                                   << counts(20);
        QTest::newRow("run of 20 ended by another value") << twenty + "B" << counts(30, {{20, 1}}) << counts(20);
        QTest::newRow("run of 20 ended by close") << twenty + "C" << counts(30, {{20, 1}}) << counts(20);
        QTest::newRow("run of 25 grows to 35") << QString(25, QLatin1Char('R')) + "C" << counts(35, {{25, 1}})
                                               << counts(20);
        QTest::newRow("grown counters keep what they held") << "RC" + twenty + "C" << counts(30, {{1, 1}, {20, 1}})
                                                            << counts(20);
        QTest::newRow("the same value forever counts nothing") << QString(500, QLatin1Char('R')) << counts(20)
                                                               << counts(20);
        QTest::newRow("reset after growth") << twenty + "BZ" << counts(20) << counts(20);
        QTest::newRow("reset drops the open run") << "RRRZBC" << counts(20) << counts(20, {{1, 1}});
        // Regression: without assertions the value was counted under index -1.
        QTest::newRow("a value outside the categories is refused") << "RXRBX" << counts(20, {{2, 1}}) << counts(20);
    }

    void counts_ended_runs()
    {
        QFETCH(QString, steps);
        serie<outcome> runs;
        runs.set_categories({red, black});
        play(runs, steps);
        QTEST(runs.counts_of(red), "red_counts");
        QTEST(runs.counts_of(black), "black_counts");
        QVERIFY(runs.counts_of(green).isEmpty());
    }

    void categories_come_after_construction()
    {
        serie<outcome> runs;
        QVERIFY(runs.counts_of(red).isEmpty());
        runs.set_categories({red, black, green});
        QCOMPARE(runs.counts_of(green), counts(20));
        play(runs, "XXRC");
        QCOMPARE(runs.counts_of(green), counts(20, {{2, 1}}));
    }
};

CORVANE_TEST_MAIN(tst_serie)
#include "tst_serie.moc"
