// Holds the help texts to their shape, so that they can be edited safely.
#include "help/HelpDialog.h"
#include "help/HelpTexts.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace vortalis::test {
namespace {

const std::size_t kLineCounts[kHelpSubjectCount] = {18, 28, 17, 28, 28, 27, 20, 29, 18};

TEST(HelpTexts, EverySubjectHasItsCountOfLinesOfAtMostSeventyCharacters)
{
    std::size_t total = 0;
    const auto& texts = HelpSubjectTexts();
    for (std::size_t s = 0; s < texts.size(); ++s) {
        SCOPED_TRACE(texts[s].title);
        EXPECT_LE(std::strlen(texts[s].title), 40u);
        EXPECT_EQ(texts[s].lines.size(), kLineCounts[s]);
        total += texts[s].lines.size();
        for (std::size_t l = 0; l < texts[s].lines.size(); ++l) {
            const char* line = texts[s].lines[l];
            // A null entry marks the line that is composed at loading time; strlen must not be
            // given it.
            if (!line)
                continue;
            EXPECT_LE(std::strlen(line), 70u) << "line " << l + 1 << ": " << line;
            for (const char* c = line; *c; ++c)
                EXPECT_TRUE(*c >= ' ' && *c <= '~') << "line " << l + 1 << " has a character outside plain ASCII";
        }
    }
    EXPECT_EQ(total, 213u);
}

TEST(HelpTexts, OnlyTheThirdLineOfSelectingIdsIsComposed)
{
    const auto& texts = HelpSubjectTexts();
    // The comparison works in both directions: the entry at subject 7, index 2 has to be null, and
    // no other entry may be.
    for (std::size_t s = 0; s < texts.size(); ++s)
        for (std::size_t l = 0; l < texts[s].lines.size(); ++l)
            EXPECT_EQ(texts[s].lines[l] == nullptr, s == 7 && l == 2) << texts[s].title << " line " << l + 1;
}

TEST(HelpTexts, LoadedTableKeepsTheLimitsWithTheComposedLine)
{
    HelpState state{100};
    HelpDialog dialog(state, {}, kHelpUsingHelp);
    // Loading puts the composed line in place of the null entry, so here its length is checked
    // too, with the capacity 100 written into it.
    dialog.LoadHelpTexts();
    for (std::size_t s = 0; s < state.subjects.size(); ++s) {
        EXPECT_EQ(state.subjects[s].lines.size(), kLineCounts[s]);
        EXPECT_LE(state.subjects[s].lines.size(), kMostHelpLines);
        for (const HelpLine& line : state.subjects[s].lines)
            EXPECT_LE(line.length(), kHelpLineCapacity);
    }
}

TEST(HelpTexts, TheKeyManagerSubjectSaysWhereTheKeysLive)
{
    // The title must be a known one: HelpSubjectIndex gives -1 otherwise, and the cast would turn
    // that into a huge index.
    const HelpSubjectText& subject = HelpSubjectTexts()[static_cast<std::size_t>(HelpSubjectIndex(kHelpKeyManager))];
    std::string text;
    // The lines are joined with a blank between them, so a phrase that wraps from one line to the
    // next is still found. A null line counts as empty, since a std::string cannot be made from a
    // null pointer.
    for (const char* line : subject.lines)
        text += std::string(line ? line : "") + " ";
    // PGP 2.x's ring names, and the folder of the ready home where the
    // launcher has GnuPG keep the keys.
    for (const char* said : {"PUBRING.PGP", "SECRING.PGP", "GnuPG", "PGP's gnupg folder"})
        EXPECT_NE(text.find(said), std::string::npos) << said;
}

TEST(HelpTexts, TitlesFindTheirSubjects)
{
    EXPECT_EQ(HelpSubjectIndex(kHelpUsingHelp), 0);
    EXPECT_EQ(HelpSubjectIndex(kHelpCipherManager), 6);
    EXPECT_EQ(HelpSubjectIndex(kHelpLegal), 8);
    // The stored title has a small "the"; this one differs in that letter alone.
    EXPECT_EQ(HelpSubjectIndex("Using The Cipher Manager"), -1);  // case counts
    EXPECT_EQ(HelpSubjectIndex(""), -1);
}

} // namespace
} // namespace vortalis::test
