#include <gtest/gtest.h>

#include <filesystem>

#include "TempDir.h"
#include "core/CodePage.h"
#include "formats/WholeFile.h"
#include "sites/SiteListModel.h"

using namespace vetra;
namespace fs = std::filesystem;

namespace {

std::string Gbk(const char *utf8) { return Utf8ToGbk(utf8); }

// A program folder with its data folder and the four tree files.
class SiteList : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(dir.path() / "Config");
        folders = {dir.path().string() + "/", dir.path().string() + "/Config/", false};
        write(folders.programDir + "BBSList", "dSchools\r\nsSample\tsample.example\r\nsOther\tother.example:2323\r\n\r\nsTop\ttop.example\r\n\r\n");
        write(folders.dataDir + "BBSFavorites", "dF\r\nsSample\tx\r\nssample2\ty\r\n\r\n\r\n");
        write(folders.dataDir + "Homepage", "wHome\thttp://home/\r\n");
        model = std::make_unique<SiteListModel>(folders);
        model->open("");
    }
    void write(const std::string &path, const std::string &bytes) { ASSERT_TRUE(WriteWholeFile(path, bytes)); }
    std::string read(const std::string &path)
    {
        std::string out;
        EXPECT_TRUE(ReadWholeFile(path, kTreeFileLimit, out)) << path;
        return out;
    }
    SiteEntry *at(const std::string &path) { return findBySelectionPath(model->tree(), path); }
    std::string list(const char *rest = "") { return std::string(kSiteListRoot) + rest; }
    std::string favs(const char *rest = "") { return std::string(kBbsFavoritesRoot) + rest; }
    // Gives the site its own settings file with `content`; returns its path.
    std::string own(SiteEntry *site, const std::string &content = "own")
    {
        std::string path = model->settingsPath(*site);
        write(path, content);
        return path;
    }
    bool exists(const std::string &path) { return fs::exists(path); }

    TempDir dir;
    SiteListFolders folders;
    std::unique_ptr<SiteListModel> model;
};

} // namespace

TEST_F(SiteList, OpensTheRootsInOrderAndSelects)
{
    ASSERT_EQ(model->tree().top.children.size(), 4u);
    EXPECT_EQ(model->tree().top.children[0]->text, kWebFavoritesRoot);
    EXPECT_EQ(model->selected(), model->tree().root(kBbsFavoritesRoot)); // "" is not found
    model->open(list(";schools;sample\tsample.example"));
    EXPECT_EQ(model->selected()->text, "Sample\tsample.example");

    SiteListModel shared({folders.programDir, folders.dataDir, true});
    shared.open(favs());
    EXPECT_EQ(shared.tree().root(kWebFavoritesRoot), nullptr);
    EXPECT_EQ(shared.tree().top.children.size(), 3u);
}

TEST_F(SiteList, EnableRulesFollowTheSelection)
{
    using A = SiteListModel::Action;
    struct Case {
        std::string path;
        std::vector<A> on, off;
    } cases[] = {
        {favs(), {A::NewEntry, A::NewFolder}, {A::Connect, A::Settings, A::Delete, A::Cut, A::Copy, A::AddToFavorites, A::AddToHomePage}},
        {kHomePageRoot, {A::NewEntry}, {A::NewFolder, A::Connect}},
        {std::string(kHomePageRoot) + ";Home\thttp://home/", {A::Connect, A::Settings}, {A::NewFolder, A::AddToHomePage}},
        {favs(";F"), {A::Settings, A::NewFolder}, {A::Connect, A::AddToHomePage, A::AddToFavorites}},
        {favs(";F;Sample\tx"), {A::Connect, A::AddToFavorites, A::AddToHomePage}, {}},
        {list(";Top\ttop.example"), {A::Connect, A::AddToFavorites, A::AddToHomePage}, {A::PasteHere}},
    };
    for (const Case &c : cases) {
        model->select(at(c.path));
        ASSERT_TRUE(model->selected()) << c.path;
        for (A a : c.on) EXPECT_TRUE(model->available(a)) << c.path << " action " << a;
        for (A a : c.off) EXPECT_FALSE(model->available(a)) << c.path << " action " << a;
    }
    // paste: not into the marked folder itself nor into a direct child of it... that is a folder
    model->select(at(list(";Schools")));
    model->mark(false);
    EXPECT_FALSE(model->available(A::PasteHere));
    model->select(at(list(";Schools;Sample\tsample.example")));
    EXPECT_TRUE(model->available(A::PasteHere));
    EXPECT_FALSE(model->available(A::PasteIntoFolder));
    model->select(at(favs(";F")));
    EXPECT_TRUE(model->available(A::PasteIntoFolder));
}

