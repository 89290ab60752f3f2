#include <QAction>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QRegularExpression>

#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>

#include "app/setting.h"
#include "common/file_size_limit.h"
#include "common/main_window_driver.h"
#include "common/scripted_dialogs.h"
#include "common/sparse_file.h"
#include "common/test_main.h"
#include "common/translation_table.h"
#include "common/visible_texts.h"
#include "mainwindow/dialog_select_number.h"
#include "mainwindow/dialog_supershort_game_counter.h"
#include "mainwindow/download_update_dialog.h"
#include "mainwindow/help_viewer.h"
#include "mainwindow/wheel_number_selection.h"
#include "workbench/editor_window.h"
#include "workbench/systemgame_monitor.h"

using corvane_test::shown_text;

namespace {

// The entries of the main window's menus that open a dialog which runs
// modally, and those that open a window beside the table.
const char *const modal_entries[] = {
    "actionOptionen", "action_T_Standard_Wie_oft", "action_T_Standard_Seit_wann_nicht",
    "action_T_Annoncen_Wie_oft", "action_T_Annoncen_Seit_wann_nicht", "actionH_ufigkeit", "actionFolgezahlen",
    "actionSerien", "action_C_Standard_Wie_oft_2", "action_C_Standard_Seit_wann_nicht_2", "actionKesselverteilung",
    "actionAktuell", "actionVerlauf", "actionMuster_Serien", "actionJahr", "actionLadedatei",
    "actionHistory_laden", "actionSystemspiel"};
const char *const window_entries[] = {"actionSpielerstatistik", "actionWurfweite", "actionSpieler_1",
                                      "actionHilfe"};
// Windows that other steps open: the editor, the number choices, the
// supershort counter and the update download.
const char *const built_windows[] = {"editor", "announcement number", "wheel number", "supershort counter",
                                     "update download"};

// The texts the toolkit gives its own buttons in the language installed.
QStringList toolkit_button_texts()
{
    QDialogButtonBox box(QDialogButtonBox::StandardButtons(0x07fff800));
    QStringList texts;
    for (QAbstractButton *button : box.buttons())
        texts << button->text().remove(QLatin1Char('&'));
    return texts;
}

} // namespace

// Regression: the German interface showed "Print", "Credit" and "None", the
// English one German questions. Every window is opened as the program opens
// it, in either language, and each text a user can read there must be one
// of that language: a text of the translation file (its source in German,
// its translation in English), a text of the toolkit's own buttons, or a
// number, a bet code or a name.
class tst_window_texts : public QObject
{
    Q_OBJECT

private:
    static void add_rows(const char *const *names, int count)
    {
        for (const char *language : {"de", "en"})
            for (int i = 0; i < count; ++i)
                QTest::addRow("%s %s", language, names[i]) << QString::fromLatin1(language)
                                                           << QString::fromLatin1(names[i]);
    }

    static void check(const QString &language, const QVector<shown_text> &texts)
    {
        const translation_table table(language == QLatin1String("de") ? translation_table::german
                                                                      : translation_table::english);
        QVERIFY(table.loaded());
        const QStringList toolkit = toolkit_button_texts();
        QVERIFY(!texts.isEmpty());
        QStringList foreign;
        for (const shown_text &shown : texts) {
            if (toolkit.contains(shown.text.trimmed()))
                continue;
            const QString words = table.foreign_words(shown.text);
            if (!words.isEmpty())
                foreign << shown.where + QStringLiteral(": \"") + shown.text + QStringLiteral("\" (") + words
                               + QLatin1Char(')');
        }
        QVERIFY2(foreign.isEmpty(), qPrintable(foreign.join(QLatin1Char('\n'))));
    }

    static void open_window(const QString &language)
    {
        corvane_test::reset_game_singletons(
            {language == QLatin1String("de") ? QStringLiteral("s_language=1") : QStringLiteral("s_language=2")});
    }

