#include "web/AdFilterModels.h"

namespace vetra {

bool AdRuleModel::accept(std::string *error) const
{
    if (!urlPattern.empty() || !titlePattern.empty()) return true;
    if (error) *error = kBothEmpty;
    return false;
}

AdFilterListModel::AdFilterListModel(const std::vector<std::string> &rules, EditRule editRule)
    : editRule_(std::move(editRule))
{
    for (const std::string &rule : rules) insertSorted(rule);
}

int AdFilterListModel::insertSorted(const std::string &text)
{
    std::size_t at = 0;
    while (at < rules_.size() && rules_[at] <= text) ++at;
    rules_.insert(rules_.begin() + static_cast<std::ptrdiff_t>(at), text);
    return static_cast<int>(at);
}

void AdFilterListModel::addNew()
{
    selected_ = insertSorted("\t");
    edit();
    if (!lastEditConfirmed_) { // cancelled: the new rule goes again
        rules_.erase(rules_.begin() + selected_);
        selected_ = -1;
    }
}

void AdFilterListModel::remove()
{
    if (selected_ < 0) return;
    rules_.erase(rules_.begin() + selected_);
    if (selected_ >= int(rules_.size())) selected_ = int(rules_.size()) - 1;
}

void AdFilterListModel::edit()
{
    lastEditConfirmed_ = false;
    if (selected_ < 0 || !editRule_) return;
    AdRule rule = SplitAdRule(rules_[selected_]);
    AdRuleModel model{rule.url, rule.title};
    if (!editRule_(model)) return;
    lastEditConfirmed_ = true;
    rules_[selected_] = JoinAdRule(model.rule());
}

bool AddPageAsAdRule(std::vector<std::string> &adFilters, const std::string &title, const std::string &url,
                     const AdFilterListModel::EditRule &editRule)
{
    AdRuleModel model{url, title};
    if (!editRule || !editRule(model)) return false;
    adFilters.push_back(JoinAdRule(model.rule()));
    return true;
}

} // namespace vetra
