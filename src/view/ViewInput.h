#pragma once
// What keys mean for the active connection: the key map first, the double-byte stepping rules,
// characters and input-method pairs.
#include <cstdint>

#include "conn/TelnetConn.h"
#include "view/HitTest.h"
#include "view/VirtualKeys.h"

namespace vetra {

struct AppConfig;

// A key-down on a terminal tab. True when the key map translated it (keyConsumed): the character
// the same key makes is then dropped.
bool KeyDown(TelnetConn &conn, const KeyPress &key, const AppConfig &config);
// A character the key map did not take: echoed locally when asked, sent as its one byte.
void KeyChar(TelnetConn &conn, uint8_t byte);
// An input-method character: one byte, or a pair converted for the host when the site asks.
void ImeChar(TelnetConn &conn, uint16_t value);
// One character as such a value in `form`: its code, or the form's "□" when it has none.
uint16_t ScreenValue(ScreenForm form, char32_t ch);

} // namespace vetra
