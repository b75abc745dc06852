#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "RunProgram.h"
#include "TempDir.h"
#include "editor/EditorDoc.h"
#include "support/AnsiArt.h"

namespace vetra {
namespace {

std::string ReadAll(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A picture written by `vetra-cli replay --format ansi`, opened in the editor and saved without a
// change, gives the same bytes.
TEST(AnsiReplayRoundTrip, ReplayOutputOpenedAndSavedIsUnchanged)
{
    TempDir dir;
    const std::string cli = std::string(VETRA_BINARY_DIR) + "/bin/vetra-cli";
    for (unsigned seed = 1; seed <= 12; ++seed) {
        const std::string art = dir.file("art" + std::to_string(seed) + ".txt");
        const std::string ans = dir.file("art" + std::to_string(seed) + ".ans");
        std::ofstream(art, std::ios::binary) << GeneratedAnsiArt(seed, 20, 80);
        ASSERT_EQ(RunProgram({cli, "replay", "--no-telnet", "--format", "ansi", "-o", ans, art}), 0);
        const std::string written = ReadAll(ans);
        ASSERT_FALSE(written.empty());

        TelnetConn conn;
        conn.state = kStateLocal;
        conn.settings.columns = 80;
        conn.settings.rows = 24;
        conn.settings.scrollbackLines = 48;
        conn.InitScreen(true);
        LoadIntoEditor(conn, written);
        EXPECT_EQ(EditorFileText(conn), written) << "seed " << seed;
    }
}

} // namespace
} // namespace vetra
