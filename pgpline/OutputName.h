#pragma once
// The file pgp writes for a command line, by the same rules pgp names it.

#include "pgpline/CommandLine.h"

#include <optional>
#include <string>

namespace vortalis::pgpline {

enum class OutputKind {
    None,        // the command writes no file of its own (views, key edits, filter, -m)
    Named,       // `name` is the file
    StoredName,  // -p: the name stored in the message, in the folder of `name`
    Unnamed,     // pgp refuses: the input has no extension and there is no -o
};

struct OutputFile {
    OutputKind kind = OutputKind::None;
    std::string name;
};

// `armor` is the armor setting as CONFIG.TXT and the +armor options of the
// line leave it; -a is added here.
OutputFile OutputFileOf(const PgpCommand& command, bool armor);

// The file commands that write a file of their own: -e, -es, -s, -c.
bool IsEncryptingOrSigning(Action action);

} // namespace vortalis::pgpline
