#pragma once
#include <string>

namespace vetra {

// The desktop's "open". Outside text never reaches a shell: a program gets one argument.
class Shell {
public:
    virtual ~Shell() = default;
    virtual bool OpenUrl(const std::string &url) = 0;
    virtual bool StartProgram(const std::string &program, const std::string &argument) = 0;
};

} // namespace vetra
