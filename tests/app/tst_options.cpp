/*
 * Exercises the Options settings dialog end to end. Tests cover its form and page switching, its
 * spin box ranges, and how stored settings show on opening: clamped, normalised or left
 * unselected. They also check what OK writes to the settings object and the ini file, and the
 * signals it sends; Cancel, Escape and the close button must store nothing and must undo a
 * language preview. The last tests check the scaled form size, and that no control is cut off on
 * any page in either language. init clears the ini file and every log file in the working
 * directory, reloads the defaults and sets both scale values to 0, so every test opens on the same
 * state.
 */
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTranslator>

#include "app/dialog_layout_control.h"
#include "app/options.h"
#include "app/setting.h"
#include "common/scripted_dialogs.h"
#include "common/singletons.h"
#include "common/test_main.h"
#include "mainwindow/mainwindow.h"

namespace {

// Fails the run with the missing name instead of returning null.
template <typename W>
W *find(const QWidget &dialog, const char *name)
{
    auto *w = dialog.findChild<W *>(QLatin1String(name));
    if (!w)
        qFatal("no widget %s", name);
    return w;
}

// On the indicator: a check box wider than its text ignores clicks beside it.
void click(const QWidget &dialog, const char *name)
{
    auto *button = find<QAbstractButton>(dialog, name);
    // The click lands 6 pixels from the left edge at half the height.
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(6, button->height() / 2));
}

void press_ok(const QWidget &dialog)
{
    // The dialog's real OK button is clicked, so its accept handling runs as it would for a user.
    QTest::mouseClick(find<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Ok), Qt::LeftButton);
}

void press_cancel(const QWidget &dialog)
{
    QTest::mouseClick(find<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Cancel), Qt::LeftButton);
}

// Reads the key straight from the ini file under the "option" group, independently of the values
// the setting object holds in memory.
QVariant stored(const char *key)
{
    QSettings ini(QStringLiteral("corvane.ini"), QSettings::IniFormat);
    return ini.value(QStringLiteral("option/") + QLatin1String(key));
}

