/*
 * Shows a large text read-only by keeping the whole text and the offset where each line starts,
 * and painting only the rows that the vertical scroll bar brings into view. set_text rebuilds the
 * table of line starts and the widest line's column count. update_scroll_bars turns these, the
 * viewport size and the font's digit width into scroll ranges, and it runs again on resize and on
 * font change. paintEvent maps each damaged row to a line index, draws its number in the gutter,
 * then draws the line's columns from the horizontal scroll value on.
 */
#include "workbench/large_text_view.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextOption>

#include "workbench/cv_editor.h"

namespace {

// Tab stops fall every 8 columns.
constexpr int tab_columns = 8;
// Between the gutter and the text, as the code editor's document margin.
constexpr int text_margin = 4;

// The `count` columns of `text` from `first` on, its tabs spread to their
// stops: the scroll bar counts columns, not characters.
QString columns_in_sight(QStringView text, int first, int count)
{
    // Example: "a\tb" with first 0 and count 10 gives 'a' at column 0, seven spaces for columns 1
    // to 7, and 'b' at column 8.
    QString shown;
    int column = 0;
    for (const QChar c : text) {
        if (column >= first + count)
            break;
        // A tab reaches the next stop: at column 3 it is 8 - 3 % 8 = 5 columns wide.
        const int width = c == u'\t' ? tab_columns - column % tab_columns : 1;
        for (int k = 0; k < width; ++k, ++column) {
            // Only columns inside the window are kept, so a tab cut by the left edge gives just
            // its visible spaces.
            if (column >= first && column < first + count)
                shown += c == u'\t' ? QChar(u' ') : c;
        }
    }
    return shown;
}

} // namespace

large_text_view::large_text_view(QWidget *parent)
    : QAbstractScrollArea(parent)
{
    // An empty view still has one line, so line_count() is 1 and line(0) is valid.
    m_starts.append(0);
    update_scroll_bars();
}

void large_text_view::set_text(const QString &text)
{
    m_text = text;
    // Sized at once: a load file of one number a line has tens of millions.
    m_starts.resize(m_text.count(QLatin1Char('\n')) + 1);
    int *starts = m_starts.data();
    *starts++ = 0;
    m_widest = 0;
    int columns = 0;
    const QChar *data = m_text.constData();
    for (int i = 0, size = m_text.size(); i < size; ++i) {
        const char16_t c = data[i].unicode();
        if (c == u'\n') {
            m_widest = qMax(m_widest, columns);
            columns = 0;
            *starts++ = i + 1;
        } else {
            // Here a tab counts as a full 8 columns wherever it stands.
            columns += c == u'\t' ? tab_columns : 1;
        }
    }
    m_widest = qMax(m_widest, columns);
    // The view returns to the top left before the ranges change.
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    update_scroll_bars();
    viewport()->update();
}

QStringView large_text_view::line(int index) const
{
    const int start = m_starts.at(index);
    const int end = index + 1 < m_starts.size() ? m_starts.at(index + 1) - 1 : m_text.size();
    return QStringView(m_text).mid(start, end - start);
}

int large_text_view::gutter_width() const
{
    return CV_Editor::line_number_width(fontMetrics(), line_count());
}

int large_text_view::column_width() const
{
    // The width is at least 1, so later divisions by it never divide by zero.
    return qMax(1, fontMetrics().horizontalAdvance(QLatin1Char('0')));
}

void large_text_view::update_scroll_bars()
{
    // Only whole rows are counted. With 100 lines and 30 rows the range is 0 to 70, so the last
    // value puts the final line at the bottom.
    const int rows = qMax(1, viewport()->height() / fontMetrics().lineSpacing());
    verticalScrollBar()->setRange(0, qMax(0, line_count() - rows));
    verticalScrollBar()->setPageStep(rows);
    // The columns are those that fit after the gutter and the margin.
    const int columns = qMax(1, (viewport()->width() - gutter_width() - text_margin) / column_width());
    horizontalScrollBar()->setRange(0, qMax(0, m_widest - columns));
    horizontalScrollBar()->setPageStep(columns);
}

void large_text_view::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    const int height = fontMetrics().lineSpacing();
    const int gutter = gutter_width();
    const int left = gutter + text_margin;
    const int width = viewport()->width() - left;
    const QRect area = event->rect();
    painter.fillRect(QRect(0, area.top(), gutter, area.height()), Qt::lightGray);

    QTextOption option(Qt::AlignLeft | Qt::AlignTop);
    option.setWrapMode(QTextOption::NoWrap);
    const int first_line = verticalScrollBar()->value();
    const int first_column = horizontalScrollBar()->value();
    // Two extra columns keep the right edge filled where a column is only partly visible.
    const int columns = width / column_width() + 2;
    // Only the rows that touch the damaged rectangle are drawn, starting from the row under its
    // top.
    for (int row = area.top() / height; row * height <= area.bottom(); ++row) {
        const int index = first_line + row;
        if (index >= line_count())
            break;
        const int top = row * height;
        painter.setPen(Qt::black);
        painter.drawText(QRect(0, top, gutter, height), Qt::AlignRight, QString::number(index + 1));
        const QString shown = columns_in_sight(line(index), first_column, columns);
        // An empty or scrolled-past line still shows its number.
        if (shown.isEmpty())
            continue;
        painter.setPen(palette().color(QPalette::Text));
        painter.drawText(QRectF(left, top, width, height), shown, option);
    }
}

void large_text_view::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    update_scroll_bars();
}

// Page, line and column keys come from the scroll area.
void large_text_view::keyPressEvent(QKeyEvent *event)
{
    // Document start and end move the vertical bar; line start and end move the horizontal bar.
    if (event == QKeySequence::MoveToStartOfDocument)
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMinimum);
    else if (event == QKeySequence::MoveToEndOfDocument)
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
    else if (event == QKeySequence::MoveToStartOfLine)
        horizontalScrollBar()->triggerAction(QAbstractSlider::SliderToMinimum);
    else if (event == QKeySequence::MoveToEndOfLine)
        horizontalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
    else
        QAbstractScrollArea::keyPressEvent(event);
}

void large_text_view::changeEvent(QEvent *event)
{
    QAbstractScrollArea::changeEvent(event);
    // A new font changes the line spacing, the digit width and the gutter, so the ranges are
    // rebuilt and everything is repainted.
    if (event->type() == QEvent::FontChange) {
        update_scroll_bars();
        viewport()->update();
    }
}
