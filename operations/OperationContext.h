#pragma once
// What the PGP operations work with, and nothing more: built by the app from
// its process-wide state, built fresh by each test.

#include "help/HelpSubject.h"
#include "ids/IdDatabase.h"
#include "ids/IdDialogMode.h"
#include "ids/IdSelection.h"
#include "pgp/CommandBuffer.h"
#include "pgp/LineRunner.h"
#include "settings/Settings.h"
#include "ui/FileNameBuffer.h"
#include "ui/Platform.h"

#include <functional>

namespace vortalis {

// Runs the User ID dialog modally over the owner in the given mode; the
// answer lands in the IdSelection, `cancelled` included.
using UserIdDialogOpener = std::function<void(WindowHandle owner, IdDialogMode mode)>;

struct OperationContext {
    Platform& platform;
    CommandBuffer& commandBuffer;
    IdSelection& idSelection;
    UserIdDialogOpener openUserIdDialog;
    FileNameBuffer& fileNameBuffer;
    FileDialogFlags& fileDialogFlags;
    const Settings& settings;
    LineRunner& lineRunner;
    HelpState& helpState;
    // The ID list, for the confirmation's warning of an ID not in it; none, no ID is questioned.
    const IdDatabase* idDatabase = nullptr;
};

} // namespace vortalis
