#pragma once
// -e, -es, -s, -c and the decryption or signature check of a file given alone.

#include "gnupg-pgp/Context.h"
#include "gnupg-pgp/PgpCommand.h"

namespace vortalis::pgpcli {

int RunFileCommand(const PgpCommand& command, Context& context);

// True for a file that holds only signatures (a detached signature), armored
// or binary; such a file is checked against the file it signs.
bool IsDetachedSignatureFile(const std::string& path);

} // namespace vortalis::pgpcli