TEST_F(SiteList, NewEntriesTakeTheirPlaceAndCancelLeavesNoTrace)
{
    model->select(at(list(";Schools;Sample\tsample.example")));
    SiteEntry *before = model->selected();
    EXPECT_EQ(model->newEntryKind(), EntryKind::Site);
    SiteEntry *e = model->addNewEntry(EntryKind::Site);
    EXPECT_EQ(e->text, "\t");
    EXPECT_EQ(e->parent->indexOf(e), 1); // right after the selection
    model->cancelNewEntry(e, before);
    EXPECT_EQ(model->selected(), before);
    EXPECT_EQ(before->parent->children.size(), 2u);
    EXPECT_FALSE(model->modified());

    model->select(model->tree().root(kWebFavoritesRoot));
    EXPECT_EQ(model->newEntryKind(), EntryKind::Web);
    SiteEntry *w = model->addNewEntry(EntryKind::Web);
    EXPECT_EQ(w->text, "\thttp://");
    EXPECT_EQ(w->parent, model->tree().root(kWebFavoritesRoot)); // last child of a selected folder
}

TEST_F(SiteList, RenamesMoveSettingsFiles)
{
    SiteEntry *sample = at(list(";Schools;Sample\tsample.example"));
    const std::string a = own(sample, "A");
    EXPECT_EQ(a, folders.dataDir + GbkToUtf8(kSiteListRoot) + ";Schools;Sample");
    const std::string b = model->setSite(*sample, "Renamed", "sample.example", "23");
    EXPECT_EQ(sample->text, "Renamed\tsample.example");
    EXPECT_FALSE(exists(a));
    EXPECT_EQ(read(b), "A");
    EXPECT_TRUE(model->modified());

    SiteEntry *other = at(list(";Schools;Other\tother.example:2323"));
    const std::string o = own(other, "O");
    model->renameFolder(*sample->parent, Gbk("学校"));
    EXPECT_FALSE(exists(b));
    EXPECT_FALSE(exists(o));
    EXPECT_EQ(read(model->settingsPath(*sample)), "A");
    EXPECT_EQ(read(model->settingsPath(*other)), "O");
    EXPECT_NE(model->settingsPath(*other).find(";学校;Other"), std::string::npos);
}

TEST_F(SiteList, DeleteTakesTheSubtreeAndItsFiles)
{
    SiteEntry *schools = at(list(";Schools"));
    const std::string a = own(schools->children[0].get());
    const std::string top = own(at(list(";Top\ttop.example")));
    model->select(schools);
    model->remove(schools);
    EXPECT_FALSE(exists(a));
    EXPECT_TRUE(exists(top));
    EXPECT_EQ(at(list(";Schools")), nullptr);
    EXPECT_EQ(model->selected(), model->tree().root(kSiteListRoot));
}

