/*
 * Checks the permanence view and the dialog around it: permanenz_widget lays the coups out in
 * blocks of 30, each block five columns wide under a header row, with R and N heads, a spacer row
 * and 30 number rows. actual_permanence takes a snapshot of the store's numbers when it is built.
 * cell_at turns a model cell into plain values for comparison, and same_as_picture compares screen
 * grabs with saved pictures. The block limit, store, scale factors and table form are shared
 * between tests, so cleanup restores them after each test function.
 */
#include <QDialogButtonBox>
#include <QDir>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>

#include "app/dialog_layout_control.h"
#include "common/singletons.h"
#include "common/test_main.h"
#include "coups/actual_permanence.h"
#include "coups/numberstorage.h"
#include "coups/permanenz_widget.h"
#include "data_handling/number_collection.h"
#include "game/table_geometry.h"

namespace {

// Inside each block, column 0 and column 4 are narrow margins and column 2 is the gap between the
// red and black columns.
constexpr int red_column = 1;
constexpr int black_column = 3;

// Holds the roles of one model cell so tests can compare them as plain values.
struct cell
{
    QString text;
    QColor background;
    QColor foreground;
    // Stays -1 when the cell gives no font.
    int weight = -1;
    // True when the model sets a background role at all.
    bool shown = false;   // anything but the table's own ground
    Qt::ItemFlags flags;
    int alignment = 0;
};

cell cell_at(const QTableView *table, int row, int column)
{
    const QModelIndex index = table->model()->index(row, column);
    if (!index.isValid())
        return {QStringLiteral("<no cell>"), QColor(), QColor(), -1, false, {}, 0};
    const QVariant font = index.data(Qt::FontRole);
    return {index.data(Qt::DisplayRole).toString(),
            index.data(Qt::BackgroundRole).value<QBrush>().color(),
            index.data(Qt::ForegroundRole).value<QBrush>().color(),
            font.isValid() ? font.value<QFont>().weight() : -1,
            index.data(Qt::BackgroundRole).isValid(),
            index.flags(),
            index.data(Qt::TextAlignmentRole).toInt()};
}

QTableView *table_of(const QWidget *widget)
{
    // Takes the first table view under the widget; each widget here holds one.
    return widget->findChild<QTableView *>();
}

// A permanence of `count` coups, oldest first in `oldest_first`, in the
// store's order (newest first).
QList<int> newest_first(const QList<int> &oldest_first)
{
    // Prepending reverses the list, so the oldest coup ends last, as the store and set_numbers
    // order it.
    QList<int> numbers;
    for (int number : oldest_first)
        numbers.prepend(number);
    return numbers;
}

// Numbers cycle 1 to 36, so coup at position p (from 1) is ((p - 1) mod 36) + 1; up to 36 that is
// simply p.
QList<int> coups(int count)
{
    QList<int> numbers;
    for (int i = 0; i < count; ++i)
        numbers.append(1 + i % 36);
    return numbers;
}

// Oldest first: red and black numbers with zeros, double zeros and hand
// changes among them, ending in a partial block.
QList<int> mixed_permanence(int count)
{
    // The checks run in order, so zero wins over the others: i = 25 matches both 11 and 17 and
    // gives 0. Plain coups are (i * 7) mod 36 + 1, so i = 0, 1, 2 give 1, 8, 15.
    QList<int> numbers;
    for (int i = 0; i < count; ++i) {
        if (i % 11 == 3)
            numbers.append(0);
        else if (i % 13 == 5)
            numbers.append(numberStorage::double_zero);
        else if (i % 17 == 8)
            numbers.append(numberStorage::hand_change);
        else
            numbers.append((i * 7) % 36 + 1);
    }
    return numbers;
}

// Compares a grab with its picture under tests/fixtures/permanence; a
// differing or missing picture leaves the grab in the temporary folder.
bool same_as_picture(const QImage &grab, const QString &name, QString &message)
{
    // Both images are converted to one format so only the pixels are compared.
    const QImage seen = grab.convertToFormat(QImage::Format_RGB32);
    const QImage pinned = QImage(corvane_test::fixture(QStringLiteral("permanence/%1.png").arg(name)))
                              .convertToFormat(QImage::Format_RGB32);
    // A missing picture loads as a null image and always counts as differing.
    if (!pinned.isNull() && seen == pinned)
        return true;
    const QString tag =
        QString::fromLatin1(QTest::currentDataTag()).replace(QRegularExpression(QStringLiteral("\\W+")), QStringLiteral("_"));
    // Name and tag together keep each row's grab from overwriting another's.
    const QString kept = QDir::temp().filePath(QStringLiteral("corvane-permanence-%1-%2.png").arg(name, tag));
    seen.save(kept);
    const auto size = [](const QImage &image) {
        return image.isNull() ? QStringLiteral("none") : QStringLiteral("%1x%2").arg(image.width()).arg(image.height());
    };
    message = QStringLiteral("%1 differs from its picture (%2 against %3); the grab is %4")
                  .arg(name, size(seen), size(pinned), kept);
    return false;
}

} // namespace

