/*
 * Gives the statistic table dialogs one shared way to build their two-row tables and to shrink a
 * dialog by its scale fraction. Cells are made through new_cell, which copies cell_font, so that
 * font must be set, by take_fonts or a font-scaling step, before cells are made. Each scaling step
 * reads a widget's current geometry or font and writes back the reduced value, so a repeated step
 * shrinks the widget again and a dialog runs each step once. The routines scale_widgets and
 * scale_chart_window reduce button_font before scale_button_box applies it, and they end with
 * scale_dialog_limits.
 */
#include "statistics/statistic_table_scheme.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QTableWidget>

#include "app/dialog_layout_control.h"

const QColor statistic_table_scheme::header_colour(227, 247, 255);

namespace {

// The widgets whose names begin with `prefix`, held by a group box "GB_..."
// that is a direct child of the dialog, in the order of the boxes.
template<class W>
QList<W *> grouped_widgets(const QDialog *dialog, const QString &prefix)
{
    // Only direct children of the dialog named "GB_..." are searched, and only their direct
    // children; a control placed deeper, or straight on the dialog, is missed.
    QList<W *> widgets;
    const QObjectList children = dialog->children();
    for (const QObject *child : children) {
        if (!child->objectName().startsWith(QLatin1String("GB_")))
            continue;
        const QObjectList members = child->children();
        for (const QObject *member : members) {
            if (!member->objectName().startsWith(prefix))
                continue;
            // The member is looked up again by name across the whole dialog so that it comes back
            // typed as W. A matching name on a widget of another class gives null and is skipped,
            // and two widgets sharing one name both yield the one findChild finds first.
            if (auto *widget = dialog->findChild<W *>(member->objectName()))
                widgets << widget;
        }
    }
    return widgets;
}

} // namespace

statistic_table_scheme::statistic_table_scheme(double scale_fraction)
    : m_fraction(scale_fraction)
{
}

int statistic_table_scheme::reduced(int v) const
{
    return dialog_layout_control::scale_value(v, m_fraction);
}

void statistic_table_scheme::shape_table(QTableWidget *table, int columns, int column_width)
{
    // The two rows and both default section sizes must be set before set_column_count, which
    // computes the fixed size from the row count and the default sizes.
    table->setRowCount(2);
    table->horizontalHeader()->hide();
    table->verticalHeader()->hide();
    // A least section size of 0 keeps a small column width or row height from being held up by the
    // header's least size.
    table->horizontalHeader()->setMinimumSectionSize(0);
    table->verticalHeader()->setMinimumSectionSize(0);
    table->horizontalHeader()->setDefaultSectionSize(column_width);
    table->verticalHeader()->setDefaultSectionSize(row_height);
    table->setFrameShape(QFrame::NoFrame);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    set_column_count(table, columns);
}

void statistic_table_scheme::set_column_count(QTableWidget *table, int columns)
{
    // For example, 10 columns at width 40 fix the table at 400 by 60, which is two rows of
    // row_height 30.
    table->setColumnCount(columns);
    table->setFixedSize(columns * table->horizontalHeader()->defaultSectionSize(),
                        table->rowCount() * table->verticalHeader()->defaultSectionSize());
}

QStringList statistic_table_scheme::two_digit_numbers(int first, int last)
{
    QStringList numbers;
    // The field width is 2, padded with '0': 5 gives "05", 12 gives "12" and 100 stays "100". A
    // first value above last gives an empty list.
    for (int n = first; n <= last; ++n)
        numbers << QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
    return numbers;
}

void statistic_table_scheme::take_fonts(const QWidget *cells, const QWidget *labels, const QWidget *buttons)
{
    // All three widgets must be non-null; the fonts are copied, so later changes to the widgets do
    // not reach the scheme.
    cell_font = cells->font();
    label_font = labels->font();
    button_font = buttons->font();
}

