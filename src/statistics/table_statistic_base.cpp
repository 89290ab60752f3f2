/*
 * Builds the standard statistics dialog and fills it once from the store for the given mode. Its
 * tables cover straight-ups, the zero pockets, the coup count, corners, simple chances, columns,
 * dozens, six lines, streets and splits. The constructor first gives every table its French column
 * count, then widens the tables that differ on the American form. It then scales fonts, writes
 * header rows, and only then writes the store's values. For each group, fill_tables works out one
 * maximum over the values the table shows and passes it with every cell of that group to the
 * scheme. On a language change the labels and the title are set again.
 */
#include "statistics/table_statistic_base.h"

#include <QEvent>
#include <QPushButton>

#include "app/setting.h"
#include "app/singleton.h"
#include "statistics/printer_c.h"
#include "statistics/statistic_data.h"

namespace {

// One entry per table: where the table sits in the generated form, its column count on each table
// form, and the column width given to shape_table.
struct table_shape
{
    // A pointer to a member, so the constant array can reach the tables of any dialog's form
    // through ui.*shape.table.
    QTableWidget *Ui_table_statistic_base::*table;
    int french_columns;
    int american_columns;
    int column_width;
};

// Only TW_Zero (1 to 2 columns), TW_TP (14 to 16) and the three cheval tables (20 to 21 each)
// differ between the forms, so the American pass in the constructor resizes only these five.
const table_shape table_shapes[] = {
    {&Ui_table_statistic_base::TW_PL_1_18, 18, 18, 55},  {&Ui_table_statistic_base::TW_PL_19_36, 18, 18, 55},
    {&Ui_table_statistic_base::TW_Zero, 1, 2, 60},       {&Ui_table_statistic_base::TW_General, 1, 1, 80},
    {&Ui_table_statistic_base::TW_CA_01_12, 12, 12, 65}, {&Ui_table_statistic_base::TW_CA_13_23, 11, 11, 65},
    {&Ui_table_statistic_base::TW_EC, 6, 6, 70},         {&Ui_table_statistic_base::TW_KL, 3, 3, 70},
    {&Ui_table_statistic_base::TW_DZ, 3, 3, 70},         {&Ui_table_statistic_base::TW_TS, 11, 11, 65},
    {&Ui_table_statistic_base::TW_TP, 14, 16, 60},       {&Ui_table_statistic_base::TW_CH_01_20, 20, 21, 60},
    {&Ui_table_statistic_base::TW_CH_21_40, 20, 21, 60}, {&Ui_table_statistic_base::TW_CH_41_60, 20, 21, 60},
};

// The American table has no TP02 and no CH03: the store's lists keep their
// places, and the tables show "-" there.
constexpr int missing = -1;
// Zero-based indices into the store's lists: TP02 is index 1 and CH03 is index 2.
constexpr int american_tp02 = 1;
constexpr int american_ch03 = 2;

} // namespace

// The order of the steps matters: the tables are shaped before their fonts are taken, and the
// American column counts, labels and scaling all come before write_initial_cells creates the
// cells.
table_statistic_base::table_statistic_base(int mode, statistic_data *store, double scale_fraction, QWidget *parent)
    : QDialog(parent)
    , scheme(scale_fraction)
    , m_mode(mode)
{
    // setupUi has to run first, because every ui pointer used below is null until then.
    ui.setupUi(this);
    for (const table_shape &shape : table_shapes)
        statistic_table_scheme::shape_table(ui.*shape.table, shape.french_columns, shape.column_width);

    // settings has to be set before american() is first called two steps later.
    settings = Singleton<setting>::instance();
    printer = Singleton<printer_c>::instance();

    // The button is added with ActionRole, so it does not close the dialog; it only prints.
    QPushButton *print = ui.buttonBox->addButton(tr("Drucken"), QDialogButtonBox::ActionRole);
    connect(print, &QPushButton::clicked, this, &table_statistic_base::print_chart);

    scheme.take_fonts(ui.TW_PL_1_18, ui.LB_Plein, ui.buttonBox);
    // The columns change before write_initial_cells, so the added columns also get a header and a
    // value cell.
    if (american()) {
        for (const table_shape &shape : table_shapes) {
            if (shape.american_columns != shape.french_columns)
                statistic_table_scheme::set_column_count(ui.*shape.table, shape.american_columns);
        }
    }
    // set_label_texts reads american() as well, so it must run after settings is set.
    set_label_texts();
    // Before any cell exists, so that the cells carry the scaled font.
    if (scheme.scaled())
        scheme.scale_widgets(this, ui.buttonBox, true);
    // Only the context-help button is removed from the title bar; every other window flag is kept.
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    // The store is only read in fill_tables, so it must be assigned before that call.
    this->store = store;
    set_title();
    write_initial_cells();
    fill_tables(mode);
    if (scheme.scaled())
        scheme.resize_reduced(this);
}

table_statistic_base::~table_statistic_base() = default;

// Only table form 1 counts as American; any other value gives the French layout.
bool table_statistic_base::american() const
{
    return settings->get_table_form() == 1;
}

