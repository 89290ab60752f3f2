#include <QAction>
#include <QDialogButtonBox>
#include <QFile>
#include <QLocale>
#include <QMenuBar>
#include <QPushButton>
#include <QSettings>

#include "app/dialog_layout_control.h"
#include "app/setting.h"
#include "common/test_main.h"
#include "mainwindow/mainwindow.h"

namespace {

QString first_menu(const MainWindow &window)
{
    return window.menuBar()->actions().at(0)->text();
}

// The toolkit's own texts come from its German translation.
QString toolkit_cancel_text()
{
    QDialogButtonBox box(QDialogButtonBox::Cancel);
    return box.button(QDialogButtonBox::Cancel)->text();
}

} // namespace

class tst_game_language : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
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
        QLocale::setDefault(locale);
        window.set_game_language(general_setting::setting_language(language));
        QCoreApplication::processEvents();
        QCOMPARE(first_menu(window), menu);
        QCOMPARE(toolkit_cancel_text(), cancel);
        QCOMPARE(window.windowTitle(), QStringLiteral("Corvane"));
        // The switch never touches the stored setting.
        QCOMPARE(Singleton<setting>::instance()->get_language(), general_setting::LANG_AUTO);
    }

    void switching_back_removes_the_other_translation()
    {
        MainWindow window;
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
            QSettings ini(QStringLiteral("corvane.ini"), QSettings::IniFormat);
            ini.setValue(QStringLiteral("option/s_language"), 2);
        }
        MainWindow window;
        QCoreApplication::processEvents();
        QCOMPARE(first_menu(window), QStringLiteral("Game"));
    }

    void scale_fraction_reaches_the_dialogs()
    {
        MainWindow window;
        Singleton<setting>::instance()->set_scr_res_factor(3);
        window.initializes_base_parameter();
        QCOMPARE(dialog_layout_control::scale_factor, 0.3);
        Singleton<setting>::instance()->set_scr_res_factor(0);
        window.initializes_base_parameter();
        QCOMPARE(dialog_layout_control::scale_factor, 0.0);
    }

    void options_entry_is_enabled()
    {
        MainWindow window;
        auto *options = window.findChild<QAction *>(QStringLiteral("actionOptionen"));
        QVERIFY(options);
        QVERIFY(options->isEnabled());
        QCOMPARE(options->shortcut(), QKeySequence(Qt::Key_F3));
    }
};

CORVANE_TEST_MAIN(tst_game_language)
#include "tst_game_language.moc"
