/*
 * Tests printer_c, the singleton that prints one pixmap on one page. Its placement function is
 * checked alone as arithmetic. A full print goes to a PDF print target, and the test reads back
 * the QPrinter used and the PDF's media box and image colour space. The failure rows and the lock
 * test use scripted dialogs that record each message box request, so every failure must give
 * exactly one warning and write no PDF.
 */
#include <QDir>
#include <QFile>
#include <QPixmap>
#include <QRegularExpression>

#include "app/setting.h"
#include "app/singleton.h"
#include "common/print_targets.h"
#include "common/scripted_dialogs.h"
#include "common/singletons.h"
#include "common/test_main.h"
#include "statistics/printer_c.h"

using corvane_test::read_file;

namespace {

// Every test prints through this one shared instance; the lock test relies on its nested call
// reaching the same object.
printer_c *printer()
{
    return Singleton<printer_c>::instance();
}

QPixmap picture(int width, int height)
{
    QPixmap pixmap(width, height);
    pixmap.fill(Qt::darkCyan);
    return pixmap;
}

// The width and height of the page box of a PDF written by the toolkit.
QSizeF media_box(const QByteArray &pdf)
{
    // Matches a box whose corner is 0 0 and captures its width and height. Latin-1 maps each byte
    // to one character, so binary streams in the PDF do not stop the search. No match gives an
    // empty QSizeF, which the caller's isEmpty check rejects.
    static const QRegularExpression box(
        QStringLiteral("/MediaBox\\s*\\[\\s*0\\s+0\\s+([0-9.]+)\\s+([0-9.]+)\\s*\\]"));
    const QRegularExpressionMatch m = box.match(QString::fromLatin1(pdf.constData(), pdf.size()));
    return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
}

// The colour space of the one picture in a PDF written by the toolkit.
QString image_colour_space(const QByteArray &pdf)
{
    // [^>]* keeps the match inside the image's dictionary, up to its first '>'. No match gives an
    // empty string.
    static const QRegularExpression image(QStringLiteral("/Subtype /Image[^>]*/ColorSpace /(\\w+)"));
    return image.match(QString::fromLatin1(pdf.constData(), pdf.size())).captured(1);
}

// Names of the PDF files in the working folder: cleanup removes them, and failures expects none.
QStringList pdf_files()
{
    return QDir::current().entryList({QStringLiteral("*.pdf")}, QDir::Files);
}

// The exact texts the warning boxes must carry: the first when there is no default printer, the
// second for every other failure.
const QString no_printer_text = QStringLiteral("Es ist kein Standarddrucker eingerichtet. Es wurde nichts gedruckt.");
const QString failed_text = QStringLiteral("Der Druck ist fehlgeschlagen. Es wurde nichts gedruckt.");

} // namespace

