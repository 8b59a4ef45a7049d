/*
 * Runs directory detection and the defaults built on it against empty program files in a temporary
 * tree and a scripted environment. The fixture lays out the tree, the current directory and PATH;
 * a test changes some of these, calls detect() and reads the result from settings. Detection finds
 * the programs first, then looks for documents around the PGP directory, and uses the helper
 * directory or HOME/.pgp where a search fails. The last tests cover path arithmetic, the reset to
 * defaults and the joining of switch letters.
 */
#include "settings/DirectoryDetection.h"
#include "settings/SettingsDefaults.h"
#include "tests/settings/SettingsTestFiles.h"
#include "tests/support/ScriptedPlatform.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace vortalis {
namespace {

using test::WriteFile;

constexpr const char* kHelpers = "/opt/vortalis/helpers";
constexpr const char* kHome = "/home/user";
constexpr const char* kHomePgp = "/home/user/.pgp";

// PATH starts with a directory that holds neither program, so a search has to go on past it. m_cwd
// is declared after m_tree and so is destroyed before it, ending the stay in m_work while the tree
// still exists.
class DirectoryDetectionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_work = m_tree.makeDir("work");
        // Detection looks in the current directory before PATH, so the tests must stand in a
        // directory whose contents they control.
        m_cwd = std::make_unique<test::CurrentDirectoryScope>(m_work);
        m_windows = m_tree.makeDir("Bin/Windows");
        m_pgp = m_tree.makeDir("Tools/PGP");
        m_dos = m_tree.makeDir("DOS");
        WriteFile(m_windows + "/notepad", "");
        WriteFile(m_pgp + "/pgp", "");
        platform.environment["HOME"] = kHome;
        platform.environment["PATH"] = m_dos + ":" + m_windows + ":" + m_pgp;
        settings.helperDir = kHelpers;
    }

    void detect()
    {
        // Variables come from the scripted platform, so HOME and PATH of the machine running the
        // tests play no part.
        DetectDirectories(settings, [this](std::string_view name) { return platform.Environment(name); });
    }

    test::TempDir m_tree;
    std::string m_work;
    std::unique_ptr<test::CurrentDirectoryScope> m_cwd;
    std::string m_windows;
    std::string m_pgp;
    std::string m_dos;
    test::ScriptedPlatform platform;
    Settings settings;
};

TEST_F(DirectoryDetectionTest, FindsBothDirectoriesOnPathInTheirRealCase)
{
    // Starts at the opposite of the expected value, so the check below shows that detection itself
    // sets the flag when no document turns up.
    settings.docIsWri = false;
    detect();
    EXPECT_EQ(settings.windowsDir.str(), m_windows);
    EXPECT_EQ(settings.pgpDir.str(), m_pgp);
    // No document anywhere.
    EXPECT_EQ(settings.docDir.view(), kHomePgp);
    EXPECT_TRUE(settings.docIsWri);
    EXPECT_TRUE(platform.messages().empty());
}

TEST_F(DirectoryDetectionTest, ProgramsInTheCurrentDirectoryComeBeforePath)
{
    WriteFile(m_work + "/pgp", "");
    WriteFile(m_work + "/NotePad", "");
    detect();
    EXPECT_EQ(settings.pgpDir.str(), m_work);
    EXPECT_EQ(settings.windowsDir.str(), m_work);
}

TEST_F(DirectoryDetectionTest, RelativeEntriesBecomeAbsoluteAgainstTheCurrentDirectory)
{
    const std::string local = m_tree.makeDir("work/Local/Pgp");
    WriteFile(local + "/PGP", "");
    // Resolved against m_work: "." is dropped, "Local/.." cancels out and the closing slash goes,
    // which leaves m_work/Local/Pgp.
    platform.environment["PATH"] = "./Local/../Local/Pgp/";
    detect();
    EXPECT_EQ(settings.pgpDir.str(), local);
}

