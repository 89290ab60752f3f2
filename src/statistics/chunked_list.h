#ifndef CHUNKED_LIST_H
#define CHUNKED_LIST_H

#include <QtGlobal>

#include <atomic>
#include <memory>
#include <vector>

// A list that only grows at its end, for the values the statistics keep a
// coup: held in chunks of a fixed size, so that an append never moves the
// values already stored (a contiguous list copies all of them now and then,
// and holds up to twice the memory it needs), and memory is close to the
// values' own size.
//
// A view holds the chunks the list had when it was taken: it reads the
// values stored then without copying them, also after the list has grown
// or been cleared. The list writes only past the values a view reads, so a
// view taken under the owner's lock may be read without it.
template <typename T>
class chunked_list
{
public:
    static constexpr int chunk_bits = 13;
    static constexpr int chunk_size = 1 << chunk_bits;   // values a chunk

    class view
    {
    public:
        int size() const { return m_size; }
        bool isEmpty() const { return m_size == 0; }
        const T &at(int i) const { return m_chunks[i >> chunk_bits][i & (chunk_size - 1)]; }
        // True when this view reads the values of `older` first: taken from
        // the same list, which has not been cleared in between.
        bool extends(const view &older) const
        {
            if (older.m_size > m_size)
                return false;
            for (size_t i = 0; i < older.m_chunks.size(); ++i)
                if (older.m_chunks[i] != m_chunks[i])
                    return false;
            return true;
        }
        // Calls f with the values from `from` to before `to`, in order.
        template <typename F>
        void for_each(int from, int to, F f) const
        {
            to = qMin(to, m_size);
            while (from < to) {
                const T *values = m_chunks[from >> chunk_bits].get();
                const int end = qMin(to, ((from >> chunk_bits) + 1) << chunk_bits);
                for (int i = from & (chunk_size - 1), last = i + (end - from); i < last; ++i)
                    f(values[i]);
                from = end;
            }
        }

    private:
        friend class chunked_list;
        std::vector<std::shared_ptr<const T[]>> m_chunks;
        int m_size = 0;
    };

    void append(const T &value)
    {
        const int offset = m_size & (chunk_size - 1);
        if (offset == 0 && size_t(m_size >> chunk_bits) == m_chunks.size())
            m_chunks.emplace_back(new T[chunk_size]);
        m_chunks.back()[offset] = value;
        ++m_size;
    }

    int size() const { return m_size; }
    bool isEmpty() const { return m_size == 0; }
    const T &at(int i) const { return m_chunks[i >> chunk_bits][i & (chunk_size - 1)]; }
    const T &last() const { return at(m_size - 1); }

    view snapshot() const
    {
        view taken;
        // The chunks that hold values: a chunk kept by clear() stays the list's own.
        taken.m_chunks.assign(m_chunks.cbegin(), m_chunks.cbegin() + ((m_size + chunk_size - 1) >> chunk_bits));
        taken.m_size = m_size;
        return taken;
    }

    // Gives the memory back, once no view holds it; the first chunk is kept
    // for the values to come when no view reads it. A new game and a reset
    // of the statistics clear every list, and giving the chunk back only to
    // make it again at the next coup cost more than a short game.
    void clear()
    {
        size_t kept = 0;
        if (!m_chunks.empty() && m_chunks.front().use_count() == 1) {
            // The last view that read it may have gone on another thread:
            // its reads come before the list writes into the chunk again.
            std::atomic_thread_fence(std::memory_order_acquire);
            kept = 1;
        }
        m_chunks.erase(m_chunks.begin() + kept, m_chunks.end());
        m_chunks.shrink_to_fit();
        m_size = 0;
    }

    // Calls f with every value, oldest first.
    template <typename F>
    void for_each(F f) const
    {
        for (int start = 0, chunk = 0; start < m_size; start += chunk_size, ++chunk) {
            const T *values = m_chunks[chunk].get();
            const int count = qMin(chunk_size, m_size - start);
            for (int i = 0; i < count; ++i)
                f(values[i]);
        }
    }

private:
    std::vector<std::shared_ptr<T[]>> m_chunks;
    int m_size = 0;
};

#endif // CHUNKED_LIST_H