class tst_permanenz_widget : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        // The next tests expect block limit 0 to give back the default of QWIDGETSIZE_MAX / 115.
        permanenz_widget::set_block_limit(0);
        store()->clear_numbers();
        dialog_layout_control::set_scale_factor(0.0);
        Singleton<number_collection>::instance()->set_scale_factor(0.0);
        Singleton<number_collection>::instance()->set_table_form(table_geometry::french_table);
    }

    // The pictures pin what the user sees: the same blocks, spans, sizes,
    // fonts and colours whatever holds the table. The view is never scaled,
    // so every display scale shows the same picture.
    void looks_as_pinned_data()
    {
        // Each row runs at scale levels 0 and 3; both share one picture name, so both must match
        // the same picture.
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QList<int>>("oldest_first");
        QTest::addColumn<int>("block_limit");
        QTest::addColumn<double>("scale");
        for (int level : {0, 3}) {
            const double scale = level / 10.0;
            const QByteArray at = " at scale " + QByteArray::number(level);
            // 97 coups make three full blocks and a fourth block of seven.
            QTest::newRow(("mixed, partial last block" + at).constData()) << "mixed" << mixed_permanence(97) << 0 << scale;
            QTest::newRow(("wider than the window" + at).constData()) << "wide" << mixed_permanence(400) << 0 << scale;
            // Block limit 2 shows only the two newest blocks.
            QTest::newRow(("past the width limit" + at).constData()) << "limited" << mixed_permanence(97) << 2 << scale;
            QTest::newRow(("no coups" + at).constData()) << "empty" << QList<int>() << 0 << scale;
        }
    }

    void looks_as_pinned()
    {
        QFETCH(QString, picture);
        QFETCH(QList<int>, oldest_first);
        QFETCH(int, block_limit);
        QFETCH(double, scale);
        dialog_layout_control::set_scale_factor(scale);
        Singleton<number_collection>::instance()->set_scale_factor(scale);
        // The American table is used so the double zeros in the mixed permanence are valid.
        Singleton<number_collection>::instance()->set_table_form(table_geometry::american_table);
        permanenz_widget::set_block_limit(block_limit);
        for (int number : oldest_first)
            store()->add_number(number);

        actual_permanence dialog(nullptr);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QString message;
        QVERIFY2(same_as_picture(dialog.grab().toImage(), picture, message), qPrintable(message));
        // The whole table, also where it scrolls past the window's edge.
        auto *widget = dialog.findChild<permanenz_widget *>();
        // An empty permanence gives the table no width, so there is nothing further to grab.
        if (widget->width() > 0) {
            QVERIFY2(same_as_picture(widget->grab().toImage(), picture + QStringLiteral("_table"), message),
                     qPrintable(message));
        }
    }

    // Headers read first-last position for each block; a partial last block ends at the last coup.
    void blocks_and_headers_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("headers");
        QTest::newRow("none") << 0 << QStringList();
        QTest::newRow("one coup") << 1 << QStringList{"1-1"};
        QTest::newRow("one full block") << 30 << QStringList{"1-30"};
        QTest::newRow("one coup into the second block") << 31 << QStringList{"1-30", "31-31"};
        QTest::newRow("partial third block") << 67 << QStringList{"1-30", "31-60", "61-67"};
    }

    void blocks_and_headers()
    {
        QFETCH(int, count);
        QFETCH(QStringList, headers);
        permanenz_widget widget(count, nullptr);
        widget.set_numbers(newest_first(coups(count)));
        QTableView *table = table_of(&widget);
        QVERIFY(table);
        // Each block is 115 pixels wide: 10 + 40 + 15 + 40 + 10.
        const int width = 115 * headers.size();
        QCOMPARE(table->model()->columnCount(), 5 * headers.size());
        // All 33 rows exist even with no coups: the header, the heads, the spacer and 30 number
        // rows.
        QCOMPARE(table->model()->rowCount(), 33);
        QCOMPARE(widget.minimumWidth(), width);
        QCOMPARE(widget.maximumWidth(), width);
        // Minimum and maximum width match the table's width, and its height is the 676 pixels of
        // all rows, 4 pixels below the widget's top.
        QCOMPARE(table->geometry(), QRect(0, 4, width, 676));
        QCOMPARE(widget.omitted_coups(), 0);

        const QColor window = widget.palette().color(QPalette::Window);
        QStringList shown;
        for (int block = 0; block < headers.size(); ++block) {
            const int c = 5 * block;
            shown << cell_at(table, 0, c).text;
            // The header spans all five columns of its block.
            QCOMPARE(table->columnSpan(0, c), 5);
            QCOMPARE(cell_at(table, 0, c).background, window);
            QCOMPARE(cell_at(table, 0, c).foreground, QColor(Qt::black));
            QCOMPARE(cell_at(table, 0, c).weight, int(QFont::Normal));
        }
        QCOMPARE(shown, headers);
    }

    void sizes_of_rows_and_columns()
    {
        permanenz_widget widget(31, nullptr);
        QTableView *table = table_of(&widget);
        QList<int> heights;
        int total = 0;
        for (int row = 0; row < table->model()->rowCount(); ++row) {
            heights << table->rowHeight(row);
            total += table->rowHeight(row);
        }
        // The header and head rows are 21 pixels and the spacer 4, then 30 number rows of 21: 21 +
        // 21 + 4 + 630 = 676.
        QList<int> expected{21, 21, 4};
        for (int row = 3; row < 33; ++row)
            expected << 21;   // also the rows of the short second block
        QCOMPARE(heights, expected);
        QCOMPARE(total, 676);
        QList<int> widths;
        for (int column = 0; column < table->model()->columnCount(); ++column)
            widths << table->columnWidth(column);
        // The five column widths repeat for each block, 31 coups giving two blocks.
        QCOMPARE(widths, (QList<int>{10, 40, 15, 40, 10, 10, 40, 15, 40, 10}));
        QVERIFY(!table->showGrid());
        QCOMPARE(table->frameShape(), QFrame::NoFrame);
        QVERIFY(table->horizontalHeader()->isHidden());
        QVERIFY(table->verticalHeader()->isHidden());
        QCOMPARE(table->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(table->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    }

    void fixed_cells_of_a_block()
    {
        permanenz_widget widget(5, nullptr);
        widget.set_numbers(newest_first(coups(5)));
        QTableView *table = table_of(&widget);
        const QColor window = widget.palette().color(QPalette::Window);

        // Row 1 holds the heads: R on red, N on black, both in white bold.
        const cell red_head = cell_at(table, 1, red_column);
        const cell black_head = cell_at(table, 1, black_column);
        QCOMPARE(red_head.text, QStringLiteral("R"));
        QCOMPARE(red_head.background, QColor(Qt::red));
        QCOMPARE(black_head.text, QStringLiteral("N"));
        QCOMPARE(black_head.background, QColor(Qt::black));
        for (const cell &head : {red_head, black_head}) {
            QCOMPARE(head.foreground, QColor(Qt::white));
            QCOMPARE(head.weight, int(QFont::Bold));
        }
        // Margins are blank in the window's colour on every row below the header.
        for (int row = 1; row < 33; ++row) {
            for (int column : {0, 4}) {
                QCOMPARE(cell_at(table, row, column).text, QString());
                QCOMPARE(cell_at(table, row, column).background, window);
            }
            // The gap column shows the table's own ground.
            QVERIFY(!cell_at(table, row, 2).shown);
        }
        for (int column : {1, 2, 3})
            QVERIFY(!cell_at(table, 2, column).shown);   // the spacer row between the heads and the numbers

        // No cell can be selected, edited or focused (the gap and the spacer
        // neither), and every text is centred.
        for (int row = 0; row < 33; ++row) {
            for (int column = 0; column < 5; ++column) {
                const cell shown = cell_at(table, row, column);
                QCOMPARE(shown.flags, Qt::NoItemFlags);
                if (shown.shown)
                    QCOMPARE(shown.alignment, int(Qt::AlignCenter));
            }
        }
    }

    // Red numbers fill the red column, black ones the black column, and the other cell keeps its
    // colour with no text. 0 and 37 appear as "0" and "00" in both columns on dark green. A hand
    // change, 99, shows in the black column.
    void number_cells_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("red_text");
        QTest::addColumn<QColor>("red_background");
        QTest::addColumn<QString>("black_text");
        QTest::addColumn<QColor>("black_background");
        const QColor red(Qt::red);
        const QColor black(Qt::black);
        const QColor green(Qt::darkGreen);
        QTest::newRow("red 7") << 7 << "7" << red << "" << black;
        QTest::newRow("black 2") << 2 << "" << red << "2" << black;
        QTest::newRow("red 36") << 36 << "36" << red << "" << black;
        QTest::newRow("zero") << 0 << "0" << green << "0" << green;
        QTest::newRow("double zero") << 37 << "00" << green << "00" << green;
        QTest::newRow("hand change") << 99 << "" << red << "99" << black;
    }

    void number_cells()
    {
        QFETCH(int, number);
        permanenz_widget widget(1, nullptr);
        widget.set_numbers({number});
        QTableView *table = table_of(&widget);
        // Row 3 is the first number row, holding the oldest coup.
        const cell red = cell_at(table, 3, red_column);
        const cell black = cell_at(table, 3, black_column);
        QTEST(red.text, "red_text");
        QTEST(red.background, "red_background");
        QTEST(black.text, "black_text");
        QTEST(black.background, "black_background");
        for (int column : {red_column, black_column}) {
            QCOMPARE(cell_at(table, 3, column).foreground, QColor(Qt::white));
            QCOMPARE(cell_at(table, 3, column).weight, int(QFont::Normal));
        }
    }

    void oldest_first_and_empty_rest()
    {
        // The oldest coup is set to 7 and the newest to 0 so both ends show up.
        QList<int> oldest_first = coups(67);
        oldest_first[0] = 7;    // the oldest
        oldest_first[66] = 0;   // the newest
        permanenz_widget widget(67, nullptr);
        widget.set_numbers(newest_first(oldest_first));
        QTableView *table = table_of(&widget);

        // Position p lies in block (p - 1) / 30, row 3 + (p - 1) mod 30: position 1 is row 3 of
        // block 0.
        QCOMPARE(cell_at(table, 3, red_column).text, QStringLiteral("7"));
        QCOMPARE(cell_at(table, 32, red_column).text, QStringLiteral("30"));   // position 30
        // Position 31 opens block 1 in row 3; 31 is black, so it sits in the black column.
        QCOMPARE(cell_at(table, 3, 5 + black_column).text, QStringLiteral("31"));
        // Position 67 is block 2, row 3 + 66 mod 30 = 9; zero shows in both columns.
        QCOMPARE(cell_at(table, 3 + 6, 10 + red_column).text, QStringLiteral("0"));
        QCOMPARE(cell_at(table, 3 + 6, 10 + black_column).text, QStringLiteral("0"));
        // Rows past the last coup stay empty but keep their red and black grounds.
        for (int row = 3 + 7; row < 33; ++row) {   // positions 68 to 90
            QCOMPARE(cell_at(table, row, 10 + red_column).text, QString());
            QCOMPARE(cell_at(table, row, 10 + red_column).background, QColor(Qt::red));
            QCOMPARE(cell_at(table, row, 10 + black_column).text, QString());
            QCOMPARE(cell_at(table, row, 10 + black_column).background, QColor(Qt::black));
        }
    }

    // Pins: beyond the widest widget the toolkit allows, the newest blocks
    // fell off the right edge; now the oldest whole blocks are left out.
    void oldest_blocks_left_out_past_the_width_limit()
    {
        // By default the limit is the widest widget size divided by one block's 115 pixels.
        QCOMPARE(permanenz_widget::block_limit(), QWIDGETSIZE_MAX / 115);
        permanenz_widget::set_block_limit(2);
        QList<int> oldest_first = coups(100);
        oldest_first[60] = 17;   // position 61, the first shown
        oldest_first[99] = 37;   // the newest
        // 100 coups make four blocks; with a limit of 2 only the two newest stay, so the 60 coups
        // of blocks 1-30 and 31-60 are left out.
        permanenz_widget widget(100, nullptr);
        widget.set_numbers(newest_first(oldest_first));
        QTableView *table = table_of(&widget);
        QCOMPARE(widget.omitted_coups(), 60);
        QCOMPARE(table->model()->columnCount(), 10);
        // Two blocks at 115 pixels give 230.
        QCOMPARE(widget.maximumWidth(), 230);
        QCOMPARE(cell_at(table, 0, 0).text, QStringLiteral("61-90"));
        QCOMPARE(cell_at(table, 0, 5).text, QStringLiteral("91-100"));
        QCOMPARE(cell_at(table, 3, black_column).text, QStringLiteral("17"));
        // Position 100 is row 3 + (99 mod 30) = 12 of the second shown block; 37 shows as "00".
        QCOMPARE(cell_at(table, 3 + 9, 5 + red_column).text, QStringLiteral("00"));
        QCOMPARE(cell_at(table, 3 + 10, 5 + red_column).text, QString());
    }

    void dialog_without_coups()
    {
        actual_permanence dialog(nullptr);
        // Without coups, the dialog's size and limits are pinned, the no-throw label shows, and
        // the omitted label stays hidden.
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Aktuelle Permanenz"));
        QCOMPARE(dialog.size(), QSize(844, 823));
        QCOMPARE(dialog.minimumSize(), QSize(0, 823));
        QCOMPARE(dialog.maximumSize(), QSize(1485, 823));
        QVERIFY(!(dialog.windowFlags() & Qt::WindowContextHelpButtonHint));
        auto *label = dialog.findChild<QLabel *>(QStringLiteral("LB_no_throw_display"));
        QVERIFY(label->isVisibleTo(&dialog));
        QCOMPARE(label->text(), QStringLiteral("Keine Würfe zur Anzeige vorhanden!"));
        auto *widget = dialog.findChild<permanenz_widget *>();
        QVERIFY(widget);
        // With no coups the table has neither columns nor width.
        QCOMPARE(widget->maximumWidth(), 0);
        QCOMPARE(table_of(widget)->model()->columnCount(), 0);
        QVERIFY(!dialog.findChild<QLabel *>(QStringLiteral("LB_omitted_display"))->isVisibleTo(&dialog));
    }

    void dialog_shows_a_snapshot_of_the_permanence()
    {
        // Added oldest first: 7, then 2, then 0.
        for (int number : {7, 2, 0})   // 0 is the newest
            store()->add_number(number);
        actual_permanence dialog(nullptr);
        // The dialog copied the numbers when it was built, so this later coup is missing from the
        // header "1-3".
        store()->add_number(5);   // after the dialog was built: not shown
        QVERIFY(!dialog.findChild<QLabel *>(QStringLiteral("LB_no_throw_display"))->isVisibleTo(&dialog));
        auto *widget = dialog.findChild<permanenz_widget *>();
        QTableView *table = table_of(widget);
        QCOMPARE(cell_at(table, 0, 0).text, QStringLiteral("1-3"));
        QCOMPARE(cell_at(table, 3, red_column).text, QStringLiteral("7"));
        QCOMPARE(cell_at(table, 4, black_column).text, QStringLiteral("2"));
        QCOMPARE(cell_at(table, 5, red_column).text, QStringLiteral("0"));
        QCOMPARE(cell_at(table, 6, red_column).text, QString());
        // No override cursor may stay set once the dialog is built.
        QVERIFY(!QApplication::overrideCursor());

        // Ok closes the dialog and lets the table go.
        QPointer<permanenz_widget> guard = widget;
        // The dialog is shown so the Ok button can be clicked.
        dialog.show();
        QTest::mouseClick(dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // The widget is deleted only when deferred deletions run, which this call forces before
        // the guard is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(guard.isNull());
    }

    void dialog_says_how_many_coups_are_left_out()
    {
        // A limit of one block: 65 coups make blocks 1-30, 31-60 and 61-65, so only the last shows
        // and 60 are left out.
        permanenz_widget::set_block_limit(1);
        for (int number : coups(65))
            store()->add_number(number);
        actual_permanence dialog(nullptr);
        auto *label = dialog.findChild<QLabel *>(QStringLiteral("LB_omitted_display"));
        QVERIFY(label->isVisibleTo(&dialog));
        // The label names both the omitted count and the total.
        QCOMPARE(label->text(), QStringLiteral("Die ältesten 60 von 65 Würfen passen nicht in die Anzeige und werden "
                                               "nicht gezeigt."));
        QCOMPARE(cell_at(table_of(dialog.findChild<permanenz_widget *>()), 0, 0).text, QStringLiteral("61-65"));
    }
};

CORVANE_TEST_MAIN(tst_permanenz_widget)
#include "tst_permanenz_widget.moc"