TEST_F(DirectoryDetectionTest, WithoutPathOnlyTheCurrentDirectoryIsSearched)
{
    platform.environment.erase("PATH");
    detect();
    EXPECT_EQ(settings.windowsDir.view(), kHelpers);
    EXPECT_EQ(settings.pgpDir.view(), kHomePgp);
    EXPECT_EQ(settings.docDir.view(), kHomePgp);
    EXPECT_TRUE(settings.docIsWri);

    // The same Settings object is used again: the fallback stored by the first run must give way
    // to the program found by the second.
    WriteFile(m_work + "/pgp", "");
    detect();
    EXPECT_EQ(settings.pgpDir.str(), m_work);
    EXPECT_EQ(settings.windowsDir.view(), kHelpers);
}

TEST_F(DirectoryDetectionTest, TheFirstDocumentFoundDecidesItsDirectoryAndKind)
{
    struct Case {
        const char* what;
        std::vector<std::string> documents;  // relative to the PGP directory
        std::string expectedDir;              // relative to the PGP directory
        bool expectedWri;
    };
    // The PGP directory comes before its doc/ subdirectory, and .wri before .doc within one place.
    // So pgpdoc1.doc beside the program beats doc/pgpdoc1.wri, while inside doc/ the .wri wins.
    // With nothing but pgpdoc2.doc the result is HOME/.pgp and docIsWri true.
    const Case cases[] = {
        {"only a .doc in doc/", {"doc/pgpdoc1.doc"}, "doc", false},
        {"upper-case .DOC", {"doc/PGPDOC1.DOC"}, "doc", false},
        {"a .wri beside it", {"pgpdoc1.wri"}, "", true},
        {".wri wins over .doc in one place", {"pgpdoc1.doc", "pgpdoc1.wri"}, "", true},
        {"the PGP directory before doc/", {"doc/pgpdoc1.wri", "pgpdoc1.doc"}, "", false},
        {".wri in doc/ before .doc in doc/", {"doc/pgpdoc1.doc", "doc/PgpDoc1.Wri"}, "doc", true},
        {"a second volume alone is not enough", {"pgpdoc2.doc"}, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new tree per case keeps one case's documents out of the next. settings is carried
        // over, so detection must overwrite what the previous case left.
        test::TempDir tree;
        const std::string pgp = tree.makeDir("Pgp Dir");
        tree.makeDir("Pgp Dir/doc");
        WriteFile(pgp + "/pgp", "");
        for (const std::string& document : c.documents)
            WriteFile(pgp + "/" + document, "");
        platform.environment["PATH"] = pgp;
        detect();
        EXPECT_EQ(settings.pgpDir.str(), pgp);
        // An empty expectedDir otherwise means the PGP directory itself; the case with only the
        // second volume is told apart here because it ends at the home fallback.
        const bool noDocument = c.documents.size() == 1 && c.documents[0] == "pgpdoc2.doc";
        EXPECT_EQ(settings.docDir.str(),
                  noDocument ? std::string(kHomePgp) : (c.expectedDir.empty() ? pgp : pgp + "/" + c.expectedDir));
        EXPECT_EQ(settings.docIsWri, c.expectedWri);
    }
}

TEST_F(DirectoryDetectionTest, ADocumentInTheCurrentDirectoryIsFoundFirst)
{
    WriteFile(m_pgp + "/pgpdoc1.wri", "");
    WriteFile(m_work + "/PGPDOC1.DOC", "");
    detect();
    EXPECT_EQ(settings.docDir.str(), m_pgp) << "the .wri search comes first, and finds the PGP directory's";
    // With the .wri gone, the .doc search gets its turn and reaches PGPDOC1.DOC in the current
    // directory, which also turns docIsWri off.
    std::remove((m_pgp + "/pgpdoc1.wri").c_str());
    detect();
    EXPECT_EQ(settings.docDir.str(), m_work);
    EXPECT_FALSE(settings.docIsWri);
}

TEST_F(DirectoryDetectionTest, ASecondDetectionForgetsRemovedDocuments)
{
    m_tree.makeDir("Tools/PGP/doc");
    WriteFile(m_pgp + "/doc/pgpdoc1.doc", "");
    detect();
    EXPECT_EQ(settings.docDir.str(), m_pgp + "/doc");
    EXPECT_FALSE(settings.docIsWri);

    std::remove((m_pgp + "/doc/pgpdoc1.doc").c_str());
    detect();
    EXPECT_EQ(settings.docDir.view(), kHomePgp);
    EXPECT_TRUE(settings.docIsWri);
}

TEST_F(DirectoryDetectionTest, ADirectoryTooLongForItsFieldIsNeverCut)
{
    // The temporary tree's own path takes part of the 56 characters.
    const std::string deep = m_tree.makeDir(std::string(60, 'L'));
    // The 60-letter name alone exceeds 56 characters, whatever the tree's path. Programs and
    // document do exist, so the fallbacks below come from the length and not from a failed search.
    WriteFile(deep + "/notepad", "");
    WriteFile(deep + "/pgp", "");
    WriteFile(deep + "/pgpdoc1.doc", "");
    platform.environment["PATH"] = deep;
    detect();
    EXPECT_EQ(settings.windowsDir.view(), kHelpers);
    EXPECT_EQ(settings.pgpDir.view(), kHomePgp);
    EXPECT_EQ(settings.docDir.view(), kHomePgp);
    EXPECT_TRUE(settings.docIsWri);
}

TEST_F(DirectoryDetectionTest, FallBacksThatDoNotFitAreLeftEmpty)
{
    platform.environment.erase("PATH");
    // This makes 57 characters, one over the limit. HOME has 52, and "/.pgp" adds 5, which is 57
    // again.
    settings.helperDir = "/" + std::string(56, 'h');
    platform.environment["HOME"] = "/" + std::string(51, 'u');
    detect();
    EXPECT_TRUE(settings.windowsDir.empty());
    EXPECT_TRUE(settings.pgpDir.empty());
    EXPECT_TRUE(settings.docDir.empty());

    // Exactly 56 characters fit. HOME is now 51 characters plus a slash, which is not doubled when
    // ".pgp" is added, so that result is 51 + 5 = 56.
    settings.helperDir = "/" + std::string(55, 'h');
    platform.environment["HOME"] = "/" + std::string(50, 'u') + "/";
    detect();
    EXPECT_EQ(settings.windowsDir.view(), "/" + std::string(55, 'h'));
    EXPECT_EQ(settings.pgpDir.view(), "/" + std::string(50, 'u') + "/.pgp");

    // Without HOME there is no fallback to build, so the fields end up empty instead of keeping
    // the previous run's value.
    platform.environment.erase("HOME");
    detect();
    EXPECT_TRUE(settings.pgpDir.empty());
    EXPECT_TRUE(settings.docDir.empty());
}

TEST(DirectoryOfFoundFile, IsAbsoluteWithoutATrailingSeparator)
{
    struct Case {
        const char* found;
        const char* current;
        const char* expected;
    };
    // A relative name is joined to the current directory, then "." and ".." are resolved and
    // repeated slashes merged: "../w/notepad" in "/a/b" gives "/a/w". An absolute name ignores the
    // current directory. Surplus ".." stops at the root, whose "/" is the one closing separator
    // that stays.
    const Case cases[] = {
        {"notepad", "/Home/Me", "/Home/Me"},
        {"Bin/notepad", "/Home/Me/", "/Home/Me/Bin"},
        {"./x/./notepad", "/a", "/a/x"},
        {"../w/notepad", "/a/b", "/a/w"},
        {"/opt//Helpers/notepad", "/ignored", "/opt/Helpers"},
        {"/notepad", "/a", "/"},
        {"../../../notepad", "/a", "/"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DirectoryOfFoundFile(c.found, c.current), c.expected) << c.found << " in " << c.current;
}

TEST(SetDefaults, RestoresEveryDefaultAndEmptiesTheSelection)
{
    test::TempDir tree;
    test::CurrentDirectoryScope cwd(tree.makeDir("empty"));
    test::ScriptedPlatform platform;
    platform.environment["HOME"] = kHome;
    Settings settings;
    settings.helperDir = kHelpers;
    settings.armorLetter.clear();
    settings.wipeLetter = "w";
    settings.textModeLetter = "t";
    settings.verboseLine = "verbose=0";
    settings.displayModeLine = kDisplayModeFullScreen;
    settings.windowsDir = "/elsewhere";
    settings.docIsWri = false;
    settings.programDir = "/program";
    settings.switchCluster = "wt";
    IdSelection selection;
    selection.targetUserId = "Target";
    selection.targetKeyId = "12345678";
    selection.ownUserId = "Me";
    selection.ownKeyId = "87654321";
    selection.cancelled = true;

    SetDefaults(settings, selection, platform);
    EXPECT_EQ(settings.iniHeader.view(), "[CONFIGURATION]");
    EXPECT_EQ(settings.versionByteArg.view(), "+version_byte=2");
    EXPECT_EQ(settings.armorVersionArg.view(), "+armor_version=2.6");
    EXPECT_EQ(settings.armorLetter.view(), "a");
    EXPECT_TRUE(settings.wipeLetter.empty());
    EXPECT_TRUE(settings.textModeLetter.empty());
    EXPECT_EQ(settings.keepBinaryLine.view(), "keepbinary=on");
    EXPECT_EQ(settings.verboseLine.view(), "verbose=1");
    EXPECT_EQ(settings.showPassLine.view(), "showpass=on");
    EXPECT_EQ(settings.displayModeLine.view(), "displaymode=win");
    EXPECT_EQ(settings.windowsDir.view(), kHelpers);
    EXPECT_EQ(settings.pgpDir.view(), kHomePgp);
    EXPECT_EQ(settings.docDir.view(), kHomePgp);
    EXPECT_TRUE(settings.docIsWri);
    // SetDefaults leaves this and the next two fields alone. switchCluster still says "wt"
    // although the letters now give "a", so a caller has to run ComputeSwitchCluster afterwards.
    EXPECT_EQ(settings.programDir.view(), "/program");
    EXPECT_EQ(settings.switchCluster.view(), "wt");
    EXPECT_EQ(settings.helperDir.view(), kHelpers);
    EXPECT_TRUE(selection.targetUserId.empty());
    EXPECT_TRUE(selection.targetKeyId.empty());
    EXPECT_TRUE(selection.ownUserId.empty());
    EXPECT_TRUE(selection.ownKeyId.empty());
    EXPECT_TRUE(platform.messages().empty());
}

TEST(ComputeSwitchCluster, JoinsArmorWipeAndTextModeLetters)
{
    struct Case {
        const char* armor;
        const char* wipe;
        const char* textMode;
        const char* expected;
    };
    // The order is armor, wipe, text mode, and whole strings are taken: "abc", "www" and "ttt"
    // give nine characters.
    const Case cases[] = {
        {"a", "w", "", "aw"}, {"a", "w", "t", "awt"}, {"", "", "", ""},
        {"", "", "t", "t"},   {"a", "", "t", "at"},   {"abc", "www", "ttt", "abcwwwttt"},
    };
    for (const Case& c : cases) {
        Settings settings;
        // Preset so that the case with three empty letters proves the old cluster is replaced and
        // not added to.
        settings.switchCluster = "stale";
        settings.armorLetter = c.armor;
        settings.wipeLetter = c.wipe;
        settings.textModeLetter = c.textMode;
        ComputeSwitchCluster(settings);
        EXPECT_EQ(settings.switchCluster.view(), c.expected);
    }
}

} // namespace
} // namespace vortalis
