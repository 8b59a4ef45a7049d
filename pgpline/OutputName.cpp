/*
 * Works out which file a command will write, from the parsed command and the armor setting,
 * without touching the disk. OutputFileOf tries the encrypting and signing actions first, then
 * decryption, then key extraction, and returns kind None for whatever is left. The extension
 * handling is left to FileNameRules.
 */
#include "pgpline/OutputName.h"

#include "pgpline/FileNameRules.h"

namespace vortalis::pgpline {

bool IsEncryptingOrSigning(Action action)
{
    return action == Action::Encrypt || action == Action::SignEncrypt || action == Action::Sign
           || action == Action::Conventional;
}

OutputFile OutputFileOf(const PgpCommand& command, bool armor)
{
    armor = armor || command.armor;
    const bool hasInput = !command.operands.empty() && !command.filter;
    if (IsEncryptingOrSigning(command.action)) {
        if (!hasInput)
            return {};
        const std::string& input = command.operands.front();
        const std::string extension = armor ? ".asc" : command.detached ? ".sig" : ".pgp";
        // An -o name keeps an extension it already has: "out.txt" stays, "out" becomes "out.pgp".
        if (command.outputName)
            return {OutputKind::Named, WithDefaultExtension(*command.outputName, extension)};
        // A detached signature keeps the whole input name, "report.txt" giving "report.txt.sig";
        // other output replaces the extension, giving "report.pgp".
        return {OutputKind::Named, command.detached ? input + extension : WithExtensionReplaced(input, extension)};
    }
    if (command.action == Action::Decrypt) {
        if (!hasInput || command.more)
            return {};
        const std::string& input = command.operands.front();
        if (!command.outputName && !HasExtension(input) && !command.keepName)
            return {OutputKind::Unnamed, {}};
        // Only -p gets here with neither -o nor an extension, so ".out" occurs with StoredName
        // alone.
        const std::string name = command.outputName.value_or(HasExtension(input) ? WithoutExtension(input)
                                                                                  : input + ".out");
        return {command.keepName ? OutputKind::StoredName : OutputKind::Named, name};
    }
    if (command.action == Action::KeyExtract && command.operands.size() >= 2)
        return {OutputKind::Named, WithDefaultExtension(command.operands[1], armor ? ".asc" : ".pgp")};
    return {};
}

} // namespace vortalis::pgpline
