#ifndef BACKING_STORE_AHEAD_H
#define BACKING_STORE_AHEAD_H

#include <memory>
#include <thread>

class QWidget;

// A window's first paint writes every pixel of its backing store, memory the
// toolkit maps just before that paint and the system hands out page by page
// as it is first touched: for the main window about 1,250 pages, each a fault
// of its own. On a virtual machine a page's first touch costs tens of
// microseconds, and the faults took the longer part of the main window's first
// paint.
//
// Made right before a sized window is shown, this makes the window's backing
// store at that size (the size its first paint would give it) and has a thread
// of its own commit and touch the store's memory while the window is shown and
// the program waits for the window to be on screen. The first paint then finds
// the store at its size and paints the whole window into it as before. A
// window that is not sized yet (it takes its size when shown) is left as it is.
class backing_store_ahead
{
public:
    explicit backing_store_ahead(QWidget &window);
    // Waits for the thread, if nothing has waited for it yet. Ends before
    // the window does.
    ~backing_store_ahead();
    backing_store_ahead(const backing_store_ahead &) = delete;
    backing_store_ahead &operator=(const backing_store_ahead &) = delete;

private:
    class waiter;

    std::thread m_toucher;
    // Waits for the thread before anything paints into the store or makes it
    // anew: the window's first paint, a change of its size.
    std::unique_ptr<waiter> m_waiter;
};

#endif // BACKING_STORE_AHEAD_H
