/*
 * Checks a search that tries the current directory, then the entries of a colon-separated list,
 * and ignores case in the last part of the name. A hit comes back as the entry joined to the name
 * found on disk, and a miss as an empty string. The tests run inside Work, so a hit there has no
 * folder in front, while One and Two usually serve as list entries. Listings kept between searches
 * must not change the answers.
 */
#include "files/SearchFile.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

namespace vortalis {
namespace {

using test::WriteFile;

class SearchFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_work = m_tree.makeDir("Work");
        // The scope is created here and not as a plain member because the folder it enters must
        // exist first.
        m_cwd = std::make_unique<test::CurrentDirectoryScope>(m_work);
        m_one = m_tree.makeDir("One");
        m_two = m_tree.makeDir("Two");
    }

    test::TempDir m_tree;
    std::string m_work;
    // Members are destroyed in reverse order, so this scope ends while the tree it points into
    // still exists.
    std::unique_ptr<test::CurrentDirectoryScope> m_cwd;
    std::string m_one;
    std::string m_two;
};

TEST_F(SearchFileTest, TriesTheCurrentDirectoryFirstThenEachEntryInOrder)
{
    const std::string list = m_one + ":" + m_two;
    // The files are added from the last place searched to the first, so each new one must win over
    // those already there.
    WriteFile(m_two + "/tool", "");
    EXPECT_EQ(SearchFile("tool", list), m_two + "/tool");
    WriteFile(m_one + "/tool", "");
    EXPECT_EQ(SearchFile("tool", list), m_one + "/tool");
    WriteFile(m_work + "/tool", "");
    EXPECT_EQ(SearchFile("tool", list), "tool") << "found as given, unchanged";
}