// Without flags a cell can be neither selected, edited nor clicked.
QTableWidgetItem *statistic_table_scheme::new_cell(QTableWidget *table, int row, int column, const QString &text,
                                                   QFont::Weight weight) const
{
    // The font is a copy of cell_font with only the weight changed. setItem hands the item to the
    // table and deletes any item already in that cell; the returned pointer stays owned by the
    // table.
    auto *item = new QTableWidgetItem(text);
    QFont font = cell_font;
    font.setWeight(weight);
    item->setFont(font);
    item->setTextAlignment(Qt::AlignCenter);
    item->setFlags(Qt::NoItemFlags);
    table->setItem(row, column, item);
    return item;
}

void statistic_table_scheme::set_header_cell(QTableWidget *table, int row, int column, const QString &text,
                                             const QColor &background)
{
    QTableWidgetItem *item = new_cell(table, row, column, text, QFont::Bold);
    item->setBackground(background);
    // The explicit black keeps header text from being drawn in the disabled colour that flagless
    // cells otherwise take.
    item->setForeground(QColor(Qt::black));
}

QTableWidgetItem *statistic_table_scheme::set_plain_cell(QTableWidget *table, int row, int column,
                                                         const QString &text)
{
    return new_cell(table, row, column, text, QFont::Normal);
}

void statistic_table_scheme::set_header_row(QTableWidget *table, const QStringList &headers,
                                            const QString &value_text)
{
    // There is one column per header; columns past the list keep their cells, and row 1 gets the
    // same value_text in every column.
    for (int column = 0; column < headers.size(); ++column) {
        set_header_cell(table, 0, column, headers.at(column));
        set_plain_cell(table, 1, column, value_text);
    }
}

void statistic_table_scheme::set_value_cell(QTableWidgetItem *item, int value, int maximum) const
{
    set_value_cell(item, value, maximum, QString::number(value));
}

void statistic_table_scheme::set_value_cell(QTableWidgetItem *item, int value, int maximum,
                                            const QString &text) const
{
    item->setToolTip(QString::number(value));
    QFont font = cell_font;
    // A maximum of 0 never highlights, so with values {0, 0} nothing is bold, while {3, 7, 7}
    // against maximum 7 makes both 7s bold black.
    if (value == maximum && maximum != 0) {
        font.setWeight(QFont::Bold);
        item->setForeground(QColor(Qt::black));
    } else {
        font.setWeight(QFont::Normal);
        // Clearing the foreground role, rather than setting a colour, returns the cell to the
        // view's default text colour, so a cell once bold loses its black when it falls below the
        // maximum.
        item->setData(Qt::ForegroundRole, QVariant());
    }
    item->setFont(font);
    item->setText(text);
}

void statistic_table_scheme::set_rank_cell(QTableWidgetItem *item, const QString &name, int value) const
{
    QFont font = cell_font;
    font.setWeight(QFont::Normal);
    item->setFont(font);
    item->setForeground(QColor(Qt::black));
    // The name "-1" is the tie mark; its value is ignored and no count is shown.
    if (name == QLatin1String("-1"))
        item->setText(QStringLiteral("*"));
    else
        item->setText(name + QStringLiteral(" (") + QString::number(value) + QLatin1Char(')'));
}

void statistic_table_scheme::set_dash_cell(QTableWidgetItem *item) const
{
    QFont font = cell_font;
    font.setWeight(QFont::Normal);
    item->setFont(font);
    // Tool tip and foreground are cleared so nothing remains from an earlier value written by
    // set_value_cell.
    item->setToolTip(QString());
    item->setData(Qt::ForegroundRole, QVariant());
    item->setText(QStringLiteral("-"));
}

int statistic_table_scheme::list_maximum(const QList<int> &values)
{
    // Starting at 0 means negative values never win: {-3, -1} gives 0, as does an empty list.
    int maximum = 0;
    for (const int value : values)
        maximum = qMax(maximum, value);
    return maximum;
}

int statistic_table_scheme::header_width(const QHeaderView *header)
{
    // isHidden() holds for every child of a window not yet shown.
    if (!header->isVisibleTo(header->parentWidget()))
        return 0;
    return header->isVisible() ? header->width() : header->sizeHint().width();
}

