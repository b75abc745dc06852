#pragma once
// A context for connection tests: fresh settings, real sockets (QtNetwork), a tab list without a
// window, and recording fakes for sound, main window and histories. Paths are set per test.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TempDir.h"
#include "conn/ConnContext.h"
#include "conn/TelnetConn.h"
#include "core/CodePage.h"
#include "formats/AppConfig.h"
#include "formats/AutoReplyRecord.h"
#include "formats/SiteSettings.h"
#include "platform/Platform.h"
#include "platform/qt/QtNetwork.h"

namespace vetra::test {

// What a failed connect writes over the first row (program text), in the source language.
inline std::string ConnectFailedRow() { return Utf8ToGbk("连线失败!  "); }

struct FakeSound : Sound {
    int beeps = 0;
    std::vector<std::string> played;
    void Beep() override { ++beeps; }
    void PlayWav(const std::string &path) override { played.push_back(path); }
};

struct FakeWindow : MainWindowHooks {
    bool foreground = true;
    int broughtToFront = 0;
    int flashes = 0;
    bool IsForeground() override { return foreground; }
    void BringToFront() override { ++broughtToFront; }
    void FlashTitle() override { ++flashes; }
};

struct FakeHistory : HistoryHooks {
    std::vector<std::string> entries, visited, shown;
    void AddConnectionHistory(const std::string &e) override { entries.push_back(e); }
    void AddVisitedAddress(const std::string &a) override { visited.push_back(a); }
    void ShowAddress(const std::string &a) override { shown.push_back(a); }
};

// Real sockets; lookups either real or held until the test releases them.
struct TestNetwork : QtNetwork {
    bool holdLookups = false;
    int lookups = 0;
    std::vector<LookupDone> held;
    void LookUp(const std::string &host, LookupDone done) override
    {
        ++lookups;
        if (holdLookups) held.push_back(std::move(done));
        else QtNetwork::LookUp(host, std::move(done));
    }
};

class ConnFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A site settings file holding s (and replies) in the temporary folder.
    std::string SiteFile(const SiteSettings &s, const AutoReplyList &replies = {});
    TelnetConn *Open(const std::string &host, const std::string &port, const std::string &settingsPath = "",
                     const std::string &name = "site");
    TelnetConn *OpenConnected(const std::string &host, const std::string &port, const std::string &settingsPath = "");
    static std::string Row(const TelnetConn &conn, int row); // the row's characters, cols bytes
    void Ticks(TelnetConn &conn, int n);

    TempDir dir;
    TestNetwork network;
    ListTabHost tabs;
    FakeSound sound;
    FakeWindow window;
    FakeHistory history;
    AppConfig config;
    ConnContext context{config, Platform{&network, &tabs, &sound, &window, &history, nullptr}};
    int siteFiles = 0;
};

} // namespace vetra::test
