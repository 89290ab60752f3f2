/*
 * Checks that the main window's language switch installs and removes translations for both the
 * program's menus and the toolkit's own texts, that a language stored in corvane.ini is applied
 * when the window starts, and that the table picture, the dialog scale and the date fields follow
 * the stored settings and the language shown. Several tests change the default locale, so cleanup
 * puts it back to German (Germany) for the next one. Data rows pair a setting value with a system
 * locale and the texts expected, and the test reads those texts back from the widgets.
 */
#include <QAction>
#include <QDate>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLocale>
#include <QMenuBar>
#include <QPixmapCache>
#include <QPushButton>
#include <QSettings>

#include "app/dialog_layout_control.h"
#include "app/options.h"
#include "app/setting.h"
#include "common/test_main.h"
#include "coups/history_dialog.h"
#include "game/table_geometry.h"
#include "mainwindow/mainwindow.h"

namespace {

// The first menu's title tells which translation is in place; at(0) needs the menu bar to hold at
// least one menu.
QString first_menu(const MainWindow &window)
{
    return window.menuBar()->actions().at(0)->text();
}

// The toolkit's own texts come from its German translation.
QString toolkit_cancel_text()
{
    // A new box is built on each call, so its button text comes from whichever translator is
    // installed at that moment.
    QDialogButtonBox box(QDialogButtonBox::Cancel);
    return box.button(QDialogButtonBox::Cancel)->text();
}

QImage image_of(const QPixmap &picture)
{
    // Both overloads bring a picture to one format, so QCOMPARE compares pixels rather than
    // failing only because the formats differ.
    return picture.toImage().convertToFormat(QImage::Format_ARGB32);
}

QImage image_of(const QString &resource)
{
    return QImage(resource).convertToFormat(QImage::Format_ARGB32);
}

} // namespace

