#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QScreen>
#include <QPainter>
#include <QPixmap>
#include <QRegion>

#include <functional>

#include "common/test_main.h"
#include "mainwindow/picture_painting.h"

namespace {

// A picture whose every pixel differs from its neighbours, so that a shift
// by one shows; with alpha, its alpha runs from clear to opaque.
QPixmap pattern(const QSize &size, bool alpha)
{
    QImage image(size, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgba((x * 7) % 256, (y * 13) % 256, (x * y) % 256, alpha ? (x + y) % 256 : 255));
    return QPixmap::fromImage(image);
}

// The label as the window paints it when only region changed: over what
// the window showed before.
QImage painted(QLabel &label, const QRegion &region)
{
    QImage image(label.size(), QImage::Format_RGB32);
    image.fill(QColor(30, 90, 60));
    label.render(&image, QPoint(), region, QWidget::RenderFlags());
    return image;
}

// A window with a picture label (the table) and a see-through label with a
// style sheet's colour on it, as the last numbers lie on the table.
// How the tested label paints: as any label, from kept pixels over what
// the window painted beneath, or opaque over its part of the picture.
enum class number_painting { plain, kept, on_picture };

struct number_window
{
    explicit number_window(number_painting painting)
    {
        top.resize(120, 60);
        table = new QLabel(&top);
        table->setPixmap(pattern(top.size(), false));
        table->setGeometry(top.rect());
        number = new QLabel(&top);
        number->setGeometry(13, 9, 40, 25);
        number->setAlignment(Qt::AlignCenter);
        QFont font = number->font();
        font.setPointSize(13);
        font.setBold(true);
        number->setFont(font);
        if (painting == number_painting::kept)
            new kept_label_painter(number);
        if (painting == number_painting::on_picture)
            new labels_on_picture(table, {number});
    }
    QImage on_screen() const
    {
        return QGuiApplication::primaryScreen()->grabWindow(top.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    }
    QWidget top;
    QLabel *table = nullptr;
    QLabel *number = nullptr;
};

// Counts the paints of the widgets it watches.
struct paint_count : QObject
{
    int paints = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

using label_change = std::function<void(number_window &)>;

} // namespace

Q_DECLARE_METATYPE(label_change)
Q_DECLARE_METATYPE(number_painting)

class tst_picture_painting : public QObject
{
    Q_OBJECT

private slots:
    // The table label drawn by the table's painter looks as the label draws
    // itself, inside the region and nowhere else, and the label's own
    // looks (a picture of another size, alpha, disabled) stay its own.
    void table_label_paints_as_the_label_data()
    {
        QTest::addColumn<QSize>("picture_size");
        QTest::addColumn<bool>("alpha");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QRegion>("region");
        const QRegion scattered = QRegion(3, 4, 20, 10) + QRegion(50, 2, 7, 40) + QRegion(10, 30, 70, 5)
                                  + QRegion(79, 49, 1, 1);
        QTest::newRow("opaque, scattered") << QSize(80, 50) << false << true << scattered;
        QTest::newRow("opaque, one rectangle") << QSize(80, 50) << false << true << QRegion(5, 5, 30, 30);
        QTest::newRow("opaque, the whole label") << QSize(80, 50) << false << true << QRegion(0, 0, 80, 50);
        QTest::newRow("alpha, scattered") << QSize(80, 50) << true << true << scattered;
        QTest::newRow("smaller picture") << QSize(60, 40) << false << true << scattered;
        QTest::newRow("disabled") << QSize(80, 50) << false << false << scattered;
    }

    void table_label_paints_as_the_label()
    {
        QFETCH(QSize, picture_size);
        QFETCH(bool, alpha);
        QFETCH(bool, enabled);
        QFETCH(QRegion, region);
        const QPixmap picture = pattern(picture_size, alpha);
        QLabel plain;
        QLabel table;
        for (QLabel *label : {&plain, &table}) {
            label->setPixmap(picture);
            label->setGeometry(0, 0, 80, 50);
            label->setEnabled(enabled);
        }
        new opaque_picture_label_painter(&table);
        QCOMPARE(painted(table, region), painted(plain, region));
    }

