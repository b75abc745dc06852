#include "options/StringsDialogModel.h"
#include "core/UiText.h"

#include <algorithm>
#include <utility>

namespace vetra {

StringsDialogModel::StringsDialogModel(std::vector<StringPage> pages) : pages_(std::move(pages))
{
    // Without a page every control would wait for one; a first page to write in is there already.
    // It is written only when a string is put in it (changed_ stays false).
    if (pages_.empty()) pages_.push_back({std::string(kFirstStringPageName), {}});
    selectPage(0);
}

const std::vector<StoredString> &StringsDialogModel::rows() const
{
    static const std::vector<StoredString> none;
    return page_ < 0 ? none : pages_[size_t(page_)].strings;
}

void StringsDialogModel::selectPage(int page)
{
    if (editing()) return;
    page_ = pages_.empty() ? -1 : std::clamp(page, 0, int(pages_.size()) - 1);
    selected_ = rows().empty() ? -1 : 0;
    showSelected();
}

void StringsDialogModel::nextPage()
{
    if (page_ + 1 < int(pages_.size())) selectPage(page_ + 1);
}

void StringsDialogModel::previousPage()
{
    if (page_ > 0) selectPage(page_ - 1);
}

void StringsDialogModel::select(int row)
{
    if (editing()) return;
    selected_ = row >= 0 && row < int(rows().size()) ? row : -1;
    showSelected();
}

void StringsDialogModel::showSelected()
{
    if (selected_ < 0) {
        text.clear();
        controlText = ansiColours = false;
        key = 0;
        modifiers = 0;
        return;
    }
    const StoredString &s = rows()[size_t(selected_)];
    text = s.text;
    controlText = s.options & kStringControlText;
    ansiColours = s.options & kStringAnsiColours;
    key = s.key();
    modifiers = s.modifiers();
}

std::string StringsDialogModel::firstButtonText() const { return editing() ? VETRA_TR_NOOP("vetra", "保存 (&S)") : VETRA_TR_NOOP("vetra", "新建 (&A)"); }

std::string StringsDialogModel::thirdButtonText() const { return editing() ? VETRA_TR_NOOP("vetra", "取消 (&N)") : VETRA_TR_NOOP("vetra", "删除 (&D)"); }

bool StringsDialogModel::beginNew()
{
    if (editing() || page_ < 0) return false;
    mode_ = Mode::New;
    text.clear();
    controlText = ansiColours = false;
    key = 0;
    modifiers = 0;
    return true;
}

bool StringsDialogModel::beginModify()
{
    if (editing() || selected_ < 0) return false;
    mode_ = Mode::Modify;
    return true;
}

StringSaveResult StringsDialogModel::save()
{
    if (!editing()) return StringSaveResult::NotEditing;
    if (text.empty()) return StringSaveResult::Empty;
    StoredString s{StringOptions(key, key ? modifiers : 0, controlText, ansiColours), text};
    std::vector<StoredString> &list = pageRows();
    if (mode_ == Mode::New) {
        // Before the selected row, or at the end without one.
        const int at = selected_ < 0 ? int(list.size()) : selected_;
        list.insert(list.begin() + at, std::move(s));
        selected_ = at;
    } else {
        list[size_t(selected_)] = std::move(s);
    }
    mode_ = Mode::None;
    changed_ = true;
    showSelected();
    return StringSaveResult::Saved;
}

void StringsDialogModel::cancel()
{
    mode_ = Mode::None;
    showSelected();
}

bool StringsDialogModel::deleteSelected()
{
    if (editing() || selected_ < 0) return false;
    std::vector<StoredString> &list = pageRows();
    list.erase(list.begin() + selected_);
    // The row that took its place, or the new last row.
    selected_ = list.empty() ? -1 : std::min(selected_, int(list.size()) - 1);
    changed_ = true;
    showSelected();
    return true;
}

bool StringsDialogModel::moveUp()
{
    if (editing() || selected_ <= 0) return false;
    std::swap(pageRows()[size_t(selected_)], pageRows()[size_t(selected_ - 1)]);
    --selected_;
    changed_ = true;
    return true;
}

bool StringsDialogModel::moveDown()
{
    if (editing() || selected_ < 0 || selected_ + 1 >= int(rows().size())) return false;
    std::swap(pageRows()[size_t(selected_)], pageRows()[size_t(selected_ + 1)]);
    ++selected_;
    changed_ = true;
    return true;
}

void StringsDialogModel::addPage(const std::string &name)
{
    if (editing()) return;
    pages_.push_back({name, {}});
    changed_ = true;
    selectPage(int(pages_.size()) - 1);
}

bool StringsDialogModel::renamePage(const std::string &name)
{
    if (editing() || page_ < 0) return false;
    pages_[size_t(page_)].name = name;
    changed_ = true;
    return true;
}

bool StringsDialogModel::deletePage()
{
    if (editing() || !canDeletePage()) return false;
    pages_.erase(pages_.begin() + page_);
    changed_ = true;
    selectPage(std::min(page_, int(pages_.size()) - 1));
    return true;
}

bool StringsDialogModel::movePageLeft()
{
    if (editing() || page_ <= 0) return false;
    std::swap(pages_[size_t(page_)], pages_[size_t(page_ - 1)]);
    --page_;
    changed_ = true;
    return true;
}

bool StringsDialogModel::movePageRight()
{
    if (editing() || page_ < 0 || page_ + 1 >= int(pages_.size())) return false;
    std::swap(pages_[size_t(page_)], pages_[size_t(page_ + 1)]);
    ++page_;
    changed_ = true;
    return true;
}

StoredString StringsDialogModel::chosen() const
{
    return selected_ < 0 ? StoredString{} : rows()[size_t(selected_)];
}

} // namespace vetra
