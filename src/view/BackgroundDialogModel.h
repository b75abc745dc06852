#pragma once
// The rules of dialog 145 ("设置背景"): brightness 0-10, one of five modes, the picture's path.
// OK refuses a picture mode without a path ("请选择背景图!") and otherwise hands the values back.
#include <string>

#include "formats/AppConfig.h"

namespace vetra {

class BackgroundDialogModel {
public:
    static constexpr int kFirstRadio = 100; // radio buttons 100 … 104 stand for modes 0 … 4
    static constexpr int kModes = 5;

    explicit BackgroundDialogModel(const AppConfig &config);

    int brightness = 4;
    int mode = 0;
    std::string path; // program code page

    // The message OK shows instead of closing, or empty when the dialog may close.
    std::string refusal() const;
    // OK: the values into the settings. False (nothing stored) when refused.
    bool accept(AppConfig &config) const;

    static const char *modeCaption(int mode); // UTF-8
};

} // namespace vetra
