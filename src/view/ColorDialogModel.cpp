#include "view/ColorDialogModel.h"
#include "core/UiText.h"

namespace vetra {

bool ColorDialogModel::blackCaption(uint32_t rgb)
{
    return (rgb & 0xFF) > 128 || ((rgb >> 8) & 0xFF) > 128 || ((rgb >> 16) & 0xFF) > 128;
}

const char *ColorDialogModel::caption(int index)
{
    static const char *const kNames[8] = {VETRA_TR_NOOP("vetra", "黑"), VETRA_TR_NOOP("vetra", "红"), VETRA_TR_NOOP("vetra", "绿"), VETRA_TR_NOOP("vetra", "黄"), VETRA_TR_NOOP("vetra", "蓝"), VETRA_TR_NOOP("vetra", "紫"), VETRA_TR_NOOP("vetra", "青"), VETRA_TR_NOOP("vetra", "白")};
    return kNames[index & 7];
}

} // namespace vetra
