#include <gtest/gtest.h>

#include "support/TempDir.h"
#include "formats/ExitLog.h"
#include "formats/WholeFile.h"

using namespace vetra;

namespace {
std::string Le32(uint32_t v) { return {char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; }
std::string Stored(const std::string &s) { return Le32(uint32_t(s.size() + 1)) + s + '\0'; }
} // namespace

TEST(ExitLog, LinesAreBuiltAndReadBackByTheStartUpRules)
{
    struct Case {
        ExitLogEntry entry;
        std::string line;
    };
    const Case cases[] = {
        {{ExitLogEntry::Bbs, "Water", "telnet://bbs.a.org", "23", "Config/BBSList;Water"},
         "sWater\ttelnet://bbs.a.org\tConfig/BBSList;Water"},
        {{ExitLogEntry::Bbs, "Port", "telnet://b.org", "3000", ""}, "sPort\ttelnet://b.org:3000\t"},
        {{ExitLogEntry::Bbs, "Short", "telnet://a", "2323", ""}, "sShort\ttelnet://a:2323\t"},
        {{ExitLogEntry::Web, "Page", "http://x.org:8080/a", "23", ""}, "wPage\thttp://x.org:8080/a"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(ExitLogLine(c.entry), c.line);
        ExitLogEntry back;
        ASSERT_TRUE(ParseExitLogLine(c.line, back)) << c.line;
        EXPECT_EQ(back.kind, c.entry.kind) << c.line;
        EXPECT_EQ(back.name, c.entry.name) << c.line;
        EXPECT_EQ(back.address, c.entry.address) << c.line;
        EXPECT_EQ(back.port, c.entry.port) << c.line;
        EXPECT_EQ(back.settingsPath, c.entry.settingsPath) << c.line;
    }
}

TEST(ExitLog, OddLines)
{
    struct Case {
        std::string line;
        bool ok;
        std::string address, port;
    };
    const Case cases[] = {
        {"", false, "", ""},
        {"x\tfoo", false, "", ""},
        {"sNoTab", false, "", ""},
        // A colon before the tenth character belongs to the scheme, not to a port.
        {"sn\tbbs:x\t", true, "bbs:x", "23"},
        {"sn\ttelnet://h:1:2\tp", true, "telnet://h", "1:2"},
        {"sn\ttelnet://h", true, "telnet://h", "23"}, // no settings TAB
    };
    for (const Case &c : cases) {
        ExitLogEntry e;
        ASSERT_EQ(ParseExitLogLine(c.line, e), c.ok) << c.line;
        if (!c.ok) continue;
        EXPECT_EQ(e.address, c.address) << c.line;
        EXPECT_EQ(e.port, c.port) << c.line;
    }
}

TEST(ExitLog, FileIsStoredStringsWithoutACount)
{
    const std::vector<std::string> lines{"sA\ttelnet://a.org\t", "wB\thttp://b/"};
    const std::string bytes = Stored(lines[0]) + Stored(lines[1]);
    EXPECT_EQ(SerializeExitLog(lines), bytes);
    EXPECT_EQ(ParseExitLog(bytes), lines);
    EXPECT_TRUE(SerializeExitLog({}).empty());

    // Damage ends the list with what was read whole before it.
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        std::vector<std::string> got = ParseExitLog(std::string_view(bytes).substr(0, n));
        EXPECT_EQ(got.size(), n >= Stored(lines[0]).size() ? 1u : 0u) << n;
    }
    EXPECT_EQ(ParseExitLog(Stored("a") + Le32(0xFFFFFFF0) + "b").size(), 1u);

    TempDir dir;
    EXPECT_TRUE(LoadExitLogFile(dir.file("ExitLog")).empty());
    ASSERT_TRUE(SaveExitLogFile(dir.file("ExitLog"), lines));
    std::string onDisk;
    ASSERT_TRUE(ReadWholeFile(dir.file("ExitLog"), vetra::kMiB, onDisk));
    EXPECT_EQ(onDisk, bytes);
}
