// The commands the view carries out: clipboard, selection, sending files, font and colours,
// opening the selection as an address, and the popup menu.
#include <QFile>
#include <QFileDialog>
#include <QMenu>

#include "conn/Link.h"
#include "core/UiText.h"
#include "conn/TelnetConn.h"
#include "formats/AppConfig.h"
#include "platform/CommandIds.h"
#include "platform/qt/QtText.h"
#include "view/BbsView.h"
#include "view/ColorDialog.h"
#include "view/FontDialog.h"
#include "view/Selection.h"
#include "view/TermFont.h"
#include "view/ViewClipboard.h"
#include "view/ViewHost.h"
#include "view/ViewInput.h"
#include "platform/qt/UiLanguage.h"

namespace vetra {
namespace {

constexpr uint16_t kViewCommands[] = {kCmdCopy,
                                      kCmdCopyWithColours,
                                      kCmdPaste,
                                      kCmdCopyAndPaste,
                                      kCmdSelectScreen,
                                      kCmdSelectAll,
                                      kCmdCursorLeft,
                                      kCmdCursorRight,
                                      kCmdBackspace,
                                      kCmdSendTextFile,
                                      kCmdFont,
                                      kCmdPalette,
                                      kCmdOpenSelection,
                                      kCmdOpenSelectionHttp,
                                      kCmdOpenSelectionAsAddress,
                                      kCmdOpenSelectionFtp,
                                      kCmdScrollBar,
                                      kCmdBackground,
                                      kCmdSmoothDrawing,
                                      kCmdPageUp,
                                      kCmdPageDown,
                                      kCmdDbcsArrows,
                                      kCmdDbcsMouse,
                                      kCmdDbcsBackspace,
                                      kCmdDbcsDelete,
                                      kCmdSaveWholeArticle,
                                      kCmdCopyWholeArticle};

// The popup's items when the main window gives no menu to copy.
struct PopupItem {
    uint16_t command; // 0: a separator
    const char *text;
};
constexpr PopupItem kPopupItems[] = {
    {kCmdCopy, VETRA_TR_NOOP("vetra", "复制 (&C)")},
    {kCmdCopyWithColours, VETRA_TR_NOOP("vetra", "复制 (包含ANSI彩色) (&A)")},
    {kCmdPaste, VETRA_TR_NOOP("vetra", "粘贴 (&P)")},
    {kCmdCopyAndPaste, VETRA_TR_NOOP("vetra", "复制并粘贴 (&B)")},
    {0, nullptr},
    {kCmdSaveWholeArticle, VETRA_TR_NOOP("vetra", "保存整篇文章 (&W)")},
    {kCmdCopyWholeArticle, VETRA_TR_NOOP("vetra", "复制整篇文章 (&R)")},
    {0, nullptr},
    {kCmdSelectScreen, VETRA_TR_NOOP("vetra", "选定整个画面 (&S)")},
    {kCmdSelectAll, VETRA_TR_NOOP("vetra", "选定全部内容 (&L)")},
    {0, nullptr},
    {kCmdOpenSelection, VETRA_TR_NOOP("vetra", "直接打开 (&D)")},
    {kCmdOpenSelectionHttp, VETRA_TR_NOOP("vetra", "加上 http:// 打开 (&H)")},
    {kCmdOpenSelectionAsAddress, VETRA_TR_NOOP("vetra", "作为连线地址打开 (&T)")},
    {kCmdOpenSelectionFtp, VETRA_TR_NOOP("vetra", "加上 ftp:// 打开 (&F)")},
};

std::string RemoveLineEndsAndSpaces(const std::string &text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == ' ') continue;
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            ++i;
            continue;
        }
        out += text[i];
    }
    return out;
}

} // namespace

bool BbsView::canHandle(uint16_t command) const
{
    for (uint16_t c : kViewCommands)
        if (c == command) return true;
    return false;
}

