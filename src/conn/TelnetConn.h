#pragma once
// One BBS or editor tab's connection. For now the part the terminal core needs: the screen, the
// shared escape/telnet collector, the site settings and a raw-send sink.
#include <cstddef>
#include <cstdint>
#include <functional>

#include "core/Interpreter.h"
#include "core/TermScreen.h"
#include "formats/SiteSettings.h"

namespace vetra {

struct TelnetConn {
    TermScreen screen;
    SeqCollector seq;
    SiteSettings settings; // columns, rows, scrollbackLines, terminalType, autoWrap, localEcho
    InterpreterHooks *hooks = nullptr;

    // Writes bytes to the host unchanged (SendRaw); unset means nowhere.
    std::function<void(const uint8_t *, size_t)> rawSink;

    // A fresh screen from the settings; localMode is the connection without a host.
    void InitScreen(bool localMode);
    void SendRaw(const uint8_t *data, size_t len);
    InterpretOptions interpretOptions() const { return {settings.autoWrap}; }
};

} // namespace vetra
