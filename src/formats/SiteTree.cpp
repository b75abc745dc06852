#include "formats/SiteTree.h"

#include <algorithm>

#include "core/CodePage.h"
#include "formats/WholeFile.h"

namespace vetra {

namespace {

constexpr std::string_view kDefaultPort = "23";

char Lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

bool SameIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

bool IsKindLetter(char c) { return c == 'd' || c == 's' || c == 'w'; }

void WriteList(const SiteEntry &folder, std::string &out)
{
    for (const auto &child : folder.children) {
        out += child->line();
        out += "\r\n";
        if (child->isFolder()) {
            WriteList(*child, out);
            out += "\r\n";
        }
    }
}

} // namespace

int EntryIcon(char kindLetter)
{
    switch (kindLetter) {
    case 'd': return kFolderIcon;
    case 's': return kSiteIcon;
    case 'w': return kWebIcon;
    default: return -1;
    }
}

std::string SiteEntry::name() const { return text.substr(0, text.find('\t')); }

SiteEntry *SiteEntry::insert(std::unique_ptr<SiteEntry> child, int index)
{
    child->parent = this;
    if (index < 0 || index > int(children.size())) index = int(children.size());
    return children.insert(children.begin() + index, std::move(child))->get();
}

std::unique_ptr<SiteEntry> SiteEntry::take(SiteEntry *child)
{
    int i = indexOf(child);
    if (i < 0) return nullptr;
    std::unique_ptr<SiteEntry> out = std::move(children[i]);
    children.erase(children.begin() + i);
    out->parent = nullptr;
    return out;
}

int SiteEntry::indexOf(const SiteEntry *child) const
{
    for (std::size_t i = 0; i < children.size(); ++i)
        if (children[i].get() == child) return int(i);
    return -1;
}

namespace {

std::unique_ptr<SiteEntry> CopyOf(const SiteEntry &e)
{
    auto copy = std::make_unique<SiteEntry>(e.kind, e.text);
    for (const auto &child : e.children) copy->insert(CopyOf(*child));
    return copy;
}

int CountEntries(const SiteEntry &folder)
{
    int n = 0;
    for (const auto &child : folder.children) n += child->isFolder() ? CountEntries(*child) : 1;
    return n;
}

} // namespace

int MergeShippedSiteList(SiteEntry &mine, const SiteEntry &shipped)
{
    int added = 0;
    for (const auto &entry : shipped.children) {
        const std::string name = entry->name();
        SiteEntry *same = nullptr;
        for (const auto &have : mine.children)
            if (have->isFolder() == entry->isFolder() && have->name() == name) {
                same = have.get();
                break;
            }
        if (!same) {
            SiteEntry *made = mine.insert(CopyOf(*entry));
            added += made->isFolder() ? CountEntries(*made) : 1;
        } else if (entry->isFolder()) {
            added += MergeShippedSiteList(*same, *entry);
        }
    }
    return added;
}

std::vector<std::string> TreeFileLines(std::string_view bytes)
{
    std::vector<std::string> lines;
    std::size_t i = 0;
    while (i < bytes.size()) {
        std::size_t start = i;
        while (i < bytes.size() && bytes[i] != '\n' && bytes[i] != '\r' && i - start < kTreeLineLimit) ++i;
        lines.emplace_back(bytes.substr(start, i - start));
        if (i >= bytes.size()) break;
        if (bytes[i] == '\n') ++i;
        else if (bytes[i] == '\r') i += 2; // CR takes the byte after it along, whatever it is
        // else: cut at the limit; the rest is the next line
    }
    return lines;
}

std::vector<std::string> WholeLines(std::string_view bytes)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t lf = bytes.find('\n', start);
        std::size_t end = lf == std::string_view::npos ? bytes.size() : lf;
        std::string_view line = bytes.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (lf != std::string_view::npos || !line.empty()) lines.emplace_back(line);
        if (lf == std::string_view::npos) break;
        start = lf + 1;
    }
    return lines;
}

void ParseTreeFile(std::string_view bytes, SiteEntry &root)
{
    SiteEntry *folder = &root;
    for (std::string &line : TreeFileLines(bytes)) {
        if (line.empty()) {
            if (folder == &root) break; // the root's list is closed; nothing after it belongs
            folder = folder->parent;
            continue;
        }
        if (!IsKindLetter(line[0])) continue;
        auto entry = std::make_unique<SiteEntry>(EntryKind(line[0]), line.substr(1));
        SiteEntry *added = folder->insert(std::move(entry));
        if (added->isFolder()) folder = added;
    }
}

std::string SerializeTreeFile(const SiteEntry &root)
{
    std::string out;
    WriteList(root, out);
    out += "\r\n";
    return out;
}

