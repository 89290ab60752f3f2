#ifndef OPENGL_DRIVER_AHEAD_H
#define OPENGL_DRIVER_AHEAD_H

#include <condition_variable>
#include <mutex>
#include <thread>

// On an X display the toolkit sets GLX up and loads the OpenGL driver when
// it makes the first window that may hold an OpenGL view. That is the
// largest single piece of work before the main window's first paint (under
// a software renderer a whole compiler back end, 80-100 ms), and nothing
// needs it before the main window is shown. This does it on a thread of its
// own, on the toolkit's connection, while the main thread shows the splash
// and builds the window; the main window then finds GLX set up. Windows made
// meanwhile must not ask for OpenGL (raster_windows_only), and the main
// window is shown after wait().
//
// The system's loader lets one thread at a time load a library or start a
// thread: while the driver loads, a thread starting a thread or loading a
// library waits for it. The reader therefore first loads what the other
// threads load early (the toolkit's picture plugins), and loads the driver
// only once the main thread lets it (go()).
class opengl_driver_ahead
{
public:
    opengl_driver_ahead() = default;
    // Waits for the reader.
    ~opengl_driver_ahead();
    opengl_driver_ahead(const opengl_driver_ahead &) = delete;
    opengl_driver_ahead &operator=(const opengl_driver_ahead &) = delete;

    // Starts the reader when the application runs on an X display and the
    // toolkit would use GLX there; otherwise nothing happens.
    void start();
    // Lets the reader load the driver.
    void go();
    // Lets the reader go on and waits until it is done.
    void wait();

private:
    std::thread m_reader;
    std::mutex m_mutex;
    std::condition_variable m_go_given;
    bool m_go = false;
};

// While one lives, the windows made are plain raster windows, which load no
// OpenGL driver: for windows that never hold an OpenGL view (the splash, the
// hidden windows of the widgets drawn into the wheel's scene).
class raster_windows_only
{
public:
    raster_windows_only();
    ~raster_windows_only();
    raster_windows_only(const raster_windows_only &) = delete;
    raster_windows_only &operator=(const raster_windows_only &) = delete;

private:
    bool m_before;
};

#endif // OPENGL_DRIVER_AHEAD_H