// The preview a chip style should show: the named picture, smoothly scaled by
// the fraction when the dialog opens; nothing when the picture is missing.
QPixmap expected_preview(int player, const QString &ending, double fraction)
{
    // For player 1 and "_21.png" the resource is ":/jeton/grafik/jeton/jeton_1_21.png". A missing
    // picture is returned null, as the dialog shows nothing then.
    QPixmap picture(QStringLiteral(":/jeton/grafik/jeton/jeton_%1").arg(player) + ending);
    if (picture.isNull())
        return picture;
    // Width and height minus the fraction, truncated: a side of 100 at 0.2 gives 80.
    const int w = int(picture.width() - fraction * picture.width());
    const int h = int(picture.height() - fraction * picture.height());
    return picture.scaled(w, h, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

// The languages a dialog sends, in order.
struct language_recorder
{
    explicit language_recorder(Options &dialog)
    {
        // The dialog is the context object, so the connection ends with it. Each language is
        // stored as its int value, so whole lists compare directly.
        QObject::connect(&dialog, &Options::setting_language_changend, &dialog,
                         [this](general_setting::setting_language language) { sent.append(language); });
    }
    QList<int> sent;
};

QImage shown_picture(const QWidget &dialog, const char *label)
{
    // A label without a pixmap yields a null image, which the unknown-style test expects.
    return find<QLabel>(dialog, label)->pixmap(Qt::ReturnByValue).toImage();
}

} // namespace

class tst_options : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // The ini file is removed before load_ini so the defaults apply, and removed again
        // afterwards so that tests checking for the file start without one. The log files go too,
        // because the year list is built from them.
        QFile::remove(QStringLiteral("corvane.ini"));
        const QStringList years = QDir(QStringLiteral(".")).entryList({QStringLiteral("*.log")}, QDir::Files);
        for (const QString &file : years)
            QFile::remove(file);
        settings()->load_ini();   // the defaults
        settings()->set_scr_res_factor(0);
        QFile::remove(QStringLiteral("corvane.ini"));
        // Both the settings' factor and the static dialog factor are zeroed; tests that need
        // scaling set the static one themselves.
        dialog_layout_control::set_scale_factor(0.0);
    }

    void form_and_pages()
    {
        Options dialog(nullptr);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Einstellungen"));
        QVERIFY(!(dialog.windowFlags() & Qt::WindowContextHelpButtonHint));
        // At factor 0 the dialog is fixed at its form size of 736 × 600.
        QCOMPARE(dialog.minimumSize(), QSize(736, 600));
        QCOMPARE(dialog.maximumSize(), QSize(736, 600));
        auto *list = find<QListWidget>(dialog, "listWidget");
        auto *stack = find<QStackedWidget>(dialog, "stackedWidget");
        QCOMPARE(list->currentRow(), 0);
        QCOMPARE(stack->currentWidget()->objectName(), QStringLiteral("page_general"));
        // List rows select stack pages: row 2 the players page and row 1 the statistics page.
        list->setCurrentRow(2);
        QCOMPARE(stack->currentWidget()->objectName(), QStringLiteral("page_spieler"));
        list->setCurrentRow(1);
        QCOMPARE(stack->currentWidget()->objectName(), QStringLiteral("page_statistik"));
        QCOMPARE(find<QRadioButton>(dialog, "radioButton_2")->isEnabled(), false);
    }

    void spin_box_ranges_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("minimum");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("step");
        // Each row gives minimum, maximum and step; for example, the bet time runs from 5 to 300
        // seconds in steps of 5.
        QTest::newRow("bet time") << "SB_bet_time" << 5 << 300 << 5;
        QTest::newRow("start credit") << "SB_start_credit" << 0 << 1000000 << 1;
        QTest::newRow("history days") << "SP_load_more_days" << 2 << 365 << 1;
        QTest::newRow("hot and cold") << "SP_coldhot_coup" << 10 << 999999 << 1;
    }
    void spin_box_ranges()
    {
        QFETCH(QString, name);
        QFETCH(int, minimum);
        QFETCH(int, maximum);
        QFETCH(int, step);
        Options dialog(nullptr);
        auto *box = dialog.findChild<QSpinBox *>(name);
        QVERIFY(box);
        QCOMPARE(box->minimum(), minimum);
        QCOMPARE(box->maximum(), maximum);
        QCOMPARE(box->singleStep(), step);
    }

    void bet_time_data()
    {
        QTest::addColumn<int>("balkenzeit");
        QTest::addColumn<bool>("manual");
        QTest::addColumn<int>("seconds");
        QTest::addColumn<int>("stored");
        // The stored bet time is in milliseconds, and 0 means manual. Manual shows 60 s, disables
        // the spin box and stores 0 again. 1500 ms shows the minimum of 5 s and is stored back as
        // 5000, and 400000 ms shows 300 s and stores 300000.
        QTest::newRow("manual") << 0 << true << 60 << 0;
        QTest::newRow("45 s") << 45000 << false << 45 << 45000;
        QTest::newRow("below the range") << 1500 << false << 5 << 5000;
        QTest::newRow("above the range") << 400000 << false << 300 << 300000;
    }
    void bet_time()
    {
        QFETCH(int, balkenzeit);
        QFETCH(bool, manual);
        QFETCH(int, seconds);
        QFETCH(int, stored);
        settings()->set_balkenzeit(balkenzeit);
        Options dialog(nullptr);
        QCOMPARE(find<QRadioButton>(dialog, "RB_bet_time_disable")->isChecked(), manual);
        QCOMPARE(find<QRadioButton>(dialog, "RB_bet_time_enable")->isChecked(), !manual);
        QCOMPARE(find<QSpinBox>(dialog, "SB_bet_time")->value(), seconds);
        QCOMPARE(find<QSpinBox>(dialog, "SB_bet_time")->isEnabled(), !manual);
        press_ok(dialog);
        QCOMPARE(settings()->get_balkenzeit(), stored);
        QCOMPARE(::stored("s_balkenzeit").toInt(), stored);
    }

    void bet_time_follows_manual()
    {
        Options dialog(nullptr);
        auto *seconds = find<QSpinBox>(dialog, "SB_bet_time");
        click(dialog, "RB_bet_time_disable");
        QVERIFY(!seconds->isEnabled());
        click(dialog, "RB_bet_time_enable");
        QVERIFY(seconds->isEnabled());
    }

    void betting_mode_data()
    {
        QTest::addColumn<int>("setzart");
        QTest::addColumn<int>("real_size");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("stored_size");
        // In real mode a listed amount is shown as stored. The amount 30 is not listed, so "10" is
        // shown and stored. Piece mode shows "2" but keeps the stored 50.
        QTest::newRow("real, unknown amount") << 1 << 30 << "10" << 10;
        QTest::newRow("real, 500") << 1 << 500 << "500" << 500;
        QTest::newRow("real, 2") << 1 << 2 << "2" << 2;
        QTest::newRow("pieces keep the amount") << 0 << 50 << "2" << 50;
    }
    void betting_mode()
    {
        QFETCH(int, setzart);
        QFETCH(int, real_size);
        QFETCH(QString, shown);
        QFETCH(int, stored_size);
        settings()->set_setzart(setzart);
        settings()->set_setzart_real_size(real_size);
        Options dialog(nullptr);
        auto *amount = find<QComboBox>(dialog, "COB_setzart_real_value");
        QCOMPARE(find<QRadioButton>(dialog, "RB_setzart_real")->isChecked(), setzart == 1);
        QCOMPARE(amount->currentText(), shown);
        QCOMPARE(amount->isEnabled(), setzart == 1);
        press_ok(dialog);
        QCOMPARE(settings()->get_setzart(), setzart);
        QCOMPARE(settings()->get_setzart_real_size(), stored_size);
    }

    // Switching to real mode and pressing OK stores the amount shown, 2, in place of the 100
    // stored before.
    void clicking_real_enables_the_amount()
    {
        settings()->set_setzart(0);
        settings()->set_setzart_real_size(100);
        Options dialog(nullptr);
        auto *amount = find<QComboBox>(dialog, "COB_setzart_real_value");
        click(dialog, "RB_setzart_real");
        QVERIFY(amount->isEnabled());
        click(dialog, "RB_setzart_piece");
        QVERIFY(!amount->isEnabled());
        click(dialog, "RB_setzart_real");
        press_ok(dialog);
        QCOMPARE(settings()->get_setzart(), 1);
        QCOMPARE(settings()->get_setzart_real_size(), 2);
    }

    // The file option is always checked on opening, so OK stores true even when false was stored.
    void text_file_cannot_be_left()
    {
        settings()->set_use_history_text_files(false);
        Options dialog(nullptr);
        QVERIFY(find<QRadioButton>(dialog, "RB_save_to_file")->isChecked());
        press_ok(dialog);
        QCOMPARE(settings()->get_use_history_text_files(), true);
    }

    void year_list_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<int>("stored_index");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<int>("stored_after_ok");
        // Years come from Stat<year>.log names, listed newest first, with each item's data equal
        // to its text. A stored index beyond the list selects the first item and stores 0. A
        // negative index selects nothing and stores -1, as an empty list does.
        const QStringList three = {"Stat2021.log", "Stat2023.log", "Stat2022.log"};
        const QStringList newest_first = {"2023", "2022", "2021"};
        QTest::newRow("index 1") << three << 1 << newest_first << "2022" << 1;
        QTest::newRow("index 3") << three << 3 << newest_first << "2023" << 0;
        QTest::newRow("index 7") << three << 7 << newest_first << "2023" << 0;
        QTest::newRow("negative index") << three << -1 << newest_first << "" << -1;
        QTest::newRow("no year files") << QStringList() << 0 << QStringList() << "" << -1;
        // Only exact year file names, as the start-up history load lists them.
        QTest::newRow("other names ignored")
            << QStringList{"Stat2022.log", "stat2023.log", "Stat2021_alt.log", "Stat2020.old.log", "Stat2019.log"}
            << 1 << QStringList{"2022", "2019"} << "2019" << 1;
    }
    void year_list()
    {
        QFETCH(QStringList, files);
        QFETCH(int, stored_index);
        QFETCH(QStringList, items);
        QFETCH(QString, selected);
        QFETCH(int, stored_after_ok);
        // Empty files are enough, since only the names count.
        for (const QString &name : files) {
            QFile f(name);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        settings()->set_history_year_index(stored_index);
        Options dialog(nullptr);
        auto *years = find<QComboBox>(dialog, "COB_from_year");
        QStringList shown;
        for (int i = 0; i < years->count(); ++i) {
            shown << years->itemText(i);
            QCOMPARE(years->itemData(i).toString(), years->itemText(i));
        }
        QCOMPARE(shown, items);
        QCOMPARE(years->currentText(), selected);
        press_ok(dialog);
        QCOMPARE(settings()->get_history_year_index(), stored_after_ok);
    }

    // Stored values below the spin boxes' minimums show as those minimums and are stored that way
    // on OK: 0 days becomes 2, and 5 coups becomes 10.
    void out_of_range_values_are_clamped()
    {
        settings()->set_history_days_count(0);
        settings()->set_activation_coldhot_display(5);
        Options dialog(nullptr);
        QCOMPARE(find<QSpinBox>(dialog, "SP_load_more_days")->value(), 2);
        QCOMPARE(find<QSpinBox>(dialog, "SP_coldhot_coup")->value(), 10);
        press_ok(dialog);
        QCOMPARE(settings()->get_history_days_count(), 2);
        QCOMPARE(settings()->get_activation_coldhot_display(), 10);
    }

    // Indexes past the end of each combo leave it unselected, and OK stores -1 for each. Chip
    // style 7 also shows no preview.
    void unknown_indexes_store_minus_one()
    {
        settings()->set_tip_def_index(5);
        settings()->set_hand_change_sign_index(9);
        settings()->set_user_jeton_style(2, 7);
        Options dialog(nullptr);
        QCOMPARE(find<QComboBox>(dialog, "COB_dealer_tip")->currentIndex(), -1);
        QCOMPARE(find<QComboBox>(dialog, "COB_hand_change_sign")->currentIndex(), -1);
        QCOMPARE(find<QComboBox>(dialog, "CB_jeton_selection_SP3")->currentIndex(), -1);
        QVERIFY(shown_picture(dialog, "LB_SP3_jeton").isNull());
        press_ok(dialog);
        QCOMPARE(settings()->get_tip_def_index(), -1);
        QCOMPARE(settings()->get_hand_change_sign_index(), -1);
        QCOMPARE(settings()->get_user_jeton_style(2), -1);
    }

    // An invalid stored date leaves the form's own date in the field, and OK stores that date.
    void invalid_date_keeps_the_form_date()
    {
        settings()->set_history_fix_date(QDate());
        Options dialog(nullptr);
        QCOMPARE(find<QDateEdit>(dialog, "DE_load_history_since_date")->date(), QDate(2016, 12, 31));
        press_ok(dialog);
        QCOMPARE(settings()->get_history_fix_date(), QDate(2016, 12, 31));
    }

    void start_up_history_choice_data()
    {
        QTest::addColumn<int>("choice");
        QTest::addColumn<QString>("button");
        // Choices 0 to 3 map to the four start-up radio buttons and are stored back unchanged.
        QTest::newRow("from year") << 0 << "RB_load_current_year";
        QTest::newRow("one day") << 1 << "RB_load_one_day";
        QTest::newRow("last days") << 2 << "RB_load_more_days";
        QTest::newRow("from date") << 3 << "RB_load_fix_date";
    }
    void start_up_history_choice()
    {
        QFETCH(int, choice);
        QFETCH(QString, button);
        settings()->set_load_history_stat_type_index(choice);
        Options dialog(nullptr);
        QVERIFY(dialog.findChild<QRadioButton *>(button)->isChecked());
        press_ok(dialog);
        QCOMPARE(settings()->get_load_history_stat_type_index(), choice);
    }

    // Only the start-up check box enables the date field; the chosen radio (here "from date")
    // plays no part. The year, days and one-day controls stay enabled throughout, and a dialog
    // opened with the box already set starts with the date field enabled.
    void date_field_follows_the_start_up_check_box_alone()
    {
        settings()->set_load_history_stat_type_index(3);
        settings()->set_use_history_throws_startup(false);
        Options dialog(nullptr);
        dialog.show();
        auto *date = find<QDateEdit>(dialog, "DE_load_history_since_date");
        QVERIFY(!date->isEnabled());
        click(dialog, "CB_load_history_file");
        QVERIFY(date->isEnabled());
        click(dialog, "CB_load_history_file");
        QVERIFY(!date->isEnabled());
        for (const char *other : {"COB_from_year", "SP_load_more_days", "RB_load_one_day"})
            QVERIFY2(find<QWidget>(dialog, other)->isEnabled(), other);

        settings()->set_use_history_throws_startup(true);
        Options opened_on(nullptr);
        QVERIFY(find<QDateEdit>(opened_on, "DE_load_history_since_date")->isEnabled());
    }

    void opening_sends_no_language_data()
    {
        QTest::addColumn<int>("language");
        QTest::newRow("auto") << 0;
        QTest::newRow("german") << 1;
        QTest::newRow("english") << 2;
    }
    void opening_sends_no_language()
    {
        QFETCH(int, language);
        settings()->set_language(general_setting::setting_language(language));
        Options dialog(nullptr);
        language_recorder sent(dialog);
        // Lets any queued emission arrive. Opening must only check the matching button, whose
        // index equals the language value, without sending it.
        QCoreApplication::processEvents();
        QCOMPARE(sent.sent, QList<int>());
        const char *buttons[] = {"RB_lang_auto", "RB_lang_deutsch", "RB_lang_englisch"};
        QVERIFY(find<QRadioButton>(dialog, buttons[language])->isChecked());
    }

    // Regression: Escape and the title bar's close button used to leave a
    // previewed language in place although nothing was stored.
    void leaving_the_dialog_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("stores");
        QTest::newRow("OK") << "ok" << true;
        QTest::newRow("Cancel") << "cancel" << false;
        QTest::newRow("Escape") << "escape" << false;
        QTest::newRow("close button") << "close" << false;
    }
    void leaving_the_dialog()
    {
        QFETCH(QString, how);
        QFETCH(bool, stores);
        settings()->set_language(general_setting::LANG_DEUTSCH);
        Options dialog(nullptr);
        dialog.show();
        language_recorder language(dialog);
        QSignalSpy applied(&dialog, &Options::ini_value_changend);

        // Both clicks send English, so a choice already made is not held back. Leaving by OK sends
        // nothing more and emits ini_value_changend once. Any other way sends the stored language
        // back once more, emits no apply signal and writes no file.
        click(dialog, "RB_lang_englisch");
        click(dialog, "RB_lang_englisch");   // a second click sends it again
        QCOMPARE(language.sent, (QList<int>{general_setting::LANG_ENGLISCH, general_setting::LANG_ENGLISCH}));

        if (how == QLatin1String("ok"))
            press_ok(dialog);
        else if (how == QLatin1String("cancel"))
            press_cancel(dialog);
        else if (how == QLatin1String("escape"))
            QTest::keyClick(&dialog, Qt::Key_Escape);
        else
            dialog.close();

        // All four ways of leaving close the dialog.
        QVERIFY(!dialog.isVisible());
        if (stores) {
            QCOMPARE(language.sent.size(), 2);
            QCOMPARE(applied.count(), 1);
            QCOMPARE(settings()->get_language(), general_setting::LANG_ENGLISCH);
        } else {
            // The stored language, sent exactly once.
            QCOMPARE(language.sent.size(), 3);
            QCOMPARE(language.sent.at(2), int(general_setting::LANG_DEUTSCH));
            QCOMPARE(applied.count(), 0);
            QCOMPARE(settings()->get_language(), general_setting::LANG_DEUTSCH);
            QVERIFY(!QFile::exists(QStringLiteral("corvane.ini")));
        }
    }

    void auto_is_sent_when_chosen()
    {
        settings()->set_language(general_setting::LANG_ENGLISCH);
        Options dialog(nullptr);
        language_recorder language(dialog);
        click(dialog, "RB_lang_auto");
        // Auto is sent as a value of its own when it is clicked.
        QCOMPARE(language.sent, QList<int>{general_setting::LANG_AUTO});
    }

    // The main window is connected as the program connects it, so a preview retranslates both the
    // dialog and the menu bar. The first pass cancels and must return both to German; the second
    // keeps English, which the settings and the file then hold as 2.
    void english_preview_switches_program_and_dialog()
    {
        settings()->set_language(general_setting::LANG_DEUTSCH);
        QFile::remove(QStringLiteral("corvane.ini"));
        MainWindow window;   // loads the settings file: none, so German under the German locale
        // Set again after the window's load, so that each dialog opens on German.
        settings()->set_language(general_setting::LANG_DEUTSCH);
        auto *menu = window.menuBar()->actions().at(0);
        QCOMPARE(menu->text(), QStringLiteral("Spiel"));

        for (const bool keep : {false, true}) {
            Options dialog(nullptr);
            connect(&dialog, &Options::ini_value_changend, &window, &MainWindow::initializes_base_parameter);
            connect(&dialog, &Options::setting_language_changend, &window, &MainWindow::set_game_language);
            dialog.show();
            click(dialog, "RB_lang_englisch");
            QCoreApplication::processEvents();
            QCOMPARE(dialog.windowTitle(), QStringLiteral("Settings"));
            QCOMPARE(find<QListWidget>(dialog, "listWidget")->item(2)->text(), QStringLiteral("Players"));
            QCOMPARE(find<QRadioButton>(dialog, "RB_franz_table")->text(), QStringLiteral("French table"));
            QCOMPARE(menu->text(), QStringLiteral("Game"));

            if (keep)
                press_ok(dialog);
            else
                press_cancel(dialog);
            QCoreApplication::processEvents();
            QCOMPARE(menu->text(), keep ? QStringLiteral("Game") : QStringLiteral("Spiel"));
            QCOMPARE(dialog.windowTitle(), keep ? QStringLiteral("Settings") : QStringLiteral("Einstellungen"));
        }
        QCOMPARE(settings()->get_language(), general_setting::LANG_ENGLISCH);
        QCOMPARE(stored("s_language").toInt(), 2);
    }

    void chip_styles()
    {
        // Styles 1, 0, 3 and 4 for the four players. At factor 0.2 the opening previews are scaled
        // down, while a style chosen later is shown at its picture's own size. OK stores the
        // styles as one comma-separated list, with player 2 now at 5.
        settings()->set_user_jeton_style(0, 1);
        settings()->set_user_jeton_style(1, 0);
        settings()->set_user_jeton_style(2, 3);
        settings()->set_user_jeton_style(3, 4);
        dialog_layout_control::set_scale_factor(0.2);
        Options dialog(nullptr);
        // Opening: scaled by the fraction.
        QCOMPARE(shown_picture(dialog, "LB_SP1_jeton"), expected_preview(1, QStringLiteral("_21.png"), 0.2).toImage());
        QCOMPARE(shown_picture(dialog, "LB_SP4_jeton"), expected_preview(4, QStringLiteral("_24.png"), 0.2).toImage());
        // Chosen later: at the picture's own size.
        find<QComboBox>(dialog, "CB_jeton_selection_SP2")->setCurrentIndex(5);
        QCOMPARE(shown_picture(dialog, "LB_SP2_jeton"), expected_preview(2, QStringLiteral("_27.png"), 0.0).toImage());
        press_ok(dialog);
        QCOMPARE(stored("s_user_jeton_style").toString(), QStringLiteral("1,5,3,4"));
    }

    // After OK the file already holds every value when the main window is told.
    void ok_saves_every_value_before_telling()
    {
        // Reading the file inside the slot connected to ini_value_changend shows that the save
        // comes before the signal. The expected values are the defaults as changed by these steps;
        // for example, combo index 6 stores a real size of 100, and the slider's 2 reads back as
        // the scale 0.2.
        Options dialog(nullptr);
        dialog.show();
        click(dialog, "RB_lang_englisch");
        click(dialog, "RB_american_table");
        click(dialog, "RB_american_term");
        find<QSpinBox>(dialog, "SB_bet_time")->setValue(120);
        click(dialog, "CB_wheel_disabled");
        click(dialog, "CB_supershortthrow");
        click(dialog, "CB_single_color_timebar");
        find<QSlider>(dialog, "SL_resolution")->setValue(2);
        find<QComboBox>(dialog, "COB_hand_change_sign")->setCurrentIndex(1);
        click(dialog, "CB_ignore_throw_direction_on_handchange");
        click(dialog, "CB_print_color");
        click(dialog, "RB_print_portrait");
        click(dialog, "CB_auto_updatecheck");
        click(dialog, "CB_year_statistic");
        click(dialog, "CB_load_history_file");
        click(dialog, "RB_load_more_days");
        find<QSpinBox>(dialog, "SP_load_more_days")->setValue(40);
        find<QDateEdit>(dialog, "DE_load_history_since_date")->setDate(QDate(2024, 5, 6));
        click(dialog, "CB_add_loadfiles_to_history");
        find<QSpinBox>(dialog, "SP_coldhot_coup")->setValue(77);
        find<QSpinBox>(dialog, "SB_start_credit")->setValue(5000);
        click(dialog, "RB_setzart_real");
        find<QComboBox>(dialog, "COB_setzart_real_value")->setCurrentIndex(6);
        click(dialog, "CB_jeton_to_win");
        find<QComboBox>(dialog, "COB_dealer_tip")->setCurrentIndex(2);
        click(dialog, "CB_zero_handling");
        click(dialog, "CB_classic_dolly");
        find<QComboBox>(dialog, "CB_jeton_selection_SP4")->setCurrentIndex(3);

        QMap<QString, QVariant> in_file;
        connect(&dialog, &Options::ini_value_changend, this, [&in_file] {
            QSettings ini(QStringLiteral("corvane.ini"), QSettings::IniFormat);
            ini.beginGroup(QStringLiteral("option"));
            for (const QString &key : ini.childKeys())
                in_file.insert(key, ini.value(key));
        });
        press_ok(dialog);

        const QMap<QString, QVariant> expected = {
            {"s_language", 2}, {"s_table_form", 1}, {"s_language_term", 1}, {"s_balkenzeit", 120000},
            {"s_wheel_disabled", true}, {"s_su_shortthrow_activ", true}, {"s_single_color_timebar", true},
            {"s_scr_res_factor", 2}, {"s_hand_change_sign_index", 1},
            {"s_no_throw_direction_change_on_handchange", false}, {"s_pr_color", true},
            {"s_pr_landscape", false}, {"s_auto_update_check", false}, {"s_year_statistic", false},
            {"s_use_history_throws_startup", true}, {"s_load_history_stat_type_index", 2},
            {"s_history_days_count", 40}, {"s_history_fix_date", QDate(2024, 5, 6)},
            {"s_add_lofil_throw_to_year_stat", true}, {"s_activation_coldhot_display", 77},
            {"s_start_jetons", 5000}, {"s_setzart", 1}, {"s_setzart_real_size", 100}, {"s_jeton_to_win", false},
            {"s_tip_def_index", 2}, {"s_zero_handling", false}, {"s_classic_dolly", true},
            {"s_user_jeton_style", "0,0,0,3"}, {"s_use_history_text_files", true}, {"s_history_year_index", -1},
        };
        for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
            QVERIFY2(in_file.contains(it.key()), qPrintable(it.key()));
            const QVariant &value = in_file.value(it.key());
            // Dates are compared as QDate. Other values are compared as strings, since an ini read
            // returns plain values as text such as "true" or "120000".
            if (it.value().type() == QVariant::Date)
                QCOMPARE(value.toDate(), it.value().toDate());
            else
                QVERIFY2(value.toString() == it.value().toString(),
                         qPrintable(it.key() + QLatin1String(": ") + value.toString()));
        }
        QCOMPARE(settings()->get_scr_res_scale(), 0.2);
    }

    // Regression: OK ignored a failed save; the user learned of it only when
    // the program ended.
    void ok_tells_at_once_when_the_save_fails()
    {
        // A folder with the settings file's name makes the write fail. scripted_dialogs records
        // the warning so no box waits. ini_value_changend is still sent once, the new start credit
        // stays in memory, and exactly one warning names the file.
        QVERIFY(QDir().mkdir(QStringLiteral("corvane.ini")));   // a folder in the file's place
        scripted_dialogs dialogs;
        {
            Options dialog(nullptr);
            QSignalSpy applied(&dialog, &Options::ini_value_changend);
            find<QSpinBox>(dialog, "SB_start_credit")->setValue(5000);
            press_ok(dialog);
            QCOMPARE(applied.count(), 1);
        }
        QVERIFY(QDir().rmdir(QStringLiteral("corvane.ini")));
        QCOMPARE(dialogs.messages.size(), 1);
        QCOMPARE(dialogs.messages.at(0).title, QStringLiteral("Corvane Warnung"));
        QVERIFY(dialogs.messages.at(0).text.contains(QStringLiteral("corvane.ini")));
        QCOMPARE(settings()->get_start_jetons(), 5000);
        // The toolkit keeps the values it could not write for this program's
        // next read of the file: write them now.
        settings()->set_start_jetons(2000);
        // With the folder gone, this save must succeed.
        settings()->save_ini();
        QVERIFY(!settings()->last_save_failed());
    }

    void nothing_changes_before_ok()
    {
        // After Cancel the defaults remain (table form 0, start credit 2000, chip style 0), and no
        // file is written.
        Options dialog(nullptr);
        click(dialog, "RB_american_table");
        find<QSpinBox>(dialog, "SB_start_credit")->setValue(1234);
        find<QComboBox>(dialog, "CB_jeton_selection_SP1")->setCurrentIndex(2);
        press_cancel(dialog);
        QCOMPARE(settings()->get_table_form(), 0);
        QCOMPARE(settings()->get_start_jetons(), 2000);
        QCOMPARE(settings()->get_user_jeton_style(0), 0);
        QVERIFY(!QFile::exists(QStringLiteral("corvane.ini")));
    }

    void scaled_dialog_data()
    {
        QTest::addColumn<double>("fraction");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("points");
        // 736 × 0.9 = 662.4 gives 662 and 600 × 0.9 = 540; at 0.3, 515.2 gives 515 and 420.
        QTest::newRow("0.1") << 0.1 << QSize(662, 540) << 9;
        QTest::newRow("0.3") << 0.3 << QSize(515, 420) << 7;
    }
    void scaled_dialog()
    {
        QFETCH(double, fraction);
        QFETCH(QSize, size);
        QFETCH(int, points);
        dialog_layout_control::set_scale_factor(fraction);
        Options dialog(nullptr);
        QCOMPARE(dialog.minimumSize(), size);
        QCOMPARE(dialog.maximumSize(), size);
        QCOMPARE(find<QLabel>(dialog, "LB_15")->font().pointSize(), points);
        // The spin box's form maximum of 82 × 26 is scaled with the same function.
        QCOMPARE(find<QSpinBox>(dialog, "SB_bet_time")->maximumSize(),
                 QSize(dialog_layout_control::scale_value(82), dialog_layout_control::scale_value(26)));
    }

    // Every control of every page lies inside its page and shows its whole
    // text, unscaled and at the smallest scale, in both languages. Pins the
    // wheel check box that a full-width page list pushed off the page at 0.3.
    void nothing_is_cut_off_data()
    {
        QTest::addColumn<double>("fraction");
        QTest::addColumn<bool>("english");
        QTest::newRow("German, unscaled") << 0.0 << false;
        QTest::newRow("German, 0.3") << 0.3 << false;
        QTest::newRow("English, unscaled") << 0.0 << true;
        QTest::newRow("English, 0.3") << 0.3 << true;
    }
    void nothing_is_cut_off()
    {
        QFETCH(double, fraction);
        QFETCH(bool, english);
        QTranslator translator;
        if (english) {
            // The English translation is loaded from the resources folder beside the test
            // executable, and a failed load fails the test.
            QVERIFY(translator.load(QCoreApplication::applicationDirPath() + QStringLiteral("/resources/trans_en.qm")));
            QCoreApplication::installTranslator(&translator);
        }
        dialog_layout_control::set_scale_factor(fraction);
        Options dialog(nullptr);
        dialog.show();
        // Widget positions are only checked once the window has been shown and exposed.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto *stack = find<QStackedWidget>(dialog, "stackedWidget");
        for (int page_index = 0; page_index < stack->count(); ++page_index) {
            stack->setCurrentIndex(page_index);
            QWidget *page = stack->currentWidget();
            // Activating the layout makes the page's geometry current before it is measured.
            // Hidden widgets and the toolkit's own "qt_" children are skipped. Every remaining
            // widget must lie within its page, and labels, buttons and group boxes must be at
            // least as wide as their size hint.
            page->layout()->activate();
            const auto widgets = page->findChildren<QWidget *>();
            for (const QWidget *w : widgets) {
                if (!w->isVisibleTo(page) || w->objectName().startsWith(QLatin1String("qt_")))
                    continue;
                const QRect area(w->mapTo(page, QPoint(0, 0)), w->size());
                QVERIFY2(page->rect().contains(area), qPrintable(w->objectName()));
                if (qobject_cast<const QLabel *>(w) || qobject_cast<const QAbstractButton *>(w)
                    || qobject_cast<const QGroupBox *>(w))
                    QVERIFY2(w->width() >= w->sizeHint().width(), qPrintable(w->objectName()));
            }
        }
        // The button box, which sits outside the pages, must lie inside the dialog.
        QVERIFY(dialog.rect().contains(QRect(find<QWidget>(dialog, "buttonBox")->pos(),
                                             find<QWidget>(dialog, "buttonBox")->size())));
    }
};

CORVANE_TEST_MAIN(tst_options)
#include "tst_options.moc"
