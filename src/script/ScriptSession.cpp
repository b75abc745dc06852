/*
 * Ties a connection to a script run in both directions. Calls from the script read the
 * connection's screen or send through it, while the connection's watcher calls are handed to the
 * run. The list class reads the file, stores the session and only then starts it; the end comes
 * back through scriptFinished, whose onDone queues the session's removal. The connection can
 * vanish before the script does, so conn_ turns null and the tab methods test it before use.
 */
#include "script/ScriptSession.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTimer>
#include <algorithm>

#include "board/BoardScreen.h"
#include "board/ScreenRows.h"
#include "conn/AutoReply.h"
#include "conn/ConnAddress.h"
#include "conn/ConnContext.h"
#include "conn/KeyMap.h"
#include "conn/PasteWrap.h"
#include "core/CodeConverter.h"
#include "core/CodePage.h"
#include "core/ScreenText.h"
#include "core/ControlString.h"
#include "platform/Transport.h"
#include "script/ScriptLoader.h"
#include "view/ViewInput.h"

namespace vetra {
namespace {

// A file of exactly 1048576 bytes is still accepted; one byte more is refused, before anything is
// read.
constexpr qint64 kScriptFileLimit = 1 << 20;


// The characters of a line as the view paints them, in the tab's form.
std::vector<CellChar> RowChars(const TelnetConn &conn, const TermLine &line)
{
    // Sized for one entry per column, then cut to the count DecodeCells returns. A double-width
    // character takes two columns but one entry, so an index here is not a column; CellChar::col
    // is.
    std::vector<CellChar> out(size_t(line.cols()));
    out.resize(size_t(DecodeCells(conn.screenForm(), line.chars(), line.cols(), out.data())));
    return out;
}

// A code point above U+FFFF becomes two QChars, so the string's length can be 2.
QString FromChar(char32_t ch) { return QString::fromUcs4(&ch, 1); }


} // namespace

// Only builds the path; the folder is not created here.
QString DefaultScriptOutputFolder()
{
    QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (docs.isEmpty()) docs = QDir::homePath() + "/Documents";
    return docs + "/Vetra";
}

QString ReadScriptFile(const QString &path, QString *error)
{
    QFile file(path);
    // The isFile() test turns away folders and missing paths before an open is tried.
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        if (error) *error = QCoreApplication::translate("vetra::ScriptSession", "无法读取脚本文件: ") + path;
        return {};
    }
    if (file.size() > kScriptFileLimit) {
        if (error) *error = QCoreApplication::translate("vetra::ScriptSession", "脚本文件太大: ") + path;
        return {};
    }
    // An empty file gives empty text with no error set, so callers must judge failure by `error`,
    // not by the text.
    return QString::fromUtf8(file.readAll());
}

ScriptSession::ScriptSession(TelnetConn &conn, QString path, ScriptHandlers handlers)
    : conn_(&conn), path_(std::move(path)), handlers_(std::move(handlers))
{
    // The connection now holds a raw pointer to this object, which the destructor takes back
    // unless ConnGone came first.
    conn_->watchers.push_back(this);
}

ScriptSession::~ScriptSession()
{
    if (conn_) conn_->RemoveWatcher(this);
    // The run holds this object as its tab and its events, so it is deleted while the session is
    // still whole.
    run_.reset();
}

QString ScriptSession::name() const { return QFileInfo(path_).fileName(); }

bool ScriptSession::start(const QString &source, const QString &outputFolder, QString *error)
{
    ScriptSetup setup;
    setup.fileName = path_;
    setup.source = source;
    setup.outputFolder = outputFolder;
    setup.tab = this;
    setup.events = this;
    QString why;
    // Stored before start(), because the script can call back into this session while it is being
    // evaluated.
    run_.reset(MakeScriptRun(setup, &why));
    if (!run_) {
        if (error) *error = QCoreApplication::translate("vetra::ScriptSession", "无法载入脚本引擎: ") + why;
        return false;
    }
    // The script may already have ended when this returns; the result is still true, as the engine
    // was loaded.
    run_->start();
    return true;
}

