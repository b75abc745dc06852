// Web tabs on the real engine against a page server on 127.0.0.1: the events and what they change
// of the main window, pop-up blocking, the ad filter's checks, pasting a stored string, a renderer
// that dies, that the engine stays out of a process until the first web tab, and that tabs of one
// site share one renderer process, and that a tab shown again paints its page and what its page did
// while hidden.
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QProgressBar>
#include <QQuickWidget>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QStackedLayout>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <signal.h>
#include <unistd.h>

#include "platform/CommandIds.h"
#include "shell/frame/MainFrame.h"
#include "shell/frame/StatusLine.h"
#include "shell/frame/TabBar.h"
#include "support/LocalHttpServer.h"
#include "support/TempDir.h"
#include "support/WaitFor.h"
#include "web/AdFilterModels.h"
#include "web/PageDialogBar.h"
#include "web/WebCommands.h"
#include "web/WebEngineLoader.h"
#include "web/WebPage.h"
#include "web/WebTabs.h"

using namespace vetra;
using vetra::test::LocalHttpServer;
using vetra::test::Pump;
using vetra::test::WaitFor;

namespace {

// Whether this process has the engine's library mapped.
bool EngineMapped()
{
    QFile maps("/proc/self/maps");
    if (!maps.open(QIODevice::ReadOnly)) return false;
    return maps.readAll().contains("libQt6WebEngineCore");
}

// The engine's processes under this one (its zygote's children included).
int EngineProcesses()
{
    std::map<int, int> parentOf;
    for (const QString &entry : QDir("/proc").entryList(QDir::Dirs)) {
        bool number = false;
        const int pid = entry.toInt(&number);
        QFile stat("/proc/" + entry + "/stat");
        if (!number || !stat.open(QIODevice::ReadOnly)) continue;
        const QList<QByteArray> fields = stat.readAll().split(')').last().trimmed().split(' ');
        if (fields.size() > 1) parentOf[pid] = fields[1].toInt();
    }
    int count = 0;
    for (const auto &[pid, parent] : parentOf)
        for (int p = parent; p > 1; p = parentOf.count(p) ? parentOf[p] : 0)
            if (p == getpid()) {
                ++count;
                break;
            }
    return count;
}

class WebTabTest : public ::testing::Test {
protected:
    WebTabTest()
    {
        // As the program runs without GL: web tabs composite with the software scene graph.
        if (!qEnvironmentVariableIsSet("QT_QUICK_BACKEND")) qputenv("QT_QUICK_BACKEND", "software");
        services.makeWeb = [this](const std::string &url) { return tabs->make(url); };
        services.addConnectionHistory = [this](const std::string &e) { closedHistory.push_back(e); };
        frame = std::make_unique<MainFrame>(config, services);
        frame->resize(800, 600);
        frame->show();
        WebEngineSetup setup;
        setup.storageFolder = QString::fromStdString(dir.file("WebEngine"));
        tabs = std::make_unique<WebTabs>(*frame, config, setup);
        tabs->addVisitedAddress = [this](const std::string &a) { visited.push_back(a); };
        tabs->reportError = [](const QString &why) { ADD_FAILURE() << why.toStdString(); };
        commands = std::make_unique<WebCommands>(*tabs);
        commands->install();
    }
    ~WebTabTest() override
    {
        while (frame->tabs().count() > 0) frame->closeTab(0);
        Pump(50);
    }

