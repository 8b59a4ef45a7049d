// Lines, as the operations compose them and as users edit them, against the
// explanation the confirmation dialog shows for them.

#include "batchrunner/CommandStages.h"
#include "gnupg-pgp/Options.h"
#include "pgp/BatchFile.h"
#include "pgp/Composition.h"
#include "pgp/LineExplanation.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <set>

namespace vortalis {
namespace {

using test::TempDir;
using test::WriteFile;

// A PGP directory with an input, an existing output and a key ring, and an
// ID list of two correspondents and the user.
struct PgpDirectory {
    TempDir dir;
    // surroundings() looks an ID up by exact match, so Bob Baker is held with and without quotes
    // and Key IDs carry their 0x. Carol Cole and -q are absent, which brings out their "not in
    // your ID list" warnings.
    std::set<std::string> ids = {"\"Bob Baker\"", "Bob Baker", "0x1A2B3C4D", "Alice Able", "0xA11CEA11"};
    PgpDirectory()
    {
        // Which names exist decides the expected warnings. letter.pgp is here and letter.asc is
        // not, so encrypting letter.txt warns about overwriting without -a and stays quiet with
        // it. notes.txt has no output beside it. A file added here can change the expected text of
        // rows in the tables below.
        for (const char* name : {"letter.txt", "letter.pgp", "notes.txt", "keys.asc", "ring.pgp", "letter.txt.sig",
                                 "answers.txt", "report"})
            WriteFile(dir.file(name), "x");
    }
    // The lambda keeps the address of this object, so the result must not be used after the
    // PgpDirectory is gone.
    LineSurroundings surroundings() const
    {
        LineSurroundings s;
        s.pgpDir = dir.path();
        s.fileExists = RegularFileExists;
        s.idInList = [this](std::string_view id) { return ids.count(std::string(id)) > 0; };
        return s;
    }
    std::string path(const std::string& name) const { return dir.file(name); }
};

// A refused piece is recorded as a failure, but its text is still returned: gtest's ASSERT macros
// work only in functions that return void, so the row goes on with what it got.
std::string piece(const Piece& p)
{
    EXPECT_FALSE(p.refused()) << p.refusal;
    return p.text;
}

struct Case {
    const char* what;
    std::string line;
    std::string text;  // the whole explanation, one item a line
};

// Compares the whole text, so an extra item, a missing one or two in the wrong order fail a row
// just as wrong wording does. The remaining rows still run.
void expectTable(const std::vector<Case>& cases, const LineSurroundings& surroundings)
{
    for (const Case& c : cases)
        EXPECT_EQ(ExplainLine(c.line, surroundings).Text(), c.text) << c.what << "\n" << c.line;
}

// Item lines that recur in the expected texts, without their line ends. They are plain char
// pointers, so a concatenation that begins with one has to wrap it in std::string first.
const char* const kArmor = "-a: ASCII armor: the output is text that survives mail";
const char* const kText = "-t: text mode: line ends are made canonical, for text read on other systems";
const char* const kEncrypt = "-e: encrypt: only the recipients can read it, each with their secret key";
const char* const kSign = "-s: sign: made with your secret key, so readers can tell it is yours";

// Puts the lines together from the composing functions instead of literals, so a change in how
// those quote or space a line is tested here along with its explanation. Only the expected texts
// are written by hand.
std::vector<Case> composedLines(const PgpDirectory& pgp)
{
    const std::string letter = piece(FilePiece(pgp.path("letter.txt")));
    // Has no extension, which leaves PGP to add one: the rows with -a expect letter.asc, those
    // without it letter.pgp, which exists already and so brings the overwrite warning.
    const std::string out = piece(FilePiece(pgp.path("letter")));
    const std::string bob = piece(KeyPiece("", "Bob Baker"));
    // Given both a Key ID and a name, the piece carries the Key ID: rows with bobKey expect
    // 0x1A2B3C4D. With an empty ID, as for bob, the name is used.
    const std::string bobKey = piece(KeyPiece("1A2B3C4D", "Bob Baker"));
    // Brings its own -u, which is why no row adds one and the expected text still has a -u item.
    const std::string me = piece(SigningKeyPiece("", "Alice Able"));
    const std::string ring = piece(FilePiece(pgp.path("ring.pgp")));
    const std::string P = pgp.dir.path() + "/";
    // In the first row substr(0, 9) keeps exactly "PGP -esat" (3 + 1 + 5 characters) and drops
    // what CommandStart puts after the letters, so the row adds the one blank itself. A text
    // starts with the sentence, goes on with the items in the order of the line and ends with the
    // warnings. A key command gets one item for its letters together, such as -kvv. The -o item
    // tells which extension PGP adds; clear.txt has its own, so none is mentioned there.
    const std::vector<Case> cases = {
        {"Signed, armor and text", CommandStart("-esat").substr(0, 9) + " " + letter + " " + bob + " " + me + " -o " + out,
         "Encrypt " + P + "letter.txt for Bob Baker and sign it as Alice Able; text mode and ASCII armor; write " + P +
             "letter.asc.\n" + kEncrypt + "\n" + kSign + "\n" + kArmor + "\n" + kText +
             "\n-u \"Alice Able\": the key that signs\n-o " + P + "letter: the output file; PGP adds .asc"},
        {"Unsigned to a Key ID", CommandStart("-e") + letter + " " + bobKey + " -o " + out,
         "Encrypt " + P + "letter.txt for 0x1A2B3C4D; write " + P + "letter.pgp.\n" + kEncrypt + "\n-o " + P +
             "letter: the output file; PGP adds .pgp\nWarning: " + P +
             "letter.pgp already exists: PGP will ask before it overwrites it."},
        {"Conventional with a version suffix", CommandStart("-ca") + letter + "  -o " + out + " +armor_version=2.6",
         "Encrypt " + P + "letter.txt with a pass phrase; ASCII armor; write " + P +
             "letter.asc.\n-c: conventional encryption: one pass phrase locks and unlocks it\n" + kArmor + "\n-o " +
             P + "letter: the output file; PGP adds .asc\n+armor_version=2.6: the version line of armored output; "
                 "PGP accepts it and ignores it"},
        {"Sign Only, two blanks before -u", CommandStart("-s") + letter + " " + me + " -o " + out,
         "Sign " + P + "letter.txt as Alice Able; write " + P + "letter.pgp.\n" + kSign +
             "\n-u \"Alice Able\": the key that signs\n-o " + P + "letter: the output file; PGP adds .pgp\nWarning: " +
             P + "letter.pgp already exists: PGP will ask before it overwrites it."},
        {"Decrypt", "PGP " + piece(FilePiece(pgp.path("letter.pgp"))) + " -o " + piece(FilePiece(pgp.path("clear.txt"))),
         "Decrypt " + P + "letter.pgp or check its signature; write " + P + "clear.txt.\n-o " + P +
             "clear.txt: the output file"},
        {"-kg", CommandStandingAlone("-kg"),
         "Generate a new key pair; PGP asks for its size, your User ID and a pass phrase.\n-kg: generate a new key pair"},
        {"-ka", CommandStart("-ka") + piece(FilePiece(pgp.path("keys.asc"))),
         "Add the keys in " + P + "keys.asc to your public key ring.\n-ka: add keys to a key ring"},
        {"-kx with a key ring", CommandStart("-kx") + bob + " " + piece(FilePiece(pgp.path("bob"))) + " " + ring,
         "Copy the key of Bob Baker from the key ring " + P + "ring.pgp into a key file; write " + P +
             "bob.pgp.\n-kx: copy a key into a key file"},
        {"-kvv of one user", CommandStart("-kvv") + bobKey,
         "List the keys of 0x1A2B3C4D in your public key ring with their signatures.\n-kvv: list keys with their "
         "signatures"},
        {"-kv of all, in a ring", CommandStart("-kv") + ring,
         "List all keys in the key ring " + P + "ring.pgp.\n-kv: list keys"},
        {"-kvc", CommandStart("-kvc"), "List all keys in your public key ring with their fingerprints.\n-kvc: list "
                                       "keys with their fingerprints"},
        {"-kc", CommandStart("-kc") + bob, "Check the signatures on the keys of Bob Baker in your public key ring.\n"
                                           "-kc: check the signatures on keys"},
        {"-ke with two blanks before the ring", CommandStart("-ke") + bob + "  " + ring,
         "Edit the User ID or pass phrase of your key Bob Baker in the key ring " + P +
             "ring.pgp.\n-ke: edit your own User ID or pass phrase"},
        {"-kr", "PGP -kr " + bob, "Remove the key or User ID Bob Baker from your public key ring.\n-kr: remove a key "
                                  "or a User ID"},
        {"-ks with the signer", CommandStart("-ks") + bob + " " + piece(SigningKeyPiece("A11CEA11", "")),
         "Certify the key of Bob Baker in your public key ring with 0xA11CEA11.\n-ks: certify another's key with "
         "yours\n-u 0xA11CEA11: the key that signs"},
        {"-krs", "PGP -krs " + bobKey,
         "Remove the signatures you choose from the key of 0x1A2B3C4D in your public key ring.\n-krs: remove "
         "signatures from a key"},
        {"-kd of the own key", "PGP -kd  " + piece(KeyPiece("A11CEA11", "")),
         "Revoke the key 0xA11CEA11 in your public key ring for good if it is your own; if it is another's, disable "
         "it or enable it again.\n-kd: revoke your own key, or disable or enable another's"},
        {"-h", CommandStandingAlone("-h"), "Show PGP's summary of commands.\n-h: help: PGP's summary of commands"},
    };
    return cases;
}

std::vector<Case> typedLines()
{
    // Shared by the rows for -tase and -e -s -a -t: the sentence is the same for both, while the
    // items below it follow the typed order, for -tase text, armor, sign, encrypt.
    const std::string encrypted = "Encrypt letter.txt for Bob Baker and sign it as your default key; text mode and "
                                  "ASCII armor; write letter.asc.\n";
    // Letters and settings meet in several rows. +armor=on alone turns letter.pgp into letter.asc,
    // but +armor=off after -a leaves notes.asc as it is. Signing with text mode and armor makes a
    // clear signature, whether text mode comes from -t or +textmode=on. When -o is repeated the
    // last one counts, so the output is out.pgp, and the earlier one keeps an item saying it is
    // replaced. The value after -z is left out of the text, so the pass phrase is not shown.
    const std::vector<Case> cases = {
        {"letters in another order", "PGP -tase letter.txt \"Bob Baker\"",
         encrypted + kText + "\n" + kArmor + "\n" + kSign + "\n" + kEncrypt},
        {"letters apart", "pgp -e -s -a -t letter.txt \"Bob Baker\"",
         encrypted + kEncrypt + "\n" + kSign + "\n" + kArmor + "\n" + kText},
        {"+options, one not known, one with a bad value",
         "PGP -e letter.txt 0x1A2B3C4D +armor=on +force +colour=red +textmode=maybe",
         "Encrypt letter.txt for 0x1A2B3C4D; ASCII armor (by setting); write letter.asc.\n"
         "-e: encrypt: only the recipients can read it, each with their secret key\n"
         "+armor=on: ASCII armor for every output\n"
         "+force: existing output files are overwritten without asking\n"
         "Warning: +colour=red: PGP knows no such setting; it says so and goes on without it.\n"
         "Warning: +textmode=maybe: PGP cannot read this value and goes on without the setting."},
        {"+armor=off after -a: the letter wins", "PGP -sa notes.txt +armor=off",
         "Sign notes.txt as your default key; ASCII armor; write notes.asc.\n" + std::string(kSign) + "\n" + kArmor +
             "\n+armor=off: ASCII armor for every output, turned off"},
        {"a quoted ID with a quote inside", "PGP -e letter.txt \"Bob \\\"The Builder\\\" Baker\"",
         "Encrypt letter.txt for Bob \"The Builder\" Baker; write letter.pgp.\n" + std::string(kEncrypt) +
             "\nWarning: Bob \"The Builder\" Baker is not in your ID list.\n"
             "Warning: letter.pgp already exists: PGP will ask before it overwrites it."},
        {"-kvvc spelled long", "PGP -kvvc", "List all keys in your public key ring with their fingerprints.\n"
                                           "-kvvc: list keys with their fingerprints"},
        {"detached signature", "PGP -sb letter.txt -u \"Alice Able\"",
         "Make a detached signature of letter.txt as Alice Able; write letter.txt.sig.\n" + std::string(kSign) +
             "\n-b: detached signature: the signature goes in a file of its own\n-u \"Alice Able\": the key that "
             "signs\nWarning: letter.txt.sig already exists: PGP will ask before it overwrites it."},
        {"text mode by +textmode makes -sa a clear signature", "PGP -sa notes.txt +textmode=on",
         "Clear-sign notes.txt as your default key, so the text stays readable; text mode (by setting) and ASCII "
         "armor; write notes.asc.\n" +
             std::string(kSign) + "\n" + kArmor + "\n+textmode=on: text mode: line ends are made canonical"},
        {"clear signature", "PGP -sta notes.txt", "Clear-sign notes.txt as your default key, so the text stays "
                                                  "readable; text mode and ASCII armor; write notes.asc.\n" +
                                                      std::string(kSign) + "\n" + kText + "\n" + kArmor},
        {"a detached signature checked", "PGP letter.txt.sig",
         "Check the signature in letter.txt.sig against letter.txt if it is a detached signature; otherwise decrypt "
         "it; write letter.txt.\nWarning: letter.txt already exists: PGP will ask before it overwrites it."},
        {"filter", "PGP -feat \"Bob Baker\" < answers.txt",
         "Encrypt standard input for Bob Baker; text mode and ASCII armor; write to standard output.\n"
         "-f: filter: PGP reads standard input and writes standard output\n" +
             std::string(kEncrypt) + "\n" + kArmor + "\n" + kText +
             "\nWarning: typed \"< answers.txt\": the batch runner gives the program answers.txt to read instead of "
             "the keyboard."},
        {"-o and -u twice: the later ones count", "PGP -s notes.txt -o \"a much longer name\" -u Bob -o out -u \"Alice Able\"",
         "Sign notes.txt as Alice Able; write out.pgp.\n" + std::string(kSign) +
             "\n-o \"a much longer name\": replaced by the later -o, so PGP does not use it\n-u Bob: replaced by the "
             "later -u, so PGP does not use it\n-o out: the output file; PGP adds .pgp\n-u \"Alice Able\": the key that signs"},
        {"the pass phrase on the line", "PGP -c notes.txt -z secret",
         "Encrypt notes.txt with a pass phrase; write notes.pgp.\n-c: conventional encryption: one pass phrase locks "
         "and unlocks it\n-z: a pass phrase on the command line\nWarning: -z: PGP refuses a pass phrase on the "
         "command line, which anyone on this machine can read; it will stop."},
    };
    return cases;
}

// Covers three outcomes: an explanation followed by warnings, where the command is understood but
// would stop or ask; kCannotExplain, where the line cannot be read as a PGP command; and kNotRun,
// where a piece holds a character the batch file cannot carry.
std::vector<Case> failingLines()
{
    // "PGP -e letter.txt " is 18 characters, the quotes are 2 and the ID is 234, together 254.
    const std::string line254 = "PGP -e letter.txt \"" + std::string(234, 'b') + "\"";
    // Guards that sum, because the expected warning below quotes 254 as a literal.
    EXPECT_EQ(line254.size(), 254u);
    // The place of a word matters: -q inside -esq is an unknown option, but after letter.txt it
    // stands where a recipient does and is read as a User ID. +force does not silence the
    // overwrite warning, it changes its second half. Control characters appear in caret form, line
    // feed as ^J and character 26 as ^Z. "PGP report" names no output, because without -o the name
    // is the input less its extension, as letter.txt.sig gives letter.txt, and report has none.
    const std::vector<Case> cases = {
        {"missing input", "PGP -ea missing.txt \"Bob Baker\"",
         "Encrypt missing.txt for Bob Baker; ASCII armor; write missing.asc.\n" + std::string(kEncrypt) + "\n" +
             kArmor + "\nWarning: the input file missing.txt is not in the PGP directory: PGP will stop."},
        {"no recipient", "PGP -e letter.txt",
         "Encrypt letter.txt for (no one); write letter.pgp.\n" + std::string(kEncrypt) +
             "\nWarning: no recipient: name a User ID or Key ID after the input file; PGP will stop.\n"
             "Warning: letter.pgp already exists: PGP will ask before it overwrites it."},
        {"existing output overwritten by +force", "PGP -e letter.txt \"Bob Baker\" +force",
         "Encrypt letter.txt for Bob Baker; write letter.pgp.\n" + std::string(kEncrypt) +
             "\n+force: existing output files are overwritten without asking\n"
             "Warning: letter.pgp already exists: +force overwrites it without asking."},
        {"ID not in the list", "PGP -kr \"Carol Cole\"",
         "Remove the key or User ID Carol Cole from your public key ring.\n-kr: remove a key or a User ID\n"
         "Warning: Carol Cole is not in your ID list."},
        {"an option after the input is an ID", "PGP -e letter.txt -q",
         "Encrypt letter.txt for -q; write letter.pgp.\n" + std::string(kEncrypt) +
             "\nWarning: -q is not in your ID list.\nWarning: -q is read as a User ID here, not as an option.\n"
             "Warning: letter.pgp already exists: PGP will ask before it overwrites it."},
        {"unknown letter", "PGP -esq letter.txt \"Bob Baker\"",
         std::string(kCannotExplain) + "\nWarning: -q in -esq is no letter PGP knows. PGP will stop: Unknown option "
                                       "'-esq'."},
        {"a letter that does not fit the key command", "PGP -kve",
         std::string(kCannotExplain) + "\nWarning: -e in -kve does not go with a key command. PGP will stop: "
                                       "Unknown option '-kve'."},
        {"letters that do not go together", "PGP -ec letter.txt",
         std::string(kCannotExplain) +
             "\nWarning: PGP will stop: Conventional encryption (-c) cannot be combined with -e or -s."},
        {"-o without its value", "PGP -e letter.txt \"Bob Baker\" -o",
         std::string(kCannotExplain) + "\nWarning: PGP will stop: Option '-o' needs a value."},
        {"empty line", "", "The line is empty: the batch file will run no command."},
        {"blanks only", "   ", "The line is empty: the batch file will run no command."},
        {"254 characters",
         line254,
         "Encrypt letter.txt for " + std::string(234, 'b') + "; write letter.pgp.\n" + kEncrypt +
             "\nWarning: the line has 254 characters; PGP takes at most 127, so VORTALIS will offer to shorten the "
             "User IDs in it.\nWarning: " + std::string(234, 'b') + " is not in your ID list.\n"
             "Warning: letter.pgp already exists: PGP will ask before it overwrites it."},
        {"typed | more", "PGP -kv | more",
         "List all keys in your public key ring.\n-kv: list keys\nWarning: typed \"| more\": the batch runner passes "
         "PGP's screen output to more, which shows it page by page."},
        {"typed > and a missing <", "PGP -kv > keys.txt < none.txt",
         "List all keys in your public key ring.\n-kv: list keys\nWarning: typed \"> keys.txt\": the batch runner "
         "writes the screen output into keys.txt, replacing what it held.\nWarning: typed \"< none.txt\": the batch "
         "runner gives the program none.txt to read instead of the keyboard. It is not in the PGP directory: the "
         "batch runner will say \"File not found\" and run nothing."},
        {"decrypting a file without extension", "PGP report",
         "Decrypt report or check its signature.\nWarning: report has no extension and there is no -o: PGP cannot "
         "name the output and will stop."},
        {"too many words", "PGP -c notes.txt extra",
         "Encrypt notes.txt with a pass phrase; write notes.pgp.\n-c: conventional encryption: one pass phrase locks "
         "and unlocks it\nWarning: extra is one word more than PGP takes here: it will stop."},
        {"a missing key ring", "PGP -kr \"Bob Baker\" gone.pgp",
         "Remove the key or User ID Bob Baker from the key ring gone.pgp.\n-kr: remove a key or a User ID\n"
         "Warning: the key ring gone.pgp is not in the PGP directory: PGP will stop."},
        {"not PGP", "del letter.txt", kCannotExplain},
        {"a pasted line break", "PGP -kr \"Bob\nBaker\"",
         std::string(kNotRun) + "\nWarning: The piece \"Bob^JBaker\" holds a line feed, which VORTALIS.BAT cannot "
                                "carry."},
        {"character 26 ends the batch file", "PGP -kv \x1a",
         std::string(kNotRun) + "\nWarning: The piece \"^Z\" holds character 26, which VORTALIS.BAT cannot carry."},
        {"a pipe with nothing after it", "PGP -kv |",
         std::string(kCannotExplain) + "\nWarning: \"|\" has nothing after it: the batch runner will say \"Syntax "
                                       "error\" and run nothing."},
    };
    return cases;
}

TEST(LineExplanation, EveryLineTheManagersCompose)
{
    PgpDirectory pgp;
    expectTable(composedLines(pgp), pgp.surroundings());
}

TEST(LineExplanation, LettersOptionsAndQuotesAsTyped)
{
    PgpDirectory pgp;
    expectTable(typedLines(), pgp.surroundings());
}

TEST(LineExplanation, WarningsForWhatWouldFail)
{
    PgpDirectory pgp;
    expectTable(failingLines(), pgp.surroundings());
}

// What pgp is handed: the batch runner's words for the line, read as pgp
// reads them, with pgp's own settings from the +options. The explanation
// rests on the same operation, operands and output file, and its sentence
// names that file.
TEST(LineExplanation, AgreesWithWhatPgpIsHanded)
{
    PgpDirectory pgp;
    // Not const, as the other two tables are appended to it. Only their lines and labels are used
    // here, not the expected texts.
    std::vector<Case> all = composedLines(pgp);
    for (const std::vector<Case>& more : {typedLines(), failingLines()})
        all.insert(all.end(), more.begin(), more.end());
    for (const Case& c : all) {
        SCOPED_TRACE(std::string(c.what) + "\n" + c.line);
        const LineExplanation explained = ExplainLine(c.line, pgp.surroundings());
        // Without an explanation there is no command to compare, and a line that pgp itself
        // rejects, such as one with -esq, would fail at the ASSERT below.
        if (!explained.explained)
            continue;
        std::vector<CommandStage> stages;
        // A line with nothing to run is accepted only with the sentence for an empty line. An
        // explained command in which the batch runner's parser finds no stage fails here.
        if (!ParseCommandStages(c.line, stages)) {
            EXPECT_EQ(explained.sentence, "The line is empty: the batch file will run no command.");
            continue;
        }
        // Takes the part before a pipe: for "PGP -kv | more" that is PGP with its words.
        std::vector<std::string> words = stages.front().arguments;
        // The first word is the program name, which the parser does not expect: from "PGP -c
        // notes.txt extra" it is handed -c, notes.txt and extra.
        words.erase(words.begin());
        const pgpcli::ParseResult own = pgpcli::ParseCommandLine(words);
        // ASSERT, because own.command is dereferenced next. It leaves the whole test, so the rows
        // after a failure here are not checked.
        ASSERT_TRUE(own.command) << own.error;
        const pgpcli::PgpCommand& read = *own.command;
        // Two readings of one line: read comes from pgp's own parser, shown is what the
        // explanation was built on. If they drift apart, the dialog describes something other than
        // what runs.
        const pgpline::PgpCommand& shown = explained.command;
        EXPECT_EQ(static_cast<int>(read.action), static_cast<int>(shown.action));
        EXPECT_EQ(read.operands, shown.operands);
        EXPECT_EQ(read.signer, shown.signer);
        EXPECT_EQ(read.outputName, shown.outputName);
        // Both lists must name the switches in the same order; the position of a difference tells
        // which switch it is, the fourth being detached. A new switch has to go into both.
        EXPECT_EQ(std::vector<bool>({read.armor, read.textMode, read.wipe, read.detached, read.filter, read.more,
                                     read.keepName, read.passphraseOnLine}),
                  std::vector<bool>({shown.armor, shown.textMode, shown.wipe, shown.detached, shown.filter,
                                     shown.more, shown.keepName, shown.passphraseOnLine}));

        // Starts from fresh options for each row, so +armor=on in one line does not carry over to
        // the next.
        pgpcli::Options options;
        std::vector<std::string> warnings;
        pgpcli::ApplyPlusOptions(options, read.plusOptions, warnings);
        // The -a letter travels in read and the setting in options.armor. For "PGP -sa notes.txt
        // +armor=off" the letter is on and the setting off, and the name must still come out as
        // notes.asc.
        const pgpline::OutputFile written = pgpline::OutputFileOf(read, options.armor);
        EXPECT_EQ(static_cast<int>(written.kind), static_cast<int>(explained.output.kind));
        EXPECT_EQ(written.name, explained.output.name);
        // Commands such as -kv have no write clause, and the filter's says standard output instead
        // of a name. Searching with "; write " keeps the name of the input file from matching.
        if (written.kind == pgpline::OutputKind::Named && !read.filter) {
            EXPECT_NE(explained.sentence.find("; write " + written.name + "."), std::string::npos)
                << explained.sentence;
        }
    }
}

TEST(LineExplanation, WithoutAnIdListNoIdIsQuestioned)
{
    PgpDirectory pgp;
    LineSurroundings surroundings = pgp.surroundings();
    // The same line brings a warning in failingLines, where there is a list. With nullptr there is
    // nothing to ask, so the check must be left out, not answered with "not found".
    surroundings.idInList = nullptr;
    EXPECT_EQ(ExplainLine("PGP -kr \"Carol Cole\"", surroundings).warnings, std::vector<std::string>{});
}

// CONFIG.TXT in the PGP directory, found whatever the case of its name, as pgp reads it.
TEST(LineExplanation, ConfigInThePgpDirectoryNamesTheOutputAndTheSignature)
{
    PgpDirectory pgp;
    // Puts the reading of the file to the test: a comment line, blanks around =, a capital in
    // Armor, 1 for on, a comment after a value and CRLF line ends.
    WriteFile(pgp.path("config.txt"), "# mine\r\nArmor = on\r\ntextmode=1  # for mail\r\n");
    const LineSurroundings surroundings = SurroundingsIn(pgp.dir.path(), nullptr);
    const LineExplanation encrypted = ExplainLine("PGP -e notes.txt \"Bob Baker\"", surroundings);
    // There is no -a on the line, yet the name ends in .asc: the armor setting alone decides the
    // extension.
    EXPECT_EQ(encrypted.output.name, "notes.asc");
    EXPECT_EQ(encrypted.sentence, "Encrypt notes.txt for Bob Baker; text mode (by setting) and ASCII armor (by "
                                  "setting); write notes.asc.");
    // A +option on the line outranks the file. Without armor, text mode is not enough for a clear
    // signature, so an ordinary one goes to notes.pgp.
    EXPECT_EQ(ExplainLine("PGP -s notes.txt +armor=off", surroundings).sentence,
              "Sign notes.txt as your default key; text mode (by setting); write notes.pgp.");
    // With both settings from the file, -s alone makes a clear signature. The +armor=off of the
    // previous line has left no trace in surroundings.
    EXPECT_EQ(ExplainLine("PGP -s notes.txt", surroundings).sentence,
              "Clear-sign notes.txt as your default key, so the text stays readable; text mode (by setting) and "
              "ASCII armor (by setting); write notes.asc.");
}

} // namespace
} // namespace vortalis
