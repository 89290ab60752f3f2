// Draws every registered picture into the given folder (src/resources).
#include <QGuiApplication>
#include <QTextStream>

#include "picture_registry.h"

int main(int argc, char **argv)
{
    // A QGuiApplication is set up first because the painters draw into QImages, and the splash
    // draws text with a font.
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    // The arguments include the program's own name, so two entries mean exactly one folder.
    if (args.size() != 2) {
        err << "usage: corvane_imagegen <resources folder>\n";
        return 2;
    }
    int failures = 0;
    for (const picture_painter &p : registered_pictures()) {
        QString error;
        // One failed picture does not stop the loop; every picture is still tried and each failure
        // reported.
        if (!write_picture(p.paint(), args.at(1) + QLatin1Char('/') + p.path(), &error)) {
            err << p.path() << ": " << error << '\n';
            ++failures;
        }
    }
    // The count printed is only those written; any failure turns the exit code to 1.
    QTextStream(stdout) << registered_pictures().size() - failures << " pictures written\n";
    return failures == 0 ? 0 : 1;
}