void ScriptSession::stop(const QString &why)
{
    if (run_) run_->stop(why);
}

const TermLine *ScriptSession::screenLine(int row) const
{
    if (!conn_ || row < 0 || row >= conn_->screen.rows) return nullptr;
    return conn_->screen.line(conn_->screen.screenTop + row);
}

int ScriptSession::rows() const { return conn_ ? conn_->screen.rows : 0; }
int ScriptSession::cols() const { return conn_ ? conn_->screen.cols : 0; }

QString ScriptSession::rowText(int row) const
{
    const TermLine *line = screenLine(row);
    if (!line) return {};
    std::u32string text;
    // Character 0 becomes a space, which keeps later text in place. A double-width character adds
    // one character for two columns, so a position in this text can be smaller than the screen
    // column.
    for (const CellChar &c : RowChars(*conn_, *line)) text += c.ch == 0 ? U' ' : c.ch;
    return QString::fromStdU32String(text);
}

ScriptCell ScriptSession::cell(int row, int col) const
{
    ScriptCell cell;
    const TermLine *line = screenLine(row);
    // Outside the screen, or without a connection, the caller gets the default cell: no character,
    // colour 7 on 0.
    if (!line || !line->inRange(col)) return cell;
    const CharAttr a = line->attrAt(col);
    cell.fg = a & 0x07;
    cell.bg = Background(a);
    cell.bright = (a & kBright) != 0;
    cell.blink = Blinks(a);
    for (const CellChar &c : RowChars(*conn_, *line)) {
        if (c.col == col) cell.ch = FromChar(c.ch == 0 ? U' ' : c.ch);
        // Entries come in column order, so the search ends at the first one at or past col. For a
        // double-width character at column 10, asking for 11 meets no entry with that column and
        // stops at 12, leaving `ch` empty as the mark of a right half.
        if (c.col >= col) break;
    }
    return cell;
}

// cursorY counts buffer lines as screenTop does: 510 with screenTop 500 is screen row 10.
int ScriptSession::cursorRow() const { return conn_ ? conn_->screen.cursorY - conn_->screen.screenTop : 0; }
int ScriptSession::cursorCol() const { return conn_ ? conn_->screen.cursorX : 0; }

QVariant ScriptSession::board() const
{
    if (!conn_) return {};
    const board::BoardScreen b = board::RecognizeBoardScreen(board::DecodeScreenRows(conn_->screen, conn_->screenForm()));
    if (b.kind == board::ScreenKind::Other) return {};
    // A negative number means "none" and becomes null, so a script can tell it from row 0.
    const auto row = [](int r) { return r < 0 ? QVariant::fromValue(nullptr) : QVariant(r); };
    QVariantList items;
    for (const board::BoardItem &item : b.items) {
        // The label is UTF-8 text, but the keys are raw bytes: Latin-1 maps each byte to one
        // character, so control codes keep their values.
        items << QVariantMap{{"row", item.row},
                             {"col", item.col},
                             {"endCol", item.endCol},
                             {"label", QString::fromStdString(item.label)},
                             {"keys", QString::fromLatin1(item.keys.data(), qsizetype(item.keys.size()))}};
    }
    // The "reader" entry is present in every recognised board, and null when the screen has no
    // reader.
    QVariant reader = QVariant::fromValue(nullptr);
    if (b.hasReader) {
        reader = QVariantMap{{"percent", row(b.reader.percent)},
                             {"lineFrom", row(b.reader.lineFrom)},
                             {"lineTo", row(b.reader.lineTo)},
                             {"page", row(b.reader.page)}};
    }
    return QVariantMap{{"kind", QString::fromLatin1(board::KindName(b.kind))},
                       {"cursorRow", row(b.cursorRow)},
                       {"firstRow", row(b.firstRow)},
                       {"lastRow", row(b.lastRow)},
                       {"items", items},
                       {"reader", reader}};
}

