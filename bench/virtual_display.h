#ifndef VIRTUAL_DISPLAY_H
#define VIRTUAL_DISPLAY_H

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

// A virtual X display (Xvfb through xvfb-run) for programs the benchmarks
// start. xvfb-run keeps its server while the shell it runs waits on its
// input, and names the display and its key first. The server does not reset
// when a program ends: a program starting during the reset could not
// connect.
class virtual_display
{
public:
    // Whether xvfb-run is there (Debian package xvfb).
    static bool available();

    bool open();
    ~virtual_display();

    // The display, its key and the toolkit's X platform.
    void enter(QProcessEnvironment &environment) const;

private:
    QProcess m_server;
    QString m_display;
    QString m_authority;
};

#endif // VIRTUAL_DISPLAY_H
