#pragma once
#include "platform/Shell.h"

namespace vetra {

class QtShell : public Shell {
public:
    bool OpenUrl(const std::string &url) override;
    bool StartProgram(const std::string &program, const std::string &argument) override;
};

} // namespace vetra
