#ifndef RECORDING_LAUNCHER_H
#define RECORDING_LAUNCHER_H

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <functional>

#include "platform/setup_launcher.h"

// Stands in for the setup launcher while it lives: it notes every program it
// is asked about or to start and starts nothing. `native` decides what counts
// as a program for this machine (by default the program's own check).
class recording_launcher : public setup_launcher
{
public:
    explicit recording_launcher(bool every_file_native = false)
    {
        if (every_file_native)
            native = [](const QString &) { return true; };
        setup_launcher::install(this);
    }
    ~recording_launcher() override { setup_launcher::install(nullptr); }

    bool can_start(const QString &path) override
    {
        asked.append(path);
        return native ? native(path) : native_setup_launcher().can_start(path);
    }

    bool start_detached(const QByteArray &program, const QString &path) override
    {
        started.append(path);
        programs.append(program);
        if (on_start)
            on_start();
        return start_succeeds;
    }

    std::function<bool(const QString &)> native;
    std::function<void()> on_start;
    bool start_succeeds = true;
    QStringList asked;
    QStringList started;
    QList<QByteArray> programs;   // the bytes of each program started
};

#endif // RECORDING_LAUNCHER_H
