/*
 * Checks how the settings file is written and read back, using real files in a temporary tree and
 * a platform that expects scripted message boxes. The fixture sets up a home and a program
 * directory and fills the settings with defaults; tests then save, or write chosen lines and load
 * them, and compare fields through the kSettingsFileLines table. Lines are identified by their
 * position, counted from 1, so vectors of lines are indexed with the line number minus one.
 * Loading also looks for CONFIG.TXT in the PGP directory just read, so a test that changes that
 * directory must either supply the file or expect the message about it.
 */
#include "settings/PgpConfig.h"
#include "settings/SettingsDefaults.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsFileLines.h"
#include "tests/settings/SettingsTestFiles.h"
#include "tests/support/ScriptedPlatform.h"
#include "files/DosFile.h"
#include "ui/MessageStyle.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace vortalis {
namespace {

using test::DosLines;
using test::ReadFile;
using test::ScriptedPlatform;
using test::WriteFile;

constexpr const char* kCorrupted = "Your ID has become corrupted!";
// Every save and load ends with the CONFIG.TXT edit in the PGP directory;
// the defaults' one, $HOME/.pgp, holds this file.
const std::string kConfigText = "Verbose = 1 # Level Of Detail\r\n";
// The home folder as it is spelled in the golden file and in goldenLines(); withHome() swaps it
// for the test's own.
constexpr const char* kGoldenHome = "/home/user";

// The search resumes after the inserted text. The test's home itself ends in "/home/user", so
// searching again from the same place would find the replacement and loop forever.
std::string withHome(std::string text, const std::string& home)
{
    for (std::size_t at = text.find(kGoldenHome); at != std::string::npos;
         at = text.find(kGoldenHome, at + home.size()))
        text.replace(at, std::strlen(kGoldenHome), home);
    return text;
}

// The golden file, its home folder replaced by the test's.
std::string golden(const std::string& home)
{
    const std::string bytes = ReadFile(test::TestDataPath("settings/default.ini"));
    EXPECT_FALSE(bytes.empty()) << "the golden file tests/data/settings/default.ini is missing";
    return withHome(bytes, home);
}

std::vector<std::string> goldenLines(const std::string& home)
{
    std::vector<std::string> lines{"[CONFIGURATION]",
            "Versionbyte=+version_byte=2",
            "Armorversion=+armor_version=2.6",
            "Asciiarmor=a",
            "Wipe=",
            "TxtMode=",
            "Keepbinary=keepbinary=on",
            "Verbose=verbose=1",
            "Showpass=showpass=on",
            "DisplayMode=displaymode=win",
            "Windows path=/opt/vortalis/helpers",
            "PGP document path=/home/user/.pgp",
            "PGP executable path=/home/user/.pgp",
            "Your User ID=",
            "Your Key ID="};
    for (std::string& line : lines)
        line = withHome(line, home);
    return lines;
}

// Reads the field that belongs to a line, counted from 1, through the table's own accessor. This
// lets one loop compare every line without naming the fields.
std::string valueAt(std::size_t line, const Settings& settings, const IdSelection& selection)
{
    return std::string(kSettingsFileLines[line - 1].value(settings, selection));
}

class SettingsFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Detection must find nothing: an empty current directory and no PATH.
        m_work = m_tree.makeDir("work");
        // The scope is created here and not as a plain member because its directory exists only
        // from this point on.
        m_cwd = std::make_unique<test::CurrentDirectoryScope>(m_work);
        m_home = m_tree.makeDir("home/user");
        WriteFile(m_tree.makeDir("home/user/.pgp") + "/CONFIG.TXT", kConfigText);
        m_programDir = m_tree.makeDir("Program Dir");
        // Both values must be set before SetDefaults: the helper directory turns up as the
        // "Windows path" line and HOME as the start of the two PGP paths in the golden file.
        platform.environment["HOME"] = m_home;
        settings.helperDir = "/opt/vortalis/helpers";
        SetDefaults(settings, selection, platform);
    }

    std::string iniPath() const { return m_programDir + "/VORTALIS.INI"; }

    // For loads that must leave no file error pending. Message boxes go to the fixture's platform,
    // so a test expecting one scripts it there first; tests that want a separate script call
    // LoadSettingsFile themselves.
    void load(Settings& into, IdSelection& intoSelection)
    {
        LoadSettingsFile(m_programDir, into, intoSelection, platform, fileError);
        EXPECT_FALSE(fileError.pending());
    }

    // Replaces the whole settings file with these lines and loads it over the fixture's current
    // settings and selection.
    void loadLines(const std::vector<std::string>& lines)
    {
        WriteFile(iniPath(), DosLines(lines));
        load(settings, selection);
    }

    // The member hides the free function of the same name, so the call needs the namespace in
    // front.
    std::string golden() const { return vortalis::golden(m_home); }
    std::vector<std::string> goldenLines() const { return vortalis::goldenLines(m_home); }
    std::string configPath() const { return m_home + "/.pgp/CONFIG.TXT"; }

    // Declared before m_cwd and therefore destroyed after it: the current directory scope ends
    // while the temporary tree still exists.
    test::TempDir m_tree;
    std::string m_home;
    std::string m_work;
    std::unique_ptr<test::CurrentDirectoryScope> m_cwd;
    std::string m_programDir;
    ScriptedPlatform platform;
    FileErrorCode fileError;
    Settings settings;
    IdSelection selection;
};

