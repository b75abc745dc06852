// The engine's switches the program adds to a user's own, without an engine.
#include <gtest/gtest.h>

#include "web/WebEngineLoader.h"

using namespace vetra;

TEST(EngineFlags, TheUsersOwnSwitchesComeFirstAndWin)
{
    const QByteArray ours = "--process-per-site --site-per-process";
    struct Case {
        const char *user;
        QByteArray expected;
    };
    const Case cases[] = {
        {"", ours + " --disable-features=SpareRendererForSitePerProcess"},
        {"  --lang=zh-CN  ", "--lang=zh-CN " + ours + " --disable-features=SpareRendererForSitePerProcess"},
        // Nothing doubled.
        {"--site-per-process", "--site-per-process --process-per-site --disable-features=SpareRendererForSitePerProcess"},
        // The engine keeps only the last list of features off: the user's list gains ours.
        {"--disable-features=Foo", "--disable-features=Foo,SpareRendererForSitePerProcess " + ours},
        {"--disable-features=A --disable-features=B,C",
         "--disable-features=A --disable-features=B,C,SpareRendererForSitePerProcess " + ours},
        {"--disable-features=", "--disable-features=SpareRendererForSitePerProcess " + ours},
        {"--disable-features=SpareRendererForSitePerProcess", "--disable-features=SpareRendererForSitePerProcess " + ours},
        // A user who turns the spare renderer on keeps it (off would win over on).
        {"--enable-features=X,SpareRendererForSitePerProcess", "--enable-features=X,SpareRendererForSitePerProcess " + ours},
        {"--enable-features=SpareRendererForSitePerProcessX",
         "--enable-features=SpareRendererForSitePerProcessX " + ours + " --disable-features=SpareRendererForSitePerProcess"},
    };
    for (const Case &c : cases) EXPECT_EQ(EngineFlags(c.user), c.expected) << c.user;
}