    // The panels draw their board through the same function: what lies
    // outside the region stays as it was, and inside it the board shows
    // where it would have without the region.
    void picture_drawn_within_the_region_data()
    {
        QTest::addColumn<bool>("alpha");
        QTest::newRow("opaque") << false;
        QTest::newRow("alpha") << true;
    }

    void picture_drawn_within_the_region()
    {
        QFETCH(bool, alpha);
        const QPixmap picture = pattern(QSize(60, 40), alpha);
        // Reaches beyond the picture on the right and below.
        const QRegion region = QRegion(0, 0, 10, 10) + QRegion(30, 20, 50, 30) + QRegion(55, 5, 3, 3);
        QImage expected(80, 50, QImage::Format_RGB32);
        expected.fill(Qt::darkBlue);
        QImage drawn = expected;
        {
            QPainter painter(&expected);
            painter.setClipRegion(region);
            painter.drawPixmap(0, 0, picture);
        }
        {
            QPainter painter(&drawn);
            painter.setClipRegion(region);
            draw_picture_in_region(painter, region, picture);
        }
        QCOMPARE(drawn, expected);
    }

    // Only a rectangle within the picture whose every pixel is opaque.
    // A see-through label whose pixels are kept looks as a label painting
    // itself: when it shows a text again (from its kept pixels), and after
    // each change of its look or of what lies beneath, which must not come
    // from pixels kept before it.
    void kept_label_paints_as_the_label_data()
    {
        QTest::addColumn<number_painting>("painting");
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<label_change>("change");
        QTest::addColumn<bool>("kept_anew");
        QTest::addColumn<bool>("opaque");   // over the picture, after the change
        const QString red = QStringLiteral("color: rgb(255, 0, 0);");
        struct row
        {
            const char *name;
            QString sheet;
            label_change change;
            bool kept_anew;
            bool opaque;
        };
        const row rows[] = {
            {"nothing", red, [](number_window &) {}, false, true},
            {"nothing, no style sheet", QString(), [](number_window &) {}, false, true},
            {"colour by style sheet", red,
             [](number_window &w) { w.number->setStyleSheet(QStringLiteral("color: rgb(0, 128, 0);")); }, true, true},
            {"style sheet with a rule", red,
             [](number_window &w) { w.number->setStyleSheet(QStringLiteral("QLabel { color: rgb(255, 0, 0); }")); },
             false, true},
            {"style sheet dropped", red, [](number_window &w) { w.number->setStyleSheet(QString()); }, true, true},
            {"colour by palette", QString(),
             [](number_window &w) {
                 QPalette palette = w.number->palette();
                 palette.setColor(QPalette::WindowText, QColor(10, 20, 200));
                 w.number->setPalette(palette);
             },
             true, true},
            {"font", red,
             [](number_window &w) {
                 QFont font = w.number->font();
                 font.setPointSize(10);
                 w.number->setFont(font);
             },
             true, true},
            {"disabled", red, [](number_window &w) { w.number->setEnabled(false); }, true, true},
            {"alignment", red, [](number_window &w) { w.number->setAlignment(Qt::AlignRight | Qt::AlignVCenter); },
             true, true},
            {"size", red, [](number_window &w) { w.number->resize(37, 25); }, true, true},
            {"moved on the table", red, [](number_window &w) { w.number->move(50, 20); }, true, true},
            {"another table", red,
             [](number_window &w) {
                 w.table->setPixmap(pattern(w.top.size(), false).transformed(QTransform().rotate(180)));
             },
             true, true},
            {"table moved", red,
             [](number_window &w) {
                 w.table->setGeometry(w.table->geometry().translated(-3, -2));
             },
             true, true},
            {"a widget between", red,
             [](number_window &w) {
                 auto *between = new QWidget(&w.top);
                 between->setAutoFillBackground(true);
                 between->setGeometry(30, 20, 20, 20);
                 between->stackUnder(w.number);
                 between->show();
             },
             true, false},
            {"table with alpha", red,
             [](number_window &w) { w.table->setPixmap(pattern(w.top.size(), true)); }, true, false},
            {"rich text", red, [](number_window &w) { w.number->setTextFormat(Qt::RichText); }, false, true},
        };
        for (const number_painting painting : {number_painting::kept, number_painting::on_picture}) {
            for (const row &r : rows) {
                const bool on_picture = painting == number_painting::on_picture;
                QTest::newRow(qPrintable(QString::fromLatin1(r.name) + (on_picture ? QStringLiteral(", on the picture") : QString())))
                    << painting << r.sheet << r.change << r.kept_anew << (on_picture && r.opaque);
            }
        }
    }

