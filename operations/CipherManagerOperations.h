#pragma once
// The Cipher Manager's five operations, one per button.

#include "operations/KeyManagerOperations.h"

#include <string>

namespace vortalis {

// Button id to operation, in button order.
const std::vector<OperationEntry>& CipherManagerOperations();

void EncryptSigned(OperationContext& context, DialogHost& dialog);      // 702 -es
void EncryptUnsigned(OperationContext& context, DialogHost& dialog);    // 703 -e
void EncryptConventional(OperationContext& context, DialogHost& dialog); // 704 -c
void SignOnly(OperationContext& context, DialogHost& dialog);           // 705 -s
void Decrypt(OperationContext& context, DialogHost& dialog);            // 706

// The armor, wipe and text-mode letters joined to the switch; a letter the
// settings file holds in any other form than "a", "w" or "t" is left out.
std::string KnownSwitchCluster(const Settings& settings);

} // namespace vortalis
