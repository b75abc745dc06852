#pragma once
// The find dialog's fields (find only): the text, match case, the direction (down at opening) and
// the box relabelled "查找整个缓冲区(&B)" that means searching the scroll-back too.
#include <string>

#include "core/BufferFind.h"

namespace vetra {

struct FindDialogModel {
    std::string text; // program code page; starts as the last text searched
    bool matchCase = false;
    bool down = true;
    bool wholeBuffer = false;

    bool canFindNext() const { return !text.empty(); }
    FindQuery query() const { return {text, matchCase, down, wholeBuffer}; }
};

} // namespace vetra
