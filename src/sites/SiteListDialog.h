#pragma once
// Dialog 131 "站点列表": the site tree with its buttons, context menu, search and drag and drop,
// over SiteListModel. What the user is asked (names, pages, the settings sheet, the question
// before a delete, the menus) goes through replaceable functions, so tests answer for the user.
#include <QDialog>
#include <QPoint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "formats/AppConfig.h"
#include "sites/EntryDialogs.h"
#include "sites/SiteListModel.h"
#include "sites/SiteSheet.h"

class QLineEdit;
class QMenu;
class QPushButton;

namespace vetra {

class PasswordAsker;
class SiteTreeView;

struct SiteListHooks {
    std::function<void(const std::string &line, const std::string &folderPrefix)> openEntry;
    std::function<void()> rebuildFavorites; // after a closing save
    AppConfig *config = nullptr; // the default site settings, the run's password and the address history
    PasswordAsker *asker = nullptr;
};

class SiteListDialog : public QDialog {
    Q_OBJECT
public:
    SiteListDialog(SiteListFolders folders, WindowPlacement &placement, SiteListHooks hooks, QWidget *parent = nullptr);
    ~SiteListDialog() override;

    // Opens on `initialSelection` (built and shown; exec() runs it); finalSelection() after.
    void open(const std::string &initialSelection);
    const std::string &finalSelection() const { return finalSelection_; }

    SiteListModel &model() { return model_; }
    SiteTreeView *tree() const { return tree_; }
    QPushButton *button(const char *objectName) const;
    QLineEdit *keywordField() const { return keyword_; }
    // The context menu for the selected entry, built for the moment (the caller owns it).
    QMenu *contextMenu();

    // The commands.
    void newEntry();
    void settings();
    void newFolder();
    void deleteEntry();
    void cut() { mark(true); }
    void copy() { mark(false); }
    void paste(bool intoFolder);
    void addToFavorites();
    void addToHomePage();
    void search();
    void connectSelected();

    // What the user is asked; each defaults to the real dialog or menu.
    std::function<std::optional<std::string>(const std::string &start)> askName;
    std::function<std::optional<WebPageFields>(const WebPageFields &start)> askWebPage;
    std::function<bool(SiteSheetValues &)> editSite;
    std::function<bool()> confirmDelete;
    std::function<void(const QString &text)> showNotFound;
    // 0 when dismissed, else the chosen command (drop menu: into folder / here; new-entry menu of
    // the home page list: BBS site / web page).
    std::function<int(QPoint globalPos)> dropMenu;
    std::function<int(QPoint globalPos)> newKindMenu;

    void reject() override; // 关闭, Esc and the close box

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPushButton *addButton(const char *objectName, const char *caption);
    void refresh();         // the tree from the model, then the enable rules
    void updateEnabled();
    void selectionChanged();
    void mark(bool cut);
    void onDrop(SiteEntry &source, SiteEntry &target, bool copy, QPoint globalPos);
    bool editEntry(SiteEntry &e); // false when cancelled or not shown
    void applyPlacement();
    void storePlacement();
    void closingSave();

    SiteListModel model_;
    WindowPlacement &placement_;
    SiteListHooks hooks_;
    SiteTreeView *tree_ = nullptr;
    QLineEdit *keyword_ = nullptr;
    std::string finalSelection_;
    bool refreshing_ = false;
};

// Runs the dialog modally from `initialSelection`; the final selection path.
std::string ShowSiteList(QWidget *parent, AppConfig &config, const SiteListFolders &folders, SiteListHooks hooks,
                         const std::string &initialSelection);

} // namespace vetra
