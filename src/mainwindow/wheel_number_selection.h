#ifndef WHEEL_NUMBER_SELECTION_H
#define WHEEL_NUMBER_SELECTION_H

#include <QDialog>
#include <QRect>
#include <QSize>
#include <QVector>

#include "ui_wheel_number_selection.h"

class QShowEvent;
class numberStorage;
class setting;

// The board of 0 to 36 (and 00) on which the user picks the next coup by
// hand, optionally preceded by a hand change. The choice goes to the
// permanence store as its user selection; the dialog closes on every choice.
// Created once by the main window, which sets the mode and the scale before
// every modal opening. Its buttons sit at fixed places, so it scales its own
// geometry instead of deriving from the scalable dialog base.
class wheel_number_selection : public QDialog
{
    Q_OBJECT

public:
    explicit wheel_number_selection(QWidget *parent);
    ~wheel_number_selection() override;

    // 1 while the store already holds a user selection, else 0.
    void set_mode(int mode);
    void apply_scale(double f);

public slots:
    void number_selection();
    void on_PB_clear_selection_number_clicked();

protected:
    void showEvent(QShowEvent *event) override;

private:
    static int scaled(int v, double f);
    // The widgets placed by apply_scale, in the order of unscaled_rects.
    QVector<QWidget *> placed_widgets() const;

    Ui_wheel_number_selection ui;
    int mode = 0;
    double scale = 0.0;
    QVector<QRect> unscaled_rects;   // PB_0 to PB_37, PB_clear_selection_number, CB_HW
    QSize unscaled_size;
    setting *settings = nullptr;
    numberStorage *number_storage = nullptr;
};

#endif // WHEEL_NUMBER_SELECTION_H
