#pragma once
// One site's options: the default record lives in AppConfig, a site with options of its own keeps
// them in its per-site file (SiteFile.h). Stored as 48 bytes and three stored strings; what is
// newer than that record is in `extras`, stored apart from it (SiteExtras.h).
#include <cstdint>
#include <string>

#include "formats/SiteExtras.h"

namespace vetra {

class ByteReader;
class ByteWriter;

struct SiteSettings {
    int32_t scrollbackLines = 72; // 24-32767
    int32_t idleSeconds = 180;
    int32_t reconnectWithin = 15;
    int32_t reconnectDelay = 0;
    int32_t pasteWrapColumns = 78;
    uint16_t columns = 80; // 40-160
    uint16_t rows = 24;    // 24-64
    bool idleEnabled = true;
    bool reconnectEnabled = true;
    bool showScrollBar = true;
    bool autoWrap = false;
    bool pasteWrap = true;
    bool dbcsMouse = true;
    bool dbcsArrows = true;
    bool dbcsDelete = true;
    bool dbcsBackspace = true;
    bool localEcho = false;
    std::string keyMapName = "Default"; // at most 10 bytes are stored
    uint8_t conversion = 0;             // low nibble displayConversion, high nibble inputConversion

    std::string terminalType = "VT100";
    std::string idleString = "^[OA^[OB"; // control-string text, decoded when sent
    std::string escReplacement = "\x15"; // raw bytes (already decoded), shown as "^U"

    SiteExtras extras; // never part of the 48-byte record or its strings

    // 0 none, 1 simplified to traditional, 2 traditional to simplified.
    int displayConversion() const { return conversion & 0x0F; }
    int inputConversion() const { return conversion >> 4; }
    void setConversion(int display, int input)
    {
        conversion = static_cast<uint8_t>(((input & 0x0F) << 4) | (display & 0x0F));
    }
};

constexpr std::size_t kSiteSettingsBlockSize = 48;
constexpr std::size_t kKeyMapNameField = 11; // 10 characters and a terminating zero

// Equality of the record as the per-site save decides it: the first 34 stored bytes, keyMapName
// in its first 10 characters, conversion and the three strings; the reserved bytes play no part.
bool SameSiteRecord(const SiteSettings &a, const SiteSettings &b);
// The record and the extras.
bool SameSiteSettings(const SiteSettings &a, const SiteSettings &b);

// The stored form of the record: the 48-byte block, then terminalType, idleString and
// escReplacement as stored strings (the extras are not touched). A failed read leaves what it could not read as it was and returns false.
[[nodiscard]] bool ReadSiteSettings(ByteReader &r, SiteSettings &out);
void WriteSiteSettings(ByteWriter &w, const SiteSettings &s);

} // namespace vetra
