#ifndef LARGE_TEXT_VIEW_H
#define LARGE_TEXT_VIEW_H

#include <QAbstractScrollArea>
#include <QString>
#include <QStringView>
#include <QVector>

// A text too large for the code editor, shown read-only with the editor's
// gutter of line numbers. The code editor keeps a laid-out block of its own
// for every line (a load file of 64 MiB with one number a line took three
// minutes and 10 GB to go in); this view keeps the text and where each line
// starts, and draws only the lines in sight. Lines are not wrapped: the
// scroll bars move by lines and by columns of the font's digit width, a tab
// reaching to its next stop of 8 columns.
class large_text_view : public QAbstractScrollArea
{
    Q_OBJECT

public:
    explicit large_text_view(QWidget *parent = nullptr);

    // Every line feed ends a line; the text after the last one is a line too.
    void set_text(const QString &text);
    int line_count() const { return m_starts.size(); }
    // A line without its line feed.
    QStringView line(int index) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void update_scroll_bars();
    int gutter_width() const;
    int column_width() const;

    QString m_text;
    QVector<int> m_starts;
    int m_widest = 0;   // columns
};

#endif // LARGE_TEXT_VIEW_H