TEST_F(SettingsFileTest, DefaultsAreWrittenAsTheGoldenFileAndReadBackWhole)
{
    SaveSettingsFile(m_programDir, settings, selection, platform, fileError);
    EXPECT_EQ(ReadFile(iniPath()), golden());
    // The exact set of names also shows that saving leaves no temporary or backup file behind.
    EXPECT_EQ(test::FileNames(m_programDir), std::set<std::string>{"VORTALIS.INI"});

    // An empty own User ID on a line that is there is no corruption: no message.
    Settings readBack;
    IdSelection readSelection;
    // Starts out filled, so that the empty User ID line has something to overwrite; an untouched
    // field would show up in the loop below.
    readSelection.ownUserId = "someone else";
    load(readBack, readSelection);
    for (std::size_t line = 2; line <= kSettingsFileLineCount; ++line)
        EXPECT_EQ(valueAt(line, readBack, readSelection), valueAt(line, settings, selection)) << "line " << line;
    EXPECT_TRUE(readBack.iniHeader.empty()) << "the header is never taken back";
    EXPECT_TRUE(platform.messages().empty());
}

// Gives the fields values unlike the defaults, so that a line left unread is noticed. Several sit
// at a limit: the Windows path has 56 characters, the User ID 50 + 6 = 56 and the Key ID 13, each
// exactly its field's capacity.
TEST_F(SettingsFileTest, EveryValueSurvivesTheRoundTrip)
{
    settings.armorLetter.clear();
    settings.wipeLetter = "w";
    settings.textModeLetter = "t";
    settings.versionByteArg = "+version_byte=3";
    settings.armorVersionArg = "+armor_version=2.6ui";
    settings.keepBinaryLine = "keepbinary=off";
    settings.verboseLine = "verbose=0";
    settings.showPassLine = "showpass=off";
    settings.displayModeLine = kDisplayModeFullScreen;
    settings.windowsDir = std::string(56, 'W');
    // Blanks and further "=" signs belong to the value, since only the first "=" on the line
    // separates.
    settings.docDir = "/Docs With Blanks/=odd=";
    // The name holds a byte above 0x7F, which must come back unchanged. The config file in it is
    // in lower case and still has to be found, as no message is expected.
    settings.pgpDir = m_tree.makeDir("p\xe9gp");
    WriteFile(settings.pgpDir.str() + "/config.txt", kConfigText);
    selection.ownUserId = std::string(50, 'u') + "=<a@b>";
    selection.ownKeyId = "0x1A2B3C4D555";
    SaveSettingsFile(m_programDir, settings, selection, platform, fileError);
    EXPECT_FALSE(fileError.pending());

    Settings readBack;
    IdSelection readSelection;
    load(readBack, readSelection);
    for (std::size_t line = 2; line <= kSettingsFileLineCount; ++line)
        EXPECT_EQ(valueAt(line, readBack, readSelection), valueAt(line, settings, selection)) << "line " << line;
    EXPECT_TRUE(platform.messages().empty());
}

TEST_F(SettingsFileTest, ValuesAreTakenByPositionAfterTheFirstEquals)
{
    struct Case {
        std::size_t line;
        std::string text;
        std::string expected;
    };
    const std::string a95(95, 'a');
    const Case cases[] = {
        {4, "Asciiarmor=a", "a"},
        {4, "Asciiarmor=", ""},
        {4, "a", "a"},                                   // no "=": the whole line
        {4, "=", ""},
        {5, "Something else entirely=w", "w"},           // the key is never compared
        {14, "Your User ID=a=b", "a=b"},
        {7, "Keepbinary=keepbinary=off", "keepbinary=off"},
        {11, "Windows path=" + std::string(60, 'd'), std::string(56, 'd')},
        {15, "Your Key ID=0123456789ABCDEFGH", "0123456789ABC"},
        {10, "DisplayMode= displaymode=dos ", " displaymode=dos "},  // blanks are kept
        // Only the first 92 characters count: the "=" beyond them is never seen.
        {11, a95 + "=b", std::string(56, 'a')},
        {14, std::string(80, 'k') + "=" + std::string(20, 'v'), std::string(11, 'v')},
    };
    for (const Case& c : cases) {
        // Starts from fresh default lines each time, so that a case differs from the defaults in
        // one line only.
        std::vector<std::string> lines = goldenLines();
        lines[c.line - 1] = c.text;
        loadLines(lines);
        EXPECT_EQ(valueAt(c.line, settings, selection), c.expected) << "line " << c.line << ": " << c.text;
        // A long line is skipped whole: the line after it keeps its place.
        if (c.line < kSettingsFileLineCount) {
            // lines[c.line] is the following line, because the index is one less than the line
            // number. Its expected value is the text after its "=".
            EXPECT_EQ(valueAt(c.line + 1, settings, selection), lines[c.line].substr(lines[c.line].find('=') + 1))
                << "after line " << c.line;
        }
    }
    EXPECT_TRUE(platform.messages().empty());
}

