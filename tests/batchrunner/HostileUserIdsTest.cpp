// Hostile User IDs in every line shape the operations build, with and
// without the abbreviation, through the real PgpRunner, VORTALIS.BAT and the
// real batch runner: only pgp runs, and it receives each piece as one
// argument, an abbreviated ID shortened and nothing else changed.

#include "pgp/AbbreviateCommand.h"
#include "pgp/BatchFile.h"
#include "pgp/CommandBuffer.h"
#include "pgp/ConfirmAndRun.h"
#include "resources/templates/LMsgDlg.h"
#include "pgp/PgpRunner.h"
#include "tests/pgp/PipelineFixture.h"
#include "tests/support/OperationLines.h"
#include "tests/support/ScopedVariable.h"
#include "tests/support/ScriptedPlatform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

namespace vortalis {
namespace {

using test::LinePieces;
using test::LineShape;

// An empty argument list alone cannot tell a run that was stopped beforehand from one in which pgp
// did not start, so started is kept apart.
struct BatchRun {
    std::string output;                  // what the batch file printed
    std::vector<std::string> arguments;  // what pgp received, or none when it did not run
    bool started = false;
};

class HostileUserIds : public ::testing::Test {
protected:
    HostileUserIds()
    {
        settings.pgpDir = root.makeDir("PGP");
        settings.programDir = root.makeDir("program");
        settings.displayModeLine = kDisplayModeFullScreen;
        test::InstallFakePgp(settings.pgpDir.str());
    }

    // The runner starts VORTALIS.BAT through the real batch runner, waiting for it.
    BatchRun run(const std::string& line, const LinePieces& pieces, test::ScriptedPlatform& platform)
    {
        // The runner gets the same IDs that went into the line. The abbreviation works on these
        // IDs, so a selection that differs from the line would test something else.
        IdSelection ids;
        ids.ownUserId = pieces.ownUserId;
        ids.ownKeyId = pieces.ownKeyId;
        ids.targetUserId = pieces.targetUserId;
        ids.targetKeyId = pieces.targetKeyId;
        BatchRun result;
        // The start is replaced by a call that runs the batch file to its end. Everything has
        // therefore happened when Run returns, and the log can be read without waiting. The target
        // has to be the bare batch file name, which shows that the pieces travel inside the file
        // and not on the start line.
        platform.setWinExec([&](std::string_view target, int) {
            result.started = true;
            EXPECT_EQ(target, kBatchFileName);
            result.output = test::RunBatchRunner(settings.pgpDir.str(), kBatchFileName, "\n");
            // WinExec reports success with a value above 31, so 33 tells the runner that the start
            // worked.
            return 33u;
        });
        ::unlink(log.c_str());
        FileErrorCode fileError;
        PgpRunner runner(settings, ids, platform, fileError);
        runner.Run({}, line);
        // The log was removed before the run, so what is read here comes from this run alone, and
        // a run that starts nothing leaves the list empty.
        std::ifstream in(log);
        for (std::string argument; std::getline(in, argument);)
            result.arguments.push_back(argument);
        return result;
    }

    // Looks for traces of a second command: "uid=" is what id prints, "Bad command" is the DOS
    // complaint about an unknown program, and a touch or redirection would add a file to one of
    // the two folders.
    void expectNothingElseRan(const BatchRun& run)
    {
        EXPECT_EQ(run.output.find("uid="), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("Bad command"), std::string::npos) << run.output;
        EXPECT_EQ(test::FileNames(settings.pgpDir.str()), (std::set<std::string>{"pgp", "VORTALIS.BAT"}));
        EXPECT_EQ(test::FileNames(settings.programDir.str()), std::set<std::string>{});
    }

