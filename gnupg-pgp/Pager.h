#pragma once
// -m: plaintext shown on the screen page by page ($PAGER, else more) and
// never written to a file.

namespace vortalis::pgpcli {

// Shows what the open file `fd` holds from its start: through the pager at a
// terminal, else copied to standard output. False when nothing could show it.
bool ShowPaged(int fd, bool atTerminal);

} // namespace vortalis::pgpcli
