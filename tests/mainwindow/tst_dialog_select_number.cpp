/*
 * Tests the number selection dialog. For each jeton type and each place or remove mode, it checks
 * the window title, the combo box's list of numbers and the single announcement emitted when OK is
 * pressed. Each row first opens the dialog in place mode for three neighbours and then reopens it
 * with the row's type. A type without a number list therefore shows the earlier title survives and
 * that nothing is emitted. The scaling test applies factor 0.2 and then the row's factor, so its
 * second row proves the dialog returns to its unscaled layout. SP3 stays the selected player for
 * the whole run, and init resets the scale to 0 before each test.
 */
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>

#include "app/setting.h"
#include "common/english_translation.h"
#include "common/test_main.h"
#include "game/players_control.h"
#include "mainwindow/dialog_select_number.h"

using corvane_test::find;

namespace {

// Holds the arguments of one special_combo_set_by_type emission. code holds the key text looked up
// from the emitted enum name, so rows compare against strings such as FI07.
struct announcement
{
    // The emitted setting_jeton_action as an int; the test expects 0 in place mode and 1 in remove
    // mode.
    int action;
    QString code;
    int player;
    int count;
};

// Reads every entry text of the number combo box in order, so a row can compare the whole list in
// one QCOMPARE.
QStringList items(const QWidget &dialog)
{
    const auto *box = find<QComboBox>(&dialog, QStringLiteral("CB_select_number"));
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

// Builds the texts 0 through last inclusive: numbers_up_to(9) gives ten entries and
// numbers_up_to(36) the 37 entries of the French list.
QStringList numbers_up_to(int last)
{
    QStringList texts;
    for (int n = 0; n <= last; ++n)
        texts << QString::number(n);
    return texts;
}

// Clicks the given standard button of the dialog's button box, the same path a user's click takes.
void press(QWidget &dialog, QDialogButtonBox::StandardButton which)
{
    find<QDialogButtonBox>(&dialog, QStringLiteral("buttonBox"))->button(which)->click();
}

} // namespace

class tst_dialog_select_number : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Not the first player, so that the announcement shows whose it is.
        Singleton<players_control>::instance()->select_player(general_player::SP3);
    }

    // Every test starts from scale factor 0, so a factor left by an earlier test cannot change the
    // sizes seen later.
    void init()
    {
        dialog_layout_control::set_scale_factor(0.0);
    }

    void announcement_by_type_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("place");
        QTest::addColumn<int>("table_form");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("numbers");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("code");   // empty: nothing emitted
        // The American list appends 00 after 36, so 00 sits at index 37 and is sent as EN37 or
        // ZN37; finals keep ten digits whatever the table form.
        const QStringList finals = numbers_up_to(9);
        const QStringList french = numbers_up_to(36);
        const QStringList american = french + QStringList{"00"};
        // Removing finals with 7 chosen must yield FI07 and action 1.
        QTest::newRow("remove finals, 7") << int(jetons::FI00) << false << 0 << "Finale löschen" << finals << "7"
                                          << "FI07";
        QTest::newRow("set finals, American table") << int(jetons::FI00) << true << 1 << "Finale setzen" << finals
                                                     << "0" << "FI00";
        QTest::newRow("one neighbour, 00") << int(jetons::EN00) << true << 1 << "Einen Nachbar setzen" << american
                                           << "00" << "EN37";
        QTest::newRow("remove one neighbour, French") << int(jetons::EN00) << false << 0 << "Einen Nachbar löschen"
                                                      << french << "36" << "EN36";
        QTest::newRow("two neighbours, French") << int(jetons::ZN00) << true << 0 << "Zwei Nachbarn setzen" << french
                                                << "5" << "ZN05";
        QTest::newRow("remove two neighbours, 00") << int(jetons::ZN00) << false << 1 << "Zwei Nachbarn löschen"
                                                   << american << "00" << "ZN37";
        // On an American table an ordinary number keeps its own value, so 17 gives DN17; only 00
        // is mapped to 37.
        QTest::newRow("three neighbours, American") << int(jetons::DN00) << true << 1 << "Drei Nachbarn setzen"
                                                    << american << "17" << "DN17";
        QTest::newRow("remove three neighbours, 0") << int(jetons::DN00) << false << 0 << "Drei Nachbarn löschen"
                                                    << french << "0" << "DN00";
        // The title of the previous opening stays; its numbers do not.
        QTest::newRow("series") << int(jetons::GS) << true << 0 << "Drei Nachbarn setzen" << QStringList() << ""
                                << "";
        // EN17 is a specific neighbour bet rather than an opening type. Like the series row, it
        // leaves the earlier title, shows no numbers and emits nothing, even in remove mode.
        QTest::newRow("a neighbour bet itself") << int(jetons::EN17) << false << 1 << "Drei Nachbarn setzen"
                                                << QStringList() << "" << "";
    }
    // Sets the table form and primes the dialog with a three-neighbours opening in place mode. It
    // then connects a recorder, reopens the dialog with the row's mode and type, checks the title
    // and list, selects the row's text and presses OK.
    void announcement_by_type()
    {
        QFETCH(int, type);
        QFETCH(bool, place);
        QFETCH(int, table_form);
        QFETCH(QString, title);
        QFETCH(QStringList, numbers);
        QFETCH(QString, chosen);
        QFETCH(QString, code);
        // Set before the dialog is built and opened, so its list reflects this row's table form.
        Singleton<setting>::instance()->set_table_form(table_form);
        Dialog_Select_Number dialog(nullptr);
        // The previous opening, as the dialog is reused.
        dialog.set_place_mode(true);
        dialog.set_jeton_type(jetons::DN00);

        QList<announcement> sent;
        // Converts the emitted enum name back to its key text through the jetons singleton; player
        // and count are stored as ints.
        connect(&dialog, &Dialog_Select_Number::special_combo_set_by_type, this,
                [&sent](general_setting::setting_jeton_action action, jetons::ext_jeton_names code,
                        general_player::player_names player, int count) {
                    sent << announcement{action, Singleton<jetons>::instance()->ext_jeton_key_from_name(code),
                                         player, count};
                });
        dialog.set_place_mode(place);
        dialog.set_jeton_type(jetons::ext_jeton_names(type));
        dialog.show();
        QCOMPARE(dialog.windowTitle(), title);
        QCOMPARE(items(dialog), numbers);

        // On a combo box with no matching entry setCurrentText changes nothing, so the rows
        // without numbers press OK with no selection.
        find<QComboBox>(&dialog, QStringLiteral("CB_select_number"))->setCurrentText(chosen);
        press(dialog, QDialogButtonBox::Ok);
        // OK closes the dialog in every row, including the rows that emit nothing.
        QVERIFY(!dialog.isVisible());
        if (code.isEmpty()) {
            QVERIFY(sent.isEmpty());
            return;
        }
        // Exactly one emission: setting mode and type after connecting must not emit, only OK
        // does.
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent[0].code, code);
        QCOMPARE(sent[0].action, place ? 0 : 1);
        // The player is the one selected in initTestCase, and each OK announces a count of 1.
        QCOMPARE(sent[0].player, int(general_player::SP3));
        QCOMPARE(sent[0].count, 1);
    }

    // Cancel hides the dialog without emitting, even though a finals list with a current entry is
    // shown.
    void cancel_sends_nothing()
    {
        Dialog_Select_Number dialog(nullptr);
        dialog.set_place_mode(true);
        dialog.set_jeton_type(jetons::FI00);
        int sent = 0;
        connect(&dialog, &Dialog_Select_Number::special_combo_set_by_type, this, [&sent] { ++sent; });
        dialog.show();
        press(dialog, QDialogButtonBox::Cancel);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(sent, 0);
    }

    void scaling_follows_the_fraction_data()
    {
        QTest::addColumn<double>("fraction");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("label_points");
        QTest::addColumn<int>("numbers_width");
        // At 0.2 the size is 80 percent of the unscaled one: 310*0.8 = 248 and 119*0.8 = 95.2,
        // shown as 95; the combo box goes from 70 to 56.
        QTest::newRow("0.2") << 0.2 << QSize(248, 95) << 8 << 56;
        QTest::newRow("back at 0") << 0.0 << QSize(310, 119) << 9 << 70;
    }
    // Applies 0.2 first and then the row's factor. The back at 0 row therefore proves a second
    // call restores the original layout instead of scaling the already scaled one.
    void scaling_follows_the_fraction()
    {
        QFETCH(double, fraction);
        QFETCH(QSize, size);
        QFETCH(int, label_points);
        QFETCH(int, numbers_width);
        Dialog_Select_Number dialog(nullptr);
        dialog_layout_control::set_scale_factor(0.2);
        dialog.modify_window_based_on_scale();
        dialog_layout_control::set_scale_factor(fraction);
        dialog.modify_window_based_on_scale();
        dialog.show();
        QCOMPARE(dialog.size(), size);
        QCOMPARE(find<QLabel>(&dialog, QStringLiteral("label"))->font().pointSize(), label_points);
        QCOMPARE(find<QComboBox>(&dialog, QStringLiteral("CB_select_number"))->width(), numbers_width);
    }

    // The English translation is loaded after the dialog exists, so the dialog must retranslate on
    // the language change. The mode-specific German title becomes Selection.
    void language_change_translates_title_and_label()
    {
        Dialog_Select_Number dialog(nullptr);
        dialog.set_place_mode(true);
        dialog.set_jeton_type(jetons::FI00);
        english_translation english;
        QVERIFY(english.loaded());
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Selection"));
        QCOMPARE(find<QLabel>(&dialog, QStringLiteral("label"))->text(), QStringLiteral("Roulette number"));
    }
};

CORVANE_TEST_MAIN(tst_dialog_select_number)
#include "tst_dialog_select_number.moc"
