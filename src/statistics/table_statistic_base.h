#ifndef TABLE_STATISTIC_BASE_H
#define TABLE_STATISTIC_BASE_H

#include <QDialog>
#include <QList>
#include <QString>

#include "statistics/statistic_table_scheme.h"
#include "ui_table_statistic_base.h"

class QEvent;
class QTableWidget;
class printer_c;
class setting;
class statistic_data;

// "Standard - Wie oft?" (mode 0: how often each bet of the table has won)
// and "Standard - Seit wann nicht?" (any other mode: the coups since it last
// won), with the coups counted. A snapshot of the store taken while the
// dialog is built; it is never refreshed. In each group the largest value
// the table shows is bold.
class table_statistic_base : public QDialog
{
    Q_OBJECT

public:
    table_statistic_base(int mode, statistic_data *store, double scale_fraction, QWidget *parent);
    ~table_statistic_base() override;

public slots:
    void print_chart();

protected:
    void changeEvent(QEvent *event) override;

private:
    bool american() const;
    void set_label_texts();
    void set_title();
    void write_initial_cells();
    void fill_tables(int mode);
    // Values from `first` on, one a column of the table; -1 is a bet the
    // table lacks and is shown as "-".
    void write_values(QTableWidget *table, const QList<int> &values, int first, int maximum);
    void set_pair_cells(const QList<int> &values, int first, int second);

    Ui_table_statistic_base ui;
    setting *settings;
    statistic_data *store = nullptr;
    printer_c *printer;
    statistic_table_scheme scheme;
    int m_mode;   // kept for the title when the language changes
    QString titles[2];
};

#endif // TABLE_STATISTIC_BASE_H
