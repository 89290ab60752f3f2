/*
 * Tests coup_bookkeeping, which matches each player's answer to the start credit or payout sent
 * before it and tracks the phases of a coup. run drives the book with a script of events and turns
 * each answer into a letter, and the data rows fix the rules: payouts count only after a number is
 * booked, the fourth payout answer closes the coup, Stop turns outstanding answers stale, and
 * start credits never count toward the close. The phase test reads the flags after a script.
 */
#include <QObject>

#include "common/test_main.h"
#include "mainwindow/coup_bookkeeping.h"

namespace {

using kind = coup_bookkeeping::answer_kind;

// Runs a script of events, blank-separated: "T" throw started, "B" number
// booked, "C" coup closed, "X" abandoned (Stop), "R" reset deferred, "s<n>"
// start credit sent for player n (1 to 4, 5 = no player), "p<n>" payout sent,
// "a<n>" answer for player n. Each answer adds one letter to the result:
// S start credit, P payout, Z the payout that closes the coup, O stale
// payout, U unexpected.
QString run(coup_bookkeeping &book, const QString &script)
{
    QString answers;
    for (const QString &event : script.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // Turns the digit after the letter into a player index; only the s, p and a events use it.
        const auto player = general_player::player_names(event.mid(1).toInt() - 1);
        switch (event.at(0).toLatin1()) {
        case 'T':
            book.throw_started();
            break;
        case 'B':
            book.number_booked();
            break;
        case 'C':
            book.coup_closed();
            break;
        case 'X':
            book.abandon();
            break;
        case 'R':
            book.defer_reset();
            break;
        case 's':
            book.start_credit_sent(player);
            break;
        case 'p':
            book.payout_sent(player);
            break;
        case 'a': {
            const coup_bookkeeping::answer a = book.take_answer(player);
            switch (a.kind) {
            case kind::start_credit:
                answers += QLatin1Char('S');
                break;
            case kind::payout:
                answers += QLatin1Char(a.closes_coup ? 'Z' : 'P');
                break;
            case kind::stale_payout:
                answers += QLatin1Char('O');
                break;
            case kind::unexpected:
                answers += QLatin1Char('U');
                break;
            }
            break;
        }
        default:
            // An unknown letter aborts the run, so a mistyped script cannot pass silently.
            qFatal("unknown event %s", qPrintable(event));
        }
    }
    return answers;
}

} // namespace

class tst_coup_bookkeeping : public QObject
{
    Q_OBJECT

private slots:
    void answers_are_matched_to_their_causes_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("answers");
        QTest::newRow("one coup") << "T B p1 p2 p3 p4 a1 a2 a3 a4" << "PPPZ";
        // The close depends on how many payouts are answered, not on player order.
        QTest::newRow("answers in another player order") << "T B p4 p2 p1 p3 a3 a1 a4 a2" << "PPPZ";
        // Answers per player are matched oldest first: the first a1 to a4 answer the start
        // credits, the second round the payouts.
        QTest::newRow("start credits before the coup count nothing")
            << "s1 s2 s3 s4 T B p1 p2 a1 a2 a3 a4 p3 p4 a1 a2 a3 a4" << "SSSSPPPZ";
        // Regression: the four start credits of a Reset closed the coup
        // after two of its payouts.
        QTest::newRow("start credits among the payouts")
            << "T B p1 p2 s1 s2 s3 s4 p3 p4 a1 a2 a1 a2 a3 a4 a3 a4" << "PPSSSSPZ";
        QTest::newRow("the next coup counts afresh") << "T B p1 p2 p3 p4 a1 a2 a3 a4 C T B p1 p2 p3 p4 a1 a2 a3 a4"
                                                     << "PPPZPPPZ";
        // After X, the two answers for the dropped coup come back as O and the next coup closes
        // normally.
        QTest::newRow("answers of an abandoned coup are stale")
            << "T B p1 p2 X a1 a2 T B p1 p2 p3 p4 a1 a2 a3 a4" << "OOPPPZ";
        // The older payouts of players 1 to 3 are answered first and are stale; only the later
        // round counts.
        QTest::newRow("a payout answered after the next coup was booked is stale")
            << "T B p1 p2 p3 X T B p1 p2 p3 p4 a1 a2 a3 a1 a2 a3 a4" << "OOOPPPZ";
        // The second a1 finds nothing outstanding, and player 5 never had anything sent.
        QTest::newRow("an answer nothing was sent for") << "T B p1 a1 a1 a5" << "PUU";
        QTest::newRow("a payout before the number was booked") << "T p1 a1" << "O";
        // A fifth payout answered after the close gives P, not a second Z.
        QTest::newRow("no second close") << "T B p1 p2 p3 p4 p1 a1 a2 a3 a4 a1" << "PPPZP";
    }
    void answers_are_matched_to_their_causes()
    {
        QFETCH(QString, script);
        QFETCH(QString, answers);
        coup_bookkeeping book;
        QCOMPARE(run(book, script), answers);
    }

    void phases_of_a_coup_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<bool>("throw_pending");
        QTest::addColumn<bool>("in_flight");
        QTest::addColumn<bool>("settling");
        QTest::addColumn<bool>("reset_deferred");
        QTest::newRow("nothing yet") << "" << false << false << false << false;
        // While the throw is pending the coup is already in flight; booking the number ends the
        // throw and starts settling.
        QTest::newRow("thrown") << "T" << true << true << false << false;
        QTest::newRow("booked") << "T B" << false << true << true << false;
        QTest::newRow("closed") << "T B C" << false << false << false << false;
        QTest::newRow("stopped during the throw") << "T X" << false << false << false << false;
        // R during settling only sets the deferred flag, and X clears it again.
        QTest::newRow("reset waits for the close") << "T B R" << false << true << true << true;
        QTest::newRow("Stop drops a waiting reset") << "T R X" << false << false << false << false;
    }
    void phases_of_a_coup()
    {
        QFETCH(QString, script);
        QFETCH(bool, throw_pending);
        QFETCH(bool, in_flight);
        QFETCH(bool, settling);
        QFETCH(bool, reset_deferred);
        coup_bookkeeping book;
        run(book, script);
        QCOMPARE(book.throw_pending(), throw_pending);
        QCOMPARE(book.coup_in_flight(), in_flight);
        QCOMPARE(book.settling(), settling);
        QCOMPARE(book.take_deferred_reset(), reset_deferred);
        // take_deferred_reset clears the flag, so a second call is always false.
        QVERIFY(!book.take_deferred_reset());
    }
};

CORVANE_TEST_MAIN(tst_coup_bookkeeping)
#include "tst_coup_bookkeeping.moc"
