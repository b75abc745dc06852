#pragma once
// A tab object whose state, name and address a test sets, and that records its end.
#include <string>
#include <vector>

#include "platform/TabObject.h"

namespace vetra {

struct FakeTab : TabObject {
    FakeTab(uint8_t state, std::string name, std::string address = {}, std::string port = "23",
            std::vector<std::string> *ended = nullptr)
        : state(state), name(std::move(name)), address(std::move(address)), port(std::move(port)), ended(ended)
    {
    }
    ~FakeTab() override
    {
        if (ended) ended->push_back(name);
    }
    uint8_t tabState() const override { return state; }
    std::string tabName() const override { return name; }
    std::string tabAddress() const override { return address; }
    std::string tabPort() const override { return port; }

    uint8_t state;
    std::string name, address, port;
    std::vector<std::string> *ended;
};

} // namespace vetra