    void kept_label_paints_as_the_label()
    {
        QFETCH(number_painting, painting);
        QFETCH(QString, sheet);
        QFETCH(label_change, change);
        QFETCH(bool, kept_anew);
        QFETCH(bool, opaque);
        number_window tested(painting);
        number_window plain(number_painting::plain);
        for (number_window *w : {&tested, &plain}) {
            w->number->setStyleSheet(sheet);
            w->top.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w->top));
        }
        // A text of the row's own: what other rows kept is not kept anew.
        const QString again = QString::number(100 + qHash(QString::fromLatin1(QTest::currentDataTag())) % 900);
        const auto show = [&](const QString &text) {
            for (number_window *w : {&tested, &plain})
                w->number->setText(text);
            QCoreApplication::processEvents();
        };
        for (const QString &text : {again, QStringLiteral("5"), again}) {
            show(text);
            QCOMPARE(tested.on_screen(), plain.on_screen());
        }
        QCOMPARE(tested.number->testAttribute(Qt::WA_OpaquePaintEvent), painting == number_painting::on_picture);
        const int kept_before = kept_label_picture_count();
        show(QStringLiteral("5"));
        QCOMPARE(kept_label_picture_count(), kept_before);   // shown from kept pixels
        change(tested);
        change(plain);
        QCoreApplication::processEvents();
        QCOMPARE(tested.on_screen(), plain.on_screen());
        QCOMPARE(tested.number->testAttribute(Qt::WA_OpaquePaintEvent), opaque);
        show(again);
        QCOMPARE(tested.on_screen(), plain.on_screen());
        QCOMPARE(kept_label_picture_count() > kept_before, kept_anew);
        show(QStringLiteral("5"));
        show(again);
        QCOMPARE(tested.on_screen(), plain.on_screen());
    }

    // A label the window paints in part (a corner of it changed, a widget
    // lies over another part) paints that part alone, from kept pixels where
    // it is opaque over the picture, and leaves the widget over it as it was.
    void kept_label_painted_in_part_data()
    {
        QTest::addColumn<number_painting>("painting");
        QTest::addColumn<bool>("table_painter");   // the table drawn by its painter, as the window's
        QTest::newRow("see-through") << number_painting::kept << false;
        QTest::newRow("opaque on the picture") << number_painting::on_picture << false;
        QTest::newRow("on the table's painter") << number_painting::on_picture << true;
    }

