/*
 * Fills the shared CommandBuffer; a piece counts as cut when the length grows by less than its
 * size, and start() sets that mark afresh.
 */
#include "operations/CommandLine.h"

namespace vortalis {

void CommandLine::start(std::string_view commandStart)
{
    m_buffer = commandStart;
    m_cut = commandStart.size() > CommandBuffer::kCapacity;
}

void CommandLine::append(std::string_view piece)
{
    const std::size_t before = m_buffer.length();
    m_buffer.append(piece);
    if (m_buffer.length() - before < piece.size())
        m_cut = true;
}

} // namespace vortalis
