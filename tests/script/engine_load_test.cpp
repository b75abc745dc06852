// Qt's Qml library is mapped with the first script and not before: a session without scripts
// never pays for it.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "support/ConnFixture.h"
#include "support/LoopbackHost.h"
#include "script/ScriptLoader.h"
#include "script/ScriptSession.h"

namespace vetra::test {
namespace {

bool QmlMapped()
{
    std::ifstream maps("/proc/self/maps");
    std::stringstream all;
    all << maps.rdbuf();
    return all.str().find("libQt6Qml.so") != std::string::npos;
}

class EngineLoad : public ConnFixture {};

TEST_F(EngineLoad, TheFirstScriptLoadsTheEngine)
{
    LoopbackHost host;
    TelnetConn *conn = OpenConnected("127.0.0.1", host.portText());
    ASSERT_NE(conn, nullptr);
    EXPECT_FALSE(ScriptEngineLoaded());
    EXPECT_FALSE(QmlMapped()) << "a connection alone maps no script engine";

    std::ofstream(dir.file("one.js")) << "vetra.send('ran');";
    ScriptSessions sessions;
    bool ended = false;
    ScriptHandlers h;
    h.finished = [&](int, const QString &) { ended = true; };
    QString error;
    ASSERT_NE(sessions.start(*conn, QString::fromStdString(dir.file("one.js")), {}, h, &error), nullptr)
        << error.toStdString();
    EXPECT_TRUE(ScriptEngineLoaded());
    EXPECT_TRUE(QmlMapped());
    EXPECT_TRUE(host.WaitForReceived("ran"));
    EXPECT_TRUE(WaitFor([&] { return ended; }));
}

} // namespace
} // namespace vetra::test