bool BbsView::handleCommand(uint16_t command)
{
    switch (command) {
    case kCmdFont: ChooseFont(); return true;
    case kCmdPalette: EditColours(); return true;
    case kCmdScrollBar: ToggleScrollBar(); return true;
    case kCmdBackground: BackgroundCommand(); return true;
    case kCmdSmoothDrawing: ToggleSmoothDrawing(); return true;
    case kCmdDbcsArrows:
    case kCmdDbcsMouse:
    case kCmdDbcsBackspace:
    case kCmdDbcsDelete: ToggleDbcsFlag(command); return true;
    default: break;
    }
    if (!canHandle(command)) return false;
    if (!conn_) return true; // nothing to act on; still the view's command
    TermScreen &s = conn_->screen;
    switch (command) {
    case kCmdCopy: Copy(false); break;
    case kCmdCopyWithColours: Copy(true); break;
    case kCmdPaste: Paste(); break;
    case kCmdCopyAndPaste:
        Copy(false);
        Paste();
        break;
    case kCmdSelectScreen: SelectRange({0, s.viewTop}, {s.cols, s.viewTop + s.rows - 1}); break;
    case kCmdSelectAll: SelectRange({0, 0}, {s.cols, s.lineCount - 1}); break;
    case kCmdCursorLeft: conn_->SendRaw("\x1b[D"); break;
    case kCmdCursorRight: conn_->SendRaw("\x1b[C"); break;
    case kCmdBackspace:
        if (s.localMode) s.Backspace(1);
        else if (conn_->keyMap)
            if (auto bytes = conn_->keyMap->Lookup(vk::kBack, true, false, false)) conn_->SendRaw(*bytes);
        break;
    case kCmdSendTextFile: SendTextFile(); break;
    case kCmdSaveWholeArticle: WholeArticleCommand(false); break;
    case kCmdCopyWholeArticle: WholeArticleCommand(true); break;
    // Plain view commands: they page through the scroll-back whatever the screen shows.
    case kCmdPageUp: RequestScroll(ScrollRequest::PageUp); break;
    case kCmdPageDown: RequestScroll(ScrollRequest::PageDown); break;
    default: OpenSelectionAs(command); break;
    }
    return true;
}

// The choice also becomes the default for new connections; without a connection only the default
// changes.
void BbsView::ToggleScrollBar()
{
    bool &shown = conn_ ? conn_->settings.showScrollBar : config_.defaultSite.showScrollBar;
    shown = !shown;
    config_.defaultSite.showScrollBar = shown;
    UpdateScrollBar();
}

// The current connection's flag, kept in its site's file so the next visit has it too; without a
// connection, the default site's.
void BbsView::ToggleDbcsFlag(uint16_t command)
{
    SiteSettings &site = conn_ ? conn_->settings : config_.defaultSite;
    bool &flag = command == kCmdDbcsArrows      ? site.dbcsArrows
                 : command == kCmdDbcsMouse     ? site.dbcsMouse
                 : command == kCmdDbcsBackspace ? site.dbcsBackspace
                                                : site.dbcsDelete;
    flag = !flag;
    if (conn_) (void)conn_->StoreSettings(); // the flag holds for this run even when the file refuses
}

void BbsView::SelectRange(SelPoint start, SelPoint end)
{
    conn_->selStart = start;
    conn_->selEnd = end;
    update();
}

void BbsView::Copy(bool withColours)
{
    // A selection the automatic copy let go of is still the one meant.
    const bool useKept = SelectionEmpty(*conn_) && conn_->keptSelection;
    if (useKept) {
        conn_->selStart = conn_->keptStart;
        conn_->selEnd = conn_->keptEnd;
        conn_->selBlock = conn_->keptBlock;
    }
    const std::string text = withColours ? SelectionAnsiText(*conn_) : SelectionText(*conn_);
    if (WriteClipboard(text, conn_->screenForm())) SetClipboardIsBlock(conn_->selBlock);
    if (!SelectionEmpty(*conn_)) {
        conn_->keptStart = conn_->selStart;
        conn_->keptEnd = conn_->selEnd;
        conn_->keptBlock = conn_->selBlock;
        conn_->keptSelection = true;
    }
    if (config_.autoDeselect || useKept) {
        conn_->selEnd = conn_->selStart;
        update();
    }
}

void BbsView::Paste()
{
    if (conn_) PasteText(ReadClipboard(conn_->screenForm()), ClipboardIsBlock());
}

void BbsView::PasteText(const std::string &text, bool block)
{
    if (text.empty() || !conn_ || !(conn_->state == kStateConnected || conn_->state == kStateLocal)) return;
    const bool editor = conn_->screen.localMode;
    if (!ContainsSgr(text)) {
        conn_->SendScreenText(text, editor && block);
        return;
    }
    // Coloured text is never broken into lines.
    const std::string out = editor ? text : ReplaceSgrEscapes(text, conn_->settings.escReplacement);
    const bool wrap = conn_->settings.pasteWrap;
    conn_->settings.pasteWrap = false;
    conn_->SendScreenText(out, editor && block);
    conn_->settings.pasteWrap = wrap;
}

