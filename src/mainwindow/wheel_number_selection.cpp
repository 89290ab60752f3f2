/*
 * A modal board of number buttons on which the user picks the next coup by hand. The constructor
 * connects every PB_ button to number_selection and records each placed widget's unscaled geometry
 * once. apply_scale always rescales from those records, so repeated scaling never compounds.
 * showEvent fits the board to the table form and mode before each showing. Both the number path
 * and the clear button hand their choice to the number store and close the dialog.
 */
#include "mainwindow/wheel_number_selection.h"

#include <QPushButton>
#include <QShowEvent>

#include "app/setting.h"
#include "app/singleton.h"
#include "coups/numberstorage.h"

namespace {

constexpr int number_buttons = 38;   // PB_0 to PB_37
// PB_0 gets the full width while PB_37 is hidden, and half of it, 74, while PB_37 is shown.
constexpr int zero_full_width = 148;
constexpr int zero_half_width = 74;

} // namespace

wheel_number_selection::wheel_number_selection(QWidget *parent)
    : QDialog(parent)
{
    // Flags first: changing them after the style sheet is set makes the
    // children drop the dialog's font for the application's.
    setWindowFlags((windowFlags() & ~Qt::WindowContextHelpButtonHint) | Qt::WindowStaysOnTopHint);
    ui.setupUi(this);

    settings = Singleton<setting>::instance();
    number_storage = Singleton<numberStorage>::instance();
    mode = 0;

    for (int number = 0; number < number_buttons; ++number) {
        auto *button = findChild<QPushButton *>(QStringLiteral("PB_%1").arg(number));
        connect(button, &QPushButton::clicked, this, &wheel_number_selection::number_selection);
    }

    // The rects are stored in placed_widgets' order, and apply_scale pairs each widget with its
    // rect by that index.
    const QVector<QWidget *> widgets = placed_widgets();
    for (const QWidget *widget : widgets)
        unscaled_rects.append(widget->geometry());
    unscaled_size = maximumSize();
}

wheel_number_selection::~wheel_number_selection() = default;

QVector<QWidget *> wheel_number_selection::placed_widgets() const
{
    QVector<QWidget *> widgets;
    for (int number = 0; number < number_buttons; ++number)
        widgets.append(findChild<QPushButton *>(QStringLiteral("PB_%1").arg(number)));
    widgets.append(ui.PB_clear_selection_number);
    // The hand-change box moves with the buttons: left at its unscaled place
    // it would lie below the shrunken dialog, out of reach.
    widgets.append(ui.CB_HW);
    return widgets;
}

void wheel_number_selection::set_mode(int new_mode)
{
    mode = new_mode;
}

// f is the fraction to shrink by, not a factor: v = 148 with f = 0.25 gives 148 - 37 = 111; f = 0
// leaves v unchanged.
int wheel_number_selection::scaled(int v, double f)
{
    return static_cast<int>(v - v * f);
}

void wheel_number_selection::apply_scale(double f)
{
    scale = f;
    const QVector<QWidget *> widgets = placed_widgets();
    // A scale of 0 restores the recorded geometry exactly, without the 1 that is added to each
    // scaled value.
    if (f == 0.0) {
        for (int i = 0; i < widgets.size(); ++i)
            widgets[i]->setGeometry(unscaled_rects[i]);
        setFixedSize(unscaled_size);
        return;
    }
    for (int i = 0; i < widgets.size(); ++i) {
        const QRect &r = unscaled_rects[i];
        // Each scaled value gets 1 added: x = 100 at f = 0.5 becomes 51.
        widgets[i]->setGeometry(scaled(r.x(), f) + 1, scaled(r.y(), f) + 1, scaled(r.width(), f) + 1,
                                scaled(r.height(), f) + 1);
    }
    setFixedSize(scaled(unscaled_size.width(), f), scaled(unscaled_size.height(), f));
}

void wheel_number_selection::showEvent(QShowEvent *event)
{
    if (settings->get_table_form() == 1) {
        ui.PB_37->show();
        // scale starts at 0.0, so before any apply_scale the zero button gets its unscaled width.
        ui.PB_0->setFixedWidth(scaled(zero_half_width, scale));
    } else {
        ui.PB_37->hide();
        ui.PB_0->setFixedWidth(scaled(zero_full_width, scale));
    }

    ui.PB_clear_selection_number->setText(mode == 1 ? tr("Zurücksetzen") : tr("Schließen"));

    setWindowTitle(tr("Manuell"));
    ui.CB_HW->setText(tr("Handwechsel"));
    ui.CB_HW->setToolTip(tr("Bei Bedarf vor Auswahl einer Zahl auswählen!"));

    QDialog::showEvent(event);
}

void wheel_number_selection::number_selection()
{
    const auto *button = qobject_cast<const QPushButton *>(sender());
    if (!button)
        return;

    QList<int> numbers;
    // The hand-change marker is put before the number, so the store gets [hand_change, number].
    if (ui.CB_HW->isChecked())
        numbers.append(numberStorage::hand_change);

    // "PB_17" is 17, "PB_37" is 00.
    bool is_number = false;
    // The number is the part of the name after the first underscore, e.g. 17 from "PB_17".
    const int number = button->objectName().section(QLatin1Char('_'), 1).toInt(&is_number);
    if (!is_number)
        return;
    numbers.append(number);
    number_storage->set_user_selection(numbers);

    // The box is unticked so that the next opening starts without a hand change.
    ui.CB_HW->setChecked(false);
    close();
}

void wheel_number_selection::on_PB_clear_selection_number_clicked()
{
    // In mode 1 the button resets: the store restores its mode, and mode returns to 0, so the next
    // showing says "Schließen" unless the main window sets mode 1 again.
    if (mode == 1) {
        number_storage->restore_mode();
        mode = 0;
        ui.CB_HW->setChecked(false);
    } else if (ui.CB_HW->isChecked()) {
        // A hand change without a number; the box stays ticked.
        number_storage->set_user_selection({numberStorage::hand_change});
    }
    close();
}