int statistic_table_scheme::header_height(const QHeaderView *header)
{
    // isHidden() holds for every child of a window not yet shown.
    if (!header->isVisibleTo(header->parentWidget()))
        return 0;
    return header->isVisible() ? header->height() : header->sizeHint().height();
}

void statistic_table_scheme::scale_fonts()
{
    // Fonts sized in pixels report a point size of -1 and are left as they are. Each call shrinks
    // again, so a dialog runs this once: for example, if reduced(10) is 8, a 10-point font becomes
    // 9.
    for (QFont *font : {&cell_font, &label_font, &button_font}) {
        if (font->pointSize() > 0)
            font->setPointSize(reduced(font->pointSize()) + 1);
    }
}

void statistic_table_scheme::reduce_sections(QTableWidget *table) const
{
    // A section is never smaller than the header's least size.
    for (QHeaderView *header : {table->horizontalHeader(), table->verticalHeader()}) {
        // The least size is reduced first so that the reduced default size is not held up by the
        // old least size.
        header->setMinimumSectionSize(reduced(header->minimumSectionSize()));
        header->setDefaultSectionSize(reduced(header->defaultSectionSize()));
    }
}

void statistic_table_scheme::scale_table(QTableWidget *table) const
{
    // The fixed size is computed from the reduced default sizes, so reduce_sections must come
    // first; setGeometry then keeps that size and only moves the table to its reduced position.
    reduce_sections(table);
    QHeaderView *columns = table->horizontalHeader();
    QHeaderView *rows = table->verticalHeader();
    const QSize size(table->columnCount() * columns->defaultSectionSize(),
                     table->rowCount() * rows->defaultSectionSize());
    table->setFixedSize(size);
    table->setGeometry(QRect(QPoint(reduced(table->x()), reduced(table->y())), size));
}

void statistic_table_scheme::scale_label(QLabel *label, bool bold)
{
    // Bold is set on the shared label_font and never reset, so once it is asked for it stays for
    // every later label of this scheme.
    if (bold)
        label_font.setWeight(QFont::Bold);
    label->setFont(label_font);
    const QRect g = label->geometry();
    // All four values are reduced from the label's current geometry, so a second call shrinks it
    // again.
    label->setGeometry(reduced(g.x()), reduced(g.y()), reduced(g.width()), reduced(g.height()));
}

void statistic_table_scheme::scale_button_box(QDialogButtonBox *box) const
{
    // The box's current height gives the reduced maximum that each button then shares, and each
    // button's width is capped at its own current width reduced. The buttons inherit button_font
    // from the box unless they carry a font of their own.
    box->setMaximumHeight(reduced(box->height()));
    box->setFont(button_font);
    const auto buttons = box->buttons();
    for (QAbstractButton *button : buttons) {
        button->setMaximumHeight(box->maximumHeight());
        button->setMaximumWidth(reduced(button->width()));
    }
}

void statistic_table_scheme::scale_dialog_limits(QDialog *dialog) const
{
    // Limits are read back and reduced in place, so a second call tightens them again.
    dialog->setMinimumHeight(reduced(dialog->minimumHeight()));
    dialog->setMaximumHeight(reduced(dialog->maximumHeight()));
    dialog->setMinimumWidth(reduced(dialog->minimumWidth()));
    dialog->setMaximumWidth(reduced(dialog->maximumWidth()));
}

