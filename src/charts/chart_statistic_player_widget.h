#ifndef CHART_STATISTIC_PLAYER_WIDGET_H
#define CHART_STATISTIC_PLAYER_WIDGET_H

#include <QColor>
#include <QFont>
#include <QList>
#include <QRectF>
#include <QString>
#include <QVector>

#include <qwt_plot.h>

#include "statistics/chunked_list.h"

class QwtLegend;
class QwtPlotCurve;
class QwtPlotGrid;

// The line plot of the player statistic: up to twelve curves, one per
// player (0 to 3) and kind (0 credit, 1 result, 2 stake), each in a colour
// of its player. The owner decides what a kind shows and feeds the values;
// the plot keeps the points, the look, the grid and the legend.
//
// The coup axis starts fixed at 0 to 30 and scales itself from the 30th
// point of any curve on, for good. A slot's points are the values given to
// it one by one or as lists, followed by a series it reads from the store
// without a copy. A curve reads its points straight from the plot's arrays
// and the series, so every change of them hands them to the curve again
// before anything can paint.
//
// Every change asks for one redraw at the next pass of the event loop
// instead of redrawing at once: the up to eight appends of a coup then cost
// one picture. When only points were appended and the axes keep their
// scales, that redraw paints anew only the pixel columns where a line
// changed, as a full redraw paints them: a long game's dense curves fill
// the canvas, and painting them all anew for every coup would cost more
// than the coup. A player or kind outside its range is ignored.
class chart_statistic_player_widget : public QwtPlot
{
    Q_OBJECT

public:
    static constexpr int players = 4;
    static constexpr int kinds = 3;

    explicit chart_statistic_player_widget(QWidget *parent = nullptr);
    ~chart_statistic_player_widget() override;

    void set_y_grid_visible(bool on);
    // The left axis title in a bold copy of the font; a shown legend takes
    // the same font.
    void set_axis_title(const QString &text, const QFont &font, const QColor &colour);
    // The tick labels of both axes.
    void set_axis_font(const QFont &font);
    bool has_curve(int player, int kind) const;
    // On: a fresh boxed legend above the plot. Off: none.
    void set_legend_visible(bool on);
    // The curve titled by the player's prefix and the title; the slot's
    // points, if any, stay.
    void create_curve(int player, const QString &title, int kind);
    void remove_curve(int player, int kind);
    // One point after the slot's last; the slot must hold a curve.
    void add_curve_value(int player, int kind, qlonglong value);
    // The values as points after the slot's last; a slot without points
    // takes none (its first point comes from add_curve_value).
    void set_curve_values(int player, int kind, const QList<qlonglong> &values);
    using series_view = chunked_list<qint64>::view;
    // The series' values as the points after those given one by one; a
    // slot without points takes none. A series that extends the slot's
    // series so far appends only its new values, drawn as appended points;
    // any other replaces it. Values given to a slot that reads a series
    // come after the series.
    void set_curve_series(int player, int kind, const series_view &series);
    void enable_axis_labels();

    // Kinds 0 and 1 in the player's colour, kind 2 with its green lowered by 100.
    static QColor curve_colour(int player, int kind);

    QwtPlotCurve *curve(int player, int kind) const;
    QVector<double> x_values(int player, int kind) const;
    QVector<double> y_values(int player, int kind) const;
    QwtLegend *shown_legend() const { return m_legend; }
    bool replot_pending() const { return m_replot_pending; }
    // Redraws done for the requests so far, and of them the full ones.
    int replots() const { return m_replots; }
    int full_replots() const { return m_full_replots; }

private:
    // -1 outside the ranges.
    static int slot_of(int player, int kind);
    void hand_samples(int slot);
    int point_count(int slot) const { return m_y[slot].size() + m_series[slot].size(); }
    // The series' values become the slot's own, so that more can follow.
    void take_over_series(int slot);
    // The bounds of the slot's points from `first` on, added to its bounds.
    void extend_bounds(int slot, int first);
    // `full` false: only points were appended.
    void request_replot(bool full = true);
    void replot_now();
    bool paint_appended_points();

    QVector<double> m_y[players * kinds];
    series_view m_series[players * kinds];
    // Changes with every change of a slot's points other than appending.
    quint64 m_revision = 0;
    quint64 m_revisions[players * kinds] = {};
    QRectF m_bounds[players * kinds];   // of each slot's points
    QwtPlotGrid *m_grid = nullptr;
    QwtPlotCurve *m_curves[players * kinds] = {};
    QwtLegend *m_legend = nullptr;
    QFont m_axis_font;
    bool m_axis_font_set = false;
    bool m_replot_pending = false;
    bool m_full_replot = true;
    int m_replots = 0;
    int m_full_replots = 0;
};

#endif // CHART_STATISTIC_PLAYER_WIDGET_H
