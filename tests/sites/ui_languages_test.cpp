// Every dialog of the options sheet and of the site list, walked in traditional Chinese and in
// English: each text a user reads there has its translation, and none is left in another script.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QTranslator>
#include <QTreeWidget>
#include <iconv.h>
#include <set>

#include "conn/KeyMap.h"
#include "core/AppPaths.h"
#include "formats/Password.h"
#include "formats/WholeFile.h"
#include "platform/CommandIds.h"
#include "options/HotKeyDialog.h"
#include "options/KeyMapEditorDialog.h"
#include "options/OptionsSheet.h"
#include "options/SiteSettingsSheet.h"
#include "options/StringsDialog.h"
#include "options/ToolbarDialog.h"
#include "options/ToolbarOrderModel.h"
#include "platform/qt/UiLanguage.h"
#include "sites/EntryDialogs.h"
#include "sites/SiteListDialog.h"
#include "sites/SiteSheet.h"
#include "support/TempDir.h"

using namespace vetra;

namespace {

const QString kShipped = QStringLiteral(VETRA_BINARY_DIR "/bin/translations");
const std::string kDist = std::string(VETRA_SOURCE_DIR) + "/data/dist/";

// Asked before the program's own translator: notes every text the interface asked for that the
// language's file does not translate, and answers nothing, so the real translation is shown.
class MissRecorder : public QTranslator {
public:
    explicit MissRecorder(const QString &language)
    {
        loaded = file_.load("vetra_" + language, kShipped);
    }
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        const QString text = QString::fromUtf8(source);
        if (text.contains(QRegularExpression("[\\x{3400}-\\x{9fff}]")) && file_.translate(context, source).isEmpty())
            misses.insert(std::string(context) + ": " + source);
        return QString();
    }
    bool loaded = false;
    mutable std::set<std::string> misses;

private:
    QTranslator file_;
};

struct Text {
    std::string where;
    QString text;
};

// What a user reads on a window and everything in it.
void Collect(QWidget *top, std::vector<Text> &out)
{
    QList<QWidget *> all = top->findChildren<QWidget *>();
    all.prepend(top);
    for (QWidget *w : all) {
        const std::string where = std::string(top->metaObject()->className()) + "/" + w->metaObject()->className();
        if (w->isWindow()) out.push_back({where + " title", w->windowTitle()});
        if (auto *l = qobject_cast<QLabel *>(w)) out.push_back({where, l->text()});
        if (auto *b = qobject_cast<QAbstractButton *>(w)) out.push_back({where, b->text()});
        if (auto *g = qobject_cast<QGroupBox *>(w)) out.push_back({where, g->title()});
        if (auto *t = qobject_cast<QTabBar *>(w))
            for (int i = 0; i < t->count(); ++i) out.push_back({where + " tab", t->tabText(i)});
        if (auto *c = qobject_cast<QComboBox *>(w); c && !c->isEditable())
            for (int i = 0; i < c->count(); ++i) out.push_back({where + " item", c->itemText(i)});
        if (auto *e = qobject_cast<QLineEdit *>(w)) out.push_back({where + " placeholder", e->placeholderText()});
        if (auto *tree = qobject_cast<QTreeWidget *>(w)) {
            for (int i = 0; i < tree->columnCount(); ++i) out.push_back({where + " header", tree->headerItem()->text(i)});
            // The roots are the program's names; what is below them is the user's.
            for (int i = 0; i < tree->topLevelItemCount(); ++i) out.push_back({where + " root", tree->topLevelItem(i)->text(0)});
        }
    }
}

// Word-wrapped labels of a shown window given less height than their text takes in their width:
// a longer translation would lose its last lines.
void CutLabels(QWidget *top, std::vector<std::string> &cut)
{
    for (QLabel *l : top->findChildren<QLabel *>())
        if (l->isVisible() && l->wordWrap() && l->height() < l->heightForWidth(l->width()))
            cut.push_back(std::string(top->metaObject()->className()) + ": " + l->text().toStdString());
}

