/*
 * Gathers an article from a pager that shows one screen at a time, and writes the result as text,
 * ANSI or HTML. Start gives the key that jumps to the end; the caller then passes each new screen,
 * read by PageFromScreen, to Next and sends the keys it returns. Next remembers the last page,
 * goes to the top and pages down, joining pages without their repeated lines, until the end or the
 * page limit. ReturnKeys then works out how to get back to the page the reader was on.
 */
#include "board/WholeArticle.h"
#include "core/UiText.h"

#include <algorithm>
#include <cstdio>

#include "core/AnsiText.h"
#include "core/CharAttr.h"
#include "core/CodePage.h"
#include "core/Sgr.h"
#include "core/TermScreen.h"

namespace vetra::board {
namespace {

std::string Repeat(std::string_view key, int n)
{
    std::string out;
    for (int i = 0; i < n; ++i) out += key;
    return out;
}

// Compares lines only; the footer's position plays no part.
bool SamePage(const ArticlePage &a, const ArticlePage &b) { return a.lines == b.lines; }

// How many of page's first lines repeat the end of what was gathered.
size_t Overlap(const std::vector<ArticleLine> &have, const ArticlePage &previous, const ArticlePage &page)
{
    const ReaderPosition &p = previous.position, &n = page.position;
    if (p.lineTo > 0 && n.lineFrom > 0) {
        // The footers number the lines: everything up to the previous page's last line repeats.
        const int repeated = p.lineTo - n.lineFrom + 1;
        return size_t(std::clamp(repeated, 0, int(page.lines.size())));
    }
    // Otherwise the longest run of the page's first lines that ends what was gathered.
    const size_t most = std::min(have.size(), page.lines.size());
    // Tries the longest run first, so a short chance match, such as one blank line, does not hide
    // a longer repeat.
    for (size_t k = most; k > 0; --k)
        if (std::equal(page.lines.begin(), page.lines.begin() + long(k), have.end() - long(k))) return k;
    return 0;
}

std::u32string Trimmed(const std::u32string &cells)
{
    std::u32string t;
    for (char32_t c : cells)
        if (c != kWideTail) t += c;
    // For an all-blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole row
    // is erased.
    t.erase(t.find_last_not_of(U' ') + 1);
    return t;
}

} // namespace

ArticlePage PageFromScreen(const TermScreen &screen, const BoardScreen &board, ScreenForm form)
{
    ArticlePage page;
    page.reader = board.kind == ScreenKind::Reader;
    page.position = board.reader;
    const ScreenRows rows = DecodeScreenRows(screen, form);
    const int end = board.footerRow >= 0 ? board.footerRow : screen.rows;
    for (int r = 0; r < end && r < int(rows.rows.size()); ++r) {
        ArticleLine line;
        line.cells = rows.rows[size_t(r)];
        if (const TermLine *l = screen.line(screen.screenTop + r)) {
            // Bytes and attributes get the same length; ArticleAnsi checks only the length of
            // bytes before it reads both.
            line.bytes.assign(reinterpret_cast<const char *>(l->chars()), size_t(l->cols()));
            line.attrs.assign(reinterpret_cast<const char *>(l->attrs()), size_t(l->cols()));
        }
        page.lines.push_back(std::move(line));
    }
    return page;
}

std::string WholeArticle::Start(const ArticlePage &current)
{
    start_ = current;
    phase_ = Phase::ToEnd;
    return std::string(kKeyEnd);
}

void WholeArticle::Append(const ArticlePage &page)
{
    const size_t skip = pageCount_ == 0 ? 0 : Overlap(lines_, previous_, page);
    // The index in lines_ of this page's first line, repeats included: 23 lines gathered and 1
    // repeated give 22. ReturnKeys takes the pager's step from these.
    pageStarts_.push_back(lines_.size() - skip);
    lines_.insert(lines_.end(), page.lines.begin() + long(skip), page.lines.end());
    ++pageCount_;
    previous_ = page;
}

WholeArticle::Status WholeArticle::Finish()
{
    phase_ = Phase::Finished;
    return Status::Done;
}

// Call it once per redrawn screen: while paging, an unchanged screen is taken for the end of the
// article. On Done and Failed the keys stay empty.
WholeArticle::Status WholeArticle::Next(const ArticlePage &page, std::string &keys)
{
    keys.clear();
    if (phase_ == Phase::Finished) return Status::Done;
    if (!page.reader) {
        phase_ = Phase::Finished;
        failure_ = VETRA_TR_NOOP("vetra", "没有在阅读文章");
        return Status::Failed;
    }
    switch (phase_) {
    case Phase::ToEnd:
        // Kept only for comparison; its lines are added when paging reaches them.
        last_ = page;
        phase_ = Phase::ToStart;
        keys = kKeyHome;
        return Status::Continue;
    case Phase::ToStart:
        Append(page);
        break;
    case Phase::Paging:
        if (SamePage(page, previous_)) return Finish(); // the pager stood still: its end
        Append(page);
        break;
    case Phase::Finished: break;
    }
    // Tested before the page limit, so an article that ends exactly on the last allowed page is
    // not marked truncated.
    if (SamePage(page, last_) || page.position.atEnd()) return Finish();
    if (pageCount_ >= maxPages_) {
        truncated_ = true;
        return Finish();
    }
    phase_ = Phase::Paging;
    keys = kKeyPageDown;
    return Status::Continue;
}

std::string WholeArticle::ReturnKeys() const
{
    // last_ is filled only once the ToEnd step is over, so it is not compared before that.
    if (phase_ != Phase::ToEnd && SamePage(start_, last_)) return std::string(kKeyEnd);
    if (pageCount_ == 0) {
        // Stopped before a page was gathered: the pager's step is unknown, its page number may not be.
        const int page = start_.position.page;
        // Page 3 gives Home and two page-downs; an unknown page (-1) gives Home alone.
        return std::string(kKeyHome) + (page > 1 ? Repeat(kKeyPageDown, page - 1) : std::string());
    }
    // Where the reader's page lies in the article: the first place its lines stand in a row.
    const size_t n = start_.lines.size();
    size_t at = 0;
    bool found = false;
    for (size_t i = 0; i + n <= lines_.size() && !found; ++i)
        if (std::equal(start_.lines.begin(), start_.lines.end(), lines_.begin() + long(i))) {
            at = i;
            found = true;
        }
    if (!found || at == 0) return std::string(kKeyHome);
    const size_t step = pageStarts_.size() > 1 ? pageStarts_[1] - pageStarts_[0] : 0;
    // Also keeps the division below from dividing by zero when only one page was gathered.
    if (step == 0) return std::string(kKeyHome);
    return std::string(kKeyHome) + Repeat(kKeyPageDown, int(at / step)) + Repeat(kKeyDown, int(at % step));
}

std::string ArticleText(const std::vector<ArticleLine> &lines, int cols, bool joinWrapped)
{
    std::u32string out;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::u32string &cells = lines[i].cells;
        out += Trimmed(cells);
        // A row filled to its edge (the last cell, or a wide character's second half there).
        const bool full = int(cells.size()) >= cols && cols > 0 && cells[size_t(cols) - 1] != U' ';
        // At 80 columns, a filled row followed by one of 5 characters becomes a single line; the
        // last row still gets its line break.
        if (joinWrapped && full && i + 1 < lines.size()) continue;
        out += U'\n';
    }
    return UnicodeToUtf8(out);
}

