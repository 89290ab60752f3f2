#ifndef TABLE_FOLLOW_NUMBER_H
#define TABLE_FOLLOW_NUMBER_H

#include <QDialog>
#include <QList>

#include "statistics/statistic_table_scheme.h"
#include "ui_table_follow_number.h"

class QTableWidget;
class printer_c;
class setting;
class statistic_data;

// A number that came right after another, and how often.
struct follow_record
{
    int number = 0;   // 0 to 36, 37 for "00"
    int count = 0;

    // The larger count first, then the smaller number.
    static bool ranks_before(const follow_record &a, const follow_record &b)
    {
        if (a.count != b.count)
            return a.count > b.count;
        return a.number < b.number;
    }
};
Q_DECLARE_TYPEINFO(follow_record, Q_PRIMITIVE_TYPE);

// "Folgezahlen": for every number the three numbers that have most often
// come right after it, 0 to 18 in the left table and 19 to 36 and "00" in
// the right one. A snapshot of the store taken while the dialog is built.
class table_follow_number : public QDialog
{
    Q_OBJECT

public:
    table_follow_number(statistic_data *store, double scale_fraction, QWidget *parent);
    ~table_follow_number() override;

public slots:
    void print_chart();

private:
    void fill_follow_tables();
    void fill_follow_row(const QList<int> &counts, int k, int number);
    void scale_widgets();

    Ui_table_follow_number ui;
    statistic_data *store = nullptr;
    printer_c *printer = nullptr;
    statistic_table_scheme scheme;   // the scale fraction and the cell font
    QList<follow_record> ranking;
    QList<int> counts;
    setting *settings = nullptr;
};

#endif // TABLE_FOLLOW_NUMBER_H
