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
    // After the main loop: the saves of the exit sequence that failed are told, once.
    void exitInstance();

private:
    std::unique_ptr<AppParts> parts_;
};

} // namespace vetra
