// The Qt platform members the connections and links use.
#include <gtest/gtest.h>

#include <filesystem>

#include "TempDir.h"
#include "platform/qt/QtShell.h"
#include "support/LoopbackHost.h"

namespace vetra::test {
namespace {

TEST(QtShellTest, AProgramGetsItsArgumentWholeAndNoShellSeesIt)
{
    TempDir dir;
    QtShell shell;
    // Texts a shell would split, substitute or pipe; touch must get each as one file name.
    const std::string names[] = {"a b; touch evil", "$(touch evil)", "x' | touch 'evil", "`touch evil`"};
    for (const std::string &name : names) ASSERT_TRUE(shell.StartProgram("/usr/bin/touch", dir.file(name))) << name;
    for (const std::string &name : names)
        EXPECT_TRUE(WaitFor([&] { return std::filesystem::exists(dir.file(name)); })) << name;
    int entries = 0;
    for (auto &e : std::filesystem::directory_iterator(dir.path())) entries += e.exists();
    EXPECT_EQ(entries, 4);
    EXPECT_FALSE(std::filesystem::exists("evil"));
}

TEST(QtShellTest, AMissingProgramReportsFailure)
{
    QtShell shell;
    EXPECT_FALSE(shell.StartProgram("/nonexistent/program", "x"));
}

} // namespace
} // namespace vetra::test
