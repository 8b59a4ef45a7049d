#pragma once
// Lines of every shape the Key and Cipher Managers build, composed with the
// real composition helpers, each with the arguments PGP must receive from it.
// Shared by the pipeline tests and the composition fuzz target.

#include <string>
#include <vector>

namespace vortalis::test {

struct LinePieces {
    std::string ownUserId, ownKeyId, targetUserId, targetKeyId;
    std::string file, other;  // file paths: the input and the output or key ring
    std::string cluster;      // the Cipher Manager's preference letters
};

enum class LineShape { KeyAdd, KeyExtract, KeyView, KeySign, Signed, SignOnly, Decrypt };
inline const std::vector<LineShape> kLineShapes = {LineShape::KeyAdd, LineShape::KeyExtract, LineShape::KeyView,
                                                   LineShape::KeySign, LineShape::Signed, LineShape::SignOnly,
                                                   LineShape::Decrypt};
const char* ShapeName(LineShape shape);

struct ComposedLine {
    bool refused = false;                // a helper refused one of the pieces
    std::string line;
    std::vector<std::string> arguments;  // PGP's, "PGP" first
    bool piped = false;                  // the line ends in " | more"
};

ComposedLine ComposeLine(LineShape shape, const LinePieces& pieces);

// The arguments of a line of 128 characters or more after its abbreviation:
// the first argument that is the own User ID, then the first that is the
// target User ID, keeps the first 26 of its first 51 characters and what
// followed them (a cut backs off to a character's first byte), unless the
// shortened ID would be written no shorter than the whole one.
std::vector<std::string> AbbreviatedArguments(std::vector<std::string> arguments, const std::string& ownUserId,
                                              const std::string& targetUserId);

} // namespace vortalis::test
