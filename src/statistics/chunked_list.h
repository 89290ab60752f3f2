#ifndef CHUNKED_LIST_H
#define CHUNKED_LIST_H

#include <QtGlobal>

#include <memory>
#include <vector>

// A list that only grows at its end, for the values the statistics keep a
// coup: held in chunks of a fixed size, so that an append never moves the
// values already stored (a contiguous list copies all of them now and then,
// and holds up to twice the memory it needs), and memory is close to the
// values' own size.
template <typename T>
class chunked_list
{
public:
    static constexpr int chunk_bits = 13;
    static constexpr int chunk_size = 1 << chunk_bits;   // values a chunk

    void append(const T &value)
    {
        const int offset = m_size & (chunk_size - 1);
        if (offset == 0)
            m_chunks.emplace_back(new T[chunk_size]);
        m_chunks.back()[offset] = value;
        ++m_size;
    }

    int size() const { return m_size; }
    bool isEmpty() const { return m_size == 0; }
    const T &at(int i) const { return m_chunks[i >> chunk_bits][i & (chunk_size - 1)]; }
    const T &last() const { return at(m_size - 1); }

    // Gives the memory back.
    void clear()
    {
        m_chunks.clear();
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
    std::vector<std::unique_ptr<T[]>> m_chunks;
    int m_size = 0;
};

#endif // CHUNKED_LIST_H
