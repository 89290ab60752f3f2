/*
 * Implements the axis label classes declared in the header. Each bottom-axis draw turns the tick
 * value into a bar position with position() and then takes a fixed name or writes the position's
 * number. The left-axis draws format the value with value_text() and colour it. Every number goes
 * through QString::number without a locale. strip_axis only switches components of a draw on or
 * off and leaves its labels as they are.
 */
#include "charts/chart_scale_draws.h"

#include <QColor>

#include <climits>
#include <cmath>

namespace {

// The bar position of a tick, truncated toward zero (2.9 is bar 2, -0.5 bar 0).
int position(double value)
{
    // The test is written negated so that NaN, which fails every comparison, also lands here and
    // becomes 0. Values outside the int range are clamped to INT_MAX or INT_MIN, because
    // converting such a double to int is undefined behaviour.
    if (!(value > double(INT_MIN) && value < double(INT_MAX)))   // NaN too
        return value > 0.0 ? INT_MAX : value < 0.0 ? INT_MIN : 0;
    // The conversion truncates toward zero, so 2.9 gives 2 and -0.5 gives 0.
    return int(value);
}

QString number(double value)
{
    return QString::number(position(value));
}

// The fixed name of positions 0 .. names.size() - 1, the number of any other.
QwtText named(double value, std::initializer_list<const char *> names)
{
    // For example, on the simple-chance axis a value of 3.7 gives n = 3 and the text "BLACK",
    // while 6.0 is past the six names and reads "6".
    const int n = position(value);
    if (n >= 0 && n < int(names.size()))
        return QwtText(QLatin1String(names.begin()[n]));
    return QwtText(QString::number(n));
}

// A whole value with all its digits (a gap of a long history passes a
// million, which the six-digit format would write "1e+06"); any other in the
// general format with six significant digits.
QString value_text(double value)
{
    // The bound keeps the cast to qint64 in range. For example, 1500000.0 is written "1500000",
    // where the 'g' format would write "1.5e+06". NaN fails the test and takes the 'g' branch.
    constexpr double exact_integers = 9007199254740992.0;   // 2^53
    if (std::abs(value) <= exact_integers && value == std::trunc(value))
        return QString::number(qint64(value));
    return QString::number(value, 'g', 6);
}

QwtText coloured_value(double value, const QColor &colour)
{
    QwtText text(value_text(value));
    text.setColor(colour);
    return text;
}

} // namespace

ChartStatisticXLDefault::ChartStatisticXLDefault(const QStringList &labels, bool dash_for_missing)
    : m_labels(labels), m_dash_for_missing(dash_for_missing)
{
}

ChartStatisticXLDefault::~ChartStatisticXLDefault() = default;

void ChartStatisticXLDefault::set_labels(const QStringList &labels)
{
    m_labels = labels;
    // Qwt caches the label texts of a scale draw, so without this call the old labels would keep
    // being drawn.
    invalidateCache();
}

QwtText ChartStatisticXLDefault::label(double value) const
{
    const int n = position(value);
    if (n >= 0 && n < m_labels.size())
        return QwtText(m_labels.at(n));
    // For example, with three labels a value of 5 reads "--" when the dash is on and "5" when it
    // is off. An empty list always falls through to the number.
    if (!m_labels.isEmpty() && m_dash_for_missing)
        return QwtText(QStringLiteral("--"));
    return QwtText(QString::number(n));
}

ChartStatisticXLDefaultP1::~ChartStatisticXLDefaultP1() = default;

QwtText ChartStatisticXLDefaultP1::label(double value) const
{
    // The 1 is added before truncation, so 4.0 reads "5".
    return QwtText(number(value + 1.0));
}

ChartStatisticXLPleinA::~ChartStatisticXLPleinA() = default;

QwtText ChartStatisticXLPleinA::label(double value) const
{
    switch (position(value)) {
    case 0:
        return QwtText(QStringLiteral("0"));
    case 1:
        return QwtText(QStringLiteral("00"));
    default:
        // Position 2 reads "1" and position 37 reads "36", so every bar past the two zeros is
        // shifted down by one.
        return QwtText(number(value - 1.0));
    }
}

ChartStatisticXLSimpleChance::~ChartStatisticXLSimpleChance() = default;

QwtText ChartStatisticXLSimpleChance::label(double value) const
{
    return named(value, {"1-18", "EVEN", "RED", "BLACK", "ODD", "19-36"});
}

ChartStatisticXLKlDZ::~ChartStatisticXLKlDZ() = default;

QwtText ChartStatisticXLKlDZ::label(double value) const
{
    return named(value, {"K I", "K II", "K III", "D I", "D II", "D III"});
}

ChartStatisticXLAnnoncen::~ChartStatisticXLAnnoncen() = default;

QwtText ChartStatisticXLAnnoncen::label(double value) const
{
    return named(value, {"GS", "KS", "OR", "OP", "ZS"});
}

ChartStatisticNoYColor::~ChartStatisticNoYColor() = default;

QwtText ChartStatisticNoYColor::label(double value) const
{
    return coloured_value(value, QColor(0, 0, 0, 255));
}

ChartStatisticRedYColor::ChartStatisticRedYColor(const QFont &font) : m_font(font) {}

ChartStatisticRedYColor::~ChartStatisticRedYColor() = default;

QwtText ChartStatisticRedYColor::label(double value) const
{
    QwtText text = coloured_value(value, QColor(255, 0, 0, 255));
    // The font is set after the colour and replaces the axis font with the one given to the
    // constructor.
    text.setFont(m_font);
    return text;
}

ChartStatisticBlueYColor::ChartStatisticBlueYColor(const QFont &font) : m_font(font) {}

ChartStatisticBlueYColor::~ChartStatisticBlueYColor() = default;

QwtText ChartStatisticBlueYColor::label(double value) const
{
    QwtText text = coloured_value(value, QColor(0, 0, 255, 255));
    text.setFont(m_font);
    return text;
}

void strip_axis(QwtScaleDraw *draw, bool keep_labels)
{
    // Only the labels depend on the argument; ticks and backbone are switched off in both cases.
    draw->enableComponent(QwtAbstractScaleDraw::Labels, keep_labels);
    draw->enableComponent(QwtAbstractScaleDraw::Ticks, false);
    draw->enableComponent(QwtAbstractScaleDraw::Backbone, false);
}