TEST_F(SiteList, CopyRuleNumbersIgnoringCase)
{
    SiteEntry *sample = at(list(";Schools;Sample\tsample.example"));
    own(sample, "S");
    SiteEntry *f = at(favs(";F"));
    SiteEntry *copy = model->copyEntry(*sample, *f, -1, true);
    EXPECT_EQ(copy->text, "Sample3\tsample.example");
    EXPECT_EQ(read(model->settingsPath(*copy)), "S");
    EXPECT_EQ(model->copyEntry(*sample, *f, 0, false)->text, "Sample\tsample.example"); // no numbering
    EXPECT_EQ(f->children.front()->text, "Sample\tsample.example");
    // a folder copies its subtree with the files, without numbering below
    SiteEntry *folderCopy = model->copyEntry(*sample->parent, *model->tree().root(kBbsFavoritesRoot), -1, true);
    EXPECT_EQ(folderCopy->text, "Schools");
    ASSERT_EQ(folderCopy->children.size(), 2u);
    EXPECT_EQ(read(model->settingsPath(*folderCopy->children[0])), "S");
}

TEST_F(SiteList, CutAndPasteKeepsSettingsFiles)
{
    SiteEntry *sample = at(list(";Schools;Sample\tsample.example"));
    const std::string path = own(sample, "S");
    model->select(sample);
    model->mark(true);
    EXPECT_TRUE(sample->cutMark);
    // into the same folder: the copy lands after the selection, the cut entry goes, the file stays
    model->select(at(list(";Schools;Other\tother.example:2323")));
    SiteEntry *pasted = model->paste(false);
    ASSERT_TRUE(pasted);
    EXPECT_FALSE(pasted->cutMark);
    EXPECT_EQ(pasted->parent->children.size(), 2u);
    EXPECT_EQ(pasted->parent->indexOf(pasted), 1);
    EXPECT_EQ(model->settingsPath(*pasted), path);
    EXPECT_EQ(read(path), "S");
    EXPECT_EQ(model->marked(), nullptr);

    // a cut folder pasted into its own sub-folder does nothing
    SiteEntry *schools = at(list(";Schools"));
    SiteEntry *inner = schools->insert(std::make_unique<SiteEntry>(EntryKind::Folder, "Inner"));
    model->select(schools);
    model->mark(true);
    model->select(inner);
    EXPECT_EQ(model->paste(true), nullptr);
    EXPECT_EQ(at(list(";Schools;Inner")), inner);
}

TEST_F(SiteList, SearchWalksPreOrderAndWraps)
{
    model->select(model->tree().root(kSiteListRoot));
    EXPECT_EQ(model->search("example")->text, "Sample\tsample.example"); // into children, expanded or not
    model->select(at(list(";Schools;Other\tother.example:2323")));
    EXPECT_EQ(model->search("example")->text, "Top\ttop.example"); // up to the ancestor's sibling
    EXPECT_EQ(model->search("")->text, "Top\ttop.example");            // empty: the next entry
    EXPECT_EQ(model->search("EXAMPLE"), nullptr);                       // bytes, case-sensitive
    // From the last root, round to the top: what lies above the selection is found too.
    model->select(at(std::string(kHomePageRoot) + ";Home\thttp://home/"));
    EXPECT_EQ(model->search("Sample")->text, "Sample\tx");
    EXPECT_EQ(model->search("sample.example")->text, "Sample\tsample.example");
    // The selection itself comes last; what is nowhere is not found, and the search ends.
    SiteEntry *home = at(std::string(kHomePageRoot) + ";Home\thttp://home/");
    EXPECT_EQ(model->search("home/"), home);
    EXPECT_EQ(model->search("nowhere"), nullptr);
}

TEST_F(SiteList, BeforeCountsLeavesInPreOrder)
{
    SiteEntry *sample = at(favs(";F;Sample\tx"));
    SiteEntry *top = at(list(";Top\ttop.example"));
    SiteEntry *schools = at(list(";Schools"));
    EXPECT_TRUE(model->before(*sample, *top));
    EXPECT_FALSE(model->before(*top, *sample));
    EXPECT_TRUE(model->before(*schools, *top));
    EXPECT_FALSE(model->before(*top, *schools));
    EXPECT_FALSE(model->before(*sample, *sample));
}

