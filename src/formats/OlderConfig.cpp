#include "formats/OlderConfig.h"

#include "formats/ByteIO.h"
#include "formats/ConfigFields.h"
#include "formats/FieldIO.h"
#include "formats/SiteTree.h"

namespace vetra {

namespace {

// Reads stop at the first item that does not fit; a value is only stored once read whole.
class OlderReader {
public:
    explicit OlderReader(std::string_view bytes) : r_(bytes) {}

    void i32(int32_t &to)
    {
        int32_t v;
        if (r_.i32(v)) to = v;
    }
    void flag(bool &to) // an int whose lowest byte is the option
    {
        int32_t v;
        if (r_.i32(v)) to = (v & 0xFF) != 0;
    }
    void lowByte16(uint16_t &to)
    {
        int32_t v;
        if (r_.i32(v)) to = static_cast<uint16_t>(v & 0xFF);
    }
    void colour(std::vector<LinkKind> &links, std::size_t index)
    {
        uint32_t v;
        if (r_.u32(v) && index < links.size()) links[index].colour = v;
    }
    void program(std::vector<LinkKind> &links, std::size_t index)
    {
        std::string v;
        if (r_.storedString(v) && index < links.size()) links[index].program = v;
    }
    void text(std::string &to)
    {
        std::string v;
        if (r_.storedString(v)) to = std::move(v);
    }
    void byte(uint8_t &to)
    {
        uint8_t v;
        if (r_.u8(v)) to = v;
    }
    void skip(std::size_t n) { r_.skip(n); }
    void skipStrings(std::size_t n)
    {
        std::string ignored;
        for (std::size_t i = 0; i < n && r_.ok(); ++i) r_.storedString(ignored);
    }
    void skipList()
    {
        uint32_t count = 0;
        if (r_.u32(count)) skipStrings(count); // stops at the first string past the end
    }
    // A raw block read through a field list only when all of it is there.
    template <class F> void block(std::size_t n, F &&fields)
    {
        std::string raw;
        if (!r_.bytes(n, raw)) return;
        ByteReader inner(raw);
        FieldReader v(inner);
        fields(v);
    }

private:
    ByteReader r_;
};

// Places of the older file's three underline colours in the default link list.
constexpr std::size_t kHttpLink = 0, kTelnetLink = 5, kFtpLink = 6;

} // namespace

void ReadOlderConfig(std::string_view bytes, AppConfig &c)
{
    OlderReader r(bytes);
    SiteSettings &s = c.defaultSite;
    r.block(60, [&](FieldReader &v) { FontFields(v, "termFont", c.termFont); });
    r.block(64, [&](FieldReader &v) { PaletteFields(v, c.palette); });
    r.colour(c.linkHandlers, kHttpLink);
    r.colour(c.linkHandlers, kFtpLink);
    r.colour(c.linkHandlers, kTelnetLink);
    r.block(16, [&](FieldReader &v) {
        WindowPlacement &p = c.mainWindowPlacement;
        v.i32("left", p.left);
        v.i32("top", p.top);
        v.i32("right", p.right);
        v.i32("bottom", p.bottom);
    });
    r.i32(c.mainWindowPlacement.showCmd);
    r.block(4, [&](FieldReader &v) {
        v.flag("fullScreen", c.fullScreen);
        v.reserved(3);
    });
    r.i32(s.scrollbackLines);
    r.lowByte16(s.columns);
    r.lowByte16(s.rows);
    r.i32(c.editorColumns);
    r.i32(c.editorRows);
    r.flag(s.idleEnabled);
    r.i32(s.idleSeconds);
    r.flag(s.reconnectEnabled);
    r.flag(c.closeTabOnDisconnect);
    r.flag(c.fontFollowsWindow);
    r.i32(s.reconnectWithin);
    r.flag(c.underlineLinks);
    r.flag(s.showScrollBar);
    r.flag(s.pasteWrap);
    r.flag(c.confirmExit);
    r.flag(c.autoDeselect);
    r.flag(c.cycleTabs);
    r.skip(4);
    r.flag(c.smoothDrawing);
    r.text(s.idleString);
    r.text(s.terminalType);
    r.skip(4);
    r.byte(c.messageSound);
    r.flag(c.autoCopy);
    r.byte(c.messageSound); // the later byte is the one that counts
    r.program(c.linkHandlers, kHttpLink);
    r.program(c.linkHandlers, kFtpLink);
    r.text(c.wavFile);
    r.skip(12);
    r.flag(c.showToolbar);
    r.flag(c.showStatusBar);
    r.flag(c.showTabStrip);
    r.flag(c.showAddressBar);
    r.flag(c.tabsAtBottom);
    r.flag(c.showAnsiBar);
    r.skip(16);
    r.skip(2);
    r.i32(c.backgroundMode);
    r.i32(c.backgroundBrightness);
    r.text(c.backgroundPicture);
    r.skipStrings(12);
    for (int i = 0; i < 3; ++i) r.skipList();
    r.flag(c.switchToMessageTab);
    r.flag(c.dblClickClosesTab);
    r.flag(c.numberTabs);
}

bool LooksLikeOlderConfig(std::string_view bytes)
{
    constexpr std::size_t kFont = 60, kWeightAt = 16, kFaceAt = 28, kColours = 16 + 3;
    if (bytes.size() < kFont + 16 * 4) return false;
    ByteReader r(bytes);
    int32_t weight = 0;
    r.skip(kWeightAt);
    if (!r.i32(weight) || weight < 0 || weight > 1000) return false;
    if (bytes.substr(kFaceAt, kFont - kFaceAt).find('\0') == std::string_view::npos) return false;
    r.skip(kFont - kWeightAt - 4);
    for (std::size_t i = 0; i < kColours; ++i) {
        uint32_t colour = 0;
        if (!r.u32(colour)) break; // a file cut after the palette is read as far as it goes
        if (colour >> 24) return false;
    }
    return true;
}

std::vector<std::string> OlderFavoriteLines(std::string_view bytes)
{
    std::vector<std::string> out;
    for (std::string &line : WholeLines(bytes)) {
        std::size_t last = line.rfind('\t');
        if (line.empty() || last == std::string::npos) continue;
        line[last] = ':';
        out.push_back("s" + line);
    }
    return out;
}

} // namespace vetra
