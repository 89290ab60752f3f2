#include <QDir>
#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include <cerrno>
#include <cstring>
#include <unistd.h>

#include "app/setting.h"
#include "common/english_translation.h"
#include "common/file_size_limit.h"
#include "common/named_pipe.h"
#include "common/restricted_system.h"
#include "common/temporary_folder_moved.h"
#include "common/sparse_file.h"
#include "common/scripted_dialogs.h"
#include "common/small_file_system.h"
#include "common/test_main.h"
#include "common/translation_table.h"

namespace {

void write_ini(const QByteArray &body)
{
    QFile f(QStringLiteral("corvane.ini"));
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(body);
}

using getter = std::function<double(const setting &)>;

getter getter_for(const QString &key)
{
    static const QHash<QString, getter> getters = {
        {"s_balkenzeit", [](const setting &s) { return s.get_balkenzeit(); }},
        {"s_language", [](const setting &s) { return int(s.get_language()); }},
        {"s_language_term", [](const setting &s) { return s.get_language_term(); }},
        {"s_setzart", [](const setting &s) { return s.get_setzart(); }},
        {"s_table_form", [](const setting &s) { return s.get_table_form(); }},
        {"s_load_history_stat_type_index", [](const setting &s) { return s.get_load_history_stat_type_index(); }},
        {"s_scr_res_factor", [](const setting &s) { return s.get_scr_res_factor(); }},
        {"scale", [](const setting &s) { return s.get_scr_res_scale(); }},
        {"s_jeton_to_win", [](const setting &s) { return s.get_jeton_to_win() ? 1 : 0; }},
        {"s_activation_coldhot_display", [](const setting &s) { return s.get_activation_coldhot_display(); }},
        {"s_setzart_real_size", [](const setting &s) { return s.get_setzart_real_size(); }},
        {"s_history_days_count", [](const setting &s) { return s.get_history_days_count(); }},
        // The date's day number, -1 for no date.
        {"s_history_fix_date", [](const setting &s) {
             return s.get_history_fix_date().isValid() ? double(s.get_history_fix_date().toJulianDay()) : -1.0;
         }},
    };
    return getters.value(key);
}

QStringList files_beside_the_settings()
{
    return QDir().entryList({QStringLiteral("corvane.ini*")}, QDir::AllEntries | QDir::System | QDir::Hidden);
}

} // namespace

class tst_setting : public QObject
{
    Q_OBJECT

private slots:
    // A case that failed may have left damaged copies, links or pipes.
    void init()
    {
        for (const QString &left : files_beside_the_settings())
            QFile::remove(left);
    }

    void missing_file_gives_defaults_and_writes_only_chip_styles()
    {
        setting s;
        QSignalSpy loaded(&s, &setting::ini_parameter_changend);
        s.load_ini();
        QCOMPARE(loaded.count(), 1);
        QCOMPARE(s.get_balkenzeit(), 60000);
        QCOMPARE(s.get_language(), general_setting::LANG_AUTO);
        QCOMPARE(s.get_start_jetons(), 2000);
        QCOMPARE(s.get_setzart_real_size(), 2);
        QCOMPARE(s.get_jeton_to_win(), true);
        QCOMPARE(s.get_pr_landscape(), true);
        QCOMPARE(s.get_year_statistic(), true);
        QCOMPARE(s.get_history_fix_date(), QDate(2000, 1, 1));
        QCOMPARE(s.get_editor_font_size(), QStringLiteral("8"));
        QCOMPARE(s.get_zero_handling(), true);
        QCOMPARE(s.get_activation_coldhot_display(), 30);
        QCOMPARE(s.get_no_throw_direction_change_on_handchange(), true);
        QCOMPARE(s.get_user_jeton_style(3), 0);
        // The offscreen desktop is 800 x 600: the smallest level.
        QCOMPARE(s.get_scr_res_factor(), 3);
        QCOMPARE(s.get_scr_res_scale(), 0.3);

        QSettings written(QStringLiteral("corvane.ini"), QSettings::IniFormat);
        QCOMPARE(written.childGroups(), QStringList{QStringLiteral("option")});
        written.beginGroup(QStringLiteral("option"));
        QCOMPARE(written.childKeys(), QStringList{QStringLiteral("s_user_jeton_style")});
        QCOMPARE(written.value(QStringLiteral("s_user_jeton_style")).toString(), QStringLiteral("0,0,0,0"));
    }

    void load_rules_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("read_with");
        QTest::addColumn<double>("expected");

