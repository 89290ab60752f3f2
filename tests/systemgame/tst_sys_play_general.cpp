/*
 * Checks the fast text helpers of sys_play_general against the Qt calls they must answer like:
 * starts against QString::startsWith without case, read_int and read_decimal against
 * QString::toInt, and slash_parts against the remove-and-split cutting of RZ and UZ operands. Each
 * check is data-driven: a _data slot fills named rows that the slot of the same name fetches, so a
 * new case needs only one more newRow line. The helpers are called through the class name, with no
 * engine state set up.
 */
#include <algorithm>

#include "common/test_main.h"
#include "systemgame/sys_play_general.h"

class tst_sys_play_general : public QObject
{
    Q_OBJECT

private slots:
    // The executor tells actions apart by their beginning on every coup; the
    // fast comparison must answer as the toolkit's case-insensitive one,
    // beyond ASCII too, where case folding makes other letters equal.
    void starts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<bool>("expected");

        QTest::newRow("same case") << "SZ" << "SZ" << true;
        QTest::newRow("lower case text") << "co05(+1)" << "CO" << true;
        QTest::newRow("mixed case") << "Restart(F)" << "RESTART(F)" << true;
        // RESTART matches the whole start of RESTART(F), yet the answer must be false because the
        // prefix runs past the end of the text.
        QTest::newRow("prefix longer than the text") << "RESTART" << "RESTART(F)" << false;
        QTest::newRow("empty prefix") << "EC01" << "" << true;
        QTest::newRow("empty text") << "" << "ST" << false;
        QTest::newRow("other letter") << "SX" << "SZ" << false;
        // '@' and '`' differ only in the bit that separates ASCII upper and lower case letters, so
        // a fold that just clears or sets that bit would call them equal.
        QTest::newRow("letter and its neighbour in the code table") << "@Z" << "`Z" << false;
        QTest::newRow("digits and signs") << "S-EC(H/1)" << "S-" << true;
        QTest::newRow("long s folds to s") << QStringLiteral("\u017FZ") << "SZ" << true;
        // The long s and the Kelvin sign fold to s and k, so startsWith answers true here and
        // starts must too.
        QTest::newRow("Kelvin sign folds to k") << QStringLiteral("\u212AL03") << "KL" << true;
        QTest::newRow("umlaut after the prefix") << QStringLiteral("MESSAGE('\u00e4')") << "MESSAGE" << true;
        QTest::newRow("umlaut inside the prefix") << QStringLiteral("\u00c4G") << "AG" << false;
    }

    void starts()
    {
        QFETCH(QString, text);
        QFETCH(QString, prefix);
        QFETCH(bool, expected);
        const QByteArray ascii = prefix.toLatin1();
        QCOMPARE(text.startsWith(prefix, Qt::CaseInsensitive), expected);
        QCOMPARE(sys_play_general::starts(text, ascii.constData()), expected);
    }

    // Numbers are read without making texts: each reading must give what
    // the toolkit's reading gives (read_decimal: digits only, then toInt).
    void numbers_read_as_the_toolkit_reads_them_data()
    {
        QTest::addColumn<QString>("text");

        QTest::newRow("zero") << "0";
        QTest::newRow("leading zeros") << "007";
        QTest::newRow("nine digits") << "999999999";
        QTest::newRow("largest int") << "2147483647";
        QTest::newRow("one past the largest int") << "2147483648";
        QTest::newRow("eleven digits") << "99999999999";
        QTest::newRow("many leading zeros") << "000000000000000000005";
        QTest::newRow("plus sign") << "+5";
        QTest::newRow("minus sign") << "-5";
        QTest::newRow("minus zero") << "-0";
        // For blanks, signs and non-ASCII digits the expected value is whatever toInt answers;
        // read_decimal refuses all of them, since they are not ASCII digits only.
        QTest::newRow("blank before") << " 5";
        QTest::newRow("blank after") << "5 ";
        QTest::newRow("empty") << "";
        QTest::newRow("digit and letter") << "1a";
        QTest::newRow("letter") << "x";
        QTest::newRow("full-width digit") << QStringLiteral("\uFF15");
        QTest::newRow("Arabic-Indic digit") << QStringLiteral("\u0665");
    }

    void numbers_read_as_the_toolkit_reads_them()
    {
        QFETCH(QString, text);
        bool toolkit_ok = false;
        const int toolkit = text.toInt(&toolkit_ok);

        // ok starts as the opposite of the expected answer, so a read_int that never wrote it
        // fails the next comparison.
        bool ok = !toolkit_ok;
        QCOMPARE(sys_play_general::read_int(QStringRef(&text), &ok), toolkit);
        QCOMPARE(ok, toolkit_ok);

        const bool digits_only = !text.isEmpty()
            && std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
        // -7 marks an untouched value: when read_decimal refuses, as for "+5" or the overflowing
        // "2147483648", the value must stay -7.
        int value = -7;
        QCOMPARE(sys_play_general::read_decimal(text, &value), digits_only && toolkit_ok);
        QCOMPARE(value, digits_only && toolkit_ok ? toolkit : -7);
    }

    // The parts of RZ(12/>=6) and UZ(12/H) as they were cut before: blanks
    // and every ")" removed, three characters off, split at "/" without
    // empty parts. Texts that keep the quick reading and texts that need
    // the copy.
    void slash_parts_as_the_texts_were_cut_data()
    {
        QTest::addColumn<QString>("text");

        QTest::newRow("RZ") << "RZ(12/>=6)";
        QTest::newRow("UZ") << "UZ(12/H)";
        QTest::newRow("no closing bracket") << "RZ(12/>=6";
        QTest::newRow("blanks") << "RZ( 12 / >=6 )";
        QTest::newRow("bracket inside") << "RZ(12)/H)";
        QTest::newRow("two brackets at the end") << "UZ(12/H))";
        QTest::newRow("empty part between") << "RZ(12//H)";
        QTest::newRow("slashes at both ends") << "RZ(/12/)";
        QTest::newRow("three parts") << "UZ(1/2/3)";
        QTest::newRow("selection missing") << "UZ(12/)";
        QTest::newRow("word and bracket only") << "RZ(";
        QTest::newRow("shorter than the word") << "RZ";
        QTest::newRow("bracket within the word") << "RZ)";
        QTest::newRow("bracket first") << "R)";
        QTest::newRow("empty") << "";
    }

    void slash_parts_as_the_texts_were_cut()
    {
        QFETCH(QString, text);
        QString cut = text;
        cut.remove(QLatin1Char(' '));
        // Texts of three characters or fewer, such as "RZ(", "RZ" or "R)", are emptied here and
        // give no parts.
        cut.remove(0, 3);
        cut.remove(QLatin1Char(')'));
        // Example: "RZ( 12 / >=6 )" loses its blanks, then "RZ(", then its ")", leaving "12/>=6"
        // and the parts 12 and >=6.
        const QStringList expected = cut.split(QLatin1Char('/'), Qt::SkipEmptyParts);

        // scratch is declared before the parts and lives through every comparison, since a
        // QStringRef may point into it rather than into text.
        QString scratch;
        QStringRef parts[2];
        // The count is the full number of parts, so "UZ(1/2/3)" expects 3 though only two slots
        // exist.
        QCOMPARE(sys_play_general::slash_parts(text, scratch, parts), expected.size());
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(parts[i].toString(), expected.value(i));
            // Slots past the count must stay null, not merely empty: "UZ(12/)" fills parts[0]
            // only.
            QCOMPARE(parts[i].isNull(), i >= expected.size());
        }
    }
};

CORVANE_TEST_MAIN(tst_sys_play_general)
#include "tst_sys_play_general.moc"