class tst_printer_c : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        for (const QString &file : pdf_files())
            QFile::remove(file);
    }

    // The rule the rows expect. Scale is the smaller of page width over picture width and page
    // height over picture height. Centre is the paper's corner plus integer halves of the page
    // size. Offset is minus the integer halves of the unscaled picture. For 400 by 200 on the 800
    // by 1100 page: scale 2, centre (400, 550), offset (-200, -100). A side of 0 or below gives
    // scale 0 and null points.
    void placement_data()
    {
        QTest::addColumn<QRect>("page");
        QTest::addColumn<QRect>("paper");
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<double>("scale");
        QTest::addColumn<QPoint>("centre");
        QTest::addColumn<QPoint>("offset");
        const QRect portrait(100, 120, 800, 1100);
        const QRect portrait_paper(0, 0, 1000, 1340);
        const QRect landscape(120, 100, 1100, 800);
        const QRect landscape_paper(0, 0, 1340, 1000);
        // 800 / 400 = 2 against 1100 / 200 = 5.5: the page width limits.
        QTest::newRow("twice as wide as high, portrait")
            << portrait << portrait_paper << QSize(400, 200) << 2.0 << QPoint(400, 550) << QPoint(-200, -100);
        QTest::newRow("tall, portrait: the height limits")
            << portrait << portrait_paper << QSize(200, 550) << 2.0 << QPoint(400, 550) << QPoint(-100, -275);
        QTest::newRow("wide, landscape: the height limits")
            << landscape << landscape_paper << QSize(400, 100) << 2.75 << QPoint(550, 400) << QPoint(-200, -50);
        QTest::newRow("tall, landscape")
            << landscape << landscape_paper << QSize(100, 400) << 2.0 << QPoint(550, 400) << QPoint(-50, -200);
        // 1100 / 1318 is below 800 / 847, so the width limits; 847 halves to 423.
        QTest::newRow("a table dialog on a landscape page")
            << landscape << landscape_paper << QSize(1318, 847) << 1100.0 / 1318 << QPoint(550, 400)
            << QPoint(-659, -423);
        // Halves are integer halves; the sheet's corner moves the centre.
        QTest::newRow("odd sizes, sheet not at the origin")
            << QRect(10, 10, 801, 1101) << QRect(-5, 7, 900, 1200) << QSize(401, 201) << 801.0 / 401
            << QPoint(-5 + 400, 7 + 550) << QPoint(-200, -100);
        QTest::newRow("width 0: nothing to place")
            << portrait << portrait_paper << QSize(0, 200) << 0.0 << QPoint() << QPoint();
        QTest::newRow("negative height") << portrait << portrait_paper << QSize(200, -1) << 0.0 << QPoint() << QPoint();
    }
    // QCOMPARE compares doubles with qFuzzyCompare, so quotients such as 1100.0 / 1318 need not
    // match to the last bit.
    void placement()
    {
        QFETCH(QRect, page);
        QFETCH(QRect, paper);
        QFETCH(QSize, picture);
        QFETCH(double, scale);
        QFETCH(QPoint, centre);
        QFETCH(QPoint, offset);
        const print_placement place = printer_c::placement(page, paper, picture.width(), picture.height());
        QCOMPARE(place.scale, scale);
        QCOMPARE(place.centre, centre);
        QCOMPARE(place.offset, offset);
    }

    void prints_one_page_data()
    {
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<bool>("colour");
        QTest::newRow("portrait, greyscale") << false << false;
        QTest::newRow("portrait, colour") << false << true;
        QTest::newRow("landscape, greyscale") << true << false;
        QTest::newRow("landscape, colour") << true << true;
    }
    // The target keeps each QPrinter the job used. The resolution check requires the job to use
    // QPrinter's high-resolution mode.
    void prints_one_page()
    {
        QFETCH(bool, landscape);
        QFETCH(bool, colour);
        settings()->set_pr_landscape(landscape);
        settings()->set_pr_color(colour);
        pdf_print_target target;
        scripted_dialogs dialogs;
        QVERIFY(printer()->print_pixmap(picture(300, 200), 300, 200));
        QCOMPARE(dialogs.messages.size(), 0);

        QCOMPARE(target.printers.size(), 1);
        const QPrinter &used = *target.printers.at(0);
        QCOMPARE(used.pageLayout().orientation(), landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
        QCOMPARE(used.colorMode(), colour ? QPrinter::Color : QPrinter::GrayScale);
        QCOMPARE(used.resolution(), QPrinter(QPrinter::HighResolution).resolution());

        const QByteArray pdf = read_file(target.file(1));
        QCOMPARE(pdf_print_target::page_count(pdf), 1);
        const QSizeF page = media_box(pdf);
        QVERIFY(!page.isEmpty());
        QCOMPARE(page.width() > page.height(), landscape);
        // The picture is written in the colour mode of the job.
        QCOMPARE(image_colour_space(pdf), colour ? QStringLiteral("DeviceRGB") : QStringLiteral("DeviceGray"));
    }

    // A non-empty folder names a subfolder that does not exist under the working folder. An
    // invalid picture size gives a null pixmap.
    void failures_data()
    {
        QTest::addColumn<bool>("printer_there");
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("text");
        QTest::newRow("no default printer") << false << QSize(30, 20) << QSize(30, 20) << QString() << no_printer_text;
        QTest::newRow("width 0") << true << QSize(30, 20) << QSize(0, 20) << QString() << failed_text;
        QTest::newRow("height below 0") << true << QSize(30, 20) << QSize(30, -4) << QString() << failed_text;
        QTest::newRow("null picture") << true << QSize() << QSize(30, 20) << QString() << failed_text;
        QTest::newRow("painting cannot begin")
            << true << QSize(30, 20) << QSize(30, 20) << QStringLiteral("missing/folder") << failed_text;
    }
    // Never a silent success: the user is told, nothing is written.
    void failures()
    {
        QFETCH(bool, printer_there);
        QFETCH(QSize, picture);
        QFETCH(QSize, size);
        QFETCH(QString, folder);
        QFETCH(QString, text);
        std::unique_ptr<pdf_print_target> pdf;
        std::unique_ptr<no_printer_target> none;
        if (printer_there)
            pdf.reset(new pdf_print_target(QDir::current().filePath(folder)));
        else
            none.reset(new no_printer_target);
        scripted_dialogs dialogs;
        QPixmap pixmap;
        if (picture.isValid())
            pixmap = ::picture(picture.width(), picture.height());

        // Each failure is reported twice: print_pixmap returns false, and one warning box with the
        // program's icon appears.
        QVERIFY(!printer()->print_pixmap(pixmap, size.width(), size.height()));
        QCOMPARE(dialogs.messages.size(), 1);
        const message_request &box = dialogs.messages.at(0);
        QCOMPARE(box.icon, QMessageBox::Warning);
        QCOMPARE(box.title, QStringLiteral("Corvane Warnung"));
        QCOMPARE(box.text, text);
        QVERIFY(box.program_icon);
        QCOMPARE(pdf_files(), QStringList());
        // A size that cannot be placed asks for no printer at all.
        if (pdf && folder.isEmpty())
            QCOMPARE(pdf->printers.size(), 0);
    }

    // Regression guard: the box runs an event loop; a print started from
    // there waited for ever on the lock the failed job still held.
    void box_comes_after_the_lock_is_released()
    {
        no_printer_target none;
        // Prints again from inside the first warning, while the box's event loop runs. The nested
        // print finds no printer either and raises the second box; printed_again stops it there.
        struct printing_dialogs : scripted_dialogs
        {
            bool printed_again = false;
            QMessageBox::StandardButton message(const message_request &request) override
            {
                if (!printed_again) {
                    printed_again = true;
                    printer()->print_pixmap(picture(10, 10), 10, 10);
                }
                return scripted_dialogs::message(request);
            }
        } dialogs;
        // Two boxes and two printer lookups show that the nested print ran to its end.
        QVERIFY(!printer()->print_pixmap(picture(10, 10), 10, 10));
        QCOMPARE(dialogs.messages.size(), 2);
        QCOMPARE(none.asked, 2);
    }
};

CORVANE_TEST_MAIN(tst_printer_c)
#include "tst_printer_c.moc"
