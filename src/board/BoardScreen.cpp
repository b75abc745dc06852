#include "board/BoardScreen.h"

#include <algorithm>
#include <map>

namespace vetra::board {
namespace {

// One row without the second cells of wide characters, each character with its cell.
struct Row {
    std::u32string text;
    std::vector<int> cell; // cell[i] is the column of text[i]; cell[size] is the row's width
    bool Has(std::u32string_view s, size_t from = 0) const { return text.find(s, from) != std::u32string::npos; }
    size_t Find(std::u32string_view s, size_t from = 0) const { return text.find(s, from); }
    bool Blank() const { return text.find_first_not_of(U' ') == std::u32string::npos; }
};

Row MakeRow(const std::u32string &cells, int cols)
{
    Row r;
    const int n = std::min<int>(int(cells.size()), cols);
    r.text.reserve(size_t(n));
    r.cell.reserve(size_t(n) + 1);
    for (int c = 0; c < n; ++c) {
        char32_t ch = cells[size_t(c)];
        if (ch == kWideTail) continue;
        r.text += ch;
        r.cell.push_back(c);
    }
    r.cell.push_back(n);
    return r;
}

std::u32string WithoutSpaces(const std::u32string &s)
{
    std::u32string out;
    out.reserve(s.size());
    for (char32_t c : s)
        if (c != U' ' && c != U'\u3000') out += c;
    return out;
}

bool HasAny(const std::u32string &s, std::initializer_list<std::u32string_view> words)
{
    for (std::u32string_view w : words)
        if (s.find(w) != std::u32string::npos) return true;
    return false;
}

bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

// The number that ends just before position end (blanks before end skipped), or -1.
int NumberBefore(const std::u32string &s, size_t end)
{
    size_t i = end;
    while (i > 0 && s[i - 1] == U' ') --i;
    size_t stop = i;
    while (i > 0 && IsDigit(s[i - 1]) && stop - i < 9) --i;
    if (i == stop) return -1;
    int v = 0;
    for (size_t k = i; k < stop; ++k) v = v * 10 + int(s[k] - U'0');
    return v;
}

// The number that starts at position from (blanks skipped); pos is left after it. -1 if none.
int NumberAt(const std::u32string &s, size_t from, size_t *pos = nullptr)
{
    size_t i = from;
    while (i < s.size() && s[i] == U' ') ++i;
    size_t start = i;
    int v = 0;
    while (i < s.size() && IsDigit(s[i]) && i - start < 9) v = v * 10 + int(s[i++] - U'0');
    if (pos) *pos = i;
    return i == start ? -1 : v;
}

// "(42%)" anywhere from position from: the percent, or -1.
int PercentAfter(const Row &r, size_t from)
{
    size_t p = r.Find(U"%)", from);
    if (p == std::u32string::npos) return -1;
    int v = NumberBefore(r.text, p);
    return v >= 0 && v <= 100 ? v : -1;
}

std::string Utf8(std::u32string_view s)
{
    std::string out;
    for (char32_t c : s) {
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | (c >> 18));
            out += char(0x80 | ((c >> 12) & 0x3F));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// Trimmed, with every run of blanks one space.
std::string Label(std::u32string_view s)
{
    std::u32string out;
    bool blank = false;
    for (char32_t c : s) {
        if (c == U' ' || c == U'\u3000') {
            blank = !out.empty();
            continue;
        }
        if (blank) out += U' ';
        blank = false;
        out += c;
    }
    return Utf8(out);
}

bool IsMark(char32_t c) { return c == U'>' || c == U'●' || c == U'→' || c == U'◆' || c == U'＞'; }

// --- reader and editor: known by their footers --------------------------------------------

bool ReadMapleReader(const Row &r, ReaderPosition &pos)
{
    // "  瀏覽 第 2/5 頁 ( 40%)  目前顯示: 第 23~44 行", the older "  瀏覽 P.2(40%)", and the small
    // pager's "  瀏覽 P.2   (→↓[PgUp][PgDn][Home][End])游標移動", which gives no percent.
    size_t at = r.Find(U"瀏覽");
    if (at == std::u32string::npos) at = r.Find(U"浏览");
    if (at == std::u32string::npos) return false;
    size_t p = r.text.find_first_not_of(U' ', at + 2);
    if (p == std::u32string::npos) return false;
    if (r.text.compare(p, 2, U"P.") == 0) {
        pos.page = NumberAt(r.text, p + 2);
    } else if (r.text[p] == U'第') {
        pos.page = NumberAt(r.text, p + 1);
    } else {
        return false;
    }
    if (pos.page < 0) return false;
    const size_t percentEnd = r.Find(U"%)", at);
    if (percentEnd != std::u32string::npos) {
        pos.percent = PercentAfter(r, at);
        if (pos.percent < 0) return false;
    } else if (!r.Has(U"PgDn", at)) {
        return false;
    }
    size_t shown = percentEnd == std::u32string::npos ? std::u32string::npos : r.Find(U"第", percentEnd);
    if (shown != std::u32string::npos) {
        size_t after = 0;
        int from = NumberAt(r.text, shown + 1, &after);
        if (from >= 0 && after < r.text.size() && r.text[after] == U'~') {
            int to = NumberAt(r.text, after + 1);
            if (to >= from) {
                pos.lineFrom = from;
                pos.lineTo = to;
            }
        }
    }
    return true;
}

bool ReadFirebirdReader(const Row &r, ReaderPosition &pos)
{
    // "下面还有喔(42%) 第(1-22)行 | l 上篇 | ..."
    size_t at = r.Find(U"下面还有喔");
    if (at == std::u32string::npos) at = r.Find(U"下面還有喔");
    if (at != std::u32string::npos) {
        pos.percent = PercentAfter(r, at);
        if (pos.percent < 0) return false;
        size_t lines = r.Find(U"第(", at);
        if (lines != std::u32string::npos) {
            size_t after = 0;
            int from = NumberAt(r.text, lines + 2, &after);
            if (from >= 0 && after < r.text.size() && r.text[after] == U'-') {
                int to = NumberAt(r.text, after + 1);
                if (to >= from) {
                    pos.lineFrom = from;
                    pos.lineTo = to;
                }
            }
        }
        return true;
    }
    // The prompt under an article's last page: "[阅读文章] 回信 R │ 结束 Q,← │下一封 ↓,Enter ..."
    if (r.Has(U"回信 R") && (r.Has(U"结束 Q") || r.Has(U"結束 Q"))) {
        pos.percent = 100;
        return true;
    }
    return false;
}

bool IsEditorFooter(const Row &r)
{
    if (HasAny(r.text, {U"編輯文章", U"编辑文章"}) && HasAny(r.text, {U"離開", U"离开"})) return true;
    return r.Has(U"Ctrl-Q") && HasAny(r.text, {U"求救", U"求助"});
}

// --- lists: a header row of numbered columns over numbered rows ---------------------------

enum class ListKind { None, Boards, Articles };

ListKind ListHeader(const Row &r)
{
    const std::u32string t = WithoutSpaces(r.text);
    if (!HasAny(t, {U"編號", U"编号", U"總數", U"总数"})) return ListKind::None;
    if (HasAny(t, {U"作者", U"刊登者", U"標題", U"标题", U"發信者", U"发信者"})) return ListKind::Articles;
    if (HasAny(t, {U"看板", U"討論區", U"讨论区", U"敘述", U"叙述", U"類別", U"类别"})) return ListKind::Boards;
    return ListKind::None;
}

struct ListRow {
    bool ok = false;
    bool marked = false;
    int col = 0;
    int endCol = 0;
    std::string label;
};

// "  >  123 + 1/02 author  title", "●  ★   ..." (a post kept at the bottom has a star, not a
// number): the mark, the number, the rest.
ListRow ParseListRow(const Row &r)
{
    ListRow out;
    const std::u32string &t = r.text;
    size_t i = t.find_first_not_of(U' ');
    if (i == std::u32string::npos || r.cell[i] > 20) return out;
    if (IsMark(t[i])) {
        out.marked = true;
        i = t.find_first_not_of(U' ', i + 1);
        if (i == std::u32string::npos) return out;
    }
    const size_t start = i;
    if (IsDigit(t[i])) {
        while (i < t.size() && IsDigit(t[i])) ++i;
    } else if (t[i] == U'★') {
        ++i;
    } else {
        return out;
    }
    // "1/02" is a date and "10:00" a time, not a number; a flag may follow it ("1X").
    if (i >= t.size() || t[i] == U'/' || t[i] == U':' || t[i] == U'.') return out;
    size_t rest = t.find_first_not_of(U' ', i);
    if (rest == std::u32string::npos) return out;
    size_t last = t.find_last_not_of(U' ');
    out.ok = true;
    out.col = r.cell[start];
    out.endCol = r.cell[last + 1];
    out.label = Label(std::u32string_view(t).substr(rest, last + 1 - rest));
    return out;
}

std::string MoveKeys(int from, int to)
{
    std::string keys;
    for (int n = from; n < to; ++n) keys += kKeyDown;
    for (int n = from; n > to; --n) keys += kKeyUp;
    return keys;
}

bool ReadList(const std::vector<Row> &rows, const ScreenRows &screen, BoardScreen &out)
{
    const int n = int(rows.size());
    int header = -1;
    ListKind kind = ListKind::None;
    for (int i = 0; i < std::min(n - 2, 5); ++i) {
        kind = ListHeader(rows[size_t(i)]);
        if (kind != ListKind::None) {
            header = i;
            break;
        }
    }
    // The Maple class root has a title and a picture, no header.
    if (header < 0 && HasAny(rows[0].text, {U"【分類看板】", U"【分类看板】"})) {
        header = 0;
        kind = ListKind::Boards;
    }
    if (header < 0) return false;
    const int first = header + 1, last = n - 2;
    std::vector<ListRow> parsed(static_cast<size_t>(n));
    int cursor = -1;
    int count = 0;
    for (int i = first; i <= last; ++i) {
        parsed[size_t(i)] = ParseListRow(rows[size_t(i)]);
        if (!parsed[size_t(i)].ok) continue;
        ++count;
        if (parsed[size_t(i)].marked && cursor < 0) cursor = i;
    }
    if (count == 0) return false;
    if (cursor < 0 && screen.cursorRow >= first && screen.cursorRow <= last && parsed[size_t(screen.cursorRow)].ok)
        cursor = screen.cursorRow;
    if (cursor < 0) return false; // without the selected row no click knows its way
    out.kind = kind == ListKind::Boards ? ScreenKind::BoardList : ScreenKind::ArticleList;
    out.cursorRow = cursor;
    out.firstRow = first;
    out.lastRow = last;
    for (int i = first; i <= last; ++i) {
        ListRow &p = parsed[size_t(i)];
        if (!p.ok) continue;
        out.items.push_back({i, p.col, p.endCol, std::move(p.label), MoveKeys(cursor, i) + std::string(kKeyEnter)});
    }
    return true;
}

// --- menus: a column of "(K)text" or "K) text" items --------------------------------------

struct MenuEntry {
    int row;
    size_t at;  // index in the row's text where the item starts
    int col;
    char32_t key;
};

bool IsMenuKey(char32_t c) { return (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') || IsDigit(c); }

void FindMenuEntries(const Row &r, int row, std::vector<MenuEntry> &out)
{
    const std::u32string &t = r.text;
    for (size_t i = 0; i + 3 < t.size(); ++i) {
        if (i > 0 && t[i - 1] != U' ' && !IsMark(t[i - 1])) continue;
        if (t[i] == U'(' && IsMenuKey(t[i + 1]) && t[i + 2] == U')' && t[i + 3] != U' ' && t[i + 3] != U')') {
            out.push_back({row, i, r.cell[i], t[i + 1]});
            i += 3;
        } else if (IsMenuKey(t[i]) && t[i + 1] == U')' && t[i + 2] == U' ' && t[i + 3] != U' ') {
            out.push_back({row, i, r.cell[i], t[i]});
            i += 2;
        }
    }
}

bool ReadMenu(const std::vector<Row> &rows, const ScreenRows &screen, BoardScreen &out)
{
    const int n = int(rows.size());
    std::vector<MenuEntry> entries;
    for (int i = 1; i <= n - 2; ++i) FindMenuEntries(rows[size_t(i)], i, entries);
    // Items of a menu stand in columns, one per row; a prompt's "(Y)es (N)o" does not.
    std::map<int, int> perColumn;
    for (const MenuEntry &e : entries) ++perColumn[e.col];
    int best = 0;
    for (auto [col, count] : perColumn) best = std::max(best, count);
    if (best < 3) return false;
    std::vector<MenuEntry> items;
    for (const MenuEntry &e : entries)
        if (perColumn[e.col] >= 2) items.push_back(e);

    // The selected item: a mark just before it, else the cursor on its row.
    int cursor = -1;
    for (const MenuEntry &e : items) {
        const Row &r = rows[size_t(e.row)];
        size_t j = e.at;
        while (j > 0 && r.text[j - 1] == U' ' && e.at - j < 2) --j;
        if (j > 0 && IsMark(r.text[j - 1]) && e.at - j < 2) {
            cursor = e.row;
            break;
        }
    }
    if (cursor < 0)
        for (const MenuEntry &e : items)
            if (e.row == screen.cursorRow && screen.cursorCol >= e.col - 2 && screen.cursorCol <= e.col + 2) cursor = e.row;
    if (cursor < 0) return false;
    // Both families leave the terminal's cursor at the mark; elsewhere a prompt is drawn over the
    // menu ("請輸入看板名稱"), and keys would go into it.
    if (screen.cursorRow >= 0 && screen.cursorRow != cursor) return false;

    out.kind = ScreenKind::Menu;
    out.cursorRow = cursor;
    out.firstRow = items.front().row;
    out.lastRow = items.back().row;
    // A hot key two items share moves to the next of them, which may be the wrong one: those
    // items are reached with the arrows instead, counted in the menu's order.
    std::map<char32_t, int> keyCount;
    int cursorIndex = 0;
    for (size_t k = 0; k < items.size(); ++k) {
        const char32_t key = items[k].key >= U'a' && items[k].key <= U'z' ? items[k].key - 32 : items[k].key;
        ++keyCount[key];
        if (items[k].row == cursor) cursorIndex = int(k);
    }
    for (size_t k = 0; k < items.size(); ++k) {
        const MenuEntry &e = items[k];
        const Row &r = rows[size_t(e.row)];
        size_t end = r.text.size();
        if (k + 1 < items.size() && items[k + 1].row == e.row) end = items[k + 1].at;
        // The item's text ends where a picture beside it begins (lines, blocks, shapes after a gap).
        for (size_t j = e.at + 3; j + 1 < end; ++j)
            if (r.text[j] == U' ' && r.text[j + 1] == U' ') {
                size_t next = r.text.find_first_not_of(U' ', j);
                if (next != std::u32string::npos && next < end && r.text[next] >= 0x2500 && r.text[next] <= 0x25FF) {
                    end = j;
                    break;
                }
            }
        size_t last = r.text.find_last_not_of(U' ', end - 1);
        BoardItem item;
        item.row = e.row;
        item.col = e.col;
        item.endCol = r.cell[last + 1];
        item.label = Label(std::u32string_view(r.text).substr(e.at, last + 1 - e.at));
        const char32_t key = e.key >= U'a' && e.key <= U'z' ? e.key - 32 : e.key;
        // The hot key moves to the item, Enter opens it; the selected one needs Enter alone.
        if (e.row == cursor) item.keys.clear();
        else if (keyCount[key] > 1) item.keys = MoveKeys(cursorIndex, int(k));
        else item.keys = Utf8(std::u32string(1, key));
        item.keys += kKeyEnter;
        out.items.push_back(std::move(item));
    }
    return true;
}

} // namespace

const char *KindName(ScreenKind kind)
{
    switch (kind) {
    case ScreenKind::Menu: return "menu";
    case ScreenKind::BoardList: return "boardList";
    case ScreenKind::ArticleList: return "articleList";
    case ScreenKind::Reader: return "reader";
    case ScreenKind::Editor: return "editor";
    case ScreenKind::Other: break;
    }
    return "other";
}

const BoardItem *BoardScreen::ItemAt(int row, int col) const
{
    for (const BoardItem &item : items)
        if (item.row == row && col >= item.col && col < item.endCol) return &item;
    return nullptr;
}

BoardScreen RecognizeBoardScreen(const ScreenRows &screen)
{
    BoardScreen out;
    const int n = int(screen.rows.size());
    if (n < 4) return out;
    std::vector<Row> rows;
    rows.reserve(size_t(n));
    for (const std::u32string &cells : screen.rows) rows.push_back(MakeRow(cells, screen.cols));

    const Row &footer = rows.back();
    ReaderPosition pos;
    if (ReadMapleReader(footer, pos) || ReadFirebirdReader(footer, pos)) {
        out.kind = ScreenKind::Reader;
        out.hasReader = true;
        out.reader = pos;
        out.footerRow = n - 1;
        return out;
    }
    if (IsEditorFooter(footer)) {
        out.kind = ScreenKind::Editor;
        out.footerRow = n - 1;
        return out;
    }
    if (ReadList(rows, screen, out)) return out;
    out = {};
    if (ReadMenu(rows, screen, out)) return out;
    return {};
}

} // namespace vetra::board
