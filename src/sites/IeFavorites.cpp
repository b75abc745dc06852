#include "sites/IeFavorites.h"

#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

#include "core/CodePage.h"
#include "core/DataFile.h"
#include "formats/SiteTree.h"
#include "formats/UrlFile.h"
#include "sites/FavoritesList.h"

namespace vetra {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kImportUrlLimit = 1021;
constexpr std::size_t kShortcutLimit = 64 * 1024;
constexpr int kMaxDepth = 32; // a link loop in the folder ends here

void ImportFolder(const fs::path &folder, std::string &out, int &skipped, int depth)
{
    std::error_code ec;
    if (depth < kMaxDepth)
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            const std::string fileName = it->path().filename().string();
            if (it->is_directory(ec)) {
                out += "d" + Utf8ToGbk(WithoutExtension(fileName)) + "\r\n";
                ImportFolder(it->path(), out, skipped, depth + 1);
                continue;
            }
            std::string bytes;
            if (!ReadWholeFile(it->path().string(), kShortcutLimit, bytes)) continue; // unreadable: left out
            const std::string url = ShortcutUrl(bytes, kImportUrlLimit);
            if (url.empty()) continue;
            if (!IsImportableAddress(url)) {
                ++skipped;
                continue;
            }
            out += "w" + Utf8ToGbk(WithoutExtension(fileName)) + "\t" + url + "\r\n";
        }
    out += "\r\n";
}

// Creates the file only when nothing is there, so an existing shortcut is never replaced.
bool WriteNewFile(const std::string &path, const std::string &bytes)
{
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = ::write(fd, bytes.data(), bytes.size()) == ssize_t(bytes.size());
    ok = ::close(fd) == 0 && ok;
    if (!ok) ::unlink(path.c_str());
    return ok;
}

int ExportFolder(const std::vector<std::string> &items, std::size_t &i, const fs::path &folder)
{
    std::error_code ec;
    fs::create_directories(folder, ec);
    int written = 0;
    while (i < items.size() && !items[i].empty()) {
        const std::string &t = items[i];
        if (t == "-") {
            i += 5; // '-' and a, o, e with the closing empty text (or h at the top level)
            return written;
        }
        const std::string name = ItemLabel(t);
        ++i;
        if (t[0] == 'd') {
            if (UsableInFileName(name) && name != "." && name != "..") written += ExportFolder(items, i, folder / GbkToUtf8(name));
            else {
                // skip the folder's texts without writing them
                std::size_t depth = 1;
                while (i < items.size() && depth > 0) {
                    if (items[i].empty()) --depth;
                    else if (items[i][0] == 'd') ++depth;
                    ++i;
                }
            }
            continue;
        }
        if (t[0] != 'w' || !UsableInFileName(name) || name.empty()) continue;
        const std::size_t tab = t.find('\t');
        const std::string url = tab == std::string::npos ? std::string() : t.substr(tab + 1);
        if (WriteNewFile((folder / (GbkToUtf8(name) + ".url")).string(), ShortcutFileContent(url))) ++written;
    }
    if (i < items.size()) ++i; // the closing empty text
    return written;
}

} // namespace

std::string ImportFavoritesFolder(const std::string &folder, int *skipped)
{
    std::string out;
    int left = 0;
    ImportFolder(folder, out, left, 0);
    if (skipped) *skipped = left;
    return out;
}

int ExportFavorites(const std::vector<std::string> &webItems, const std::string &folder)
{
    std::size_t i = 0;
    return ExportFolder(webItems, i, folder);
}

} // namespace vetra
