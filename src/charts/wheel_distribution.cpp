/*
 * Shows a statistic's hits per wheel pocket three ways: on a ring widget, per number in two label
 * columns, and per wheel quadrant in four fields. It can also replay the stored permanence on the
 * ring. The constructor reads zero and plein hits, reorders them by wheel row through the number
 * collection, then draws the ring and fills the quadrant totals. Starting the replay maps each
 * permanence number to its wheel row and hands the rows to the ring. The ring signals each drawn
 * row back to calculate_quadranten and signals the end to widget_dyn_finished. Fonts and sizes are
 * scaled once, at construction, by the screen fraction from the settings.
 */
#include "charts/wheel_distribution.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "app/dialog_layout_control.h"
#include "app/setting.h"
#include "app/singleton.h"
#include "coups/numberstorage.h"
#include "data_handling/number_collection.h"
#include "statistics/printer_c.h"
#include "statistics/statistic_data.h"

namespace {

// Rows 1 to 36, with the zeros left out, split into four quadrants of nine wheel rows each.
constexpr int quadrant_rows = 9;
// Row of the second zero on the American wheel; rows after it move down one before being divided
// into quadrants.
constexpr int american_zero_row = 19;

// The numbers of each quadrant in wheel-row order.
const char *const french_tooltips[4] = {"26,3,35,12,28,7,29,18,22", "9,31,14,20,1,33,16,24,5",
                                        "10,23,8,30,11,36,13,27,6", "34,17,25,2,21,4,19,15,32"};
const char *const american_tooltips[4] = {"2,14,35,23,4,16,33,21,6", "18,31,19,8,12,29,25,10,27",
                                          "1,13,36,24,3,15,34,22,5", "17,32,20,7,11,30,26,9,28"};

// In this dialog the number 37 stands for 00.
QString number_text(int number)
{
    return number == 37 ? QStringLiteral("00") : QString::number(number);
}

} // namespace

wheel_distribution::wheel_distribution(statistic_data *statistics, QWidget *parent)
    : QDialog(parent)
    , m_statistics(statistics)
{
    ui.setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    m_numbers = Singleton<number_collection>::instance();
    m_settings = Singleton<setting>::instance();
    m_storage = Singleton<numberStorage>::instance();
    m_printer = Singleton<printer_c>::instance();
    // A fraction of 0 means no scaling.
    m_scale_fraction = m_settings->get_scr_res_scale();

    // The design fonts are taken before scale_dialog, so each is scaled once from its design size.
    // The number labels, created after scaling, take the already-scaled m_number_label_font.
    m_label_font = ui.LB_quadrant_1->font();
    m_line_edit_font = ui.LE_quadrant_1->font();
    m_combo_font = ui.CB_verzoegerung->font();
    m_number_label_font = ui.LB_quadrant_1->font();
    m_button_font = font();
    if (m_scale_fraction != 0.0)
        scale_dialog();

    // Any table form other than 0 counts as American; it chooses the tooltips, the ring's wheel
    // type and the number of rows.
    const bool american = american_table();
    const char *const *tooltips = american ? american_tooltips : french_tooltips;
    QLabel *const quadrant_labels[4] = {ui.LB_quadrant_1, ui.LB_quadrant_2, ui.LB_quadrant_3, ui.LB_quadrant_4};
    for (int q = 0; q < 4; ++q)
        quadrant_labels[q]->setToolTip(QLatin1String(tooltips[q]));

    wheel_distribution_widget *ring = ui.wheel_dist_widget;
    ring->set_wheel_type(american ? 1 : 0);
    ring->set_delay(100);
    connect(ring, &wheel_distribution_widget::dyn_draw_finished, this, &wheel_distribution::widget_dyn_finished);
    connect(ring, &wheel_distribution_widget::count_number_to_quadrant, this,
            &wheel_distribution::calculate_quadranten);

    // Hits by number, 0 in front and 00 at index 37.
    const QList<int> zeros = m_statistics->get_zero_stat(0);
    // Indexed by number. value() gives 0 for a missing zero entry, and the padding fills any plein
    // hits that are absent, so 00 always lands at 37.
    QList<int> number_hits;
    number_hits << zeros.value(0);
    number_hits += m_statistics->get_plein_stat(0);
    while (number_hits.size() < 37)
        number_hits << 0;
    number_hits << zeros.value(1);

    // m_pocket_hits always has 38 entries; on the French wheel row 37 stays 0. Each row gets the
    // hits of the number that sits in it.
    const int rows = american ? 38 : 37;
    m_pocket_hits = QList<int>();
    for (int i = 0; i < 38; ++i)
        m_pocket_hits << 0;
    for (int row = 0; row < rows; ++row)
        m_pocket_hits[row] = number_hits.value(m_numbers->get_number_at_row(row));

    // The largest pocket count is the ring's full-length wedge.
    ring->draw_distribution(m_pocket_hits, largest_pocket_hit());
    // WHEEL_LIST_ALL rebuilds the quadrant totals from the whole row list.
    calculate_quadranten(general_setting::WHEEL_LIST_ALL, &m_pocket_hits);

    // The first label of each column is left empty for the total and the remaining count, which
    // show_totals fills; the left column then takes 0 to 18, the right 19 to 36, and 00 only on an
    // American table.
    m_total_label = add_number_label(ui.GB_left, QString());
    m_total_label->setObjectName(QStringLiteral("LB_G"));
    for (int number = 0; number <= 18; ++number)
        add_number_label(ui.GB_left, number_text(number) + QStringLiteral(" = ") + QString::number(number_hits.at(number)));
    m_remaining_label = add_number_label(ui.GB_right, QString());
    m_remaining_label->setObjectName(QStringLiteral("LB_Ver"));
    for (int number = 19; number <= 36; ++number)
        add_number_label(ui.GB_right,
                         number_text(number) + QStringLiteral(" = ") + QString::number(number_hits.at(number)));
    if (american)
        add_number_label(ui.GB_right, QStringLiteral("00 = ") + QString::number(number_hits.at(37)));
    show_totals();
}

