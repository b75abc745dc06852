#include "options/HyperLinkModel.h"
#include "core/UiText.h"

#include <algorithm>

namespace vetra {

void HyperLinkModel::attach(const AppConfig &config)
{
    underlineLinks = config.underlineLinks;
    jumpToOpenedLink = config.jumpToOpenedLink;
    rows_ = config.linkHandlers;
    editing_ = false;
    selected_ = -1;
    select(0);
    if (selected_ < 0) fillFields();
}

void HyperLinkModel::store(AppConfig &config) const
{
    config.underlineLinks = underlineLinks;
    config.jumpToOpenedLink = jumpToOpenedLink;
    config.linkHandlers = rows_;
}

void HyperLinkModel::select(int row)
{
    if (editing_ || row < 0 || row >= int(rows_.size())) return;
    selected_ = row;
    fillFields();
}

void HyperLinkModel::fillFields()
{
    if (selected_ < 0) {
        kindField.clear();
        programField.clear();
        colourField = 0;
        return;
    }
    const LinkKind &k = rows_[size_t(selected_)];
    kindField = k.scheme;
    programField = k.program;
    colourField = k.colour;
}

void HyperLinkModel::newRow()
{
    if (editing_) return;
    rows_.push_back({"", "", kNewLinkColour});
    selected_ = int(rows_.size()) - 1;
    fillFields();
    editing_ = true;
    focusKindField = true;
}

void HyperLinkModel::editOrSave()
{
    if (!editing_) {
        if (selected_ < 0) return;
        editing_ = true;
        focusKindField = true;
        return;
    }
    if (kindField.empty()) {
        focusKindField = true;
        return;
    }
    rows_[size_t(selected_)] = {kindField, programField, colourField};
    editing_ = false;
}

void HyperLinkModel::deleteOrCancel()
{
    if (editing_) {
        // A new row that never got a kind goes away again.
        editing_ = false;
        if (rows_[size_t(selected_)].scheme.empty()) {
            rows_.erase(rows_.begin() + selected_);
            selected_ = std::min(selected_, int(rows_.size()) - 1);
        }
        fillFields();
        return;
    }
    if (selected_ < 0) return;
    if (ask && !ask(VETRA_TR_NOOP("vetra", "确定删除?"), VETRA_TR_NOOP("vetra", "确认"))) return;
    rows_.erase(rows_.begin() + selected_);
    selected_ = std::min(selected_, int(rows_.size()) - 1);
    fillFields();
}

std::string HyperLinkModel::editButtonText() const { return editing_ ? VETRA_TR_NOOP("vetra", "保存 (&S)") : VETRA_TR_NOOP("vetra", "修改 (&E)"); }

std::string HyperLinkModel::deleteButtonText() const { return editing_ ? VETRA_TR_NOOP("vetra", "取消 (&C)") : VETRA_TR_NOOP("vetra", "删除 (&D)"); }

} // namespace vetra
