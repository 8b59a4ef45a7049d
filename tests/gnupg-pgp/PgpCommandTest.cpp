/*
 * Checks how command line words and configuration text become the values the program works from.
 * One group of tests hands word lists to ParseCommandLine and compares the command it returns, or
 * requires an error in its place. The other applies configuration text and plus options to an
 * Options value and compares its fields and the warnings collected. Plus options link the two: the
 * parser splits them into name and value, and ApplyPlusOptions gives them their meaning.
 */
#include "gnupg-pgp/Options.h"
#include "gnupg-pgp/PgpCommand.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace vortalis::pgpcli {
namespace {

using Words = std::vector<std::string>;

// One command line and what must come of it. The signer and the output name are not compared here;
// they have a test of their own.
struct ActionCase {
    Words words;
    Action action;
    bool armor, text, wipe;
    Words operands;
};

TEST(PgpCommand, ReadsTheLinesTheShellBuilds)
{
    // Letters may be joined or apart: "-esat" and "-e -a -t" both add up, and a line without any
    // command letter means decryption. After "-k" a letter's place decides its sense: the "a" of
    // "-ka" is the command to add, while in "-kxa" it asks for armor. Words following -u and -o,
    // and those with a plus, must not show up among the operands, so the first row's nine words
    // leave two.
    const ActionCase cases[] = {
        {{"-esat", "/p/in.txt", "Jane", "-u", "0x1A2B3C4D", "-o", "/p/out", "+version_byte=3",
          "+armor_version=2.6ui"},
         Action::SignEncrypt, true, true, false, {"/p/in.txt", "Jane"}},
        {{"-ew", "/p/in.txt", "0x1A2B3C4D", "-o", "/p/out"}, Action::Encrypt, false, false, true,
         {"/p/in.txt", "0x1A2B3C4D"}},
        {{"-c", "/p/in.txt", "-o", "/p/out"}, Action::Conventional, false, false, false, {"/p/in.txt"}},
        {{"-sta", "/p/in.txt", "-u", "Jane Roe", "-o", "/p/out"}, Action::Sign, true, true, false, {"/p/in.txt"}},
        {{"/p/in.pgp", "-o", "/p/out.txt"}, Action::Decrypt, false, false, false, {"/p/in.pgp"}},
        {{"-kv", "/p/ring.pgp"}, Action::KeyView, false, false, false, {"/p/ring.pgp"}},
        {{"-kvv", "0x1A2B3C4D"}, Action::KeyViewSignatures, false, false, false, {"0x1A2B3C4D"}},
        {{"-kvc"}, Action::KeyViewFingerprints, false, false, false, {}},
        {{"-kc", "Jane"}, Action::KeyCheck, false, false, false, {"Jane"}},
        {{"-ka", "/p/k.asc", "/p/ring.pgp", "Jane", "Roe"}, Action::KeyAdd, false, false, false,
         {"/p/k.asc", "/p/ring.pgp", "Jane", "Roe"}},
        {{"-kxa", "0x1A2B3C4D", "/p/key"}, Action::KeyExtract, true, false, false, {"0x1A2B3C4D", "/p/key"}},
        {{"-kr", "Jane"}, Action::KeyRemove, false, false, false, {"Jane"}},
        {{"-krs", "Jane"}, Action::KeyRemoveSignatures, false, false, false, {"Jane"}},
        {{"-ks", "Bob", "-u", "0x1A2B3C4D"}, Action::KeySign, false, false, false, {"Bob"}},
        {{"-ke", "Jane"}, Action::KeyEdit, false, false, false, {"Jane"}},
        {{"-kd", "0x1A2B3C4D"}, Action::KeyDisableOrRevoke, false, false, false, {"0x1A2B3C4D"}},
        {{"-kg"}, Action::KeyGenerate, false, false, false, {}},
        {{"-h"}, Action::Help, false, false, false, {}},
        {{"-e", "-a", "-t", "in", "Bob"}, Action::Encrypt, true, true, false, {"in", "Bob"}},
    };
    for (const ActionCase& c : cases) {
        SCOPED_TRACE(c.words.front());
        const ParseResult result = ParseCommandLine(c.words);
        // Stops the test here when there is no command, as the lines below reach into it.
        ASSERT_TRUE(result.command) << result.error;
        EXPECT_EQ(result.command->action, c.action);
        EXPECT_EQ(result.command->armor, c.armor);
        EXPECT_EQ(result.command->textMode, c.text);
        EXPECT_EQ(result.command->wipe, c.wipe);
        EXPECT_EQ(result.command->operands, c.operands);
    }
}

TEST(PgpCommand, TakesOutputSignerAndPlusOptions)
{
    // The words after -u and -o are taken as values even though they begin with a dash.
    const ParseResult result = ParseCommandLine(
        {"-es", "in", "Bob", "-u", "-me-", "-o", "-out-", "+Armor=on", "+batchmode", "+version_byte=3"});
    ASSERT_TRUE(result.command);
    EXPECT_EQ(result.command->signer, "-me-");
    EXPECT_EQ(result.command->outputName, "-out-");
    // The size is asserted before the entries are indexed. Names come back in lower case
    // ("+Armor=on" gives "armor"), and an option without "=" is kept with an empty value.
    ASSERT_EQ(result.command->plusOptions.size(), 3u);
    EXPECT_EQ(result.command->plusOptions[0].name, "armor");
    EXPECT_EQ(result.command->plusOptions[0].value, "on");
    EXPECT_EQ(result.command->plusOptions[1].name, "batchmode");
    EXPECT_EQ(result.command->plusOptions[1].value, "");
    EXPECT_EQ(result.command->plusOptions[2].value, "3");
}

TEST(PgpCommand, ValuesStartingWithADashStayValues)
{
    // After the first operand an unknown dash word is a User ID; "--" makes everything after it a value.
    ParseResult result = ParseCommandLine({"-e", "in.txt", "-jane-", "-o", "out"});
    ASSERT_TRUE(result.command) << result.error;
    // The -o after the dash word is still read as an option, so "out" is not a third operand.
    EXPECT_EQ(result.command->operands, (Words{"in.txt", "-jane-"}));

    result = ParseCommandLine({"-e", "--", "-sat", "-o"});
    ASSERT_TRUE(result.command) << result.error;
    // Had "-sat" been read as letters, the action would be SignEncrypt with armor on, and the
    // final -o would be refused for lack of a value.
    EXPECT_EQ(result.command->action, Action::Encrypt);
    EXPECT_FALSE(result.command->armor);
    EXPECT_FALSE(result.command->outputName);
    EXPECT_EQ(result.command->operands, (Words{"-sat", "-o"}));
}

TEST(PgpCommand, RefusesWhatItDoesNotUnderstand)
{
    // Several rows are one step away from a line accepted elsewhere: "-kv" is good but "-kve" is
    // not, and "-sb" is good but neither "-b" nor "-seb" is.
    const Words refused[] = {
        {"-q", "file"},          // unknown letter before any operand
        {"-ex", "file", "Bob"},  // unknown letter joined to known ones
        {"-kz"},                 // unknown key command
        {"-kv", "-kr"},          // two key commands
        {"-kve"},                // a key command with a file command letter
        {"-ce", "file", "Bob"},  // conventional and public-key encryption
        {"-e", "file", "Bob", "-o"},  // -o without its value
        {"-e", "file", "Bob", "-u"},
        {"-b", "file"},               // a detached signature without -s
        {"-seb", "file", "Bob"},      // ... that would be encrypted too
        {"-fm"},                      // filter mode has no screen to page
    };
    for (const Words& words : refused) {
        // A refusal has two sides: no command to act on, and a text that says why.
        const ParseResult result = ParseCommandLine(words);
        EXPECT_FALSE(result.command) << words.front();
        EXPECT_FALSE(result.error.empty());
    }
}

TEST(PgpCommand, ReadsTheLessCommonLetters)
{
    // In filter mode no input file is named, so the one operand of "-feast" is the recipient. The
    // value of -z may be the next word or the rest of its own: in "-zsecret" the letters after z
    // are not commands, and the action comes from the -c that follows.
    const struct {
        Words words;
        Action action;
        bool detached, filter, more, keepName, passphraseOnLine;
        Words operands;
    } cases[] = {
        {{"-sb", "letter.txt", "-u", "Alice Able"}, Action::Sign, true, false, false, false, false, {"letter.txt"}},
        {{"-sab", "letter.txt"}, Action::Sign, true, false, false, false, false, {"letter.txt"}},
        {{"-feast", "Bob Baker"}, Action::SignEncrypt, false, true, false, false, false, {"Bob Baker"}},
        {{"-f"}, Action::Decrypt, false, true, false, false, false, {}},
        {{"-m", "letter.pgp"}, Action::Decrypt, false, false, true, false, false, {"letter.pgp"}},
        {{"-sem", "letter.txt", "Bob"}, Action::SignEncrypt, false, false, true, false, false, {"letter.txt", "Bob"}},
        {{"-p", "letter.pgp"}, Action::Decrypt, false, false, false, true, false, {"letter.pgp"}},
        {{"-km"}, Action::KeyMaintenance, false, false, false, false, false, {}},
        // The pass phrase after -z is dropped, never taken for an operand.
        {{"-z", "open sesame", "letter.pgp"}, Action::Decrypt, false, false, false, false, true, {"letter.pgp"}},
        {{"-zsecret", "-c", "f"}, Action::Conventional, false, false, false, false, true, {"f"}},
    };
    for (const auto& c : cases) {
        const ParseResult result = ParseCommandLine(c.words);
        ASSERT_TRUE(result.command) << c.words.front() << ": " << result.error;
        EXPECT_EQ(result.command->action, c.action) << c.words.front();
        EXPECT_EQ(result.command->detached, c.detached) << c.words.front();
        EXPECT_EQ(result.command->filter, c.filter) << c.words.front();
        EXPECT_EQ(result.command->more, c.more) << c.words.front();
        EXPECT_EQ(result.command->keepName, c.keepName) << c.words.front();
        EXPECT_EQ(result.command->passphraseOnLine, c.passphraseOnLine) << c.words.front();
        EXPECT_EQ(result.command->operands, c.operands) << c.words.front();
    }
}

TEST(PgpOptions, ConfigFileSetsWhatGnuPgCanUse)
{
    Options options;
    std::vector<std::string> warnings;
    // The text mixes the forms a line may take: names in either case, "on" or 1 for a switch,
    // blanks around "=" or none, a quoted value, a comment after the value, and "\r\n" line ends.
    ApplyConfigText(options,
                    "# PGP settings\r\n"
                    "Armor = on          # ASCII armor\r\n"
                    "TEXTMODE=1\r\n"
                    "Verbose = 2        # 0 quiet, 1 normal, 2 detailed\r\n"
                    "MyName = \"Jane Roe\"\r\n"
                    "pubring = /p/ring.pgp\r\n"
                    "KeepBinary = off    # kept for PGP 2.x\r\n"
                    "showpass = on\r\n"
                    "tmp = /tmp\r\n"
                    "Frobnicate = yes\r\n"
                    "verbose = loud\r\n",
                    warnings);
    EXPECT_TRUE(options.armor);
    EXPECT_TRUE(options.textMode);
    // The later line "verbose = loud" is warned about and leaves the 2 set before it unchanged.
    EXPECT_EQ(options.verbose, 2);
    EXPECT_EQ(options.myName, "Jane Roe");
    EXPECT_EQ(options.pubRing, "/p/ring.pgp");
    // Just two lines earn a warning, in the order of the text: the unknown name and the unusable
    // value. KeepBinary, showpass and tmp are accepted without one.
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find("Frobnicate"), std::string::npos);
    EXPECT_NE(warnings[1].find("loud"), std::string::npos);
}

