#pragma once
// Generated ANSI art: lines of text, spaces and Chinese characters in changing colours, joined by
// CR LF. Every line ends in something a file keeps (a visible byte or a coloured bar), so the
// picture's last line is its last non-blank one.
#include <random>
#include <string>

inline std::string GeneratedAnsiArt(unsigned seed, int lines, int maxWidth)
{
    std::mt19937 rng(seed);
    auto pick = [&](int n) { return int(rng() % unsigned(n)); };
    std::string out;
    for (int l = 0; l < lines; ++l) {
        if (l > 0) out += "\r\n";
        const int width = 1 + pick(maxWidth - 6);
        int col = 0;
        while (col < width) {
            switch (pick(6)) {
            case 0: { // a colour change: reset, bright, blink, foreground, background
                std::string sgr = "\x1b[";
                if (pick(3) == 0) sgr += "0;";
                if (pick(3) == 0) sgr += "1;";
                if (pick(5) == 0) sgr += "5;";
                sgr += "3" + std::to_string(pick(8)) + ";4" + std::to_string(pick(8)) + "m";
                out += sgr;
                break;
            }
            case 1: // a Chinese character (GBK "中" "文" "画")
                if (col + 2 > width) break;
                out += (const char *[]){"\xD6\xD0", "\xCE\xC4", "\xBB\xAD"}[pick(3)];
                col += 2;
                break;
            case 2:
                out += ' ';
                ++col;
                break;
            default:
                out += char('!' + pick(94));
                ++col;
                break;
            }
        }
        // The end of the line: a visible byte, or a bar of spaces on a coloured background.
        if (pick(3) == 0) out += "\x1b[4" + std::to_string(1 + pick(7)) + "m   \x1b[m";
        else out += char('A' + pick(26));
    }
    return out;
}
