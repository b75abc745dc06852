#pragma once
// The Qt sides of the ad filter dialogs; their rules are in AdFilterModels.
#include <string>
#include <vector>

class QWidget;

namespace vetra {

struct AdRuleModel;

// Dialog 134 "挡广告字符串" on `model`; true on OK (never with both fields empty).
bool RunAdRuleDialog(AdRuleModel &model, QWidget *parent);
// Dialog 133 "WWW挡广告设置" over `adFilters`, which changes only on OK.
void RunAdFilterDialog(std::vector<std::string> &adFilters, QWidget *parent);

} // namespace vetra
