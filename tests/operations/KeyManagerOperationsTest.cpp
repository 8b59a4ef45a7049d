// Every Key Manager operation through its branches, from its button.

#include "operations/KeyManagerDialog.h"
#include "resources/templates/Keymanagement.h"
#include "tests/operations/OperationCase.h"
#include "tests/operations/OperationQuestions.h"
#include "ui/MessageStyle.h"

namespace vortalis::test {
namespace {

// The error box for an operation that needs another user's key and gets no usable ID, either
// because both texts are blank or because the Key ID is not hex and there is no User ID. Nothing
// runs after it, and the buffer keeps the bare switch, such as "PGP -kr ". The -kv row spells the
// same box out itself because it expects two beeps.
const Ask kNoUserId{"No User Id Entered!", "Error Message", MB_OK, IDOK};
// The error box when the user's own key is to be revoked and no own ID was given. Signing without
// an own ID gets kTakeNote instead, which can be answered with OK to go on with the first key on
// the ring; this box ends the operation.
const Ask kNoOwnId{"You failed to enter own your ID.", "Error Message", MB_ICONEXCLAMATION, IDOK};

// Shortens RingQuestion for the table. IDNO stays with the default rings, IDYES must be followed
// in the row by the File question for the ring, and IDCANCEL ends the operation. The -ka rows pass
// 0 beeps; the other operations take the default of one.
Ask ring(const char* question, int answer, int beeps = 1)
{
    return RingQuestion(question, answer, beeps);
}
// Builds the box expected when a User ID cannot go into a line as it is. Pass the ID already
// trimmed, as the box quotes it: the row that types " +pubring=/etc/passwd" with a leading blank
// expects refused("+pubring=/etc/passwd").
Ask refused(const std::string& userId)
{
    // Picks between the two reasons by the first character: "-kg" and "+pubring=..." are options,
    // while "0xDEADBEEF" falls to the Key ID wording. An empty string would fall there too, since
    // reading index 0 of it yields the null character.
    const bool option = userId[0] == '-' || userId[0] == '+';
    // The conditional needs its parentheses because + binds tighter than ?:. Its first text is
    // made a std::string before the character is added, since adding a char to a bare literal
    // would move the pointer instead of appending. For "-kg" the sentence reads: begins with "-":
    // PGP would take it for an option.
    return {"The User ID \"" + userId + "\" "
                + (option ? std::string("begins with \"") + userId[0]
                                + "\": PGP would take it for an option, not for a key."
                          : std::string("reads as a Key ID: PGP would take it for the key with that ID, not for this "
                                        "User ID."))
                + "  Choose the key by another ID, or correct this one in the ID list.",
            "Unusable ID!", MB_ICONEXCLAMATION, IDOK};
}
// An answer to the User ID dialog when it asks only for the other user's key. Passing false for ok
// stands for Cancel, and the texts then do not replace a target chosen earlier: in the -kx row
// that starts with "Bob" and cancels, the buffer still ends up as PGP -kx "Bob" with a blank after
// it.
Ids target(std::string userId, std::string keyId, bool ok = true)
{
    // The two empty texts are the own User ID and own Key ID. All four are strings, so a swapped
    // pair would still compile; the order is target User ID, target Key ID, own User ID, own Key
    // ID.
    return {IdDialogMode::TargetOnly, std::move(userId), std::move(keyId), "", "", ok};
}
// The box for a line that would have to be cut. It offers only OK and nothing runs afterwards,
// while the buffer is left with the cut text. It can come before the confirmation, when the
// composed line is already too long, or after it, when the edited text or the added " | more"
// makes it so.
const Ask kUncut{kUncuttable, "Command Is Too Long!", MB_OK | MB_ICONEXCLAMATION, IDOK};

// The ring picked in the File questions with the "*.pgp" filter. It has no blanks, and the
// expected lines carry it without quotes. In -ka and -kx lines something follows it: the own User
// ID, or a single blank when there is none.
const std::string kRing = "/home/jo/.pgp/friends.pgp";
// The key file that -ka reads from and -kx writes to. In a -kx line it stands after the key, in a
// -ka line directly after the switch.
const std::string kKeyFile = "/home/jo/keys/bob.asc";
// Two of these push the -kx line over its limit. The switch and opening quote take 9 characters,
// the 51 of the User ID make 60, quote and blank 62, the first path 141, a blank 142, the second
// path 221, blank and quote 223. Cutting at 255 leaves room for 32 characters of the own User ID,
// so the 56 written in the expected text are more than enough.
const std::string kLongPath = "/home/jo/" + std::string(70, 'p');  // 79 characters, all a file name may hold

// The rows follow the buttons, then the rules for IDs and line lengths. A hex Key ID wins over the
// User ID and gets a "0x" before it, replacing one already typed; a target User ID is put in
// quotes, whereas the own User ID after a ring is quoted when it holds a blank. The blanks in the
// expected lines are exact: -ke, -kr, -krs and -ks put two before a ring, and -kv and -kc do so
// when no user was chosen. A cancelled row shows how far the line had been composed.
std::vector<OperationCase> keyManagerCases()
{
    // A row gives name, button, questions in order, the line run, the buffer if different, then
    // hooks for before and after. A row with neither line nor buffer expects the buffer untouched.
    // Confirm takes the text shown, the answer and the edited text; the view operations add " |
    // more" only after it. That suffix has 7 characters: 8 + 113 confirmed make 121, then 128,
    // which brings the length question, while 8 + 243 make 251, then 258, cut to 255. Confirmed
    // text itself is cut at 254. The -kg row runs 148 characters without being asked.
    return {
        // -kg
        {"kg runs PGP -kg", kKeyGenerate, {Confirm{"PGP -kg"}}, "PGP -kg"},
        {"kg asks no length question", kKeyGenerate, {Confirm{"PGP -kg", IDOK, "PGP -kg " + std::string(140, 'x')}},
         "PGP -kg " + std::string(140, 'x')},
        {"kg cancelled keeps the edited text", kKeyGenerate, {Confirm{"PGP -kg", IDCANCEL, "PGP -kg -edited"}},
         std::nullopt, "PGP -kg -edited"},

        // -ka
        {"ka with the default rings", kKeyAdd,
         {File{"Select Key File To Add", "*.*", kKeyFile}, ring(kKaRing, IDNO, 0), Confirm{"PGP -ka " + kKeyFile}},
         "PGP -ka " + kKeyFile},
        {"ka into a ring ends with the own User ID", kKeyAdd,
         {File{"Select Key File To Add", "*.*", kKeyFile}, ring(kKaRing, IDYES, 0),
          File{"Select Keyring File To Add Keys Into", "*.pgp", kRing},
          Confirm{"PGP -ka " + kKeyFile + " " + kRing + " jane@example.org"}},
         "PGP -ka " + kKeyFile + " " + kRing + " jane@example.org", std::nullopt,
         [](OperationBench& b) { b.ids.ownUserId = "  jane@example.org "; }},
        {"ka into a ring without own User ID ends in a blank", kKeyAdd,
         {File{"Select Key File To Add", "*.*", kKeyFile}, ring(kKaRing, IDYES, 0),
          File{"Select Keyring File To Add Keys Into", "*.pgp", kRing},
          Confirm{"PGP -ka " + kKeyFile + " " + kRing + " "}},
         "PGP -ka " + kKeyFile + " " + kRing + " "},
        {"ka cancelled at the key file leaves the buffer", kKeyAdd, {File{"Select Key File To Add", "*.*", {}}},
         std::nullopt},
        {"ka cancelled at the ring question", kKeyAdd,
         {File{"Select Key File To Add", "*.*", kKeyFile}, ring(kKaRing, IDCANCEL, 0)}, std::nullopt,
         "PGP -ka " + kKeyFile},
        {"ka cancelled at the ring file", kKeyAdd,
         {File{"Select Key File To Add", "*.*", kKeyFile}, ring(kKaRing, IDYES, 0),
          File{"Select Keyring File To Add Keys Into", "*.pgp", {}}},
         std::nullopt, "PGP -ka " + kKeyFile + " "},

        // -kx
        {"kx prefers the Key ID", kKeyExtract,
         {target("Bob Smith", "1234ABCD"), File{"Select Key File To Receive Extracted Key", "*.*", kKeyFile},
          ring(kKxRing, IDNO), Confirm{"PGP -kx 0x1234ABCD " + kKeyFile}},
         "PGP -kx 0x1234ABCD " + kKeyFile},
        {"kx takes the quoted User ID without Key ID", kKeyExtract,
         {target("Bob Smith", ""), File{"Select Key File To Receive Extracted Key", "*.*", kKeyFile},
          ring(kKxRing, IDNO), Confirm{"PGP -kx \"Bob Smith\" " + kKeyFile}},
         "PGP -kx \"Bob Smith\" " + kKeyFile},
        {"kx from a ring, own User ID after it", kKeyExtract,
         {target("", "1234ABCD"), File{"Select Key File To Receive Extracted Key", "*.*", kKeyFile},
          ring(kKxRing, IDYES), File{"Select Keyring File For Key Extraction", "*.pgp", kRing},
          Confirm{"PGP -kx 0x1234ABCD " + kKeyFile + " " + kRing + " \"Jane Roe\""}},
         "PGP -kx 0x1234ABCD " + kKeyFile + " " + kRing + " \"Jane Roe\"", std::nullopt,
         [](OperationBench& b) { b.ids.ownUserId = "Jane Roe"; }},
        {"kx from a ring, no own User ID", kKeyExtract,
         {target("", "1234ABCD"), File{"Select Key File To Receive Extracted Key", "*.*", kKeyFile},
          ring(kKxRing, IDYES), File{"Select Keyring File For Key Extraction", "*.pgp", kRing},
          Confirm{"PGP -kx 0x1234ABCD " + kKeyFile + " " + kRing + " "}},
         "PGP -kx 0x1234ABCD " + kKeyFile + " " + kRing + " "},
        {"kx cancelled with no target still says so", kKeyExtract, {target("", "", false), kNoUserId}, std::nullopt,
         "PGP -kx "},
        {"kx cancelled with a target ends silently", kKeyExtract, {target("", "", false)}, std::nullopt,
         "PGP -kx \"Bob\" ", [](OperationBench& b) { b.ids.targetUserId = "Bob"; }},
        {"kx with empty target texts", kKeyExtract, {target("", ""), kNoUserId}, std::nullopt, "PGP -kx "},
        {"kx cancelled at the key file", kKeyExtract,
         {target("", "1234ABCD"), File{"Select Key File To Receive Extracted Key", "*.*", {}}}, std::nullopt,
         "PGP -kx 0x1234ABCD "},
        {"kx cancelled at the ring file after the key file", kKeyExtract,
         {target("", "1234ABCD"), File{"Select Key File To Receive Extracted Key", "*.*", kKeyFile},
          ring(kKxRing, IDYES), File{"Select Keyring File For Key Extraction", "*.pgp", {}}},
         std::nullopt, "PGP -kx 0x1234ABCD " + kKeyFile + " "},
        {"kx too long once composed is never run cut", kKeyExtract,
         {target(std::string(51, 'B'), ""), File{"Select Key File To Receive Extracted Key", "*.*", kLongPath},
          ring(kKxRing, IDYES), File{"Select Keyring File For Key Extraction", "*.pgp", kLongPath}, kUncut},
         std::nullopt,
         ("PGP -kx \"" + std::string(51, 'B') + "\" " + kLongPath + " " + kLongPath + " \"" + std::string(56, 'J'))
             .substr(0, 255),
         [](OperationBench& b) { b.ids.ownUserId = std::string(49, 'J') + " J"; }},

        // -kv
        {"kv No No No shows PGP -kv and runs it with more", kKeyView,
         {Ask{kKvAll, "View All Or Selected Key Signatures", kYesNoCancelQuestion, IDNO},
          Ask{kKvUser, "View All Or Selected Keys", kYesNoCancelQuestion, IDNO}, ring(kKvRing, IDNO),
          Confirm{"PGP -kv "}},
         "PGP -kv  | more"},
        {"kv Yes Yes with a Key ID", kKeyView,
         {Ask{kKvAll, "View All Or Selected Key Signatures", kYesNoCancelQuestion, IDYES},
          Ask{kKvUser, "View All Or Selected Keys", kYesNoCancelQuestion, IDYES}, target("Bob", "1234ABCD"),
          ring(kKvRing, IDNO), Confirm{"PGP -kvv 0x1234ABCD"}},
         "PGP -kvv 0x1234ABCD | more"},
        {"kv a user without Key ID", kKeyView,
         {Ask{kKvAll, "View All Or Selected Key Signatures", kYesNoCancelQuestion, IDYES},
          Ask{kKvUser, "View All Or Selected Keys", kYesNoCancelQuestion, IDYES}, target("Bob Smith", ""),
          ring(kKvRing, IDNO), Confirm{"PGP -kvv \"Bob Smith\""}},
         "PGP -kvv \"Bob Smith\" | more"},
        {"kv a user asked for but none given beeps twice", kKeyView,
         {Ask{kKvAll, "View All Or Selected Key Signatures", kYesNoCancelQuestion, IDNO},
          Ask{kKvUser, "View All Or Selected Keys", kYesNoCancelQuestion, IDYES}, target("", ""),
          Ask{"No User Id Entered!", "Error Message", MB_OK, IDOK, 2}},
         std::nullopt, "PGP -kv "},
        {"kv all keys of a ring: two blanks after the switch", kKeyView,
         {Ask{kKvAll, "View All Or Selected Key Signatures", kYesNoCancelQuestion, IDNO},
          Ask{kKvUser, "View All Or Selected Keys", kYesNoCancelQuestion, IDNO}, ring(kKvRing, IDYES),
          File{"Select Keyring File Containing Keys To View", "*.pgp", kRing}, Confirm{"PGP -kv  " + kRing}},
         "PGP -kv  " + kRing + " | more"},
        {"kv cancelled at once leaves the buffer and empties the target", kKeyView,
         {Ask{kKvAll, "View All Or Selected Key Signatures", kYesNoCancelQuestion, IDCANCEL}}, std::nullopt,
         std::nullopt, [](OperationBench& b) { b.ids.targetUserId = "Old"; },
         [](const OperationBench& b) { EXPECT_TRUE(b.ids.targetUserId.empty()); }},
        {"kv cancelled User ID dialog", kKeyView,
         {Ask{kKvAll, "View All Or Selected Key Signatures", kYesNoCancelQuestion, IDNO},
          Ask{kKvUser, "View All Or Selected Keys", kYesNoCancelQuestion, IDYES}, target("", "", false)},
         std::nullopt, "PGP -kv "},
        {"kv more brings a confirmed 121 characters to the length question", kKeyView,
         {Ask{kKvAll, "View All Or Selected Key Signatures", kYesNoCancelQuestion, IDNO},
          Ask{kKvUser, "View All Or Selected Keys", kYesNoCancelQuestion, IDNO}, ring(kKvRing, IDNO),
          Confirm{"PGP -kv ", IDOK, "PGP -kv " + std::string(113, 'k')},
          Ask{kTooLong, "Command Is Too Long!", MB_YESNO | MB_ICONEXCLAMATION, IDNO}},
         std::nullopt, "PGP -kv " + std::string(113, 'k') + " | more"},
        {"kv more that would be cut is not run", kKeyView,
         {Ask{kKvAll, "View All Or Selected Key Signatures", kYesNoCancelQuestion, IDNO},
          Ask{kKvUser, "View All Or Selected Keys", kYesNoCancelQuestion, IDNO}, ring(kKvRing, IDNO),
          Confirm{"PGP -kv ", IDOK, "PGP -kv " + std::string(243, 'k')}, kUncut},
         std::nullopt, ("PGP -kv " + std::string(243, 'k') + " | more").substr(0, 255)},

        // -kvc, -kc
        {"kvc all fingerprints", kKeyFingerprints,
         {Ask{kKvcUser, "View All Or Selected Key Fingerprints", kYesNoCancelQuestion, IDNO}, ring(kKvcRing, IDNO),
          Confirm{"PGP -kvc "}},
         "PGP -kvc  | more"},
        {"kvc one user's in a ring", kKeyFingerprints,
         {Ask{kKvcUser, "View All Or Selected Key Fingerprints", kYesNoCancelQuestion, IDYES},
          target("Bob", "1234abcd"), ring(kKvcRing, IDYES),
          File{"Select Keyring File To View Public Key Fingerprints", "*.pgp", kRing},
          Confirm{"PGP -kvc 0x1234abcd " + kRing}},
         "PGP -kvc 0x1234abcd " + kRing + " | more"},
        {"kvc cancelled at once empties the target too", kKeyFingerprints,
         {Ask{kKvcUser, "View All Or Selected Key Fingerprints", kYesNoCancelQuestion, IDCANCEL}}, std::nullopt,
         std::nullopt, [](OperationBench& b) { b.ids.targetUserId = "Old"; },
         [](const OperationBench& b) { EXPECT_TRUE(b.ids.targetUserId.empty()); }},
        {"kc a ring without user: two blanks", kKeyCheckSignatures,
         {Ask{kKcUser, "View All Or Selected Key Signatures", kYesNoCancelQuestion, IDNO}, ring(kSourceRing, IDYES),
          File{"Select Keyring File To View Public Key Signatures", "*.pgp", kRing}, Confirm{"PGP -kc  " + kRing}},
         "PGP -kc  " + kRing + " | more"},
        {"kc a user without IDs", kKeyCheckSignatures,
         {Ask{kKcUser, "View All Or Selected Key Signatures", kYesNoCancelQuestion, IDYES}, target("  ", " "),
          kNoUserId},
         std::nullopt, "PGP -kc "},
        {"kc cancelled User ID dialog leaves the buffer: the line starts after the user", kKeyCheckSignatures,
         {Ask{kKcUser, "View All Or Selected Key Signatures", kYesNoCancelQuestion, IDYES}, target("", "", false)},
         std::nullopt},
        {"kc cancelled at the ring file", kKeyCheckSignatures,
         {Ask{kKcUser, "View All Or Selected Key Signatures", kYesNoCancelQuestion, IDNO}, ring(kSourceRing, IDYES),
          File{"Select Keyring File To View Public Key Signatures", "*.pgp", {}}},
         std::nullopt, "PGP -kc  "},

        // -ke, -kr, -krs
        {"ke with a ring: two blanks before it", kKeyEdit,
         {target("Jane", "89ABCDEF"), ring(kSourceRing, IDYES),
          File{"Select Keyring File Containing Keys To Edit", "*.pgp", kRing}, Confirm{"PGP -ke 0x89ABCDEF  " + kRing}},
         "PGP -ke 0x89ABCDEF  " + kRing},
        {"ke cancelled User ID dialog", kKeyEdit, {target("", "", false)}, std::nullopt, "PGP -ke "},
        {"kr default rings", kKeyRemove,
         {target("Bob Smith", ""), ring(kSourceRing, IDNO), Confirm{"PGP -kr \"Bob Smith\""}}, "PGP -kr \"Bob Smith\""},
        {"kr with a ring", kKeyRemove,
         {target("", "1234ABCD"), ring(kSourceRing, IDYES),
          File{"Select Keyring File Containing Keys Or ID's To Remove", "*.pgp", kRing},
          Confirm{"PGP -kr 0x1234ABCD  " + kRing}},
         "PGP -kr 0x1234ABCD  " + kRing},
        {"krs with a ring", kKeyRemoveSignatures,
         {target("", "1234ABCD"), ring(kSourceRing, IDYES),
          File{"Select Keyring File Containing Signatures To Remove", "*.pgp", kRing},
          Confirm{"PGP -krs 0x1234ABCD  " + kRing}},
         "PGP -krs 0x1234ABCD  " + kRing},
        {"krs without target", kKeyRemoveSignatures, {target("", ""), kNoUserId}, std::nullopt, "PGP -krs "},
        {"krs cancelled at the ring question", kKeyRemoveSignatures,
         {target("", "1234ABCD"), ring(kSourceRing, IDCANCEL)}, std::nullopt, "PGP -krs 0x1234ABCD"},
        {"krs cancelled at the ring file", kKeyRemoveSignatures,
         {target("", "1234ABCD"), ring(kSourceRing, IDYES),
          File{"Select Keyring File Containing Signatures To Remove", "*.pgp", {}}},
         std::nullopt, "PGP -krs 0x1234ABCD "},

        // -ks
        {"ks with own Key ID", kKeySign,
         {Ids{IdDialogMode::AllFields, "Bob", "1234ABCD", "Jane", "89ABCDEF"}, ring(kKsRing, IDNO),
          Confirm{"PGP -ks 0x1234ABCD -u 0x89ABCDEF"}},
         "PGP -ks 0x1234ABCD -u 0x89ABCDEF"},
        {"ks with own User ID and a ring", kKeySign,
         {Ids{IdDialogMode::AllFields, "Bob", "1234ABCD", "Jane Roe", ""}, ring(kKsRing, IDYES),
          File{"Select Keyring File To Edit Keys", "*.pgp", kRing},
          Confirm{"PGP -ks 0x1234ABCD -u \"Jane Roe\"  " + kRing}},
         "PGP -ks 0x1234ABCD -u \"Jane Roe\"  " + kRing},
        {"ks without own IDs, Take Note OK", kKeySign,
         {Ids{IdDialogMode::AllFields, "Bob", "1234ABCD", "", ""},
          Ask{kTakeNote, "Take Note!", MB_OKCANCEL | MB_ICONQUESTION, IDOK}, ring(kKsRing, IDNO),
          Confirm{"PGP -ks 0x1234ABCD"}},
         "PGP -ks 0x1234ABCD"},
        {"ks without own IDs, Take Note Cancel", kKeySign,
         {Ids{IdDialogMode::AllFields, "Bob", "1234ABCD", "", ""},
          Ask{kTakeNote, "Take Note!", MB_OKCANCEL | MB_ICONQUESTION, IDCANCEL}},
         std::nullopt, "PGP -ks 0x1234ABCD"},
        {"ks cancelled User ID dialog", kKeySign, {Ids{IdDialogMode::AllFields, "", "", "", "", false}}, std::nullopt,
         "PGP -ks "},
        {"ks cancelled at the ring file", kKeySign,
         {Ids{IdDialogMode::AllFields, "Bob", "1234ABCD", "Jane", "89ABCDEF"}, ring(kKsRing, IDYES),
          File{"Select Keyring File To Edit Keys", "*.pgp", {}}},
         std::nullopt, "PGP -ks 0x1234ABCD -u 0x89ABCDEF "},

        // -kd
        {"kd own key: two blanks before it", kKeyRevokeOwn,
         {Ids{IdDialogMode::OwnOnly, "", "", "Jane Roe", ""}, Confirm{"PGP -kd  \"Jane Roe\""}},
         "PGP -kd  \"Jane Roe\""},
        {"kd own Key ID with a typed 0X drops it", kKeyRevokeOwn,
         {Ids{IdDialogMode::OwnOnly, "", "", "Jane Roe", "0X89ABCD"}, Confirm{"PGP -kd  0x89ABCD"}},
         "PGP -kd  0x89ABCD"},
        {"kd without own IDs is an error", kKeyRevokeOwn, {Ids{IdDialogMode::OwnOnly, "", "", "", ""}, kNoOwnId},
         std::nullopt, "PGP -kd "},
        {"kd own key, cancelled", kKeyRevokeOwn, {Ids{IdDialogMode::OwnOnly, "", "", "Jane", "", false}},
         std::nullopt, "PGP -kd "},
        {"kd another user's key", kKeyRevokeAnother, {target("Bob", "1234ABCD"), Confirm{"PGP -kd  0x1234ABCD"}},
         "PGP -kd  0x1234ABCD"},
        {"kd another user without IDs", kKeyRevokeAnother, {target("", ""), kNoUserId}, std::nullopt, "PGP -kd "},
        {"kd another user, cancelled", kKeyRevokeAnother, {target("", "", false)}, std::nullopt, "PGP -kd "},

        // What enters a line from the User ID dialog.
        {"IDs are trimmed", kKeyRemove, {target("  Bob Smith  ", "   "), ring(kSourceRing, IDNO),
                                         Confirm{"PGP -kr \"Bob Smith\""}},
         "PGP -kr \"Bob Smith\""},
        {"a Key ID that is not hex gives way to the User ID", kKeyRemove,
         {target("Bob", "bob"), ring(kSourceRing, IDNO), Confirm{"PGP -kr \"Bob\""}}, "PGP -kr \"Bob\""},
        {"a Key ID that is not hex and no User ID", kKeyRemove, {target("", "12 4"), kNoUserId}, std::nullopt,
         "PGP -kr "},
        {"a typed 0x before the Key ID is dropped", kKeyRemove,
         {target("", "0x1234"), ring(kSourceRing, IDNO), Confirm{"PGP -kr 0x1234"}}, "PGP -kr 0x1234"},
        {"a User ID beginning with a minus is refused", kKeyRemove, {target("-kg", ""), refused("-kg")}, std::nullopt,
         "PGP -kr "},
        {"a User ID beginning with a plus is refused", kKeyEdit,
         {target(" +pubring=/etc/passwd", ""), refused("+pubring=/etc/passwd")}, std::nullopt, "PGP -ke "},
        {"a User ID that reads as a Key ID is refused", kKeyRevokeAnother, {target("0xDEADBEEF", ""),
                                                                           refused("0xDEADBEEF")},
         std::nullopt, "PGP -kd "},
        {"a refused own User ID", kKeySign,
         {Ids{IdDialogMode::AllFields, "Bob", "1234ABCD", "-Jane", ""}, refused("-Jane")}, std::nullopt,
         "PGP -ks 0x1234ABCD"},
        {"a line of 128 after confirmation is asked about", kKeyRemove,
         {target("", "1234ABCD"), ring(kSourceRing, IDNO),
          Confirm{"PGP -kr 0x1234ABCD", IDOK, "PGP -kr " + std::string(120, 'r')},
          Ask{kTooLong, "Command Is Too Long!", MB_YESNO | MB_ICONEXCLAMATION, IDYES}},
         "PGP -kr " + std::string(120, 'r')},
        {"a confirmed line longer than 254 is not run cut", kKeyRemove,
         {target("", "1234ABCD"), ring(kSourceRing, IDNO),
          Confirm{"PGP -kr 0x1234ABCD", IDOK, "PGP -kr " + std::string(250, 'r')}, kUncut},
         std::nullopt, ("PGP -kr " + std::string(250, 'r')).substr(0, 254)},
    };
}

// Holds no state of its own: what a test needs is built in its body, so one row cannot leave IDs
// or buffer text to the next. When a row fails, GoogleTest prints it through the operator<< of
// OperationCase, which gives its name.
class KeyManagerOperation : public testing::TestWithParam<OperationCase> {};

// Runs once for each row. An operation that asks a new question, or asks in another order, needs
// its rows changed along with it, because each row lists the whole dialogue from the button press
// to the end.
TEST_P(KeyManagerOperation, AsksInOrderAndRunsTheLine)
{
    // Must be declared before the dialog, which is built over its context. Locals are destroyed in
    // reverse order, so the bench also outlives the dialog.
    OperationBench bench;
    // Takes the context of this same bench, so that the IDs set by a row's before hook are the
    // ones the operation works with. A context from elsewhere would separate the dialog from the
    // scripted answers.
    KeyManagerDialog dialog({}, bench.context);
    // Presses the row's button and does all the checking, so a new operation needs only rows here
    // and no new test body.
    RunOperationCase(bench, dialog, GetParam());
}

// GoogleTest needs test names that are unique and free of blanks and punctuation, so CaseName
// turns the row's name into one through ParameterName. Give each new row a name that stays
// distinct after that. ValuesIn copies the rows, so the temporary vector may go away.
INSTANTIATE_TEST_SUITE_P(Table, KeyManagerOperation, testing::ValuesIn(keyManagerCases()), CaseName);

} // namespace
} // namespace vortalis::test
