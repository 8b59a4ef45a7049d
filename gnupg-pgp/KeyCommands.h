#pragma once
// The key commands that add, extract, remove, edit, generate and certify keys.

#include "gnupg-pgp/Context.h"
#include "gnupg-pgp/PgpCommand.h"

namespace vortalis::pgpcli {

int RunKeyAdd(const PgpCommand& command, Context& context);
int RunKeyExtract(const PgpCommand& command, Context& context);
int RunKeyRemove(const PgpCommand& command, Context& context);
int RunKeyEdit(const PgpCommand& command, Context& context);
int RunKeyGenerate(const PgpCommand& command, Context& context);
int RunKeySign(const PgpCommand& command, Context& context);

// Helpers shared by the key commands.
// Makes operands[index] (when present) the key ring in use; false with a
// message when the ring must exist and does not.
bool UseKeyRingOperand(const PgpCommand& command, std::size_t index, Context& context, bool mustExist);
// The one public key that `name` names in the ring in use, or null with a message.
std::optional<KeyRecord> FindSingleKey(const std::string& name, KeyListKind kind, Context& context);
// The key the first operand names, after the checks of every command on one
// key: `operands` operands are there (else a message that `missing` lacks) and
// the key ring operand after them is in use. None, with a message and the
// exit code in `failure`, when one fails.
std::optional<KeyRecord> KeyNamedOnTheLine(const PgpCommand& command, std::size_t operands, const char* missing,
                                           KeyListKind kind, Context& context, int& failure);
// The key with a secret key that `name` names (in GnuPG's own ring too), able
// to sign; none with a message.
std::optional<KeyRecord> FindSecretKey(const std::string& name, Context& context);
bool HasSecretKey(const KeyRecord& key, Context& context);
std::string DescribeKey(const KeyRecord& key);  // its pub line

} // namespace vortalis::pgpcli
