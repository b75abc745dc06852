#include "view/CellTiles.h"

#include <algorithm>

namespace vetra {
namespace {

constexpr int kTilesPerPage = 256;
// At most this much memory in tiles; full pages start afresh. A dense 80x24 screen needs about
// 1,000 different tiles, a 160x64 one can need 10,000: those repaint, only more slowly.
constexpr qsizetype kTileBytes = 8 << 20;

} // namespace

void CellTiles::SetGeometry(int cellWidth, int cellHeight)
{
    if (cellWidth == cellWidth_ && cellHeight == cellHeight_) return;
    EndPainting();
    opaque_.images.clear();
    clear_.images.clear();
    cellWidth_ = cellWidth;
    cellHeight_ = cellHeight;
    const qsizetype tileBytes = qsizetype(2 * std::max(1, cellWidth)) * std::max(1, cellHeight) * 4;
    const qsizetype budget = std::clamp<qsizetype>(kTileBytes / tileBytes, kTilesPerPage, 16 * kTilesPerPage);
    perPage_ = kTilesPerPage;
    maxTiles_ = int(budget / kTilesPerPage) * kTilesPerPage;
    Clear();
}

void CellTiles::Clear()
{
    EndPainting();
    for (Slot &slot : slots_) slot.key.cells = 0;
    used_ = 0;
    opaque_.used = 0;
    clear_.used = 0;
}

void CellTiles::EndPainting()
{
    for (Pages *pages : {&opaque_, &clear_}) {
        if (pages->painter.isActive()) pages->painter.end();
        pages->painting = -1;
    }
}

QPainter &CellTiles::Begin(const TileKey &key)
{
    Pages *pages = &PagesFor(key.clear);
    // Both kinds share the budget; when it is spent everything starts afresh.
    if (opaque_.used + clear_.used >= maxTiles_) Clear();
    const int index = pages->used++;
    const int page = index / perPage_;
    const int top = (index % perPage_) * cellHeight_;
    if (page >= int(pages->images.size()))
        pages->images.push_back(std::make_unique<QImage>(2 * cellWidth_, perPage_ * cellHeight_, pages->format));
    if (pages->painting != page) {
        if (pages->painter.isActive()) pages->painter.end();
        pages->painter.begin(pages->images[size_t(page)].get());
        pages->painting = page;
    }
    QPainter &p = pages->painter;
    const QRect tile(0, top, key.cells * cellWidth_, cellHeight_);
    if (key.clear) {
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.fillRect(tile, Qt::transparent);
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    } else {
        p.fillRect(tile, QColor(int(key.back & 0xFF), int((key.back >> 8) & 0xFF), int((key.back >> 16) & 0xFF)));
    }
    pending_ = key;
    pendingPlace_ = {pages->images[size_t(page)].get(), top};
    return p;
}

const TilePlace &CellTiles::Done()
{
    Insert(pending_, pendingPlace_);
    return pendingPlace_;
}

void CellTiles::Insert(const TileKey &key, const TilePlace &place)
{
    if (2 * (used_ + 1) > slots_.size()) {
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(std::max<size_t>(512, 2 * old.size()), Slot{});
        used_ = 0;
        for (const Slot &slot : old)
            if (slot.key.cells) Insert(slot.key, slot.place);
    }
    const size_t mask = slots_.size() - 1;
    size_t i = TileKeyHash()(key) & mask;
    while (slots_[i].key.cells && !(slots_[i].key == key)) i = (i + 1) & mask;
    if (!slots_[i].key.cells) ++used_;
    slots_[i] = {key, place};
}

} // namespace vetra
