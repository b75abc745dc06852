#include "sites/BrowserBookmarks.h"

#include "core/DataFile.h"
#include "formats/BookmarkFile.h"
#include "formats/SiteTree.h"
#include "formats/UrlFile.h"
#include "formats/WholeFile.h"
#include "sites/FavoritesList.h"
#include "sites/IeFavorites.h"

namespace vetra {

namespace {

// Shortcut and folder names on disk: the characters a file name cannot hold become '-'.
void UseFileNames(SiteEntry &folder)
{
    for (auto &c : folder.children) {
        const std::size_t tab = c->text.find('\t');
        const std::string rest = tab == std::string::npos ? std::string() : c->text.substr(tab);
        c->text = ShortcutFileName(c->text.substr(0, tab)) + rest;
        if (c->isFolder()) UseFileNames(*c);
    }
}

} // namespace

BookmarkImportReport ImportBrowserBookmarks(const std::string &file, const WebFavoritesPlace &place)
{
    BookmarkImportReport report;
    std::string html;
    switch (ReadDataFile(file, kBookmarkFileLimit, html)) {
    case FileRead::Ok: break;
    case FileRead::TooLarge: report.outcome = BookmarkImportReport::TooLarge; return report;
    default: report.outcome = BookmarkImportReport::Unreadable; return report;
    }
    SiteEntry imported(EntryKind::Folder, kWebFavoritesRoot);
    const BookmarkRead read = ReadBookmarkFile(html, imported);
    switch (read.outcome) {
    case BookmarkRead::Read: break;
    case BookmarkRead::NotBookmarks: report.outcome = BookmarkImportReport::NotBookmarks; return report;
    case BookmarkRead::TooDeep: report.outcome = BookmarkImportReport::TooDeep; return report;
    case BookmarkRead::TooMany: report.outcome = BookmarkImportReport::TooMany; return report;
    }
    report.skipped = read.skipped;
    if (place.sharing) {
        // Existing shortcuts are never overwritten, so only what is missing is written.
        UseFileNames(imported);
        report.added = ExportFavorites(WholeLines(SerializeTreeFile(imported)), place.sharedFolder);
    } else {
        SiteEntry mine(EntryKind::Folder, kWebFavoritesRoot);
        std::string bytes;
        const FileRead had = ReadDataFile(place.treeFile, kTreeFileLimit, bytes);
        // A list that is there but cannot be read is not written over with less than it holds.
        if (had != FileRead::Ok && had != FileRead::Missing) {
            report.outcome = BookmarkImportReport::SaveFailed;
            return report;
        }
        ParseTreeFile(bytes, mine);
        report.added = MergeShippedSiteList(mine, imported);
        if (report.added > 0 && !saveTreeFile(mine, place.treeFile)) {
            report.outcome = BookmarkImportReport::SaveFailed;
            report.added = 0;
            return report;
        }
    }
    report.present = read.pages - report.added;
    return report;
}

bool ExportBrowserBookmarks(const std::vector<std::string> &webItems, const std::string &file)
{
    SiteEntry root(EntryKind::Folder, kWebFavoritesRoot);
    ParseTreeFile(SerializeFavorites(webItems), root);
    return WriteWholeFile(file, BookmarkFileText(root));
}

} // namespace vetra
