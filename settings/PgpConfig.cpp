#include "settings/PgpConfig.h"

namespace vortalis {

// The edit of PGP's CONFIG.TXT comes later; until then this does nothing.
void UpdatePgpConfig(const Settings&, Platform&, FileErrorCode&) {}

} // namespace vortalis
