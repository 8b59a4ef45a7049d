#pragma once
// The edit of PGP's CONFIG.TXT as a function of its bytes: the keepbinary,
// verbose and showpass lines that carry a trailing comment are rebuilt from
// the settings, and every other byte comes back exactly as it was read.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vortalis {

// The three lines the shell writes, e.g. "keepbinary=on", "verbose=1", "showpass=off".
struct PgpConfigLines {
    std::string_view keepBinary;
    std::string_view verbose;
    std::string_view showPass;
};

// How much of a line the keyword rules look at; the rest is kept after them.
constexpr std::size_t kPgpConfigRuleWidth = 128;

// One line without its line end: the rebuilt line, or nothing when no rule
// changes it.
std::optional<std::string> EditPgpConfigLine(std::string_view line, const PgpConfigLines& lines);

// The whole file. Lines end at a carriage return (with the line feed after
// it) or at a lone line feed, and keep the end they had; a character 26 ends
// what the rules see, and it and everything after it are kept as they are.
std::string EditPgpConfigText(std::string_view text, const PgpConfigLines& lines);

} // namespace vortalis
