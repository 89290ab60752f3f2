#include "platform/backing_store_ahead.h"

#include <QBackingStore>
#include <QCoreApplication>
#include <QEvent>
#include <QResizeEvent>
#include <QImage>
#include <QWidget>
#include <QWindow>

#include <cstdint>

#ifdef Q_OS_LINUX
#include <sys/mman.h>
#include <unistd.h>
#endif

// Until the thread is waited for, the window's events go through this first,
// as the application's filter: the window's first paint is made while the
// window handles its first exposure, and it is that paint, not the showing,
// that needs the thread done. A window that is hidden, closed, resized or
// loses its native window may paint into the store or make it anew, so these
// wait too.
class backing_store_ahead::waiter : public QObject
{
public:
    waiter(std::thread &toucher, QWidget &window)
        : m_toucher(toucher), m_widget(&window), m_window(window.windowHandle()), m_size(window.size())
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

    ~waiter() override { wait(); }

    void wait()
    {
        if (m_toucher.joinable())
            m_toucher.join();
        if (QCoreApplication *application = QCoreApplication::instance())
            application->removeEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if ((watched == m_widget || watched == m_window) && may_paint(*event))
            wait();
        return false;
    }

private:
    bool may_paint(const QEvent &event) const
    {
        switch (event.type()) {
        case QEvent::Resize:
            // Showing tells the window the size it was given while hidden,
            // the size the store was made at.
            return static_cast<const QResizeEvent &>(event).size() != m_size;
        case QEvent::UpdateRequest:
        case QEvent::Paint:
            // Showing asks for the whole window to be painted; the toolkit
            // paints nothing into the store before the window is on screen.
            return m_widget->testAttribute(Qt::WA_Mapped);
        case QEvent::Expose:
        case QEvent::Hide:
        case QEvent::Close:
        case QEvent::PlatformSurface:
        case QEvent::WinIdChange:
        case QEvent::ScreenChangeInternal:
            return true;
        default:
            return false;
        }
    }

    std::thread &m_toucher;
    const QWidget *m_widget;
    // Only compared with the objects an event is for.
    const QObject *m_window;
    const QSize m_size;
};

backing_store_ahead::backing_store_ahead(QWidget &window)
{
    if (!window.isWindow() || window.isVisible() || !window.testAttribute(Qt::WA_Resized))
        return;
    // The store comes with the window's native window.
    window.winId();
    QBackingStore *store = window.backingStore();
    if (!store)
        return;
    store->resize(window.size());
#ifdef Q_OS_LINUX
    const QPaintDevice *device = store->paintDevice();
    if (!device || device->devType() != QInternal::Image)
        return;
    const auto *image = static_cast<const QImage *>(device);
    if (image->isNull())
        return;
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto first = reinterpret_cast<std::uintptr_t>(image->constBits());
    const std::uintptr_t start = first & ~(page - 1);
    const std::uintptr_t end = first + static_cast<std::uintptr_t>(image->sizeInBytes());
    // Nothing paints into the store until the window is exposed, after the
    // waiter has waited for this thread.
    m_toucher = std::thread([first, start, end, page] {
#ifdef MADV_POPULATE_WRITE
        // All pages in one call (a system before Linux 5.14 refuses it, and
        // the reading below faults them in one by one) ...
        madvise(reinterpret_cast<void *>(start), end - start, MADV_POPULATE_WRITE);
#endif
        // ... and each read once: a virtual machine maps a page for the
        // program only when the program first touches it.
        unsigned char sum = 0;
        for (std::uintptr_t at = first; at < end; at = (at & ~(page - 1)) + page)
            sum += *reinterpret_cast<const volatile unsigned char *>(at);
        static_cast<void>(sum);
    });
    m_waiter = std::make_unique<waiter>(m_toucher, window);
#endif
}

backing_store_ahead::~backing_store_ahead()
{
    m_waiter.reset();
    if (m_toucher.joinable())
        m_toucher.join();
}
