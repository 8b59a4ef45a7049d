#pragma once
// The lines of the real operations, for the end-to-end tests: each runs its
// Key Manager or Cipher Manager button with the questions answered as the
// arguments say, checks the line against the hand-written shape of
// ShellPipeline.h, and gives back the line the operation handed to its
// runner (after-text included).

#include "tests/e2e/ShellPipeline.h"

namespace vortalis::test::operation {

CommandBuffer KeyAdd(const std::string& keyFile, const std::string& ring = {}, const std::string& ownUserId = {});
CommandBuffer KeyExtract(const std::string& keyId, const std::string& userId, const std::string& keyFile,
                         const std::string& ring = {}, const std::string& ownUserId = {});
// "-kv", "-kvv", "-kvc" or "-kc"; a user only when an ID is given.
CommandBuffer KeyView(const std::string& pgpSwitch, const std::string& keyId, const std::string& userId,
                      const std::string& ring = {});
// "-ke", "-kr" or "-krs".
CommandBuffer KeyEditLike(const std::string& pgpSwitch, const std::string& keyId, const std::string& ring = {});
CommandBuffer KeySign(const std::string& keyId, const std::string& ownKeyId, const std::string& ring = {});
// Another user's key (the second -kd).
CommandBuffer KeyRevoke(const std::string& keyId);

using lines::Version;
CommandBuffer Signed(const std::string& cluster, const std::string& input, const std::string& targetKeyId,
                     const std::string& ownKeyId, const std::string& output, const Version& version = {});
CommandBuffer Unsigned(const std::string& cluster, const std::string& input, const std::string& targetKeyId,
                       const std::string& output, const Version& version = {});
CommandBuffer Conventional(const std::string& cluster, const std::string& input, const std::string& output,
                           const Version& version = {});
CommandBuffer SignOnly(const std::string& cluster, const std::string& input, const std::string& ownKeyId,
                       const std::string& output, const Version& version = {});
CommandBuffer Decrypt(const std::string& input, const std::string& output);

} // namespace vortalis::test::operation
