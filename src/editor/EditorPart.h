#pragma once
// The ANSI editor in the main window: its commands (new, open, save, save as, clear, menu,
// insert mode), ".ans" files from the address bar, the colour bar in band 3 and the question
// about unsaved changes when a tab closes or the program ends.
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "editor/ColourBarModel.h"
#include "platform/MadeTab.h"

namespace vetra {

class BbsView;
class ColourBar;
class MainFrame;
class TabObject;
struct AppConfig;
struct ConnContext;
struct TelnetConn;

enum class SaveAnswer { Save, Discard, Cancel };

class EditorPart : public QObject {
    Q_OBJECT
public:
    EditorPart(MainFrame &frame, BbsView &view, ConnContext &context);

    // For the frame: an ".ans" path typed into the address bar or given on the command line.
    MadeTab makeEditor(const std::string &path);
    std::optional<bool> askToSave(TabObject &tab);

    // 32799 for one file: a new editor tab holding it; null when it cannot be read.
    TelnetConn *openFile(const QString &path);
    // 32798 and 32845; false when nothing was written.
    bool save(TelnetConn &conn);
    bool saveAs(TelnetConn &conn);

    ColourBarModel &bar() { return bar_; }
    ColourBar *colourBar() const { return colourBar_; }

    // The platform's dialogs; replaceable for tests.
    std::function<QStringList()> chooseFilesToOpen;
    std::function<QString()> chooseSavePath; // empty: cancelled
    std::function<SaveAnswer(const QString &question)> askSaveChanges;
    std::function<void(const QString &text)> showError;

private:
    TelnetConn *currentConn() const;
    TelnetConn *currentEditor() const;
    bool write(TelnetConn &conn, const QString &path);
    // A new document's tab name, "ANSI彩色编辑" in the interface language (program text).
    std::string newTabName() const;
    void addCommands();
    void sendCodes(const std::string &parameters);
    void applyChoice(BarPart part);
    void refresh();

    MainFrame &frame_;
    BbsView &view_;
    ConnContext &context_;
    AppConfig &config_;
    ColourBarModel bar_;
    ColourBar *colourBar_ = nullptr;
};

} // namespace vetra
