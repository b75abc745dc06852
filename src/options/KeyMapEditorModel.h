#pragma once
// The rules of the key map editor (dialog 161, CKeyMapDlg): its rows, its edit modes, what
// "保存" checks and what OK writes. The Qt dialog binds its controls to this and asks the user
// where the model says so.
#include <cstdint>
#include <string>
#include <vector>

#include "options/KeyCaptureModel.h"
#include "conn/KeyMap.h"

namespace vetra {

struct KeyMapRow {
    uint16_t vk = 0;
    uint8_t flags = 0;
    std::string value; // control-string text, as typed

    uint32_t itemData() const { return uint32_t(flags) * 65536u + vk; }
    std::string keyText() const { return KeyStrokeText(vk, flags); }
};

enum class KeyMapEditMode { Browse, NewEntry, Modify };

enum class KeyMapSaveResult { Saved, Incomplete, Duplicate, NotEditing };

class KeyMapEditorModel {
public:
    static constexpr int kValueMaxChars = 14; // the value field's limit

    explicit KeyMapEditorModel(KeyMap &map);

    std::string title() const; // "编辑键盘按键映射：" + name (UTF-8)
    static const char *titleFormat(); // the same with %1 for the name, to be translated
    std::string mapName() const;      // UTF-8
    const std::vector<KeyMapRow> &rows() const { return rows_; }
    int selected() const { return selected_; } // -1 when the list is empty

    // Browse mode: picks a row and shows it in the two fields.
    void Select(int row);

    KeyMapEditMode mode() const { return mode_; }
    bool editing() const { return mode_ != KeyMapEditMode::Browse; }
    // What the dialog enables and shows.
    bool listEnabled() const { return !editing(); }
    bool okCancelEnabled() const { return !editing(); }
    bool fieldsEnabled() const { return editing(); }
    std::string newButtonText() const;    // "新建" / "保存"
    std::string modifyButtonText() const; // "修改" / "保存"
    std::string deleteButtonText() const; // "删除" / "取消"

    // The two fields.
    KeyCaptureModel &capture() { return capture_; }
    const KeyCaptureModel &capture() const { return capture_; }
    const std::string &value() const { return value_; }
    void SetValue(std::string text); // cut to the field's limit

    void BeginNew();
    bool BeginModify(); // false without a selected row
    void CancelEdit();  // "取消": back to browse, fields show the selected row again
    KeyMapSaveResult Save();
    // "删除" in browse mode, after the user confirmed ("确定删除?"). False without a selection.
    bool DeleteSelected();

    // OK: the map's entries become the rows, values decoded and cut to 12 bytes; the file is saved.
    bool Accept();

    static const char *SaveErrorText(KeyMapSaveResult r); // the message for a refused save, or null

private:
    void ShowSelected();

    KeyMap &map_;
    std::vector<KeyMapRow> rows_;
    int selected_ = -1;
    KeyMapEditMode mode_ = KeyMapEditMode::Browse;
    KeyCaptureModel capture_{kCaptureStyleKeyMap};
    std::string value_;
};

} // namespace vetra