// Every window the options sheet and the site list open, built as their commands build them.
std::vector<Text> WalkDialogs(const std::string &language, const std::string &home, std::vector<std::string> &cut)
{
    std::vector<Text> texts;
    AppConfig config;
    {
        OptionsSheet sheet(config);
        Collect(&sheet, texts);
    }
    {
        SiteSettings settings;
        AutoReplyList replies;
        std::string password;
        struct NoAsker : PasswordAsker {
            std::optional<std::string> askOnce(const std::string &) override { return std::nullopt; }
            void showMismatch() override {}
        } asker;
        SiteSettingsSheet sheet(QString(), settings, replies, password, asker);
        Collect(&sheet, texts);
    }
    {
        KeyMap map;
        map.name = "Default";
        KeyMapEditorDialog editor(map);
        Collect(&editor, texts);
    }
    {
        const std::string ui = kDist + "Config/UI" + (language.empty() ? "" : "." + language);
        HotKeyDialog hotKeys(home + "UI", nullptr, ui);
        Collect(&hotKeys, texts);
    }
    {
        StringsDialog strings({});
        Collect(&strings, texts);
    }
    {
        ToolbarOrderModel order({uint16_t(kCmdSiteList), 0, uint16_t(kCmdOptions)}, {0, 1, 2});
        ToolbarDialog toolbar(order, [](const std::vector<uint8_t> &) {});
        Collect(&toolbar, texts);
    }
    {
        ConnectDialog connect;
        Collect(&connect, texts);
    }
    {
        SiteListFolders folders{home, home, false};
        WindowPlacement placement;
        SiteListHooks hooks;
        hooks.config = &config;
        SiteListDialog list(folders, placement, hooks);
        list.show();
        Collect(&list, texts);
        CutLabels(&list, cut);
        // The site sheet the list opens for a new site: modal, so read while it runs.
        QTimer::singleShot(0, [&texts] {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                Collect(modal, texts);
                modal->close();
            }
        });
        SiteSheetValues values;
        (void)EditSiteSheet(&list, values, {}, config.appPassword, nullptr);
    }
    return texts;
}

// True when the text holds a character Big5 lacks: simplified Chinese, in the traditional walk.
bool HasCharacterOutsideBig5(const QString &text)
{
    iconv_t cd = iconv_open("BIG5", "UTF-8");
    if (cd == (iconv_t)-1) return false;
    bool outside = false;
    for (const QChar &c : text) {
        if (c.unicode() < 0x3400 || c.unicode() > 0x9fff) continue;
        QByteArray in = QString(c).toUtf8();
        char *src = in.data();
        size_t left = size_t(in.size()), room = 8;
        char buf[8], *dst = buf;
        if (iconv(cd, &src, &left, &dst, &room) == size_t(-1)) outside = true;
    }
    iconv_close(cd);
    return outside;
}

class UiLanguagesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved_ = Paths();
        SetAppPaths({kDist, dir_.path().string() + "/"});
    }
    void TearDown() override { SetAppPaths(saved_); }

    TempDir dir_;
    AppPaths saved_;
};

// The language names in the language box are shown in their own script on purpose.
const std::set<QString> kOwnScript = {QString::fromUtf8("简体中文"), QString::fromUtf8("繁體中文")};

TEST_F(UiLanguagesTest, EveryTextOfTheDialogsIsTranslated)
{
    // Simplified first: the source texts, so a walk that found nothing Chinese would fail here.
    std::vector<std::string> cut;
    const std::vector<Text> simplified = WalkDialogs("", dir_.path().string() + "/", cut);
    for (const std::string &c : cut) ADD_FAILURE() << "text cut off: " << c;
    const QRegularExpression han("[\\x{3400}-\\x{9fff}]");
    int chinese = 0;
    for (const Text &t : simplified) chinese += t.text.contains(han);
    ASSERT_GT(chinese, 100) << "the walk reached the dialogs";

    for (const char *language : {"zh_TW", "en"}) {
        SCOPED_TRACE(language);
        const UiLanguage ui = std::string(language) == "en" ? UiLanguage::English : UiLanguage::Traditional;
        ASSERT_TRUE(InstallTranslations(ui, kShipped));
        MissRecorder recorder(language);
        ASSERT_TRUE(recorder.loaded);
        QCoreApplication::installTranslator(&recorder);
        cut.clear();
        const std::vector<Text> texts = WalkDialogs(language, dir_.path().string() + "/", cut);
        QCoreApplication::removeTranslator(&recorder);
        for (const std::string &c : cut) ADD_FAILURE() << "text cut off: " << c;

        EXPECT_EQ(texts.size(), simplified.size()) << "the same windows and controls";
        for (const std::string &miss : recorder.misses) ADD_FAILURE() << "no translation: " << miss;
        for (const Text &t : texts) {
            if (kOwnScript.count(t.text)) continue;
            if (ui == UiLanguage::English)
                EXPECT_FALSE(t.text.contains(han)) << t.where << ": " << t.text.toStdString();
            else
                EXPECT_FALSE(HasCharacterOutsideBig5(t.text)) << t.where << ": " << t.text.toStdString();
        }
    }
}

} // namespace
