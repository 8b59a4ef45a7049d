#pragma once
// Which groups of the User ID dialog an opener wants filled.

namespace vortalis {

enum class IdDialogMode { AllFields, TargetOnly, OwnOnly };

} // namespace vortalis