void table_statistic_base::print_chart()
{
    // The whole dialog is handed to the printer, so it prints the tables as they appear on screen.
    printer->print_window(this);
}

void table_statistic_base::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui.retranslateUi(this);
        // The form carries the French-table texts and the first title.
        set_label_texts();
        set_title();
    }
    // The event is passed on to QDialog for every event type, not only for language changes.
    QDialog::changeEvent(event);
}

// The bet terms follow the setting.
void table_statistic_base::set_label_texts()
{
    // Any language term other than 0 selects the English bet names.
    const bool english = settings->get_language_term() != 0;
    ui.LB_Plein->setText(english ? tr("Straight Up (PL01 - PL36)") : tr("Plein (PL01 - PL36)"));
    ui.LB_Carre->setText(english ? tr("Corner (CA01 - CA23)") : tr("Carre (CA01 - CA23)"));
    ui.LB_TS->setText(english ? tr("Six Line (TS01 - TS11)") : tr("Transversale Simple (TS01 - TS11)"));
    // The American ranges come from the wider tables: 3 cheval tables of 21 give CH01 to CH63, and
    // the street table has 16 columns.
    if (american()) {
        ui.LB_Cheval->setText(english ? tr("Split (CH01 - CH63)") : tr("Cheval (CH01 - CH63)"));
        ui.LB_TP->setText(english ? tr("Street (TP01 - TP16)") : tr("Transversale Plein (TP01 - TP16)"));
    } else {
        ui.LB_Cheval->setText(english ? tr("Split (CH01 - CH60)") : tr("Cheval (CH01 - CH60)"));
        ui.LB_TP->setText(english ? tr("Street (TP01 - TP14)") : tr("Transversale Plein (TP01 - TP14)"));
    }
}

void table_statistic_base::set_title()
{
    // Both titles are built anew on each call, so they follow the current translation; a mode of 0
    // picks the first and any other mode the second.
    titles[0] = tr("Standard - Wie oft?");
    titles[1] = tr("Standard - Seit wann nicht?");
    setWindowTitle(titles[m_mode == 0 ? 0 : 1]);
}

void table_statistic_base::write_initial_cells()
{
    using scheme_t = statistic_table_scheme;
    const bool us = american();
    // Each cheval table holds one third of the splits. With 21, the headers run 01–21, 22–42 and
    // 43–63; with 20 they run 01–20, 21–40 and 41–60.
    const int cheval = us ? 21 : 20;
    const QString zero = QStringLiteral("0");

    scheme.set_header_row(ui.TW_PL_1_18, scheme_t::two_digit_numbers(1, 18), zero);
    scheme.set_header_row(ui.TW_PL_19_36, scheme_t::two_digit_numbers(19, 36), zero);
    // The American zero table has two columns, headed "0" and "00".
    scheme.set_header_row(ui.TW_Zero, us ? QStringList{zero, QStringLiteral("00")} : QStringList{zero}, zero);
    scheme.set_header_row(ui.TW_General, {QStringLiteral("Coups")}, zero);
    scheme.set_header_row(ui.TW_CA_01_12, scheme_t::two_digit_numbers(1, 12), zero);
    scheme.set_header_row(ui.TW_CA_13_23, scheme_t::two_digit_numbers(13, 23), zero);

    // The six columns are low, even, red, black, odd and high, in that order. The two colour
    // columns have no text and are told apart by their background.
    const QStringList chances{QStringLiteral("1-18"), QStringLiteral("EVEN"), QString(),
                              QString(),              QStringLiteral("ODD"),  QStringLiteral("19-36")};
    for (int column = 0; column < chances.size(); ++column) {
        const QColor background = column == 2   ? QColor(255, 0, 0)
                                  : column == 3 ? QColor(0, 0, 0)
                                                : scheme_t::header_colour;
        scheme.set_header_cell(ui.TW_EC, 0, column, chances.at(column), background);
        // These zeros are overwritten by set_pair_cells once the store holds all six values.
        scheme.set_plain_cell(ui.TW_EC, 1, column, zero);
    }

    scheme.set_header_row(ui.TW_KL, {QStringLiteral("K I"), QStringLiteral("K II"), QStringLiteral("K III")}, zero);
    scheme.set_header_row(ui.TW_DZ, {QStringLiteral("D I"), QStringLiteral("D II"), QStringLiteral("D III")}, zero);
    scheme.set_header_row(ui.TW_TS, scheme_t::two_digit_numbers(1, 11), zero);
    scheme.set_header_row(ui.TW_TP, scheme_t::two_digit_numbers(1, us ? 16 : 14), zero);
    scheme.set_header_row(ui.TW_CH_01_20, scheme_t::two_digit_numbers(1, cheval), zero);
    scheme.set_header_row(ui.TW_CH_21_40, scheme_t::two_digit_numbers(cheval + 1, 2 * cheval), zero);
    scheme.set_header_row(ui.TW_CH_41_60, scheme_t::two_digit_numbers(2 * cheval + 1, 3 * cheval), zero);
}