std::string ArticleAnsi(const std::vector<ArticleLine> &lines, int cols)
{
    if (lines.empty()) return {};
    TermScreen screen;
    // Lines past the buffer's limit are left out of the result.
    const int count = std::min<int>(int(lines.size()), TermScreen::kMaxLines);
    screen.InitBuffer(std::max(count, 2), cols, 2);
    for (int i = 0; i < count; ++i) {
        TermLine *l = screen.line(i);
        const ArticleLine &a = lines[size_t(i)];
        for (int c = 0; c < cols && c < int(a.bytes.size()); ++c)
            l->setCell(c, uint8_t(a.bytes[size_t(c)]), CharAttr(uint8_t(a.attrs[size_t(c)])));
    }
    return AnsiTextOfLines(screen, 0, count - 1);
}

namespace {

std::string Colour(int i) { return PaletteHtmlColour(i); }

// Used only for text between tags, never inside an attribute, so quotes need no escape.
void AppendEscaped(std::string &out, char32_t ch)
{
    switch (ch) {
    case U'&': out += "&amp;"; break;
    case U'<': out += "&lt;"; break;
    case U'>': out += "&gt;"; break;
    default: out += UnicodeToUtf8(std::u32string(1, ch));
    }
}

} // namespace

std::string ArticleHtml(const std::vector<ArticleLine> &lines, const std::string &title)
{
    std::string css = "body{margin:0;background:" + Colour(0) +
                      "}\npre{margin:0;padding:4px;font-family:monospace;line-height:1.2;color:" + Colour(7) +
                      ";background:" + Colour(0) + "}\n.k{animation:vetra-blink 2s step-end infinite}\n"
                      "@keyframes vetra-blink{50%{color:transparent}}\n";
    for (int i = 0; i < 16; ++i) css += ".f" + std::to_string(i) + "{color:" + Colour(i) + "}\n";
    for (int i = 0; i < 8; ++i) css += ".b" + std::to_string(i) + "{background:" + Colour(i) + "}\n";
    std::string out = "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>";
    for (char32_t c : Utf8ToUnicode(title)) AppendEscaped(out, c);
    out += "</title>\n<style>\n" + css + "</style>\n</head>\n<body>\n<pre>";
    for (const ArticleLine &line : lines) {
        bool open = false;
        CharAttr current = kDefaultAttr;
        for (size_t c = 0; c < line.cells.size(); ++c) {
            const char32_t ch = line.cells[c];
            // A wide character is written once, in the colour of its first cell.
            if (ch == kWideTail) continue;
            const CharAttr a = c < line.attrs.size() ? CharAttr(uint8_t(line.attrs[c])) : kDefaultAttr;
            // A span covers a run of equal attributes. The open flag is needed because current
            // starts as the default, and a row that begins with it must still get a span.
            if (!open || a != current) {
                if (open) out += "</span>";
                out += "<span class=\"f" + std::to_string(Foreground(a)) + " b" + std::to_string(Background(a)) +
                       (Blinks(a) ? " k" : "") + "\">";
                open = true;
                current = a;
            }
            AppendEscaped(out, ch);
        }
        if (open) out += "</span>";
        out += '\n';
    }
    out += "</pre>\n</body>\n</html>\n";
    return out;
}

} // namespace vetra::board
