#include "view/ColorDialogModel.h"

namespace vetra {

bool ColorDialogModel::blackCaption(uint32_t rgb)
{
    return (rgb & 0xFF) > 128 || ((rgb >> 8) & 0xFF) > 128 || ((rgb >> 16) & 0xFF) > 128;
}

const char *ColorDialogModel::caption(int index)
{
    static const char *const kNames[8] = {"黑", "红", "绿", "黄", "蓝", "紫", "青", "白"};
    return kNames[index & 7];
}

} // namespace vetra
