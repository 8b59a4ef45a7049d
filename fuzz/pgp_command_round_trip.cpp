// pgp's command line written out again: any words (NUL splitting them) that
// parse give a command which, written as words the way a caller writes one
// (letters, -o and -u with their values, +name=value, "--", the operands),
// parses back to the same command, every field of it.

#include "fuzz/FuzzCheck.h"
#include "gnupg-pgp/PgpCommand.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

using namespace vortalis::pgpcli;

namespace {

// Gives the word that selects an action. There is no default label, so a compiler that warns about
// unhandled enumerators points here when an Action is added.
std::string keyLetters(Action action)
{
    switch (action) {
    case Action::KeyGenerate: return "-kg";
    case Action::KeyAdd: return "-ka";
    case Action::KeyExtract: return "-kx";
    case Action::KeyView: return "-kv";
    case Action::KeyViewSignatures: return "-kvv";
    case Action::KeyViewFingerprints: return "-kvc";
    case Action::KeyCheck: return "-kc";
    case Action::KeyEdit: return "-ke";
    case Action::KeyRemove: return "-kr";
    case Action::KeySign: return "-ks";
    case Action::KeyRemoveSignatures: return "-krs";
    case Action::KeyDisableOrRevoke: return "-kd";
    case Action::KeyMaintenance: return "-km";
    case Action::Encrypt: return "-e";
    case Action::SignEncrypt: return "-es";
    case Action::Sign: return "-s";
    case Action::Conventional: return "-c";
    case Action::Help: return "-h";
    // Decrypt has no letters of its own: written() leaves the word out, and the parser has to
    // arrive at Decrypt without it.
    case Action::Decrypt: return {};
    }
    return {};
}

// Builds the words from the fields alone, not from the words first given, so that a field the
// parser filled wrongly or cannot take back shows up as a difference in same().
std::vector<std::string> written(const PgpCommand& command)
{
    std::vector<std::string> words;
    if (const std::string letters = keyLetters(command.action); !letters.empty())
        words.push_back(letters);
    // Help wins over the -s that a -b needs.
    if (command.action == Action::Help && command.detached)
        words.push_back("-s");
    if (command.armor)
        words.push_back("-a");
    if (command.textMode)
        words.push_back("-t");
    if (command.wipe)
        words.push_back("-w");
    // The first entry spells out std::pair because the element type of the list is deduced from
    // it; the bare braces after it then convert to that type.
    for (const auto& [on, letter] : {std::pair{command.detached, "-b"}, {command.filter, "-f"}, {command.more, "-m"},
                                     {command.keepName, "-p"}, {command.passphraseOnLine, "-zx"}})
        if (on)
            words.push_back(letter);
    // Presence is tested, not content: an empty name is still written as "-o" and an empty word,
    // which keeps it apart from no name at all.
    if (command.outputName) {
        words.push_back("-o");
        words.push_back(*command.outputName);
    }
    if (command.signer) {
        words.push_back("-u");
        words.push_back(*command.signer);
    }
    for (const PlusOption& option : command.plusOptions)
        words.push_back("+" + option.name + "=" + option.value);
    // Operands may themselves begin with "-" or "+". After this mark an operand such as "-a" must
    // come back as an operand and not switch armor on.
    words.push_back("--");
    words.insert(words.end(), command.operands.begin(), command.operands.end());
    return words;
}

// Compares field by field. A field added to PgpCommand belongs both here and in written(); left
// out of both, its loss on the way would go unnoticed.
bool same(const PgpCommand& a, const PgpCommand& b)
{
    // The loop below indexes b by the size of a, so unequal sizes must leave first.
    if (a.plusOptions.size() != b.plusOptions.size())
        return false;
    for (std::size_t i = 0; i < a.plusOptions.size(); ++i)
        if (a.plusOptions[i].name != b.plusOptions[i].name || a.plusOptions[i].value != b.plusOptions[i].value)
            return false;
    return a.action == b.action && a.armor == b.armor && a.textMode == b.textMode && a.wipe == b.wipe &&
           a.detached == b.detached && a.filter == b.filter && a.more == b.more && a.keepName == b.keepName &&
           a.passphraseOnLine == b.passphraseOnLine &&
           a.outputName == b.outputName && a.signer == b.signer && a.operands == b.operands;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::string> words;
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    // Each NUL ends a word: "a", NUL, NUL, "b" gives "a", "" and "b", while a NUL at the very end
    // adds no empty word after it.
    while (!rest.empty()) {
        const std::size_t nul = rest.find('\0');
        words.emplace_back(rest.substr(0, nul));
        // Without the npos case, nul + 1 would wrap round to 0, nothing would be removed and the
        // loop would not end.
        rest.remove_prefix(nul == std::string_view::npos ? rest.size() : nul + 1);
    }

    const ParseResult result = ParseCommandLine(words);
    if (!result.command)
        return 0;
    const PgpCommand& command = *result.command;
    // A name holding "=" could not be written unambiguously: name "a=b" with value "c" would
    // become "+a=b=c", which reads just as well as name "a" with value "b=c".
    for (const PlusOption& option : command.plusOptions)
        FUZZ_CHECK(option.name.find('=') == std::string::npos);

    const ParseResult again = ParseCommandLine(written(command));
    // The command must be there before the next line dereferences it.
    FUZZ_CHECK(again.command.has_value());
    FUZZ_CHECK(same(*again.command, command));
    return 0;
}
