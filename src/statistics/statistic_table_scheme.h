#ifndef STATISTIC_TABLE_SCHEME_H
#define STATISTIC_TABLE_SCHEME_H

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>

class QDialog;
class QDialogButtonBox;
class QHeaderView;
class QLabel;
class QTableWidget;
class QTableWidgetItem;
class QWidget;

// The look and the scaling that the statistic table dialogs share. Each
// dialog keeps one scheme: it holds the dialog's scale fraction and its
// three fonts (cells, labels, buttons).
//
// A statistic table has two rows, header cells above value cells, no header
// bars, frame, scroll bars, selection or editing, and a fixed size of
// columns x column width by 2 x 30. No cell carries an item flag, so the view
// draws every cell as disabled: a cell without a text colour of its own shows
// the palette's disabled (grey) text, while header cells and a group's
// largest value are black.
//
// Scaling: every length v becomes reduced(v) = v - f*v truncated toward zero
// and every font reduced(points) + 1; f = 0 changes nothing.
class statistic_table_scheme
{
public:
    static const QColor header_colour;
    static constexpr int row_height = 30;

    explicit statistic_table_scheme(double scale_fraction = 0.0);

    double scale_fraction() const { return m_fraction; }
    bool scaled() const { return m_fraction != 0.0; }
    int reduced(int v) const;

    // The table shape with the given columns and column width.
    static void shape_table(QTableWidget *table, int columns, int column_width);
    // Another number of columns at the table's current column width; the
    // fixed width follows.
    static void set_column_count(QTableWidget *table, int columns);
    // "01", "02", ... up to last.
    static QStringList two_digit_numbers(int first, int last);

    // Copies of the widgets' fonts; the cells then carry the cell font.
    void take_fonts(const QWidget *cells, const QWidget *labels, const QWidget *buttons);
    QFont cell_font;
    QFont label_font;
    QFont button_font;

    // A new bold, centred, black cell on the given background.
    void set_header_cell(QTableWidget *table, int row, int column, const QString &text,
                         const QColor &background = header_colour);
    // A new centred cell at normal weight.
    QTableWidgetItem *set_plain_cell(QTableWidget *table, int row, int column, const QString &text);
    // Header cells in row 0 and plain cells with `value_text` in row 1, one a column.
    void set_header_row(QTableWidget *table, const QStringList &headers, const QString &value_text);
    // Writes into an existing cell: the value as tool tip, bold black when it
    // equals a maximum that is not 0, otherwise normal weight in the
    // disabled colour; the text is the value or the text given.
    void set_value_cell(QTableWidgetItem *item, int value, int maximum) const;
    void set_value_cell(QTableWidgetItem *item, int value, int maximum, const QString &text) const;
    // Writes into an existing cell of a ranking: "name (value)" in black at
    // the cell font's normal weight; the name "-1" writes the tie mark "*".
    void set_rank_cell(QTableWidgetItem *item, const QString &name, int value) const;
    // "-" at normal weight without a tool tip, for a bet the table lacks.
    void set_dash_cell(QTableWidgetItem *item) const;
    // The largest value from 0 on: negative values never raise it, and an empty list gives 0.
    static int list_maximum(const QList<int> &values);

    // The width of a vertical and the height of a horizontal header bar.
    // While a dialog is built and not yet shown, a header still has its
    // default widget geometry, so a visible one counts by its size hint.
    static int header_width(const QHeaderView *header);
    static int header_height(const QHeaderView *header);

    // The pieces of the scaling; a dialog runs them only when it is scaled.
    void scale_fonts();
    // Both header bars' section sizes reduced, their least sizes with them.
    void reduce_sections(QTableWidget *table) const;
    // Column width and row height reduced, the size fixed to them, moved to
    // the reduced position.
    void scale_table(QTableWidget *table) const;
    // The label font (bold when asked) and the label's reduced geometry.
    void scale_label(QLabel *label, bool bold);
    // The box's height and its buttons' widths limited, the button font set.
    void scale_button_box(QDialogButtonBox *box) const;
    // The dialog's minimum and maximum width and height reduced.
    void scale_dialog_limits(QDialog *dialog) const;
    // The chart windows' controls among the dialog's direct children, found
    // by the beginning of their names: check boxes "CB_" and radio buttons
    // "RB_" take the control font and indicators of the reduced size 15,
    // combo boxes "COB_" the control font and their reduced size (a fixed
    // width stays fixed), tables "TW_" as scale_table().
    void scale_named_controls(QDialog *dialog, const QFont &control_font) const;
    // The whole routine of a chart window: its chart title and axis fonts
    // both become the axis font's reduced size + 1, the control font its
    // reduced size + 1, the table font (where there is one) its reduced
    // size; then the named controls, the button box in its own font's
    // reduced size + `button_extra_points`, and the dialog's limits.
    void scale_chart_window(QDialog *dialog, QDialogButtonBox *box, QFont &title_font, QFont &axis_font,
                            QFont &control_font, QFont *table_font, int button_extra_points);
    // The ranking tables' own font rule: the cell font becomes the dialog's
    // reduced point size and the button box its own reduced size, without
    // the + 1 of scale_fonts(); then the box is limited.
    void scale_ranking_fonts(const QDialog *dialog, QDialogButtonBox *box);
    // Every table of the dialog whose name begins with `prefix`, held by a
    // group box "GB_..." that is a direct child of the dialog.
    static QList<QTableWidget *> grouped_tables(const QDialog *dialog, const QString &prefix);
    // The whole routine of a dialog that keeps its tables and labels in
    // group boxes named "GB_...": the fonts, every table "TW_..." and label
    // "LB_..." inside them, the button box and the dialog's limits.
    void scale_widgets(QDialog *dialog, QDialogButtonBox *box, bool bold_labels);
    // The same routine over tables and labels the dialog lists itself.
    void scale_widgets(QDialog *dialog, QDialogButtonBox *box, const QList<QTableWidget *> &tables,
                       const QList<QLabel *> &labels, bool bold_labels);
    // The last step of building a scaled dialog: its current size reduced.
    void resize_reduced(QDialog *dialog) const;

private:
    QTableWidgetItem *new_cell(QTableWidget *table, int row, int column, const QString &text,
                               QFont::Weight weight) const;

    double m_fraction;
};

#endif // STATISTIC_TABLE_SCHEME_H