    WebPage *open(const QString &path, bool activate = true)
    {
        WebPage *page = tabs->openWebTab(server.urlText(path), activate);
        EXPECT_NE(page, nullptr);
        return page;
    }
    bool loaded(const QString &path)
    {
        return WaitFor([&] { return std::count(visited.begin(), visited.end(), server.urlText(path)) > 0; });
    }
    int count() const { return frame->tabs().count(); }
    // The widget that takes the page's mouse and keys.
    static QWidget *inputWidget(WebPage &page)
    {
        QWidget *w = page.window();
        while (w->focusProxy()) w = w->focusProxy();
        return w;
    }
    // Clicks into the page once its engine has drawn it.
    void click(WebPage &page, Qt::MouseButton button = Qt::LeftButton)
    {
        QWidget *w = nullptr;
        ASSERT_TRUE(WaitFor([&] { return (w = inputWidget(page)) != page.engine().widget() && w->isVisible(); }));
        Pump(300); // the first frame
        QTest::mouseClick(w, button, {}, QPoint(40, 20));
    }

    TempDir dir;
    LocalHttpServer server;
    AppConfig config;
    FrameServices services;
    std::unique_ptr<MainFrame> frame;
    std::unique_ptr<WebTabs> tabs;
    std::unique_ptr<WebCommands> commands;
    std::vector<std::string> visited, closedHistory;
};

TEST_F(WebTabTest, EngineLoadsOnlyWithTheFirstWebTab)
{
    // Every test of this program shares the process, so this holds only if it runs first.
    if (WebEngineLoaded()) GTEST_SKIP() << "another test loaded the engine first";
    EXPECT_FALSE(EngineMapped());
    server.page("/a", "<title>A</title>");
    open("/a");
    EXPECT_TRUE(WebEngineLoaded());
    EXPECT_TRUE(EngineMapped());
}

TEST_F(WebTabTest, TabsOfOneSiteShareOneRenderer)
{
    server.page("/a", "<title>A</title>");
    server.page("/b", "<title>B</title>");
    server.page("/c", "<title>C</title>");
    WebPage *a = open("/a");
    ASSERT_TRUE(WaitFor([&] { return a->tabName() == "A"; }));
    Pump(300);
    const int withOne = EngineProcesses();
    ASSERT_GT(withOne, 0);
    WebPage *b = open("/b", false);
    WebPage *c = open("/c", false);
    ASSERT_TRUE(WaitFor([&] { return b->tabName() == "B" && c->tabName() == "C"; }));
    Pump(300);
    // A renderer per tab would add two; processes of earlier tests may still be ending.
    EXPECT_LE(EngineProcesses(), withOne);
}

TEST_F(WebTabTest, TitleChangesReachTabWindowTitleAndAddressBar)
{
    server.page("/t", "<title>First</title><script>setTimeout(() => document.title = 'Second', 300)</script>");
    WebPage *page = open("/t");
    EXPECT_EQ(page->window()->objectName(), "WebView");
    EXPECT_EQ(page->tabName(), server.urlText("/t")); // the URL until a title arrives
    ASSERT_TRUE(WaitFor([&] { return page->tabName() == "Second"; }));
    EXPECT_EQ(frame->windowTitle(), "Second - Vetra 2004 Plexa");
    EXPECT_EQ(frame->addressBar()->currentText(), server.url("/t"));
    EXPECT_EQ(frame->tabStrip()->tabText(0), "1.Second");
    EXPECT_EQ(visited, std::vector<std::string>{server.urlText("/t")});
    frame->closeTab(0);
    EXPECT_EQ(closedHistory, std::vector<std::string>{"wSecond\t" + server.urlText("/t")});
}

TEST_F(WebTabTest, BackgroundTabLeavesStatusAddressAndTitleAlone)
{
    server.page("/front", "<title>Front</title>");
    server.page("/back", "<title>Back</title><body><a href='/front'>a link</a></body>");
    open("/front");
    ASSERT_TRUE(loaded("/front"));
    ASSERT_TRUE(WaitFor([&] { return frame->windowTitle().startsWith("Front"); }));
    frame->statusLine()->setText("untouched");
    frame->statusLine()->progress()->setRange(0, 1000);
    frame->statusLine()->progress()->setValue(42);
    WebPage *back = open("/back", false);
    ASSERT_TRUE(loaded("/back"));
    ASSERT_TRUE(WaitFor([&] { return back->tabName() == "Back"; }));
    EXPECT_FALSE(back->window()->isEnabled()); // no input until it is shown
    EXPECT_EQ(frame->windowTitle(), "Front - Vetra 2004 Plexa");
    EXPECT_EQ(frame->addressBar()->currentText(), server.url("/front"));
    EXPECT_EQ(frame->statusLine()->text(), "untouched");
    EXPECT_EQ(frame->statusLine()->progress()->maximum(), 1000);
    EXPECT_EQ(frame->statusLine()->progress()->value(), 42);
    frame->switchToTab(1);
    EXPECT_TRUE(back->window()->isEnabled());
    EXPECT_EQ(frame->windowTitle(), "Back - Vetra 2004 Plexa");
}

TEST_F(WebTabTest, ScriptPopUpWithoutAClickIsBlocked)
{
    config.blockPopups = true;
    server.page("/opener", "<title>Opener</title><script>onload = () => window.open('/child')</script>");
    server.page("/child", "<title>Child</title>");
    open("/opener");
    ASSERT_TRUE(loaded("/opener"));
    Pump(800);
    EXPECT_EQ(count(), 1);
    EXPECT_FALSE(server.requested("/child"));
}

TEST_F(WebTabTest, ClickAllowsExactlyOnePopUpInAnInactiveTab)
{
    config.blockPopups = true;
    // The click opens two windows half a second later: the first is allowed, the second not.
    server.page("/opener", "<title>Opener</title><body style='margin:0'>"
                           "<div style='width:100%;height:400px' onclick=\"setTimeout(() => {"
                           "window.open('/child'); window.open('/child2'); }, 500)\">click</div></body>");
    server.page("/child", "<title>Child</title>");
    server.page("/child2", "<title>Child2</title>");
    // The page's timer may fire late on a busy machine; a clock at half speed leaves it room
    // while the click still counts for the window 500 ms later.
    tabs->clock = [] { return MonotonicMs() / 2; };
    WebPage *opener = open("/opener");
    ASSERT_TRUE(loaded("/opener"));
    click(*opener);
    ASSERT_TRUE(WaitFor([&] { return count() == 2; }));
    ASSERT_TRUE(loaded("/child"));
    Pump(500);
    EXPECT_EQ(count(), 2);
    EXPECT_FALSE(server.requested("/child2"));
    EXPECT_EQ(frame->currentTab(), opener); // the pop-up's tab stays in the background
    ASSERT_TRUE(WaitFor([&] { return frame->tabAt(1)->tabName() == "Child"; }));
}

TEST_F(WebTabTest, WithoutBlockingEveryPopUpOpensInAnInactiveTab)
{
    config.blockPopups = false;
    server.page("/opener", "<title>Opener</title><script>onload = () => { window.open('/c1'); window.open('/c2'); }</script>");
    server.page("/c1", "<title>C1</title>");
    server.page("/c2", "<title>C2</title>");
    WebPage *opener = open("/opener");
    ASSERT_TRUE(WaitFor([&] { return count() == 3 && server.requested("/c1") && server.requested("/c2"); }));
    EXPECT_EQ(frame->currentTab(), opener);
}

TEST_F(WebTabTest, UrlRuleCancelsTheNavigationAndClosesTheTab)
{
    config.adFilters = {"\tads-here"};
    server.page("/start", "<title>Start</title>");
    WebPage *page = open("/start");
    ASSERT_TRUE(loaded("/start"));
    page->navigate(server.urlText("/ads-here"));
    ASSERT_TRUE(WaitFor([&] { return count() == 0; }));
    Pump(300);
    EXPECT_FALSE(server.requested("/ads-here"));
}

TEST_F(WebTabTest, TitleRuleClosesTheTabOnceTheTitleArrives)
{
    config.adFilters = {"Advert\t"};
    server.page("/ad", "<title>Big Advert Here</title>");
    server.page("/news", "<title>News</title>");
    open("/news");
    open("/ad", false);
    ASSERT_TRUE(WaitFor([&] { return count() == 1; }));
    EXPECT_TRUE(server.requested("/ad")); // a title rule never stops the load itself
    EXPECT_EQ(frame->tabAt(0)->tabAddress(), server.urlText("/news"));
}

TEST_F(WebTabTest, AddingTheCurrentPageAsARuleClosesIt)
{
    server.page("/p", "<title>Pushy</title>");
    WebPage *page = open("/p");
    ASSERT_TRUE(WaitFor([&] { return page->tabName() == "Pushy"; }));
    AdRuleModel offered;
    commands->editRule = [&](AdRuleModel &rule) {
        offered = rule;
        return true;
    };
    frame->commands().dispatch(kCmdAddPageToAdFilters);
    EXPECT_EQ(offered.titlePattern, "Pushy");
    EXPECT_EQ(offered.urlPattern, server.urlText("/p"));
    EXPECT_EQ(config.adFilters, std::vector<std::string>{"Pushy\t" + server.urlText("/p")});
    ASSERT_TRUE(WaitFor([&] { return count() == 0; }));
}

TEST_F(WebTabTest, StoredStringIsPastedIntoTheFocusedField)
{
    // The title changes once the field has the page's focus: a paste before that goes nowhere.
    server.page("/form", "<title>Form</title><textarea id=t></textarea>"
                         "<script>t.oninput = () => document.title = 'got:' + t.value;"
                         "t.focus(); document.title = 'Ready'</script>");
    WebPage *page = open("/form");
    ASSERT_TRUE(WaitFor([&] { return page->tabName() == "Ready"; }));
    QGuiApplication::clipboard()->setText("the user's own");
    page->pasteText("hello \xC4\xE3\xBA\xC3"); // "你好" in GBK
    ASSERT_TRUE(WaitFor([&] { return page->tabName() == "got:hello \xC4\xE3\xBA\xC3"; }));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "the user's own");
}

