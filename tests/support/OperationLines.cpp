/*
 * Builds each command line in step with the separate arguments PGP has to receive from it.
 * ComposeLine picks the sequence for a shape and feeds it to a Builder, which writes every fixed
 * text and piece into one ComposedLine, so the two forms stay in the same order. A refused piece
 * marks the result and blocks the pieces after it, so the line and arguments mean something only
 * while refused is false. AbbreviatedArguments works on a finished argument list and applies the
 * User ID cuts to it.
 */
#include "tests/support/OperationLines.h"

#include "pgp/AbbreviateCommand.h"
#include "pgp/CommandWords.h"
#include "pgp/Composition.h"

#include <algorithm>

namespace vortalis::test {

namespace {

class Builder {
public:
    explicit Builder(ComposedLine& line) : m_line(line) {}

    // The operation's own text: no quotes, so its words are its blank-separated parts.
    void text(const std::string& fixed)
    {
        m_line.line += fixed;
        std::size_t start = 0;
        while (start < fixed.size()) {
            std::size_t end = fixed.find(' ', start);
            if (end == std::string::npos)
                end = fixed.size();
            if (end > start)
                m_line.arguments.push_back(fixed.substr(start, end - start));
            start = end + 1;
        }
    }
    // A refusal sticks: from then on even good pieces add nothing and return false, though text()
    // still appends. The caller passes the arguments because the written text may carry quoting
    // that PGP never sees.
    bool piece(const Piece& written, const std::vector<std::string>& arguments)
    {
        if (written.refused())
            m_line.refused = true;
        if (m_line.refused)
            return false;
        m_line.line += written.text;
        m_line.arguments.insert(m_line.arguments.end(), arguments.begin(), arguments.end());
        return true;
    }
    bool file(const std::string& path)
    {
        if (path.empty())
            return !m_line.refused;
        const bool option = !path.empty() && (path[0] == '-' || path[0] == '+');
        // A leading '-' or '+' would read as an option, so PGP is expected to get "-a.pgp" as
        // "./-a.pgp".
        return piece(FilePiece(path), {option ? "./" + path : path});
    }

private:
    ComposedLine& m_line;
};

// The key ID wins over the User ID when both are given; with neither there is no argument at all,
// not an empty one.
std::vector<std::string> keyArguments(const std::string& keyId, const std::string& userId)
{
    if (!keyId.empty())
        return {"0x" + keyId};
    if (!userId.empty())
        return {userId};
    return {};
}

std::vector<std::string> signerArguments(const std::string& keyId, const std::string& userId)
{
    std::vector<std::string> arguments = keyArguments(keyId, userId);
    // "-u" goes in only with a signer behind it; alone it would take the next argument as its
    // value.
    if (!arguments.empty())
        arguments.insert(arguments.begin(), "-u");
    return arguments;
}

// Moves a cut at byte `at` back to the lead byte of the character it would split. With a two-byte
// character at 25 and 26, a cut at 26 sees a continuation byte, finds the lead byte one back and
// returns 25. A cut at the end of the text stays there.
std::size_t backOff(const std::string& text, std::size_t at)
{
    // A character is at most four bytes: no lead byte within three back means this is not UTF-8.
    for (std::size_t back = 0; back < 4 && back <= at && at < text.size(); ++back) {
        const unsigned char c = static_cast<unsigned char>(text[at - back]);
        if ((c & 0xC0) != 0x80)
            return (c & 0xC0) == 0xC0 ? at - back : at;
    }
    return at;
}

void cutFirst(std::vector<std::string>& arguments, const std::string& id)
{
    if (id.size() <= kKeptUserIdLength)
        return;
    const auto found = std::find(arguments.begin(), arguments.end(), id);
    if (found == arguments.end())
        return;
    const std::size_t kept = backOff(id, kKeptUserIdLength);
    // The min keeps substr within range for an ID shorter than the matched length. With the 26 and
    // 51 the header names, a 60-byte ASCII ID keeps 26 + 9 = 35 bytes, and a 40-byte one keeps
    // just its first 26.
    const std::size_t matched = backOff(id, std::min(id.size(), kMatchedUserIdLength));
    const std::string cut = id.substr(0, kept) + id.substr(matched);
    // Compared as written, quotes included, because a cut can change the quoting needed.
    if (QuoteWord(cut).size() < QuoteWord(id).size())
        *found = cut;
}

} // namespace

const char* ShapeName(LineShape shape)
{
    switch (shape) {
    case LineShape::KeyAdd: return "add key";
    case LineShape::KeyExtract: return "extract key";
    case LineShape::KeyView: return "view key";
    case LineShape::KeySign: return "sign key";
    case LineShape::Signed: return "signed encryption";
    case LineShape::SignOnly: return "sign only";
    case LineShape::Decrypt: return "decrypt";
    }
    return "?";
}

ComposedLine ComposeLine(LineShape shape, const LinePieces& p)
{
    ComposedLine composed;
    Builder line(composed);
    // Both pieces are made for every shape, but a refusal counts only when the piece is handed to
    // line.piece, so an unusable target key does not refuse a KeyAdd.
    const Piece key = KeyPiece(p.targetKeyId, p.targetUserId);
    const Piece signer = SigningKeyPiece(p.ownKeyId, p.ownUserId);
    const std::vector<std::string> keyArgs = keyArguments(p.targetKeyId, p.targetUserId);
    const std::vector<std::string> signerArgs = signerArguments(p.ownKeyId, p.ownUserId);
    auto ringAndOwner = [&] {
        if (p.other.empty())
            return;
        line.text(" ");
        line.file(p.other);
        line.text(" ");
        line.piece(UserIdPiece(p.ownUserId, Quoting::WhereNeeded),
                   p.ownUserId.empty() ? std::vector<std::string>{} : std::vector<std::string>{p.ownUserId});
    };
    switch (shape) {
    case LineShape::KeyAdd:
        line.text(CommandStart("-ka"));
        line.file(p.file);
        ringAndOwner();
        break;
    case LineShape::KeyExtract:
        line.text(CommandStart("-kx"));
        line.piece(key, keyArgs);
        line.text(" ");
        line.file(p.file);
        ringAndOwner();
        break;
    case LineShape::KeyView:
        line.text(CommandStart("-kvv"));
        line.piece(key, keyArgs);
        if (!p.file.empty()) {
            line.text(" ");
            line.file(p.file);
        }
        // The view's after-text, added after the confirmation.
        composed.line += " | more";
        // The suffix above goes straight into the line, not through text(), because "|" and "more"
        // belong to the shell and must not appear among PGP's arguments.
        composed.piped = true;
        break;
    case LineShape::KeySign:
        line.text(CommandStart("-ks"));
        line.piece(key, keyArgs);
        line.text(" ");
        // With target key ID "1234ABCD" and own User ID "Ann" alone, the key and signer add
        // "0x1234ABCD", "-u" and "Ann".
        line.piece(signer, signerArgs);
        line.text("  ");
        line.file(p.file);
        break;
    case LineShape::Signed:
        line.text(CommandStandingAlone("-es" + p.cluster) + " ");
        line.file(p.file);
        line.text(" ");
        line.piece(key, keyArgs);
        line.text(" ");
        line.piece(signer, signerArgs);
        line.text(" -o ");
        line.file(p.other);
        line.text(" +version_byte=3");
        break;
    case LineShape::SignOnly:
        line.text(CommandStandingAlone("-s" + p.cluster) + " ");
        line.file(p.file);
        line.text("  ");
        line.piece(signer, signerArgs);
        line.text(" -o ");
        line.file(p.other);
        break;
    case LineShape::Decrypt:
        line.text("PGP ");
        line.file(p.file);
        line.text(" -o ");
        line.file(p.other);
        break;
    }
    return composed;
}

// Does not measure the line; the caller decides whether it is long enough. The second cut searches
// the list the first has changed, so when both IDs are the same it reaches the second occurrence.
std::vector<std::string> AbbreviatedArguments(std::vector<std::string> arguments, const std::string& ownUserId,
                                              const std::string& targetUserId)
{
    cutFirst(arguments, ownUserId);
    cutFirst(arguments, targetUserId);
    return arguments;
}

} // namespace vortalis::test
