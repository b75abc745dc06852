// The first-start window rectangle: the terminal grid at a readable cell, the frame's bars
// around it, never bigger than the screen and centred on it.
#include <gtest/gtest.h>

#include "shell/frame/FirstPlacement.h"

using namespace vetra;

namespace {

struct Case {
    const char *name;
    ScreenArea screen;
    FrameChrome chrome;
    int cols, rows;
    int expectedCell; // full-width cell the grid gets
};

const Case kCases[] = {
    {"roomy screen: readable cell", {0, 0, 1920, 1080}, {20, 180}, 80, 24, kReadableCell},
    {"screen offset by a panel", {0, 32, 1280, 868}, {20, 180}, 80, 24, kReadableCell},
    {"short screen: cell shrinks, even", {0, 0, 1280, 600}, {20, 180}, 80, 24, 16},
    {"narrow screen: cell shrinks, even", {0, 0, 700, 1000}, {20, 180}, 80, 24, 16},
    {"wide terminal", {0, 0, 1920, 1080}, {20, 180}, 160, 24, 20},
    {"tall terminal", {100, 0, 1920, 1080}, {20, 180}, 80, 64, 14},
};

class FirstPlacementTest : public ::testing::TestWithParam<Case> {};

TEST_P(FirstPlacementTest, GridFitsAtTheCellAndTheWindowFitsTheScreen)
{
    const Case &c = GetParam();
    const WindowPlacement p = FirstStartPlacement(c.screen, c.chrome, c.cols, c.rows, 3);
    const int width = p.right - p.left, height = p.bottom - p.top;
    EXPECT_EQ(width, c.cols / 2 * c.expectedCell + c.chrome.width);
    EXPECT_EQ(height, c.rows * c.expectedCell + c.chrome.height);
    EXPECT_GE(p.left, c.screen.left);
    EXPECT_GE(p.top, c.screen.top);
    EXPECT_LE(p.right, c.screen.left + c.screen.width);
    EXPECT_LE(p.bottom, c.screen.top + c.screen.height);
    // Centred: the margins on both sides differ by at most the odd pixel.
    EXPECT_LE(std::abs((p.left - c.screen.left) - (c.screen.left + c.screen.width - p.right)), 1);
    EXPECT_LE(std::abs((p.top - c.screen.top) - (c.screen.top + c.screen.height - p.bottom)), 1);
    EXPECT_EQ(p.showCmd, 3) << "the stored show state is kept";
}

INSTANTIATE_TEST_SUITE_P(Screens, FirstPlacementTest, ::testing::ValuesIn(kCases),
                         [](const auto &info) {
                             std::string n = info.param.name;
                             for (char &ch : n)
                                 if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

TEST(FirstPlacement, TinyScreenStillGivesAWindowInsideIt)
{
    const WindowPlacement p = FirstStartPlacement({0, 0, 300, 200}, {20, 180}, 80, 24, 1);
    EXPECT_GT(p.right - p.left, 0);
    EXPECT_GT(p.bottom - p.top, 0);
    EXPECT_LE(p.right, 300);
    EXPECT_LE(p.bottom, 200);
    EXPECT_GE(p.left, 0);
    EXPECT_GE(p.top, 0);
}

} // namespace