QString ScriptSession::siteName() const { return conn_ ? QString::fromStdString(GbkToUtf8(conn_->name)) : QString(); }

QString ScriptSession::siteAddress() const
{
    return conn_ ? QString::fromStdString(GbkToUtf8(AddressText(conn_->url, conn_->port))) : QString();
}

bool ScriptSession::connected() const { return conn_ && conn_->state == kStateConnected; }

void ScriptSession::send(const QString &text)
{
    if (!conn_) return;
    // Typed, not pasted: no wrapping; each "\n" is the key map's Enter.
    QString typed = text;
    // Pairs are first reduced to "\n", so that the second step cannot turn "\r\n" into "\r\r\n".
    // "a\r\nb\n" ends as "a\r\nb\r\n", the form ReplaceLineEnds is given.
    typed.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace('\n', QStringLiteral("\r\n"));
    const std::string_view lineEnd = conn_->keyMap ? conn_->keyMap->LineEnd() : std::string_view("\r");
    const std::string screenText = ReplaceLineEnds(EncodeForScreen(conn_->screenForm(), typed.toStdU32String()), lineEnd);
    // The echo takes the bytes in the screen's form; the host gets them through ForHost below.
    if (conn_->settings.localEcho)
        conn_->FeedLocal(reinterpret_cast<const uint8_t *>(screenText.data()), screenText.size());
    conn_->SendRaw(conn_->ForHost(screenText, true));
}

bool ScriptSession::key(const QString &name)
{
    auto stroke = ParseKeyStrokeText(name.toStdString());
    if (!stroke) return false;
    // True says that the name is a key, not that anything was sent, so a vanished connection is
    // not reported as a wrong name.
    if (!conn_) return true;
    KeyPress press;
    press.vk = stroke->vk;
    press.extended = !(stroke->flags & kKeyKeypad);
    press.shift = stroke->flags & kKeyShift;
    press.ctrl = stroke->flags & kKeyCtrl;
    press.alt = stroke->flags & kKeyAlt;
    // The key map goes first; the bytes below are worked out only when it does not take the key.
    if (KeyDown(*conn_, press, conn_->context().config)) return true;
    // Keys the map leaves alone send what the keyboard would type.
    const uint16_t v = stroke->vk;
    uint8_t byte = 0;
    // Ctrl wins over Shift: Ctrl+C gives 'C' - 'A' + 1 = 3, Shift+C gives 'C', and plain C gives
    // 'c'.
    if (v >= 'A' && v <= 'Z') byte = press.ctrl ? uint8_t(v - 'A' + 1) : uint8_t(press.shift ? v : v - 'A' + 'a');
    else if (v >= '0' && v <= '9') byte = uint8_t(v);
    else if (v == vk::kSpace) byte = ' ';
    else if (v == vk::kTab) byte = '\t';
    else if (v == vk::kBack) byte = '\b';
    else if (v == vk::kEscape) byte = 0x1B;
    // Enter can be several bytes, so it is sent as a string. A key with no byte here sends nothing
    // and still counts as known.
    if (v == vk::kReturn) conn_->SendRaw(conn_->keyMap ? conn_->keyMap->LineEnd() : std::string_view("\r"));
    else if (byte) KeyChar(*conn_, byte);
    return true;
}

