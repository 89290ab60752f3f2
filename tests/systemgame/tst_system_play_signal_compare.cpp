/*
 * Tests two parts of the signal compare game step. The first is the position table that
 * sys_play_jeton_hit_list builds for each family and table form. The second is the UZ condition
 * that system_play_signal_compare::check_signal evaluates over the newest coups of the global
 * permanence. Each row sets that permanence through corvane_test::set_permanence before running
 * the code under test. check_signal rows render status, condition, message, token, the selected
 * positions and the possibly rewritten target token into one record string. numbers, repeated and
 * joined only build or print integer lists for the rows.
 */
#include "common/engine_conditions.h"
#include "common/test_main.h"
#include "systemgame/sys_play_jeton_hit_list.h"
#include "systemgame/system_play_signal_compare.h"

namespace {

// Inclusive ascending range; empty when first is greater than last.
QList<int> numbers(int first, int last)
{
    QList<int> out;
    for (int n = first; n <= last; ++n)
        out << n;
    return out;
}

// A list of count copies of number, used for permanences of one repeated throw.
QList<int> repeated(int number, int count)
{
    return QList<int>() << QVector<int>(count, number).toList();
}

// Comma-separated text. An empty list gives an empty string, which the records use for "no
// position selected".
QString joined(const QList<int> &list)
{
    QStringList out;
    for (const int n : list)
        out << QString::number(n);
    return out.join(QLatin1Char(','));
}

} // namespace

class tst_system_play_signal_compare : public QObject
{
    Q_OBJECT

private slots:
    // How many positions each family counts on each table form, and which
    // of them are no bet (-1).
    void family_sizes_data()
    {
        // no_bet lists, comma-separated, the indices whose count is -1. Every other index must
        // hold 0.
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("table_form");
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("no_bet");

        // Table form 0 is the French table and 1 the American one. PL grows from 37 to 38
        // positions to hold 00 at index 37.
        QTest::newRow("PL French") << "PL" << 0 << 37 << "";
        QTest::newRow("PL American has 00 at 37") << "PL" << 1 << 38 << "";
        // CH and TP mark index 0 as no bet on both tables. On the American table they also mark
        // the one position that table lacks.
        QTest::newRow("CH French") << "CH" << 0 << 61 << "0";
        QTest::newRow("CH American lacks CH03") << "CH" << 1 << 64 << "0,3";
        QTest::newRow("TP French") << "TP" << 0 << 15 << "0";
        QTest::newRow("TP American lacks TP02") << "TP" << 1 << 17 << "0,2";
        QTest::newRow("TS") << "TS" << 0 << 12 << "0";
        QTest::newRow("EC") << "EC" << 1 << 7 << "0";
        QTest::newRow("CA") << "CA" << 0 << 24 << "0";
        QTest::newRow("KL") << "KL" << 0 << 4 << "0";
        QTest::newRow("DZ") << "DZ" << 0 << 4 << "0";
        // FI and PL use index 0 as a real position, FI00 and PL00, so they hold no -1.
        QTest::newRow("FI counts final 0") << "FI" << 0 << 10 << "";
        // A key such as EC01 builds the table of its family, and a lower-case family name is
        // accepted.
        QTest::newRow("a key of the family names the family") << "EC01" << 0 << 7 << "0";
        QTest::newRow("lower case") << "kl" << 0 << 4 << "0";
    }

    void family_sizes()
    {
        QFETCH(QString, family);
        QFETCH(int, table_form);
        QFETCH(int, size);
        QFETCH(QString, no_bet);

        // An empty permanence, so only the table form shapes the table and no count can be above
        // 0.
        corvane_test::set_permanence({}, table_form);
        sys_play_jeton_hit_list hits;
        sys_result_info result;
        hits.check_signal_jeton_type(result, family);
        QCOMPARE(result.status, 2);
        QCOMPARE(hits.counts().size(), size);
        QList<int> minus;
        // Any value other than -1 or 0 fails the row. The indices holding -1 are collected for the
        // comparison below.
        for (int i = 0; i < hits.counts().size(); ++i) {
            if (hits.counts().at(i) == -1)
                minus << i;
            else
                QCOMPARE(hits.counts().at(i), 0);
        }
        QCOMPARE(joined(minus), no_bet);
    }

