/*
 * Checks the main window form produced by Ui_MainWindow against fixed tables: window size limits,
 * every widget on the central widget, selected widget properties, the order of entries in each
 * menu, and each action's text, shortcut and state. The form is set up on a bare QMainWindow for
 * layout checks, while a separate MainWindow is built to check the actions' enabled state.
 * initTestCase must run first, since every data-driven test reads the ui pointers or main_window
 * it fills. Each *_data method supplies rows that its matching test compares field by field.
 */
#include <memory>

#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMetaObject>

#include "common/test_main.h"
#include "mainwindow/mainwindow.h"
#include "ui_MainWindow.h"

namespace {

// Turns an action into the notation used by menus_data: "-" for a separator, ">" plus the
// submenu's object name for a submenu entry, otherwise the action's own object name. The separator
// test comes first, so a separator is always shown as "-".
QString menu_entry(QAction *action)
{
    if (action->isSeparator())
        return QStringLiteral("-");
    // A submenu entry is named after its QMenu and not after the action that carries it, so the
    // table can write ">menuTabelle".
    if (action->menu())
        return QLatin1Char('>') + action->menu()->objectName();
    return action->objectName();
}

} // namespace

// The main window's form as it comes from the form file: every widget on the
// table, every menu and action, and the window's size limits.
class tst_mainwindow_form : public QObject
{
    Q_OBJECT

    QMainWindow window;
    // After setupUi, these pointers refer to widgets owned by window, so they are valid only while
    // window exists.
    Ui_MainWindow ui;
    // The form widgets are checked on the bare window, but an action's enabled state also depends
    // on the full MainWindow, so the actions test looks up its actions here.
    std::unique_ptr<MainWindow> main_window;   // for the actions' enabled state

private slots:
    // Runs once before all tests; every later test depends on both the ui setup and main_window.
    void initTestCase()
    {
        ui.setupUi(&window);
        main_window = std::make_unique<MainWindow>();
    }

    // Destroys the MainWindow at the end of the test case rather than together with the test
    // object.
    void cleanupTestCase() { main_window.reset(); }

    // Width is pinned by equal minimum and maximum (1484); only the height may vary, between 861
    // and 871.
    void window_size_and_frame()
    {
        QCOMPARE(window.size(), QSize(1484, 871));
        QCOMPARE(window.minimumSize(), QSize(1484, 861));
        QCOMPARE(window.maximumSize(), QSize(1484, 871));
        QCOMPARE(window.font().pointSize(), 8);
        QVERIFY(!window.windowIcon().isNull());
        QCOMPARE(ui.centralWidget->minimumSize(), QSize(1484, 810));
        QCOMPARE(ui.centralWidget->maximumSize(), QSize(1484, 810));
        QCOMPARE(ui.menuBar->minimumHeight(), 31);
        QCOMPARE(ui.menuBar->font().pointSize(), 9);
        QVERIFY(ui.statusBar);
    }