bool ScriptSession::sendReply(int n)
{
    // Replies are numbered from 1: with three of them, 1 to 3 are valid and map to indexes 0 to 2.
    if (!conn_ || n < 1 || size_t(n) > conn_->siteReplies.size()) return false;
    const AutoReply &reply = conn_->siteReplies[size_t(n - 1)];
    const std::string_view enter = conn_->keyMap ? conn_->keyMap->LineEnd() : std::string_view("\r");
    std::string text = DecodeControlString(std::string(reply.text()));
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // Only a full "\r\n" pair becomes Enter, and the extra step skips its "\n"; a lone "\r" or
        // "\n" goes out unchanged.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            out += enter;
            ++i;
        } else {
            out += text[i];
        }
    }
    SendWithPauses(out, *conn_, conn_->pendingSends);
    WipeSecret(text);
    WipeSecret(out);
    return true;
}

void ScriptSession::ConnHostData()
{
    if (run_) run_->screenChanged();
}

void ScriptSession::ConnClosed()
{
    if (run_) run_->disconnected();
}

void ScriptSession::ConnGone()
{
    // Cleared before the run is told, so calls it makes back into this session find no connection,
    // and the destructor does not touch it either.
    conn_ = nullptr;
    if (run_) {
        run_->disconnected();
        run_->stop({});
    }
}

void ScriptSession::scriptLog(const QString &text)
{
    if (handlers_.log) handlers_.log(text);
}

void ScriptSession::scriptNotify(const QString &text)
{
    if (handlers_.notify) handlers_.notify(text);
}

void ScriptSession::scriptFinished(int code, const QString &error)
{
    // Set first, so running() already leaves this session out when the handlers ask.
    done_ = true;
    if (handlers_.finished) handlers_.finished(code, error);
    // Comes last, since it queues the deletion of this session.
    if (onDone) onDone();
}

// guard_ is declared after sessions_ and would be destroyed before it. Clearing here keeps guard_
// alive while the sessions go, as their onDone uses it; its own end then drops the queued
// removals.
ScriptSessions::~ScriptSessions()
{
    // Deleting a session stops its script; nothing is told any more.
    sessions_.clear();
}

ScriptSession *ScriptSessions::start(TelnetConn &conn, const QString &path, const QString &outputFolder,
                                     ScriptHandlers handlers, QString *error)
{
    QString why;
    const QString source = ReadScriptFile(path, &why);
    // Tests the message rather than the text, so an empty script still starts.
    if (!why.isEmpty()) {
        if (error) *error = why;
        return nullptr;
    }
    auto session = std::make_unique<ScriptSession>(conn, path, std::move(handlers));
    ScriptSession *s = session.get();
    s->onDone = [this, s] {
        // Later: the session's own call is still on the stack.
        QTimer::singleShot(0, &guard_, [this, s] { remove(s); });
    };
    // Listed before it starts, because the script may end during start() and its queued removal
    // looks for it here.
    sessions_.push_back(std::move(session));
    if (!s->start(source, outputFolder, error)) {
        // The new session is still the last entry: start() fails only when the engine cannot be
        // loaded, before script code has run.
        sessions_.pop_back();
        return nullptr;
    }
    if (changed) changed();
    return s;
}

void ScriptSessions::stopAll(TelnetConn *conn, const QString &why)
{
    // Walks the separate vector made by running(). Stopping a script only queues its removal, so
    // sessions_ is not erased from under the loop.
    for (ScriptSession *s : running(conn)) s->stop(why);
}

// Sessions that have ended but still wait for removal are left out, though empty() counts them.
std::vector<ScriptSession *> ScriptSessions::running(TelnetConn *conn) const
{
    std::vector<ScriptSession *> out;
    for (const auto &s : sessions_)
        if (!s->finished() && (!conn || s->conn() == conn)) out.push_back(s.get());
    return out;
}

void ScriptSessions::remove(ScriptSession *s)
{
    auto it = std::find_if(sessions_.begin(), sessions_.end(), [s](const auto &p) { return p.get() == s; });
    if (it == sessions_.end()) return;
    // Destroys the session and its run, so `s` must not be used afterwards; `changed` comes next
    // and sees the shorter list.
    sessions_.erase(it);
    if (changed) changed();
}

} // namespace vetra