    test::CurrentDirectoryScope keepDirectory;
    test::TempDir root;
    // The order of these members matters, because log is built from root and logVariable from log.
    // Members are initialised in the order they are declared.
    const std::string log = root.file("arguments");
    test::ScopedVariable logVariable{"VORTALIS_FAKE_PGP_LOG", log};
    Settings settings;
};

// The composed argument lists begin with the program, while the log holds only what the program
// received. The list must not be empty, since erasing the first element of an empty vector is
// undefined.
std::vector<std::string> withoutProgram(std::vector<std::string> arguments)
{
    arguments.erase(arguments.begin());
    return arguments;
}

struct HostileId {
    const char* what;
    std::string id;
};

// Many rows are measured against the abbreviation, which keeps the first 26 characters of an ID
// and whatever follows the 51st. With 25 B and a backslash, the cut leaves the backslash last,
// right where the closing quote follows. With 51 A, the escaped quote and the pipe survive the
// cut. In the row with bytes from 128 the literal is split because the letters after \xbc are hex
// digits too and would be read as part of the escape.
const std::vector<HostileId> kHostileIds = {
    {"a quote closing early, then a pipe", "Alice Example <alice@example.org>\"|sh -c id;"},
    {"an escaped quote after the 51st character", std::string(51, 'A') + "\\\"|sh"},
    {"28 backslashes before a quote", std::string(28, '\\') + "\"|touch pwned; x y z 22"},
    {"backslash runs before quotes", "Mallory \\\\\"|touch pwned \\\\\\\" x\\\\\\\\\" y\\"},
    {"a quote right after the 26 kept", std::string(26, 'Q') + "\"|touch pwned\""},
    {"a backslash as the 26th character", std::string(25, 'B') + "\\\"| touch pwned"},
    {"a pipe", "Mallory Example | touch pwned"},
    {"redirections", "Mallory < /etc/passwd > pwned >> pwned2"},
    {"a semicolon and ampersands", "Mallory; touch pwned & touch pwned2 && id"},
    {"command substitution", "Mallory $(touch pwned) and `touch pwned2` too"},
    {"DOS variables", "Mallory %PATH% %COMSPEC% %1 example"},
    {"bytes from 128", "J\xc3\xbcrgen M\xc3\xbcller-L\xc3\xbc" "denscheidt <j\xc3\xbcrgen@ex\xc3\xa4mple.de> \xe2\x9c\x93"},
    {"a dash inside", "Jean-Luc -o /etc/passwd --batch +pubring=/etc/x"},
};

// The line is long enough for the abbreviation with a long folder, short without it.
LinePieces piecesFor(LineShape shape, const std::string& own, const std::string& target, bool longLine)
{
    LinePieces pieces;
    pieces.ownUserId = own;
    pieces.targetUserId = target;
    const std::string folder = longLine ? "/home/jane/documents/letters/" : "/d/";
    pieces.file = folder + "in.txt";
    // For adding and extracting keys the second file is a key ring, for the other shapes an output
    // file.
    pieces.other = shape == LineShape::KeyAdd || shape == LineShape::KeyExtract ? folder + "pubring.pgp"
                                                                                : folder + "out.pgp";
    pieces.cluster = "a";
    return pieces;
}

TEST_F(HostileUserIds, OnlyPgpRunsAndGetsEachPieceAsOneArgument)
{
    const std::string plain = "Own Person <own@example.org> with a long tail";
    int abbreviated = 0;
    int whole = 0;
    for (const HostileId& hostile : kHostileIds) {
        // The two IDs share their first characters, either way round, or are equal.
        const std::string prefix = hostile.id.substr(0, std::min<std::size_t>(33, hostile.id.size() - 1));
        // The prefix is at most 33 characters and always at least one shorter than the ID. For the
        // 29 characters of "Mallory Example | touch pwned" it is the first 28, so a search for the
        // shorter ID also matches inside the longer one. Targets are cut to 51 characters, which
        // makes the third pair equal for IDs up to that length.
        const std::vector<std::pair<std::string, std::string>> ownAndTarget = {
            {prefix, hostile.id.substr(0, 51)}, {hostile.id, prefix}, {hostile.id, hostile.id.substr(0, 51)},
            {plain, hostile.id.substr(0, 51)}};
        for (LineShape shape : test::kLineShapes) {
            for (const auto& [own, target] : ownAndTarget) {
                for (bool longLine : {false, true}) {
                    const LinePieces pieces = piecesFor(shape, own, target, longLine);
                    const test::ComposedLine composed = test::ComposeLine(shape, pieces);
                    SCOPED_TRACE(std::string(hostile.what) + ", " + ShapeName(shape) + ", own [" + own +
                                 "], target [" + target + "], line [" + composed.line + "]");
                    // None of these IDs starts with a dash or a plus sign, so the composition has
                    // no reason to refuse one as an option.
                    ASSERT_FALSE(composed.refused);
                    if (composed.line.size() > CommandBuffer::kCapacity)
                        continue;  // the composition cuts it; the user confirms what is left
                    std::vector<std::string> expected = withoutProgram(composed.arguments);
                    // A line of exactly kTooLongForPgp characters already counts as too long. The
                    // expected arguments are shortened one by one, not by cutting the line, so
                    // quoting errors in the runner cannot hide in the expectation.
                    if (composed.line.size() >= kTooLongForPgp) {
                        expected = withoutProgram(test::AbbreviatedArguments(composed.arguments, own, target));
                        ++abbreviated;
                    } else {
                        ++whole;
                    }
                    test::ScriptedPlatform platform;
                    const BatchRun result = run(composed.line, pieces, platform);
                    ASSERT_TRUE(result.started);
                    EXPECT_EQ(result.arguments, expected);
                    expectNothingElseRan(result);
                    // The runner shortens a line without asking. The question about the length
                    // belongs to ConfirmAndRun, and any message here would mean the run was
                    // stopped.
                    EXPECT_TRUE(platform.messages().empty());
                }
            }
        }
    }
    // Both kinds of line were tried.
    EXPECT_GT(abbreviated, 0);
    EXPECT_GT(whole, 0);
}

// The three lines the attack found, each as it was built.
TEST_F(HostileUserIds, TheAttacksThatRanCommandsNowRunOnlyPgp)
{
    struct Attack {
        const char* what;
        LineShape shape;
        LinePieces pieces;
        std::vector<std::string> arguments;
    };
    // The own ID of the first attack is the first 33 characters of this recipient, up to the
    // closing angle bracket. Both must come out as the same 26 characters, with the quote and the
    // pipe gone.
    const std::string recipient = "Alice Example <alice@example.org>\"|sh -c id;";
    // Of these 56 characters the first 26 A stay, the next 25 A go, and the five from the
    // backslash on stay, so the expected argument still holds an escaped quote and a pipe.
    const std::string longOwn = std::string(51, 'A') + "\\\"|sh";
    // This is 28 + 1 + 21 = 50 characters, so substr(50) in the third attack is an empty tail and
    // only 26 backslashes are expected. A shorter string would make substr throw.
    const std::string backslashes = std::string(28, '\\') + "\"" + "|more; touch pwned xx";
    const std::vector<Attack> attacks = {
        {"signed: the own ID is the start of the recipient's",
         LineShape::Signed,
         {"Alice Example <alice@example.org>", "", recipient, "", "/home/alice/letters/to-the-bank.txt",
          "/home/alice/letters/to-the-bank.txt.pgp", "a"},
         {"-esa", "/home/alice/letters/to-the-bank.txt", "Alice Example <alice@examp", "-u",
          "Alice Example <alice@examp", "-o", "/home/alice/letters/to-the-bank.txt.pgp", "+version_byte=3"}},
        {"extract: an own ID of 51 A and an escaped quote",
         LineShape::KeyExtract,
         {longOwn, "", "Bob Example <bob@example.org>", "", "/home/alice/keys/bob.asc",
          "/home/alice/.pgp/pubring.pgp", ""},
         {"-kx", "Bob Example <bob@example.o", "/home/alice/keys/bob.asc", "/home/alice/.pgp/pubring.pgp",
          std::string(26, 'A') + "\\\"|sh"}},
        {"view: a recipient of 28 backslashes and a quote",
         LineShape::KeyView,
         {"", "", backslashes, "", "/home/alice/.pgp/a-rather-long-folder-name/and-more/pubring.pgp", "", ""},
         {"-kvv", backslashes.substr(0, 26) + backslashes.substr(50),
          "/home/alice/.pgp/a-rather-long-folder-name/and-more/pubring.pgp"}},
    };
    for (const Attack& attack : attacks) {
        const test::ComposedLine composed = test::ComposeLine(attack.shape, attack.pieces);
        SCOPED_TRACE(std::string(attack.what) + ": [" + composed.line + "]");
        // A line below the limit would go through whole and show nothing about the abbreviation.
        ASSERT_GE(composed.line.size(), kTooLongForPgp);
        test::ScriptedPlatform platform;
        const BatchRun result = run(composed.line, attack.pieces, platform);
        EXPECT_EQ(result.arguments, attack.arguments);
        expectNothingElseRan(result);
    }
}

// The user's own typing is theirs: a pipe and a redirection typed in the
// confirmation dialog still work in a line the runner abbreviates.
TEST_F(HostileUserIds, APipeTheUserTypedStillPipes)
{
    const std::string target = "Jane Roe <jane.roe@a-long-domain-name.example.org>";
    LinePieces pieces = piecesFor(LineShape::KeyExtract, "Own Person", target, true);
    const test::ComposedLine composed = test::ComposeLine(LineShape::KeyExtract, pieces);
    CommandBuffer buffer(composed.line);
    test::ScriptedPlatform platform;
    const std::string typed = composed.line + " | sort -r > sorted.txt";
    // The typed text replaces the line in the dialog, so the pipe reaches the runner as part of
    // the line and not as part of a piece.
    platform.expectDialog("LMsgDlg", [&](Dialog&, test::FakeDialogHost& host) {
        host.type(kLMsgEdit, typed);
        host.press(kOkButtonId);
    });
    // LengthQuestion::Ask brings up this question once the dialog is closed. Answering yes lets
    // the run go on with the shortened line, and allAnswered later confirms that both the dialog
    // and the question came.
    platform.expectMessage(
        "This line is too long to pass to PGP.  Do you want VORTALIS to attempt an abbreviation?",
        "Command Is Too Long!", MB_YESNO | MB_ICONEXCLAMATION, IDYES);
    IdSelection ids;
    ids.ownUserId = pieces.ownUserId;
    ids.targetUserId = pieces.targetUserId;
    bool started = false;
    platform.setWinExec([&](std::string_view, int) {
        started = true;
        test::RunBatchRunner(settings.pgpDir.str(), kBatchFileName, "\n");
        return 33u;
    });
    FileErrorCode fileError;
    PgpRunner runner(settings, ids, platform, fileError);
    ConfirmAndRun(platform, buffer, runner, {}, "", LengthQuestion::Ask);
    ASSERT_TRUE(started);
    EXPECT_TRUE(platform.allAnswered());
    // pgp's output went through sort, into the file the user named.
    std::vector<std::string> lines = {"stand-in pgp, 5 arguments"};
    for (const std::string& argument :
         withoutProgram(test::AbbreviatedArguments(composed.arguments, pieces.ownUserId, target)))
        lines.push_back("[" + argument + "]");
    // The heading is at 0 and -kx at 1, so the target is at 2. This has to be checked before the
    // sort moves the lines.
    ASSERT_EQ(lines[2], "[" + target.substr(0, 26) + "]");
    // Sorting through reverse iterators gives descending order, as sort -r does. The heading comes
    // first because "s" ranks above "[".
    std::sort(lines.rbegin(), lines.rend());
    std::string sorted;
    for (const std::string& line : lines)
        sorted += line + "\n";
    // The file name was typed without a folder, so finding it here also shows that the batch file
    // ran in the PGP folder.
    EXPECT_EQ(test::ReadFile(settings.pgpDir.str() + "/sorted.txt"), sorted);
}

struct Uncarried {
    const char* what;
    std::string id;
    std::string message;
};

// A line that holds what VORTALIS.BAT cannot carry is never written or started.
TEST_F(HostileUserIds, UncarriableCharactersStopTheRunByName)
{
    const std::string tail = ", which VORTALIS.BAT cannot carry, so the line was not run.";
    // The message shows a control character as a caret and the letter 64 places higher: 26 becomes
    // ^Z, 10 becomes ^J and 13 becomes ^M. When a carriage return and a line feed are both
    // present, the one that comes first is named.
    const std::vector<Uncarried> cases = {
        {"character 26", "Eve\x1a \"|touch pwned", "The piece \"Eve^Z \"|touch pwned\" holds character 26" + tail},
        {"a line feed", "Eve\ntouch pwned", "The piece \"Eve^Jtouch pwned\" holds a line feed" + tail},
        {"a carriage return", "Eve\r\ntouch pwned", "The piece \"Eve^M^Jtouch pwned\" holds a carriage return" + tail},
    };
    for (const Uncarried& c : cases) {
        for (LineShape shape : {LineShape::KeyExtract, LineShape::Signed}) {
            SCOPED_TRACE(std::string(c.what) + ", " + ShapeName(shape));
            const LinePieces pieces = piecesFor(shape, "Own Person", c.id, false);
            const test::ComposedLine composed = test::ComposeLine(shape, pieces);
            // The old content makes any write visible, even one that is followed by a refusal to
            // start.
            test::WriteFile(settings.pgpDir.str() + "/VORTALIS.BAT", "old");
            // Starting from a folder other than the program folder gives the last check its
            // meaning: the runner has to change there even when it does not run the line.
            test::ChangeDir(root.path());
            test::ScriptedPlatform platform;
            platform.expectMessage(c.message, kCommandNotRunCaption, MB_ICONEXCLAMATION);
            const BatchRun result = run(composed.line, pieces, platform);
            EXPECT_FALSE(result.started);
            EXPECT_TRUE(platform.allAnswered());
            EXPECT_EQ(test::ReadFile(settings.pgpDir.str() + "/VORTALIS.BAT"), "old");
            EXPECT_EQ(test::CurrentDir(), settings.programDir.str());
        }
    }
}

// A file piece that would read as an option goes in as ./name; an ID is refused.
TEST_F(HostileUserIds, PiecesThatReadAsOptionsNeverReachPgpAsOptions)
{
    for (const std::string id : {"-kg", "+pubring=/etc/passwd", "--batch"}) {
        LinePieces pieces = piecesFor(LineShape::Signed, "Own Person", id, false);
        EXPECT_TRUE(test::ComposeLine(LineShape::Signed, pieces).refused) << id;
        // With a harmless recipient in place, only the own ID can cause the second refusal.
        pieces.targetUserId = "Bob";
        pieces.ownUserId = id;
        EXPECT_TRUE(test::ComposeLine(LineShape::Signed, pieces).refused) << id;
    }
    test::CurrentDirectoryScope inPgp(settings.pgpDir.str());
    LinePieces pieces = piecesFor(LineShape::Decrypt, "", "", false);
    // With ./ in front, the argument begins with a dot and still names the same file. Decrypting
    // puts no ID on the line, so both IDs are empty.
    pieces.file = "-kg";
    pieces.other = "+pubring=out";
    const test::ComposedLine composed = test::ComposeLine(LineShape::Decrypt, pieces);
    test::ScriptedPlatform platform;
    const BatchRun result = run(composed.line, pieces, platform);
    EXPECT_EQ(result.arguments, (std::vector<std::string>{"./-kg", "-o", "./+pubring=out"}));
}

} // namespace
} // namespace vortalis
