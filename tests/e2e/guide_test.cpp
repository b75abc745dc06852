// The help page is the user guide rendered from data/guide/guide.md; it and the README's guide
// cover the same sections: every section of the README's guide has a section of the same id in
// the page, and the page has no section the README lacks.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string Read(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// GitHub's anchor of a heading: lower case, spaces to dashes, punctuation dropped.
std::string Slug(const std::string &heading)
{
    std::string out;
    for (char c : heading) {
        if (c >= 'A' && c <= 'Z') out += char(c - 'A' + 'a');
        else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-') out += c;
        else if (c == ' ') out += '-';
    }
    return out;
}

// The README's guide: the sections from "## Getting started" up to "## Installing", the
// container heading itself left out.
std::set<std::string> ReadmeGuideSections()
{
    std::istringstream readme(Read(VETRA_SOURCE_DIR "/README.md"));
    std::set<std::string> out;
    bool inGuide = false;
    for (std::string line; std::getline(readme, line);) {
        if (line == "## Getting started") {
            inGuide = true;
            continue;
        }
        if (line == "## Installing") break;
        if (!inGuide) continue;
        if (line.rfind("## ", 0) == 0) out.insert(Slug(line.substr(3)));
        else if (line.rfind("### ", 0) == 0) out.insert(Slug(line.substr(4)));
    }
    return out;
}

// The section ids of a rendered page, in order.
std::vector<std::string> SectionIds(const std::string &page)
{
    std::vector<std::string> ids;
    const std::regex section("<h2 id=\"([a-z0-9-]+)\">");
    for (auto it = std::sregex_iterator(page.begin(), page.end(), section); it != std::sregex_iterator(); ++it)
        ids.push_back((*it)[1]);
    return ids;
}

TEST(Guide, HelpPageAndReadmeCoverTheSameSections)
{
    const std::string page = Read(VETRA_BINARY_DIR "/bin/help.html");
    ASSERT_FALSE(page.empty()) << "no rendered help page";
    EXPECT_NE(page.find("<title>Vetra 使用说明</title>"), std::string::npos);
    std::set<std::string> ids;
    const std::regex section("<h2 id=\"([a-z0-9-]+)\">");
    for (auto it = std::sregex_iterator(page.begin(), page.end(), section); it != std::sregex_iterator(); ++it)
        ids.insert((*it)[1]);
    const std::set<std::string> readme = ReadmeGuideSections();
    ASSERT_GE(readme.size(), 5u) << "the README's guide was not found";
    for (const std::string &s : readme) EXPECT_TRUE(ids.count(s)) << "the help page lacks the section " << s;
    for (const std::string &s : ids) EXPECT_TRUE(readme.count(s)) << "the README lacks the section " << s;
    // The sections a new user needs first are there in both.
    for (const char *needed : {"typing-an-address", "ssh", "keyboard-shortcuts", "copy-and-paste", "the-ansi-editor",
                               "web-tabs", "sending-and-receiving-files"})
        EXPECT_TRUE(ids.count(needed)) << needed;
}

// Each interface language has its guide, rendered into the program folder beside help.html (the
// help command opens the one of the language): its own title and html language, the same sections
// in the same order as the simplified guide, and no Chinese left in the English one.
TEST(Guide, EveryLanguageHasItsGuideWithTheSameSections)
{
    const std::vector<std::string> simplified = SectionIds(Read(VETRA_BINARY_DIR "/bin/help.html"));
    ASSERT_FALSE(simplified.empty());
    const struct {
        const char *file, *title, *lang;
    } languages[] = {
        {"help.html", "Vetra 使用说明", "zh-CN"},
        {"help.zh_TW.html", "Vetra 使用說明", "zh-TW"},
        {"help.en.html", "Vetra User Guide", "en"},
    };
    for (const auto &l : languages) {
        const std::string page = Read(std::string(VETRA_BINARY_DIR "/bin/") + l.file);
        ASSERT_FALSE(page.empty()) << l.file << " was not rendered";
        EXPECT_NE(page.find(std::string("<title>") + l.title + "</title>"), std::string::npos) << l.file;
        EXPECT_NE(page.find(std::string("<html lang=\"") + l.lang + "\">"), std::string::npos) << l.file;
        EXPECT_EQ(SectionIds(page), simplified) << l.file << ": its sections differ from guide.md's";
    }
    // English: no CJK ideograph (UTF-8 lead bytes E4-E9 begin U+4E00-U+9FFF) is left untranslated.
    const std::string english = Read(VETRA_BINARY_DIR "/bin/help.en.html");
    for (size_t i = 0; i < english.size(); ++i) {
        const auto b = static_cast<unsigned char>(english[i]);
        ASSERT_FALSE(b >= 0xE4 && b <= 0xE9) << "Chinese in the English guide at: " << english.substr(i, 60);
    }
    // Its source lines join with a space ("tabs. The"), where Chinese ones join without one.
    std::smatch glued;
    EXPECT_FALSE(std::regex_search(english, glued, std::regex("[a-z][.,][A-Z]"))) << "glued at: " << glued.str();
}

} // namespace