// Find on a web tab goes to the engine's own find: a word of the page is found (in any case
// unless the case must match), a missing one is not, and the answer comes once the page has it.
TEST_F(WebTabTest, FindSearchesThePageThroughTheEngine)
{
    server.page("/text", "<title>Text</title><p>Alpha beta &#x4e2d;&#x6587;</p>");
    WebPage *page = open("/text");
    ASSERT_TRUE(loaded("/text"));
    struct Case {
        std::string text;
        bool matchCase;
        bool found;
    } cases[] = {{"beta", false, true}, {"alpha", false, true}, {"alpha", true, false},
                 {"\xD6\xD0\xCE\xC4", false, true}, {"gamma", false, false},
                 {"beta", false, true}, {"beta", false, true}}; // the same text again: find next
    for (const Case &c : cases) {
        int answers = 0;
        bool found = false;
        ASSERT_TRUE(page->findInPage(c.text, c.matchCase, true, [&](bool f) { ++answers, found = f; }));
        ASSERT_TRUE(WaitFor([&] { return answers > 0; })) << c.text;
        EXPECT_EQ(found, c.found) << c.text << (c.matchCase ? " (case)" : "");
        EXPECT_EQ(answers, 1);
    }
    ASSERT_TRUE(page->findInPage({}, false, true, nullptr)); // ends the search
}

