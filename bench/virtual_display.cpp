/*
 * Starts xvfb-run with a shell that prints its DISPLAY and XAUTHORITY and then blocks reading its
 * input, so the X server lives as long as that input stays open. open reads the two names and
 * waits for the server's socket. enter passes the names to a child's environment. The destructor
 * closes the input to end the server.
 */
#include "virtual_display.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>

bool virtual_display::available()
{
    return !QStandardPaths::findExecutable(QStringLiteral("xvfb-run")).isEmpty();
}

bool virtual_display::open()
{
    m_server.start(QStringLiteral("xvfb-run"),
                   {QStringLiteral("-a"), QStringLiteral("-s"), QStringLiteral("-screen 0 1920x1080x24 -noreset"),
                    QStringLiteral("sh"), QStringLiteral("-c"),
                    QStringLiteral("echo \"$DISPLAY $XAUTHORITY\"; exec cat >/dev/null")});
    if (!m_server.waitForStarted() || !m_server.waitForReadyRead(30000))
        return false;
    const QStringList names = QString::fromLocal8Bit(m_server.readLine()).trimmed().split(QLatin1Char(' '));
    // The printed line must hold exactly the display and the authority file, separated by one
    // space.
    if (names.size() != 2)
        return false;
    m_display = names.at(0);
    m_authority = names.at(1);
    // xvfb-run may name the display before its server listens.
    const QString socket = QStringLiteral("/tmp/.X11-unix/X") + m_display.mid(1);
    QElapsedTimer waited;
    waited.start();
    // Display ":99" gives the socket /tmp/.X11-unix/X99. It is polled every 20 ms for up to 30 s.
    while (!QFileInfo::exists(socket)) {
        if (waited.elapsed() > 30000)
            return false;
        QThread::msleep(20);
    }
    return true;
}

virtual_display::~virtual_display()
{
    m_server.closeWriteChannel();
    // Killed if closing the input has not ended it within 10 s.
    if (!m_server.waitForFinished(10000))
        m_server.kill();
    m_server.waitForFinished();
}

void virtual_display::enter(QProcessEnvironment &environment) const
{
    environment.insert(QStringLiteral("DISPLAY"), m_display);
    environment.insert(QStringLiteral("XAUTHORITY"), m_authority);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
}
