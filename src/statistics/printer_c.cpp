/*
 * Prints a pixmap, or a grab of a window, on the default printer, fitted to the page and centred.
 * print_pixmap holds the lock only around print_locked, which looks up the printer, applies
 * orientation and colour mode from the settings, computes the placement, paints and sends the job.
 * The outcome it returns is then turned into a warning box outside the lock. placement is a pure
 * static calculation that print_locked uses for the transform.
 */
#include "statistics/printer_c.h"

#include <QPainter>
#include <QWidget>

#include <algorithm>

#include "app/setting.h"
#include "app/singleton.h"
#include "platform/print_target.h"
#include "platform/user_dialogs.h"

printer_c::printer_c(QObject *parent)
    : QObject(parent)
    , settings(Singleton<setting>::instance())
{
}

print_placement printer_c::placement(const QRect &page, const QRect &paper, int width, int height)
{
    // A size of 0 or below leaves scale at 0.0, the value that tells that nothing can be placed.
    print_placement place;
    if (width <= 0 || height <= 0)
        return place;
    // The smaller of the two ratios, so the whole picture fits: a 4000x6000 page and an 800x600
    // picture give min(5.0, 10.0) = 5.0.
    place.scale = std::min(double(page.width()) / width, double(page.height()) / height);
    place.centre = QPoint(paper.x() + page.width() / 2, paper.y() + page.height() / 2);
    // Integer halves, in picture units: 800x600 gives (-400, -300), and 801 wide gives -400.
    place.offset = QPoint(-(width / 2), -(height / 2));
    return place;
}

bool printer_c::print_window(QWidget *window)
{
    return print_pixmap(window->grab(), window->width(), window->height());
}

bool printer_c::print_pixmap(QPixmap picture, int width, int height)
{
    outcome result;
    {
        QMutexLocker locker(&lock);
        result = print_locked(picture, width, height);
    }
    // The box runs an event loop: a print started from there must find the
    // lock free, or it would wait for ever.
    switch (result) {
    case outcome::printed:
        return true;
    // Told apart from a failed job so that the user learns that a default printer is missing.
    case outcome::no_printer:
        user_dialogs::warn(nullptr, tr("Corvane Warnung"),
                           tr("Es ist kein Standarddrucker eingerichtet. Es wurde nichts gedruckt."));
        return false;
    case outcome::failed:
        // Falls through to the general failure warning below the switch.
        break;
    }
    user_dialogs::warn(nullptr, tr("Corvane Warnung"), tr("Der Druck ist fehlgeschlagen. Es wurde nichts gedruckt."));
    return false;
}

printer_c::outcome printer_c::print_locked(const QPixmap &picture, int width, int height)
{
    // Nothing to scale to: no printer is asked for, so no job is begun.
    if (picture.isNull() || width <= 0 || height <= 0)
        return outcome::failed;
    // A null printer means that no default printer is set up.
    const std::shared_ptr<QPrinter> printer = print_target::current().default_printer(QPrinter::HighResolution);
    if (!printer)
        return outcome::no_printer;
    printer->setPageOrientation(settings->get_pr_landscape() ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer->setColorMode(settings->get_pr_color() ? QPrinter::Color : QPrinter::GrayScale);

    QPainter painter;
    // begin() fails before anything is drawn, so no page is sent.
    if (!painter.begin(printer.get()))
        return outcome::failed;
    const print_placement place = placement(printer->pageRect(QPrinter::DevicePixel).toRect(),
                                            printer->paperRect(QPrinter::DevicePixel).toRect(), width, height);
    // Order matters: move to the page centre, scale, then shift by half the picture in picture
    // units, so the middle of the picture sits on the centre at the fitted size.
    painter.translate(place.centre);
    painter.scale(place.scale, place.scale);
    painter.translate(place.offset);
    painter.drawPixmap(0, 0, picture);
    // Ending the painting sends the job.
    if (!painter.end() || printer->printerState() == QPrinter::Error)
        return outcome::failed;
    return outcome::printed;
}
