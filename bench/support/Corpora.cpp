// The three kinds of host output the benchmarks measure, generated from a fixed seed so every run
// and every program measured sees the same bytes.
#include "Corpora.h"

#include <iterator>
#include <random>

namespace vetra::bench {

namespace {

// GBK characters of the kind BBS pages are full of (欢迎光临水木社区 and the block glyphs ■□★).
const char *const kHanzi[] = {"\xbb\xb6", "\xd3\xad", "\xb9\xe2", "\xc1\xd9", "\xcb\xae",
                              "\xc4\xbe", "\xc9\xe7", "\xc7\xf8", "\xa1\xf6", "\xa1\xf5",
                              "\xa1\xef"};
const char *const kWords[] = {"the", "board", "telnet", "reply", "post", "article", "mail", "user",
                              "online", "welcome", "hello", "vetra", "from", "to", "and", "read"};

struct Gen {
    std::mt19937 rng{12345};
    int below(int n) { return int(rng() % unsigned(n)); }
    const char *word() { return kWords[below(std::size(kWords))]; }
    const char *hanzi() { return kHanzi[below(std::size(kHanzi))]; }
};

std::string ChineseText(Gen &g, int cells)
{
    std::string s;
    while (int(s.size()) + 2 <= cells) {
        if (g.below(4) == 0) {
            std::string w = std::string(g.word()) + ' ';
            if (int(s.size() + w.size()) > cells) break;
            s += w;
        } else {
            s += g.hanzi();
        }
    }
    return s;
}

} // namespace

std::string PlainLines(size_t size)
{
    Gen g;
    std::string out;
    while (out.size() < size) {
        std::string line;
        while (line.size() < 70) line += std::string(g.word()) + ' ';
        out += line + "\r\n";
    }
    return out;
}

std::string SgrArt(size_t size)
{
    Gen g;
    std::string out;
    while (out.size() < size) {
        for (int col = 0; col < 80;) {
            if (g.below(10) < 7) {
                out += "\x1b[";
                if (g.below(3) == 0) out += "1;";
                out += std::to_string(30 + g.below(8)) + ";" + std::to_string(40 + g.below(8)) + "m";
            }
            if (col < 78 && g.below(2)) {
                out += g.hanzi();
                col += 2;
            } else {
                out += char(g.below(2) ? ' ' : '#');
                col += 1;
            }
        }
        out += "\x1b[m\r\n";
    }
    return out;
}

std::string BbsRedraws(size_t size)
{
    Gen g;
    std::string out;
    while (out.size() < size) {
        out += "\x1b[H\x1b[J\x1b[1;1H\x1b[1;33;44m" + ChineseText(g, 60) + "\x1b[K\x1b[m";
        out += "\x1b[2;1H\x1b[1;37m" + ChineseText(g, 40) + "\x1b[m";
        for (int row = 3; row <= 22; ++row) {
            out += "\x1b[" + std::to_string(row) + ";1H";
            if (g.below(3) == 0) out += "\x1b[" + std::to_string(31 + g.below(7)) + "m";
            out += ChineseText(g, 20 + g.below(56)) + "\x1b[m\x1b[K";
        }
        // New lines scroll in below the header, then the status line is redrawn.
        out += "\x1b[4;22r\x1b[22;1H";
        for (int i = 0; i < 6; ++i) out += "\r\n" + ChineseText(g, 70) + "\x1b[K";
        out += "\x1b[r\x1b[24;1H\x1b[7m" + ChineseText(g, 79) + "\x1b[m\x1b[10;20H";
    }
    return out;
}

const std::vector<Corpus> &Corpora(size_t size)
{
    static const std::vector<Corpus> corpora = [size] {
        std::vector<Corpus> all;
        for (const CorpusKind &k : kCorpusKinds) all.push_back({k.name, k.make(size)});
        return all;
    }();
    return corpora;
}

} // namespace vetra::bench
