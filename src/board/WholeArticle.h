#pragma once
// A whole article gathered from the reader page by page: first to its end (so the last page is
// known whatever the pager shows), back to its start, then forward page by page until the last
// page comes round again, the footer says 100% or the page stops moving. Pages are joined
// without the lines they repeat and without their footers; at the end the keys that bring the
// reader back to the page it was on. No timing here: the caller hands each page over once the
// board has answered the keys sent before.
#include <string>
#include <vector>

#include "board/BoardScreen.h"
#include "board/ScreenRows.h"

namespace vetra {
class TermScreen;
}

namespace vetra::board {

// One line of the article: the decoded cells (for text), the host's bytes and attributes (for
// the ANSI and HTML forms).
struct ArticleLine {
    std::u32string cells; // one code point a cell, kWideTail on second halves
    std::string bytes;
    std::string attrs;
    bool operator==(const ArticleLine &o) const { return cells == o.cells; }
};

struct ArticlePage {
    std::vector<ArticleLine> lines; // the rows above the footer
    ReaderPosition position;
    bool reader = false; // the screen was a reader's
};

// The shown page of a reader screen (rows above its footer row).
ArticlePage PageFromScreen(const TermScreen &screen, const BoardScreen &board, ScreenForm form = ScreenForm::Gb);

class WholeArticle {
public:
    enum class Status { Continue, Done, Failed };

    explicit WholeArticle(int maxPages = 500) : maxPages_(maxPages) {}

    // The page the reader shows now; the keys to send first.
    std::string Start(const ArticlePage &current);
    // The page the board shows after the keys sent last; on Continue, the next keys in keys.
    Status Next(const ArticlePage &page, std::string &keys);
    // After Done or a stop: the keys that bring the reader back where it was (by pages from the
    // top, then by lines; the pager's step is what the gathering saw).
    std::string ReturnKeys() const;

    const std::vector<ArticleLine> &lines() const { return lines_; }
    int pages() const { return pageCount_; }
    bool truncated() const { return truncated_; } // stopped at the page limit
    const char *failure() const { return failure_; }

private:
    void Append(const ArticlePage &page);
    Status Finish();

    enum class Phase { ToEnd, ToStart, Paging, Finished } phase_ = Phase::ToEnd;
    int maxPages_;
    ArticlePage start_, last_, previous_;
    std::vector<ArticleLine> lines_;
    int pageCount_ = 0;
    std::vector<size_t> pageStarts_; // the article line each gathered page starts on
    bool truncated_ = false;
    const char *failure_ = nullptr;
};

enum class ArticleFormat { Text, Ansi, Html };

// The article as UTF-8 text (trailing blanks cut, lines ended by '\n'). joinWrapped: a line that
// fills the row to its last column goes on in the next line, as the board wrapped it.
std::string ArticleText(const std::vector<ArticleLine> &lines, int cols, bool joinWrapped);
// The host's bytes with colours, as an ".ans" file holds them.
std::string ArticleAnsi(const std::vector<ArticleLine> &lines, int cols);
// One HTML page in the default palette.
std::string ArticleHtml(const std::vector<ArticleLine> &lines, const std::string &title);

} // namespace vetra::board
