#ifndef CHART_SCALE_DRAWS_H
#define CHART_SCALE_DRAWS_H

#include <QFont>
#include <QStringList>

#include <qwt_scale_draw.h>

// Tick labels of the statistic charts. The bottom-axis classes turn a bar
// position into the name of its bet, in the order of the store's lists; the
// left-axis classes write the values and colour them. A plot owns the draw
// installed on an axis.
//
// Numbers are written without the locale: a German locale would write "2,5"
// and "1.000", and every chart reads the same in every language. The bet
// names on the axes ("K I", "EVEN", "GS") are fixed texts in every language.

// The label list entry of the position; a position the list does not cover
// shows "--" when `dash_for_missing` is set, else its number. An empty list
// labels every position with its number.
class ChartStatisticXLDefault : public QwtScaleDraw
{
public:
    ChartStatisticXLDefault(const QStringList &labels, bool dash_for_missing);
    ~ChartStatisticXLDefault() override;
    QwtText label(double value) const override;
    bool dash_for_missing() const { return m_dash_for_missing; }
    // New texts for the positions; the labels drawn before are forgotten.
    void set_labels(const QStringList &labels);

private:
    QStringList m_labels;
    bool m_dash_for_missing;
};

// Positions counted from 1 (position 0 reads "1").
class ChartStatisticXLDefaultP1 : public QwtScaleDraw
{
public:
    ~ChartStatisticXLDefaultP1() override;
    QwtText label(double value) const override;
};

// The American plein list: "0", "00", then 1 to 36.
class ChartStatisticXLPleinA : public QwtScaleDraw
{
public:
    ~ChartStatisticXLPleinA() override;
    QwtText label(double value) const override;
};

// "1-18", "EVEN", "RED", "BLACK", "ODD", "19-36".
class ChartStatisticXLSimpleChance : public QwtScaleDraw
{
public:
    ~ChartStatisticXLSimpleChance() override;
    QwtText label(double value) const override;
};

// The three columns, then the three dozens: "K I" ... "D III".
class ChartStatisticXLKlDZ : public QwtScaleDraw
{
public:
    ~ChartStatisticXLKlDZ() override;
    QwtText label(double value) const override;
};

// The wheel series "GS", "KS", "OR", "OP", "ZS".
class ChartStatisticXLAnnoncen : public QwtScaleDraw
{
public:
    ~ChartStatisticXLAnnoncen() override;
    QwtText label(double value) const override;
};

// Values in black, in the axis font.
class ChartStatisticNoYColor : public QwtScaleDraw
{
public:
    ~ChartStatisticNoYColor() override;
    QwtText label(double value) const override;
};

// Values in red, in their own font (the hot numbers).
class ChartStatisticRedYColor : public QwtScaleDraw
{
public:
    explicit ChartStatisticRedYColor(const QFont &font);
    ~ChartStatisticRedYColor() override;
    QwtText label(double value) const override;

private:
    QFont m_font;
};

// Values in blue, in their own font (the cold numbers).
class ChartStatisticBlueYColor : public QwtScaleDraw
{
public:
    explicit ChartStatisticBlueYColor(const QFont &font);
    ~ChartStatisticBlueYColor() override;
    QwtText label(double value) const override;

private:
    QFont m_font;
};

// The charts draw their axes without ticks and without the axis line; the
// labels are kept or taken off.
void strip_axis(QwtScaleDraw *draw, bool keep_labels);

#endif // CHART_SCALE_DRAWS_H
