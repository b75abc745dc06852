#include "shell/BarHost.h"

#include <algorithm>

#include "formats/ConfigFile.h"

namespace vetra {
namespace {
constexpr int kHostPadding = 4;
}

BarHost::BarHost(QWidget *parent) : QWidget(parent) { setObjectName("BarHost"); }

void BarHost::addBand(int id, QWidget *band)
{
    band->setParent(this);
    bands_.push_back({id, band, false, true, 0});
}

const BarHost::Band *BarHost::find(int id) const
{
    for (const Band &b : bands_)
        if (b.id == id) return &b;
    return nullptr;
}

void BarHost::replaceBand(int id, QWidget *band)
{
    for (Band &b : bands_) {
        if (b.id != id) continue;
        band->setParent(this);
        b.widget = band;
    }
}

QWidget *BarHost::band(int id) const
{
    const Band *b = find(id);
    return b ? b->widget : nullptr;
}

void BarHost::setBandVisible(int id, bool visible)
{
    for (Band &b : bands_)
        if (b.id == id) b.visible = visible;
}

bool BarHost::bandVisible(int id) const
{
    const Band *b = find(id);
    return b && b->visible;
}

void BarHost::applyLayout(const std::array<BandRecord, kBandCount> &layout)
{
    std::vector<BandRecord> current;
    for (const Band &b : bands_) current.push_back({b.id, b.breakBefore ? kBandBreak : 0u, b.width});
    std::vector<Band> ordered;
    for (const BandRecord &r : ConfigFile::arrangeBands(current, layout)) {
        const Band *b = find(r.id);
        if (!b) continue;
        ordered.push_back({b->id, b->widget, bool(r.style & kBandBreak), b->visible, r.width});
    }
    if (ordered.size() == bands_.size()) bands_ = ordered;
}

void BarHost::applyFirstStartLayout()
{
    // The tool bar alone on the first row; address, close and web bars on the second; the
    // colour bar, when shown, on a row of its own.
    std::array<BandRecord, kBandCount> layout{};
    const int order[] = {kBandToolbar, kBandAddress, kBandClose, kBandWeb, kBandAnsi};
    for (std::size_t i = 0; i < kBandCount; ++i)
        layout[i] = {order[i], order[i] == kBandAddress || order[i] == kBandAnsi ? kBandBreak : 0u, 0};
    applyLayout(layout);
}

std::array<BandRecord, kBandCount> BarHost::layoutRecords() const
{
    std::array<BandRecord, kBandCount> out{};
    for (std::size_t i = 0; i < bands_.size() && i < kBandCount; ++i)
        out[i] = {bands_[i].id, bands_[i].breakBefore ? kBandBreak : 0u,
                  bands_[i].widget->isVisible() ? bands_[i].widget->width() : bands_[i].width};
    return out;
}

int BarHost::arrange(int width)
{
    std::vector<std::vector<const Band *>> rows;
    for (const Band &b : bands_) {
        b.widget->setVisible(b.visible);
        if (!b.visible) continue;
        if (rows.empty() || b.breakBefore) rows.emplace_back();
        rows.back().push_back(&b);
    }
    int y = 0;
    for (const auto &row : rows) {
        int height = 0;
        std::vector<int> widths;
        int used = 0;
        for (const Band *b : row) {
            height = std::max(height, b->widget->sizeHint().height());
            widths.push_back(b->width > 0 ? b->width : b->widget->sizeHint().width());
            used += widths.back();
        }
        // What the row has left goes to the address bar, else to the row's last band.
        std::size_t grow = row.size() - 1;
        for (std::size_t i = 0; i < row.size(); ++i)
            if (row[i]->id == kBandAddress) grow = i;
        widths[grow] = std::max(widths[grow] + width - used, 0);
        int x = 0;
        for (std::size_t i = 0; i < row.size(); ++i) {
            row[i]->widget->setGeometry(x, y, std::max(std::min(widths[i], width - x), 0), height);
            x += widths[i];
        }
        y += height;
    }
    return rows.empty() ? 0 : y + kHostPadding;
}

} // namespace vetra
