#pragma once
// The seam between the program and the script engine. The engine (QJSEngine, from Qt's Qml
// module) lives in a module of its own, libvetra_script_engine.so, loaded when the first script
// starts, so a session without scripts never maps Qt's Qml library. Only plain Qt Core types cross.
#include <QString>
#include <QVariant>

namespace vetra {

// One cell of the screen as a script sees it.
struct ScriptCell {
    QString ch;         // the character; empty for the right half of a double-width one
    int fg = 7, bg = 0; // palette indexes 0-7
    bool bright = false, blink = false;
};

// The tab a script drives: the program implements it over a connection. Rows and columns count
// from 0 over the screen (not the scroll-back).
class ScriptTab {
public:
    virtual ~ScriptTab() = default;
    virtual int rows() const = 0;
    virtual int cols() const = 0;
    virtual QString rowText(int row) const = 0; // decoded with the tab's code page, blanks kept
    virtual ScriptCell cell(int row, int col) const = 0;
    virtual int cursorRow() const = 0;
    virtual int cursorCol() const = 0;
    // The recognised screen (kind and items) as plain maps and lists; null where none is known.
    virtual QVariant board() const = 0;
    virtual QString siteName() const = 0;
    virtual QString siteAddress() const = 0;
    virtual bool connected() const = 0;
    // Typed text, encoded in the tab's code page; "\n" is the key map's Enter.
    virtual void send(const QString &text) = 0;
    // A key by the key map's name ("Up", "Ctrl+A"); false for a name no key has.
    virtual bool key(const QString &name) = 0;
    // The site's n-th automatic reply (from 1), protected ones included; false when there is none.
    virtual bool sendReply(int n) = 0;
};

// What a running script tells the program. Calls come on the UI thread.
class ScriptEvents {
public:
    virtual ~ScriptEvents() = default;
    virtual void scriptLog(const QString &text) = 0;
    virtual void scriptNotify(const QString &text) = 0;
    // The script has ended: its exit code (0 without exit(), 1 after an error or an interrupt) and,
    // after an error, the message with its line. The run may be deleted from here.
    virtual void scriptFinished(int code, const QString &error) = 0;
};

struct ScriptSetup {
    QString fileName;     // shown in messages
    QString source;       // the script's text
    QString outputFolder; // save() writes here and nowhere else
    ScriptTab *tab = nullptr;
    ScriptEvents *events = nullptr;
};

// One script in its own engine. Deleting it stops the script.
class ScriptRun {
public:
    virtual ~ScriptRun() = default;
    // Evaluates the script; what it does later comes from the event loop.
    virtual void start() = 0;
    // The tab's screen changed / the host hung up. Handled on the next turn of the event loop.
    virtual void screenChanged() = 0;
    virtual void disconnected() = 0;
    // Ends the script at once, as exit(1) would, with this message (empty: none).
    virtual void stop(const QString &why) = 0;
    virtual bool finished() const = 0;
};

// The module's one exported function.
using MakeScriptRunFunction = ScriptRun *(*)(const ScriptSetup &setup);
inline constexpr char kMakeScriptRunSymbol[] = "vetra_make_script_run";
inline constexpr char kScriptEngineModuleName[] = "vetra_script_engine";

} // namespace vetra
