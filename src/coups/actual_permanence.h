#ifndef ACTUAL_PERMANENCE_H
#define ACTUAL_PERMANENCE_H

#include <QDialog>
#include <QList>
#include <QPointer>

#include "ui_actual_permanence.h"

class QHBoxLayout;
class numberStorage;
class permanenz_widget;

// The permanence of the current run as a casino prints it. It shows the
// permanence as it was when the dialog was built; later coups do not appear.
class actual_permanence : public QDialog
{
    Q_OBJECT

public:
    explicit actual_permanence(QWidget *parent);
    ~actual_permanence() override;

private slots:
    void on_buttonBox_accepted();

private:
    Ui_actual_permanence ui;
    QList<int> m_numbers;   // newest first
    QHBoxLayout *m_layout;
    int m_count;
    QPointer<permanenz_widget> m_permanence;
    numberStorage *m_storage;
};

#endif // ACTUAL_PERMANENCE_H
