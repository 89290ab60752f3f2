/*
 * Checks the jetons vocabulary singleton: its two enumerations, jeton_names and ext_jeton_names,
 * must have exactly 177 and 132 consecutive values, and jeton_name_from_key,
 * ext_jeton_name_from_key and their inverse key functions must map between keys and values. The
 * key lookups are driven by data tables of exact keys and rejected spellings. The last slot walks
 * every value to its key and back, so it depends on the counts fixed by the first.
 */
#include <QMetaEnum>

#include "app/singleton.h"
#include "common/test_main.h"
#include "game/jetons.h"

class tst_jetons : public QObject
{
    Q_OBJECT

private:
    // Taken once from the singleton and shared by every slot.
    jetons *vocabulary = Singleton<jetons>::instance();

private slots:
    void enumerations_have_their_exact_values()
    {
        const QMetaEnum positions = QMetaEnum::fromType<jetons::jeton_names>();
        // A changed count here also invalidates the hard-coded 177 and 132 in
        // every_key_round_trips.
        QCOMPARE(positions.keyCount(), 177);
        QCOMPARE(QByteArray(positions.name()), QByteArray("jeton_names"));
        const QMetaEnum announced = QMetaEnum::fromType<jetons::ext_jeton_names>();
        QCOMPARE(announced.keyCount(), 132);
        QCOMPARE(QByteArray(announced.name()), QByteArray("ext_jeton_names"));
        // Stored files and the statistics rely on the values being consecutive.
        for (int i = 0; i < positions.keyCount(); ++i)
            QCOMPARE(positions.value(i), i);
        for (int i = 0; i < announced.keyCount(); ++i)
            QCOMPARE(announced.value(i), i);
    }

    void position_keys_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("value");
        // The boundary rows pin where one group ends and the next begins, e.g. CH63 at 100 is
        // followed by TP01 at 101, and TS11 at 127 by EC01 at 128.
        QTest::newRow("PL00") << "PL00" << 0;
        QTest::newRow("PL37 is 00") << "PL37" << 37;
        QTest::newRow("CH01") << "CH01" << 38;
        QTest::newRow("CH63") << "CH63" << 100;
        QTest::newRow("TP01") << "TP01" << 101;
        QTest::newRow("TS11") << "TS11" << 127;
        QTest::newRow("EC01") << "EC01" << 128;
        QTest::newRow("EC06") << "EC06" << 133;
        QTest::newRow("CA01") << "CA01" << 134;
        QTest::newRow("KL01") << "KL01" << 157;
        QTest::newRow("DZ03") << "DZ03" << 162;
        QTest::newRow("LAST_JN") << "LAST_JN" << 163;
        QTest::newRow("PRIS_EC01") << "PRIS_EC01" << 165;
        QTest::newRow("D_PRIS_EC06") << "D_PRIS_EC06" << 176;
        // Every rejected key yields 164, a value no accepted row uses; matching is exact, so other
        // case, a missing leading zero and empty or null strings are all refused.
        QTest::newRow("lower case") << "pl17" << 164;
        QTest::newRow("no leading zero") << "PL7" << 164;
        QTest::newRow("empty") << "" << 164;
        QTest::newRow("null") << QString() << 164;
        // The toolkit's own key lookup accepts these scoped forms.
        QTest::newRow("scoped") << "jetons::PL17" << 164;
        QTest::newRow("scoped by enum") << "jeton_names::PL17" << 164;
        // Neither the trailing blank nor the text after the nul may be ignored: the six-character
        // string must not match the four-character key.
        QTest::newRow("trailing blank") << "PL17 " << 164;
        QTest::newRow("embedded nul") << QString::fromLatin1("PL17\0X", 6) << 164;
        // Keys of the announced vocabulary are not accepted by the position lookup.
        QTest::newRow("announced key") << "FI03" << 164;
    }

    void position_keys()
    {
        QFETCH(QString, key);
        QFETCH(int, value);
        QCOMPARE(int(vocabulary->jeton_name_from_key(key)), value);
    }

    void announced_keys_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("value");
        QTest::newRow("FI00") << "FI00" << 0;
        QTest::newRow("GS") << "GS" << 10;
        QTest::newRow("ZS") << "ZS" << 14;
        QTest::newRow("ENZNDN") << "ENZNDN" << 15;
        QTest::newRow("EN00") << "EN00" << 16;
        QTest::newRow("ZN26") << "ZN26" << 80;
        QTest::newRow("DN37") << "DN37" << 129;
        QTest::newRow("LAST_ext_JN") << "LAST_ext_JN" << 130;
        // 131 is what ext_jeton_name_from_key returns for every rejected key below, a position key
        // included, so the two vocabularies stay apart.
        QTest::newRow("lower case") << "gs" << 131;
        QTest::newRow("empty") << "" << 131;
        QTest::newRow("scoped") << "jetons::GS" << 131;
        QTest::newRow("position key") << "PL17" << 131;
    }

    void announced_keys()
    {
        QFETCH(QString, key);
        QFETCH(int, value);
        QCOMPARE(int(vocabulary->ext_jeton_name_from_key(key)), value);
    }

    void values_to_keys()
    {
        QCOMPARE(vocabulary->jeton_key_from_name(jetons::LAST_JN), QStringLiteral("LAST_JN"));
        QCOMPARE(vocabulary->jeton_key_from_name(jetons::NO_JETON), QStringLiteral("NO_JETON"));
        QCOMPARE(vocabulary->jeton_key_from_name(jetons::CH04), QStringLiteral("CH04"));
        // Values outside the enumeration give a null QString, not just an empty one: 200 lies past
        // 176 and -1 below 0.
        QVERIFY(vocabulary->jeton_key_from_name(static_cast<jetons::jeton_names>(200)).isNull());
        QVERIFY(vocabulary->jeton_key_from_name(static_cast<jetons::jeton_names>(-1)).isNull());
        QCOMPARE(vocabulary->ext_jeton_key_from_name(jetons::ENZNDN), QStringLiteral("ENZNDN"));
        QCOMPARE(vocabulary->ext_jeton_key_from_name(jetons::NO_EXT_JETON), QStringLiteral("NO_EXT_JETON"));
        // 132 is one past the last announced value.
        QVERIFY(vocabulary->ext_jeton_key_from_name(static_cast<jetons::ext_jeton_names>(132)).isNull());
    }

    void every_key_round_trips()
    {
        // Each value must give a non-empty key that maps back to itself, so no two values may
        // share a key and none may lack one.
        for (int v = 0; v < 177; ++v) {
            const QString key = vocabulary->jeton_key_from_name(static_cast<jetons::jeton_names>(v));
            QVERIFY(!key.isEmpty());
            QCOMPARE(int(vocabulary->jeton_name_from_key(key)), v);
        }
        for (int v = 0; v < 132; ++v) {
            const QString key = vocabulary->ext_jeton_key_from_name(static_cast<jetons::ext_jeton_names>(v));
            QVERIFY(!key.isEmpty());
            QCOMPARE(int(vocabulary->ext_jeton_name_from_key(key)), v);
        }
    }
};

CORVANE_TEST_MAIN(tst_jetons)
#include "tst_jetons.moc"
