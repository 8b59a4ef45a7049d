#pragma once
// Checks of the program's own invariants (never of outside input, which gets
// a handled error): on in debug and sanitizer builds, nothing in a release.

namespace vortalis {

[[noreturn]] void AssertionFailed(const char* condition, const char* file, int line);

} // namespace vortalis

#if !defined(NDEBUG) || defined(VORTALIS_CHECKED)
#define VORTALIS_ASSERT(condition) \
    ((condition) ? static_cast<void>(0) : ::vortalis::AssertionFailed(#condition, __FILE__, __LINE__))
#else
#define VORTALIS_ASSERT(condition) static_cast<void>(0)
#endif
