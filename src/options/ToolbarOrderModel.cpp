#include "options/ToolbarOrderModel.h"

#include <algorithm>

namespace vetra {

ToolbarOrderModel::ToolbarOrderModel(std::vector<uint16_t> table, const std::vector<uint8_t> &order)
    : table_(std::move(table))
{
    for (uint8_t index : order)
        if (index < table_.size()) shown_.push_back(index); // unknown entries are dropped
    start_ = shown_;
}

std::vector<int> ToolbarOrderModel::available() const
{
    std::vector<int> out;
    for (int i = 0; i < int(table_.size()); ++i) {
        bool separator = table_[i] == 0;
        bool isShown = std::find(shown_.begin(), shown_.end(), i) != shown_.end();
        if (separator ? i == int(std::find(table_.begin(), table_.end(), 0) - table_.begin()) : !isShown)
            out.push_back(i);
    }
    return out;
}

bool ToolbarOrderModel::insert(int tableIndex, int position)
{
    if (tableIndex < 0 || tableIndex >= int(table_.size())) return false;
    if (position < 0 || position > int(shown_.size())) position = int(shown_.size());
    shown_.insert(shown_.begin() + position, tableIndex);
    return true;
}

bool ToolbarOrderModel::remove(int position)
{
    if (position < 0 || position >= int(shown_.size())) return false;
    shown_.erase(shown_.begin() + position);
    return true;
}

bool ToolbarOrderModel::moveUp(int position)
{
    if (position <= 0 || position >= int(shown_.size())) return false;
    std::swap(shown_[position], shown_[position - 1]);
    return true;
}

bool ToolbarOrderModel::moveDown(int position)
{
    if (position < 0 || position + 1 >= int(shown_.size())) return false;
    std::swap(shown_[position], shown_[position + 1]);
    return true;
}

void ToolbarOrderModel::reset() { shown_ = start_; }

std::vector<uint8_t> ToolbarOrderModel::recordedOrder() const
{
    std::vector<uint8_t> out;
    for (int index : shown_) {
        auto first = std::find(table_.begin(), table_.end(), table_[index]);
        out.push_back(first == table_.end() ? kNoTableEntry : uint8_t(first - table_.begin()));
    }
    return out;
}

} // namespace vetra
