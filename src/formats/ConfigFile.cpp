#include "formats/ConfigFile.h"

#include <algorithm>
#include <filesystem>

#include "core/AppPaths.h"
#include "formats/ByteIO.h"
#include "formats/ConfigFields.h"
#include "formats/FieldIO.h"
#include "formats/WholeFile.h"

namespace vetra::ConfigFile {

namespace {

void ReadLinkHandlers(ByteReader &r, std::vector<LinkKind> &out)
{
    uint16_t count;
    if (!r.u16(count)) return;
    std::vector<LinkKind> list;
    for (uint16_t i = 0; i < count; ++i) {
        LinkKind k{};
        if (!r.storedString(k.scheme) || !r.storedString(k.program) || !r.u32(k.colour)) return;
        list.push_back(std::move(k));
    }
    out = std::move(list);
}

void WriteLinkHandlers(ByteWriter &w, const std::vector<LinkKind> &list)
{
    w.u16(static_cast<uint16_t>(list.size()));
    for (const LinkKind &k : list) {
        w.storedString(k.scheme);
        w.storedString(k.program);
        w.u32(k.colour);
    }
}

// Copies the stored members of `from` into `to`, leaving the in-memory ones alone.
void AssignStored(AppConfig &to, AppConfig from)
{
    from.appPassword = std::move(to.appPassword);
    from.addressHistory = std::move(to.addressHistory);
    from.adFilters = std::move(to.adFilters);
    from.windowLocked = to.windowLocked;
    to = std::move(from);
}

void LoadExtras(AppConfig &config, const std::string &configPath)
{
    std::string text;
    if (ReadWholeFile(extrasPath(configPath), kSiteExtrasLimit, text)) ParseSiteExtras(text, config.defaultSite.extras);
}

bool SaveExtras(const AppConfig &config, const std::string &configPath)
{
    const std::string path = extrasPath(configPath);
    const std::string text = SerializeSiteExtras(config.defaultSite.extras, SiteExtras{});
    std::error_code ec;
    if (text.empty() && !std::filesystem::exists(std::filesystem::symlink_status(path, ec))) return true;
    return WriteWholeFile(path, text);
}

} // namespace

std::string extrasPath(const std::string &configPath) { return configPath + ".extras"; }

bool parse(std::string_view bytes, AppConfig &config)
{
    AppConfig c;
    ByteReader r(bytes);
    FieldReader fields(r);
    GeneralBlockFields(fields, c);
    // The reader's failure sticks; it is looked at once, at the end.
    (void)ReadSiteSettings(r, c.defaultSite);
    r.storedString(c.backgroundPicture);
    r.storedString(c.wavFile);
    r.storedString(c.siteListSelection);
    r.buttonOrder(c.toolbarOrder);
    ReadLinkHandlers(r, c.linkHandlers);
    r.buttonOrder(c.webbarOrder);
    WebBlockFields(fields, c);
    // The byte was padding in older files: what it held there names no language.
    if (c.language > 3) c.language = 0;
    AssignStored(config, std::move(c));
    // Nothing follows the web block: bytes after it mean this is not a "Config" of ours.
    return r.ok() && r.atEnd();
}

std::string serialize(const AppConfig &c)
{
    ByteWriter w;
    FieldWriter fields(w);
    GeneralBlockFields(fields, c);
    WriteSiteSettings(w, c.defaultSite);
    w.storedString(c.backgroundPicture);
    w.storedString(c.wavFile);
    w.storedString(c.siteListSelection);
    w.buttonOrder(c.toolbarOrder);
    WriteLinkHandlers(w, c.linkHandlers);
    w.buttonOrder(c.webbarOrder);
    WebBlockFields(fields, c);
    return w.take();
}

DataFileState load(AppConfig &config, const std::string &path, bool writeMissing)
{
    DataFileState state;
    std::string bytes;
    if (LoadDataFile(state, path, kConfigLimit, bytes) == FileRead::Ok) {
        if (!parse(bytes, config)) MarkDamaged(state, std::move(bytes));
    } else if (state.untouchable()) {
        AssignStored(config, AppConfig{}); // defaults for this run; the file stays as it is
    } else {
        // Missing, or not a file (a folder, a device): not written over; a path that cannot take
        // the file leaves this run with the defaults.
        // The extras file beside it, if any, is left as it is and read below.
        AssignStored(config, AppConfig{});
        if (writeMissing) (void)WriteWholeFile(path, serialize(config));
    }
    config.windowLocked = false;
    LoadExtras(config, path);
    return state;
}

FileWrite save(const AppConfig &config, DataFileState &state)
{
    const FileWrite written = SaveDataFile(state, serialize(config));
    if (written == FileWrite::Ok && !SaveExtras(config, state.path)) return FileWrite::Failed;
    return written;
}

bool save(const AppConfig &config, const std::string &path)
{
    return WriteWholeFile(path, serialize(config)) && SaveExtras(config, path);
}

bool resetToDefaults(AppConfig &config, const std::string &path)
{
    resetStored(config);
    return save(config, path);
}

void resetStored(AppConfig &config) { AssignStored(config, AppConfig{}); }

bool resetToDefaults(AppConfig &config) { return resetToDefaults(config, defaultPath()); }

std::string defaultPath() { return Paths().dataDir + "Config"; }

std::vector<BandRecord> arrangeBands(std::vector<BandRecord> bands,
                                     const std::array<BandRecord, kBandCount> &layout)
{
    for (std::size_t place = 0; place < layout.size() && place < bands.size(); ++place) {
        const BandRecord &rec = layout[place];
        if (rec.id == -1) continue;
        auto it = std::find_if(bands.begin(), bands.end(), [&](const BandRecord &b) { return b.id == rec.id; });
        if (it == bands.end()) continue;
        bands.erase(it);
        bands.insert(bands.begin() + static_cast<std::ptrdiff_t>(place), rec);
    }
    return bands;
}

bool backupDataFolder(const std::string &dataDir, const std::string &folder)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path target = fs::path(folder) / "Vetra_bak";
    if (!MakePrivateFolders(target.string())) return false;
    fs::directory_iterator files(dataDir, ec);
    if (ec) return false;
    bool allCopied = true;
    for (const fs::directory_entry &e : files) {
        std::error_code fileEc;
        if (!e.is_regular_file(fileEc)) continue;
        fs::copy_file(e.path(), target / e.path().filename(), fs::copy_options::overwrite_existing, fileEc);
        if (fileEc) allCopied = false;
    }
    return allCopied;
}

} // namespace vetra::ConfigFile
