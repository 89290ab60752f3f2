/*
 * Drives history_dialog in a test process. scripted_dialogs answers its message boxes and file
 * choosers and records what was asked, main_window_stand_in supplies the statistics that report
 * when loaded coups are incorporated, and corvane_clock fixes today for dated loads. The tests
 * check which mode makes the load button usable and starts its red-border blinking, how a chosen
 * file is shown, and the coloured lines the load protocol collects. They also check the lock that
 * holds while incorporation runs and the question asked when closing with nothing loaded. init
 * gives each test the unscaled layout, an empty number store and no year logs in the working
 * directory.
 */
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>

#include "common/history_stand_ins.h"
#include "common/scripted_dialogs.h"
#include "common/test_main.h"
#include "coups/history_dialog.h"
#include "coups/historystorage.h"
#include "platform/clock.h"
#include "statistics/statistic_data.h"

using corvane_test::find;
using corvane_test::write_file;

namespace {

// The exact style sheet the load button carries while its blinking border shows; an empty style
// sheet means the border is off.
const QString red_border = QStringLiteral(
    "QPushButton {border-color: #fc0109;border-style: outset;border-radius: 3px;border-width: 2px;}");

QPushButton *load_button(const QWidget &dialog)
{
    return find<QPushButton>(&dialog, QStringLiteral("PB_load_file"));
}

QPushButton *ok_button(const QWidget &dialog)
{
    return find<QDialogButtonBox>(&dialog, QStringLiteral("buttonBox"))->button(QDialogButtonBox::Ok);
}

QTimer *blink_timer(const QWidget &dialog)
{
    // The dialog's blink timer is taken to be its first QTimer child.
    return dialog.findChild<QTimer *>();
}

// Each protocol line with its colour: "black", "darkred", "darkgreen" or
// "default".
QStringList protocol(const QWidget &dialog)
{
    const auto *list = find<QListWidget>(&dialog, QStringLiteral("LW_load_protocol"));
    QStringList lines;
    for (int row = 0; row < list->count(); ++row) {
        const QListWidgetItem *item = list->item(row);
        const QVariant brush = item->data(Qt::ForegroundRole);
        QString colour = QStringLiteral("default");
        if (brush.isValid()) {
            const QColor c = brush.value<QBrush>().color();
            // Colours other than the three named ones come out as QColor::name(); items without a
            // foreground brush are "default".
            colour = c == QColor(Qt::black) ? QStringLiteral("black")
                     : c == QColor(Qt::darkRed) ? QStringLiteral("darkred")
                     : c == QColor(Qt::darkGreen) ? QStringLiteral("darkgreen")
                                                  : c.name();
        }
        lines << colour + QStringLiteral(": ") + item->text();
    }
    return lines;
}

// A load file of `coups` coups with a hand-change line after every
// `coups / hand_changes` of them (none after the last).
QString write_load_file(const QString &name, int coups, int hand_changes)
{
    QByteArray text;
    // The gap between markers is coups / (hand_changes + 1). For 250 coups with 3 changes, markers
    // follow coups 62, 124 and 186, and the cap stops a fourth at 248. With no changes the gap is
    // coups + 1, which is never reached.
    const int every = hand_changes > 0 ? coups / (hand_changes + 1) : coups + 1;
    int markers = 0;
    for (int i = 1; i <= coups; ++i) {
        // Numbers run from 1 to 36 and then 0, one per line.
        text += QByteArray::number(i % 37) + '\n';
        if (i % every == 0 && markers < hand_changes) {
            text += "-\n";
            ++markers;
        }
    }
    return write_file(name, text);
}

} // namespace