    // The windows hear of the language installed through posted events,
    // which the program's event loop delivers at once.
    static void settle()
    {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }

private slots:
    void cleanup()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void main_window_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("de") << "de";
        QTest::newRow("en") << "en";
    }
    void main_window()
    {
        QFETCH(QString, language);
        open_window(language);
        scripted_dialogs dialogs;
        test_main_window w;
        settle();
        check(language, corvane_test::visible_texts(&w) + corvane_test::asked_texts(dialogs));
    }

    void settings_file_box_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("damage");
        for (const char *language : {"de", "en"})
            for (const char *damage : {"too large", "no copy"})
                QTest::addRow("%s %s", language, damage) << QString::fromLatin1(language) << QString::fromLatin1(damage);
    }
    // Regression: the reasons in the box about a damaged settings file were
    // worded while the file was loaded, before the language was installed:
    // "Die Datei ist größer als 1 MiB", "(Meldung des Systems: ...)" in an
    // English box. A file too large is not read, so the language comes from
    // the system's; a damaged copy fails to be written on a full disk.
    void settings_file_box()
    {
        QFETCH(QString, language);
        QFETCH(QString, damage);
        const bool german = language == QLatin1String("de");
        corvane_test::reset_game_singletons();
        const QByteArray damaged = QByteArray("[option]\ns_scr_res_factor=0\ns_balkenzeit=0\ns_language=")
                                   + (german ? "1" : "2") + "\n[broken\n";
        const QLocale system;
        QLocale::setDefault(german ? system : QLocale(QLocale::English, QLocale::UnitedKingdom));
        scripted_dialogs dialogs;
        if (damage == QLatin1String("too large")) {
            CORVANE_SPARSE_FILE(QStringLiteral("corvane.ini"), setting::ini_size_limit + 1, damaged);
            test_main_window w;
            settle();
        } else {
            corvane_test::write_file(QStringLiteral("corvane.ini"), damaged);
            std::unique_ptr<corvane_test::file_size_limit> limited =
                std::make_unique<corvane_test::file_size_limit>(damaged.size() - 1);
            test_main_window w;
            limited.reset();
            settle();
        }
        QLocale::setDefault(system);
        QCOMPARE(dialogs.messages.size(), 1);
        // Paths and the system's own words are no text to translate.
        QVector<shown_text> texts = corvane_test::asked_texts(dialogs);
        for (shown_text &shown : texts)
            shown.text.remove(QRegularExpression(QStringLiteral("\\./corvane\\.ini[.\\w-]*")))
                .remove(QString::fromLocal8Bit(std::strerror(EFBIG)));
        check(language, texts);
        for (const QString &left : QDir().entryList({QStringLiteral("corvane.ini*")}, QDir::Files))
            QFile::remove(left);
    }

    void menu_dialogs_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("entry");
        add_rows(modal_entries, int(std::size(modal_entries)));
    }
    void menu_dialogs()
    {
        QFETCH(QString, language);
        QFETCH(QString, entry);
        open_window(language);
        scripted_dialogs dialogs;
        test_main_window w;
        settle();
        QVector<shown_text> texts;
        w.while_open = [&texts](QDialog *dialog) {
            texts = corvane_test::visible_texts(dialog);
            return int(QDialog::Rejected);
        };
        QAction *action = corvane_test::find<QAction>(&w, entry);
        QVERIFY(action->isEnabled());
        action->trigger();
        QCOMPARE(w.runs, 1);
        check(language, texts + corvane_test::asked_texts(dialogs));
    }

    void windows_beside_the_table_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("entry");
        add_rows(window_entries, int(std::size(window_entries)));
    }
    void windows_beside_the_table()
    {
        QFETCH(QString, language);
        QFETCH(QString, entry);
        open_window(language);
        scripted_dialogs dialogs;
        test_main_window w;
        settle();
        corvane_test::find<QAction>(&w, entry)->trigger();
        settle();
        QWidget *window = entry == QLatin1String("actionSpielerstatistik") ? w.player_chart_window()
                          : entry == QLatin1String("actionWurfweite")      ? w.throwwidth_chart_window()
                          : entry == QLatin1String("actionSpieler_1")      ? static_cast<QWidget *>(w.monitor(0))
                                                                           : w.help_window();
        QVERIFY(window);
        check(language, corvane_test::visible_texts(window) + corvane_test::asked_texts(dialogs));
        window->close();
    }

    void other_windows_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("entry");
        add_rows(built_windows, int(std::size(built_windows)));
    }
    void other_windows()
    {
        QFETCH(QString, language);
        QFETCH(QString, entry);
        open_window(language);
        scripted_dialogs dialogs;
        test_main_window w;   // installs the language
        settle();
        std::unique_ptr<QWidget> window;
        if (entry == QLatin1String("editor")) {
            dialogs.file_answers.enqueue(QStringLiteral("1.s"));
            window = std::make_unique<editor_window>(general_player::SP1, 4, nullptr, 0);
        } else if (entry == QLatin1String("announcement number")) {
            window = std::make_unique<Dialog_Select_Number>(nullptr);
        } else if (entry == QLatin1String("wheel number")) {
            window = std::make_unique<wheel_number_selection>(nullptr);
        } else if (entry == QLatin1String("supershort counter")) {
            window = std::make_unique<dialog_supershort_game_counter>(nullptr);
        } else {
            window = std::make_unique<download_update_dialog>(QStringLiteral("4.3.0"));
        }
        check(language, corvane_test::visible_texts(window.get()) + corvane_test::asked_texts(dialogs));
    }
};

CORVANE_TEST_MAIN(tst_window_texts)
#include "tst_window_texts.moc"
