/*
 * Checks that draw_text_with_kept_layout paints exactly the pixels QPainter::drawText paints, and
 * that a label switched over with use_kept_text_layouts renders like an untouched one. Each row
 * draws or renders the same text along both paths and compares the images pixel for pixel.
 * kept_text_layout_count is read before and after, and whether it grew tells whether the text took
 * the kept path or was passed on to drawText.
 */
#include <QImage>
#include <QLabel>
#include <QPainter>

#include "common/test_main.h"
#include "mainwindow/text_painting.h"

namespace {

// Starts from the application font so that only size and weight differ between rows; fractional
// sizes such as 9.37 go in unrounded through setPointSizeF.
QFont font_of(qreal point_size, bool bold)
{
    QFont font = QApplication::font();
    font.setPointSizeF(point_size);
    font.setBold(bold);
    return font;
}

// The text drawn into two rectangles of the same size (the second draw
// takes the kept layout), over a background that shows every pixel.
QImage drawn(const QRect &rect, int flags, const QString &text, const QFont &font, bool kept)
{
    // Large enough for both copies: the cell (3,4,40,25) moved by (50,40) ends at x 92, y 68,
    // inside 120 by 90.
    QImage image(120, 90, QImage::Format_RGB32);
    image.fill(QColor(30, 90, 60));
    QPainter painter(&image);
    painter.setFont(font);
    // A pen that contrasts with the background, so each glyph pixel and each anti-aliased blend
    // shows up in the comparison.
    painter.setPen(QColor(250, 240, 10));
    // The move changes only the position, so an error in how a reused layout is placed shows in
    // the second copy alone.
    for (const QRect &r : {rect, rect.translated(50, 40)}) {
        if (kept)
            draw_text_with_kept_layout(painter, r, flags, text);
        else
            painter.drawText(r, flags, text);
    }
    return image;
}

// Renders the label offscreen without showing it; with only DrawChildren the window background is
// not painted, so the fill shows wherever the label leaves pixels untouched, the same for both
// labels.
QImage grabbed(QLabel &label)
{
    QImage image(label.size(), QImage::Format_RGB32);
    image.fill(QColor(200, 180, 120));
    label.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

} // namespace

class tst_text_painting : public QObject
{
    Q_OBJECT

private slots:
    // Pixel for pixel as drawText, whether the text is kept (plain one-line
    // texts, also clipped ones and those too large for their rectangle) or
    // handed to drawText (the rest).
    void text_drawn_as_draw_text_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qreal>("point_size");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<int>("flags");
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<bool>("kept");
        // Shared 40 by 25 rectangle that most rows draw into.
        const QRect cell(3, 4, 40, 25);
        QTest::newRow("centred number") << "17" << 12.0 << false << int(Qt::AlignCenter) << cell << true;
        QTest::newRow("label's flags") << "36" << 12.0 << false << int(Qt::AlignCenter | Qt::TextForceLeftToRight)
                                       << cell << true;
        QTest::newRow("right, odd sizes") << "1402" << 11.0 << false << int(Qt::AlignRight | Qt::AlignVCenter)
                                          << QRect(1, 2, 37, 21) << true;
        QTest::newRow("left top") << "Gewinn" << 10.0 << false << int(Qt::AlignLeft | Qt::AlignTop) << cell << true;
        QTest::newRow("bottom, bold") << "-556" << 14.0 << true << int(Qt::AlignHCenter | Qt::AlignBottom) << cell
                                      << true;
        // Flags 0 sets no alignment bit at all.
        QTest::newRow("no alignment") << "0" << 9.0 << false << 0 << cell << true;
        QTest::newRow("umlauts") << QStringLiteral("Größe") << 10.0 << false << int(Qt::AlignCenter) << cell
                                 << true;
        // A fractional point size together with TextDontClip.
        QTest::newRow("fitted chip size") << "25" << 9.37 << false << int(Qt::AlignCenter | Qt::TextDontClip)
                                          << QRect(5, 5, 21, 20) << true;
        // Nine digits at 20 points cannot fit 30 by 12; this row and the next cover both the
        // clipped and the unclipped overflow.
        QTest::newRow("too large, clipped") << "123456789" << 20.0 << false << int(Qt::AlignCenter)
                                            << QRect(2, 2, 30, 12) << true;
        QTest::newRow("too large, not clipped") << "123456789" << 20.0 << false
                                                << int(Qt::AlignCenter | Qt::TextDontClip) << QRect(2, 2, 30, 12)
                                                << true;
        // From here on the rows expect the text to be passed on to drawText: several lines, a
        // mnemonic, word wrap, a trailing space and forced right to left.
        QTest::newRow("two lines") << "1\n2" << 10.0 << false << int(Qt::AlignCenter) << cell << false;
        QTest::newRow("mnemonic") << "&Datei" << 10.0 << false << int(Qt::AlignLeft | Qt::TextShowMnemonic)
                                  << cell << false;
        QTest::newRow("word wrap") << "zwei Worte" << 10.0 << false << int(Qt::AlignLeft | Qt::TextWordWrap)
                                   << cell << false;
        QTest::newRow("space at the end") << "12 " << 10.0 << false << int(Qt::AlignRight) << cell << false;
        QTest::newRow("right to left") << "12" << 10.0 << false << int(Qt::AlignLeft | Qt::TextForceRightToLeft)
                                       << cell << false;
    }

