#include "formats/SiteSettings.h"

#include <tuple>

#include "formats/ConfigFields.h"
#include "formats/FieldIO.h"

namespace vetra {

bool SameSiteRecord(const SiteSettings &a, const SiteSettings &b)
{
    auto fixed = [](const SiteSettings &s) {
        return std::tie(s.scrollbackLines, s.idleSeconds, s.reconnectWithin, s.reconnectDelay,
                        s.pasteWrapColumns, s.columns, s.rows, s.idleEnabled, s.reconnectEnabled,
                        s.showScrollBar, s.autoWrap, s.pasteWrap, s.dbcsMouse, s.dbcsArrows,
                        s.dbcsDelete, s.dbcsBackspace, s.localEcho, s.conversion, s.terminalType,
                        s.idleString, s.escReplacement);
    };
    auto mapName = [](const SiteSettings &s) {
        std::string n = s.keyMapName.substr(0, s.keyMapName.find('\0'));
        return n.substr(0, kKeyMapNameField - 1);
    };
    return fixed(a) == fixed(b) && mapName(a) == mapName(b);
}

bool SameSiteSettings(const SiteSettings &a, const SiteSettings &b)
{
    return SameSiteRecord(a, b) && a.extras == b.extras;
}

bool ReadSiteSettings(ByteReader &r, SiteSettings &out)
{
    FieldReader fields(r);
    SiteBlockFields(fields, out);
    r.storedString(out.terminalType);
    r.storedString(out.idleString);
    r.storedString(out.escReplacement);
    return r.ok();
}

void WriteSiteSettings(ByteWriter &w, const SiteSettings &s)
{
    FieldWriter fields(w);
    SiteBlockFields(fields, s);
    w.storedString(s.terminalType);
    w.storedString(s.idleString);
    w.storedString(s.escReplacement);
}

} // namespace vetra
