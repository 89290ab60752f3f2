#ifndef SINGLETON_H
#define SINGLETON_H

#include <atomic>
#include <memory>
#include <thread>

// Exactly one process-wide instance of T, created on first use and destroyed
// at program exit (after main() has returned). The statistics worker thread
// fetches some instances too, so creation is guarded by an atomic state word:
// 0 none, 1 being created, 2 ready. A caller that loses the race yields until
// the winner has finished construction.
template <typename T>
class Singleton
{
public:
    Singleton() = delete;

    static T *instance()
    {
        if (s_state.load(std::memory_order_acquire) != ready)
            create();
        return s_instance.get();
    }

private:
    enum : int { none = 0, creating = 1, ready = 2 };

    static void create()
    {
        // A constructor of T must not ask for its own instance: it would wait for ever.
        int expected = none;
        if (s_state.compare_exchange_strong(expected, creating, std::memory_order_acq_rel)) {
            s_instance.reset(new T());
            s_state.store(ready, std::memory_order_release);
            return;
        }
        while (s_state.load(std::memory_order_acquire) != ready)
            std::this_thread::yield();
    }

    static inline std::atomic<int> s_state{none};
    static inline std::unique_ptr<T> s_instance;
};

#endif // SINGLETON_H
