#pragma once
// Lines a site's word lists pick out: a line holding a highlight word (an author's id, a
// keyword) is drawn on a chosen background; a push line (the one-line comments under an
// article: "推 id: ...", "噓 id: ...", "→ id: ...") holding a hidden word is drawn dark grey.
#include <string>
#include <vector>

namespace vetra::board {

enum class LineMark { None, Highlight, Hidden };

class LineMarker {
public:
    // UTF-8 words as the site keeps them; blank words are left out.
    LineMarker(const std::vector<std::string> &highlight, const std::vector<std::string> &hiddenPush);
    bool empty() const { return highlight_.empty() && hidden_.empty(); }
    // One row's characters (second halves of wide characters may be anywhere in it). Letters
    // match without regard to case, as board ids do. A hidden push line wins over a highlight.
    LineMark Mark(const std::u32string &row) const;

private:
    std::vector<std::u32string> highlight_, hidden_;
};

// "推 id: text", "噓 id: text", "→ id: text" (also the simplified forms), after leading blanks.
bool IsPushLine(const std::u32string &text);

} // namespace vetra::board
