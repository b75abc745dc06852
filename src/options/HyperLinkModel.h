#pragma once
// The rules of the hyperlink settings page (dialog 404, CHyperLinkPage): the two switches, the list
// of link kinds with their programs and underline colours, its edit mode and what OK stores. The Qt
// page binds its list, fields and buttons to this.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "formats/AppConfig.h"
#include "formats/LinkKind.h"

namespace vetra {

inline constexpr uint32_t kNewLinkColour = 0x000066FF; // red 255, green 102, blue 0

class HyperLinkModel {
public:
    // Asks "确定删除?" under "确认" (UTF-8 texts); true for OK.
    std::function<bool(const std::string &question, const std::string &caption)> ask;

    // Opening: the switches and rows from the settings; the first row is selected.
    void attach(const AppConfig &config);
    // OK: the rows in order become the kind list (the mail kind is found again from it).
    void store(AppConfig &config) const;

    bool underlineLinks = true;
    bool jumpToOpenedLink = false;

    const std::vector<LinkKind> &rows() const { return rows_; }
    int selected() const { return selected_; }
    void select(int row); // ignored in edit mode and outside the list

    // The fields (program code page) and the colour button; filled by selecting a row.
    std::string kindField;
    std::string programField;
    uint32_t colourField = 0;
    bool hasColour() const { return selected_ >= 0; } // otherwise the button shows the face colour

    // Buttons.
    void newRow();        // "新建 (&A)"
    void editOrSave();    // "修改 (&E)" / "保存 (&S)"
    void deleteOrCancel(); // "删除 (&D)" / "取消 (&C)"
    void browsed(const std::string &program) { if (editing_) programField = program; }
    void colourChosen(uint32_t colour) { if (editing_) colourField = colour; }

    bool editing() const { return editing_; }
    std::string editButtonText() const;   // UTF-8
    std::string deleteButtonText() const; // UTF-8
    bool editEnabled() const { return editing_ || selected_ >= 0; }
    bool deleteEnabled() const { return editing_ || selected_ >= 0; }
    bool listEnabled() const { return !editing_; }
    bool newEnabled() const { return !editing_; }
    bool fieldsEnabled() const { return editing_; } // both fields, "浏览" and the colour button
    bool sheetButtonsEnabled() const { return !editing_; } // OK, Cancel and the window's close
    // Set when the kind field should take the focus; the page clears it after moving the focus.
    bool focusKindField = false;

private:
    void fillFields();

    std::vector<LinkKind> rows_;
    int selected_ = -1;
    bool editing_ = false;
};

} // namespace vetra