class tst_history_dialog : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Every test starts from the unscaled layout, with no stored numbers and no year logs left
        // by an earlier test.
        dialog_layout_control::set_scale_factor(0.0);
        Singleton<numberStorage>::instance()->clear_numbers();
        for (const QString &file : QDir().entryList({QStringLiteral("Stat*.log")}, QDir::Files))
            QFile::remove(file);
    }

    void opening_lists_the_years_newest_first()
    {
        // Stat2020.bak is not a year log and must not be listed.
        for (const char *name : {"Stat2022.log", "Stat2021.log", "Stat2023.log", "Stat2020.bak"})
            write_file(QLatin1String(name), QByteArray());
        history_dialog dialog(nullptr);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Historie / Analyse"));
        QCOMPARE(dialog.size(), QSize(633, 700));
        QVERIFY(!(dialog.windowFlags() & Qt::WindowContextHelpButtonHint));
        const auto *years = find<QComboBox>(&dialog, "CB_year_storage");
        QStringList shown;
        for (int i = 0; i < years->count(); ++i) {
            shown << years->itemText(i);
            // Each year entry carries its own text as item data.
            QCOMPARE(years->itemData(i).toString(), years->itemText(i));
        }
        QCOMPARE(shown, (QStringList{"2023", "2022", "2021"}));
        // No load mode is chosen at first, which is why the load button is off and the timer idle.
        for (const char *mode : {"RB_history_year", "RB_history_last_day", "RB_history_more_days",
                                 "RB_history_fix_date", "RB_history_permanenz_file"})
            QVERIFY2(!find<QRadioButton>(&dialog, mode)->isChecked(), mode);
        QVERIFY(find<QRadioButton>(&dialog, "RB_extend_existing_statistic_data")->isChecked());
        QVERIFY(!load_button(dialog)->isEnabled());
        QVERIFY(!blink_timer(dialog)->isActive());
        QCOMPARE(blink_timer(dialog)->interval(), 1000);
        QCOMPARE(find<QSpinBox>(&dialog, "SP_more_days")->value(), 2);
        QCOMPARE(find<QDateEdit>(&dialog, "DE_fix_date")->date(), QDate(2017, 1, 1));
        QCOMPARE(find<QListWidget>(&dialog, "LW_load_protocol")->count(), 0);
    }

    void load_button_state_data()
    {
        QTest::addColumn<bool>("years");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("year with years") << true << "RB_history_year" << true;
        QTest::newRow("year without years") << false << "RB_history_year" << false;
        QTest::newRow("one day") << true << "RB_history_last_day" << true;
        QTest::newRow("more days") << true << "RB_history_more_days" << true;
        QTest::newRow("fixed date") << true << "RB_history_fix_date" << true;
        // Without year logs even the last-day mode leaves the button off, while the file mode
        // needs a chosen file.
        QTest::newRow("one day without years keeps the button") << false << "RB_history_last_day" << false;
        QTest::newRow("file mode without a file") << true << "RB_history_permanenz_file" << false;
    }
    void load_button_state()
    {
        QFETCH(bool, years);
        QFETCH(QString, mode);
        QFETCH(bool, enabled);
        if (years)
            write_file(QStringLiteral("Stat2023.log"), QByteArray());
        history_dialog dialog(nullptr);
        find<QRadioButton>(&dialog, mode)->click();
        QCOMPARE(load_button(dialog)->isEnabled(), enabled);
        // The timer runs exactly when the button is usable.
        QCOMPARE(blink_timer(dialog)->isActive(), enabled);
        // The border shows at once.
        QCOMPARE(load_button(dialog)->styleSheet(), enabled ? red_border : QString());
    }

    void value_controls_select_their_mode_and_blink_once()
    {
        write_file(QStringLiteral("Stat2023.log"), QByteArray());
        write_file(QStringLiteral("Stat2022.log"), QByteArray());
        history_dialog dialog(nullptr);
        auto *years = find<QComboBox>(&dialog, "CB_year_storage");
        years->setCurrentIndex(1);
        // setCurrentIndex does not emit activated, which Qt sends only for user choices, so the
        // signal is invoked by hand.
        QMetaObject::invokeMethod(years, "activated", Q_ARG(int, 1));
        QVERIFY(find<QRadioButton>(&dialog, "RB_history_year")->isChecked());
        QVERIFY(load_button(dialog)->isEnabled());
        QCOMPARE(load_button(dialog)->styleSheet(), red_border);
        // Invoked the way one timer tick would be, this turns the border off.
        QMetaObject::invokeMethod(&dialog, "endisable_red_border_load_button");
        QCOMPARE(load_button(dialog)->styleSheet(), QString());

        auto *days = find<QSpinBox>(&dialog, "SP_more_days");
        days->setValue(5);
        QVERIFY(find<QRadioButton>(&dialog, "RB_history_more_days")->isChecked());
        // Selecting the mode did not restart the blinking; neither does a new value.
        QCOMPARE(load_button(dialog)->styleSheet(), QString());
        days->setValue(9);
        QCOMPARE(load_button(dialog)->styleSheet(), QString());
        QVERIFY(blink_timer(dialog)->isActive());

        // The date edit likewise selects the fixed-date mode.
        find<QDateEdit>(&dialog, "DE_fix_date")->setDate(QDate(2022, 5, 1));
        QVERIFY(find<QRadioButton>(&dialog, "RB_history_fix_date")->isChecked());
    }

    void choosing_a_single_file()
    {
        scripted_dialogs dialogs;
        history_dialog dialog(nullptr);
        // The path lies deep enough below the working directory that the field shortens it.
        const QString file = write_file(QStringLiteral("Daten/Roulette/2019/januar.inp"), "5 6\n");
        dialogs.file_answers << file;
        dialog.select_single_history_file();
        QCOMPARE(dialogs.file_requests.size(), 1);
        const file_request &request = dialogs.file_requests.at(0);
        QCOMPARE(request.caption, QStringLiteral("Datei öffnen"));
        // The chooser opens in ./sysin with the load-file filter first; the 87 blanks inside the
        // filter string are part of the expected text.
        QCOMPARE(request.directory, QStringLiteral("./sysin"));
        QCOMPARE(request.filter,
                 QStringLiteral("Lade Dateien (*.inp);;") + QString(87, ' ') + QStringLiteral("Alle Dateien (*.*)"));
        auto *field = find<QLineEdit>(&dialog, "LE_history_loadfile");
        // The field shows "/..." followed by the last two path parts, while the tool tip keeps the
        // full path.
        QCOMPARE(field->text(), QStringLiteral("/.../2019/januar.inp"));
        QCOMPARE(field->toolTip(), file);
        QVERIFY(find<QRadioButton>(&dialog, "RB_history_permanenz_file")->isChecked());
        QVERIFY(load_button(dialog)->isEnabled());

        // Cancelling a later choice clears the field.
        dialog.select_single_history_file();
        QCOMPARE(field->text(), QString());
        QCOMPARE(field->toolTip(), QString());
        QVERIFY(!load_button(dialog)->isEnabled());
        QVERIFY(!blink_timer(dialog)->isActive());

        dialogs.file_answers << file;
        dialog.select_single_history_file();
        // The reset button clears a chosen file just as cancelling does.
        find<QPushButton>(&dialog, "PB_reset_load_file")->click();
        QCOMPARE(field->text(), QString());
        QCOMPARE(field->toolTip(), QString());
        QVERIFY(!load_button(dialog)->isEnabled());
    }

    void declined_reset()
    {
        scripted_dialogs dialogs;
        history_dialog dialog(nullptr);
        dialogs.file_answers << write_load_file(QStringLiteral("sysin/a.inp"), 10, 0);
        dialog.select_single_history_file();
        // With the reset mode, the load first asks for the reset through statistik_clear_request;
        // the handler answers by calling load_file(false), refusing it.
        find<QRadioButton>(&dialog, "RB_reset_statistic")->setChecked(true);
        int requests = 0;
        connect(&dialog, &history_dialog::statistik_clear_request, this, [&] {
            ++requests;
            dialog.load_file(false);
        });
        load_button(dialog)->click();
        QCOMPARE(requests, 1);
        // The load stops after the refusal, so nothing is stored and incorporation is reported as
        // failed.
        QCOMPARE(protocol(dialog), (QStringList{"black: Statistik wird zurückgesetzt ...",
                                                "black: Daten werden geladen - bitte warten ...",
                                                "black: Statistik wurde nicht zurückgesetzt - Ladevorgang abgebrochen!",
                                                "default: Einarbeitung nicht erfolgreich!"}));
        QCOMPARE(Singleton<numberStorage>::instance()->count_numbers(), 0);
        QVERIFY(ok_button(dialog)->isEnabled());
        // Loaded: the button stays usable, without the border.
        QVERIFY(load_button(dialog)->isEnabled());
        QVERIFY(!blink_timer(dialog)->isActive());
        QCOMPARE(load_button(dialog)->styleSheet(), QString());
    }

    void extending_the_statistics_waits_for_their_incorporation()
    {
        main_window_stand_in receivers;
        scripted_dialogs dialogs;
        history_dialog dialog(nullptr);
        connect(receivers.statistics(), &statistic_data::info_if_history_load_is_finish, &dialog,
                &history_dialog::load_incorporation_complete);
        dialogs.file_answers << write_load_file(QStringLiteral("sysin/b.inp"), 250, 3);
        dialog.select_single_history_file();
        int requests = 0;
        // Extending the existing statistics must not ask for a reset.
        connect(&dialog, &history_dialog::statistik_clear_request, this, [&] { ++requests; });
        load_button(dialog)->click();
        QCOMPARE(requests, 0);
        QCOMPARE(protocol(dialog), (QStringList{"black: Daten werden geladen - bitte warten ...",
                                                "darkgreen: Das Laden war erfolgreich! Coups: 250 Handwechsel: 3",
                                                "default: Einarbeitung läuft - bitte warten ..."}));
        // Locked until the statistics have counted the last coup.
        QVERIFY(!ok_button(dialog)->isEnabled());
        QVERIFY(!find<QGroupBox>(&dialog, "groupBox")->isEnabled());
        QVERIFY(!find<QGroupBox>(&dialog, "groupBox_2")->isEnabled());
        dialog.show();
        // While locked, the dialog refuses to close.
        QVERIFY(!dialog.close());
        // Waits until the statistics have incorporated the load and called
        // load_incorporation_complete.
        QTRY_VERIFY(ok_button(dialog)->isEnabled());
        QCOMPARE(protocol(dialog).last(), QStringLiteral("default: Einarbeitung komplett und erfolgreich!"));
        QCOMPARE(protocol(dialog).size(), 4);
        // The store holds 253 entries: the 250 coups plus the 3 hand-change markers. The
        // statistics count 250 coups, while their throw-width list has all 253 entries.
        QCOMPARE(Singleton<numberStorage>::instance()->count_numbers(), 253);
        QCOMPARE(receivers.statistics()->get_coup_count(), 250);
        QCOMPARE(receivers.statistics()->get_throwwidth_list().size(), 253);
        QVERIFY(find<QGroupBox>(&dialog, "groupBox")->isEnabled());
        // The same selection can be loaded again; the protocol keeps growing.
        QVERIFY(load_button(dialog)->isEnabled());
        QVERIFY(dialog.close());
    }

    // Regression: the load lets events run before it locks the dialog, and a
    // second click on "Laden" queued meanwhile loaded every coup twice.
    void a_queued_second_click_loads_once()
    {
        main_window_stand_in receivers;
        scripted_dialogs dialogs;
        history_dialog dialog(nullptr);
        connect(receivers.statistics(), &statistic_data::info_if_history_load_is_finish, &dialog,
                &history_dialog::load_incorporation_complete);
        dialogs.file_answers << write_file(QStringLiteral("sysin/c.inp"), "1 2 3\n");
        dialog.select_single_history_file();
        // This click is queued and runs while the first load lets events through.
        QTimer::singleShot(0, load_button(dialog), &QPushButton::click);
        load_button(dialog)->click();
        QTRY_VERIFY(ok_button(dialog)->isEnabled());
        // The three coups are stored once, newest first.
        QCOMPARE(Singleton<numberStorage>::instance()->get_numbers(), (QList<int>{3, 2, 1}));
        QCOMPARE(protocol(dialog).count(QStringLiteral("default: Einarbeitung komplett und erfolgreich!")), 1);
    }

    // Regression: a double click on the locked file field still reached the
    // chooser and changed the field while a load ran.
    void no_file_choice_while_a_load_runs()
    {
        scripted_dialogs dialogs;
        history_dialog dialog(nullptr);
        const QString first = write_file(QStringLiteral("sysin/d.inp"), "4 5\n");
        dialogs.file_answers << first;
        dialog.select_single_history_file();
        load_button(dialog)->click();   // nobody reports the incorporation: stays locked
        QVERIFY(!ok_button(dialog)->isEnabled());
        dialogs.file_answers << write_file(QStringLiteral("sysin/e.inp"), "6\n");
        // The chooser must not open during a load, so the second queued answer stays unused and
        // the tool tip still names the first file.
        dialog.select_single_history_file();
        QCOMPARE(dialogs.file_requests.size(), 1);
        QCOMPARE(find<QLineEdit>(&dialog, "LE_history_loadfile")->toolTip(), first);
        // Finishing the incorporation by hand unlocks the dialog before it is destroyed.
        dialog.load_incorporation_complete();
    }

    void reader_warnings_and_empty_loads_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("lines");
        // 44 is dropped and 00 becomes 0 on the French table, so 5 and 0 leave 2 coups. With no
        // statistics connected, incorporation is still running at the end.
        QTest::newRow("illegal number and 00 on the French table")
            << QByteArray("5 44 00\n")
            << QStringList{"black: Daten werden geladen - bitte warten ...",
                           "darkred: In der Ladedatei wurde die nicht gültige Zahl 44 gefunden!",
                           "black: Die ungültige Zahl wird ignoriert - Laden wird fortgesetzt!",
                           "darkred: In der Ladedatei wurde 00 gefunden - aktueller Spieltisch ist aber französich - 00 "
                           "wurde in 0 umgewandelt!",
                           "black: Laden wird fortgesetzt ...",
                           "darkgreen: Das Laden war erfolgreich! Coups: 2 Handwechsel: 0",
                           "default: Einarbeitung läuft - bitte warten ..."};
        // Text and a lone hand-change marker hold no coup, so the load reports none found and
        // incorporation fails.
        QTest::newRow("no coups") << QByteArray("Nur Text\n-\n")
                                  << QStringList{"black: Daten werden geladen - bitte warten ...",
                                                 "darkred: Es wurden keine gültigen/revelanten Coups gefunden!",
                                                 "default: Einarbeitung nicht erfolgreich!"};
    }
    void reader_warnings_and_empty_loads()
    {
        QFETCH(QByteArray, content);
        scripted_dialogs dialogs;
        history_dialog dialog(nullptr);
        dialogs.file_answers << write_file(QStringLiteral("sysin/w.inp"), content);
        dialog.select_single_history_file();
        load_button(dialog)->click();
        // QTEST compares the protocol against the row's "lines" column.
        QTEST(protocol(dialog), "lines");
    }

    void year_mode_loads_from_the_chosen_year_on()
    {
        // On 1 June 2023, year index 0 is the newest year, 2023, so the 2022 log's 07 and 08 must
        // not load.
        corvane_clock::set_fixed(QDateTime(QDate(2023, 6, 1), QTime(12, 0)));
        write_file(QStringLiteral("Stat2022.log"),
                   "::  Montag,02.Mai.2022 10:00:00 - Montag,02.Mai.2022 11:00:00 Coups : 2\n07 08\n\n");
        write_file(QStringLiteral("Stat2023.log"),
                   "::  Montag,02.Januar.2023 10:00:00 - Montag,02.Januar.2023 11:00:00 Coups : 1\n09\n\n");
        main_window_stand_in receivers;
        history_dialog dialog(nullptr);
        QMetaObject::invokeMethod(find<QComboBox>(&dialog, "CB_year_storage"), "activated", Q_ARG(int, 0));
        load_button(dialog)->click();
        // Reset right after the load, before comparisons that may return early.
        corvane_clock::set_fixed(QDateTime());
        QCOMPARE(protocol(dialog).at(1), QStringLiteral("darkgreen: Das Laden war erfolgreich! Coups: 1 Handwechsel: 0"));
        QCOMPARE(Singleton<numberStorage>::instance()->get_numbers(), QList<int>{9});
    }

    // Regression: a run whose header date could not be read vanished from
    // every dated load without a word.
    void unreadable_header_date_is_named_in_the_protocol()
    {
        corvane_clock::set_fixed(QDateTime(QDate(2023, 6, 1), QTime(12, 0)));
        write_file(QStringLiteral("Stat2023.log"),
                   "::  Montag,02.Januar.2023 10:00:00 - Montag,02.Januar.2023 11:00:00 Coups : 1\n09\n\n"
                   "::  Tag,31.Foo.2023 10:00:00 - Tag,31.Foo.2023 11:00:00 Coups : 1\n10\n\n");
        main_window_stand_in receivers;
        history_dialog dialog(nullptr);
        QMetaObject::invokeMethod(find<QComboBox>(&dialog, "CB_year_storage"), "activated", Q_ARG(int, 0));
        load_button(dialog)->click();
        corvane_clock::set_fixed(QDateTime());
        QCOMPARE(protocol(dialog).at(1), QStringLiteral("darkred: Das Datum der Kopfzeile in Zeile 4 von "
                                                        "\"./Stat2023.log\" ist nicht lesbar - dieser Lauf wird "
                                                        "nicht geladen!"));
        // Only the first run's coup is loaded.
        QCOMPARE(Singleton<numberStorage>::instance()->get_numbers(), QList<int>{9});
    }

    void closing_with_a_pending_selection_asks_data()
    {
        QTest::addColumn<bool>("pending");
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("result");
        // -1 means no scripted answer, since no question is expected.
        QTest::newRow("nothing pending") << false << -1 << int(QDialog::Accepted);
        QTest::newRow("pending, yes") << true << int(QMessageBox::Yes) << int(QDialog::Accepted);
        QTest::newRow("pending, no") << true << int(QMessageBox::No) << int(QDialog::Rejected);
    }
    void closing_with_a_pending_selection_asks()
    {
        QFETCH(bool, pending);
        QFETCH(int, answer);
        QFETCH(int, result);
        write_file(QStringLiteral("Stat2023.log"), QByteArray());
        scripted_dialogs dialogs;
        if (answer >= 0)
            dialogs.answers << QMessageBox::StandardButton(answer);
        history_dialog dialog(nullptr);
        // Choosing a mode without loading leaves a selection pending.
        if (pending)
            find<QRadioButton>(&dialog, "RB_history_last_day")->click();
        // Starting from Rejected, an Accepted result shows that the OK button accepted the dialog.
        dialog.setResult(QDialog::Rejected);
        ok_button(dialog)->click();
        QCOMPARE(dialog.result(), result);
        QCOMPARE(dialogs.messages.size(), pending ? 1 : 0);
        if (pending) {
            QCOMPARE(dialogs.messages.at(0).title, QStringLiteral("Daten wurden noch nicht geladen!"));
            QCOMPARE(dialogs.messages.at(0).text, QStringLiteral("Soll trotzdem geschlossen werden?"));
            // The question has no default button.
            QCOMPARE(dialogs.messages.at(0).default_button, QMessageBox::NoButton);
        }
    }
};

CORVANE_TEST_MAIN(tst_history_dialog)
#include "tst_history_dialog.moc"
