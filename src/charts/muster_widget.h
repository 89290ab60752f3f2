#ifndef MUSTER_WIDGET_H
#define MUSTER_WIDGET_H

#include <QVector>
#include <QWidget>
#include <Qt>

class QPaintEvent;

// The pattern grid: one square of its outcome's colour per coup, oldest
// first, wrapped into bands of a fixed number of squares. Orientation 0 runs
// the squares along rows (bands one under the other), orientation 1 down
// columns (bands side by side). Within a band each outcome code has a lane of
// its own (18 and 7 the first, 10 and 2 the second, 13 the third) unless the
// band has one lane only (the flat display). Outlines and, between the outer
// lanes of a three-lane column band, connector lines are optional.
//
// The widget is as large as its grid, clamped to the largest widget size; it
// paints only the squares that meet the region asked for, so a scroll step
// costs the same at the end of a million coups as at the start.
class muster_widget : public QWidget
{
    Q_OBJECT

public:
    explicit muster_widget(QWidget *parent = nullptr);
    ~muster_widget() override;

    // These three take effect at the next repaint.
    void set_colours(const QVector<Qt::GlobalColor> &codes);
    void set_grid(bool on);
    void set_connector(bool on);
    // Stores the values, sizes the widget to the grid, then erases and draws
    // it at once. `columns` are the squares per row in orientation 0, `rows`
    // the squares per column in orientation 1 (at least 1).
    void set_data(int orientation, qint64 count, int raster, qint64 columns, qint64 rows, int line_space, int lanes,
                  double scale);

    // How many of the first coups of the last set_data have their squares
    // wholly inside the widget; fewer than the count only when the grid was
    // larger than any widget can be.
    qint64 shown_count() const { return shown; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qint64 line_length() const;
    qint64 band_pitch() const;
    int lane_offset(Qt::GlobalColor code) const;
    void size_to_grid();

    int paint_mode = 0;   // 0 nothing, 1 the grid, 2 erase
    int orientation = 1;
    qint64 count = 0;
    int raster = 10;
    qint64 columns = 100;
    qint64 rows = 100;
    QVector<Qt::GlobalColor> colours;
    bool grid = true;
    bool connector = true;
    int line_space = 5;
    int lanes = 2;
    double scale = 0.0;
    int previous_code = 2;
    qint64 shown = 0;
};

#endif // MUSTER_WIDGET_H
