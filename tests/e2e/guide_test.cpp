// The help page is the user guide rendered from data/guide/guide.md; it and the README's guide
// cover the same sections: every section of the README's guide has a section of the same id in
// the page, and the page has no section the README lacks.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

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

} // namespace
