#include "platform/opengl_driver_ahead.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QImageReader>
#include <QString>
#include <QX11Info>

// After the toolkit's headers: Xlib defines names they use.
#include <GL/glx.h>
#include <X11/Xlib.h>

opengl_driver_ahead::~opengl_driver_ahead()
{
    wait();
}

void opengl_driver_ahead::start()
{
    if (m_reader.joinable() || !QX11Info::isPlatformX11())
        return;
    // The toolkit tries GLX first unless told otherwise.
    const QByteArray integration = qgetenv("QT_XCB_GL_INTEGRATION");
    if (!integration.isEmpty() && integration != "xcb_glx")
        return;
    Display *display = QX11Info::display();
    const int screen = QX11Info::appScreen();
    if (!display)
        return;
    m_reader = std::thread([this, display, screen] {
        // The picture readers of the other threads load the toolkit's
        // picture plugins when they start: loaded here first, they do not
        // wait for the driver.
        QImageReader::supportedImageFormats();
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_go_given.wait(lock, [this] { return m_go; });
        }
        // Asking for the extensions of the toolkit's screen sets GLX up on
        // its connection and loads the driver, as the toolkit's first
        // OpenGL window would; the toolkit then finds both done. Xlib locks
        // the connection for each call (the toolkit has made it safe for
        // threads).
        glXQueryExtensionsString(display, screen);
    });
}

void opengl_driver_ahead::go()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_go = true;
    }
    m_go_given.notify_one();
}

void opengl_driver_ahead::wait()
{
    go();
    if (m_reader.joinable())
        m_reader.join();
}

raster_windows_only::raster_windows_only()
    : m_before(QCoreApplication::testAttribute(Qt::AA_ForceRasterWidgets))
{
    QCoreApplication::setAttribute(Qt::AA_ForceRasterWidgets, true);
}

raster_windows_only::~raster_windows_only()
{
    QCoreApplication::setAttribute(Qt::AA_ForceRasterWidgets, m_before);
}