        QTest::newRow("language 7 is English") << "s_language" << "7" << "s_language" << 2.0;
        QTest::newRow("language 1 stays German") << "s_language" << "1" << "s_language" << 1.0;
        QTest::newRow("language -1 is English") << "s_language" << "-1" << "s_language" << 2.0;
        QTest::newRow("setzart 2 is pieces") << "s_setzart" << "2" << "s_setzart" << 0.0;
        QTest::newRow("setzart 1 is money") << "s_setzart" << "1" << "s_setzart" << 1.0;
        QTest::newRow("table form 2 is French") << "s_table_form" << "2" << "s_table_form" << 0.0;
        QTest::newRow("table form 1 is American") << "s_table_form" << "1" << "s_table_form" << 1.0;
        QTest::newRow("language term 5 is English") << "s_language_term" << "5" << "s_language_term" << 1.0;
        QTest::newRow("history selection 4 is 0") << "s_load_history_stat_type_index" << "4"
                                                  << "s_load_history_stat_type_index" << 0.0;
        QTest::newRow("history selection 3 stays") << "s_load_history_stat_type_index" << "3"
                                                   << "s_load_history_stat_type_index" << 3.0;
        QTest::newRow("scale level 0 fraction") << "s_scr_res_factor" << "0" << "scale" << 0.0;
        QTest::newRow("scale level 2 fraction") << "s_scr_res_factor" << "2" << "scale" << 0.2;
        QTest::newRow("scale level 1") << "s_scr_res_factor" << "1" << "s_scr_res_factor" << 1.0;
        // Out-of-range levels are computed from the 800 x 600 desktop like -1.
        QTest::newRow("scale level 10 is computed") << "s_scr_res_factor" << "10" << "s_scr_res_factor" << 3.0;
        QTest::newRow("scale level -5 is computed") << "s_scr_res_factor" << "-5" << "s_scr_res_factor" << 3.0;
        QTest::newRow("scale level -1 is computed") << "s_scr_res_factor" << "-1" << "scale" << 0.3;
        QTest::newRow("betting time not a number") << "s_balkenzeit" << "abc" << "s_balkenzeit" << 0.0;
        QTest::newRow("betting time kept") << "s_balkenzeit" << "15000" << "s_balkenzeit" << 15000.0;
        QTest::newRow("bool false text") << "s_jeton_to_win" << "false" << "s_jeton_to_win" << 0.0;
        // Regression: a chip of value 0 or less made bets free or raised the credit.
        QTest::newRow("chip value 0 is the default") << "s_setzart_real_size" << "0" << "s_setzart_real_size" << 2.0;
        QTest::newRow("chip value -5 is the default") << "s_setzart_real_size" << "-5" << "s_setzart_real_size" << 2.0;
        QTest::newRow("chip value 1 stays") << "s_setzart_real_size" << "1" << "s_setzart_real_size" << 1.0;
        QTest::newRow("chip value 50 stays") << "s_setzart_real_size" << "50" << "s_setzart_real_size" << 50.0;
        // Regression: the most negative count was negated when the start-up
        // load counted the days back.
        QTest::newRow("history days most negative") << "s_history_days_count" << "-2147483648"
                                                    << "s_history_days_count" << 0.0;
        QTest::newRow("history days 1000") << "s_history_days_count" << "1000" << "s_history_days_count" << 365.0;
        QTest::newRow("history days 30 stays") << "s_history_days_count" << "30" << "s_history_days_count" << 30.0;
        QTest::newRow("fix date as text") << "s_history_fix_date" << "2024-02-29" << "s_history_fix_date"
                                          << double(QDate(2024, 2, 29).toJulianDay());
        QTest::newRow("fix date stored by the program") << "s_history_fix_date" << "@Variant(\\0\\0\\0\\xe\\0%\\x8a\\xd6)"
                                                        << "s_history_fix_date" << double(0x258ad6);
        // Found by fuzzing: a damaged stored date and time gave day 0, which
        // the toolkit stores as no date, so the next start read another date.
        QTest::newRow("fix date of day 0 is none") << "s_history_fix_date" << "@DateTime(\\0\\0\\0\\x10)"
                                                   << "s_history_fix_date" << -1.0;
        QTest::newRow("fix date past the stored day numbers is none")
            << "s_history_fix_date" << "@DateTime(\\0\\0\\0\\x10\\0\\0\\0\\0\\x1\\0\\0\\0\\0)"
            << "s_history_fix_date" << -1.0;
        QTest::newRow("int key without rule keeps any value") << "s_activation_coldhot_display" << "-7"
                                                              << "s_activation_coldhot_display" << -7.0;
    }

    void load_rules()
    {
        QFETCH(QString, key);
        QFETCH(QString, stored);
        QFETCH(QString, read_with);
        QFETCH(double, expected);
        write_ini("[option]\n" + key.toLatin1() + '=' + stored.toLatin1() + '\n');
        setting s;
        s.load_ini();
        QVERIFY(!s.load_found_damaged_file());
        QCOMPARE(getter_for(read_with)(s), expected);
    }

    void update_settings_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QString>("base_url");
        QTest::addColumn<QString>("public_key");
        QTest::newRow("missing") << QByteArray() << "https://www.corvane.example" << "";
        QTest::newRow("own server") << QByteArray("s_update_base_url=https://updates.example.org/corvane\n"
                                                  "s_update_public_key=q83vEjRWeJA=")
                                    << "https://updates.example.org/corvane" << "q83vEjRWeJA=";
        QTest::newRow("blanks around") << QByteArray("s_update_base_url=\"  https://a.example  \"\n"
                                                     "s_update_public_key=\" abc= \"")
                                       << "https://a.example" << "abc=";
        QTest::newRow("empty address is the default") << QByteArray("s_update_base_url=") << "https://www.corvane.example"
                                                      << "";
        // Unquoted, the INI reader hands back a list.
        QTest::newRow("comma in the address") << QByteArray("s_update_base_url=https://a.example/x,y")
                                              << "https://a.example/x,y" << "";
    }

    void update_settings()
    {
        QFETCH(QByteArray, stored);
        QFETCH(QString, base_url);
        QFETCH(QString, public_key);
        if (!stored.isEmpty())
            write_ini("[option]\n" + stored + '\n');
        setting s;
        s.load_ini();
        QCOMPARE(s.get_update_base_url(), base_url);
        QCOMPARE(s.get_update_public_key(), public_key);
    }

    void default_scale_level_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("level");
        QTest::newRow("1366x768") << 1366 << 768 << 2;
        QTest::newRow("narrow 1187") << 1187 << 1200 << 3;
        QTest::newRow("low 699") << 1920 << 699 << 3;
        QTest::newRow("1920x1080") << 1920 << 1080 << 0;
        QTest::newRow("1485x862 unscaled") << 1485 << 862 << 0;
        QTest::newRow("1484x900 level 1") << 1484 << 900 << 1;
        QTest::newRow("1337x781 level 1") << 1337 << 781 << 1;
        QTest::newRow("1336x900 level 2") << 1336 << 900 << 2;
        QTest::newRow("1400x780 level 2") << 1400 << 780 << 2;
        QTest::newRow("1188x700 level 2") << 1188 << 700 << 2;
    }

    void default_scale_level()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, level);
        QCOMPARE(setting::default_scr_res_factor_for(width, height), level);
    }

    void computed_level_is_saved()
    {
        write_ini("[option]\ns_scr_res_factor=-1\n");
        setting s;
        s.load_ini();
        s.save_ini();
        QSettings written(QStringLiteral("corvane.ini"), QSettings::IniFormat);
        QCOMPARE(written.value(QStringLiteral("option/s_scr_res_factor")).toInt(), 3);
    }

    void chip_styles_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QList<int>>("styles");
        QTest::addColumn<QString>("written_back");
        QTest::newRow("quoted four") << QByteArray("\"1,2,3,4\"") << QList<int>{1, 2, 3, 4} << "1,2,3,4";
        // Unquoted, the INI reader hands back a list instead of a text.
        QTest::newRow("unquoted list") << QByteArray("1,2,3,4") << QList<int>{1, 2, 3, 4} << "1,2,3,4";
        QTest::newRow("two entries padded") << QByteArray("\"4,5\"") << QList<int>{4, 5, 0, 0} << "4,5,0,0";
        QTest::newRow("single entry padded") << QByteArray("2") << QList<int>{2, 0, 0, 0} << "2,0,0,0";
        QTest::newRow("empty and garbage") << QByteArray("\",x,3\"") << QList<int>{0, 0, 3, 0} << ",x,3,0";
    }

    void chip_styles()
    {
        QFETCH(QByteArray, stored);
        QFETCH(QList<int>, styles);
        QFETCH(QString, written_back);
        write_ini("[option]\ns_user_jeton_style=" + stored + '\n');
        setting s;
        s.load_ini();
        for (int p = 0; p < 4; ++p)
            QCOMPARE(s.get_user_jeton_style(p), styles.at(p));
        QCOMPARE(s.get_user_jeton_style(4), 0);
        QCOMPARE(s.get_user_jeton_style(-1), 0);
        QSettings written(QStringLiteral("corvane.ini"), QSettings::IniFormat);
        QCOMPARE(written.value(QStringLiteral("option/s_user_jeton_style")).toString(), written_back);
    }

    // Regression: an unquoted path with a comma came back from the INI reader
    // as a list and was read, then saved, as an empty text.
    void hand_written_texts_with_commas_are_kept()
    {
        write_ini("[option]\ns_user_sys_file_2=./sysin/a,b.syf\ns_user_out_file_1=x, y.out\n");
        setting s;
        s.load_ini();
        QCOMPARE(s.get_user_sys_file(1), QStringLiteral("./sysin/a,b.syf"));
        QCOMPARE(s.get_user_out_file(0), QStringLiteral("x,y.out"));
    }

    void changed_chip_style_is_saved()
    {
        write_ini("[option]\ns_user_jeton_style=\"1,2,3,4\"\n");
        setting s;
        s.load_ini();
        QCOMPARE(s.get_user_jeton_style(1), 2);
        s.set_user_jeton_style(3, 5);
        s.set_user_jeton_style(4, 9);   // no such player: no effect
        s.save_ini();
        QSettings written(QStringLiteral("corvane.ini"), QSettings::IniFormat);
        QCOMPARE(written.value(QStringLiteral("option/s_user_jeton_style")).toString(), QStringLiteral("1,2,3,5"));
    }

    void save_then_load_gives_every_value_back()
    {
        QFont font(QStringLiteral("DejaVu Sans Mono"), 11);
        font.setBold(true);
        {
            setting s;
            s.load_ini();
            s.set_balkenzeit(12345);
            s.set_language(general_setting::LANG_ENGLISCH);
            s.set_language_term(1);
            s.set_start_jetons(777);
            s.set_setzart(1);
            s.set_setzart_real_size(5);
            s.set_wheel_disabled(true);
            s.set_su_shortthrow_activ(true);
            s.set_jeton_to_win(false);
            s.set_tip_def_index(2);
            s.set_table_form(1);
            s.set_pr_color(true);
            s.set_pr_landscape(false);
            s.set_hand_change_sign_index(1);
            s.set_scr_res_factor(1);
            s.set_year_statistic(false);
            s.set_use_history_text_files(false);
            s.set_use_history_throws_startup(true);
            s.set_load_history_stat_type_index(2);
            s.set_history_days_count(14);
            s.set_history_year_index(3);
            s.set_history_fix_date(QDate(2024, 2, 29));
            s.set_add_lofil_throw_to_year_stat(true);
            s.set_single_color_timebar(true);
            s.set_editor_font(font);
            s.set_editor_font_size(QStringLiteral("11"));
            for (int p = 0; p < 4; ++p) {
                s.set_user_sys_file(QStringLiteral("./sysin/ä%1.syf").arg(p), p);
                s.set_user_out_file(QStringLiteral("./sysout/p%1.out").arg(p), p);
                s.set_user_jeton_style(p, 4 - p);
            }
            s.set_zero_handling(false);
            s.set_auto_update_check(false);
            s.set_classic_dolly(true);
            s.set_activation_coldhot_display(55);
            s.set_no_throw_direction_change_on_handchange(false);
            s.set_update_base_url(QStringLiteral("https://updates.example.org/ä"));
            s.set_update_public_key(QStringLiteral("q83vEjRWeJA="));
            s.save_ini();
            QVERIFY(!s.last_save_failed());
        }
        setting s;
        s.load_ini();
        QCOMPARE(s.get_balkenzeit(), 12345);
        QCOMPARE(s.get_language(), general_setting::LANG_ENGLISCH);
        QCOMPARE(s.get_language_term(), 1);
        QCOMPARE(s.get_start_jetons(), 777);
        QCOMPARE(s.get_setzart(), 1);
        QCOMPARE(s.get_setzart_real_size(), 5);
        QCOMPARE(s.get_wheel_disabled(), true);
        QCOMPARE(s.get_su_shortthrow_activ(), true);
        QCOMPARE(s.get_jeton_to_win(), false);
        QCOMPARE(s.get_tip_def_index(), 2);
        QCOMPARE(s.get_table_form(), 1);
        QCOMPARE(s.get_pr_color(), true);
        QCOMPARE(s.get_pr_landscape(), false);
        QCOMPARE(s.get_hand_change_sign_index(), 1);
        QCOMPARE(s.get_scr_res_factor(), 1);
        QCOMPARE(s.get_scr_res_scale(), 0.1);
        QCOMPARE(s.get_year_statistic(), false);
        QCOMPARE(s.get_use_history_text_files(), false);
        QCOMPARE(s.get_use_history_throws_startup(), true);
        QCOMPARE(s.get_load_history_stat_type_index(), 2);
        QCOMPARE(s.get_history_days_count(), 14);
        QCOMPARE(s.get_history_year_index(), 3);
        QCOMPARE(s.get_history_fix_date(), QDate(2024, 2, 29));
        QCOMPARE(s.get_add_lofil_throw_to_year_stat(), true);
        QCOMPARE(s.get_single_color_timebar(), true);
        QCOMPARE(s.get_editor_font(), font);
        QCOMPARE(s.get_editor_font_size(), QStringLiteral("11"));
        for (int p = 0; p < 4; ++p) {
            QCOMPARE(s.get_user_sys_file(p), QStringLiteral("./sysin/ä%1.syf").arg(p));
            QCOMPARE(s.get_user_out_file(p), QStringLiteral("./sysout/p%1.out").arg(p));
            QCOMPARE(s.get_user_jeton_style(p), 4 - p);
        }
        QCOMPARE(s.get_user_sys_file(4), QString());
        QCOMPARE(s.get_zero_handling(), false);
        QCOMPARE(s.get_auto_update_check(), false);
        QCOMPARE(s.get_classic_dolly(), true);
        QCOMPARE(s.get_activation_coldhot_display(), 55);
        QCOMPARE(s.get_no_throw_direction_change_on_handchange(), false);
        QCOMPARE(s.get_update_base_url(), QStringLiteral("https://updates.example.org/ä"));
        QCOMPARE(s.get_update_public_key(), QStringLiteral("q83vEjRWeJA="));
    }

    void hand_written_font_text_or_garbage()
    {
        write_ini("[option]\ns_editor_font=\"Courier New,12,-1,5,50,0,0,0,0,0\"\n");
        setting s;
        s.load_ini();
        QCOMPARE(s.get_editor_font().family(), QStringLiteral("Courier New"));
        QCOMPARE(s.get_editor_font().pointSize(), 12);
        {
            QSettings other_type(QStringLiteral("corvane.ini"), QSettings::IniFormat);
            other_type.setValue(QStringLiteral("option/s_editor_font"), QDate(2020, 5, 1));
        }
        s.load_ini();
        QCOMPARE(s.get_editor_font(), QFont());
    }

    void hand_written_font_reads_back_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("read");
        QTest::newRow("oblique") << QByteArray("DejaVu Sans,10,-1,5,50,2,0,0,0,0") << "DejaVu Sans,10,-1,5,50,2,0,0,0,0";
        // Found by fuzzing: the style -1 read as a fourth style, which the
        // stored form wrote back as italic.
        QTest::newRow("style -1") << QByteArray("Dej0,-1,5,50,0,-1,5,50,0,0d") << QFont().toString();
        QTest::newRow("style 3") << QByteArray("DejaVu Sans,10,-1,5,50,3,0,0,0,0") << QFont().toString();
    }

    // A hand-written font is read as a font only where a save gives it back.
    void hand_written_font_reads_back()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, read);
        write_ini("[option]\ns_editor_font=\"" + text + "\"\n");
        setting s;
        s.load_ini();
        QCOMPARE(s.get_editor_font().toString(), read);
        s.save_ini();
        QVERIFY(!s.last_save_failed());
        setting reloaded;
        reloaded.load_ini();
        QCOMPARE(reloaded.get_editor_font().toString(), read);
    }

    // A damaged file must not be silently rewritten: its bytes are kept.
    void damaged_file_is_kept_before_it_is_rewritten()
    {
        const QByteArray damaged("[option]\ns_balkenzeit=2000\nthis line is no setting\n[broken\ns_start_jetons=50\n");
        write_ini(damaged);
        setting s;
        s.load_ini();
        QVERIFY(s.load_found_damaged_file());
        QCOMPARE(s.damaged_backup_path(), QStringLiteral("./corvane.ini.damaged"));
        QFile backup(s.damaged_backup_path());
        QVERIFY(backup.open(QIODevice::ReadOnly));
        QCOMPARE(backup.readAll(), damaged);
        QCOMPARE(s.get_balkenzeit(), 2000);
        // A second damaged load does not overwrite the first copy.
        write_ini(damaged);
        s.load_ini();
        QCOMPARE(s.damaged_backup_path(), QStringLiteral("./corvane.ini.damaged-2"));
        QFile::remove(QStringLiteral("corvane.ini.damaged"));
        QFile::remove(QStringLiteral("corvane.ini.damaged-2"));
    }

    // A group header continued over a line end made the toolkit find a later
    // group of the same name only once the whole file was parsed: the load
    // read the default while the next save wrote the file's value.
    void damaged_header_hides_no_later_group()
    {
        write_ini("[option]\ns_activation_coldhot_display=30\n[option\\\nx=1\n"
                  "[option]\ns_activation_coldhot_display=15\ns_balkenzeit=2000\n");
        setting s;
        s.load_ini();
        QVERIFY(s.load_found_damaged_file());
        QCOMPARE(s.get_activation_coldhot_display(), 15);
        QCOMPARE(s.get_balkenzeit(), 2000);
        for (const QString &copy : QDir().entryList({QStringLiteral("corvane.ini.damaged*")}, QDir::Files))
            QFile::remove(copy);
    }

    void file_without_a_readable_option_is_damaged_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<bool>("damaged");
        QTest::newRow("random bytes") << "settings/random_bytes.ini" << true;
        QTest::newRow("utf-16 with byte-order mark") << "settings/utf16.ini" << true;
        QTest::newRow("only blank lines") << "" << false;
    }

    // Regression: the toolkit reads such files without an error and finds
    // no option; every option took its default without a word, and the
    // load's own write-back replaced the file at once.
    void file_without_a_readable_option_is_damaged()
    {
        QFETCH(QString, fixture);
        QFETCH(bool, damaged);
        QByteArray original("\n \r\n\t\n");
        if (!fixture.isEmpty()) {
            QFile file(corvane_test::fixture(fixture));
            QVERIFY(file.open(QIODevice::ReadOnly));
            original = file.readAll();
        }
        write_ini(original);
        setting s;
        s.load_ini();
        QCOMPARE(s.load_found_damaged_file(), damaged);
        QCOMPARE(s.get_balkenzeit(), 60000);
        if (!damaged)
            return;
        QFile backup(s.damaged_backup_path());
        QVERIFY(backup.open(QIODevice::ReadOnly));
        QCOMPARE(backup.readAll(), original);
        QVERIFY(backup.remove());
        // The rewritten file holds the options: the next load finds nothing damaged.
        setting reloaded;
        reloaded.load_ini();
        QVERIFY(!reloaded.load_found_damaged_file());
    }

    void unsafe_stored_values_are_made_text_data()
    {
        QTest::addColumn<QByteArray>("file");
        QByteArray found;
        QFile fixture(corvane_test::fixture("fuzz/settings_variant_list.ini"));
        QVERIFY(fixture.open(QIODevice::ReadOnly));
        found = fixture.readAll();
        QTest::newRow("found by fuzzing") << found;
        QTest::newRow("escaped marker in a list") << QByteArray(
            "[option]\ns_balkenzeit=2000\ns_user_out_file_1=a, \\x40Variant(\\0\\0\\0\\t\\x7f\\xff\\xff\\xff)\n");
        QTest::newRow("list inside a map") << QByteArray(
            "[option]\ns_balkenzeit=2000\n[fremd]\nm=@Variant(\\0\\0\\0\\b\\0\\0\\0\\x1\\0\\0\\0\\x2\\0k"
            "\\0\\0\\0\\t\\x7f\\xff\\xff\\xff)\n");
        // Regression: the value continued over a CR LF line end was read by
        // the toolkit, but not taken for one here.
        const QByteArray list_count("@Variant(\\0\\0\\0\\t\\x7f\\xff\\xff\\xff)");
        QTest::newRow("continued over CR LF") << "[option]\r\ns_balkenzeit=2000\r\ns_editor_font_size=\\\r\n"
                                                     + list_count + "\r\n";
        QTest::newRow("continued over LF CR") << "[option]\ns_balkenzeit=2000\ns_editor_font_size=\\\n\r"
                                                     + list_count + "\n";
        QTest::newRow("continued twice, in another group")
            << "[option]\r\ns_balkenzeit=2000\r\n[fremd]\r\nm=\\\r\n\\\r\n" + list_count + "\r\n";
        // Regressions: the toolkit reads these as stored values too. In a
        // file marked as UTF-8 it drops a byte-order mark in front of a value,
        // and the date-time form holds a stored value of any type as well.
        QTest::newRow("behind a byte-order mark in a UTF-8 file")
            << "\xEF\xBB\xBF[option]\ns_balkenzeit=2000\ns_editor_font_size=\xEF\xBB\xBF" + list_count + "\n";
        QTest::newRow("behind quotes") << "[option]\ns_balkenzeit=2000\ns_editor_font_size=\"\" " + list_count + "\n";
        QTest::newRow("date-time form")
            << QByteArray("[option]\ns_balkenzeit=2000\ns_editor_font_size=@DateTime(\\0\\0\\0\\t\\0\\x7f\\xff\\xff\\xff)\n");
        // Found by fuzzing: a font in the date-time form, which the toolkit
        // writes back in the other form, where it reads as another font.
        QTest::newRow("font in the date-time form")
            << QByteArray("[option]\ns_balkenzeit=2000\n[fremd]\ns_x=@DateTime(\\0\\0\\0@Variant(xff\\xff\\xff)\n");
    }

    // Found by fuzzing: a stored list whose count was damaged made the
    // toolkit reserve room for billions of entries, and the program died at
    // every start. Such values are read as text now; the file is kept.
    void unsafe_stored_values_are_made_text()
    {
        QFETCH(QByteArray, file);
        write_ini(file);
        setting s;
        s.load_ini();
        QVERIFY(s.load_found_damaged_file());
        QFile backup(s.damaged_backup_path());
        QVERIFY(backup.open(QIODevice::ReadOnly));
        QCOMPARE(backup.readAll(), file);
        if (file.contains("s_balkenzeit=2000"))
            QCOMPARE(s.get_balkenzeit(), 2000);
        s.save_ini();
        QVERIFY(!s.last_save_failed());
        setting reloaded;
        reloaded.load_ini();
        QVERIFY(!reloaded.load_found_damaged_file());
        QFile::remove(s.damaged_backup_path());
    }

    void file_that_cannot_be_read_is_set_aside_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("200 MB") << "large";
        QTest::newRow("named pipe") << "pipe";
        QTest::newRow("link to a device") << "device";
    }

    // Regression: a settings file of 200 MB ended every start in the reading,
    // and a named pipe in its place made the start wait for a writer forever.
    void file_that_cannot_be_read_is_set_aside()
    {
        QFETCH(QString, kind);
        const QString ini = QStringLiteral("corvane.ini");
        std::unique_ptr<corvane_test::named_pipe> pipe;
        if (kind == QLatin1String("large"))
            CORVANE_SPARSE_FILE(ini, 200 * 1000 * 1000, "[option]\ns_balkenzeit=777\n");
        if (kind == QLatin1String("pipe")) {
            pipe.reset(new corvane_test::named_pipe(ini));
            QVERIFY(pipe->created());
        }
        if (kind == QLatin1String("device"))
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), ini));

        setting s;
        s.load_ini();
        QVERIFY(s.load_found_damaged_file());
        QVERIFY(!s.damage_reason().isEmpty());
        QCOMPARE(s.damaged_backup_path(), QStringLiteral("./corvane.ini.damaged"));
        QCOMPARE(s.get_balkenzeit(), 60000);
        if (pipe)
            QVERIFY(!pipe->released());
        const QFileInfo kept(s.damaged_backup_path());
        QCOMPARE(kept.isSymLink(), kind == QLatin1String("device"));
        QCOMPARE(kept.size(), kind == QLatin1String("large") ? qint64(200 * 1000 * 1000) : qint64(0));
        // A new file with the defaults stands in its place.
        QVERIFY(QFileInfo(ini).isFile());
        s.save_ini();
        QVERIFY(!s.last_save_failed());
        QVERIFY(QFile::remove(s.damaged_backup_path()));
    }

    void scratch_copy_that_cannot_be_made_is_no_damage_data()
    {
        QTest::addColumn<QString>("temp");
        QTest::addColumn<bool>("proc");   // whether the system names open files in /proc
        QTest::newRow("temporary folder missing") << "missing" << true;
        QTest::newRow("temporary folder is a file") << "file" << true;
        QTest::newRow("temporary folder not writable") << "read-only" << true;
        QTest::newRow("temporary folder full") << "full" << true;
        // The scratch copy fails wherever it goes: the file is read where it
        // stands.
        QTest::newRow("every file limited in size, as on a full disk") << "size limit" << true;
        QTest::newRow("temporary folder is a file, no /proc") << "file" << false;
        QTest::newRow("temporary folder full, no /proc") << "full" << false;
        QTest::newRow("every file limited in size, no /proc") << "size limit" << false;
    }

    // Regression: the toolkit reads the settings from a scratch copy, and
    // where the temporary folder could not take it (full, not writable) the
    // file counted as damaged: a copy was set aside, every option took its
    // default (an update check ran although the file switched it off) and
    // the exit wrote the defaults over the user's values. Without /proc the
    // file where it stands was then read under no name at all, with the
    // same loss.
    void scratch_copy_that_cannot_be_made_is_no_damage()
    {
        QFETCH(QString, temp);
        QFETCH(bool, proc);
        const corvane_test::restricted_system restricted(proc ? descriptor_files::lack::nothing
                                                              : descriptor_files::lack::proc);
        const QByteArray stored("[option]\ns_balkenzeit=777\ns_auto_update_check=false\ns_user_jeton_style=\"1,2,3,4\"\n");
        write_ini(stored);
        const QString folder = QDir::current().absoluteFilePath(QStringLiteral("temp"));
        QDir(folder).removeRecursively();
        QFile::remove(folder);
        std::unique_ptr<corvane_test::small_file_system> full;
        std::unique_ptr<corvane_test::file_size_limit> limited;
        if (temp == QLatin1String("file"))
            corvane_test::write_file(folder, "no folder");
        if (temp == QLatin1String("read-only") || temp == QLatin1String("full"))
            QVERIFY(QDir().mkdir(folder));
        if (temp == QLatin1String("read-only")) {
            if (::geteuid() == 0)
                QSKIP("root writes into any folder");
            QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        }
        if (temp == QLatin1String("full")) {
            full = std::make_unique<corvane_test::small_file_system>(folder, 64 * 1024);
            if (!full->mounted())
                QSKIP("mounting a small file system needs root");
        }
        {
            const corvane_test::temporary_folder_moved moved(folder);
            if (temp == QLatin1String("size limit")) {
                limited = std::make_unique<corvane_test::file_size_limit>(8);
                QVERIFY(limited->active());
            }
            setting s;
            s.load_ini();
            QVERIFY(!s.load_found_damaged_file());
            QCOMPARE(s.get_balkenzeit(), 777);
            QCOMPARE(s.get_auto_update_check(), false);
            QCOMPARE(s.get_user_jeton_style(2), 3);
            s.save_ini();
            QCOMPARE(s.last_save_failed(), temp == QLatin1String("size limit"));
            limited.reset();
        }
        QCOMPARE(files_beside_the_settings(), QStringList{"corvane.ini"});
        setting reloaded;
        reloaded.load_ini();
        QCOMPARE(reloaded.get_balkenzeit(), 777);
        QCOMPARE(reloaded.get_auto_update_check(), false);
        full.reset();
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QDir(folder).removeRecursively();
        QFile::remove(folder);
    }

    void damaged_copy_is_made_anew_beside_what_stands_there_data()
    {
        QTest::addColumn<QString>("standing");
        QTest::addColumn<bool>("set_aside_whole");
        for (const char *standing : {"dangling link", "link to a file", "named pipe", "regular file"}) {
            QTest::addRow("%s, damaged text", standing) << QString::fromLatin1(standing) << false;
            QTest::addRow("%s, file too large", standing) << QString::fromLatin1(standing) << true;
        }
    }

    // Regression: a dangling link at the name of the damaged copy made the
    // program create the link's target, outside the working folder, with the
    // settings in it. Whatever stands at that name is left as it is, and the
    // copy takes the next free name.
    void damaged_copy_is_made_anew_beside_what_stands_there()
    {
        QFETCH(QString, standing);
        QFETCH(bool, set_aside_whole);
        const QString taken = QStringLiteral("corvane.ini.damaged");
        const QTemporaryDir outside(QDir::tempPath() + QStringLiteral("/corvane-outside-XXXXXX"));
        QVERIFY(outside.isValid());
        const QString target = outside.filePath(QStringLiteral("evil.desktop"));
        std::unique_ptr<corvane_test::named_pipe> pipe;
        if (standing == QLatin1String("dangling link"))
            QVERIFY(QFile::link(target, taken));
        if (standing == QLatin1String("link to a file")) {
            corvane_test::write_file(target, "outside");
            QVERIFY(QFile::link(target, taken));
        }
        if (standing == QLatin1String("named pipe")) {
            pipe = std::make_unique<corvane_test::named_pipe>(taken);
            QVERIFY(pipe->created());
        }
        if (standing == QLatin1String("regular file"))
            corvane_test::write_file(taken, "older copy");

        const QByteArray damaged("[option]\ns_balkenzeit=2000\n[broken\n");
        if (set_aside_whole)
            CORVANE_SPARSE_FILE(QStringLiteral("corvane.ini"), setting::ini_size_limit + 1, damaged);
        else
            write_ini(damaged);
        setting s;
        s.load_ini();
        QVERIFY(s.load_found_damaged_file());
        QCOMPARE(s.damaged_backup_path(), QStringLiteral("./corvane.ini.damaged-2"));
        const QFileInfo copy(s.damaged_backup_path());
        QVERIFY(copy.isFile() && !copy.isSymLink());
        QCOMPARE(copy.size(), set_aside_whole ? setting::ini_size_limit + 1 : qint64(damaged.size()));
        QVERIFY(corvane_test::read_file(s.damaged_backup_path()).startsWith(damaged));

        const QFileInfo left(taken);
        if (standing.contains(QLatin1String("link"))) {
            QCOMPARE(left.symLinkTarget(), target);
            QCOMPARE(corvane_test::read_file(target),
                     standing == QLatin1String("dangling link") ? QByteArray() : QByteArray("outside"));
            QCOMPARE(QFileInfo::exists(target), standing != QLatin1String("dangling link"));
        }
        if (pipe)
            QVERIFY(!pipe->released());
        if (standing == QLatin1String("regular file"))
            QCOMPARE(corvane_test::read_file(taken), QByteArray("older copy"));
        pipe.reset();
        QFile::remove(taken);
        QVERIFY(QFile::remove(s.damaged_backup_path()));
    }

    void reasons_are_told_in_the_language_shown_data()
    {
        QTest::addColumn<bool>("too_large");
        QTest::addColumn<QString>("system_words");
        QTest::newRow("file too large to read") << true << QString();
        // The system's own words may stay as the system gives them.
        QTest::newRow("damaged copy that cannot be written") << false << QString::fromLocal8Bit(std::strerror(EFBIG));
    }

    // Regression: the reasons were worded while the file was loaded, before
    // the program installed the translation, so an English box said "Die
    // Datei ist größer als 1 MiB" or "(Meldung des Systems: ...)".
    void reasons_are_told_in_the_language_shown()
    {
        QFETCH(bool, too_large);
        QFETCH(QString, system_words);
        const QByteArray damaged("[option]\ns_language=2\n[broken\n");
        setting s;
        if (too_large) {
            CORVANE_SPARSE_FILE(QStringLiteral("corvane.ini"), setting::ini_size_limit + 1, damaged);
            s.load_ini();
        } else {
            write_ini(damaged);
            corvane_test::file_size_limit limited(damaged.size() - 1);
            QVERIFY(limited.active());
            s.load_ini();
        }
        QVERIFY(s.load_found_damaged_file());
        const auto reason = [&] {
            QString told = too_large ? s.damage_reason() : s.damaged_backup_error();
            return told.remove(system_words);
        };
        QVERIFY2(translation_table(translation_table::german).foreign_words(reason()).isEmpty(), qPrintable(reason()));
        const english_translation english;
        QVERIFY(english.loaded());
        QVERIFY2(translation_table(translation_table::english).foreign_words(reason()).isEmpty(), qPrintable(reason()));
    }

    // Regression: where no damaged copy could be written (a working folder
    // that cannot be written), the file was not read at all and every option
    // took its default. Here the copy alone does not fit: the safe text, with
    // "#" for the escaped "@", is shorter than the file.
    void damaged_file_without_a_copy_is_read_and_kept()
    {
        const QByteArray damaged("[option]\ns_balkenzeit=777\ns_editor_font_size=\\x40Variant(\\0\\0\\0\\t\\x7f\\xff\\xff\\xff)\n");
        write_ini(damaged);
        setting s;
        {
            corvane_test::file_size_limit limited(damaged.size() - 1);
            QVERIFY(limited.active());
            s.load_ini();
            QVERIFY(s.load_found_damaged_file());
            QVERIFY(s.damaged_backup_path().isEmpty());
            QVERIFY(!s.damaged_backup_error().isEmpty());
            QCOMPARE(s.get_balkenzeit(), 777);
            QCOMPARE(s.get_editor_font_size().left(8), QStringLiteral("#Variant"));
            s.save_ini();
            QVERIFY(s.last_save_failed());
        }
        QCOMPARE(corvane_test::read_file(QStringLiteral("corvane.ini")), damaged);
        QCOMPARE(QDir().entryList({QStringLiteral("corvane.ini*")}, QDir::Files | QDir::Hidden),
                 QStringList{"corvane.ini"});
    }

    // Found while fuzzing: a file with a byte-order mark (as some editors save
    // it) was read as UTF-8 but written back without the mark, so the next
    // start read it as Latin-1 and garbled every value beyond ASCII.
    void byte_order_mark_is_kept()
    {
        write_ini("\xEF\xBB\xBF[option]\ns_user_sys_file_1=C:/J\xC3\xBCrgen/system/a.syf\n");
        setting s;
        s.load_ini();
        s.save_ini();
        QCOMPARE(s.get_user_sys_file(0), QStringLiteral("C:/Jürgen/system/a.syf"));
        // Read as the next start would: the toolkit keeps what it read in this one.
        QFile file(QStringLiteral("corvane.ini"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        QVERIFY(text.startsWith("\xEF\xBB\xBF"));
        QVERIFY(text.contains("s_user_sys_file_1=C:/J\xC3\xBCrgen/system/a.syf\n"));
    }

    // Found while fuzzing: the bytes of a second mark behind the file's mark
    // belong to the first line, which is no section header then; a save
    // made them the file's mark and the line a header, and moved the keys
    // below it into that section.
    void bytes_of_a_mark_behind_the_mark_stay_text()
    {
        write_ini("\xEF\xBB\xBF\xEF\xBB\xBF[other]\nkey=1\n[option]\ns_balkenzeit=2000\n");
        setting s;
        s.load_ini();
        s.save_ini();
        QVERIFY(!s.last_save_failed());
        QFile::copy(QStringLiteral("corvane.ini"), QStringLiteral("saved.ini"));
        const QSettings saved(QStringLiteral("saved.ini"), QSettings::IniFormat);
        QCOMPARE(saved.value(QStringLiteral("key")).toString(), QStringLiteral("1"));
        QVERIFY(!saved.contains(QStringLiteral("other/key")));
        QCOMPARE(saved.value(QStringLiteral("option/s_balkenzeit")).toInt(), 2000);
    }

    void stored_paths_read_back_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("path");
        const QString list_count = QString::fromLatin1("@Variant(\0\0\0\t\x7f\xff\xff\xff)", 17);
        QTest::newRow("marker behind a null and an equals sign (found by fuzzing)")
            << QByteArray() << QString::fromLatin1("t\0=@Variant(", 12);
        QTest::newRow("marker behind an equals sign") << QByteArray() << "a=" + list_count;
        QTest::newRow("marker behind a comma") << QByteArray() << "x, " + list_count;
        QTest::newRow("marker behind a semicolon") << QByteArray() << "x;" + list_count;
        const QByteArray utf8("\xEF\xBB\xBF[option]\ns_balkenzeit=2000\n");
        const QChar mark(0xFEFF);
        QTest::newRow("U+FEFF at the start, UTF-8 file") << utf8 << QString(mark) + QStringLiteral("a.syf");
        QTest::newRow("U+FEFF behind an escaped character, UTF-8 file (found by fuzzing)")
            << utf8 << QStringLiteral("a") + QChar(5) + mark + QStringLiteral("=x");
        QTest::newRow("U+FEFF followed by hex digits, UTF-8 file") << utf8 << QString(mark) + QStringLiteral("beef.syf");
        QTest::newRow("U+FEFF behind a comma, UTF-8 file") << utf8 << QStringLiteral("a,") + mark + QStringLiteral("b");
        QTest::newRow("U+FEFF behind hex digits behind U+FEFF, UTF-8 file (found by fuzzing)")
            << utf8 << QString(mark) + QStringLiteral("be") + mark + QStringLiteral("x.syf");
        // The toolkit writes a file marked as UTF-8 one UTF-16 unit at a time.
        const QString beyond = QString::fromUtf8("\xF0\x9F\x98\x80");   // U+1F600
        QTest::newRow("character beyond U+FFFF, UTF-8 file (found by fuzzing)")
            << utf8 << QStringLiteral("C:/") + beyond + QStringLiteral("/a.syf");
        QTest::newRow("character beyond U+FFFF before hex digits, UTF-8 file") << utf8 << beyond + QStringLiteral("beef.syf");
        QTest::newRow("half of a character before hex digits, UTF-8 file")
            << utf8 << QString(QChar(0xD83D)) + QStringLiteral("beef.syf");
        QTest::newRow("character beyond U+FFFF") << QByteArray() << QStringLiteral("C:/") + beyond + QStringLiteral("/a.syf");
    }

    // Regressions: a path the program stored that held the marker of a stored
    // value behind "=" or "," was taken for one at the next start: the file
    // counted as damaged and the path came back changed. And the toolkit
    // writes the character U+FEFF in a file marked as UTF-8 as its bytes, and
    // reads them where a value's stretch begins as a byte-order mark, which it
    // drops: the path came back without it.
    void stored_paths_read_back()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, path);
        if (!file.isEmpty())
            write_ini(file);
        setting s;
        s.load_ini();
        s.set_user_sys_file(path, 0);
        s.save_ini();
        QVERIFY(!s.last_save_failed());
        setting reloaded;
        reloaded.load_ini();
        QVERIFY(!reloaded.load_found_damaged_file());
        QCOMPARE(reloaded.get_user_sys_file(0), path);
        QCOMPARE(reloaded.get_balkenzeit(), file.isEmpty() ? 60000 : 2000);
    }

    void font_with_a_style_name_reads_back_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("style");
        QTest::newRow("written as text (found by fuzzing)")
            << QByteArray("[option]\ns_editor_font=\"DejaVu Sans,10,-1,5,50,0,0,0,0,0,Bold\"\n") << "Bold";
        QTest::newRow("set by the program") << QByteArray() << "Condensed";
    }

    // Regression: the toolkit's stored form of a font has no style name, so a
    // font that had one lost it at the next save.
    void font_with_a_style_name_reads_back()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, style);
        if (!file.isEmpty())
            write_ini(file);
        setting s;
        s.load_ini();
        if (file.isEmpty()) {
            QFont font(QStringLiteral("DejaVu Sans"), 10);
            font.setStyleName(style);
            s.set_editor_font(font);
        }
        QCOMPARE(s.get_editor_font().styleName(), style);
        s.save_ini();
        QVERIFY(!s.last_save_failed());
        setting reloaded;
        reloaded.load_ini();
        QCOMPARE(reloaded.get_editor_font().toString(), s.get_editor_font().toString());
        QVERIFY(!reloaded.load_found_damaged_file());
    }

    // What the program itself stores (a font, a date) is never taken for damage.
    void own_values_are_left_alone()
    {
        setting s;
        s.set_editor_font(QFont(QStringLiteral("DejaVu Sans Mono"), 11));
        s.set_history_fix_date(QDate(2023, 1, 2));
        s.save_ini();
        QFile file(QStringLiteral("corvane.ini"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        QVERIFY(text.contains("@Variant("));
        QCOMPARE(setting::defused_ini_text(text), text);
    }

    void save_cut_short_by_a_full_disk_keeps_the_old_file_data()
    {
        // Where the file-size limit stops the writing, counted in bytes of the
        // old file and of the file the save would write.
        QTest::addColumn<QString>("limit");
        QTest::newRow("inside the toolkit's writing") << "middle of a line";
        QTest::newRow("at a line end of the toolkit's writing") << "line end";
        QTest::newRow("while copying the old file") << "inside the old file";
    }

    // Regression: on a full disk the toolkit committed corvane.ini cut short
    // and reported no error, so the options after the cut were lost for good.
    void save_cut_short_by_a_full_disk_keeps_the_old_file()
    {
        QFETCH(QString, limit);
        const QByteArray old_text = "[option]\ns_balkenzeit=1234\ns_user_sys_file_1=C:/system/a.syf\n"
                                    "s_user_jeton_style=\"1,2,3,4\"\n";
        const auto change = [](setting &s) {
            s.set_balkenzeit(4321);
            s.set_user_out_file(QStringLiteral("C:/protokoll/b.txt"), 3);
        };
        // The whole file the save writes, from a save without a limit.
        QByteArray full;
        {
            write_ini(old_text);
            setting s;
            s.load_ini();
            change(s);
            s.save_ini();
            full = corvane_test::read_file(QStringLiteral("corvane.ini"));
        }
        write_ini(old_text);
        setting s;
        s.load_ini();
        const QByteArray before = corvane_test::read_file(QStringLiteral("corvane.ini"));
        change(s);

        long long bytes = 0;
        if (limit == QLatin1String("line end"))
            bytes = full.indexOf('\n', full.size() / 2) + 1;
        else if (limit == QLatin1String("middle of a line"))
            bytes = full.indexOf('\n', full.size() / 2) - 3;
        else
            bytes = before.size() / 2;
        QVERIFY(bytes > 0 && bytes < full.size());
        {
            corvane_test::file_size_limit limited(bytes);
            QVERIFY(limited.active());
            s.save_ini();
        }
        QVERIFY(s.last_save_failed());
        QCOMPARE(corvane_test::read_file(QStringLiteral("corvane.ini")), before);
        QCOMPARE(QDir().entryList({QStringLiteral("corvane.ini*")}, QDir::Files | QDir::Hidden),
                 QStringList{"corvane.ini"});
        scripted_dialogs dialogs;
        s.tell_if_save_failed();
        QCOMPARE(dialogs.messages.size(), 1);
        QVERIFY(dialogs.messages.at(0).text.contains(QStringLiteral("corvane.ini")));

        s.save_ini();
        QVERIFY(!s.last_save_failed());
        QCOMPARE(corvane_test::read_file(QStringLiteral("corvane.ini")), full);
    }

    // Found while fuzzing: the toolkit writes the keys "/key" (of a section
    // named " ") and "key" on one line, and the check for a file cut short
    // took the whole save for a failed one.
    void keys_written_on_one_line_do_not_fail_the_save()
    {
        write_ini("[ ]\nkey=1\n[General]\nkey=2\n[option]\ns_balkenzeit=3\n");
        setting s;
        s.load_ini();
        s.save_ini();
        QVERIFY(!s.last_save_failed());
        setting reloaded;
        reloaded.load_ini();
        QCOMPARE(reloaded.get_balkenzeit(), 3);
    }

    void failed_save_is_reported_and_keeps_nothing_half_written()
    {
        setting s;
        s.load_ini();
        QFile::remove(QStringLiteral("corvane.ini"));
        QVERIFY(QDir().mkdir(QStringLiteral("corvane.ini")));   // a folder in the file's place
        s.save_ini();
        QVERIFY(s.last_save_failed());
        QVERIFY(QDir().rmdir(QStringLiteral("corvane.ini")));
        s.save_ini();
        QVERIFY(!s.last_save_failed());
    }
};

CORVANE_TEST_MAIN(tst_setting)
#include "tst_setting.moc"