TEST(PgpOptions, TheReadyHomesConfigFileIsReadAsWrittenAndInLowerCase)
{
    // The shell writes every line of CONFIG.TXT back in lower case.
    std::vector<std::string> warnings;
    const Options asShipped = ReadConfigFile(test::SourceDir() + "/resources/home/PGP", warnings);
    // The streamed front() is evaluated only when the check fails, that is, when there is a first
    // warning to show.
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    EXPECT_EQ(asShipped.verbose, 1);
    EXPECT_FALSE(asShipped.armor);

    // Read as binary to keep the line ends as they are in the file. Should it not open, the text
    // is empty and the search for "verbose = 1" below fails the test.
    std::ifstream file(test::SourceDir() + "/resources/home/PGP/CONFIG.TXT", std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The cast is needed because tolower is undefined for negative char values other than EOF.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::size_t verbose = text.find("verbose = 1");
    ASSERT_NE(verbose, std::string::npos);
    // Replaces the 11 characters of "verbose = 1" by a form without blanks around "=" but with
    // some after the value; these must not spoil the 0.
    text.replace(verbose, 11, "verbose=0      ");
    Options edited;
    ApplyConfigText(edited, text, warnings);
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    EXPECT_EQ(edited.verbose, 0);
}

TEST(PgpOptions, PlusOptionsOverrideTheConfigFile)
{
    // Armor starts out on, as a configuration file might have left it, so that "off" has something
    // to override.
    Options options;
    options.armor = true;
    std::vector<std::string> warnings;
    // An empty value, as a bare "+force" gives, turns the switch on. The version_byte and
    // armor_version options that the shell adds must pass without a warning.
    ApplyPlusOptions(options,
                     {{"armor", "off"}, {"verbose", "0"}, {"force", ""}, {"version_byte", "3"},
                      {"armor_version", "2.6ui"}, {"myname", "0x1A2B3C4D"}},
                     warnings);
    EXPECT_FALSE(options.armor);
    EXPECT_EQ(options.verbose, 0);
    EXPECT_TRUE(options.force);
    EXPECT_EQ(options.myName, "0x1A2B3C4D");
    EXPECT_TRUE(warnings.empty());
}

} // namespace
} // namespace vortalis::pgpcli