// A group's maximum is taken over the values the table shows. The store
// also counts the bets of the other table form (TP15, TP16 and CH61 to CH63
// on the French table): in the gaps their values can pass every shown one,
// and then no shown cell would be bold. On the American table TP02 and CH03
// are shown as "-" and stay out.
void table_statistic_base::fill_tables(int mode)
{
    const bool us = american();

    // The coup count is passed as its own maximum.
    const int coups = store->get_coup_count();
    scheme.set_value_cell(ui.TW_General->item(1, 0), coups, coups);

    const QList<int> zero = store->get_zero_stat(mode);
    // The loop stops at whichever is shorter, the columns or the list. A short list leaves "0" in
    // the remaining cells.
    for (int column = 0; column < ui.TW_Zero->columnCount() && column < zero.size(); ++column)
        scheme.set_value_cell(ui.TW_Zero->item(1, column), zero.at(column), zero.at(column));

    const QList<int> plein = store->get_plein_stat(mode);
    // A single maximum covers both halves, so the straight-ups in both tables are compared with
    // one another.
    const int plein_maximum = statistic_table_scheme::list_maximum(plein);
    write_values(ui.TW_PL_1_18, plein, 0, plein_maximum);
    // Offset 18: PL19 sits at index 18 of the list.
    write_values(ui.TW_PL_19_36, plein, 18, plein_maximum);

    const QList<int> carre = store->get_carre_stat(mode);
    const int carre_maximum = statistic_table_scheme::list_maximum(carre);
    write_values(ui.TW_CA_01_12, carre, 0, carre_maximum);
    // Offset 12: CA13 sits at index 12.
    write_values(ui.TW_CA_13_23, carre, 12, carre_maximum);

    // Each simple chance is judged against its counterpart only.
    const QList<int> chances = store->get_simple_chance_stat(mode);
    // The store's order pairs each chance with its counterpart: indices 0 and 5 are low and high,
    // 1 and 4 even and odd, 2 and 3 red and black.
    set_pair_cells(chances, 0, 5);
    set_pair_cells(chances, 1, 4);
    set_pair_cells(chances, 2, 3);

    const QList<int> columns_dozens = store->get_column_dozen_stat(mode);
    // Indices 0 to 2 are the columns and 3 to 5 the dozens, and each group has its own maximum.
    write_values(ui.TW_KL, columns_dozens, 0, statistic_table_scheme::list_maximum(columns_dozens.mid(0, 3)));
    write_values(ui.TW_DZ, columns_dozens, 3, statistic_table_scheme::list_maximum(columns_dozens.mid(3, 3)));

    const QList<int> ts = store->get_ts_stat(mode);
    write_values(ui.TW_TS, ts, 0, statistic_table_scheme::list_maximum(ts));

    QList<int> tp = store->get_tp_stat(mode);
    // The size check guards against a short list. Once an entry is replaced by -1, it is drawn as
    // "-" and cannot exceed a real count.
    if (us && tp.size() > american_tp02)
        tp[american_tp02] = missing;
    // The number of shown columns is 14 on the French table, which drops TP15 and TP16 from the
    // maximum, and 16 on the American table.
    const int tp_shown = ui.TW_TP->columnCount();
    write_values(ui.TW_TP, tp, 0, statistic_table_scheme::list_maximum(tp.mid(0, tp_shown)));

    QList<int> cheval = store->get_cheval_stat(mode);
    if (us && cheval.size() > american_ch03)
        cheval[american_ch03] = missing;
    // Example: on the French table per_table is 20, so the maximum covers indices 0 to 59 and
    // leaves out CH61 to CH63.
    const int per_table = ui.TW_CH_01_20->columnCount();
    const int cheval_maximum = statistic_table_scheme::list_maximum(cheval.mid(0, 3 * per_table));
    write_values(ui.TW_CH_01_20, cheval, 0, cheval_maximum);
    write_values(ui.TW_CH_21_40, cheval, per_table, cheval_maximum);
    write_values(ui.TW_CH_41_60, cheval, 2 * per_table, cheval_maximum);
}

void table_statistic_base::write_values(QTableWidget *table, const QList<int> &values, int first, int maximum)
{
    // Values are read from first + column, and the loop ends at the last column or the last value,
    // whichever comes first.
    for (int column = 0; column < table->columnCount() && first + column < values.size(); ++column) {
        const int value = values.at(first + column);
        // The -1 marker is checked before anything else, so it is never written as a number.
        if (value == missing)
            scheme.set_dash_cell(table->item(1, column));
        else
            scheme.set_value_cell(table->item(1, column), value, maximum);
    }
}

void table_statistic_base::set_pair_cells(const QList<int> &values, int first, int second)
{
    // If either index is past the end of the list, the function returns without writing, and both
    // cells keep "0".
    if (values.size() <= qMax(first, second))
        return;
    // The maximum is the larger of the two values, so only the pair is compared, never the other
    // four chances.
    const int maximum = qMax(values.at(first), values.at(second));
    scheme.set_value_cell(ui.TW_EC->item(1, first), values.at(first), maximum);
    scheme.set_value_cell(ui.TW_EC->item(1, second), values.at(second), maximum);
}
