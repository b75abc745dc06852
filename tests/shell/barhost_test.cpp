// The bar host: rows from the stored layout, what a row's spare width goes to, and moving a band
// by dropping it somewhere else.
#include <gtest/gtest.h>

#include "shell/frame/BarHost.h"

using namespace vetra;

namespace {

// A band of a fixed size.
class FixedBand : public QWidget {
public:
    QSize sizeHint() const override { return {100, 20}; }
};

class BarHostTest : public ::testing::Test {
protected:
    BarHostTest()
    {
        for (int id : {kBandToolbar, kBandAddress, kBandAnsi, kBandClose, kBandWeb}) host.addBand(id, new FixedBand);
        host.applyFirstStartLayout();
        host.resize(600, 100);
        host.arrange(600);
    }
    using Layout = std::vector<std::pair<int, bool>>; // id, begins a row
    Layout layout() const
    {
        Layout out;
        for (const BandRecord &r : host.layoutRecords()) out.emplace_back(r.id, r.style & kBandBreak);
        return out;
    }
    BarHost host;
};

TEST_F(BarHostTest, FirstStartRowsAndSpareWidth)
{
    EXPECT_EQ(layout(), (Layout{{1, false}, {2, true}, {4, false}, {5, false}, {3, true}}));
    EXPECT_EQ(host.arrange(600), 3 * 20 + 4);
    EXPECT_EQ(host.band(kBandToolbar)->width(), 600 - kBandGripWidth) << "alone in its row";
    EXPECT_EQ(host.band(kBandAddress)->width(), 600 - 2 * (100 + kBandGripWidth) - kBandGripWidth)
        << "the address bar takes its row's spare width";
    EXPECT_EQ(host.band(kBandClose)->width(), 100);
    host.setBandVisible(kBandAnsi, false);
    host.setBandVisible(kBandToolbar, false);
    EXPECT_EQ(host.arrange(600), 20 + 4) << "rows without a visible band take no room";
    for (int id : {kBandToolbar, kBandAddress, kBandAnsi, kBandClose, kBandWeb}) host.setBandVisible(id, false);
    EXPECT_EQ(host.arrange(600), 0);
}

TEST_F(BarHostTest, DroppingMovesABand)
{
    struct Case {
        int id;
        QPoint at;
        bool moved;
        Layout expected;
    } cases[] = {
        // Onto the left of the second row: the first row, now empty, goes.
        {kBandToolbar, {10, 30}, true, {{1, false}, {2, false}, {4, false}, {5, false}, {3, true}}},
        // To the end of the first row.
        {kBandClose, {590, 10}, true, {{1, false}, {4, false}, {2, true}, {5, false}, {3, true}}},
        // Below the last row: a row of its own.
        {kBandWeb, {300, 90}, true, {{1, false}, {2, true}, {4, false}, {3, true}, {5, true}}},
        // Within its own row, before the band whose middle lies right of the point.
        {kBandAddress, {500, 30}, true, {{1, false}, {4, true}, {2, false}, {5, false}, {3, true}}},
        // Alone in its row, dropped on that row: nothing moves.
        {kBandToolbar, {300, 10}, false, {{1, false}, {2, true}, {4, false}, {5, false}, {3, true}}},
    };
    for (const Case &c : cases) {
        host.applyFirstStartLayout();
        host.arrange(600);
        EXPECT_EQ(host.dropBand(c.id, c.at), c.moved) << c.id;
        EXPECT_EQ(layout(), c.expected) << "band " << c.id << " at " << c.at.x() << "," << c.at.y();
    }
}

TEST_F(BarHostTest, StoredLayoutComesBack)
{
    host.dropBand(kBandClose, {590, 10});
    std::array<BandRecord, kBandCount> stored = host.layoutRecords();
    BarHost other;
    for (int id : {kBandToolbar, kBandAddress, kBandAnsi, kBandClose, kBandWeb}) other.addBand(id, new FixedBand);
    other.applyLayout(stored);
    std::array<BandRecord, kBandCount> again = other.layoutRecords();
    for (std::size_t i = 0; i < kBandCount; ++i) {
        EXPECT_EQ(again[i].id, stored[i].id) << i;
        EXPECT_EQ(again[i].style, stored[i].style) << i;
    }
}

} // namespace
