#include <gtest/gtest.h>

#include "core/TermScreen.h"
#include "view/LayoutMetrics.h"

namespace vetra {
namespace {

TEST(LayoutTest, FontFollowsWindowInEvenCells)
{
    struct Case {
        int w, h, cols, rows, height, width;
    } cases[] = {
        {800, 600, 80, 24, 24, 10}, // w2 = 20, h = 25 -> 24
        {820, 500, 80, 24, 20, 10}, // w2 = 20 (820/40 = 20), h = 20
        {860, 480, 80, 24, 20, 10}, // w2 = 21 -> 20
        {1000, 700, 100, 30, 22, 10}, // h = 23 -> 22
        {10, 10, 80, 24, 0, 0},     // too small: nothing to draw with
    };
    for (const Case &c : cases) {
        const FollowedFontSize s = FontSizeForWindow(c.w, c.h, c.cols, c.rows);
        EXPECT_EQ(s.height, c.height) << c.w << "x" << c.h;
        EXPECT_EQ(s.width, c.width) << c.w << "x" << c.h;
    }
}

TEST(LayoutTest, GridIsCentredAndClippedEquallyWhenTooSmall)
{
    ViewGeometry g{10, 20, 0, 0};
    CentreGrid(g, 900, 500, 80, 24);
    EXPECT_EQ(g.originX, 50);
    EXPECT_EQ(g.originY, 10);
    CentreGrid(g, 700, 400, 80, 24); // 800 x 480 grid
    EXPECT_EQ(g.originX, -50);
    EXPECT_EQ(g.originY, -40);
    CentreGrid(g, 799, 479, 80, 24); // truncates toward zero
    EXPECT_EQ(g.originX, 0);
    EXPECT_EQ(g.originY, 0);
}

TEST(LayoutTest, ScrollRequests)
{
    const int m = 48, r = 24;
    struct Case {
        ScrollRequest code;
        int p, track, expected;
    } cases[] = {
        {ScrollRequest::LineUp, 0, 0, 0},        {ScrollRequest::LineUp, 5, 0, 4},
        {ScrollRequest::LineDown, m, 0, m},      {ScrollRequest::LineDown, 5, 0, 6},
        {ScrollRequest::PageUp, 5, 0, 0},        {ScrollRequest::PageUp, 30, 0, 6},
        {ScrollRequest::PageDown, m - 3, 0, m},  {ScrollRequest::PageDown, 10, 0, 34},
        {ScrollRequest::ThumbTrack, 10, 17, 17}, {ScrollRequest::ThumbTrack, 10, 99, m},
        {ScrollRequest::ThumbPosition, 10, 3, 10}, {ScrollRequest::Top, 10, 0, 10},
        {ScrollRequest::Bottom, 10, 0, 10},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ScrollTarget(c.code, c.p, m, r, c.track), c.expected) << int(c.code) << " from " << c.p;
}

TEST(LayoutTest, WheelMovesOneLinePerNotchAndStopsAtTheEnds)
{
    const int m = 48;
    struct Case {
        int delta, p, expected;
    } cases[] = {
        {120, 0, 0},   {-120, m, m},  {120, 10, 9},  {-120, 10, 11},
        {360, 2, 0},   {-360, 46, m}, {60, 10, 10},  {-240, 10, 12},
    };
    for (const Case &c : cases) EXPECT_EQ(WheelTarget(c.delta, c.p, m), c.expected) << c.delta << " at " << c.p;
}

TEST(LayoutTest, CaretFollowsLiveScreenForTerminalsAndTheViewForEditors)
{
    TermScreen screen; // 72 lines, screenTop 48
    const ViewGeometry g{10, 20, 5, 7};
    screen.cursorX = 3;
    screen.cursorY = screen.screenTop + 2;
    screen.viewTop = 30; // scrolled back
    CaretPlace c = PlaceCaret(&screen, g, screen.rows);
    EXPECT_TRUE(c.shown);
    EXPECT_EQ(c.x, 5 + 3 * 10);
    EXPECT_EQ(c.y, 7 + 3 * 20 - 2);

    screen.localMode = true; // an editor's caret moves with the view: row 20 of the view
    c = PlaceCaret(&screen, g, screen.rows);
    EXPECT_TRUE(c.shown);
    EXPECT_EQ(c.y, 7 + 21 * 20 - 2);
    screen.viewTop = 0; // the cursor's line is below the view
    EXPECT_FALSE(PlaceCaret(&screen, g, screen.rows).shown);

    c = PlaceCaret(nullptr, g, 24);
    EXPECT_FALSE(c.shown) << "no caret without a connection";
    EXPECT_EQ(c.x, 5);
    EXPECT_EQ(c.y, 7 + 20 - 2);
}

} // namespace
} // namespace vetra