wheel_distribution::~wheel_distribution() = default;

bool wheel_distribution::american_table() const
{
    return m_settings->get_table_form() != 0;
}

// The label belongs to the column and joins the column's existing layout, so the column must
// already have a layout.
QLabel *wheel_distribution::add_number_label(QWidget *column, const QString &text)
{
    auto *label = new QLabel(text, column);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(m_number_label_font);
    column->layout()->addWidget(label);
    return label;
}

void wheel_distribution::show_totals()
{
    m_total_label->setText(tr("Gesamt: ") + QString::number(m_statistics->get_coup_count()));
    show_remaining();
}

void wheel_distribution::show_remaining()
{
    m_remaining_label->setText(tr("Verbleibend: ") + QString::number(m_remaining));
}

int wheel_distribution::largest_pocket_hit() const
{
    int largest = 0;
    for (const int hits : m_pocket_hits)
        largest = std::max(largest, hits);
    return largest;
}

// French: row 0 gives -1, row 10 gives 9/9 = 1, row 36 gives 3. American: row 19 gives -1, row 20
// becomes 19, giving 18/9 = 2, and row 37 becomes 36, giving 3.
int wheel_distribution::quadrant_of_row(int row, bool american)
{
    if (row <= 0)
        return -1;
    if (american) {
        if (row == american_zero_row || row > 37)
            return -1;
        if (row > american_zero_row)
            --row;
    } else if (row > 36) {
        return -1;
    }
    return (row - 1) / quadrant_rows;
}

// With WHEEL_LIST_ALL the totals are rebuilt from the list, and a null list leaves them at 0. Any
// other type adds one hit for the single row and counts down the replay's remaining coups.
void wheel_distribution::calculate_quadranten(general_setting::setting_wheel_list_type list_type,
                                              QList<int> *stat_data_list, int stat_data_single)
{
    const bool american = american_table();
    if (list_type == general_setting::WHEEL_LIST_ALL) {
        reset_quadrants();
        if (stat_data_list) {
            for (int row = 0; row < stat_data_list->size(); ++row) {
                const int q = quadrant_of_row(row, american);
                if (q >= 0)
                    m_quadrants[std::size_t(q)] += stat_data_list->at(row);
            }
        }
    } else {
        const int q = quadrant_of_row(stat_data_single, american);
        if (q >= 0)
            ++m_quadrants[std::size_t(q)];
        // The counter drops for zero rows too, not only for quadrant hits, so it follows every
        // drawn row.
        --m_remaining;
        show_remaining();
    }
    show_quadrants();
}