    // The condition over a permanence (throw order), and the target the
    // RESULT part then runs: "status/condition¦[message¦token¦]list¦target".
    void check_signal_data()
    {
        // Each row gives the table form, the throws oldest first, the UZ text, the family, the
        // target token and the expected record.
        QTest::addColumn<int>("table_form");
        QTest::addColumn<QList<int>>("throws");
        QTest::addColumn<QString>("uz");
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("record");

        // Selections.
        QTest::newRow("EC H over ten coups of 1 to 10: 1-18 alone") << 0 << numbers(1, 10) << "UZ(10/H)" << "EC"
                                                                     << "EC" << "2/1¦1¦EC01";
        QTest::newRow("EC N: 19-36, the only chance never hit") << 0 << numbers(1, 10) << "UZ(10/N)" << "EC" << "EC"
                                                                << "2/1¦6¦EC06";
        // Zero hits no simple chance, so all six tie at 0, and H, N and =0 all select every
        // chance, never index 0.
        QTest::newRow("EC over ten zeros: H selects every chance") << 0 << repeated(0, 10) << "UZ(10/H)" << "EC"
                                                                   << "EC" << "2/1¦1,2,3,4,5,6¦EC01|EC02|EC03|EC04|EC05|EC06";
        QTest::newRow("EC over ten zeros: N too") << 0 << repeated(0, 10) << "UZ(10/N)" << "EC" << "EC"
                                                  << "2/1¦1,2,3,4,5,6¦EC01|EC02|EC03|EC04|EC05|EC06";
        QTest::newRow("EC over ten zeros: =0 too, never position 0") << 0 << repeated(0, 10) << "UZ(10/=0)" << "ec"
                                                                     << "ec"
                                                                     << "2/1¦1,2,3,4,5,6¦EC01|EC02|EC03|EC04|EC05|EC06";
        // PL00 is a real position, so zero hit twice in three coups is the H choice.
        QTest::newRow("PL with zero most frequent") << 0 << QList<int>{0, 5, 0} << "UZ(3/H)" << "PL" << "PL"
                                                    << "2/1¦0¦PL00";
        QTest::newRow("KL all equal: H selects 1, 2 and 3") << 0 << QList<int>{1, 2, 3} << "UZ(3/H)" << "KL" << "KL"
                                                            << "2/1¦1,2,3¦KL01|KL02|KL03";
        // DZ01 has 3 hits (1, 2, 3), while DZ02 (13) and DZ03 (25) have 1 each. <3 picks DZ02 and
        // DZ03, and index 0 is skipped although it would pass.
        QTest::newRow("<3 on DZ never selects position 0") << 0 << QList<int>{1, 2, 3, 13, 25} << "UZ(5/<3)" << "DZ"
                                                           << "DZ" << "2/1¦2,3¦DZ02|DZ03";
        // UZ(2/…) reads only the newest two coups, 1 and 2, so DZ01 has 2 hits and the three older
        // 20s are ignored.
        QTest::newRow("only the newest coups count") << 0 << QList<int>{20, 20, 20, 1, 2} << "UZ(2/>=1)" << "DZ"
                                                     << "DZ" << "2/1¦1¦DZ01";
        // When the condition holds but nothing is selected, the list is empty and the target token
        // is rewritten to empty.
        QTest::newRow("zero counts no dozen") << 0 << QList<int>{0, 0} << "UZ(2/>=1)" << "DZ" << "DZ" << "2/1¦¦";
        // On the American table, throw 37 is counted at PL37, so 00 hit twice wins H.
        QTest::newRow("00 counts at 37 on the American table") << 1 << QList<int>{37, 37, 5} << "UZ(3/H)" << "PL"
                                                               << "PL" << "2/1¦37¦PL37";
        QTest::newRow("zero on the French table: TP01 and TP02") << 0 << QList<int>{0} << "UZ(1/H)" << "TP" << "TP"
                                                                 << "2/1¦1,2¦TP01|TP02";
        QTest::newRow("zero on the American table: TP01 and TP15, never TP02")
            << 1 << QList<int>{0} << "UZ(1/H)" << "TP" << "TP" << "2/1¦1,15¦TP01|TP15";
        // The finals of 7, 17, 3 and 27 are 7, 7, 3 and 7, so FI07 with 3 hits is the H choice.
        QTest::newRow("FI through the announcement lists") << 0 << QList<int>{7, 17, 3, 27} << "UZ(4/H)" << "FI"
                                                           << "FI" << "2/1¦7¦FI07";
        // The finals of 10, 20 and 0 are all 0, so FI00 alone has more than 2 hits.
        QTest::newRow("FI00 can be selected") << 0 << QList<int>{10, 20, 0} << "UZ(3/>2)" << "FI" << "FI"
                                              << "2/1¦0¦FI00";
        // Throws 1 to 4 give KL01 2 hits (1 and 4) and KL02 and KL03 1 each. This holds whether
        // the H is lower case, blanks surround the parts, or the condition carries a trailing F.
        QTest::newRow("h in lower case") << 0 << QList<int>{1, 2, 3, 4} << "UZ(4/h)" << "KL" << "KL"
                                         << "2/1¦1¦KL01";
        QTest::newRow("blanks in the condition") << 0 << QList<int>{1, 2, 3, 4} << "UZ( 4 / H )" << "KL" << "KL"
                                                 << "2/1¦1¦KL01";
        QTest::newRow("the F option is not used") << 0 << QList<int>{1, 2, 3, 4} << "UZ(4/>=2/F)" << "KL" << "KL"
                                                  << "2/1¦1¦KL01";

        // Counters.
        QTest::newRow("CO07 with equal columns takes the first") << 0 << QList<int>{1, 2, 3} << "UZ(3/N)" << "KL"
                                                                  << "CO07" << "2/1¦1,2,3¦CO07(01)";
        // With 1, 1, 2, 3, KL01 has 2 hits, so N selects KL02 and KL03. The target keeps its lower
        // case and takes 02.
        QTest::newRow("co07 in lower case") << 0 << QList<int>{1, 1, 2, 3} << "UZ(4/N)" << "KL" << "co07"
                                            << "2/1¦2,3¦co07(02)";
        // Nothing passes >=2, so the list and the target token are empty, as for a plain family
        // target.
        QTest::newRow("a counter with no position selected keeps its value")
            << 0 << QList<int>{1, 2, 3} << "UZ(3/>=2)" << "KL" << "CO07" << "2/1¦¦";
        // CO7 is no counter key, so status 4 is reported while the condition and its list stay
        // true and the target is left unchanged.
        QTest::newRow("CO7 is no counter") << 0 << QList<int>{1, 2, 3} << "UZ(3/H)" << "KL" << "CO7"
                                           << "4/1¦Signal Jeton/Aktion wurde nicht gefunden!¦CO7¦1,2,3¦CO7";

        // Too few coups, none at all.
        QTest::newRow("fewer coups than the range: false, nothing rewritten")
            << 0 << QList<int>{1, 2, 3} << "UZ(4/H)" << "KL" << "KL" << "2/0¦¦KL";
        // Regression: a range no game can write must not build a list of that length.
        QTest::newRow("a range of the largest int") << 0 << QList<int>{1, 2, 3} << "UZ(2147483647/H)" << "KL" << "KL"
                                                    << "2/0¦¦KL";
        // A refused family yields the refusal message even with this range, and the condition is
        // false.
        QTest::newRow("the same range of a refused family") << 0 << QList<int>{1} << "UZ(2147483647/H)" << "EN" << "EN"
                                                            << "4/0¦Der Signal Jeton Typ EN ist nicht erlaubt!¦EN¦¦EN";
        // Throw 99 is not counted as a coup, so two coups remain against a range of 3 and the
        // condition is false.
        QTest::newRow("hand changes do not count as coups") << 0 << QList<int>{1, 99, 2} << "UZ(3/H)" << "KL" << "KL"
                                                            << "2/0¦¦KL";
        // Unlike too few coups, an empty permanence gives a true condition with every count at 0.
        QTest::newRow("empty permanence: every count 0, H places all") << 0 << QList<int>{} << "UZ(10/H)" << "EC"
                                                                       << "EC"
                                                                       << "2/1¦1,2,3,4,5,6¦EC01|EC02|EC03|EC04|EC05|EC06";
        QTest::newRow("empty permanence: >=1 places nothing") << 0 << QList<int>{} << "UZ(10/>=1)" << "EC" << "EC"
                                                              << "2/1¦¦";

        // Refusals.
        QTest::newRow("UZ(0/H)") << 0 << QList<int>{1} << "UZ(0/H)" << "EC" << "EC"
                                 << "4/0¦Der Überprüfungsbereich muss größer als 0 sein!¦¦¦EC";
        QTest::newRow("UZ(5/) has nothing to select by, also before five coups")
            << 0 << QList<int>{1} << "UZ(5/)" << "EC" << "EC"
            << "4/0¦Bei UZ fehlt die Auswahl (H, N oder ein Vergleich)!¦UZ(5/)¦¦EC";
        QTest::newRow("EN is refused") << 0 << QList<int>{1} << "UZ(1/H)" << "EN" << "EN"
                                       << "4/0¦Der Signal Jeton Typ EN ist nicht erlaubt!¦EN¦¦EN";
        // A key of a family given as the family is refused, and that key becomes the token.
        QTest::newRow("a family key has no first bet") << 0 << QList<int>{1} << "UZ(1/H)" << "EC01" << "EC01"
                                                       << "4/0¦S: Signal Jeton wurde nicht gefunden!¦EC01¦¦EC01";
        // The bad operator is reported while the condition stays true. The token starts at the
        // operator character.
        QTest::newRow("a bad operator stops at the first position") << 0 << QList<int>{1} << "UZ(1/x1)" << "KL"
                                                                    << "KL"
                                                                    << "4/1¦S: Operator 'x' ist nicht gültig!¦x1¦¦KL";
    }