class tst_game_language : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // A settings file written by an earlier test, such as a stored language or table form,
        // would otherwise be read by the next window.
        QFile::remove(QStringLiteral("corvane.ini"));
    }

    void cleanup()
    {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }

    void translation_follows_the_language_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("cancel");
        const QLocale german(QLocale::German, QLocale::Germany);
        const QLocale english(QLocale::English, QLocale::UnitedStates);
        // Language 1 is German, 2 is English and 0 follows the locale. Each forced row gets the
        // opposite locale, so a right answer cannot come from the locale; for example, row
        // "German" expects "Spiel" under an American locale.
        QTest::newRow("German") << 1 << english << "Spiel" << "Abbrechen";
        QTest::newRow("English") << 2 << german << "Game" << "Cancel";
        QTest::newRow("auto, German locale") << 0 << german << "Spiel" << "Abbrechen";
        QTest::newRow("auto, other locale") << 0 << english << "Game" << "Cancel";
    }
    void translation_follows_the_language()
    {
        QFETCH(int, language);
        QFETCH(QLocale, locale);
        QFETCH(QString, menu);
        QFETCH(QString, cancel);
        MainWindow window;
        // The locale is set after the window is built and before the switch, so the auto rows show
        // that the language is resolved from the default locale when set_game_language runs.
        QLocale::setDefault(locale);
        window.set_game_language(general_setting::setting_language(language));
        // Installing a translator posts LanguageChange events; they must be delivered before the
        // retranslated texts can be read.
        QCoreApplication::processEvents();
        QCOMPARE(first_menu(window), menu);
        QCOMPARE(toolkit_cancel_text(), cancel);
        // The title is the same in every language.
        QCOMPARE(window.windowTitle(), QStringLiteral("Corvane"));
        // The switch never touches the stored setting.
        QCOMPARE(Singleton<setting>::instance()->get_language(), general_setting::LANG_AUTO);
    }

    void switching_back_removes_the_other_translation()
    {
        MainWindow window;
        // Going English then German must show "Spiel" again, which only holds if the English
        // translator is removed rather than left underneath the German one.
        window.set_game_language(general_setting::LANG_ENGLISCH);
        window.set_game_language(general_setting::LANG_DEUTSCH);
        QCoreApplication::processEvents();
        QCOMPARE(first_menu(window), QStringLiteral("Spiel"));
        window.set_game_language(general_setting::setting_language(7));
        QCoreApplication::processEvents();
        QCOMPARE(first_menu(window), QStringLiteral("Spiel"));
        QCOMPARE(toolkit_cancel_text(), QStringLiteral("Cancel"));
    }

    void stored_language_is_installed_when_settings_are_applied()
    {
        {
            // The scope ends before the window is built, so QSettings has written the value to
            // disk by the time the window reads it; 2 stores English.
            QSettings ini(QStringLiteral("corvane.ini"), QSettings::IniFormat);
            ini.setValue(QStringLiteral("option/s_language"), 2);
        }
        MainWindow window;
        QCoreApplication::processEvents();
        QCOMPARE(first_menu(window), QStringLiteral("Game"));
    }

    // The table shows the picture of the stored language and table form from
    // the start, whatever the window guessed to read ahead; afterwards every
    // table picture reads as itself.
    void table_picture_follows_the_stored_settings_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("table_form");
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<bool>("english");
        const QLocale german(QLocale::German, QLocale::Germany);
        const QLocale english(QLocale::English, QLocale::UnitedStates);
        // The language column is as above and table form 0 is the French table, 1 the American
        // one; english is the picture variant expected. Each row again pairs the stored language
        // with the opposite locale.
        QTest::newRow("German, French") << 1 << 0 << english << false;
        QTest::newRow("English, French") << 2 << 0 << german << true;
        QTest::newRow("auto, other locale, American") << 0 << 1 << english << true;
        QTest::newRow("auto, German locale, American") << 0 << 1 << german << false;
    }
    void table_picture_follows_the_stored_settings()
    {
        QFETCH(int, language);
        QFETCH(int, table_form);
        QFETCH(QLocale, locale);
        QFETCH(bool, english);
        {
            QSettings ini(QStringLiteral("corvane.ini"), QSettings::IniFormat);
            ini.setValue(QStringLiteral("option/s_language"), language);
            ini.setValue(QStringLiteral("option/s_table_form"), table_form);
        }
        QLocale::setDefault(locale);
        // An earlier row may have left a picture of the other language or form cached, which could
        // be shown instead of the one loaded.
        QPixmapCache::clear();
        {
            // The window is destroyed at the end of this block, before the pictures are read back
            // on their own.
            MainWindow window;
            const auto *table = window.findChild<QLabel *>(QStringLiteral("LA_Table"));
            QVERIFY(table);
            // At the scale the settings name, which depends on the screen.
            const QPixmap shown = table->pixmap(Qt::ReturnByValue);
            // The resource is scaled to the shown size, since the shown scale depends on the
            // screen.
            const QPixmap picture(QLatin1String(table_geometry::table_picture(table_form, english)));
            QCOMPARE(image_of(shown),
                     image_of(picture.scaled(shown.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
        }
        // QPixmap(path) goes through QPixmapCache while QImage reads the file itself, so a
        // mismatch means that some other picture, such as a scaled one, is held in the cache under
        // that path.
        for (const int form : {table_geometry::french_table, table_geometry::american_table}) {
            for (const bool in_english : {false, true}) {
                const QString picture = QLatin1String(table_geometry::table_picture(form, in_english));
                QCOMPARE(image_of(QPixmap(picture)), image_of(picture));
            }
        }
    }

    void scale_fraction_reaches_the_dialogs()
    {
        MainWindow window;
        // The factor is stored in tenths: 3 gives 0.3 and 0 gives 0.0. It reaches
        // dialog_layout_control only when initializes_base_parameter runs again.
        Singleton<setting>::instance()->set_scr_res_factor(3);
        window.initializes_base_parameter();
        QCOMPARE(dialog_layout_control::scale_factor, 0.3);
        Singleton<setting>::instance()->set_scr_res_factor(0);
        window.initializes_base_parameter();
        QCOMPARE(dialog_layout_control::scale_factor, 0.0);
    }

    void date_fields_follow_the_language_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QLocale>("system");
        QTest::addColumn<QString>("history");    // 1 January 2017
        QTest::addColumn<QString>("options");    // 31 December 2016
        QTest::addColumn<QString>("switched");   // the options' date once the other language is applied
        const QLocale german(QLocale::German, QLocale::Germany);
        const QLocale american(QLocale::English, QLocale::UnitedStates);
        const QLocale british(QLocale::English, QLocale::UnitedKingdom);
        // A forced language uses its own short form whatever the system, while auto uses the
        // system's forms. For example, the British row shows "31/12/2016", and switching to German
        // gives "31.12.16".
        QTest::newRow("German, system of no language") << 1 << QLocale::c() << "01.01.17" << "31.12.16" << "12/31/16";
        QTest::newRow("German, English system") << 1 << american << "01.01.17" << "31.12.16" << "12/31/16";
        QTest::newRow("English, German system") << 2 << german << "1/1/17" << "12/31/16" << "31.12.16";
        QTest::newRow("auto, British system") << 0 << british << "01/01/2017" << "31/12/2016" << "31.12.16";
        QTest::newRow("auto, German system") << 0 << german << "01.01.17" << "31.12.16" << "12/31/16";
    }

    // Regression: the date fields of the history dialog and of the options
    // took the system's forms and month names ("1 Jan 2017" in the German
    // interface). They follow the language shown, in the system's own forms
    // where the system speaks it, also when it changes while a dialog is open.
    void date_fields_follow_the_language()
    {
        QFETCH(int, language);
        QFETCH(QLocale, system);
        QFETCH(QString, history);
        QFETCH(QString, options);
        QFETCH(QString, switched);
        QLocale::setDefault(system);
        MainWindow window;
        // Only the options' date is set here; the history field's expected text is 1 January 2017.
        Singleton<setting>::instance()->set_history_fix_date(QDate(2016, 12, 31));
        window.set_game_language(general_setting::setting_language(language));
        QCoreApplication::processEvents();
        // Both dialogs are built after the language is applied, so they show that they read it
        // when they are created.
        const history_dialog history_window(nullptr);
        QCOMPARE(corvane_test::find<QDateEdit>(&history_window, QStringLiteral("DE_fix_date"))->text(), history);
        const Options options_window(nullptr);
        const auto *since = corvane_test::find<QDateEdit>(&options_window, QStringLiteral("DE_load_history_since_date"));
        QCOMPARE(since->text(), options);

        // The auto rows name no language, so the dot of the German form in the expected history
        // text tells which language is shown, and the test switches to the other one while the
        // options dialog stays open.
        const bool german_shown = history.contains(QLatin1Char('.'));
        window.set_game_language(german_shown ? general_setting::LANG_ENGLISCH : general_setting::LANG_DEUTSCH);
        QCoreApplication::processEvents();
        QCOMPARE(since->text(), switched);
        // The switch changes only how the date is written, not the date held.
        QCOMPARE(since->date(), QDate(2016, 12, 31));
    }

    void options_entry_is_enabled()
    {
        MainWindow window;
        auto *options = window.findChild<QAction *>(QStringLiteral("actionOptionen"));
        QVERIFY(options);
        QVERIFY(options->isEnabled());
        // The Options entry must be usable and must keep its F3 shortcut.
        QCOMPARE(options->shortcut(), QKeySequence(Qt::Key_F3));
    }
};

CORVANE_TEST_MAIN(tst_game_language)
#include "tst_game_language.moc"