TEST_F(WebTabTest, CrashedRendererShowsAMessageInItsTabOnly)
{
    server.page("/a", "<title>A</title>");
    server.page("/b", "<title>B</title>");
    WebPage *a = open("/a");
    // Another site (the same server by another name): tabs of one site share their renderer.
    WebPage *b = tabs->openWebTab(QString::fromStdString(server.urlText("/b")).replace("127.0.0.1", "localhost").toStdString(), false);
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(loaded("/a"));
    ASSERT_TRUE(WaitFor([&] { return b->tabName() == "B"; }));
    a->navigate("chrome://crash");
    ASSERT_TRUE(WaitFor([&] { return a->crashed(); }));
    auto *stack = a->window()->findChild<QStackedLayout *>();
    ASSERT_NE(stack, nullptr);
    auto *message = qobject_cast<QLabel *>(stack->currentWidget());
    ASSERT_NE(message, nullptr);
    EXPECT_FALSE(message->text().isEmpty());
    EXPECT_FALSE(b->crashed());
    EXPECT_EQ(count(), 2);
    // Loading again brings the page back.
    a->navigate(server.urlText("/b"));
    EXPECT_FALSE(a->crashed());
    ASSERT_TRUE(WaitFor([&] { return a->tabName() == "B"; }));
}

