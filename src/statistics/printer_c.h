#ifndef PRINTER_C_H
#define PRINTER_C_H

#include <QMutex>
#include <QObject>
#include <QPixmap>
#include <QPoint>
#include <QRect>

class QWidget;
class setting;

// Where a picture of size width x height lands on a page: the origin moves to
// the middle of the printable area (centre), is scaled by `scale`, and the
// picture is drawn shifted by `offset`, so that it is centred at the largest
// size that fits it whole. Halves are integer halves.
struct print_placement
{
    double scale = 0.0;   // 0: nothing can be placed (a size of 0 or below)
    QPoint centre;
    QPoint offset;
};

// Prints a picture of a window on the system's default printer, without a
// print dialog, fitted to the page and centred; orientation and colour mode
// come from the settings. One process-wide instance (Singleton<printer_c>);
// its lock lets one job run at a time.
class printer_c : public QObject
{
    Q_OBJECT

public:
    explicit printer_c(QObject *parent = nullptr);

    // True when a job was sent. Without a default printer, with a picture
    // that cannot be placed, or when the job fails, nothing is printed and
    // the user is told so; callers may ignore the result.
    bool print_pixmap(QPixmap picture, int width, int height);
    // What every print button does: a grab of the whole window at its size.
    bool print_window(QWidget *window);

    // page: the printable area, paper: the whole sheet, both in device pixels.
    static print_placement placement(const QRect &page, const QRect &paper, int width, int height);

private:
    enum class outcome { printed, no_printer, failed };
    outcome print_locked(const QPixmap &picture, int width, int height);

    QMutex lock;
    setting *settings;
};

#endif // PRINTER_C_H