void loadTreeFile(SiteEntry &root, const std::string &path)
{
    std::string bytes;
    if (ReadWholeFile(path, kTreeFileLimit, bytes)) ParseTreeFile(bytes, root);
}

bool saveTreeFile(const SiteEntry &root, const std::string &path) { return WriteWholeFile(path, SerializeTreeFile(root)); }

SiteEntry *SiteTree::root(std::string_view text) const
{
    for (const auto &r : top.children)
        if (r->text == text) return r.get();
    return nullptr;
}

std::string selectionPathOf(const SiteEntry &entry)
{
    std::string path = entry.text;
    for (const SiteEntry *p = entry.parent; p && p->parent; p = p->parent) path = p->text + ";" + path;
    return path;
}

SiteEntry *findBySelectionPath(const SiteTree &tree, std::string_view path)
{
    const SiteEntry *level = &tree.top;
    SiteEntry *found = nullptr;
    std::size_t start = 0;
    while (true) {
        std::size_t semi = path.find(';', start);
        std::string_view part = path.substr(start, semi == std::string_view::npos ? std::string_view::npos : semi - start);
        found = nullptr;
        for (const auto &child : level->children)
            if (SameIgnoringCase(child->text, part)) {
                found = child.get();
                break;
            }
        if (!found) return nullptr;
        if (semi == std::string_view::npos) return found;
        level = found;
        start = semi + 1;
    }
}

bool UsableInFileName(std::string_view name) { return name.find('/') == std::string_view::npos && name.find('\0') == std::string_view::npos; }

std::string folderPrefixOf(const SiteEntry &folder, const std::string &dataDir)
{
    std::string tree;
    for (const SiteEntry *p = &folder; p && p->parent; p = p->parent) {
        std::string n = p->name();
        if (!UsableInFileName(n)) return {};
        tree = n + ";" + tree;
    }
    if (tree.size() > kEntryPathLimit) return {};
    return dataDir + GbkToUtf8(tree);
}

std::string settingsPathIn(std::string_view folderPrefix, std::string_view name)
{
    if (folderPrefix.empty() || name.empty() || !UsableInFileName(name)) return {};
    std::string disk = GbkToUtf8(name);
    if (!UsableInFileName(disk)) return {};
    return std::string(folderPrefix) + disk;
}

std::string settingsPathOf(const SiteEntry &entry, const std::string &dataDir)
{
    if (entry.kind != EntryKind::Site || !entry.parent) return {};
    std::string name = entry.name();
    // The entry path (root, folders, name) has a bounded length.
    std::size_t length = name.size();
    for (const SiteEntry *p = entry.parent; p && p->parent; p = p->parent) length += p->name().size() + 1;
    if (length > kEntryPathLimit) return {};
    return settingsPathIn(folderPrefixOf(*entry.parent, dataDir), name);
}

HostPort splitAddress(std::string_view address)
{
    // Parameters after '#' ("#codepage=big5") stay at the end of the host.
    if (const std::size_t hash = address.find('#'); hash != std::string_view::npos) {
        HostPort hp = splitAddress(address.substr(0, hash));
        hp.host += address.substr(hash);
        return hp;
    }
    std::size_t colon = address.rfind(':');
    // The ":" of a scheme ("ssh://host") is no port's: the connection finds the default.
    if (colon != std::string_view::npos && address.substr(colon + 1, 2) == "//") colon = std::string_view::npos;
    if (colon == std::string_view::npos) return {std::string(address), std::string(kDefaultPort)};
    return {std::string(address.substr(0, colon)), std::string(address.substr(colon + 1))};
}

std::string composeSiteText(std::string_view name, std::string_view host, std::string_view port)
{
    std::string text(name);
    const std::size_t hash = host.find('#');
    text.append("\t").append(host.substr(0, hash));
    if (port != kDefaultPort) text.append(":").append(port);
    if (hash != std::string_view::npos) text.append(host.substr(hash));
    return text;
}

EntryTarget ParseEntryLine(std::string_view line, std::string_view folderPrefix)
{
    EntryTarget t;
    if (line.size() < 2) return t;
    std::size_t tab = line.find('\t');
    if (tab == std::string_view::npos) return t; // no address or URL to open
    std::string_view rest = line.substr(tab + 1);
    t.name = std::string(line.substr(1, tab - 1));
    if (line[0] == 'w') {
        t.kind = EntryTarget::Web;
        t.url = std::string(rest);
    } else if (line[0] == 's' && !t.name.empty()) {
        t.kind = EntryTarget::Bbs;
        HostPort hp = splitAddress(rest);
        t.host = std::move(hp.host);
        t.port = std::move(hp.port);
        t.settingsPath = settingsPathIn(folderPrefix, t.name);
    }
    return t;
}

} // namespace vetra