// ---- a page's boxes belong to its tab ----

// The tab's box, once it shows.
PageDialogBar *ShownBox(WebPage &page)
{
    PageDialogBar *bar = page.window()->findChild<PageDialogBar *>();
    return bar && bar->isVisible() ? bar : nullptr;
}

QPushButton *Button(PageDialogBar *bar, const QString &text)
{
    for (QPushButton *b : bar->findChildren<QPushButton *>())
        if (b->isVisible() && b->text() == text) return b;
    return nullptr;
}

QString BoxText(PageDialogBar *bar)
{
    QStringList texts;
    for (QLabel *l : bar->findChildren<QLabel *>())
        if (l->isVisible()) texts << l->text();
    return texts.join('\n');
}

TEST_F(WebTabTest, APagesBoxesAreAnsweredInItsTabWithoutHoldingTheProgram)
{
    struct Case {
        const char *name;
        const char *script; // sets the title from what the box answered
        const char *shows;  // a text of the box
        const char *typed;  // into a prompt's field, or null
        const char *press;  // 确定 or 取消
        const char *title;
    };
    const Case cases[] = {
        {"confirm accepted", "document.title = 'c:' + confirm('sure?')", "sure?", nullptr, "确定", "c:true"},
        {"confirm cancelled", "document.title = 'c:' + confirm('sure?')", "sure?", nullptr, "取消", "c:false"},
        {"prompt typed", "document.title = 'p:' + prompt('name?', 'def')", "name?", "\xE5\xBC\xA0\xE4\xB8\x89 & <b>", "确定",
         "p:\xD5\xC5\xC8\xFD & <b>"}, // the tab's name is in GBK
        {"prompt's first answer", "document.title = 'p:' + prompt('name?', 'def')", "name?", nullptr, "确定", "p:def"},
        {"prompt cancelled", "document.title = 'p:' + prompt('name?', 'def')", "name?", nullptr, "取消", "p:null"},
        {"page's own copy of confirm", "var c = window.confirm; document.title = 'c:' + c('kept?')", "kept?", nullptr, "确定", "c:true"},
        {"confirm in a frame", "document.body.innerHTML = '<iframe src=/sub></iframe>'", "from the frame", nullptr, "确定", "s:true"},
        {"frame made by script, used at once", "var f = document.createElement('iframe'); document.body.appendChild(f);"
         "document.title = 'b:' + f.contentWindow.confirm('blank?')", "blank?", nullptr, "确定", "b:true"},
        // Reached only through the engine's own way: answered at once as cancelled, still shown.
        {"frame made by script, reached by index", "var f = document.createElement('iframe'); document.body.appendChild(f);"
         "document.title = 'i:' + window[0].confirm('indexed?')", "indexed?", nullptr, "确定", "i:false"},
    };
    server.page("/sub", "<script>parent.document.title = 's:' + confirm('from the frame')</script>");
    int n = 0;
    for (const Case &c : cases) {
        const QString path = QStringLiteral("/box%1").arg(n++);
        server.page(path, QByteArray("<title>Start</title><body><script>") + c.script + "</script></body>");
        WebPage *page = open(path);
        PageDialogBar *bar = nullptr;
        ASSERT_TRUE(WaitFor([&] { return (bar = ShownBox(*page)) != nullptr; })) << c.name;
        EXPECT_TRUE(BoxText(bar).contains(QString::fromUtf8(c.shows))) << c.name << ": " << BoxText(bar).toStdString();
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << c.name;
        EXPECT_FALSE(bar->isWindow()) << c.name;
        if (c.typed) {
            auto *field = bar->findChild<QLineEdit *>();
            ASSERT_TRUE(field && field->isVisible()) << c.name;
            EXPECT_EQ(field->text(), "def");
            field->setText(QString::fromUtf8(c.typed));
        }
        QPushButton *button = Button(bar, QString::fromUtf8(c.press));
        ASSERT_NE(button, nullptr) << c.name;
        button->click();
        EXPECT_TRUE(WaitFor([&] { return page->tabName() == c.title; })) << c.name << ": " << page->tabName();
        EXPECT_EQ(ShownBox(*page), nullptr) << c.name;
        frame->closeTab(frame->tabIndexOf(*page));
    }
}

