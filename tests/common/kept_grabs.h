#ifndef KEPT_GRABS_H
#define KEPT_GRABS_H

#include <QImage>
#include <QString>

namespace corvane_test {

// Writes a grabbed picture as <name>.png into the folder named by the
// environment variable CORVANE_KEEP_GRABS, so that a person can look at what
// a test drew; does nothing when the variable is not set.
void keep_grab(const QImage &image, const QString &name);

} // namespace corvane_test

#endif // KEPT_GRABS_H
