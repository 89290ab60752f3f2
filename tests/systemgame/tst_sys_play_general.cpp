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
        QTest::newRow("prefix longer than the text") << "RESTART" << "RESTART(F)" << false;
        QTest::newRow("empty prefix") << "EC01" << "" << true;
        QTest::newRow("empty text") << "" << "ST" << false;
        QTest::newRow("other letter") << "SX" << "SZ" << false;
        QTest::newRow("letter and its neighbour in the code table") << "@Z" << "`Z" << false;
        QTest::newRow("digits and signs") << "S-EC(H/1)" << "S-" << true;
        QTest::newRow("long s folds to s") << QStringLiteral("\u017FZ") << "SZ" << true;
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
};

CORVANE_TEST_MAIN(tst_sys_play_general)
#include "tst_sys_play_general.moc"
