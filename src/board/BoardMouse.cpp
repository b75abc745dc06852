#include "board/BoardMouse.h"

#include <algorithm>
#include <cstdlib>

namespace vetra::board {
namespace {

bool Browsable(ScreenKind kind)
{
    return kind == ScreenKind::Menu || kind == ScreenKind::BoardList || kind == ScreenKind::ArticleList ||
           kind == ScreenKind::Reader;
}

std::string Repeat(std::string_view key, int n)
{
    std::string out;
    for (int i = 0; i < n; ++i) out += key;
    return out;
}

// A wheel that sends more than this at once is a flick, not a wish for fifty pages.
constexpr int kMaxNotches = 10;

} // namespace

std::string ClickKeys(const BoardScreen &screen, int row, int col, int rows)
{
    if (!Browsable(screen.kind) || row < 0 || row >= rows) return {};
    if (col < 2) return std::string(kKeyLeft);
    if (screen.kind == ScreenKind::Reader) return std::string(row < rows / 2 ? kKeyPageUp : kKeyPageDown);
    if (const BoardItem *item = screen.ItemAt(row, col)) return item->keys;
    return {};
}

std::string BackKeys(const BoardScreen &screen)
{
    return Browsable(screen.kind) ? std::string(kKeyLeft) : std::string();
}

bool WheelTurnsBoard(const BoardScreen &screen) { return Browsable(screen.kind); }

std::string WheelKeys(const BoardScreen &screen, int notches, bool byPage)
{
    if (!Browsable(screen.kind) || notches == 0) return {};
    const bool up = notches > 0;
    const int n = std::min(std::abs(notches), kMaxNotches);
    if (byPage && screen.kind != ScreenKind::Menu) return Repeat(up ? kKeyPageUp : kKeyPageDown, n);
    const int perNotch = screen.kind == ScreenKind::Reader ? 3 : 1;
    return Repeat(up ? kKeyUp : kKeyDown, n * perNotch);
}

} // namespace vetra::board
