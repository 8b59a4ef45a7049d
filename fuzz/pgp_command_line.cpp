// pgp's reading of its command line: words (split at NUL bytes) in, one
// command or one error out, with what it keeps taken from the words given.

#include "fuzz/FuzzCheck.h"
#include "gnupg-pgp/PgpCommand.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

using namespace vortalis::pgpcli;

namespace {

// `part` appears in `whole` in the same order.
bool inOrder(const std::vector<std::string>& part, const std::vector<std::string>& whole)
{
    std::size_t at = 0;
    for (const std::string& word : part) {
        while (at < whole.size() && whole[at] != word)
            ++at;
        if (at == whole.size())
            return false;
        ++at;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::string> words(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == '\0')
            words.emplace_back();
        else
            words.back() += static_cast<char>(data[i]);
    }
    const ParseResult result = ParseCommandLine(words);
    FUZZ_CHECK(result.command.has_value() != !result.error.empty());
    if (!result.command)
        return 0;
    const PgpCommand& command = *result.command;
    FUZZ_CHECK(inOrder(command.operands, words));
    FUZZ_CHECK(command.operands.size() + command.plusOptions.size() <= words.size());
    if (command.detached)
        FUZZ_CHECK(command.action == Action::Sign || command.action == Action::Help);
    FUZZ_CHECK(!(command.filter && command.more));
    for (const PlusOption& option : command.plusOptions)
        FUZZ_CHECK(std::none_of(option.name.begin(), option.name.end(), [](char c) { return c >= 'A' && c <= 'Z'; }));
    // Reading the same words again gives the same command.
    const ParseResult again = ParseCommandLine(words);
    FUZZ_CHECK(again.command && again.command->operands == command.operands && again.command->action == command.action);
    return 0;
}
