#ifndef YEAR_FILE_PERMANENZ_H
#define YEAR_FILE_PERMANENZ_H

#include <QDialog>

#include "ui_year_file_permanenz.h"

class historystorage;

// Shows the year statistic file of the current calendar year, followed by the
// run in progress as it would be appended to that file. Nothing shown here is
// ever written back.
class year_file_permanenz : public QDialog
{
    Q_OBJECT

public:
    year_file_permanenz(historystorage *history, QWidget *parent);
    ~year_file_permanenz() override;

private:
    Ui_year_file_permanenz ui;
};

#endif // YEAR_FILE_PERMANENZ_H
