// The hostile pieces of the security work, typed as IDs into each operation's
// real flow: every one reaches the line as one word, unchanged, with no
// operator beside it, or is refused by name and nothing runs.

#include "operations/CipherManagerDialog.h"
#include "operations/IdPieces.h"
#include "operations/KeyManagerDialog.h"
#include "pgp/CommandWords.h"
#include "pgp/Composition.h"
#include "resources/templates/ENCRYPTION.h"
#include "resources/templates/Keymanagement.h"
#include "tests/operations/OperationQuestions.h"

#include <gtest/gtest.h>

#include <functional>

namespace vortalis::test {
namespace {

// Types each hostile string as a User ID into each listed flow of the two managers and checks the
// command line that comes out. A Flow holds the button and its scripted questions, split where the
// ID is entered, because what follows depends on whether the ID is accepted. cases() crosses flows
// with strings, and the test plays one pair on a new bench. It gets the verdict from UserIdPiece
// first, then expects either the refusal message and no run, or the remaining questions and a line
// that splits into words with the ID among them exactly once.
struct Flow {
    const char* name;
    bool keyManager;
    int button;
    // The questions up to the User ID dialog (which gets the hostile ID), and after it.
    std::function<std::vector<Question>(const std::string& hostile)> before;
    // Scripted only for an accepted ID. A refused one ends the flow at its message, and these
    // questions would be left over.
    std::vector<Question> after;
    bool hostileIsOwnAfterRing = false;  // -ka: the own User ID written after a chosen ring
};

// The Key ID stays empty so that the User ID is what goes into the line.
Ids target(const std::string& userId)
{
    return {IdDialogMode::TargetOnly, userId, "", "", ""};
}

// The Cipher Manager flows expect /d/in as the proposed output, which is this path less its
// extension.
const std::string kIn = "/d/in.txt";

// Flows that take two IDs, ks and Signed, are listed twice: the hostile text stands once as
// recipient and once as signer, with a plain Key ID in the other place.
std::vector<Flow> flows()
{
    const Ask noRing = RingQuestion(kSourceRing, IDNO);
    return {
        {"kx", true, kKeyExtract, [](const std::string& h) { return std::vector<Question>{target(h)}; },
         {File{"Select Key File To Receive Extracted Key", "*.*", "/d/key"}, RingQuestion(kKxRing, IDNO)}},
        {"kv", true, kKeyView,
         [](const std::string& h) {
             // No to the first question and Yes to the second is the pair of answers that leads to
             // the User ID dialog here.
             return std::vector<Question>{Ask{kKvAll, "View All Or Selected Key Signatures", kYesNoCancelQuestion, IDNO},
                                          Ask{kKvUser, "View All Or Selected Keys", kYesNoCancelQuestion, IDYES},
                                          target(h)};
         },
         {RingQuestion(kKvRing, IDNO)}},
        {"kvc", true, kKeyFingerprints,
         [](const std::string& h) {
             return std::vector<Question>{
                 Ask{kKvcUser, "View All Or Selected Key Fingerprints", kYesNoCancelQuestion, IDYES}, target(h)};
         },
         {RingQuestion(kKvcRing, IDNO)}},
        {"kc", true, kKeyCheckSignatures,
         [](const std::string& h) {
             return std::vector<Question>{Ask{kKcUser, "View All Or Selected Key Signatures", kYesNoCancelQuestion, IDYES},
                                          target(h)};
         },
         {RingQuestion(kSourceRing, IDNO)}},
        {"ke", true, kKeyEdit, [](const std::string& h) { return std::vector<Question>{target(h)}; }, {noRing}},
        {"kr", true, kKeyRemove, [](const std::string& h) { return std::vector<Question>{target(h)}; }, {noRing}},
        {"krs", true, kKeyRemoveSignatures, [](const std::string& h) { return std::vector<Question>{target(h)}; },
         {noRing}},
        {"ks target", true, kKeySign,
         [](const std::string& h) {
             return std::vector<Question>{Ids{IdDialogMode::AllFields, h, "", "", "89ABCDEF"}};
         },
         {RingQuestion(kKsRing, IDNO)}},
        {"ks signer", true, kKeySign,
         [](const std::string& h) {
             return std::vector<Question>{Ids{IdDialogMode::AllFields, "", "1234ABCD", h, ""}};
         },
         {RingQuestion(kKsRing, IDNO)}},
        {"kd own", true, kKeyRevokeOwn,
         [](const std::string& h) { return std::vector<Question>{Ids{IdDialogMode::OwnOnly, "", "", h, ""}}; }, {}},
        {"kd another", true, kKeyRevokeAnother, [](const std::string& h) { return std::vector<Question>{target(h)}; },
         {}},
        {"ka own after the ring", true, kKeyAdd,
         [](const std::string&) {
             // The argument goes unused because this flow opens no ID dialog. The test stores the
             // text in bench.ids.ownUserId instead, and choosing a ring brings it into the line.
             return std::vector<Question>{File{"Select Key File To Add", "*.*", "/d/keys.asc"},
                                          RingQuestion(kKaRing, IDYES, 0),
                                          File{"Select Keyring File To Add Keys Into", "*.pgp", "/d/ring.pgp"}};
         },
         {}, true},
        {"Signed recipient", false, kCipherSigned,
         [](const std::string& h) {
             return std::vector<Question>{File{kEncrypt, "*.*", kIn}, Ids{IdDialogMode::AllFields, h, "", "", "89ABCDEF"}};
         },
         {File{"Encrypted File Output Destination:", "/d/in", "/d/out"}}},
        {"Signed signer", false, kCipherSigned,
         [](const std::string& h) {
             return std::vector<Question>{File{kEncrypt, "*.*", kIn}, Ids{IdDialogMode::AllFields, "", "1234ABCD", h, ""}};
         },
         {File{"Encrypted File Output Destination:", "/d/in", "/d/out"}}},
        {"Unsigned", false, kCipherUnsigned,
         [](const std::string& h) { return std::vector<Question>{File{kEncrypt, "*.*", kIn}, target(h)}; },
         {File{"Encrypted File Output Location:", "/d/in", "/d/out"}}},
        {"Sign Only", false, kCipherSignOnly,
         [](const std::string& h) {
             return std::vector<Question>{File{kEncrypt, "*.*", kIn}, Ids{IdDialogMode::OwnOnly, "", "", h, ""}};
         },
         {File{"Signed File Output Location:", "/d/in", "/d/out"}}},
    };
}

// Mixes quotes, shell operators, substitutions, redirections, a line break, a control character,
// option look-alikes and outer blanks. The two backslash runs differ in parity: eight form four
// pairs and leave the quote bare, nine leave one over to escape it, so quoting that copes with one
// can still fail on the other.
const std::vector<std::string> kHostile = {
    "say \"hi\" there",  "$(touch pwned)",   "`touch pwned`",       "x; touch pwned",  "x && touch pwned",
    "%PATH%",            "x | touch pwned",  "x > pwned",           "x >> pwned",      "< /etc/passwd",
    "a -rf",             "a\r\nb",           "back\\",              "a\\\"b",          "\\\"; touch pwned",
    std::string(9, '\\') + "\" | sh", std::string(8, '\\') + "\" | sh", "-kg",                 "+pubring=/etc/passwd", "0xDEADBEEF",
    "Zo\xc3\xab <zoe@example.org>",          "\x1a end",            "  padded  ",
};

// Holds its own copy of the Flow, since the vector returned by flows() is gone once cases() ends.
struct HostileCase {
    Flow flow;
    std::string hostile;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// HostileCase. Without it a failure would print the raw bytes of the struct.
void PrintTo(const HostileCase& c, std::ostream* out)
{
    *out << c.flow.name << " with [" << c.hostile << "]";
}

std::vector<HostileCase> cases()
{
    std::vector<HostileCase> all;
    // Flows vary slowest. With 23 strings per flow, index 25 is the second flow, kv, with the
    // third string.
    for (const Flow& flow : flows())
        for (const std::string& hostile : kHostile)
            all.push_back({flow, hostile});
    return all;
}

class HostileId : public testing::TestWithParam<HostileCase> {};

TEST_P(HostileId, IsOneWordOfTheLineOrRefused)
{
    const HostileCase& c = GetParam();
    OperationBench bench;
    const std::string typed = c.hostile.substr(0, 51);  // what the User ID field takes
    // Must be set before the button is pressed, because the flow takes this ID from the bench and
    // not from an answer.
    if (c.flow.hostileIsOwnAfterRing)
        bench.ids.ownUserId = typed;
    // The word to look for in the line. Outer blanks do not count, so "  padded  " has to arrive
    // as "padded".
    const std::string id = TrimmedId(typed);
    // The test keeps no list of refused strings: a change to the refusal rules moves a string to
    // the other branch with no edit here.
    const Piece piece = UserIdPiece(id);
    bench.expect(c.flow.before(typed));
    if (piece.refused()) {
        bench.expect({Ask{piece.refusal, kUnusableIdCaption, MB_ICONEXCLAMATION, IDOK}});
    } else {
        bench.expect(c.flow.after);
        // Accepts the confirmation without editing, so the line that runs is the line as composed.
        bench.platform.expectDialog("LMsgDlg", [](Dialog&, FakeDialogHost& host) { host.press(kOkButtonId); });
    }
    // A base pointer lets both managers share the steps below. It is declared after the bench and
    // so destroyed before it.
    std::unique_ptr<Dialog> dialog;
    if (c.flow.keyManager)
        dialog = std::make_unique<KeyManagerDialog>(WindowHandle{}, bench.context);
    else
        dialog = std::make_unique<CipherManagerDialog>(WindowHandle{}, bench.context);
    FakeDialogHost host(*dialog);
    host.press(c.flow.button);
    // Catches a flow that ends early and leaves scripted questions unasked.
    EXPECT_TRUE(bench.platform.allAnswered());

    if (piece.refused()) {
        EXPECT_TRUE(bench.runner.lines.empty()) << "a refused ID runs nothing";
        return;
    }
    // Fatal on failure, because front() on an empty vector is undefined.
    ASSERT_EQ(bench.runner.lines.size(), 1u);
    std::string line = bench.runner.lines.front();
    // The size test keeps size() - 7 from wrapping round. Only the tail is cut, so a pipe
    // elsewhere in the line stays in place for the checks.
    if (line.size() > 7 && line.compare(line.size() - 7, 7, " | more") == 0)
        line.resize(line.size() - 7);  // the views' own pipe
    int found = 0;
    for (const CommandWord& word : SplitCommandWords(line, Operators::Redirections)) {
        EXPECT_EQ(word.kind, WordKind::Text) << "an operator in [" << line << "]";
        // Adds 0 or 1 per word. Unquoted, "a -rf" would split in two and never match; requiring a
        // total of 1 also rules out an ID written twice.
        found += word.text == id;
    }
    EXPECT_EQ(found, 1) << "the ID as one word of [" << line << "]";
}

INSTANTIATE_TEST_SUITE_P(EveryFlow, HostileId, testing::ValuesIn(cases()),
                         [](const testing::TestParamInfo<HostileCase>& info) {
                             // A flow name repeats for each string, so the index makes the test
                             // name unique without putting hostile text into it.
                             return ParameterName(std::string(info.param.flow.name) + "_" + std::to_string(info.index));
                         });

} // namespace
} // namespace vortalis::test