// A frame sandboxed without allow-modals gets no box (the engine would show none either); with
// allow-modals it asks as any frame.
TEST_F(WebTabTest, ASandboxedFrameAsksOnlyWithAllowModals)
{
    const char *frameScript = "<script>parent.document.title = 'sb:' + confirm('boxed?')</script>";
    server.page("/sandboxed", QByteArray("<title>Start</title><iframe sandbox='allow-scripts allow-same-origin' srcdoc=\"") +
                                  frameScript + "\"></iframe>");
    server.page("/modals", QByteArray("<title>Start</title><iframe sandbox='allow-scripts allow-same-origin allow-modals' srcdoc=\"") +
                               frameScript + "\"></iframe>");
    WebPage *page = open("/sandboxed");
    EXPECT_TRUE(WaitFor([&] { return page->tabName() == "sb:false"; })) << page->tabName();
    EXPECT_EQ(ShownBox(*page), nullptr);
    WebPage *allowed = open("/modals");
    PageDialogBar *bar = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (bar = ShownBox(*allowed)) != nullptr; }));
    Button(bar, "确定")->click();
    EXPECT_TRUE(WaitFor([&] { return allowed->tabName() == "sb:true"; })) << allowed->tabName();
}

TEST_F(WebTabTest, AnAlertLoopHoldsOnlyItsTabAndStopsFromTheThirdBox)
{
    server.page("/loop", "<title>Loop</title><script>var i = 0;"
                         "for (; i < 200000; ++i) { alert('n' + i); if (i == 5) fetch('/five'); }"
                         "document.title = 'done:' + i</script>");
    server.page("/other", "<title>Other</title>");
    WebPage *page = open("/loop");
    PageDialogBar *bar = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (bar = ShownBox(*page)) != nullptr; }));
    // The page went on past its first alerts, and the rest of the program goes on too.
    ASSERT_TRUE(WaitFor([&] { return server.requested("/five"); }));
    // Another site: tabs of one site share a renderer, which waits with the page.
    WebPage *other = tabs->openWebTab(QString::fromStdString(server.urlText("/other")).replace("127.0.0.1", "localhost").toStdString(), true);
    ASSERT_NE(other, nullptr);
    ASSERT_TRUE(WaitFor([&] { return other->tabName() == "Other"; }));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    Pump(300);
    EXPECT_LE(page->dialogs().waitingBehind() + 1, PageDialogs::kMaxHeld);
    frame->switchToTab(frame->tabIndexOf(*page));
    ASSERT_TRUE(WaitFor([&] { return ShownBox(*page) != nullptr; }));
    EXPECT_TRUE(BoxText(bar).contains("n0"));
    auto *stop = bar->findChild<QCheckBox *>();
    ASSERT_NE(stop, nullptr);
    for (const char *text : {"n0", "n1"}) {
        EXPECT_TRUE(BoxText(bar).contains(text));
        EXPECT_FALSE(stop->isVisible()) << text;
        Button(bar, "确定")->click();
    }
    EXPECT_TRUE(BoxText(bar).contains("n2"));
    ASSERT_TRUE(stop->isVisible());
    EXPECT_EQ(stop->text(), "禁止此网页再显示对话框");
    stop->setChecked(true);
    Button(bar, "确定")->click();
    // The page hears it may ask no more: the rest of its loop runs without a box.
    EXPECT_TRUE(WaitFor([&] { return page->tabName() == "done:200000"; })) << page->tabName();
    EXPECT_EQ(ShownBox(*page), nullptr);
    frame->closeTab(frame->tabIndexOf(*page));
    EXPECT_EQ(count(), 1);
}

