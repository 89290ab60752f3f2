#ifndef MUSTER_LEGEND_WIDGET_H
#define MUSTER_LEGEND_WIDGET_H

#include <QWidget>
#include <Qt>

class QPaintEvent;

// One square of the pattern grid's legend: 10 x 10 pixels of an outcome
// colour, without outline.
class muster_legend_widget : public QWidget
{
    Q_OBJECT

public:
    explicit muster_legend_widget(QWidget *parent = nullptr);
    ~muster_legend_widget() override;

    void set_colour(Qt::GlobalColor code);
    Qt::GlobalColor get_colour() const { return colour; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Qt::GlobalColor colour = Qt::cyan;
};

#endif // MUSTER_LEGEND_WIDGET_H
