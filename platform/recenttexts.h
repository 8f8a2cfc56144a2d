#pragma once
// Answers kept for the texts last asked for, found by the text's address: forms ask with
// the same literal texts at every record, and comparing an address costs less than hashing
// or comparing the text. Each entry keeps a copy of its text, so while it is kept its
// address cannot stand for another text: a shared buffer is copied before it is changed,
// and a literal's never changes. A few slots are probed, so two texts asked for in turn
// rarely push each other out.
#include <QString>

#include <array>
#include <bit>
#include <cstddef>

template <typename T, std::size_t N = 64>
class RecentTexts
{
    static_assert(std::has_single_bit(N), "a power of two");

public:
    // The answer kept for `text` asked in `context`, or null.
    const T *find(const QString &text, int context = 0) const
    {
        const std::size_t first = slotOf(text, context);
        for (std::size_t i = 0; i < kProbes; ++i) {
            const Entry &e = m_entries[(first + i) & (N - 1)];
            if (e.text.constData() == text.constData() && e.text.size() == text.size() && e.context == context && e.used)
                return &e.value;
        }
        return nullptr;
    }

    void store(const QString &text, int context, const T &value)
    {
        const std::size_t first = slotOf(text, context);
        Entry *target = &m_entries[first];
        for (std::size_t i = 0; i < kProbes; ++i) {
            Entry &e = m_entries[(first + i) & (N - 1)];
            if (!e.used) {
                target = &e;
                break;
            }
        }
        *target = Entry{text, context, value, true};
    }

    void clear() { m_entries.fill(Entry()); }

private:
    static constexpr std::size_t kProbes = 4;
    struct Entry
    {
        QString text;
        int context = 0;
        T value{};
        bool used = false;
    };

    static std::size_t slotOf(const QString &text, int context)
    {
        // The address mixed (Fibonacci hashing): texts on the heap lie at multiples of 16.
        const quint64 mix = (quint64(quintptr(text.constData())) ^ (quint64(quint32(context)) << 32)) * 0x9E3779B97F4A7C15ull;
        return std::size_t(mix >> (64 - std::bit_width(N - 1)));
    }

    std::array<Entry, N> m_entries;
};
