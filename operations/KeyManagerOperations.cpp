/*
 * Pairs each Key Manager button with the function that carries it out. The table is built on the
 * first call and kept until the program ends, so a dialog may hold on to the reference.
 */
#include "operations/KeyManagerOperations.h"

#include "resources/templates/Keymanagement.h"

namespace vortalis {

const std::vector<OperationEntry>& KeyManagerOperations()
{
    static const std::vector<OperationEntry> table{
        {kKeyGenerate, GenerateKeyPair},       {kKeyAdd, AddKeys},
        {kKeyExtract, ExtractKey},             {kKeyView, ViewKeyRing},
        {kKeyFingerprints, CheckFingerprints}, {kKeyCheckSignatures, CheckSignatures},
        {kKeyEdit, EditUserId},                {kKeyRemove, RemoveKey},
        {kKeySign, SignKey},                   {kKeyRemoveSignatures, RemoveSignatures},
        {kKeyRevokeOwn, RevokeOwnKey},         {kKeyRevokeAnother, RevokeAnotherKey},
    };
    return table;
}

} // namespace vortalis