TEST_F(WebTabTest, ClosingATabNeverWaitsOnItsBox)
{
    server.page("/ask", "<title>Ask</title><script>confirm('still there?')</script>");
    server.page("/again", "<title>Again</title>");
    WebPage *page = open("/ask");
    ASSERT_TRUE(WaitFor([&] { return ShownBox(*page) != nullptr; }));
    frame->closeTab(frame->tabIndexOf(*page));
    EXPECT_EQ(count(), 0);
    // The site's renderer, shared with the next tab, is not left waiting for the answer.
    WebPage *next = open("/again");
    EXPECT_TRUE(WaitFor([&] { return next->tabName() == "Again"; }));
}

TEST_F(WebTabTest, LeavingAPageThatAsksIsAnsweredInTheTab)
{
    server.page("/leave", "<title>Form</title><body style='margin:0'>"
                          "<div style='width:100%;height:400px' onclick=\"document.title = 'Touched'\">text</div>"
                          "<script>onbeforeunload = e => { e.preventDefault(); e.returnValue = ''; }</script>");
    server.page("/next", "<title>Next</title>");
    WebPage *page = open("/leave");
    ASSERT_TRUE(loaded("/leave"));
    click(*page); // the engine asks only on a page the user has touched
    ASSERT_TRUE(WaitFor([&] { return page->tabName() == "Touched"; }));
    page->navigate(server.urlText("/next"));
    PageDialogBar *bar = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (bar = ShownBox(*page)) != nullptr; }));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    ASSERT_NE(Button(bar, "留下"), nullptr);
    Button(bar, "留下")->click();
    Pump(500);
    EXPECT_FALSE(server.requested("/next"));
    EXPECT_EQ(page->tabName(), "Touched");

    page->navigate(server.urlText("/next"));
    ASSERT_TRUE(WaitFor([&] { return (bar = ShownBox(*page)) != nullptr; }));
    Button(bar, "离开")->click();
    EXPECT_TRUE(WaitFor([&] { return page->tabName() == "Next"; }));
}

// The render widget of a shown page, once it is there; and the colour at a widget's centre.
QQuickWidget *ShownRenderWidget(WebPage *page)
{
    QQuickWidget *quick = nullptr;
    return WaitFor([&] { return (quick = page->window()->findChild<QQuickWidget *>()) && quick->isVisible(); }) ? quick
                                                                                                                  : nullptr;
}

QColor CentreOf(QWidget *w) { return w->grab().toImage().pixelColor(w->width() / 2, w->height() / 2); }

