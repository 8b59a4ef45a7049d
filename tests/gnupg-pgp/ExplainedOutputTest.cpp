// The file the confirmation's explanation names is the file pgp writes: one
// line per operation, run for real through pgp and GnuPG.

#include "pgp/CommandWords.h"
#include "pgp/LineExplanation.h"
#include "tests/gnupg-pgp/PgpFixture.h"

namespace vortalis::test {
namespace {

using ExplainedOutputTest = PgpTest;

// Each case empties the work directory, makes the input, asks ExplainLine for the output's name,
// and only then runs the same line through pgp. The names that appear during the run are compared
// with the explained one, so the explanation is tested as a forecast, made before the file exists.
TEST_F(ExplainedOutputTest, PgpWritesTheFileTheExplanationNames)
{
    const struct {
        const char* what;
        std::string before;  // run first, to make the input
        std::string line;
    } cases[] = {
        {"encrypt", "", "PGP -e letter.txt Bob"},
        {"sign and encrypt, armored, -o", "", "PGP -esa letter.txt \"Bob Smith\" -u Jane -o out"},
        {"sign", "", "PGP -s letter.txt -u Jane -o signed"},
        {"clear-sign", "", "PGP -sta letter.txt -u Jane"},
        {"detached signature", "", "PGP -sb letter.txt -u Jane"},
        {"detached signature, armored, -o", "", "PGP -sab letter.txt -u Jane -o sig"},
        {"conventional", "", "PGP -c letter.txt -o conv.bin"},
        {"armor by +armor", "", "PGP -e letter.txt Bob +armor=on"},
        {"decrypt", "PGP -ea letter.txt Jane -o cipher", "PGP cipher.asc"},
        {"decrypt with -o", "PGP -e letter.txt Jane -o cipher", "PGP cipher.pgp -o back.txt"},
        {"extract a key", "", "PGP -kx Bob bobkey"},
        {"extract a key, armored", "", "PGP -kxa \"Bob Smith\" bobkey"},
    };
    LineSurroundings surroundings;
    surroundings.pgpDir = work.path();
    surroundings.fileExists = RegularFileExists;
    // The cases are written as a user types them, PGP first; the fixture's pgp takes only the
    // words after the program name, so the first one goes.
    const auto run = [&](const std::string& line) {
        std::vector<std::string> words = SplitArguments(line);
        words.erase(words.begin());
        return pgp(words, kJanePass);
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A file left by an earlier case could count as existing output and change both the
        // explanation and the run.
        for (const std::string& name : FileNames(work.path()))
            unlink(work.file(name).c_str());
        WriteFile(work.file("letter.txt"), "Dear Bob,\nnoon.\n");
        if (!c.before.empty()) {
            ASSERT_EQ(run(c.before).exitCode, 0);
        }
        // Taken after the preparing line, so that line's output counts as input: for "decrypt" the
        // set is cipher.asc and letter.txt, and neither is mistaken for something the tested line
        // wrote.
        const std::set<std::string> before = FileNames(work.path());
        const LineExplanation explained = ExplainLine(c.line, surroundings);
        ASSERT_TRUE(explained.explained) << explained.Text();
        ASSERT_EQ(explained.output.kind, pgpline::OutputKind::Named) << explained.Text();
        EXPECT_EQ(explained.warnings, std::vector<std::string>{});

        const ProgramResult result = run(c.line);
        ASSERT_EQ(result.exitCode, 0) << result.err;
        std::set<std::string> written = FileNames(work.path());
        for (const std::string& name : before)
            written.erase(name);
        // Whole sets are compared: a second file left beside the named one fails the case just as
        // a missing one does.
        EXPECT_EQ(written, std::set<std::string>{explained.output.name}) << explained.sentence;
    }
}

} // namespace
} // namespace vortalis::test
