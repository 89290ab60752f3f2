#ifndef TABLE_STATISTIC_EXTENDED_H
#define TABLE_STATISTIC_EXTENDED_H

#include <QDialog>
#include <QList>
#include <QString>

#include "statistics/statistic_table_scheme.h"
#include "ui_table_statistic_extended.h"

class QEvent;
class QTableWidget;
class printer_c;
class setting;
class statistic_data;

// "Annoncen - Wie oft?" (mode 0: how often each announced bet has won) and
// "Annoncen - Seit wann nicht?" (any other mode: the coups since it last
// won): the finals, the wheel series and the neighbour bets with one, two and
// three neighbours, with the coups counted. A snapshot of the store taken
// while the dialog is built; it is never refreshed. In each group the largest
// value the table shows is bold.
class table_statistic_extended : public QDialog
{
    Q_OBJECT

public:
    table_statistic_extended(int mode, statistic_data *store, double scale_fraction, QWidget *parent);
    ~table_statistic_extended() override;

public slots:
    void print_chart();

protected:
    void changeEvent(QEvent *event) override;

private:
    // The two tables of one neighbour group.
    struct neighbour_group
    {
        QTableWidget *low;    // 00 to 18
        QTableWidget *high;   // 19 to 36, and 37 (the 00 bet) on the American table
    };

    bool american() const;
    QList<neighbour_group> neighbour_groups() const;
    void set_label_texts();
    void set_title();
    void write_initial_cells();
    void fill_tables(int mode);
    void write_values(QTableWidget *table, const QList<int> &values, int first, int maximum);

    Ui_table_statistic_extended ui;
    statistic_data *store = nullptr;
    setting *settings;
    printer_c *printer;
    statistic_table_scheme scheme;
    int m_mode;   // kept for the title when the language changes
    QString titles[2];
};

#endif // TABLE_STATISTIC_EXTENDED_H
