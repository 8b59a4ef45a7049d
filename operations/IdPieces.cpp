/*
 * Turns the raw fields of an IdSelection into the KeyIds that the line steps use, the target's and
 * the user's own by the same path through CleanIds.
 */
#include "operations/IdPieces.h"

#include <algorithm>
#include <cctype>

namespace vortalis {

namespace {

constexpr std::size_t kKeyIdDigits = 8;

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool allHex(std::string_view text)
{
    // all_of is true for an empty range, so empty text is ruled out first. The cast keeps negative
    // char values away from isxdigit, which does not allow them.
    return !text.empty()
        && std::all_of(text.begin(), text.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

bool hasHexPrefix(std::string_view text)
{
    return text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
}

std::string usableKeyId(std::string_view keyId)
{
    // Trimming comes first, or a leading blank would hide the prefix: " 0x1234ABCD" gives
    // "1234ABCD", while "Alice" gives an empty Key ID.
    std::string id = TrimmedId(keyId);
    if (hasHexPrefix(id))
        id.erase(0, 2);
    if (id.size() > kKeyIdDigits)
        id.resize(kKeyIdDigits);
    return allHex(id) ? id : std::string();
}

} // namespace

std::string TrimmedId(std::string_view id)
{
    while (!id.empty() && isBlank(id.front()))
        id.remove_prefix(1);
    while (!id.empty() && isBlank(id.back()))
        id.remove_suffix(1);
    return std::string(id);
}

KeyIds CleanIds(std::string_view keyId, std::string_view userId)
{
    return {usableKeyId(keyId), TrimmedId(userId)};
}

KeyIds TargetIds(const IdSelection& ids)
{
    return CleanIds(ids.targetKeyId.view(), ids.targetUserId.view());
}

KeyIds OwnIds(const IdSelection& ids)
{
    return CleanIds(ids.ownKeyId.view(), ids.ownUserId.view());
}

} // namespace vortalis
