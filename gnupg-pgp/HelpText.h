#pragma once

namespace vortalis::pgpcli {

// What `pgp -h` prints: the short form of the guide's reference volume.
extern const char kHelpText[];

} // namespace vortalis::pgpcli
