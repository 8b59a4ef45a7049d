// Every Cipher Manager operation through its branches, from its button.

#include "operations/CipherManagerDialog.h"
#include "operations/CipherManagerOperations.h"
#include "resources/templates/ENCRYPTION.h"
#include "tests/operations/OperationCase.h"
#include "tests/operations/OperationQuestions.h"
#include "tests/support/TempDir.h"
#include "ui/MessageStyle.h"

namespace vortalis::test {
namespace {

// Drives the Cipher Manager dialog from a button press to the PGP line it hands to the runner. A
// table row scripts the questions a button must ask, in order and with their answers, then gives
// the line that has to run, or std::nullopt when nothing may run, and the text left in the command
// buffer. Small helpers build the ID answers and the settings a row starts from. One parameterised
// test plays the rows, each on a new bench, so no row sees another's settings. A separate test
// works on real files, because it checks file identity and not path text.
constexpr const char* kArmorTooLong =
    "Command line string is too long to add additional pgp arguments for +armor_version!";

// Expected when both recipient fields are blank. A lone space counts as blank too, as the Unsigned
// row with " " shows, and the flow stops before it asks for an output file.
const Ask kNoUserId{"No User Id Entered!", "Error Message", MB_OK, IDOK};
// Sign Only cannot go on without an own ID, so it ends with this message. Signed asks the Take
// Note question instead, where OK continues without -u.
const Ask kNoOwnId{"You failed to enter own your ID.", "Error Message", MB_ICONEXCLAMATION, IDOK};

// At 24 characters this leaves room in the line: with kOut and both Key IDs a Signed line has 81
// characters, and both version arguments bring it to 118, still without a length question.
const std::string kLetter = "/home/jo/mail/letter.txt";
// The output name proposed for kLetter: the input path less its last extension. letter.pgp and
// letter.asc lead to the same proposal, so Decrypt rows use it too.
const std::string kOut = "/home/jo/mail/letter";
// 75 characters: with ".txt" after it, all a file name may hold.
const std::string kLong79 = "/home/jo/" + std::string(66, 'l');

// Answer to the User ID dialog when it shows both recipient and own fields. With ok false the
// dialog is cancelled, and the row that does this expects no run and an untouched buffer.
Ids all(std::string targetUserId, std::string targetKeyId, std::string ownUserId, std::string ownKeyId,
        bool ok = true)
{
    // The strings arrive by value and are moved on into the answer. Keep their order: all four
    // have the same type, so swapping recipient and own IDs would still compile.
    return {IdDialogMode::AllFields, std::move(targetUserId), std::move(targetKeyId), std::move(ownUserId),
            std::move(ownKeyId), ok};
}

// Makes the setup step for a row that needs letters after the command switch. The exact forms "a",
// "w" and "t" join it, turning -es into -esawt, while "a>" and "W" are dropped, so that row
// expects -est.
std::function<void(OperationBench&)> letters(const char* armor, const char* wipe, const char* text)
{
    // The closure copies the three pointers, not the characters behind them, and runs after this
    // function has returned. The arguments must outlive the row, as string literals do.
    return [=](OperationBench& b) {
        b.settings.armorLetter = armor;
        b.settings.wipeLetter = wipe;
        b.settings.textModeLetter = text;
    };
}

// Makes the setup step for the version arguments, each given in full as "+name=value". Not every
// value reaches the line: the rows expect +version_byte=2, +armor_version=2.6 and the unknown
// +armor_version=2.5 to add nothing, while +version_byte=3, +armor_version=2.3a and
// +armor_version=2.6ui are appended.
std::function<void(OperationBench&)> versions(const char* versionByte, const char* armorVersion)
{
    // Holds bare pointers, under the same lifetime rule as the closure in letters().
    return [=](OperationBench& b) {
        b.settings.versionByteArg = versionByte;
        b.settings.armorVersionArg = armorVersion;
    };
}

// An empty file answer, {}, stands for a cancelled file dialog. Where a flow stops decides what
// the buffer holds: cancelling the input or the User ID dialog leaves it alone, whereas a missing
// recipient or a cancelled output leaves the part composed so far. That is why the rows without a
// recipient expect a text ending in a blank, ready for the ID that never came.
std::vector<OperationCase> cipherManagerCases()
{
    // Shared by the rows that expect the plain Signed line or the same line with suffixes. Bob and
    // Jane do not appear in it, because a Key ID, written with 0x in front, takes precedence over
    // the User ID beside it.
    const std::string signedLine = "PGP -es " + kLetter + " 0x1234ABCD -u 0x89ABCDEF -o " + kOut;
    // 75 characters before the output: a long output name reaches the suffix limits.
    const std::string in75 = "/home/jo/" + std::string(52, 'i') + ".txt";
    // Two rows depend on exact lengths. The long Signed line has 112 characters including its
    // output name; " +version_byte=3" adds 16 and makes 128, and the 21 of " +armor_version=2.6ui"
    // no longer fit, so the armor message comes before the confirmation and the length question
    // after it. The uncuttable line would have 278 (8 + 79 + 2 + 51 + 6 + 51 + 5 + 76): the buffer
    // keeps the first 255, and neither a confirmation nor an armor message is expected. Changing a
    // path or ID length there shifts these sums.
    return {
        // Signed
        {"Signed with both Key IDs", kCipherSigned,
         {File{kEncrypt, "*.*", kLetter}, all("Bob", "1234ABCD", "Jane", "89ABCDEF"),
          File{"Encrypted File Output Destination:", kOut, kOut}, Confirm{signedLine}},
         signedLine},
        {"Signed with User IDs only", kCipherSigned,
         {File{kEncrypt, "*.*", kLetter}, all("Bob Smith", "", "Jane Roe", ""),
          File{"Encrypted File Output Destination:", kOut, "/tmp/out"},
          Confirm{"PGP -es " + kLetter + " \"Bob Smith\" -u \"Jane Roe\" -o /tmp/out"}},
         "PGP -es " + kLetter + " \"Bob Smith\" -u \"Jane Roe\" -o /tmp/out"},
        {"Signed without own IDs, Take Note OK: no -u", kCipherSigned,
         {File{kEncrypt, "*.*", kLetter}, all("", "1234ABCD", "", ""),
          Ask{kTakeNote, "Take Note!", MB_OKCANCEL | MB_ICONQUESTION, IDOK},
          File{"Encrypted File Output Destination:", kOut, kOut},
          Confirm{"PGP -es " + kLetter + " 0x1234ABCD -o " + kOut}},
         "PGP -es " + kLetter + " 0x1234ABCD -o " + kOut},
        {"Signed without own IDs, Take Note Cancel", kCipherSigned,
         {File{kEncrypt, "*.*", kLetter}, all("", "1234ABCD", "", ""),
          Ask{kTakeNote, "Take Note!", MB_OKCANCEL | MB_ICONQUESTION, IDCANCEL}},
         std::nullopt, "PGP -es " + kLetter + " 0x1234ABCD"},
        {"Signed without recipient", kCipherSigned,
         {File{kEncrypt, "*.*", kLetter}, all("", "", "Jane", ""), kNoUserId}, std::nullopt,
         "PGP -es " + kLetter + " "},
        {"Signed cancelled at the input leaves the buffer", kCipherSigned, {File{kEncrypt, "*.*", {}}}, std::nullopt},
        {"Signed cancelled User ID dialog leaves the buffer", kCipherSigned,
         {File{kEncrypt, "*.*", kLetter}, all("", "", "", "", false)}, std::nullopt},
        {"Signed cancelled at the output", kCipherSigned,
         {File{kEncrypt, "*.*", kLetter}, all("Bob", "1234ABCD", "Jane", "89ABCDEF"),
          File{"Encrypted File Output Destination:", kOut, {}}},
         std::nullopt, "PGP -es " + kLetter + " 0x1234ABCD -u 0x89ABCDEF"},
        {"Signed with the cluster joined to the switch", kCipherSigned,
         {File{kEncrypt, "*.*", kLetter}, all("Bob", "1234ABCD", "Jane", "89ABCDEF"),
          File{"Encrypted File Output Destination:", kOut, kOut},
          Confirm{"PGP -esawt " + kLetter + " 0x1234ABCD -u 0x89ABCDEF -o " + kOut}},
         "PGP -esawt " + kLetter + " 0x1234ABCD -u 0x89ABCDEF -o " + kOut, std::nullopt, letters("a", "w", "t")},
        {"Signed: letters in unknown forms stay out", kCipherSigned,
         {File{kEncrypt, "*.*", kLetter}, all("Bob", "1234ABCD", "Jane", "89ABCDEF"),
          File{"Encrypted File Output Destination:", kOut, kOut},
          Confirm{"PGP -est " + kLetter + " 0x1234ABCD -u 0x89ABCDEF -o " + kOut}},
         "PGP -est " + kLetter + " 0x1234ABCD -u 0x89ABCDEF -o " + kOut, std::nullopt, letters("a>", "W", "t")},
        {"Signed with version byte 3 alone", kCipherSigned,
         {File{kEncrypt, "*.*", kLetter}, all("Bob", "1234ABCD", "Jane", "89ABCDEF"),
          File{"Encrypted File Output Destination:", kOut, kOut}, Confirm{signedLine + " +version_byte=3"}},
         signedLine + " +version_byte=3", std::nullopt, versions("+version_byte=3", "+armor_version=2.6")},
        {"Signed with both versions changed, version byte first", kCipherSigned,
         {File{kEncrypt, "*.*", kLetter}, all("Bob", "1234ABCD", "Jane", "89ABCDEF"),
          File{"Encrypted File Output Destination:", kOut, kOut},
          Confirm{signedLine + " +version_byte=3 +armor_version=2.6ui"}},
         signedLine + " +version_byte=3 +armor_version=2.6ui", std::nullopt,
         versions("+version_byte=3", "+armor_version=2.6ui")},
        {"Signed: version values the settings file does not define add nothing", kCipherSigned,
         {File{kEncrypt, "*.*", kLetter}, all("Bob", "1234ABCD", "Jane", "89ABCDEF"),
          File{"Encrypted File Output Destination:", kOut, kOut}, Confirm{signedLine}},
         signedLine, std::nullopt, versions("+version_byte=3>x", "+armor_version=2.5")},
        {"Signed: a long line shows the armor message only", kCipherSigned,
         {File{kEncrypt, "*.*", kLetter}, all("", "1234ABCD", "", "89ABCDEF"),
          File{"Encrypted File Output Destination:", kOut, "/home/jo/" + std::string(42, 'o')},
          Ask{kArmorTooLong, "Command Is Too Long!", MB_ICONINFORMATION, IDOK},
          Confirm{"PGP -es " + kLetter + " 0x1234ABCD -u 0x89ABCDEF -o /home/jo/" + std::string(42, 'o')
                  + " +version_byte=3"},
          Ask{kTooLong, "Command Is Too Long!", MB_YESNO | MB_ICONEXCLAMATION, IDYES}},
         "PGP -es " + kLetter + " 0x1234ABCD -u 0x89ABCDEF -o /home/jo/" + std::string(42, 'o') + " +version_byte=3",
         std::nullopt, versions("+version_byte=3", "+armor_version=2.6ui")},

        {"Signed too long once composed is never run cut, nor weighed for arguments", kCipherSigned,
         {File{kEncrypt, "*.*", kLong79 + ".txt"}, all(std::string(51, 'B'), "", std::string(51, 'J'), ""),
          File{"Encrypted File Output Destination:", kLong79, kLong79 + "o"},
          Ask{kUncuttable, "Command Is Too Long!", MB_OK | MB_ICONEXCLAMATION, IDOK}},
         std::nullopt,
         ("PGP -es " + kLong79 + ".txt \"" + std::string(51, 'B') + "\" -u \"" + std::string(51, 'J') + "\" -o "
          + kLong79 + "o")
             .substr(0, 255),
         versions("+version_byte=3", "+armor_version=2.6ui")},

        // Unsigned
        {"Unsigned", kCipherUnsigned,
         {File{kEncrypt, "*.*", kLetter}, Ids{IdDialogMode::TargetOnly, "Bob", "1234ABCD", "", ""},
          File{"Encrypted File Output Location:", kOut, kOut},
          Confirm{"PGP -ea " + kLetter + " 0x1234ABCD -o " + kOut}},
         "PGP -ea " + kLetter + " 0x1234ABCD -o " + kOut, std::nullopt, letters("a", "", "")},
        {"Unsigned without recipient", kCipherUnsigned,
         {File{kEncrypt, "*.*", kLetter}, Ids{IdDialogMode::TargetOnly, " ", "", "", ""}, kNoUserId}, std::nullopt,
         "PGP -e " + kLetter + " "},
        {"Unsigned cancelled at the confirmation keeps the edited text", kCipherUnsigned,
         {File{kEncrypt, "*.*", kLetter}, Ids{IdDialogMode::TargetOnly, "", "1234ABCD", "", ""},
          File{"Encrypted File Output Location:", kOut, kOut},
          Confirm{"PGP -e " + kLetter + " 0x1234ABCD -o " + kOut, IDCANCEL, "PGP -e edited"}},
         std::nullopt, "PGP -e edited"},
        {"Unsigned refuses a recipient that reads as an option", kCipherUnsigned,
         {File{kEncrypt, "*.*", kLetter}, Ids{IdDialogMode::TargetOnly, "-o", "", "", ""},
          Ask{"The User ID \"-o\" begins with \"-\": PGP would take it for an option, not for a key.  Choose the key "
              "by another ID, or correct this one in the ID list.",
              "Unusable ID!", MB_ICONEXCLAMATION, IDOK}},
         std::nullopt, "PGP -e " + kLetter + " "},

        // Conventional
        {"Conventional: two blanks before -o", kCipherConventional,
         {File{kEncrypt, "*.*", kLetter}, File{"Encrypted File Output Location:", kOut, kOut},
          Confirm{"PGP -c " + kLetter + "  -o " + kOut + " +armor_version=2.3a"}},
         "PGP -c " + kLetter + "  -o " + kOut + " +armor_version=2.3a", std::nullopt,
         versions("+version_byte=2", "+armor_version=2.3a")},
        {"Conventional with a line of 128 after confirmation", kCipherConventional,
         {File{kEncrypt, "*.*", kLetter}, File{"Encrypted File Output Location:", kOut, kOut},
          Confirm{"PGP -c " + kLetter + "  -o " + kOut, IDOK, std::string(128, 'c')},
          Ask{kTooLong, "Command Is Too Long!", MB_YESNO | MB_ICONEXCLAMATION, IDNO}},
         std::nullopt, std::string(128, 'c')},

        // Sign Only
        {"Sign Only: two blanks before -u", kCipherSignOnly,
         {File{kEncrypt, "*.*", kLetter}, Ids{IdDialogMode::OwnOnly, "", "", "Jane Roe", ""},
          File{"Signed File Output Location:", kOut, kOut},
          Confirm{"PGP -s " + kLetter + "  -u \"Jane Roe\" -o " + kOut}},
         "PGP -s " + kLetter + "  -u \"Jane Roe\" -o " + kOut},
        {"Sign Only without own IDs is an error", kCipherSignOnly,
         {File{kEncrypt, "*.*", kLetter}, Ids{IdDialogMode::OwnOnly, "", "", "", ""}, kNoOwnId}, std::nullopt,
         "PGP -s " + kLetter + " "},
        {"Sign Only prefers the own Key ID", kCipherSignOnly,
         {File{kEncrypt, "*.*", kLetter}, Ids{IdDialogMode::OwnOnly, "", "", "Jane Roe", "89ABCDEF"},
          File{"Signed File Output Location:", kOut, kOut}, Confirm{"PGP -s " + kLetter + "  -u 0x89ABCDEF -o " + kOut}},
         "PGP -s " + kLetter + "  -u 0x89ABCDEF -o " + kOut},
        {"Sign Only cancelled User ID dialog leaves the buffer", kCipherSignOnly,
         {File{kEncrypt, "*.*", kLetter}, Ids{IdDialogMode::OwnOnly, "", "", "", "", false}}, std::nullopt},

        // Decrypt
        {"Decrypt: no cluster, no suffix", kCipherDecrypt,
         {File{"Select File To Decrypt", "*.*", "/home/jo/mail/letter.pgp"},
          File{"Decrypt Output File As:", kOut, "/home/jo/mail/letter.txt"},
          Confirm{"PGP /home/jo/mail/letter.pgp -o /home/jo/mail/letter.txt"}},
         "PGP /home/jo/mail/letter.pgp -o /home/jo/mail/letter.txt", std::nullopt,
         [](OperationBench& b) {
             // These letters make a Signed line read -esawt. Decrypt's expected line has no switch
             // at all, so the row fails if the cluster ever leaks into it.
             letters("a", "w", "t")(b);
             // Signed would append both of these values, Decrypt neither. The two helpers are
             // called from one lambda because a row takes a single setup function; they write
             // different settings, so their order is free.
             versions("+version_byte=3", "+armor_version=2.6ui")(b);
         }},
        {"Decrypt runs a long line without the question", kCipherDecrypt,
         {File{"Select File To Decrypt", "*.*", "/in.pgp"}, File{"Decrypt Output File As:", "/in", "/out"},
          Confirm{"PGP /in.pgp -o /out", IDOK, "PGP /in.pgp -o /" + std::string(140, 'o')}},
         "PGP /in.pgp -o /" + std::string(140, 'o')},
        {"Decrypt into its own input file is refused", kCipherDecrypt,
         {File{"Select File To Decrypt", "*.*", "/home/jo/mail/letter.asc"},
          File{"Decrypt Output File As:", kOut, "/home/jo/mail/letter.asc"},
          Ask{"The output file is the file to decrypt.  Choose another name for the decrypted file.", "Error Message",
              MB_ICONEXCLAMATION, IDOK}},
         std::nullopt, "PGP /home/jo/mail/letter.asc"},
        {"Decrypt cancelled at the output", kCipherDecrypt,
         {File{"Select File To Decrypt", "*.*", "/in.pgp"}, File{"Decrypt Output File As:", "/in", {}}},
         std::nullopt, "PGP /in.pgp"},
        {"the output question starts in the input's directory", kCipherConventional,
         {File{kEncrypt, "*.*", "/data/reports/document1.txt"},
          File{"Encrypted File Output Location:", "/data/reports/document1", "/data/reports/document1"},
          Confirm{"PGP -c /data/reports/document1.txt  -o /data/reports/document1"}},
         "PGP -c /data/reports/document1.txt  -o /data/reports/document1"},
        {"a dot-file keeps its whole name as the proposal", kCipherConventional,
         {File{kEncrypt, "*.*", "/home/jo/.notes.txt"},
          File{"Encrypted File Output Location:", "/home/jo/.notes.txt", "/home/jo/notes"},
          Confirm{"PGP -c /home/jo/.notes.txt  -o /home/jo/notes"}},
         "PGP -c /home/jo/.notes.txt  -o /home/jo/notes"},
    };
}

// Empty fixture that ties the parameter type to the suite name, which TEST_P and the instantiation
// must share. The state of a run lives in the test body.
class CipherManagerOperation : public testing::TestWithParam<OperationCase> {};

// The row carries both the script and the expected outcome, so a new branch needs a new table
// entry and no change here.
TEST_P(CipherManagerOperation, AsksInOrderAndRunsTheLine)
{
    // Declared before the dialog, which is built on bench.context: locals are destroyed in reverse
    // order, so the bench outlasts the dialog.
    OperationBench bench;
    CipherManagerDialog dialog({}, bench.context);
    RunOperationCase(bench, dialog, GetParam());
}

// GoogleTest wants unique names made of letters, digits and underscores. Row titles contain blanks
// and colons and could not serve as they are, so CaseName supplies the name.
INSTANTIATE_TEST_SUITE_P(Table, CipherManagerOperation, testing::ValuesIn(cipherManagerCases()), CaseName);

// Two hard links to one file have different paths, and neither resolves to the other, so comparing
// path text or following symbolic links cannot show that they match. Only the identity of the
// files can. Without the refusal, the output would go into the very message being decrypted.
TEST(CipherManagerDecrypt, AnotherNameForTheInputFileIsTheInputFile)
{
    // Both names lie in this directory, which keeps them on one file system, as link() requires.
    TempDir dir;
    const std::string input = dir.file("letter.asc");
    // The file has to exist before link() can give it a second name. A header line is enough
    // content, since the flow must stop before anything reads the message.
    WriteFile(input, "-----BEGIN PGP MESSAGE-----\n");
    const std::string sameByLink = dir.file("same.asc");
    // Fatal on failure: without the link, the chosen output would be an unused name and the
    // refusal expected below would not be due.
    ASSERT_EQ(::link(input.c_str(), sameByLink.c_str()), 0);
    OperationBench bench;
    // No confirmation is scripted after the refusal, since the flow has to end there. The proposal
    // is the input without .asc, so the clashing name comes from the answer alone.
    bench.expect({File{"Select File To Decrypt", "*.*", input},
                  File{"Decrypt Output File As:", dir.file("letter"), sameByLink},
                  Ask{"The output file is the file to decrypt.  Choose another name for the decrypted file.",
                      "Error Message", MB_ICONEXCLAMATION, IDOK}});
    CipherManagerDialog dialog({}, bench.context);
    FakeDialogHost host(dialog);
    // The script must be in place before this press, which sets off the whole flow.
    host.press(kCipherDecrypt);
    // Showing the message is not enough: no line may reach the runner either.
    EXPECT_TRUE(bench.runner.lines.empty());
}

} // namespace
} // namespace vortalis::test