TEST_F(SettingsFileTest, EachValueIsCutToItsFieldCapacity)
{
    std::vector<std::string> lines = goldenLines();
    for (std::size_t line = 2; line <= kSettingsFileLineCount; ++line) {
        const SettingsFileLine& entry = kSettingsFileLines[line - 1];
        lines[line - 1] = std::string(entry.key) + std::string(entry.capacity + 5, static_cast<char>('A' + line));
    }
    platform.expectMessage(PgpConfigNotFoundMessage(std::string(56, 'A' + 13)), "Error!", MB_ICONEXCLAMATION);
    loadLines(lines);
    for (std::size_t line = 2; line <= kSettingsFileLineCount; ++line) {
        const SettingsFileLine& entry = kSettingsFileLines[line - 1];
        EXPECT_EQ(valueAt(line, settings, selection), std::string(entry.capacity, static_cast<char>('A' + line)))
            << "line " << line;
    }
    // The loop takes its lengths from the table itself and would agree with any capacity; these
    // two lines pin the User ID and Key ID to fixed numbers.
    EXPECT_EQ(kSettingsFileLines[13].capacity, 56u);
    EXPECT_EQ(kSettingsFileLines[14].capacity, 13u);
}

TEST_F(SettingsFileTest, SwappedLinesSwapTheirValues)
{
    std::vector<std::string> lines = goldenLines();
    lines[10] = "PGP executable path=/x/PGP";
    lines[12] = "Windows path=/x/WINDOWS";
    platform.expectMessage(PgpConfigNotFoundMessage("/x/WINDOWS"), "Error!", MB_ICONEXCLAMATION);
    loadLines(lines);
    EXPECT_EQ(settings.windowsDir.view(), "/x/PGP");
    EXPECT_EQ(settings.pgpDir.view(), "/x/WINDOWS");
}