void statistic_table_scheme::scale_named_controls(QDialog *dialog, const QFont &control_font) const
{
    // The indicator side is the reduced 15 pixels, written into a style sheet so that check and
    // radio indicators shrink along with the text.
    constexpr int unscaled_indicator = 15;
    const int indicator = reduced(unscaled_indicator);
    const QObjectList children = dialog->children();
    // Only the dialog's direct children are checked, not controls inside group boxes; a matching
    // prefix on a widget of another class is skipped by the qobject_cast.
    for (QObject *child : children) {
        const QString name = child->objectName();
        if (name.startsWith(QLatin1String("CB_"))) {
            if (auto *box = qobject_cast<QCheckBox *>(child)) {
                box->setFont(control_font);
                box->setStyleSheet(
                    QStringLiteral("QCheckBox::indicator { width: %1px; height: %1px;}").arg(indicator));
            }
        } else if (name.startsWith(QLatin1String("COB_"))) {
            if (auto *combo = qobject_cast<QComboBox *>(child)) {
                combo->setFont(control_font);
                const int width = reduced(combo->width());
                // Equal minimum and maximum widths mark a fixed-width combo box. Because resize is
                // bounded by those limits, such a box is fixed again at the reduced width.
                if (combo->minimumWidth() == combo->maximumWidth())
                    combo->setFixedWidth(width);
                combo->resize(width, reduced(combo->height()));
            }
        } else if (name.startsWith(QLatin1String("RB_"))) {
            if (auto *radio = qobject_cast<QRadioButton *>(child)) {
                radio->setFont(control_font);
                radio->setStyleSheet(
                    QStringLiteral("QRadioButton::indicator { width: %1px; height: %1px;}").arg(indicator));
            }
        } else if (name.startsWith(QLatin1String("TW_"))) {
            if (auto *table = qobject_cast<QTableWidget *>(child))
                scale_table(table);
        }
    }
}

void statistic_table_scheme::scale_chart_window(QDialog *dialog, QDialogButtonBox *box, QFont &title_font,
                                                QFont &axis_font, QFont &control_font, QFont *table_font,
                                                int button_extra_points)
{
    // The title font takes its size from the axis font, not from its own: an axis font of 10
    // points gives both fonts reduced(10) + 1.
    const int chart_points = reduced(axis_font.pointSize()) + 1;
    title_font.setPointSize(chart_points);
    axis_font.setPointSize(chart_points);
    control_font.setPointSize(reduced(control_font.pointSize()) + 1);
    // The table font, when given, gets no + 1, unlike the other fonts.
    if (table_font)
        table_font->setPointSize(reduced(table_font->pointSize()));
    // The control font is resized before the controls receive it. button_font is rebuilt from the
    // box's own font, not from take_fonts, before scale_button_box applies it.
    scale_named_controls(dialog, control_font);
    button_font = box->font();
    button_font.setPointSize(reduced(button_font.pointSize()) + button_extra_points);
    scale_button_box(box);
    scale_dialog_limits(dialog);
}

void statistic_table_scheme::scale_ranking_fonts(const QDialog *dialog, QDialogButtonBox *box)
{
    // The cell font takes the dialog's point size, not its own, so a cell_font reset to QFont()
    // keeps the default family at the reduced dialog size.
    cell_font.setPointSize(reduced(dialog->font().pointSize()));
    button_font = box->font();
    button_font.setPointSize(reduced(button_font.pointSize()));
    scale_button_box(box);
}

QList<QTableWidget *> statistic_table_scheme::grouped_tables(const QDialog *dialog, const QString &prefix)
{
    return grouped_widgets<QTableWidget>(dialog, prefix);
}

void statistic_table_scheme::scale_widgets(QDialog *dialog, QDialogButtonBox *box, bool bold_labels)
{
    // Group boxes are searched for tables "TW_" and labels "LB_"; a dialog that names its tables
    // otherwise uses the other overload or grouped_tables with its own prefix.
    scale_widgets(dialog, box, grouped_tables(dialog, QStringLiteral("TW_")),
                  grouped_widgets<QLabel>(dialog, QStringLiteral("LB_")), bold_labels);
}

void statistic_table_scheme::scale_widgets(QDialog *dialog, QDialogButtonBox *box,
                                           const QList<QTableWidget *> &tables, const QList<QLabel *> &labels,
                                           bool bold_labels)
{
    // Fonts are reduced first so that scale_label and scale_button_box apply the reduced label and
    // button fonts; take_fonts must have run before this.
    scale_fonts();
    for (QTableWidget *table : tables)
        scale_table(table);
    for (QLabel *label : labels)
        scale_label(label, bold_labels);
    scale_button_box(box);
    scale_dialog_limits(dialog);
}

void statistic_table_scheme::resize_reduced(QDialog *dialog) const
{
    // The size is reduced from the current size, so this belongs after the widgets are scaled and
    // must run only once.
    dialog->resize(reduced(dialog->width()), reduced(dialog->height()));
}