    void text_drawn_as_draw_text()
    {
        QFETCH(QString, text);
        QFETCH(qreal, point_size);
        QFETCH(bool, bold);
        QFETCH(int, flags);
        QFETCH(QRect, rect);
        QFETCH(bool, kept);
        const QFont font = font_of(point_size, bold);
        // Read before drawing, so the change seen afterwards comes from this row's kept draws
        // alone.
        const int kept_before = kept_text_layout_count();
        QCOMPARE(drawn(rect, flags, text, font, true), drawn(rect, flags, text, font, false));
        // Only growth is tested, not by how much; rows marked false require the count not to have
        // grown.
        QCOMPARE(kept_text_layout_count() > kept_before, kept);
    }

    // A label given the style looks as one without it, its text kept or
    // not, under a style sheet's colour or disabled.
    void label_looks_the_same_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("alignment");
        QTest::addColumn<QString>("style_sheet");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("kept");
        QTest::newRow("centred") << "2059" << int(Qt::AlignCenter) << QString() << true << true;
        QTest::newRow("right") << "48" << int(Qt::AlignRight | Qt::AlignVCenter) << QString() << true << true;
        QTest::newRow("style sheet colour") << "23" << int(Qt::AlignCenter) << "color: rgb(255, 0, 0);" << true
                                            << true;
        QTest::newRow("disabled") << "14" << int(Qt::AlignCenter) << QString() << false << false;
        QTest::newRow("two lines") << "1\n2" << int(Qt::AlignCenter) << QString() << true << false;
    }

    void label_looks_the_same()
    {
        QFETCH(QString, text);
        QFETCH(int, alignment);
        QFETCH(QString, style_sheet);
        QFETCH(bool, enabled);
        QFETCH(bool, kept);
        // Both labels get identical settings; only kept_label is handed to use_kept_text_layouts.
        QLabel plain;
        QLabel kept_label;
        use_kept_text_layouts(&kept_label);
        for (QLabel *label : {&plain, &kept_label}) {
            label->setFont(font_of(13.0, true));
            label->setAlignment(Qt::Alignment(alignment));
            // Geometry fixes the size that grabbed renders, 61 by 33, without the label ever being
            // shown.
            label->setGeometry(0, 0, 61, 33);
            label->setStyleSheet(style_sheet);
            label->setEnabled(enabled);
            label->setText(text);
        }
        // Taken before kept_before is read, so the plain label's rendering cannot affect the
        // count.
        const QImage expected = grabbed(plain);
        const int kept_before = kept_text_layout_count();
        // Rendered twice, so that the second render can take a layout stored during the first;
        // both must match the plain label.
        QCOMPARE(grabbed(kept_label), expected);
        QCOMPARE(grabbed(kept_label), expected);
        // The disabled row and the two-line row must leave the count unchanged.
        QCOMPARE(kept_text_layout_count() > kept_before, kept);
    }
};

CORVANE_TEST_MAIN(tst_text_painting)
#include "tst_text_painting.moc"
