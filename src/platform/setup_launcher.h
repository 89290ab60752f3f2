#ifndef SETUP_LAUNCHER_H
#define SETUP_LAUNCHER_H

#include <QByteArray>
#include <QString>

// Starts a downloaded setup program. The program's own launcher counts a file
// as startable only when it is an executable for this machine (an ELF file
// for the running architecture); it starts it without arguments and without
// a shell. Tests install their own.
class setup_launcher
{
public:
    virtual ~setup_launcher();

    // Whether the file at `path` is a program this launcher can start.
    virtual bool can_start(const QString &path) = 0;
    // Starts `program`, the bytes of the setup file at `path` as they were
    // verified: what lies at `path` by then plays no part, so a file swapped
    // in after the check is never started. True when the program was started.
    virtual bool start_detached(const QByteArray &program, const QString &path) = 0;

    // The installed launcher; the native one unless a test put its own in
    // place. install(nullptr) restores the native one.
    static setup_launcher &current();
    static void install(setup_launcher *launcher);
};

// Nothing it does needs /proc. The bytes go into a file in memory that is
// sealed against every change and are started from its descriptor; where
// the system makes no such file or lets none run (vm.memfd_noexec=2), into a
// fresh folder of the temporary folder that only this program may write in,
// read back from the copy's descriptor and started from that. can_start
// says yes only where one of the two can be made and may run.
class native_setup_launcher : public setup_launcher
{
public:
    bool can_start(const QString &path) override;
    bool start_detached(const QByteArray &program, const QString &path) override;
};

#endif // SETUP_LAUNCHER_H
