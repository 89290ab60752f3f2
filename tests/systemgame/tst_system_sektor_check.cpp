/*
 * Checks that system_sektor_check, given a statistic_data store, prompts one information box when
 * it meets statistic bets such as S-EC(H/1) while the store has counted coups. scripted_dialogs
 * records each message box request instead of showing it, so the tests count and inspect the
 * requests. Sections are built as numbered code lines and checked in the order start, general,
 * win, stopping at the first status other than 2. The last argument of check_section switches the
 * hint on or off.
 */
#include "app/singleton.h"
#include "common/scripted_dialogs.h"
#include "common/test_main.h"
#include "data_handling/number_collection.h"
#include "statistics/statistic_data.h"
#include "systemgame/system_sektor_check.h"

namespace {

// A statistics store that has counted `coups` coups.
void count_coups(statistic_data &store, int coups)
{
    // Feeds the hit properties of 0, 1, up to 36 and round again, so any count of coups can be
    // recorded; 0 leaves the store empty.
    for (int i = 0; i < coups; ++i)
        store.addtoStat(Singleton<number_collection>::instance()->get_hit_property(i % 37), false);
}

QList<code_line> statements(const QStringList &texts)
{
    QList<code_line> lines;
    for (const QString &text : texts)
        lines.append(code_line{lines.size() + 1, text, false, {}, {}});
    return lines;
}

} // namespace

class tst_system_sektor_check : public QObject
{
    Q_OBJECT

private slots:
    void statistic_hint_data()
    {
        QTest::addColumn<int>("coups");
        QTest::addColumn<QStringList>("start");
        QTest::addColumn<QStringList>("general");
        QTest::addColumn<QStringList>("win");
        QTest::addColumn<int>("hints");
        QTest::addColumn<int>("status");

        const QStringList statistic_bet{"SZ S-EC(H/1);", "IF CO01(=1) THEN SZ S-DZ(L/2);"};
        // With no coups counted, statistic bets in two sections prompt nothing.
        QTest::newRow("empty store") << 0 << statistic_bet << QStringList{"SZ s-kl(h/1);"} << QStringList() << 0 << 2;
        // Statistic bets in start and general still prompt a single hint.
        QTest::newRow("statistic bets in two sections") << 1 << statistic_bet << QStringList{"SZ s-kl(h/1);"}
                                                        << QStringList() << 1 << 2;
        QTest::newRow("lower case") << 5 << QStringList{"SZ EC01;"} << QStringList() << QStringList{"SZ s-ec(l/3);"}
                                    << 1 << 2;
        QTest::newRow("no statistic bet") << 5 << QStringList{"SZ EC01;"} << QStringList{"SZ EC02;"}
                                          << QStringList() << 0 << 2;
        // The sections are checked one after another; the first error ends it.
        QTest::newRow("hint before a later error") << 1 << statistic_bet << QStringList{"STMAX(A);"}
                                                   << QStringList() << 1 << 4;
        // The error in general ends the loop, so the statistic bets in win are never checked.
        QTest::newRow("no hint after an error") << 1 << QStringList{"SZ EC01;"} << QStringList{"STMAX(A);"}
                                                << statistic_bet << 0 << 4;
    }

    // A file with statistic bets started while the statistics count coups
    // prompts one hint, however many such bets there are; checking goes on.
    void statistic_hint()
    {
        QFETCH(int, coups);
        QFETCH(QStringList, start);
        QFETCH(QStringList, general);
        QFETCH(QStringList, win);
        QFETCH(int, hints);
        QFETCH(int, status);

        scripted_dialogs dialogs;
        statistic_data statistics;
        count_coups(statistics, coups);
        system_sektor_check checker(&statistics);
        QList<QList<code_line>> sections{statements(start), statements(general), statements(win)};
        sys_result_info result;
        // The loop relies on a default record having status 2; the second argument is false for
        // the start section only.
        for (int i = 0; i < sections.size() && result.status == 2; ++i)
            result = checker.check_section(&sections[i], i > 0, true);
        QCOMPARE(result.status, status);
        // The count shows one hint at most, however many sections hold statistic bets.
        QCOMPARE(dialogs.messages.size(), hints);
        for (const message_request &box : qAsConst(dialogs.messages)) {
            QCOMPARE(box.title, QStringLiteral("Corvane Info"));
            QCOMPARE(box.text, QStringLiteral("Es wurden Statistik Jeton Setzung gefunden - Es wird empfohlen die "
                                              "Statistik zurückzusetzten!"));
            QCOMPARE(box.icon, QMessageBox::Information);
            QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        }
    }

    void hint_off()
    {
        scripted_dialogs dialogs;
        statistic_data statistics;
        count_coups(statistics, 1);
        system_sektor_check checker(&statistics);
        QList<code_line> section = statements({"SZ S-EC(H/1);"});
        // With the last argument false, a statistic bet on a store with counted coups passes with
        // status 2 and prompts nothing.
        QCOMPARE(checker.check_section(&section, false, false).status, 2);
        QVERIFY(dialogs.messages.isEmpty());
    }
};

CORVANE_TEST_MAIN(tst_system_sektor_check)
#include "tst_system_sektor_check.moc"
