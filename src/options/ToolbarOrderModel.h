#pragma once
// The rules of customizing a tool bar: the bar's button table, the buttons shown in order, what
// may be added (any entry, any time), and the order recorded when customizing ends.
#include <cstdint>
#include <vector>

namespace vetra {

constexpr uint8_t kNoTableEntry = 255;

class ToolbarOrderModel {
public:
    // table: the command of each entry, 0 for a separator. order: the stored button order.
    ToolbarOrderModel(std::vector<uint16_t> table, const std::vector<uint8_t> &order);

    const std::vector<uint16_t> &table() const { return table_; }
    const std::vector<int> &shown() const { return shown_; } // table indices, left to right
    // Entries offered for adding: every separator entry and each button not shown yet.
    std::vector<int> available() const;

    bool insert(int tableIndex, int position); // position -1: at the end
    bool remove(int position);
    bool moveUp(int position);
    bool moveDown(int position);
    void reset(); // back to the order recorded when customizing started

    // For each shown button, the first table entry with the same command (255 when none).
    std::vector<uint8_t> recordedOrder() const;

private:
    std::vector<uint16_t> table_;
    std::vector<int> shown_;
    std::vector<int> start_;
};

} // namespace vetra