TEST_F(SearchFileTest, JoinsEntriesWithOneSeparator)
{
    // The file exists in Two alone, so a list naming both folders must get past One, and a list
    // with just One must fail.
    WriteFile(m_two + "/tool", "");
    struct Case {
        std::string list;
        std::string expected;
    };
    const Case cases[] = {
        {m_two, m_two + "/tool"},
        {m_two + "/", m_two + "/tool"},
        {m_one + "/:" + m_two + "/", m_two + "/tool"},
        {"::" + m_one + "::" + m_two + ":", m_two + "/tool"},  // empty entries stand for the current directory
        {"", ""},
        {m_one, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SearchFile("tool", c.list), c.expected) << "list \"" << c.list << "\"";
}

TEST_F(SearchFileTest, ComparesNamesWithoutRegardToCaseAndNamesTheFileAsItIs)
{
    WriteFile(m_work + "/VORTALIS.INI", "");
    WriteFile(m_one + "/config.txt", "");
    struct Case {
        const char* name;
        std::string expected;
    };
    // The whole name has to match: "config.tx" does not find a longer name, and a trailing dot is
    // not dropped as DOS would do.
    const Case cases[] = {
        {"VORTALIS.Ini", "VORTALIS.INI"},
        {"vortalis.ini", "VORTALIS.INI"},
        {"CONFIG.TXT", m_one + "/config.txt"},
        {"Config.Txt", m_one + "/config.txt"},
        {"config.tx", ""},
        {"VORTALIS.INI.", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SearchFile(c.name, m_one), c.expected) << c.name;
}

TEST_F(SearchFileTest, PrefersTheExactNameAndElseTheSmallestCaseVariant)
{
    WriteFile(m_one + "/pgp", "");
    WriteFile(m_one + "/PGP", "");
    WriteFile(m_one + "/Pgp", "");
    EXPECT_EQ(SearchFile("pgp", m_one), m_one + "/pgp");
    EXPECT_EQ(SearchFile("Pgp", m_one), m_one + "/Pgp");
    // No file is spelled "pGp", so byte order decides: capitals come before small letters, which
    // puts "PGP" ahead of "Pgp" and "pgp". The three files need a file system that distinguishes
    // case.
    EXPECT_EQ(SearchFile("pGp", m_one), m_one + "/PGP");
}

TEST_F(SearchFileTest, DirectoriesAreNotFiles)
{
    // Folders with a matching name stand in both earlier places, one exact and one in another
    // case; neither may be returned or stop the search.
    m_tree.makeDir("Work/tool");
    m_tree.makeDir("One/TOOL");
    EXPECT_EQ(SearchFile("tool", m_one + ":" + m_two), "");
    WriteFile(m_two + "/Tool", "");
    EXPECT_EQ(SearchFile("tool", m_one + ":" + m_two), m_two + "/Tool");
}

TEST_F(SearchFileTest, ANameWithDirectoriesMatchesOnlyItsLastPartLoosely)
{
    m_tree.makeDir("Work/Sub");
    WriteFile(m_work + "/Sub/File.Txt", "");
    // The folder part "Sub" is given exactly and returned as given, while the file part takes its
    // spelling from the disk.
    EXPECT_EQ(SearchFile("Sub/file.txt", ""), "Sub/File.Txt");
    EXPECT_EQ(SearchFile("sub/file.txt", ""), "") << "the folders on the way are taken as written";
    EXPECT_EQ(SearchFile(m_work + "/Sub/FILE.TXT", ""), m_work + "/Sub/File.Txt");
}

TEST_F(SearchFileTest, ASingleDirectoryKeepsAListSeparatorInItsName)
{
    const std::string odd = m_tree.makeDir("odd:name");
    WriteFile(odd + "/CONFIG.TXT", "");
    EXPECT_EQ(SearchFileInDirectory("config.txt", odd), odd + "/CONFIG.TXT");
    // Read as a list, this path splits at its colon into two entries, neither of which holds the
    // file.
    EXPECT_EQ(SearchFile("config.txt", odd), "");
    WriteFile(m_work + "/config.txt", "");
    // Even the search in a single directory tries the current directory first.
    EXPECT_EQ(SearchFileInDirectory("config.txt", odd), "config.txt");
}

TEST_F(SearchFileTest, ListingsKeptForSeveralSearchesAnswerAsFreshOnes)
{
    // /bin and /usr/bin are often one folder under two names.
    const std::string alias = m_tree.file("Alias");
    // Alias and Two are one folder under two names, so a listing shared between them must still
    // give results under the name that was asked for.
    ASSERT_EQ(::symlink(m_two.c_str(), alias.c_str()), 0);
    WriteFile(m_two + "/NOTEPAD", "");
    WriteFile(m_two + "/Pgp", "");
    WriteFile(m_work + "/pgpdoc1.DOC", "");
    const std::string list = m_one + ":" + alias + ":" + m_two;
    DirectoryListings listings;
    // The first round can fill the listings and the second must answer the same from them. No file
    // is added in between, since a kept listing would not have to show it.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(SearchFile("notepad", list, &listings), alias + "/NOTEPAD");
        EXPECT_EQ(SearchFile("pgp", list, &listings), alias + "/Pgp");
        EXPECT_EQ(SearchFileInDirectory("pgp", m_two, &listings), m_two + "/Pgp");
        // This hit comes from the current directory, so its listing has to work together with the
        // kept ones too.
        EXPECT_EQ(SearchFileInDirectory("pgpdoc1.doc", m_one, &listings), "pgpdoc1.DOC");
        EXPECT_EQ(SearchFile("missing", list, &listings), "");
    }
    EXPECT_EQ(SearchFile("pgp", list), SearchFile("pgp", list, &listings));
}

TEST(SplitPathList, SplitsAtTheHostListSeparator)
{
    using List = std::vector<std::string_view>;
    EXPECT_EQ(SplitPathList(""), List{});
    EXPECT_EQ(SplitPathList("/a"), List{"/a"});
    EXPECT_EQ(SplitPathList("/a:/b/:c"), (List{"/a", "/b/", "c"}));
    // A colon at the front yields an empty entry, but one at the end adds none, and an empty list
    // has no entries at all.
    EXPECT_EQ(SplitPathList(":/a:"), (List{"", "/a"}));
}

} // namespace
} // namespace vortalis
