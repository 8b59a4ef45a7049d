#pragma once
// The line an operation composes, written straight into the CommandBuffer so
// that an operation ended half-way leaves it as far as it got. A piece that
// did not fit is remembered: a line cut inside a piece is never run.

#include "pgp/CommandBuffer.h"

#include <string_view>

namespace vortalis {

class CommandLine {
public:
    explicit CommandLine(CommandBuffer& buffer) : m_buffer(buffer) {}

    void start(std::string_view commandStart);
    void append(std::string_view piece);

    bool wasCut() const { return m_cut; }
    std::size_t length() const { return m_buffer.length(); }

private:
    CommandBuffer& m_buffer;
    bool m_cut = false;
};

} // namespace vortalis
