#include "view/BackgroundDialogModel.h"
#include "core/UiText.h"

#include <algorithm>

namespace vetra {

BackgroundDialogModel::BackgroundDialogModel(const AppConfig &config)
    : brightness(std::clamp(int(config.backgroundBrightness), 0, 10)),
      mode(std::clamp(int(config.backgroundMode), 0, kModes - 1)),
      path(config.backgroundPicture)
{
}

std::string BackgroundDialogModel::refusal() const
{
    return path.empty() && mode >= 2 ? VETRA_TR_NOOP("vetra", "请选择背景图!") : "";
}

bool BackgroundDialogModel::accept(AppConfig &config) const
{
    if (!refusal().empty()) return false;
    config.backgroundBrightness = std::clamp(brightness, 0, 10);
    config.backgroundMode = std::clamp(mode, 0, kModes - 1);
    config.backgroundPicture = path;
    return true;
}

const char *BackgroundDialogModel::modeCaption(int mode)
{
    static const char *const kCaptions[kModes] = {VETRA_TR_NOOP("vetra", "不使用背景图(单色背景)"), VETRA_TR_NOOP("vetra", "使用透明背景(桌面抓图)"), VETRA_TR_NOOP("vetra", "图片并排"),
                                                  VETRA_TR_NOOP("vetra", "图片置于中央"), VETRA_TR_NOOP("vetra", "图片放大到整个窗口")};
    return kCaptions[std::clamp(mode, 0, kModes - 1)];
}

} // namespace vetra
