#pragma once
// Text of single-byte characters with a fixed capacity. Assigning or appending
// beyond the capacity keeps the first characters silently: the capacities are
// behaviour, so every text of the system states its own. A cut never splits a
// UTF-8 character: it keeps the bytes before it.

#include "text/CharacterCut.h"

#include "text/Assert.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

namespace vortalis {

constexpr std::size_t kLongestShortString = 255;

template <std::size_t N>
class ShortString {
    static_assert(N >= 1 && N <= kLongestShortString, "capacity is 1 to 255");

public:
    static constexpr std::size_t kCapacity = N;

    ShortString() = default;
    ShortString(std::string_view text) { assign(text); }  // NOLINT: cutting conversion is the point
    ShortString(const char* text) { assign(text ? std::string_view(text) : std::string_view()); }
    template <std::size_t M>
    ShortString(const ShortString<M>& other) { assign(other.view()); }  // NOLINT

    ShortString& operator=(std::string_view text) { assign(text); return *this; }
    ShortString& operator=(const char* text) { return *this = std::string_view(text ? text : ""); }
    template <std::size_t M>
    ShortString& operator=(const ShortString<M>& other) { assign(other.view()); return *this; }

    void assign(std::string_view text)
    {
        m_length = CharacterCut(text, N);
        // An empty view may carry a null pointer, which memmove must never see.
        if (m_length > 0)
            std::memmove(m_data, text.data(), m_length);
        m_data[m_length] = '\0';
    }

    // Concatenation never passes 255 characters; then this text's capacity applies.
    void append(std::string_view text)
    {
        const std::size_t room = std::min(N, kLongestShortString) - m_length;
        const std::size_t count = CharacterCut(text, room);
        if (count > 0)
            std::memmove(m_data + m_length, text.data(), count);
        m_length += count;
        m_data[m_length] = '\0';
    }
    template <std::size_t M>
    void append(const ShortString<M>& other) { append(other.view()); }
    void append(char c) { append(std::string_view(&c, 1)); }
    ShortString& operator+=(std::string_view text) { append(text); return *this; }
    ShortString& operator+=(char c) { append(c); return *this; }

    std::size_t length() const { return m_length; }
    bool empty() const { return m_length == 0; }
    void clear() { assign({}); }

    // 1-based, as every position of the system; within the text.
    char at(std::size_t position) const
    {
        VORTALIS_ASSERT(position >= 1 && position <= m_length);
        return m_data[position - 1];
    }
    void setAt(std::size_t position, char c)
    {
        VORTALIS_ASSERT(position >= 1 && position <= m_length);
        m_data[position - 1] = c;
    }

    std::string_view view() const { return {m_data, m_length}; }
    std::string str() const { return std::string(m_data, m_length); }
    // Zero-terminated copy for the platform boundary.
    const char* c_str() const { return m_data; }

    // Leaves the first `length` characters (never grows).
    void truncate(std::size_t length)
    {
        m_length = std::min(length, m_length);
        m_data[m_length] = '\0';
    }

private:
    char m_data[N + 1] = {};
    std::size_t m_length = 0;
};

// Comparison by unsigned bytes over the common length; a prefix is the smaller.
// std::char_traits<char> compares as unsigned char, which is exactly that rule.
template <std::size_t A, std::size_t B>
bool operator==(const ShortString<A>& a, const ShortString<B>& b) { return a.view() == b.view(); }
template <std::size_t A, std::size_t B>
bool operator!=(const ShortString<A>& a, const ShortString<B>& b) { return a.view() != b.view(); }
template <std::size_t A, std::size_t B>
bool operator<(const ShortString<A>& a, const ShortString<B>& b) { return a.view() < b.view(); }
template <std::size_t A, std::size_t B>
bool operator>(const ShortString<A>& a, const ShortString<B>& b) { return a.view() > b.view(); }
template <std::size_t A>
bool operator==(const ShortString<A>& a, std::string_view b) { return a.view() == b; }
template <std::size_t A>
bool operator!=(const ShortString<A>& a, std::string_view b) { return a.view() != b; }

// Concatenation gives a text of at most 255 characters.
template <std::size_t A>
ShortString<kLongestShortString> operator+(const ShortString<A>& a, std::string_view b)
{
    ShortString<kLongestShortString> result(a.view());
    result.append(b);
    return result;
}
template <std::size_t A, std::size_t B>
ShortString<kLongestShortString> operator+(const ShortString<A>& a, const ShortString<B>& b)
{
    return a + b.view();
}

} // namespace vortalis
