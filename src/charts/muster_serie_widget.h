#ifndef MUSTER_SERIE_WIDGET_H
#define MUSTER_SERIE_WIDGET_H

#include <QString>
#include <QWidget>

#include "charts/pattern_model.h"

class QPaintEvent;

// One pattern figure: the names of the pair's two chances as a header, the
// figure's outcomes as a zig-zag of coloured dots (left column the first
// chance, right column the second, oldest on top) and how often it has been
// seen. Paints nothing until it has been given a figure.
class muster_serie_widget : public QWidget
{
    Q_OBJECT

public:
    explicit muster_serie_widget(QWidget *parent = nullptr);
    ~muster_serie_widget() override;

    // Fixes the size for the figure length (2, 3 or 4; any other length
    // keeps the size) and repaints at once.
    void set_figure_data(int length, const pattern_figure &figure, int first_code, int second_code,
                         const QString &first_name, const QString &second_name, double scale);
    const pattern_figure &shown_figure() const { return figure; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int s(int v) const;

    int paint_mode = 0;
    pattern_figure figure;
    int first_code = Qt::darkYellow;
    int second_code = Qt::cyan;
    QString first_name;
    QString second_name;
    double scale = 0.0;
};

#endif // MUSTER_SERIE_WIDGET_H