void wheel_distribution::show_quadrants()
{
    QLineEdit *const fields[4] = {ui.LE_quadrant_1, ui.LE_quadrant_2, ui.LE_quadrant_3, ui.LE_quadrant_4};
    for (std::size_t q = 0; q < 4; ++q)
        fields[q]->setText(QString::number(m_quadrants[q]));
}

void wheel_distribution::reset_quadrants()
{
    m_quadrants.fill(0);
    show_quadrants();
}

void wheel_distribution::on_PB_wheel_dyn_start_toggled(bool checked)
{
    // Unchecking stops the ring and allows printing again; printing stays disabled while a replay
    // runs.
    if (!checked) {
        ui.PB_print->setEnabled(true);
        ui.PB_wheel_dyn_start->setText(tr("Start"));
        ui.wheel_dist_widget->stop_dyn_wheel_distribution();
        return;
    }
    ui.PB_print->setEnabled(false);

    // The permanence holds hand changes (and, after a change of table form,
    // numbers the wheel lacks): they are no coups on this wheel, so they draw
    // nothing and count nowhere, and the counter ends at 0.
    const QList<int> permanence = m_storage->get_numbers();
    const bool american = american_table();
    const int rows = american ? 38 : 37;
    // Maps a number from 0 to 37 to its wheel row, and -1 to a number the wheel lacks; on a French
    // wheel only rows 0 to 36 are filled, so 37 (00) stays -1.
    int row_of[38];
    std::fill(std::begin(row_of), std::end(row_of), -1);
    for (int row = 0; row < rows; ++row) {
        const int number = m_numbers->get_number_at_row(row);
        if (number >= 0 && number < 38)
            row_of[number] = row;
    }
    // Replay hits per row, used only to size the wedges.
    int row_counts[38] = {};
    m_replay_rows.clear();
    m_replay_rows.reserve(permanence.size());
    for (const int number : permanence) {
        if (number < 0 || number >= 38 || row_of[number] < 0)
            continue;
        const int row = row_of[number];
        m_replay_rows.append(row);
        ++row_counts[row];
    }
    // The replay counts the permanence, which may hold more than the
    // statistics (kept while they were reset): its wedges are scaled so that
    // the longest fits.
    const int highest = std::max(largest_pocket_hit(), *std::max_element(std::begin(row_counts), std::end(row_counts)));

    // The countdown starts at the number of rows actually replayed, not at the length of the
    // permanence.
    m_remaining = m_replay_rows.size();
    show_remaining();
    ui.PB_wheel_dyn_start->setText(tr("Stop"));
    // The fields are zeroed so that the replay builds them up one drawn number at a time.
    reset_quadrants();
    ui.wheel_dist_widget->start_dyn_wheel_distribution(m_replay_rows, highest);
}

void wheel_distribution::widget_dyn_finished()
{
    ui.PB_wheel_dyn_start->setText(tr("Start"));
    // setChecked(false) emits toggled(false), so the button's slot also stops the ring and allows
    // printing again.
    ui.PB_wheel_dyn_start->setChecked(false);
}

void wheel_distribution::on_CB_verzoegerung_currentIndexChanged(int index)
{
    bool ok = false;
    // The combo entries are milliseconds written as text; an entry that does not read as a number
    // leaves the delay as it was.
    const int milliseconds = ui.CB_verzoegerung->itemText(index).toInt(&ok);
    if (ok)
        ui.wheel_dist_widget->set_delay(milliseconds);
}

void wheel_distribution::on_PB_print_clicked()
{
    m_printer->print_window(this);
}

