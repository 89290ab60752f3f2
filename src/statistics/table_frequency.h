#ifndef TABLE_FREQUENCY_H
#define TABLE_FREQUENCY_H

#include <QDialog>
#include <QList>

#include "statistics/frequency_record.h"
#include "statistics/statistic_frequency_data.h"
#include "statistics/statistic_table_scheme.h"
#include "ui_table_frequency.h"

class printer_c;
class setting;
class statistic_data;

// "Häufigkeit": for eight bet families the seven bets that have won most
// often, best first, as "name (hits)"; a "*" after them says that more bets
// share the seventh count. A snapshot of the store taken while the dialog is
// built.
class table_frequency : public QDialog
{
    Q_OBJECT

public:
    table_frequency(statistic_data *store, double scale_fraction, QWidget *parent);
    ~table_frequency() override;

public slots:
    void print_chart();

private:
    void fill_plein_row();
    void fill_frequency_row(int family, int count, int row);
    void fill_frequency_table();
    void scale_widgets();
    void set_rank_cell(int row, int column, const QString &name, int value);

    statistic_frequency_data frequency_data;
    Ui_table_frequency ui;
    statistic_data *store = nullptr;
    printer_c *printer = nullptr;
    statistic_table_scheme scheme;   // the scale fraction and the cell font
    QList<frequency_record> records;
    setting *settings = nullptr;
};

#endif // TABLE_FREQUENCY_H