TEST_F(SettingsFileTest, AFileEndingBeforeTheOwnUserIdIsCorrupted)
{
    struct Case {
        const char* what;
        std::size_t lineCount;
        std::string tail;  // bytes after the last whole line
    };
    const Case cases[] = {
        {"13 lines", 13, ""},
        {"5 lines", 5, ""},
        {"an empty file", 0, ""},
        {"an end-of-file mark before line 14", 13, "\x1aYour User ID=Late"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A script of its own for each case, because the number of expected messages differs.
        ScriptedPlatform messages;
        messages.expectMessage(kCorrupted, "Error Message!", MB_ICONEXCLAMATION);
        std::vector<std::string> lines = goldenLines();
        lines.resize(c.lineCount);
        const std::string pgpDir = c.lineCount >= 13 ? m_home + "/.pgp" : std::string();
        if (pgpDir.empty())
            messages.expectMessage(PgpConfigNotFoundMessage(""), "Error!", MB_ICONEXCLAMATION);
        WriteFile(iniPath(), DosLines(lines) + c.tail);
        // A copy of the defaults, whose PGP directory is filled, so finding it empty afterwards
        // shows that the load cleared it.
        Settings read = settings;
        IdSelection readSelection;
        readSelection.ownUserId = "Kept Me";
        readSelection.ownKeyId = "DROPPED";
        LoadSettingsFile(m_programDir, read, readSelection, messages, fileError);
        EXPECT_TRUE(messages.allAnswered());
        // Stops the test here if no message came, since the next checks index the first one.
        ASSERT_GE(messages.messages().size(), 1u);
        EXPECT_FALSE(messages.messages()[0].afterBeep);
        EXPECT_TRUE(messages.messages()[0].owner.isNull());
        EXPECT_EQ(readSelection.ownUserId.view(), "Kept Me");
        // Lines beyond the end read as empty.
        EXPECT_TRUE(readSelection.ownKeyId.empty());
        if (c.lineCount < 13) {
            EXPECT_TRUE(read.pgpDir.empty());
        }
        EXPECT_FALSE(fileError.pending());
    }
}

TEST_F(SettingsFileTest, AnOwnUserIdLineThatIsThereButEmptyIsNoCorruption)
{
    struct Case {
        const char* what;
        std::string bytes;
    };
    std::vector<std::string> thirteen = goldenLines();
    thirteen.resize(13);
    std::vector<std::string> fourteen = goldenLines();
    fourteen.resize(14);
    std::vector<std::string> blankLine = goldenLines();
    blankLine[13] = "";
    const Case cases[] = {
        {"key without value", DosLines(goldenLines())},
        {"a blank line 14", DosLines(blankLine)},
        {"line 14 last, no line end", DosLines(thirteen) + "Your User ID="},
        {"line 15 missing", DosLines(fourteen)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(iniPath(), c.bytes);
        IdSelection readSelection;
        // Filled beforehand, so an empty result can only come from the load.
        readSelection.ownUserId = "Was Me";
        LoadSettingsFile(m_programDir, settings, readSelection, platform, fileError);
        EXPECT_TRUE(readSelection.ownUserId.empty());
    }
    EXPECT_TRUE(platform.messages().empty());
}

// Without a settings file the load gives one beep and one message and leaves the settings alone.
// That the file is missing is not kept as a pending file error.
TEST_F(SettingsFileTest, AMissingFileIsReportedAndChangesNothing)
{
    const Settings before = settings;
    ScriptedPlatform messages;
    messages.expectMessage(iniPath() + " Not Found!", "System Error!", MB_ICONEXCLAMATION);
    LoadSettingsFile(m_programDir, settings, selection, messages, fileError);
    EXPECT_EQ(messages.beeps(), 1);
    EXPECT_EQ(settings.pgpDir, before.pgpDir);
    EXPECT_EQ(settings.armorLetter, before.armorLetter);
    EXPECT_FALSE(fileError.pending());
    EXPECT_EQ(ReadFile(configPath()), kConfigText) << "no CONFIG.TXT edit without a settings file";
}

// The name is matched without regard to case, and saving goes to the file that was found. On a
// file system that tells case apart, a second file in capitals would otherwise appear beside it,
// which the check of the directory's names would catch.
TEST_F(SettingsFileTest, AFileInAnotherCaseIsReadAndRewrittenUnderItsOwnName)
{
    std::vector<std::string> lines = goldenLines();
    lines[13] = "Your User ID=Lower Case";
    WriteFile(m_programDir + "/vortalis.ini", DosLines(lines));
    load(settings, selection);
    EXPECT_EQ(selection.ownUserId.view(), "Lower Case");

    selection.ownUserId = "Rewritten";
    SaveSettingsFile(m_programDir, settings, selection, platform, fileError);
    EXPECT_EQ(test::FileNames(m_programDir), std::set<std::string>{"vortalis.ini"});
    EXPECT_NE(ReadFile(m_programDir + "/vortalis.ini").find("Your User ID=Rewritten\r\n"), std::string::npos);
    EXPECT_TRUE(platform.messages().empty());
}

TEST_F(SettingsFileTest, ADirectoryEndingWithTheSeparatorGetsNoSecondOne)
{
    EXPECT_EQ(SettingsFilePath(m_programDir + "/"), m_programDir + "/VORTALIS.INI");
    SaveSettingsFile(m_programDir + "/", settings, selection, platform, fileError);
    // Asked again now that the file exists, since the path must be the same whether or not there
    // is a file to find.
    EXPECT_EQ(SettingsFilePath(m_programDir + "/"), m_programDir + "/VORTALIS.INI");
    EXPECT_EQ(ReadFile(iniPath()), golden());
}

TEST_F(SettingsFileTest, SavingReplacesTheWholeFileAndKeepsItsPermissions)
{
    // Forty lines are more than the saved file has, so a save that only overwrote the beginning
    // would leave stale lines at the end.
    WriteFile(iniPath(), DosLines(std::vector<std::string>(40, "Stale=line of an older version")));
    // Readable and writable by the owner alone; a file newly created in its place would usually
    // get wider permissions.
    ASSERT_EQ(::chmod(iniPath().c_str(), 0600), 0);
    SaveSettingsFile(m_programDir, settings, selection, platform, fileError);
    EXPECT_EQ(ReadFile(iniPath()), golden());
    struct stat info {};
    ASSERT_EQ(::stat(iniPath().c_str(), &info), 0);
    // The mask removes the file type bits that st_mode also carries.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(test::FileNames(m_programDir), std::set<std::string>{"VORTALIS.INI"});
}

} // namespace
} // namespace vortalis