void wheel_distribution::changeEvent(QEvent *event)
{
    // The check on m_remaining_label keeps this from running before the constructor has made the
    // labels. retranslateUi resets the form's texts, so "Stop" is put back while a replay runs.
    if (event->type() == QEvent::LanguageChange && m_remaining_label) {
        ui.retranslateUi(this);
        if (ui.PB_wheel_dyn_start->isChecked())
            ui.PB_wheel_dyn_start->setText(tr("Stop"));
        // Rewrites the total and remaining labels in the new language.
        show_totals();
    }
    QDialog::changeEvent(event);
}

void wheel_distribution::scale_dialog()
{
    const double f = m_scale_fraction;
    const auto scaled = [f](int v) { return dialog_layout_control::scale_value(v, f); };

    // Each font takes its scaled point size plus one.
    for (QFont *font : {&m_label_font, &m_line_edit_font, &m_combo_font, &m_number_label_font, &m_button_font})
        font->setPointSize(scaled(font->pointSize()) + 1);

    // Within the layouts a geometry does not hold: the least and greatest
    // sizes are what scale, each reduced once.
    for (QObject *child : children()) {
        // Only the dialog's direct children named GB_ are handled, and inside them only children
        // whose names begin with LB_, LE_, CB_ or PB_; any other widget keeps its design font and
        // size.
        auto *group = qobject_cast<QWidget *>(child);
        if (!group || !group->objectName().startsWith(QLatin1String("GB_")))
            continue;
        group->setMinimumWidth(scaled(group->minimumWidth()));
        group->setMaximumWidth(scaled(group->maximumWidth()));
        for (QObject *inner : group->children()) {
            const QString name = inner->objectName();
            if (name.startsWith(QLatin1String("LB_"))) {
                if (auto *label = qobject_cast<QLabel *>(inner)) {
                    label->setFont(m_label_font);
                    const QRect g = label->geometry();
                    label->setGeometry(scaled(g.x()), scaled(g.y()), scaled(g.width()), scaled(g.height()));
                    label->setMinimumWidth(scaled(label->minimumWidth()));
                }
            } else if (name.startsWith(QLatin1String("LE_"))) {
                if (auto *edit = qobject_cast<QLineEdit *>(inner)) {
                    edit->setFont(m_line_edit_font);
                    edit->setMinimumWidth(scaled(edit->minimumWidth()));
                    edit->setMaximumWidth(scaled(edit->maximumWidth()));
                }
            } else if (name.startsWith(QLatin1String("CB_"))) {
                if (auto *combo = qobject_cast<QComboBox *>(inner)) {
                    combo->setFont(m_combo_font);
                    combo->setMaximumWidth(scaled(combo->maximumWidth()));
                }
            } else if (name.startsWith(QLatin1String("PB_"))) {
                if (auto *button = qobject_cast<QPushButton *>(inner)) {
                    button->setFont(m_button_font);
                    // Each button is fixed at its scaled design maximum, so the layout can neither
                    // stretch nor shrink it.
                    button->setFixedSize(scaled(button->maximumWidth()), scaled(button->maximumHeight()));
                }
            }
        }
    }

    // The box's cap comes from its current height, and every box button takes the same cap.
    ui.buttonBox->setMaximumHeight(scaled(ui.buttonBox->height()));
    ui.buttonBox->setFont(m_button_font);
    for (QAbstractButton *button : ui.buttonBox->buttons()) {
        button->setMaximumHeight(ui.buttonBox->maximumHeight());
        button->setMaximumWidth(scaled(button->width()));
    }

    // The ring's picture is drawn at the scaled side; the widget follows it.
    ui.wheel_dist_widget->setFixedSize(ui.wheel_dist_widget->picture().size());

    // Every scaled limit of the dialog gets 5 pixels added.
    setMinimumHeight(scaled(minimumHeight()) + 5);
    setMaximumHeight(scaled(maximumHeight()) + 5);
    setMinimumWidth(scaled(minimumWidth()) + 5);
    setMaximumWidth(scaled(maximumWidth()) + 5);
}
