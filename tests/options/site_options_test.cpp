#include <gtest/gtest.h>

#include <functional>

#include "options/SiteOptionsModel.h"
#include "core/CodePage.h"

using namespace vetra;

TEST(SiteOptionsModel, AttachShowsTheRecord)
{
    SiteSettings r;
    r.escReplacement = "\x1b\x1b";
    r.setConversion(2, 1);
    r.idleSeconds = 0;
    SiteOptionsModel m;
    m.attach(r, {"Default", "Mine"});
    EXPECT_EQ(m.escReplacement, "^[^[");
    EXPECT_EQ(m.idleString, "^[OA^[OB") << "kept as typed, not decoded";
    EXPECT_EQ(m.idleSeconds, "0");
    EXPECT_EQ(m.columns, "80");
    EXPECT_EQ(m.displayConversion, 2);
    EXPECT_EQ(m.inputConversion, 1);
    EXPECT_EQ(SiteOptionsModel::conversionChoices()[2], Utf8ToGbk("繁体转简体"));
    EXPECT_FALSE(m.keyMapDeleteRenameEnabled()) << "Default cannot be deleted or renamed";
    m.keyMapName = "Mine";
    EXPECT_TRUE(m.keyMapDeleteRenameEnabled());
}

TEST(SiteOptionsModel, ReadBackClampsAndConverts)
{
    struct Case {
        const char *what;
        std::function<void(SiteOptionsModel &)> type;
        std::function<bool(const SiteSettings &)> stored;
    } cases[] = {
        {"rows 10 stores 24", [](auto &m) { m.rows = "10"; }, [](auto &s) { return s.rows == 24; }},
        {"rows 99 stores 64", [](auto &m) { m.rows = "99"; }, [](auto &s) { return s.rows == 64; }},
        {"columns 300 stores 160", [](auto &m) { m.columns = "300"; }, [](auto &s) { return s.columns == 160; }},
        {"columns -5 stores 40", [](auto &m) { m.columns = "-5"; }, [](auto &s) { return s.columns == 40; }},
        {"columns 70000 stores 160", [](auto &m) { m.columns = "70000"; }, [](auto &s) { return s.columns == 160; }},
        {"scrollback 5 stores 24", [](auto &m) { m.scrollbackLines = "5"; },
         [](auto &s) { return s.scrollbackLines == 24; }},
        {"scrollback 99999 stores 32767", [](auto &m) { m.scrollbackLines = "99999"; },
         [](auto &s) { return s.scrollbackLines == 32767; }},
        {"paste wrap is not range-checked", [](auto &m) { m.pasteWrapColumns = "7"; },
         [](auto &s) { return s.pasteWrapColumns == 7; }},
        {"idle 0 is kept", [](auto &m) { m.idleSeconds = "0"; }, [](auto &s) { return s.idleSeconds == 0; }},
        {"not a number is 0", [](auto &m) { m.reconnectDelay = "3x"; }, [](auto &s) { return s.reconnectDelay == 0; }},
        {"reconnect after any drop, retries 5", [](auto &m) { m.reconnectAlways = true; m.reconnectRetries = "5"; },
         [](auto &s) { return s.extras.reconnectAlways && s.extras.reconnectRetries == 5; }},
        {"retries 5000 stores 999", [](auto &m) { m.reconnectRetries = "5000"; },
         [](auto &s) { return !s.extras.reconnectAlways && s.extras.reconnectRetries == 999; }},
        {"^[^[ stores two ESC bytes", [](auto &m) { m.escReplacement = "^[^["; },
         [](auto &s) { return s.escReplacement == "\x1b\x1b"; }},
        {"^C^H^H", [](auto &m) { m.escReplacement = "^C^H^H"; },
         [](auto &s) { return s.escReplacement == "\x03\x08\x08"; }},
        {"display t2s with input s2t is 0x12",
         [](auto &m) { m.displayConversion = 2; m.inputConversion = 1; }, [](auto &s) { return s.conversion == 0x12; }},
        {"a typed terminal type is kept", [](auto &m) { m.terminalType = "xterm"; },
         [](auto &s) { return s.terminalType == "xterm"; }},
        {"key map name keeps 10 characters", [](auto &m) { m.keyMapName = "ABCDEFGHIJKL"; },
         [](auto &s) { return s.keyMapName == "ABCDEFGHIJ"; }},
        {"the login script path", [](auto &m) { m.loginScript = "/home/我/login.js"; },
         [](auto &s) { return s.extras.loginScript == "/home/我/login.js"; }},
        {"check boxes", [](auto &m) { m.localEcho = true; m.dbcsDelete = false; },
         [](auto &s) { return s.localEcho && !s.dbcsDelete && s.dbcsBackspace; }},
    };
    for (const Case &c : cases) {
        SiteOptionsModel m;
        m.attach(SiteSettings{});
        c.type(m);
        EXPECT_TRUE(c.stored(m.readBack())) << c.what;
    }
}

TEST(SiteOptionsModel, UntouchedPageGivesTheSameRecord)
{
    SiteSettings r;
    r.columns = 132;
    r.rows = 50;
    r.idleString = "^[[A";
    r.escReplacement = "\x03\x08\x08";
    r.reconnectEnabled = false;
    r.setConversion(1, 2);
    r.extras.loginScript = "/s/checkin.js";
    SiteOptionsModel m;
    m.attach(r);
    EXPECT_EQ(m.loginScript, "/s/checkin.js");
    SiteSettings back = m.readBack();
    EXPECT_TRUE(SameSiteSettings(back, r));
    m.attach(back);
    EXPECT_EQ(m.escReplacement, "^C^H^H") << "reopening shows the same text";
}

// The code page list: what it shows, what it stores, and the old Big5-through-GB conversions
// dropped when a GB site becomes a Big5 one.
TEST(SiteOptionsModel, CodePageAndTheConversionsBeside)
{
    struct Case {
        SiteCodePage from, to;
        int display, input;         // before the change
        int displayAfter, inputAfter;
    } cases[] = {
        {SiteCodePage::Gb, SiteCodePage::Big5, 2, 1, 0, 0},      // the old way of reading Big5 goes
        {SiteCodePage::Gb, SiteCodePage::Utf8Big5, 2, 1, 0, 0},
        {SiteCodePage::Gb, SiteCodePage::Big5, 1, 2, 1, 2},      // shown traditional-to-... kept
        {SiteCodePage::Big5, SiteCodePage::Big5, 2, 1, 2, 1},    // a Big5 site read in simplified stays so
        {SiteCodePage::Big5, SiteCodePage::Gb, 2, 1, 2, 1},
        {SiteCodePage::Gb, SiteCodePage::Utf8Gb, 2, 1, 2, 1},
    };
    for (const Case &c : cases) {
        SiteSettings r;
        r.extras.codePage = c.from;
        r.setConversion(c.display, c.input);
        SiteOptionsModel m;
        m.attach(r);
        EXPECT_EQ(m.codePage, int(c.from));
        m.setCodePage(int(c.to));
        const SiteSettings back = m.readBack();
        EXPECT_EQ(back.extras.codePage, c.to);
        EXPECT_EQ(back.displayConversion(), c.displayAfter) << int(c.from) << "->" << int(c.to);
        EXPECT_EQ(back.inputConversion(), c.inputAfter) << int(c.from) << "->" << int(c.to);
    }
    EXPECT_EQ(SiteOptionsModel::codePageChoices().size(), 4u) << "one per SiteCodePage";
}
