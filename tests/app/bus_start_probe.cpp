#include <QAccessible>

#include <dirent.h>
#include <cstdio>
#include <unistd.h>

// Preloaded (LD_PRELOAD) into the program by tst_program_entry. The first
// question whether assistive technology listens starts the toolkit's bus
// connection; there it prints
//     bus-start-threads <threads the process runs>
// and ends the process, so that nothing after it is run.
bool QAccessible::isActive()
{
    int threads = 0;
    if (DIR *tasks = opendir("/proc/self/task")) {
        while (const dirent *task = readdir(tasks)) {
            if (task->d_name[0] != '.')
                ++threads;
        }
        closedir(tasks);
    }
    std::printf("bus-start-threads %d\n", threads);
    std::fflush(stdout);
    _exit(0);
}
