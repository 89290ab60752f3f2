#include "platform/backing_store_ahead.h"

#include <QBackingStore>
#include <QImage>
#include <QWidget>

#include <cstdint>

#ifdef Q_OS_LINUX
#include <sys/mman.h>
#include <unistd.h>
#endif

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
    // destructor has waited for this thread.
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
#endif
}

backing_store_ahead::~backing_store_ahead()
{
    if (m_toucher.joinable())
        m_toucher.join();
}
