#ifndef SETUP_MARKER_H
#define SETUP_MARKER_H

#include <QByteArray>
#include <QString>

#include "common/test_main.h"

namespace corvane_test {

// The stand-in setup program built beside the tests: started, it writes its
// tag to "setup-started" in its working folder. `swapped` gives a copy with
// another tag, so a test can tell which of the two ran.
inline QByteArray setup_marker_program(bool swapped)
{
    QByteArray bytes = read_file(QStringLiteral(CORVANE_BINARY_DIR "/corvane_setup_marker"));
    if (swapped)
        bytes.replace("marker: original program", "marker: swapped program!");
    return bytes;
}

inline QByteArray setup_marker_tag(bool swapped)
{
    return swapped ? QByteArray("corvane setup marker: swapped program!")
                   : QByteArray("corvane setup marker: original program");
}

} // namespace corvane_test

#endif // SETUP_MARKER_H
