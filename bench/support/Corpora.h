#pragma once
// The benchmarks' corpora: plain text lines, SGR-dense ANSI art, and full-screen BBS redraws with
// cursor addressing, erasing, scroll regions and double-byte Chinese text. Each generator stops
// at the first line past size bytes.
#include <cstddef>
#include <string>
#include <vector>

namespace vetra::bench {

std::string PlainLines(size_t size);
std::string SgrArt(size_t size);
std::string BbsRedraws(size_t size);

struct Corpus {
    const char *name;
    std::string bytes;
};

struct CorpusKind {
    const char *name;
    std::string (*make)(size_t size);
};
inline constexpr CorpusKind kCorpusKinds[] = {
    {"plain", PlainLines}, {"sgr_art", SgrArt}, {"bbs_redraw", BbsRedraws}};

// All three of about size bytes each, generated on the first call (later sizes are ignored).
const std::vector<Corpus> &Corpora(size_t size);

} // namespace vetra::bench
