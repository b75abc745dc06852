#include "options/KeyMapEditorModel.h"
#include "core/UiText.h"

#include <algorithm>

#include "core/CodePage.h"
#include "core/ControlString.h"
#include "core/ScreenText.h"

namespace vetra {
namespace {

// The value field holds at most this many characters; a double-byte character counts once per
// byte, as in the code-page edit field it stands for, and is never cut in half.
std::string CutValue(std::string text, size_t max)
{
    size_t i = 0;
    while (i < text.size()) {
        const uint8_t b = uint8_t(text[i]);
        const size_t w = BeginsPair(b) ? 2 : 1;
        if (i + w > max) break;
        i += w;
    }
    text.resize(std::min(i, text.size()));
    return text;
}

} // namespace

KeyMapEditorModel::KeyMapEditorModel(KeyMap &map) : map_(map)
{
    for (const KeyMapEntry &e : map.entries) rows_.push_back({e.vk, e.flags, EncodeControlString(e.bytes())});
    Select(rows_.empty() ? -1 : 0);
}

const char *KeyMapEditorModel::titleFormat() { return VETRA_TR_NOOP("vetra", "编辑键盘按键映射：%1"); }
std::string KeyMapEditorModel::mapName() const { return GbkToUtf8(map_.name); }
std::string KeyMapEditorModel::title() const { return "编辑键盘按键映射：" + mapName(); }

std::string KeyMapEditorModel::newButtonText() const { return mode_ == KeyMapEditMode::NewEntry ? VETRA_TR_NOOP("vetra", "保存") : VETRA_TR_NOOP("vetra", "新建"); }

std::string KeyMapEditorModel::modifyButtonText() const { return mode_ == KeyMapEditMode::Modify ? VETRA_TR_NOOP("vetra", "保存") : VETRA_TR_NOOP("vetra", "修改"); }

std::string KeyMapEditorModel::deleteButtonText() const { return editing() ? VETRA_TR_NOOP("vetra", "取消") : VETRA_TR_NOOP("vetra", "删除"); }

void KeyMapEditorModel::Select(int row)
{
    if (editing()) return;
    selected_ = rows_.empty() ? -1 : std::clamp(row, 0, int(rows_.size()) - 1);
    ShowSelected();
}

void KeyMapEditorModel::ShowSelected()
{
    if (selected_ < 0) {
        capture_.Clear();
        value_.clear();
        return;
    }
    const KeyMapRow &r = rows_[size_t(selected_)];
    capture_.SetKey(r.vk, r.flags);
    value_ = r.value;
}

void KeyMapEditorModel::SetValue(std::string text) { value_ = CutValue(std::move(text), kValueMaxChars); }

void KeyMapEditorModel::BeginNew()
{
    if (editing()) return;
    // A new entry starts from empty fields, so it never repeats the selected row by accident.
    mode_ = KeyMapEditMode::NewEntry;
    capture_.Clear();
    value_.clear();
}

bool KeyMapEditorModel::BeginModify()
{
    if (editing() || selected_ < 0) return false;
    mode_ = KeyMapEditMode::Modify;
    return true;
}

void KeyMapEditorModel::CancelEdit()
{
    mode_ = KeyMapEditMode::Browse;
    ShowSelected();
}

KeyMapSaveResult KeyMapEditorModel::Save()
{
    if (!editing()) return KeyMapSaveResult::NotEditing;
    const KeyMapRow row{capture_.vk(), capture_.flags(), value_};
    if (value_.empty() || row.vk == 0) return KeyMapSaveResult::Incomplete;
    if (mode_ == KeyMapEditMode::NewEntry) {
        for (const KeyMapRow &r : rows_)
            if (r.vk == row.vk && r.flags == row.flags) return KeyMapSaveResult::Duplicate;
        rows_.push_back(row);
        selected_ = int(rows_.size()) - 1;
    } else {
        rows_[size_t(selected_)] = row;
    }
    mode_ = KeyMapEditMode::Browse;
    ShowSelected();
    return KeyMapSaveResult::Saved;
}

bool KeyMapEditorModel::DeleteSelected()
{
    if (editing() || selected_ < 0) return false;
    rows_.erase(rows_.begin() + selected_);
    Select(selected_); // the row that moved up, or the new last one
    return true;
}

bool KeyMapEditorModel::Accept()
{
    std::vector<KeyMapEntry> entries;
    entries.reserve(rows_.size());
    for (const KeyMapRow &r : rows_) {
        KeyMapEntry e;
        e.vk = r.vk;
        e.flags = r.flags;
        e.setBytes(DecodeControlString(r.value));
        entries.push_back(e);
    }
    map_.entries = std::move(entries);
    return SaveKeyMap(map_);
}

const char *KeyMapEditorModel::SaveErrorText(KeyMapSaveResult r)
{
    switch (r) {
    case KeyMapSaveResult::Incomplete: return VETRA_TR_NOOP("vetra", "设置不完整!");
    case KeyMapSaveResult::Duplicate: return VETRA_TR_NOOP("vetra", "指定的按键已经存在，无法重复指定!");
    default: return nullptr;
    }
}

} // namespace vetra