void BbsView::OpenSelectionAs(uint16_t command)
{
    const std::string t = RemoveLineEndsAndSpaces(SelectionText(*conn_));
    conn_->selEnd = conn_->selStart;
    update();
    if (!host_) return;
    switch (command) {
    case kCmdOpenSelection: OpenLinkText(t); break;
    case kCmdOpenSelectionHttp: OpenLinkText("http://" + t); break;
    case kCmdOpenSelectionAsAddress: host_->OpenAddress(t); break;
    case kCmdOpenSelectionFtp: OpenLinkText("ftp://" + t); break;
    default: break;
    }
}

void BbsView::OpenLinkText(const std::string &link)
{
    if (host_) OpenLink(config_.linkHandlers, link, config_.jumpToOpenedLink, *host_);
}

void BbsView::SendTextFile()
{
    if (!(conn_->state == kStateConnected || conn_->state == kStateLocal)) return;
    const QString path = chooseTextFile ? chooseTextFile()
                                        : QFileDialog::getOpenFileName(this, QString(), QString(),
                                                                       tr("纯文本文件 (*.txt);;所有文件 (*.*)"));
    if (path.isEmpty()) return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return;
    const QByteArray bytes = file.readAll();
    // Text up to its first zero byte, as a string terminated after the file's last byte reads.
    const std::string text(bytes.constData(), strnlen(bytes.constData(), size_t(bytes.size())));
    conn_->SendText(WithCrLf(text), conn_->screen.localMode && ClipboardIsBlock());
}

void BbsView::ChooseFont()
{
    QFont font = glyphs_.font();
    const bool fixedOnly = config_.noCharByCharOutput;
    bool ok = false;
    if (chooseFont) {
        ok = chooseFont(font, fixedOnly);
    } else {
        ok = RunFontDialog(font, fixedOnly, this);
    }
    if (!ok) return;
    FontRecord &record = config_.termFont;
    record.faceName = ToProgramText(font.family());
    if (record.faceName.empty()) record.faceName = "\xCB\xCE\xCC\xE5"; // "宋体"
    record.height = -ChosenPixelHeight(font);
    record.width = 0;
    record.weight = font.bold() ? 700 : 400;
    record.italic = font.italic();
    record.underline = font.underline();
    record.strikeOut = font.strikeOut();
    if (config_.fontFollowsWindow) {
        LayoutMetrics();
    } else {
        ApplyFixedFont();
        CentreGrid(geo_, clientWidth(), clientHeight(), cols(), rows());
        PlaceCaret();
    }
    update();
}

void BbsView::EditColours()
{
    ColorDialog dialog(config_.palette, this);
    if (dialog.exec() != QDialog::Accepted) return;
    dialog.model().apply(config_.palette);
    update();
}

void BbsView::ShowPopup(QPoint global, QPoint local)
{
    QMenu menu(this);
    std::optional<std::string> link;
    if (conn_) {
        const CellHit hit = HitTestCell(conn_->screen, geo_, local.x(), local.y(), false, false);
        link = LinkAt(conn_->screen, conn_->screen.viewTop + hit.row, hit.col, config_.linkHandlers);
    }
    if (link) {
        menu.addAction(tr("复制链接地址"))->setData(int(kCmdCopyLinkAddress));
        menu.addSeparator();
    }
    if (QMenu *source = host_ ? host_->PopupTemplate() : nullptr) {
        emit source->aboutToShow(); // the shared actions take their commands' current state
        menu.addActions(source->actions()); // shared actions: choosing one runs its command
    } else {
        for (const PopupItem &item : kPopupItems) {
            if (!item.command) menu.addSeparator();
            else menu.addAction(UiText(item.text))->setData(int(item.command));
        }
    }
    menu.addSeparator();
    menu.addAction(host_ ? host_->FullScreenText() : tr("全屏浏览"))
        ->setData(int(kCmdFullScreen));
    QAction *chosen = menu.exec(global);
    // A shared action has already run its command through its own signal; a second run would
    // paste twice or open a second save dialog.
    if (!chosen || chosen->parent() != &menu || !chosen->data().isValid()) return;
    const auto command = uint16_t(chosen->data().toInt());
    if (command == kCmdCopyLinkAddress) {
        (void)WriteClipboard(*link, conn_ ? conn_->screenForm() : ScreenForm::Gb); // false only without a clipboard: nothing to tell
        return;
    }
    if (!handleCommand(command) && host_) host_->RunCommand(command);
}

} // namespace vetra
