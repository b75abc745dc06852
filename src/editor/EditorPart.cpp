#include "editor/EditorPart.h"

#include <QCheckBox>
#include <QCursor>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QToolBar>

#include "conn/VirtualKey.h"
#include "editor/ColourBar.h"
#include "editor/EditorDoc.h"
#include "formats/AnsiFile.h"
#include "conn/ConnContext.h"
#include "core/DataFile.h"
#include "formats/AppConfig.h"
#include "formats/WholeFile.h"
#include "platform/CommandIds.h"
#include "platform/qt/QtText.h"
#include "shell/commands/Commands.h"
#include "shell/frame/MainFrame.h"
#include "view/BbsView.h"

namespace vetra {

EditorPart::EditorPart(MainFrame &frame, BbsView &view, ConnContext &context)
    : QObject(&frame), frame_(frame), view_(view), context_(context), config_(context.config)
{
    chooseFilesToOpen = [this] {
        return QFileDialog::getOpenFileNames(&frame_, QString(), QString(),
                                             tr("ANSI彩色文件 (*.ans);;纯文本文件 (*.txt);;所有文件 (*.*)"));
    };
    chooseSavePath = [this] {
        QFileDialog dialog(&frame_, QString(), QString(), tr("ANSI彩色文件 (*.ans);;所有文件 (*.*)"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix("ans"); // the overwrite question is the dialog's own
        return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty() ? dialog.selectedFiles().first()
                                                                                        : QString();
    };
    askSaveChanges = [this](const QString &question) {
        const auto answer = QMessageBox::question(&frame_, tr("确认"), question,
                                                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        return answer == QMessageBox::Yes ? SaveAnswer::Save : answer == QMessageBox::No ? SaveAnswer::Discard : SaveAnswer::Cancel;
    };
    showError = [this](const QString &text) { QMessageBox::critical(&frame_, tr("错误"), text); };

    view_.editorKeys = [this](TelnetConn &conn, uint16_t vk) {
        const bool mine = EditorKeyDown(conn, vk);
        if (mine && vk == vk::kInsert) refresh();
        return mine;
    };
    colourBar_ = new ColourBar(bar_, config_.palette, frame_.ansiBar());
    colourBar_->onChoice = [this](BarPart part) { applyChoice(part); };
    Commands &c = frame_.commands();
    colourBar_->setSendActions(c.action(kCmdColourBarSend), {c.action(kCmdSendForegroundOnly),
                                                             c.action(kCmdSendBackgroundOnly), c.action(kCmdSendColourReset)});
    if (QToolBar *band = frame_.ansiBar()) band->addWidget(colourBar_);
    addCommands();
    frame_.recalcLayout();
}

TelnetConn *EditorPart::currentConn() const { return dynamic_cast<TelnetConn *>(frame_.currentTab()); }

TelnetConn *EditorPart::currentEditor() const
{
    TelnetConn *conn = currentConn();
    return conn && IsEditor(*conn) ? conn : nullptr;
}

void EditorPart::refresh()
{
    frame_.updateStatusText();
    frame_.updateTitleAndAddress();
    frame_.commands().refresh();
}

std::string EditorPart::newTabName() const { return ToProgramText(tr("ANSI彩色编辑")); }

void EditorPart::addCommands()
{
    Commands &c = frame_.commands();
    c.addHandler(kCmdNewAnsiFile, [this] {
        NewEditorTab(context_, newTabName());
        view_.setFocus();
    });
    c.addHandler(kCmdOpenAnsiFile, [this] {
        for (const QString &path : chooseFilesToOpen()) openFile(path);
    });
    c.addHandler(kCmdSaveAnsiFile, [this] {
        if (TelnetConn *conn = currentEditor()) save(*conn);
    });
    c.addHandler(kCmdSaveAnsiFileAs, [this] {
        if (TelnetConn *conn = currentEditor()) saveAs(*conn);
    });
    c.addHandler(kCmdClearAnsiFile, [this] {
        if (TelnetConn *conn = currentEditor()) ClearEditor(*conn);
    });
    c.addHandler(kCmdEditorMenu, [this] {
        if (QMenu *menu = frame_.editorMenu()) menu->exec(QCursor::pos());
    });
    c.addHandler(kCmdInsertMode, [this] {
        if (TelnetConn *conn = currentEditor()) conn->screen.insertMode = !conn->screen.insertMode;
        refresh();
    });
    // The bar's buttons by hot key.
    c.addHandler(kCmdColourBarBackground, [this] { colourBar_->openPopup(BarPart::Background); });
    c.addHandler(kCmdColourBarForeground, [this] { colourBar_->openPopup(BarPart::Foreground); });
    c.addHandler(kCmdColourBarBlink, [this] { colourBar_->blinkBox()->toggle(); });
    c.addContextSource([this](CommandContext &context) { context.blink = bar_.barBlink; });
    c.addHandler(kCmdColourBarMenu, [this] { colourBar_->showSendMenu(); });
    c.addHandler(kCmdColourBarSend, [this] { sendCodes(bar_.SendBoth()); });
    c.addHandler(kCmdSendForegroundOnly, [this] { sendCodes(bar_.SendForegroundOnly()); });
    c.addHandler(kCmdSendBackgroundOnly, [this] { sendCodes(bar_.SendBackgroundOnly()); });
    c.addHandler(kCmdSendColourReset, [this] { sendCodes(ColourBarModel::SendReset()); });
}

void EditorPart::sendCodes(const std::string &parameters)
{
    TelnetConn *conn = currentConn();
    if (!conn || conn->state != kStateConnected) return;
    conn->SendRaw(conn->settings.escReplacement + parameters);
    frame_.BringToFront();
    view_.setFocus();
}

void EditorPart::applyChoice(BarPart part)
{
    if (TelnetConn *conn = currentEditor()) {
        bar_.Apply(*conn, part);
        view_.RepaintChangedRows();
    }
    view_.setFocus();
}

TelnetConn *EditorPart::openFile(const QString &path)
{
    const QFileInfo info(path);
    std::string bytes;
    switch (ReadDataFile(path.toStdString(), kMaxAnsiFileBytes, bytes)) {
    case FileRead::Ok: break;
    case FileRead::TooLarge:
        showError(tr("文件太大（超过 8 MB），无法作为ANSI彩色文件打开：") + path);
        return nullptr;
    default: return nullptr; // a file that cannot be opened: nothing happens for it
    }
    TelnetConn *conn = NewEditorTab(context_, newTabName());
    if (!conn) return nullptr;
    conn->name = FileNameOf(ToProgramText(path));
    if (int i = frame_.tabIndexOf(*conn); i >= 0) frame_.renameTab(i, conn->name);
    LoadIntoEditor(*conn, bytes);
    conn->url = ToProgramText(info.absoluteFilePath());
    refresh();
    view_.setFocus();
    return conn;
}

MadeTab EditorPart::makeEditor(const std::string &path)
{
    MadeTab made;
    made.object = openFile(FromProgramText(path));
    return made;
}

bool EditorPart::write(TelnetConn &conn, const QString &path)
{
    if (!WriteWholeFile(path.toStdString(), EditorFileText(conn))) {
        // The picture stays in its tab; the user can try another place.
        showError(tr("无法写入文件：") + path);
        return false;
    }
    conn.selEnd = conn.selStart; // saving selected the whole buffer and lets it go again
    MarkEditorSaved(conn);
    view_.update();
    return true;
}

bool EditorPart::save(TelnetConn &conn)
{
    if (!EditorHasFile(conn)) return saveAs(conn);
    if (!write(conn, FromProgramText(conn.url))) return false;
    refresh();
    return true;
}

bool EditorPart::saveAs(TelnetConn &conn)
{
    const QString path = chooseSavePath();
    if (path.isEmpty() || !write(conn, path)) return false;
    conn.url = ToProgramText(QFileInfo(path).absoluteFilePath());
    conn.name = FileNameOf(conn.url);
    if (int i = frame_.tabIndexOf(conn); i >= 0) frame_.renameTab(i, conn.name);
    refresh();
    return true;
}

std::optional<bool> EditorPart::askToSave(TabObject &tab)
{
    auto *conn = dynamic_cast<TelnetConn *>(&tab);
    if (!conn || !EditorModified(*conn)) return std::nullopt;
    if (int i = frame_.tabIndexOf(*conn); i >= 0) frame_.switchToTab(i);
    const QString question = FromProgramText(conn->name) + tr(" 已修改，是否保存?");
    switch (askSaveChanges(question)) {
    case SaveAnswer::Save: return save(*conn);
    case SaveAnswer::Discard: return true;
    default: return false;
    }
}

} // namespace vetra
