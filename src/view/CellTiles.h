#pragma once
// Characters drawn once in their colours and copied after: a repaint of a board screen becomes
// one image copy per character instead of a fill, a pen, a glyph run and its glyph lookups per run
// of colours. A tile is the character's cells (one or two) with its background and its glyph, or
// its glyph alone over a clear background where a picture shows through.
#include <QImage>
#include <QPainter>
#include <memory>
#include <vector>

#include "view/DrawSurface.h"

namespace vetra {

struct TileKey {
    char32_t ch = 0;
    Rgb text = 0;
    Rgb back = 0;     // unused when clear
    uint8_t cells = 1; // 1 or 2
    bool clear = false;
    bool operator==(const TileKey &) const = default;
};

struct TileKeyHash {
    size_t operator()(const TileKey &k) const
    {
        const uint64_t a = (uint64_t(k.ch) << 26) | (uint64_t(k.cells) << 1) | uint64_t(k.clear);
        const uint64_t b = (uint64_t(k.text) << 24) ^ uint64_t(k.back);
        const uint64_t h = (a * 0x9E3779B97F4A7C15ull) ^ (b * 0xC2B2AE3D27D4EB4Full);
        return size_t(h ^ (h >> 29)); // the low bits pick the slot
    }
};

// Where a tile lies: in which page, at which pixel row.
struct TilePlace {
    const QImage *page = nullptr;
    int top = 0;
};

class CellTiles {
public:
    // Tiles of cellWidth x cellHeight cells; a change of either (or of the font) starts afresh.
    void SetGeometry(int cellWidth, int cellHeight);
    void Clear();
    int cellWidth() const { return cellWidth_; }
    int cellHeight() const { return cellHeight_; }

    // The tile for key, or nullptr when it has not been drawn yet.
    const TilePlace *Find(const TileKey &key) const
    {
        if (slots_.empty()) return nullptr;
        const size_t mask = slots_.size() - 1;
        for (size_t i = TileKeyHash()(key) & mask;; i = (i + 1) & mask) {
            const Slot &s = slots_[i];
            if (!s.key.cells) return nullptr;
            if (s.key == key) return &s.place;
        }
    }
    // A new tile's painter, its background filled; draw the character at the tile's place
    // (pending().top: tiles lie one below the other from y 0) and not clipped (it must stay inside
    // the tile, as a clip would change the smoothing of shapes at its edge), then call Done().
    // Full tiles start afresh first, so a place found before Begin may be gone after it, and a
    // place Find or Done gives holds only until the next Begin: copy from it at once.
    QPainter &Begin(const TileKey &key);
    const TilePlace &Done();
    const TilePlace &pending() const { return pendingPlace_; }
    // Ends the painters of the pages (a page is painted into while tiles are copied from it).
    void EndPainting();

private:
    struct Pages {
        QImage::Format format;
        std::vector<std::unique_ptr<QImage>> images;
        int used = 0; // tiles in use over all pages
        QPainter painter;
        int painting = -1; // page the painter is on
    };
    Pages &PagesFor(bool clear) { return clear ? clear_ : opaque_; }

    int cellWidth_ = 0;
    int cellHeight_ = 0;
    int perPage_ = 0;
    int maxTiles_ = 0;
    Pages opaque_{QImage::Format_RGB32, {}, 0, {}, -1};
    Pages clear_{QImage::Format_ARGB32_Premultiplied, {}, 0, {}, -1};
    // Open addressing, a power of two at most half full; cells 0 marks a free slot. Tiles are only
    // added until everything starts afresh, so nothing is ever taken out.
    struct Slot {
        TileKey key{0, 0, 0, 0, false};
        TilePlace place;
    };
    std::vector<Slot> slots_;
    size_t used_ = 0;
    void Insert(const TileKey &key, const TilePlace &place);
    TileKey pending_;
    TilePlace pendingPlace_;
};

} // namespace vetra