    // One row per widget that sits directly on the central widget. An empty style, text, tip or
    // picture means that property must be empty.
    void table_widgets_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<int>("point_size");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<QString>("style");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("tool_tip");
        QTest::addColumn<QString>("picture");
        // The row tag is the widget name. The picture defaults to "", and an empty picture means
        // no pixmap is compared.
        const auto row = [](const QString &name, const char *type, QRect geometry, int point_size, bool bold,
                            const char *style, const QString &text, const QString &tip = QString(),
                            const char *picture = "") {
            QTest::newRow(qPrintable(name)) << name << QString::fromLatin1(type) << geometry << point_size << bold
                                            << QString::fromLatin1(style) << text << tip
                                            << QString::fromLatin1(picture);
        };
        const QString none;
        row("LA_Table", "QLabel", {0, 0, 1484, 800}, 8, false, "", none, none, ":/table/grafik/table/f44.png");
        // The two columns of the last numbers stand slightly unevenly.
        const int black_y[10] = {35, 60, 85, 110, 135, 160, 185, 210, 235, 260};
        // Differs from black_y only at index 0 (34 against 35) and index 4 (134 against 135).
        const int red_y[10] = {34, 60, 85, 110, 134, 160, 185, 210, 235, 260};
        // Builds two rows per pass. For example, i = 0 gives LB_ND_DA_N_1 at (1421, 35) and the
        // red LB_ND_DA_R_1 at (1372, 34), both 40×25 with an 11-point font.
        for (int i = 0; i < 10; ++i) {
            row(QStringLiteral("LB_ND_DA_N_%1").arg(i + 1), "QLabel", {1421, black_y[i], 40, 25}, 11, false, "", none);
            row(QStringLiteral("LB_ND_DA_R_%1").arg(i + 1), "QLabel", {1372, red_y[i], 40, 25}, 11, false,
                "color: rgb(255, 0, 0);", none);
        }
        row("PB_replay", "QPushButton", {137, 200, 130, 34}, 8, false, "", QStringLiteral(" Replay"));
        row("PB_super_short_play", "QPushButton", {277, 200, 130, 34}, 8, false, "", QStringLiteral("Superkurzspiel"));
        row("PB_clear_jetons", "QPushButton", {417, 200, 130, 34}, 8, false, "", QStringLiteral("Jetons löschen"));
        row("CB_desktop_SC", "QCheckBox", {857, 44, 81, 20}, 8, true, "", QStringLiteral("SC"),
            QStringLiteral("Kesselumdrehungen  deaktivieren"));
        row("CB_desktop_SSC", "QCheckBox", {957, 44, 81, 20}, 8, true, "", QStringLiteral("SSC"),
            QStringLiteral("Superkurzwurf aktivieren"));
        row("LB_selected_number", "QLabel", {580, 270, 311, 20}, 8, false, "color: rgb(255, 255, 255);",
            QStringLiteral("TextLabel"));
        row("LB_actual_load_file", "QLabel", {950, 260, 401, 20}, 8, false, "", none);
        row("LB_sel_label", "QLabel", {680, 300, 63, 97}, 8, false, "", none, none,
            ":/selection/grafik/selection/plein.png");
        row("LB_hit_label", "QLabel", {530, 490, 63, 97}, 8, false, "", none, none,
            ":/selection/grafik/selection/hit_plein.png");
        row("LB_hot_cold_png", "QLabel", {1063, 29, 290, 219}, 8, false, "", none, none,
            ":/table/grafik/playertable/hot_cold_stat3.png");
        // The type column holds the meta-object class name, so a promoted custom widget shows its
        // own class and not QWidget.
        row("hot_number_widget", "chart_statistic_widget", {1081, 38, 122, 201}, 8, false, "", none);
        row("cold_number_widget", "chart_statistic_widget", {1213, 38, 122, 201}, 8, false, "", none);
        row("LB_distance", "QLabel", {1215, 35, 115, 5}, 8, false, "", none);
        row("LB_to_less_coup1", "QLabel", {1120, 80, 91, 61}, 8, false, "", QStringLiteral("zu wenige Coups"));
        row("LB_to_less_coup2", "QLabel", {1250, 80, 91, 61}, 8, false, "", QStringLiteral("zu wenige Coups"));
    }

    // Looks up each named widget below the central widget and compares every fetched column. The
    // order of the checks does not matter; the first mismatch ends the row.
    void table_widgets()
    {
        QFETCH(QString, name);
        QFETCH(QString, type);
        QFETCH(QRect, geometry);
        QFETCH(int, point_size);
        QFETCH(bool, bold);
        QFETCH(QString, style);
        QFETCH(QString, text);
        QFETCH(QString, tool_tip);
        QFETCH(QString, picture);
        auto *w = corvane_test::find<QWidget>(ui.centralWidget, name);
        // Requires a direct child of the central widget, not a widget nested in some container.
        QCOMPARE(w->parentWidget(), ui.centralWidget);
        // An exact class name comparison, so a subclass of the expected type fails.
        QCOMPARE(QString::fromLatin1(w->metaObject()->className()), type);
        QCOMPARE(w->geometry(), geometry);
        QCOMPARE(w->font().pointSize(), point_size);
        QCOMPARE(w->font().bold(), bold);
        QCOMPARE(w->styleSheet(), style);
        // Widgets without a "text" property return an invalid QVariant, whose string is empty;
        // this is why chart widgets and picture labels pass with an empty text.
        QCOMPARE(w->property("text").toString(), text);
        QCOMPARE(w->toolTip(), tool_tip);
        // Both images are converted to ARGB32 first, so a difference only in stored pixel format
        // does not count as a mismatch.
        if (!picture.isEmpty()) {
            auto *label = qobject_cast<QLabel *>(w);
            QCOMPARE(label->pixmap(Qt::ReturnByValue).toImage().convertToFormat(QImage::Format_ARGB32),
                     QImage(picture).convertToFormat(QImage::Format_ARGB32));
        }
        // Everything lies on the table picture.
        if (w != ui.LA_Table)
            QVERIFY(ui.centralWidget->children().indexOf(w) > ui.centralWidget->children().indexOf(ui.LA_Table));
    }

    // Rows are tagged "name property", for example "LA_Table lineWidth". Enum and flag values are
    // stored as plain ints.
    void widget_properties_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("property");
        QTest::addColumn<QVariant>("value");
        const auto row = [](const char *name, const char *property, const QVariant &value) {
            QTest::addRow("%s %s", name, property) << QString::fromLatin1(name) << QByteArray(property) << value;
        };
        row("LA_Table", "frameShape", int(QFrame::NoFrame));
        row("LA_Table", "lineWidth", 0);
        row("LA_Table", "textInteractionFlags", int(Qt::NoTextInteraction));
        row("LB_ND_DA_N_1", "alignment", int(Qt::AlignCenter));
        row("LB_ND_DA_R_10", "alignment", int(Qt::AlignCenter));
        row("PB_replay", "checkable", true);
        row("PB_replay", "enabled", true);
        row("PB_super_short_play", "checkable", true);
        row("PB_super_short_play", "enabled", false);
        row("PB_clear_jetons", "checkable", false);
        row("PB_clear_jetons", "enabled", false);
        // QWIDGETSIZE_MAX leaves the width unbounded while the height is capped at 5, matching the
        // 5-pixel height of its geometry row.
        row("LB_distance", "maximumSize", QSize(QWIDGETSIZE_MAX, 5));
        row("LB_to_less_coup1", "wordWrap", true);
        row("LB_to_less_coup2", "wordWrap", true);
        row("hot_number_widget", "autoFillBackground", false);
    }

    // Reads the named property from the widget and compares it with the row's value.
    void widget_properties()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, property);
        QFETCH(QVariant, value);
        const QVariant actual = corvane_test::find<QWidget>(ui.centralWidget, name)->property(property.constData());
        // Fails with the property's name if the widget has no such property, instead of comparing
        // an invalid value.
        QVERIFY2(actual.isValid(), property.constData());
        // An int expectation is compared through toInt, because the widget returns enum and flag
        // properties (frameShape, alignment) as their own types. Plain int properties such as
        // lineWidth take the same path.
        if (value.type() == QVariant::Int)
            QCOMPARE(actual.toInt(), value.toInt());
        else
            QCOMPARE(actual, value);
    }

    // One row per menu container: its title and its entries in order, written in menu_entry's
    // notation.
    void menus_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("entries");   // "-" a separator, ">name" a submenu
        const auto row = [](const char *menu, const char *title, const QStringList &entries) {
            QTest::newRow(menu) << QString::fromLatin1(menu) << QString::fromUtf8(title) << entries;
        };
        // The menu bar is not a QMenu, so its empty title is never compared; only its six submenus
        // are.
        row("menuBar", "", {">menuSpiel", ">menuStatistik", ">menuDateien", ">menuPermanenz", ">menuSpielfunktionen",
                            ">menuHilfe"});
        row("menuSpiel", "Spiel", {"actionStart", "actionPause", "actionStop", "-", "actionOptionen", "-",
                                   "actionBeenden"});
        row("menuStatistik", "Statistik", {">menuTabelle", "-", ">menuChart", "actionKesselverteilung", ">menuMuster",
                                           "actionWurfweite", "-", "actionSpielerstatistik", "actionHistory_laden",
                                           "-", "actionReset"});
        row("menuTabelle", "Tabelle", {"action_T_Standard_Wie_oft", "action_T_Standard_Seit_wann_nicht", "-",
                                       "action_T_Annoncen_Wie_oft", "action_T_Annoncen_Seit_wann_nicht", "-",
                                       "actionH_ufigkeit", "actionFolgezahlen", "actionSerien"});
        row("menuChart", "Chart", {"action_C_Standard_Wie_oft_2", "action_C_Standard_Seit_wann_nicht_2", "-"});
        row("menuMuster", "Muster", {"actionVerlauf", "actionMuster_Serien"});
        row("menuDateien", "Dateien", {">menuSystemspieldatei", ">menuProtokoll", "-", ">menuLadedatei", "-",
                                       "actionFileNeu", "actionFileOeffnen"});
        row("menuSystemspieldatei", "Systemspieldatei",
            {"action_sys_player1", "action_sys_player2", "action_sys_player3", "action_sys_player4"});
        row("menuProtokoll", "Protokoll",
            {"action_sys_out_player1", "action_sys_out_player2", "action_sys_out_player3", "action_sys_out_player4"});
        row("menuLadedatei", "Ladedateien",
            {"actionHauptladedatei", "actionFolgeladedatei_1", "actionFolgeladedatei_2", "actionFolgeladedatei_3",
             "actionFolgeladedatei_4", "actionFolgeladedatei_5", "actionFolgeladedatei_6", "actionFolgeladedatei_7",
             "actionFolgeladedatei_8"});
        row("menuPermanenz", "Permanenz", {"actionAktuell", "actionJahr"});
        row("menuSpielfunktionen", "Spielfunktionen",
            {"actionSystemspiel", ">menuSysMonitor", "-", "actionLadedatei", "-", "actionReplay",
             "actionSuperkurzspiel", "-", "actionHotminimized"});
        row("menuSysMonitor", "SysMonitor", {"actionSpieler_1", "actionSpieler_2", "actionSpieler_3", "actionSpieler_4"});
        row("menuHilfe", "Hilfe", {"actionHilfe", "-", "actionHomepage", "actionSystenspiel_Download"});
    }

    // Looks up the container by object name anywhere under the window, then rebuilds its entry
    // list from actions().
    void menus()
    {
        QFETCH(QString, menu);
        QFETCH(QString, title);
        QFETCH(QStringList, entries);
        auto *widget = corvane_test::find<QWidget>(&window, menu);
        // qobject_cast returns null for the QMenuBar row, which skips the title comparison.
        if (auto *m = qobject_cast<QMenu *>(widget))
            QCOMPARE(m->title(), title);
        QStringList actual;
        for (QAction *action : widget->actions())
            actual << menu_entry(action);
        // Compares the whole list, so a missing, extra or reordered entry (separators included)
        // fails.
        QCOMPARE(actual, entries);
    }

    // Enabled as the form gives it where the window has the action's
    // handler; without one the window shows the entry disabled.
    void actions_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shortcut");
        QTest::addColumn<bool>("checkable");
        QTest::addColumn<bool>("enabled");
        // Note the parameter order: enabled comes before checkable, while the columns are added
        // the other way round. The defaults mean no shortcut, enabled and not checkable.
        const auto row = [](const QString &name, const char *text, const char *shortcut = "", bool enabled = true,
                            bool checkable = false) {
            // Streamed in column order (checkable, then enabled), which undoes the swapped
            // parameter order of the lambda.
            QTest::newRow(qPrintable(name)) << name << QString::fromUtf8(text) << QString::fromLatin1(shortcut)
                                            << checkable << enabled;
        };
        row("actionStart", "Start", "F2");
        row("actionPause", "Pause", "", false);
        row("actionStop", "Stop", "", false);
        row("actionOptionen", "Optionen", "F3");
        row("actionBeenden", "Beenden", "Shift+F7");
        row("actionKesselverteilung", "Kesselverteilung", "F11");
        row("actionWurfweite", "Wurfweite");
        row("actionSpielerstatistik", "Spielerstatistik");
        row("actionHistory_laden", "Historie/Analyse");
        row("actionReset", "Reset Statistik", "F8");
        row("action_T_Standard_Wie_oft", "Standard - Wie oft?");
        row("action_T_Standard_Seit_wann_nicht", "Standard - Seit wann nicht?");
        row("action_T_Annoncen_Wie_oft", "Annoncen - Wie oft?");
        row("action_T_Annoncen_Seit_wann_nicht", "Annoncen - Seit wann nicht?");
        row("actionH_ufigkeit", "Häufigkeit");
        row("actionFolgezahlen", "Folgezahlen");
        row("actionSerien", "Serien");
        row("action_C_Standard_Wie_oft_2", "Wie oft?");
        row("action_C_Standard_Seit_wann_nicht_2", "Seit wann nicht?");
        row("actionVerlauf", "Verlauf");
        row("actionMuster_Serien", "Figuren");
        row("actionFileNeu", "Neu...");
        row("actionFileOeffnen", "Öffnen...");
        // The entries of known files name the files of the settings from
        // construction on; none is set here, so all 17 are disabled.
        for (int p = 1; p <= 4; ++p) {
            // p = 1 gives the text "Spieler 1" to three actions. Only actionSpieler_1 gets a
            // shortcut, Shift+F1; the file entries stay disabled.
            const QByteArray player = "Spieler " + QByteArray::number(p);
            row(QStringLiteral("action_sys_player%1").arg(p), player.constData(), "", false);
            row(QStringLiteral("action_sys_out_player%1").arg(p), player.constData(), "", false);
            row(QStringLiteral("actionSpieler_%1").arg(p), player.constData(),
                QByteArray("Shift+F" + QByteArray::number(p)).constData());
        }
        row("actionHauptladedatei", "Hauptladedatei", "", false);
        // Rows actionFolgeladedatei_1 to _8 with texts "Folgeladedatei 1" to "Folgeladedatei 8",
        // all disabled.
        for (int n = 1; n <= 8; ++n)
            row(QStringLiteral("actionFolgeladedatei_%1").arg(n),
                QByteArray("Folgeladedatei " + QByteArray::number(n)).constData(), "", false);
        row("actionAktuell", "Aktuell", "F4");
        row("actionJahr", "Jahr");
        row("actionSystemspiel", "Systemspiel", "F5");
        row("actionLadedatei", "Ladedatei", "F6");
        row("actionReplay", "Replay", "F9");
        // The window keeps it disabled until a game starts.
        row("actionSuperkurzspiel", "Superkurzspiel", "F10", false, true);
        row("actionHotminimized", "Hotminimized", "F7");
        row("actionHilfe", "Hilfe", "F1");
        row("actionHomepage", "Homepage");
        row("actionSystenspiel_Download", "Systenspiel Download");
    }

    // Reads each action from the constructed MainWindow, not from the bare form window, because
    // its enabled state depends on the window's setup.
    void actions()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(QString, shortcut);
        QFETCH(bool, checkable);
        QFETCH(bool, enabled);
        const MainWindow &w = *main_window;
        auto *action = corvane_test::find<QAction>(&w, name);
        QCOMPARE(action->text(), text);
        // An empty string gives an empty QKeySequence, so rows without a shortcut require the
        // action to have none.
        QCOMPARE(action->shortcut(), QKeySequence(shortcut));
        QCOMPARE(action->isCheckable(), checkable);
        // Builds the name of the auto-connected handler. For example, actionStart gives
        // "on_actionStart_triggered"; both the "()" and the "(bool)" signature count as a handler.
        const QByteArray slot = "on_" + name.toLatin1() + "_triggered";
        const bool handled = w.metaObject()->indexOfSlot(QByteArray(slot + "()").constData()) >= 0
                             || w.metaObject()->indexOfSlot(QByteArray(slot + "(bool)").constData()) >= 0;
        // The expected state is the table's enabled flag, but only when a handler exists; without
        // one the action must be disabled whatever the row says.
        QCOMPARE(action->isEnabled(), handled && enabled);
        // Only this action's tooltip is checked, and it must equal its text.
        if (name == QLatin1String("actionKesselverteilung"))
            QCOMPARE(action->toolTip(), text);
    }

    // The table above lists 54 actions; the form has no others.
    void no_other_actions()
    {
        // Counts the named actions of the bare form window, leaving out submenu entries and
        // separators, which are not rows of actions_data.
        int named = 0;
        for (QAction *action : window.findChildren<QAction *>())
            if (!action->objectName().isEmpty() && !action->menu() && !action->isSeparator())
                ++named;
        // 54 is the number of actions_data rows: 23 before the loop, 12 from it, 1 main file, 8
        // follow-on files and 10 at the end.
        QCOMPARE(named, 54);
    }
};

// The .moc include that follows is needed because this Q_OBJECT class is declared in a .cpp file.
CORVANE_TEST_MAIN(tst_mainwindow_form)
#include "tst_mainwindow_form.moc"
