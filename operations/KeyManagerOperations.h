#pragma once
// The Key Manager's twelve operations, one per button.

#include "operations/OperationContext.h"
#include "ui/DialogHost.h"

#include <vector>

namespace vortalis {

using Operation = void (*)(OperationContext& context, DialogHost& dialog);

struct OperationEntry {
    int buttonId;
    Operation run;
};

// Button id to operation, in button order.
const std::vector<OperationEntry>& KeyManagerOperations();

// The operations, by family.
void GenerateKeyPair(OperationContext& context, DialogHost& dialog);      // 602 -kg
void AddKeys(OperationContext& context, DialogHost& dialog);              // 603 -ka
void ExtractKey(OperationContext& context, DialogHost& dialog);           // 604 -kx
void ViewKeyRing(OperationContext& context, DialogHost& dialog);          // 605 -kv
void CheckFingerprints(OperationContext& context, DialogHost& dialog);    // 606 -kvc
void CheckSignatures(OperationContext& context, DialogHost& dialog);      // 607 -kc
void EditUserId(OperationContext& context, DialogHost& dialog);           // 608 -ke
void RemoveKey(OperationContext& context, DialogHost& dialog);            // 609 -kr
void SignKey(OperationContext& context, DialogHost& dialog);              // 610 -ks
void RemoveSignatures(OperationContext& context, DialogHost& dialog);     // 611 -krs
void RevokeOwnKey(OperationContext& context, DialogHost& dialog);         // 612 -kd
void RevokeAnotherKey(OperationContext& context, DialogHost& dialog);     // 613 -kd

} // namespace vortalis