TEST_F(SiteList, DragWithinAFolderKeepsTheFileAcrossFoldersMovesIt)
{
    SiteEntry *other = at(list(";Schools;Other\tother.example:2323"));
    SiteEntry *sample = at(list(";Schools;Sample\tsample.example"));
    const std::string otherPath = own(other, "O");
    // Other onto Sample: before Sample in its folder; same path, the file stays
    SiteEntry *moved = model->drop(*other, *sample, false, false);
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->parent->indexOf(moved), 0);
    EXPECT_EQ(moved->parent->children.size(), 2u);
    EXPECT_EQ(read(otherPath), "O");
    EXPECT_TRUE(model->modified());

    // onto the favorites folder F, into it: last in F, file moved to the new path
    SiteEntry *f = at(favs(";F"));
    SiteEntry *across = model->drop(*moved, *f, false, true);
    ASSERT_TRUE(across);
    EXPECT_EQ(across->parent, f);
    EXPECT_EQ(f->indexOf(across), 0); // F comes first in pre-order: first in it
    EXPECT_FALSE(exists(otherPath));
    EXPECT_EQ(read(model->settingsPath(*across)), "O");

    // Ctrl-drag of Sample onto F's Sample numbers the copy and puts it just before the target,
    // which comes first in pre-order
    SiteEntry *fSample = at(favs(";F;Sample\tx"));
    const int targetIndex = f->indexOf(fSample);
    SiteEntry *copied = model->drop(*sample, *fSample, true, false);
    EXPECT_EQ(copied->text, "Sample3\tsample.example");
    EXPECT_EQ(f->indexOf(copied), targetIndex);
    EXPECT_EQ(f->indexOf(fSample), targetIndex + 1);
    EXPECT_TRUE(at(list(";Schools;Sample\tsample.example")));

    // a folder dropped into itself does nothing
    SiteEntry *schools = at(list(";Schools"));
    EXPECT_EQ(model->drop(*schools, *schools, false, true), nullptr);
    SiteEntry *inner = schools->insert(std::make_unique<SiteEntry>(EntryKind::Folder, "In"));
    EXPECT_EQ(model->drop(*schools, *inner, false, true), nullptr);
}

TEST_F(SiteList, ClosingSaveWritesShownRootsOnlyAfterAChange)
{
    EXPECT_FALSE(model->closingSave());
    SiteListModel shared({folders.programDir, folders.dataDir, true});
    shared.open(favs());
    shared.select(shared.tree().root(kHomePageRoot));
    shared.addToHomePage(); // a root: nothing
    shared.select(findBySelectionPath(shared.tree(), list(";Top\ttop.example")));
    ASSERT_TRUE(shared.addToHomePage());
    EXPECT_TRUE(shared.closingSave());
    EXPECT_EQ(read(folders.dataDir + "Homepage"), "wHome\thttp://home/\r\nsTop\ttop.example\r\n\r\n");
    EXPECT_FALSE(exists(folders.dataDir + "WebFavorites")); // not shown: untouched
    EXPECT_EQ(read(folders.programDir + "BBSList"),
              "dSchools\r\nsSample\tsample.example\r\nsOther\tother.example:2323\r\n\r\nsTop\ttop.example\r\n\r\n");
}

TEST_F(SiteList, ConnectLineCarriesTheFolderPrefix)
{
    SiteListModel::OpenLine l = model->connectLine(*at(list(";Schools;Sample\tsample.example")));
    EXPECT_EQ(l.line, "sSample\tsample.example");
    EXPECT_EQ(l.folderPrefix, folders.dataDir + GbkToUtf8(kSiteListRoot) + ";Schools;");
    EXPECT_EQ(model->connectLine(*at(std::string(kHomePageRoot) + ";Home\thttp://home/")).line, "");
}