    void kept_label_painted_in_part()
    {
        QFETCH(number_painting, painting);
        QFETCH(bool, table_painter);
        number_window tested(painting);
        number_window plain(number_painting::plain);
        if (table_painter)
            new opaque_picture_label_painter(tested.table);
        const QColor over_colour(200, 40, 160);
        paint_count painted[2];
        paint_count table_painted[2];
        for (int i = 0; i < 2; ++i) {
            number_window *w = i == 0 ? &tested : &plain;
            w->top.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w->top));
            w->number->setText(QStringLiteral("27"));
            auto *over = new QWidget(&w->top);
            over->setAutoFillBackground(true);
            QPalette palette = over->palette();
            palette.setColor(QPalette::Window, over_colour);
            over->setPalette(palette);
            over->setGeometry(w->number->geometry().adjusted(20, 10, 20, 10));
            over->show();
            QTRY_COMPARE(w->on_screen().pixelColor(over->geometry().center()), over_colour);
            w->number->installEventFilter(&painted[i]);
            w->table->installEventFilter(&table_painted[i]);
        }
        QCOMPARE(tested.on_screen(), plain.on_screen());
        const int kept_before = kept_label_picture_count();
        for (const QRect &part : {QRect(0, 0, 6, 5), QRect(3, 2, 30, 20), tested.number->rect()}) {
            for (int i = 0; i < 2; ++i) {
                const int before = painted[i].paints;
                (i == 0 ? tested : plain).number->update(part);
                QTRY_VERIFY(painted[i].paints > before);
            }
            QCOMPARE(tested.on_screen(), plain.on_screen());
        }
        // The table beside and beneath the label and the widget over it.
        const QRegion table_parts = QRegion(2, 2, 8, 6) + QRegion(30, 15, 12, 30) + QRegion(80, 40, 30, 15);
        for (number_window *w : {&tested, &plain})
            w->table->update(table_parts);
        QTRY_VERIFY(table_painted[0].paints > 0 && table_painted[1].paints > 0);
        QCOMPARE(tested.on_screen(), plain.on_screen());
        QCOMPARE(kept_label_picture_count(), kept_before);
    }

    // Large labels fill the store of kept pixels within a few texts: it
    // makes room, keeps the text shown again and again, and what it paints
    // stays the label's.
    void kept_pictures_make_room()
    {
        number_window tested(number_painting::kept);
        number_window plain(number_painting::plain);
        for (number_window *w : {&tested, &plain}) {
            w->top.resize(620, 420);
            w->table->setPixmap(pattern(w->top.size(), false));
            w->table->setGeometry(w->top.rect());
            w->number->setGeometry(10, 10, 600, 400);
            w->top.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w->top));
        }
        const auto show = [&](const QString &text) {
            for (number_window *w : {&tested, &plain})
                w->number->setText(text);
            QCoreApplication::processEvents();
            QCOMPARE(tested.on_screen(), plain.on_screen());
        };
        // Besides what the store holds from before, a few: each is two
        // pictures, the label and what lies beneath.
        const int most = kept_label_picture_count() + (6 << 20) / (2 * 600 * 400 * 4);
        for (int i = 0; i < 12; ++i) {
            show(QStringLiteral("often"));
            show(QString::number(i));
            QVERIFY(kept_label_picture_count() <= most);
        }
        const int kept = kept_label_picture_count();
        show(QStringLiteral("often"));
        QCOMPARE(kept_label_picture_count(), kept);
    }

    void opaque_within_data()
    {
        QTest::addColumn<QImage::Format>("format");
        QTest::addColumn<QPoint>("see_through");   // the one pixel not opaque, if any
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<bool>("opaque");
        const QRect rect(10, 5, 20, 8);
        QTest::newRow("all opaque") << QImage::Format_ARGB32_Premultiplied << QPoint(-1, -1) << rect << true;
        QTest::newRow("one pixel inside") << QImage::Format_ARGB32_Premultiplied << QPoint(29, 12) << rect << false;
        QTest::newRow("first pixel") << QImage::Format_ARGB32 << QPoint(10, 5) << rect << false;
        QTest::newRow("one pixel beside") << QImage::Format_ARGB32_Premultiplied << QPoint(30, 12) << rect << true;
        QTest::newRow("other alpha format") << QImage::Format_ARGB4444_Premultiplied << QPoint(20, 8) << rect
                                            << false;
        QTest::newRow("no alpha") << QImage::Format_RGB32 << QPoint(20, 8) << rect << true;
        QTest::newRow("reaches beyond") << QImage::Format_RGB32 << QPoint(-1, -1) << QRect(30, 5, 20, 8) << false;
    }

    void opaque_within()
    {
        QFETCH(QImage::Format, format);
        QFETCH(QPoint, see_through);
        QFETCH(QRect, rect);
        QFETCH(bool, opaque);
        QImage picture(40, 20, QImage::Format_ARGB32);
        picture.fill(qRgba(200, 100, 50, 255));
        if (see_through.x() >= 0)
            picture.setPixel(see_through, qRgba(100, 50, 25, 128));
        QCOMPARE(picture_opaque_within(picture.convertToFormat(format), rect), opaque);
    }
};

CORVANE_TEST_MAIN(tst_picture_painting)
#include "tst_picture_painting.moc"
