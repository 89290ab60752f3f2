#ifndef TABLE_STATISTIC_SERIE_H
#define TABLE_STATISTIC_SERIE_H

#include <QDialog>
#include <QList>

#include "statistics/statistic_table_scheme.h"
#include "ui_table_statistic_serie.h"

class QLabel;
class QTableWidget;
class printer_c;
class statistic_data;

// "Serien": for each simple chance, dozen and column, how many finished runs
// of 1 to 35 coups it has had, the most frequent length bold. A snapshot of
// the store taken while the dialog is built; it is never refreshed.
class table_statistic_serie : public QDialog
{
    Q_OBJECT

public:
    static constexpr int shown_lengths = 35;
    static constexpr int column_width = 30;

    table_statistic_serie(statistic_data *store, double scale_fraction, QWidget *parent);
    ~table_statistic_serie() override;

public slots:
    void print_chart();

private:
    struct serie_table
    {
        int bet;   // a jetons::jeton_names code
        QTableWidget *table;
        QLabel *label;
    };

    QList<serie_table> serie_tables() const;
    void scale_widgets();
    void init_serie_table(QTableWidget *table);
    void fill_serie_tables();
    void fill_serie_table(int bet, QTableWidget *table);

    Ui_table_statistic_serie ui;
    printer_c *printer;
    statistic_data *store = nullptr;
    statistic_table_scheme scheme;
};

#endif // TABLE_STATISTIC_SERIE_H
