// Pieces from file names, the clipboard and the ID list go through the whole
// pipeline (composition, VORTALIS.BAT, program start, batch runner) and reach
// PGP as one argument each, while nothing else runs.

#include "pgp/Composition.h"
#include "pgp/PgpRunner.h"
#include "pgp/ProgramStart.h"
#include "tests/pgp/PipelineFixture.h"
#include "tests/support/ScriptedPlatform.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace vortalis {
namespace {

// Reads the log back as one argument per line, so an argument holding a line break would show up
// as two entries. A log that was never written gives an empty list.
std::vector<std::string> argumentsIn(const std::string& log)
{
    std::vector<std::string> lines;
    std::ifstream in(log);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

TEST(HostilePieces, EachReachesPgpAsOneArgumentAndNothingElseRuns)
{
    // Each piece holds something a shell or a DOS batch file could act on. The last three aim at
    // quoting itself: a backslash at the very end, or one just before a quote, can decide whether
    // the closing quote still closes.
    const std::vector<std::string> pieces = {
        "say \"hi\" there",   "$(touch pwned)",  "`touch pwned`",   "x; touch pwned", "x && touch pwned",
        "%PATH%",             "x | touch pwned", "x > pwned",       "x >> pwned",     "< /etc/passwd",
        "a -rf",              "back\\",      "a\\\"b",         "\\\"; touch pwned",
    };
    test::CurrentDirectoryScope keepDirectory;
    test::TempDir root;
    const std::string log = root.file("arguments");
    ::setenv("VORTALIS_FAKE_PGP_LOG", log.c_str(), 1);

    for (const std::string& piece : pieces) {
        SCOPED_TRACE("piece [" + piece + "]");
        test::TempDir home;
        Settings settings;
        settings.pgpDir = home.makeDir("PGP");
        settings.programDir = home.makeDir("program");
        settings.displayModeLine = kDisplayModeFullScreen;
        test::InstallFakePgp(settings.pgpDir.str());
        IdSelection ids;
        FileErrorCode fileError;
        test::ScriptedPlatform platform;
        ProgramStartEnvironment environment = ProgramStartEnvironment::fromProcess();
        environment.terminal = "none";
        platform.setWinExec([&](std::string_view line, int) { return StartProgram(line, environment); });
        // The log is shared by all pieces, so it is removed before each run. Otherwise the
        // arguments of the previous piece could pass for this one's.
        PgpRunner runner(settings, ids, platform, fileError);
        ::unlink(log.c_str());

        const std::string file = "/data/" + piece;
        CommandBuffer buffer;
        // The same piece goes in four ways: inside a path, as a User ID, as a signing key, and as
        // an ID quoted where needed. With -es and the -u of the signing key that makes the six
        // arguments expected below.
        buffer = CommandStart("-es");
        buffer.append(FilePiece(file).text);
        buffer.append(kBlank);
        buffer.append(UserIdPiece(piece).text);
        buffer.append(kBlank);
        buffer.append(SigningKeyPiece("", piece).text);
        buffer.append(kBlank);
        buffer.append(UserIdPiece(piece, Quoting::WhereNeeded).text);
        ASSERT_LT(buffer.length(), 128u);
        runner.Run({}, buffer.view());

        const std::string batchLog = settings.pgpDir.str() + "/VORTALIS.LOG";
        // The logs are complete only once the batch file has ended, so nothing is read before
        // this.
        ASSERT_TRUE(test::WaitForBatchEnd(batchLog)) << test::ReadFile(batchLog);
        const std::string expected = piece;
        EXPECT_EQ(argumentsIn(log), (std::vector<std::string>{"-es", file, expected, "-u",
                                                              expected, expected}));
        // A touch or a redirection that got through would leave an extra file, so the three
        // folders are compared name for name.
        EXPECT_EQ(test::FileNames(settings.pgpDir.str()),
                  (std::set<std::string>{"pgp", "VORTALIS.BAT", "VORTALIS.LOG"}));
        EXPECT_EQ(test::FileNames(settings.programDir.str()), std::set<std::string>{});
        EXPECT_EQ(test::FileNames(home.path()), (std::set<std::string>{"PGP", "program"}));
        // The whole output is compared, so even one line printed by another command fails the
        // test.
        std::string output = "* * *\nstand-in pgp, 6 arguments\n";
        for (const std::string& argument : argumentsIn(log))
            output += "[" + argument + "]\n";
        EXPECT_EQ(test::ReadFile(batchLog), output + "* * *\nPress any key to continue . . .\n");
    }
    ::unsetenv("VORTALIS_FAKE_PGP_LOG");
}

} // namespace
} // namespace vortalis