// A hidden tab's render widget drops its picture of the page and makes it again as it shows:
// the page must be there, not an empty area, after switching back.
TEST_F(WebTabTest, ATabShownAgainPaintsItsPage)
{
    server.page("/red", "<title>Red</title><body style='margin:0;background:#ff0000'></body>");
    server.page("/blue", "<title>Blue</title><body style='margin:0;background:#0000ff'></body>");
    WebPage *red = open("/red");
    ASSERT_TRUE(WaitFor([&] { return red->tabName() == "Red"; }));
    QQuickWidget *quick = ShownRenderWidget(red);
    ASSERT_NE(quick, nullptr);
    ASSERT_EQ(quick->quickWindow()->rendererInterface()->graphicsApi(), QSGRendererInterface::Software);
    ASSERT_TRUE(WaitFor([&] { return CentreOf(quick) == QColor(255, 0, 0); }));
    WebPage *blue = open("/blue");
    ASSERT_TRUE(WaitFor([&] { return blue->tabName() == "Blue"; }));
    Pump(300);
    EXPECT_FALSE(quick->isVisible());
    frame->switchToTab(0);
    ASSERT_TRUE(quick->isVisible());
    EXPECT_TRUE(WaitFor([&] { return CentreOf(quick) == QColor(255, 0, 0); })) << "the page did not come back";
    frame->resize(700, 500); // and at a new size, while shown
    EXPECT_TRUE(WaitFor([&] { return CentreOf(quick) == QColor(255, 0, 0); }));
}

// A hidden tab's page runs on: its timers fire and its requests go out; shown again, the tab shows
// what the page did meanwhile, not the picture it had as it was hidden.
TEST_F(WebTabTest, AHiddenTabsPageRunsOnAndShowsItsNewStateWhenShownAgain)
{
    server.page("/later", "<title>Red</title><body style='margin:0;background:#ff0000'><script>"
                          "document.addEventListener('visibilitychange', () => {"
                          "  if (!document.hidden) return;"
                          "  setTimeout(() => fetch('/asked-while-hidden').then(() => {"
                          "    document.body.style.background = '#00ff00'; document.title = 'Green'; }), 300);"
                          "});</script></body>");
    server.page("/asked-while-hidden", "asked");
    server.page("/front", "<title>Front</title>");
    WebPage *later = open("/later");
    ASSERT_TRUE(WaitFor([&] { return later->tabName() == "Red"; }));
    QQuickWidget *quick = ShownRenderWidget(later);
    ASSERT_NE(quick, nullptr);
    ASSERT_TRUE(WaitFor([&] { return CentreOf(quick) == QColor(255, 0, 0); }));
    WebPage *front = open("/front");
    ASSERT_TRUE(WaitFor([&] { return front->tabName() == "Front"; }));
    ASSERT_FALSE(quick->isVisible());
    ASSERT_TRUE(WaitFor([&] { return later->tabName() == "Green"; })) << "the hidden page's timer or request did not run";
    EXPECT_TRUE(server.requested("/asked-while-hidden"));
    EXPECT_FALSE(quick->isVisible());
    frame->switchToTab(0);
    EXPECT_TRUE(WaitFor([&] { return CentreOf(quick) == QColor(0, 255, 0); })) << "the tab shows its old picture";
}

TEST_F(WebTabTest, APageWhoseBoxesAreStoppedLeavesWithoutAsking)
{
    server.page("/pushy", "<title>Pushy</title><body style='margin:0'>"
                          "<div style='width:100%;height:400px' onclick=\"for (var i = 0; i < 3; ++i) alert(i)\">text</div>"
                          "<script>onbeforeunload = e => { e.preventDefault(); e.returnValue = ''; }</script>");
    server.page("/away", "<title>Away</title>");
    WebPage *page = open("/pushy");
    ASSERT_TRUE(loaded("/pushy"));
    click(*page);
    PageDialogBar *bar = nullptr;
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(WaitFor([&] { return (bar = ShownBox(*page)) != nullptr && page->dialogs().current()->inRow == i + 1; }));
        if (i == 2) bar->findChild<QCheckBox *>()->setChecked(true);
        Button(bar, "确定")->click();
    }
    ASSERT_TRUE(page->dialogs().stopped());
    page->navigate(server.urlText("/away"));
    EXPECT_TRUE(WaitFor([&] { return page->tabName() == "Away"; }));
    EXPECT_EQ(ShownBox(*page), nullptr);
}

} // namespace
