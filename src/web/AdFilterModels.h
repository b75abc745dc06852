#pragma once
// The rules of the two ad filter dialogs: the list (dialog 133 "WWW挡广告设置") and one rule
// (dialog 134 "挡广告字符串"). Texts are in the program code page.
#include <functional>
#include <string>
#include <vector>

#include "formats/AdFilters.h"
#include "core/UiText.h"

namespace vetra {

// One rule being edited. OK is refused while both fields are empty.
struct AdRuleModel {
    std::string urlPattern;   // 1004 "如果　网页网址包含："
    std::string titlePattern; // 1007 "或是　网页标题包含："

    static constexpr const char *kBothEmpty = VETRA_TR_NOOP("vetra", "至少有一个区域不能空白!"); // UTF-8
    // True when OK may close the dialog; otherwise `error` gets the message.
    bool accept(std::string *error = nullptr) const;
    AdRule rule() const { return {titlePattern, urlPattern}; }
};

// The list of rules as the dialog shows it: kept sorted by text as rules are added, edited in
// place. `editRule` runs the rule dialog and answers whether it was confirmed.
class AdFilterListModel {
public:
    using EditRule = std::function<bool(AdRuleModel &)>;

    AdFilterListModel(const std::vector<std::string> &rules, EditRule editRule);

    const std::vector<std::string> &rules() const { return rules_; } // as shown
    int selected() const { return selected_; }
    void select(int row) { selected_ = row >= 0 && row < int(rules_.size()) ? row : -1; }

    void addNew();  // 3 "新建 (&A)"
    void remove();  // 1072 "移除 (&R)"
    void edit();    // 1001 "编辑 (&E)"
    // OK: the rules in the order shown replace `adFilters`; Cancel leaves them alone.
    void apply(std::vector<std::string> &adFilters) const { adFilters = rules_; }

private:
    int insertSorted(const std::string &text);

    std::vector<std::string> rules_;
    int selected_ = -1;
    bool lastEditConfirmed_ = false;
    EditRule editRule_;
};

// The command that adds the current page: the rule dialog opens on the page's title and address;
// on OK the rule is appended. True when a rule was added.
bool AddPageAsAdRule(std::vector<std::string> &adFilters, const std::string &title, const std::string &url,
                     const AdFilterListModel::EditRule &editRule);

} // namespace vetra
