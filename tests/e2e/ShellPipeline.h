#pragma once
// The shell's way to PGP for end-to-end tests: lines composed with the
// shell's own helpers in the shapes of its Key Manager and Cipher Manager,
// run by PgpRunner through VORTALIS.BAT and the real batch runner, without a
// terminal, in a PGP directory holding the project's pgp and its CONFIG.TXT.

#include "ids/IdSelection.h"
#include "pgp/CommandBuffer.h"
#include "pgp/PgpRunner.h"
#include "settings/Settings.h"
#include "tests/gnupg-pgp/PgpFixture.h"
#include "tests/support/ScriptedPlatform.h"
#include "tests/support/TempDir.h"
#include "files/FileErrorCode.h"

#include <string>

namespace vortalis::test {

// The shapes the operations must build, written by hand (OperationLines.h
// takes the real lines and checks them against these).
namespace lines {
CommandBuffer KeyAdd(const std::string& keyFile, const std::string& ring = {}, const std::string& ownUserId = {});
CommandBuffer KeyExtract(const std::string& keyId, const std::string& userId, const std::string& keyFile,
                         const std::string& ring = {}, const std::string& ownUserId = {});
// "-kv", "-kvv", "-kvc" or "-kc"; the key and the ring only when given.
CommandBuffer KeyView(const std::string& pgpSwitch, const std::string& keyId, const std::string& userId,
                      const std::string& ring = {});
// "-ke", "-kr" or "-krs".
CommandBuffer KeyEditLike(const std::string& pgpSwitch, const std::string& keyId, const std::string& ring = {});
CommandBuffer KeySign(const std::string& keyId, const std::string& ownKeyId, const std::string& ring = {});
CommandBuffer KeyRevoke(const std::string& keyId);

struct Version {
    std::string versionByte = "+version_byte=2";
    std::string armorVersion = "+armor_version=2.6";
};
CommandBuffer Signed(const std::string& cluster, const std::string& input, const std::string& targetKeyId,
                     const std::string& ownKeyId, const std::string& output, const Version& version = {});
CommandBuffer Unsigned(const std::string& cluster, const std::string& input, const std::string& targetKeyId,
                       const std::string& output, const Version& version = {});
CommandBuffer Conventional(const std::string& cluster, const std::string& input, const std::string& output,
                           const Version& version = {});
CommandBuffer SignOnly(const std::string& cluster, const std::string& input, const std::string& ownKeyId,
                       const std::string& output, const Version& version = {});
CommandBuffer Decrypt(const std::string& input, const std::string& output);
} // namespace lines

class ShellPipelineTest : public PgpTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs the line (with after-text appended, as ConfirmAndRun does) through
    // the runner with `home` and PGPPASS; returns what the batch logged.
    std::string runThroughShell(const CommandBuffer& line, const GpgTestHome& home, const std::string& passphrase = {},
                                const std::string& afterText = {});
    // The exit code of pgp for the same words the batch runner would pass it.
    int exitCodeOf(const CommandBuffer& line, const GpgTestHome& home, const std::string& passphrase = {});

    std::string pgpDir;
    std::string programDir;

private:
    CurrentDirectoryScope m_keepDirectory;
};

} // namespace vortalis::test
