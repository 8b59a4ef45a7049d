#pragma once
// -kv, -kvv, -kvc and -kc: key listings in PGP 2.x's form.

#include "gnupg-pgp/Context.h"
#include "gnupg-pgp/PgpCommand.h"

namespace vortalis::pgpcli {

int RunKeyView(const PgpCommand& command, Context& context);
// -km: the trust database checked and recomputed, with a summary.
int RunKeyMaintenance(const PgpCommand& command, Context& context);

// Splits the operands of a command that takes "[userid] [keyring]": a single
// operand is the key ring when it names an existing key ring file.
struct NameAndRing {
    std::string name;
    std::string ring;
};
NameAndRing SplitNameAndRing(const std::vector<std::string>& operands);

} // namespace vortalis::pgpcli