    void check_signal()
    {
        QFETCH(int, table_form);
        QFETCH(QList<int>, throws);
        QFETCH(QString, uz);
        QFETCH(QString, family);
        QFETCH(QString, target);
        QFETCH(QString, record);

        corvane_test::set_permanence(throws, table_form);
        system_play_signal_compare compare;
        sys_result_info result;
        // The target sits at index 2 of the token list. The checks below show that check_signal
        // may rewrite that entry but never changes the list's length or the entry after it.
        QStringList tokens{QStringLiteral("RESULT"), QStringLiteral("SZ"), target, QStringLiteral("EC01")};
        compare.check_signal(result, uz, family, tokens);
        // The record is the rendered condition followed by the joined selected positions and the
        // token at index 2 after the call.
        QCOMPARE(corvane_test::render_condition(result) + QStringLiteral("¦%1¦%2").arg(joined(result.list), tokens.at(2)),
                 record);
        QCOMPARE(tokens.size(), 4);
        QCOMPARE(tokens.at(3), QStringLiteral("EC01"));
        // Apart from the range-0 refusal, which has kind 1, every status other than 2 must come
        // with kind 2.
        if (uz == QLatin1String("UZ(0/H)"))
            QCOMPARE(result.kind, 1);
        else if (result.status != 2)
            QCOMPARE(result.kind, 2);
    }
};

CORVANE_TEST_MAIN(tst_system_play_signal_compare)
#include "tst_system_play_signal_compare.moc"
