/*
 * Reads a system-game monitor the way a user sees it, finding its widgets by object name: the set
 * table, the info label, the LED picture, two buttons and two line edits. describe joins all of it
 * into one comparable line and clicks every row on the way, which changes the info label.
 */
#include "common/monitor_view.h"

#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "app/dialog_layout_control.h"
#include "common/test_main.h"

namespace corvane_test {

QTableWidget *table(const QWidget &monitor)
{
    return find<QTableWidget>(&monitor, QStringLiteral("TW_set_table"));
}

QLabel *info_label(const QWidget &monitor)
{
    return find<QLabel>(&monitor, QStringLiteral("LA_additional_information"));
}

void click_row(const QWidget &monitor, int row)
{
    QTableWidget *t = table(monitor);
    // Clicks the centre of the row's first cell in viewport coordinates, where the table takes its
    // mouse events.
    QTest::mouseClick(t->viewport(), Qt::LeftButton, Qt::NoModifier, t->visualItemRect(t->item(row, 0)).center());
}

QString led(const QWidget &monitor)
{
    const QImage shown = find<QLabel>(&monitor, QStringLiteral("LED_system_activ"))->pixmap(Qt::ReturnByValue).toImage();
    // The shown pixmap is compared pixel for pixel with each resource picture after the same
    // scaling, trying red first.
    for (const char *colour : {"red", "green"}) {
        QPixmap picture(QStringLiteral(":/led/grafik/led/led_%1.png").arg(QLatin1String(colour)));
        dialog_layout_control::scale_pixmap(picture);
        if (picture.toImage() == shown)
            return QLatin1String(colour);
    }
    return QStringLiteral("?");
}

namespace {

QString on_off(const char *name, const QWidget &monitor)
{
    return QStringLiteral("%1=%2").arg(QLatin1String(name),
                                       find<QPushButton>(&monitor, QLatin1String(name))->isEnabled()
                                           ? QStringLiteral("on")
                                           : QStringLiteral("off"));
}

} // namespace

QString describe(const QWidget &monitor)
{
    // The info text is kept first because the row clicks overwrite it.
    const QString info = info_label(monitor)->text();
    QStringList rows;
    for (int row = 0; row < table(monitor)->rowCount(); ++row) {
        // Set to ? first, so that a row whose click leaves the label alone shows ? instead of the
        // previous row's text.
        info_label(monitor)->setText(QStringLiteral("?"));
        click_row(monitor, row);
        rows << table(monitor)->item(row, 0)->text() + QStringLiteral(" -> ") + info_label(monitor)->text();
    }
    return QStringLiteral("led=%1 %2 %3 sel=%4 played=%5 rows=[%6] info=%7")
        .arg(led(monitor), on_off("PB_number_selection", monitor), on_off("PB_play_number", monitor),
             find<QLineEdit>(&monitor, QStringLiteral("LE_selection_number"))->text(),
             find<QLineEdit>(&monitor, QStringLiteral("LE_played_number"))->text(), rows.join(QStringLiteral("; ")),
             info);
}

} // namespace corvane_test
