#pragma once
// The running instance: start-up in its fixed order and everything that lives until exit.
#include <memory>
#include <string>

namespace vetra {

struct AppParts;

class App {
public:
    App();
    ~App();
    // False when this process handed its command line to a running instance and is to end.
    bool initInstance(const std::string &commandLine);

private:
    std::unique_ptr<AppParts> parts_;
};

} // namespace vetra
