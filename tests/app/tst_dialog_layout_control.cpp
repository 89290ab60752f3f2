/*
 * Checks dialog_layout_control's scaling through a probe dialog that holds every kind of child at
 * several nesting depths. The tests cover the length arithmetic of scale_value, which children the
 * recording walk picks up, scaling at construction, reapplying from the recorded origin, restoring
 * it at factor 0, and pixmap scaling. The scale factor is static, so init sets it back to 0 before
 * every test, and each test sets the factor it needs before building or reapplying. Expected
 * lengths are the recorded value minus fraction times value; for example, 100 at 0.3 becomes 70.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSlider>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>

#include "app/dialog_layout_control.h"
#include "common/test_main.h"

namespace {

// A label of a class of its own: the walk matches run-time class names only.
class derived_label : public QLabel
{
    Q_OBJECT

public:
    using QLabel::QLabel;
};

constexpr int probe_point_size = 12;   // scaled: 11 at 0.1, 9 at 0.3
const QSize probe_minimum(100, 20);
const QSize probe_maximum(200, 40);

// A dialog holding every kind of child the walk distinguishes, each named and
// given its own font and size limits, so that "recorded" shows in the result.
class probe_dialog : public dialog_layout_control
{
public:
    // A dialog font of 9 points against 12 for each child lets the tests tell the dialog's own
    // scaling apart from its children's.
    probe_dialog()
        : dialog_layout_control(nullptr)
    {
        QFont base(QStringLiteral("Segoe UI"), 9);
        setFont(base);
        // The size is set before scale_children, so 705 × 709 is what gets recorded and then fixed
        // as both minimum and maximum.
        resize(705, 709);

        add<QRadioButton>(this, "RB_direct");
        add<QCheckBox>(this, "CB_direct");
        add<QLineEdit>(this, "LE_direct");
        add<QSpinBox>(this, "SB_direct");
        add<QPushButton>(this, "PB_direct");
        add<QTableWidget>(this, "TW_direct");
        add<QComboBox>(this, "COB_direct");
        add<QLabel>(this, "LB_direct");
        add<QDateEdit>(this, "DE_direct");
        add<QSlider>(this, "SL_direct");
        add<derived_label>(this, "LB_derived");

        // A group box directly on the dialog holds a label and a frame, with a second label inside
        // the frame, to show how far the walk descends below a group box.
        auto *group = add<QGroupBox>(this, "GB_direct");
        add<QLabel>(group, "LB_in_group");
        auto *group_frame = add<QFrame>(group, "FR_in_group");
        add<QLabel>(group_frame, "LB_in_group_frame");

        // The same depth check on a stacked page: a label and a group box on the page, and a frame
        // inside that group box.
        auto *stack = add<QStackedWidget>(this, "SW_stack");
        auto *page = new QWidget;
        page->setObjectName(QStringLiteral("page_1"));
        stack->addWidget(page);
        add<QLabel>(page, "LB_on_page");
        auto *page_group = add<QGroupBox>(page, "GB_on_page");
        add<QLabel>(page_group, "LB_in_page_group");
        add<QCheckBox>(page_group, "CB_in_page_group");
        auto *page_group_frame = add<QFrame>(page_group, "FR_in_page_group");
        add<QLabel>(page_group_frame, "LB_deeper_in_page_group");

        // Frame, tab widget and scroll area containers, whose contents the walk is expected to
        // leave alone.
        auto *frame = add<QFrame>(this, "FR_frame");
        add<QLabel>(frame, "LB_in_frame");
        auto *tabs = add<QTabWidget>(this, "TB_tabs");
        auto *tab = new QWidget;
        tab->setObjectName(QStringLiteral("tab_1"));
        tabs->addTab(tab, QStringLiteral("Tab"));
        add<QLabel>(tab, "LB_in_tab");
        auto *scroll = add<QScrollArea>(this, "SA_scroll");
        auto *scrolled = new QWidget;
        scrolled->setObjectName(QStringLiteral("scrolled"));
        scroll->setWidget(scrolled);
        add<QLabel>(scrolled, "LB_in_scroll");

        // Only the button box's height of 40 matters: the scaled tests expect the box and its
        // buttons capped at 36 and 28.
        auto *box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        box->setObjectName(QStringLiteral("buttonBox"));
        box->setGeometry(0, 660, 300, 40);

        // Records and scales here, so a dialog built while the factor is nonzero comes out scaled
        // at once.
        scale_children();
    }

    // Every probe child gets the same 12-point font and the limits 100 × 20 to 200 × 40, so any
    // change after scaling comes from the walk.
    template <typename W>
    W *add(QWidget *parent, const char *name)
    {
        auto *widget = new W(parent);
        widget->setObjectName(QLatin1String(name));
        QFont font(QStringLiteral("Segoe UI"), probe_point_size);
        widget->setFont(font);
        widget->setMinimumSize(probe_minimum);
        widget->setMaximumSize(probe_maximum);
        return widget;
    }
};

// The per-widget values compared before and after scaling. The style sheet is included because
// radio and check buttons receive their indicator size there.
struct widget_state
{
    int point_size;
    QSize minimum;
    QSize maximum;
    QString style_sheet;
    bool operator==(const widget_state &o) const
    {
        return point_size == o.point_size && minimum == o.minimum && maximum == o.maximum
               && style_sheet == o.style_sheet;
    }
};

// Keyed by object name and skipping unnamed children. The dialog itself is stored under
// "<dialog>", which no child uses.
QMap<QString, widget_state> snapshot(const QDialog &dialog)
{
    QMap<QString, widget_state> states;
    const auto widgets = dialog.findChildren<QWidget *>();
    for (const QWidget *w : widgets)
        if (!w->objectName().isEmpty())
            states.insert(w->objectName(),
                          {w->font().pointSize(), w->minimumSize(), w->maximumSize(), w->styleSheet()});
    states.insert(QStringLiteral("<dialog>"),
                  {dialog.font().pointSize(), dialog.minimumSize(), dialog.maximumSize(), dialog.styleSheet()});
    return states;
}

// Aborts the run with the missing name rather than returning a null pointer that would crash
// later.
QWidget *child(const QDialog &dialog, const char *name)
{
    auto *w = dialog.findChild<QWidget *>(QLatin1String(name));
    if (!w)
        qFatal("no child %s", name);
    return w;
}

} // namespace

class tst_dialog_layout_control : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // The factor is static and would otherwise carry over from the previous test.
        dialog_layout_control::set_scale_factor(0.0);
    }

    // Each expected length is value minus fraction × value, truncated. For example, 705 − 70.5 =
    // 634.5 gives 634, and 709 × 0.7 = 496.3 gives 496. QWIDGETSIZE_MAX gives 16777215 × 0.7 =
    // 11744050.5, which becomes 11744050, so "no maximum" becomes a large finite limit.
    void scaled_lengths_data()
    {
        QTest::addColumn<double>("fraction");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("expected");
        QTest::newRow("unscaled") << 0.0 << 705 << 705;
        QTest::newRow("705 at 0.1") << 0.1 << 705 << 634;
        QTest::newRow("709 at 0.1") << 0.1 << 709 << 638;
        QTest::newRow("705 at 0.3") << 0.3 << 705 << 493;
        QTest::newRow("709 at 0.3") << 0.3 << 709 << 496;
        QTest::newRow("no maximum at 0.3") << 0.3 << QWIDGETSIZE_MAX << 11744050;
    }
    void scaled_lengths()
    {
        QFETCH(double, fraction);
        QFETCH(int, value);
        QFETCH(int, expected);
        dialog_layout_control::set_scale_factor(fraction);
        QCOMPARE(dialog_layout_control::scale_value(value), expected);
    }

    // At factor 0 nothing is fixed: the maximum stays unlimited, no indicator style sheet is set,
    // and the children keep their own font and limits.
    void dialog_made_at_zero_keeps_its_form()
    {
        probe_dialog dialog;
        QCOMPARE(dialog.size(), QSize(705, 709));
        QCOMPARE(dialog.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
        QCOMPARE(child(dialog, "RB_direct")->styleSheet(), QString());
        QCOMPARE(child(dialog, "CB_direct")->styleSheet(), QString());
        QCOMPARE(child(dialog, "LB_direct")->font().pointSize(), probe_point_size);
        QCOMPARE(child(dialog, "LB_direct")->minimumSize(), probe_minimum);
    }

    // The size rows follow the same arithmetic: 705 × 0.9 = 634.5 gives 634 and 709 × 0.9 = 638.1
    // gives 638. The button box height is 40 × 0.9 = 36 and 40 × 0.7 = 28.
    void dialog_made_while_scaled_is_scaled_at_once_data()
    {
        QTest::addColumn<double>("fraction");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("dialog_points");   // form font 9
        QTest::addColumn<int>("child_points");    // form font 12
        QTest::addColumn<int>("indicator");
        QTest::addColumn<int>("button_box_height");   // recorded 40
        QTest::newRow("0.1") << 0.1 << QSize(634, 638) << 9 << 11 << 13 << 36;
        QTest::newRow("0.3") << 0.3 << QSize(493, 496) << 7 << 9 << 10 << 28;
    }
    void dialog_made_while_scaled_is_scaled_at_once()
    {
        QFETCH(double, fraction);
        QFETCH(QSize, size);
        QFETCH(int, dialog_points);
        QFETCH(int, child_points);
        QFETCH(int, indicator);
        QFETCH(int, button_box_height);
        dialog_layout_control::set_scale_factor(fraction);
        probe_dialog dialog;

        // Minimum and maximum are equal, so the scaled dialog cannot be resized.
        QCOMPARE(dialog.minimumSize(), size);
        QCOMPARE(dialog.maximumSize(), size);
        QCOMPARE(dialog.font().pointSize(), dialog_points);
        QCOMPARE(child(dialog, "LB_direct")->font().pointSize(), child_points);
        QCOMPARE(child(dialog, "LB_direct")->minimumSize(), QSize(dialog_layout_control::scale_value(100),
                                                                  dialog_layout_control::scale_value(20)));
        // Radio and check buttons, even inside a group box on a page, get their indicator size as
        // a style sheet instead of scaled size limits.
        QCOMPARE(child(dialog, "RB_direct")->styleSheet(),
                 QStringLiteral("QRadioButton::indicator { width: %1px; height: %1px;}").arg(indicator));
        QCOMPARE(child(dialog, "CB_in_page_group")->styleSheet(),
                 QStringLiteral("QCheckBox::indicator { width: %1px; height: %1px;}").arg(indicator));
        auto *box = dialog.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
        QCOMPARE(box->maximumHeight(), button_box_height);
        // Each button in the box gets the same height cap as the box.
        for (QAbstractButton *button : box->buttons())
            QCOMPARE(button->maximumHeight(), button_box_height);
    }

    // Unlike lengths, the expected point sizes are rounded up. For example, 9 × 0.9 = 8.1 gives 9
    // and 8 × 0.7 = 5.6 gives 6. The probe's 12 points follow the same pattern: 10.8 gives 11 and
    // 8.4 gives 9.
    void font_sizes_data()
    {
        QTest::addColumn<double>("fraction");
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("expected");
        QTest::newRow("8 at 0.1") << 0.1 << 8 << 8;
        QTest::newRow("8 at 0.3") << 0.3 << 8 << 6;
        QTest::newRow("9 at 0.1") << 0.1 << 9 << 9;
        QTest::newRow("9 at 0.3") << 0.3 << 9 << 7;
    }
    void font_sizes()
    {
        QFETCH(double, fraction);
        QFETCH(int, points);
        QFETCH(int, expected);
        // Built at factor 0; the label's font is then changed and re-recorded through
        // record_widget, so apply_scale starts from the new size and keeps the family.
        probe_dialog dialog;
        QWidget *label = child(dialog, "LB_direct");
        label->setFont(QFont(QStringLiteral("Segoe UI"), points));
        dialog.record_widget(QStringLiteral("LB_direct"));
        dialog_layout_control::set_scale_factor(fraction);
        dialog.apply_scale();
        QCOMPARE(label->font().pointSize(), expected);
        QCOMPARE(label->font().family(), QStringLiteral("Segoe UI"));
    }

    // Which children the walk records: recorded ones get the scaled font and
    // (for the kinds with size limits) scaled minimum and maximum sizes.
    void recording_walk_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("font_scaled");
        QTest::addColumn<bool>("sizes_scaled");
        // Taken together, the rows say that direct children of the dialog are recorded, and so are
        // the direct contents of a group box or a stacked page. Frames, tab widgets and scroll
        // areas are not, nor anything inside them, nor a label two levels below a group box.
        // Tables, group boxes, stacked widgets and radio and check buttons have only their font
        // scaled.
        QTest::newRow("radio button") << "RB_direct" << true << false;
        QTest::newRow("check box") << "CB_direct" << true << false;
        QTest::newRow("line edit") << "LE_direct" << true << true;
        QTest::newRow("spin box") << "SB_direct" << true << true;
        QTest::newRow("push button") << "PB_direct" << true << true;
        QTest::newRow("table keeps its sizes") << "TW_direct" << true << false;
        QTest::newRow("combo box") << "COB_direct" << true << true;
        QTest::newRow("label") << "LB_direct" << true << true;
        QTest::newRow("date edit") << "DE_direct" << true << true;
        QTest::newRow("slider") << "SL_direct" << true << true;
        QTest::newRow("derived class") << "LB_derived" << false << false;
        QTest::newRow("group box") << "GB_direct" << true << false;
        QTest::newRow("label in group box") << "LB_in_group" << true << true;
        QTest::newRow("label in frame in group box") << "LB_in_group_frame" << false << false;
        QTest::newRow("stacked widget") << "SW_stack" << true << false;
        QTest::newRow("label on page") << "LB_on_page" << true << true;
        QTest::newRow("group box on page") << "GB_on_page" << true << false;
        QTest::newRow("label in group box on page") << "LB_in_page_group" << true << true;
        QTest::newRow("below a group box on a page") << "LB_deeper_in_page_group" << false << false;
        QTest::newRow("frame") << "FR_frame" << false << false;
        QTest::newRow("label in frame") << "LB_in_frame" << false << false;
        QTest::newRow("label in tab widget") << "LB_in_tab" << false << false;
        QTest::newRow("label in scroll area") << "LB_in_scroll" << false << false;
    }
    void recording_walk()
    {
        QFETCH(QString, name);
        QFETCH(bool, font_scaled);
        QFETCH(bool, sizes_scaled);
        dialog_layout_control::set_scale_factor(0.3);
        probe_dialog dialog;
        const QWidget *w = dialog.findChild<QWidget *>(name);
        QVERIFY(w);
        // At 0.3 the 12-point font becomes 9, and the limits 100 × 20 and 200 × 40 become 70 × 14
        // and 140 × 28.
        QCOMPARE(w->font().pointSize(), font_scaled ? 9 : probe_point_size);
        QCOMPARE(w->minimumSize(), sizes_scaled ? QSize(70, 14) : probe_minimum);
        QCOMPARE(w->maximumSize(), sizes_scaled ? QSize(140, 28) : probe_maximum);
    }

    // Going from 0.1 to 0.3 and back, then applying twice, must give exactly the first state. Each
    // application therefore starts from the recorded values rather than compounding the last
    // result.
    void applying_again_gives_the_same_result()
    {
        dialog_layout_control::set_scale_factor(0.1);
        probe_dialog dialog;
        const auto once = snapshot(dialog);
        dialog_layout_control::set_scale_factor(0.3);
        dialog.apply_scale();
        QVERIFY(snapshot(dialog) != once);
        dialog_layout_control::set_scale_factor(0.1);
        dialog.apply_scale();
        dialog.apply_scale();
        QCOMPARE(snapshot(dialog), once);
    }

    void zero_restores_the_recorded_state()
    {
        probe_dialog dialog;
        const auto recorded = snapshot(dialog);
        dialog_layout_control::set_scale_factor(0.3);
        dialog.apply_scale();
        dialog_layout_control::set_scale_factor(0.0);
        dialog.apply_scale();

        // Fixed now at the recorded size; the button box keeps its reduced height.
        QCOMPARE(dialog.minimumSize(), QSize(705, 709));
        QCOMPARE(dialog.maximumSize(), QSize(705, 709));
        QCOMPARE(dialog.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))->maximumHeight(), 28);

        // The dialog and the button box differ from the recorded snapshot, as checked above, so
        // they are left out of the per-key comparison.
        auto restored = snapshot(dialog);
        auto expected = recorded;
        for (auto *states : {&restored, &expected}) {
            states->remove(QStringLiteral("<dialog>"));
            states->remove(QStringLiteral("buttonBox"));
        }
        QCOMPARE(restored.keys(), expected.keys());
        for (const QString &key : expected.keys())
            QVERIFY2(restored.value(key) == expected.value(key), qPrintable(key));
        // The dialog's own font is back at its recorded 9 points.
        QCOMPARE(dialog.font().pointSize(), 9);
    }

    // A font changed after recording does not become the new origin.
    void later_font_changes_are_undone_by_the_next_application()
    {
        probe_dialog dialog;
        QWidget *label = child(dialog, "LB_on_page");
        // The later family and size are discarded: at 0.1 the label returns to its recorded
        // family, and its recorded 12 points become 11.
        label->setFont(QFont(QStringLiteral("Courier New"), 20));
        dialog_layout_control::set_scale_factor(0.1);
        dialog.apply_scale();
        QCOMPARE(label->font().family(), QStringLiteral("Segoe UI"));
        QCOMPARE(label->font().pointSize(), 11);
    }

    void pixmaps_data()
    {
        QTest::addColumn<double>("fraction");
        QTest::addColumn<QSize>("expected");
        QTest::newRow("unscaled") << 0.0 << QSize(100, 50);
        QTest::newRow("0.3") << 0.3 << QSize(70, 35);
    }
    void pixmaps()
    {
        QFETCH(double, fraction);
        QFETCH(QSize, expected);
        dialog_layout_control::set_scale_factor(fraction);
        // A 100 × 50 pixmap at 0.3 becomes 70 × 35. At 0 the unchanged cache key shows the pixmap
        // was left untouched, while any scaling yields a new one.
        QPixmap pixmap(100, 50);
        pixmap.fill(Qt::red);
        const qint64 key = pixmap.cacheKey();
        dialog_layout_control::scale_pixmap(pixmap);
        QCOMPARE(pixmap.size(), expected);
        QCOMPARE(pixmap.cacheKey() == key, fraction == 0.0);
    }
};

CORVANE_TEST_MAIN(tst_dialog_layout_control)
#include "tst_dialog_layout_control.moc"
