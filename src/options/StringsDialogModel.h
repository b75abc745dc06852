#pragma once
// The rules of the frequently used strings dialog (dialog 159): pages and their strings, the edit
// mode, moving and deleting, and what the dialog closes with. The Qt dialog binds its tabs, list,
// fields and buttons to this; "FUS" is read and written by its caller.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "formats/StringsFile.h"
#include "core/UiText.h"

namespace vetra {

// The page a list without pages starts with: "常用文字" (program code page).
inline constexpr std::string_view kFirstStringPageName = "\xB3\xA3\xD3\xC3\xCE\xC4\xD7\xD6";
// The same name as shown, in the interface language (stored, it stays the GBK above).
inline constexpr const char *kFirstStringPageText = VETRA_TR_NOOP("vetra", "常用文字");

enum class StringSaveResult { Saved, Empty, NotEditing };

class StringsDialogModel {
public:
    explicit StringsDialogModel(std::vector<StringPage> pages);

    const std::vector<StringPage> &pages() const { return pages_; }
    int currentPage() const { return page_; } // -1 without pages
    const std::vector<StoredString> &rows() const;
    int selected() const { return selected_; } // -1: none
    bool changed() const { return changed_; }
    bool editing() const { return mode_ != Mode::None; }

    void selectPage(int page); // its first row is selected
    void nextPage();           // the right arrow in the list; no wrap
    void previousPage();
    void select(int row);

    // The fields below the list, filled from the selected row (cleared without one).
    std::string text;
    bool controlText = false;
    bool ansiColours = false;
    uint16_t key = 0;
    uint8_t modifiers = 0;

    // Buttons (UTF-8 captions).
    std::string firstButtonText() const;  // "新建 (&A)" / "保存 (&S)"
    std::string thirdButtonText() const;  // "删除 (&D)" / "取消 (&N)"
    bool listEnabled() const { return !editing(); }
    bool sendCloseEnabled() const { return !editing(); }
    bool fieldsEnabled() const { return editing(); }
    bool modifyDeleteEnabled() const { return editing() || selected_ >= 0; }

    bool beginNew();    // false without a page to put it in
    bool beginModify(); // false without a selected row
    StringSaveResult save();
    void cancel();
    bool deleteSelected(); // after "确定删除?"
    bool moveUp();
    bool moveDown();

    // Pages.
    void addPage(const std::string &name); // appended and made current
    bool renamePage(const std::string &name);
    bool canDeletePage() const { return pages_.size() > 1; }
    bool deletePage(); // after "所有此页下的字符串会一并删除，是否继续?"
    bool movePageLeft();
    bool movePageRight();

    // "送出 (&O)", Enter or a double click: the selected row, or an empty text without one.
    StoredString chosen() const;

private:
    enum class Mode { None, New, Modify };
    void showSelected();
    std::vector<StoredString> &pageRows() { return pages_[size_t(page_)].strings; }

    std::vector<StringPage> pages_;
    int page_ = -1;
    int selected_ = -1;
    Mode mode_ = Mode::None;
    bool changed_ = false;
};

} // namespace vetra
