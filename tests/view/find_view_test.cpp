// The view's side of find: the match becomes the selection and the view jumps by pages to it.
#include <QScrollBar>
#include <gtest/gtest.h>

#include "conn/TelnetConn.h"
#include "formats/AppConfig.h"
#include "view/BbsView.h"

namespace vetra {
namespace {

class FindViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        config.fontFollowsWindow = false;
        config.termFont.height = -16;
        conn.state = kStateConnected;
        conn.settings.scrollbackLines = 100; // 76 lines of scroll-back above 24 rows
        conn.InitScreen(false);
        view = std::make_unique<BbsView>(config);
        view->resize(800, 600);
        view->SetConnection(&conn);
        view->show();
    }
    void TearDown() override { view->SetConnection(nullptr); }
    void Put(int line, int col, const std::string &text)
    {
        for (size_t i = 0; i < text.size(); ++i) conn.screen.line(line)->setCell(col + int(i), uint8_t(text[i]), 7);
    }

    AppConfig config;
    TelnetConn conn;
    std::unique_ptr<BbsView> view;
};

TEST_F(FindViewTest, AMatchInTheScrollBackShowsItsPageAndContinuesFromIt)
{
    Put(30, 5, "needle");
    Put(99, 1, "needle");
    ASSERT_EQ(conn.screen.viewTop, 76);
    view->StartFind();
    EXPECT_EQ(conn.selStart, (SelPoint{0, 76}));
    ASSERT_TRUE(view->FindNext({"NEEDLE", false, true, true}));
    EXPECT_EQ(conn.selStart, (SelPoint{5, 30}));
    EXPECT_EQ(conn.selEnd, (SelPoint{11, 30}));
    EXPECT_EQ(conn.screen.viewTop, 24) << "the page holding line 30";
    EXPECT_EQ(view->scrollBar()->value(), 24);
    ASSERT_TRUE(view->FindNext({"NEEDLE", false, true, true}));
    EXPECT_EQ(conn.selStart, (SelPoint{1, 99}));
    EXPECT_EQ(conn.screen.viewTop, 76) << "never past the end of the buffer";
    EXPECT_FALSE(view->FindNext({"NEEDLE", false, true, true}));
    EXPECT_EQ(conn.selStart, (SelPoint{1, 99})) << "not found keeps the last match";
    EXPECT_EQ(view->lastFindText(), "NEEDLE");
}

TEST_F(FindViewTest, WithoutAConnectionNothingIsFound)
{
    view->SetConnection(nullptr);
    view->StartFind();
    EXPECT_FALSE(view->FindNext({"x", false, true, true}));
}

} // namespace
} // namespace vetra
