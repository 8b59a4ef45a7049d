// CONFIG.TXT as pgp reads it: any text gives settings within their ranges,
// at most one warning a line, and the same settings when read twice.

#include "fuzz/FuzzCheck.h"
#include "gnupg-pgp/Options.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

using namespace vortalis::pgpcli;

namespace {

bool same(const Options& a, const Options& b)
{
    return a.armor == b.armor && a.textMode == b.textMode && a.verbose == b.verbose && a.batchMode == b.batchMode
           && a.force == b.force && a.keepBinary == b.keepBinary && a.showPass == b.showPass && a.myName == b.myName
           && a.pubRing == b.pubRing;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    Options once;
    std::vector<std::string> warnings;
    ApplyConfigText(once, text, warnings);
    FUZZ_CHECK(once.verbose >= 0 && once.verbose <= 2);
    const std::size_t lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
    FUZZ_CHECK(warnings.size() <= lines);
    // A setting holds no line break: each comes from one line.
    FUZZ_CHECK(once.myName.find('\n') == std::string::npos && once.pubRing.find('\n') == std::string::npos);

    Options twice = once;
    std::vector<std::string> more;
    ApplyConfigText(twice, text, more);
    FUZZ_CHECK(same(once, twice));
    FUZZ_CHECK(more == warnings);
    return 0;
}
