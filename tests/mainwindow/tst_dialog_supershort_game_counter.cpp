/*
 * Tests the supershort game counter dialog: which signal each way of leaving it sends, the spin
 * box range, scaling and retranslation. OK emits an activation with the counter's value. Cancel
 * and closing the window emit one deactivation, and Escape emits neither. init resets the scale
 * factor before each test, and the scaling test applies 0.2 before the row's factor so its 0 row
 * checks the return to the unscaled layout.
 */
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include "common/english_translation.h"
#include "common/test_main.h"
#include "mainwindow/dialog_supershort_game_counter.h"

using corvane_test::find;

class tst_dialog_supershort_game_counter : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Scale factor 0 before each test, so a factor left by the scaling test cannot leak into
        // the others.
        dialog_layout_control::set_scale_factor(0.0);
    }

    void leaving_the_dialog_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<int>("coups");
        QTest::addColumn<QList<int>>("activated");
        QTest::addColumn<int>("deactivated");
        // OK forwards the counter unchanged, so 0 and the maximum 999999999 arrive exactly as set.
        QTest::newRow("OK with 0: without end") << "ok" << 0 << QList<int>{0} << 0;
        QTest::newRow("OK with a count") << "ok" << 250 << QList<int>{250} << 0;
        QTest::newRow("OK with the largest count") << "ok" << 999999999 << QList<int>{999999999} << 0;
        // Cancel and closing emit only a deactivation. Escape closes the dialog with no signal at
        // all, unlike Cancel.
        QTest::newRow("Cancel") << "cancel" << 5 << QList<int>{} << 1;
        QTest::newRow("close button") << "close" << 5 << QList<int>{} << 1;
        QTest::newRow("Escape leaves the game as it was") << "escape" << 5 << QList<int>{} << 0;
    }
    void leaving_the_dialog()
    {
        QFETCH(QString, way);
        QFETCH(int, coups);
        QFETCH(QList<int>, activated);
        QFETCH(int, deactivated);
        dialog_supershort_game_counter dialog(nullptr);
        QList<int> activations;
        int deactivations = 0;
        connect(&dialog, &dialog_supershort_game_counter::dia_activate_supershort_game, this,
                [&activations](int n) { activations << n; });
        connect(&dialog, &dialog_supershort_game_counter::dia_deactivate_supershort_game, this,
                [&deactivations] { ++deactivations; });
        dialog.show();
        // Set after show and before leaving, so OK sends the row's count. The other rows use 5 to
        // show the value is then dropped.
        find<QSpinBox>(&dialog, QStringLiteral("SB_supershort_counter"))->setValue(coups);

        auto *buttons = find<QDialogButtonBox>(&dialog, QStringLiteral("buttonBox"));
        // Escape is sent as a key click to the dialog rather than through a button; the data rows
        // expect a different result from Cancel.
        if (way == QLatin1String("ok"))
            buttons->button(QDialogButtonBox::Ok)->click();
        else if (way == QLatin1String("cancel"))
            buttons->button(QDialogButtonBox::Cancel)->click();
        else if (way == QLatin1String("close"))
            dialog.close();
        else
            QTest::keyClick(&dialog, Qt::Key_Escape);

        QVERIFY(!dialog.isVisible());
        QCOMPARE(activations, activated);
        QCOMPARE(deactivations, deactivated);
    }

    // The spin box clamps values out of range: -1 reads back as 0 and 1000000000 as 999999999, so
    // the range is 0 to 999999999 inclusive.
    void counter_takes_zero_to_999999999()
    {
        dialog_supershort_game_counter dialog(nullptr);
        auto *counter = find<QSpinBox>(&dialog, QStringLiteral("SB_supershort_counter"));
        counter->setValue(-1);
        QCOMPARE(counter->value(), 0);
        counter->setValue(1000000000);
        QCOMPARE(counter->value(), 999999999);
    }

    void scaling_follows_the_fraction_data()
    {
        QTest::addColumn<double>("fraction");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("points");   // labels and counter
        // At 0.2 the size is 80 percent of the unscaled one: 326*0.8 = 260.8, shown as 260, and
        // 129*0.8 = 103.2, shown as 103.
        QTest::newRow("0.2") << 0.2 << QSize(260, 103) << 8;
        QTest::newRow("back at 0") << 0.0 << QSize(326, 129) << 9;
    }
    void scaling_follows_the_fraction()
    {
        QFETCH(double, fraction);
        QFETCH(QSize, size);
        QFETCH(int, points);
        dialog_supershort_game_counter dialog(nullptr);
        dialog_layout_control::set_scale_factor(0.2);
        dialog.modify_window_based_on_scale();
        dialog_layout_control::set_scale_factor(fraction);
        dialog.modify_window_based_on_scale();
        dialog.show();
        QCOMPARE(dialog.size(), size);
        // Both labels and the spin box must share one point size at each factor.
        for (const char *name : {"label", "label_2", "SB_supershort_counter"})
            QCOMPARE(find<QWidget>(&dialog, QLatin1String(name))->font().pointSize(), points);
    }

    // The English translation is loaded after construction, so the title and both labels must be
    // retranslated, including the hint that 0 means endless.
    void language_change_translates_the_texts()
    {
        dialog_supershort_game_counter dialog(nullptr);
        english_translation english;
        QVERIFY(english.loaded());
        const QStringList texts{dialog.windowTitle(), find<QLabel>(&dialog, QStringLiteral("label"))->text(),
                                find<QLabel>(&dialog, QStringLiteral("label_2"))->text()};
        QCOMPARE(texts, (QStringList{"Supershort game", "Supershort game counter", "(0 = endless)"}));
    }
};

CORVANE_TEST_MAIN(tst_dialog_supershort_game_counter)
#include "tst_dialog_supershort_game_counter.moc"
