#include "shell/frame/BarHost.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "formats/ConfigFile.h"

namespace vetra {
namespace {

constexpr int kHostPadding = 4;

// The dotted handle at a band's left; a drag on it moves the band.
class BandGrip : public QWidget {
public:
    BandGrip(BarHost &host, int id) : QWidget(&host), host_(host), id_(id)
    {
        setCursor(Qt::SizeAllCursor);
        setFixedWidth(kBandGripWidth);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setPen(palette().color(QPalette::Dark));
        for (int y = 4; y < height() - 3; y += 3) {
            p.drawPoint(2, y);
            p.drawPoint(5, y + 1);
        }
    }
    void mouseReleaseEvent(QMouseEvent *e) override
    {
        if (e->button() == Qt::LeftButton && host_.dropBand(id_, mapTo(&host_, e->position().toPoint())))
            emit host_.layoutChanged();
    }

private:
    BarHost &host_;
    int id_;
};

} // namespace

BarHost::BarHost(QWidget *parent) : QWidget(parent) { setObjectName("BarHost"); }

QWidget *BarHost::makeGrip(int id) { return new BandGrip(*this, id); }

void BarHost::addBand(int id, QWidget *band)
{
    band->setParent(this);
    bands_.push_back({id, band, false, true, 0, makeGrip(id)});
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
        ordered.push_back({b->id, b->widget, bool(r.style & kBandBreak), b->visible, r.width, b->grip});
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
                  bands_[i].widget->isVisible() ? bands_[i].widget->width() + kBandGripWidth : bands_[i].width};
    return out;
}

std::vector<std::vector<BarHost::Band>> BarHost::rows() const
{
    std::vector<std::vector<Band>> out;
    for (const Band &b : bands_) {
        if (out.empty() || b.breakBefore) out.emplace_back();
        out.back().push_back(b);
    }
    return out;
}

void BarHost::setRows(const std::vector<std::vector<Band>> &rows)
{
    bands_.clear();
    for (const auto &row : rows)
        for (std::size_t i = 0; i < row.size(); ++i) {
            bands_.push_back(row[i]);
            bands_.back().breakBefore = i == 0 && bands_.size() > 1; // the first row needs no break
        }
}

int BarHost::arrange(int width)
{
    placed_.clear();
    int y = 0;
    for (const auto &logical : rows()) {
        std::vector<const Band *> row;
        for (const Band &b : logical) {
            const Band *real = find(b.id);
            real->widget->setVisible(real->visible);
            real->grip->setVisible(real->visible);
            if (real->visible) row.push_back(real);
        }
        if (row.empty()) continue;
        int height = 0, used = 0;
        std::vector<int> widths;
        for (const Band *b : row) {
            height = std::max(height, b->widget->sizeHint().height());
            widths.push_back(b->width > 0 ? b->width : b->widget->sizeHint().width() + kBandGripWidth);
            used += widths.back();
        }
        // What the row has left goes to the address bar, else to the row's last band.
        std::size_t grow = row.size() - 1;
        for (std::size_t i = 0; i < row.size(); ++i)
            if (row[i]->id == kBandAddress) grow = i;
        widths[grow] = std::max(widths[grow] + width - used, kBandGripWidth);
        PlacedRow placed{y, y + height, {}};
        int x = 0;
        for (std::size_t i = 0; i < row.size(); ++i) {
            int w = std::max(std::min(widths[i], width - x), kBandGripWidth);
            row[i]->grip->setGeometry(x, y, kBandGripWidth, height);
            row[i]->widget->setGeometry(x + kBandGripWidth, y, w - kBandGripWidth, height);
            placed.middles.emplace_back(row[i]->id, x + w / 2);
            x += widths[i];
        }
        placed_.push_back(placed);
        y += height;
    }
    return placed_.empty() ? 0 : y + kHostPadding;
}

bool BarHost::dropBand(int id, QPoint at)
{
    const Band *moving = find(id);
    if (!moving || placed_.empty()) return false;
    Band band = *moving;
    // The visible row under the point, and the band it goes before (0: the row's end).
    const PlacedRow *target = nullptr;
    for (const PlacedRow &r : placed_)
        if (at.y() >= r.top && at.y() < r.bottom) target = &r;
    int before = 0;
    if (target)
        for (const auto &[other, middle] : target->middles)
            if (middle > at.x() && other != id) {
                before = other;
                break;
            }
    if (target && target->middles.size() == 1 && target->middles.front().first == id) return false;
    int anchor = target ? target->middles.front().first : 0; // names the logical row
    if (target && anchor == id) anchor = target->middles[1].first;

    std::vector<std::vector<Band>> layout = rows();
    for (auto &row : layout)
        row.erase(std::remove_if(row.begin(), row.end(), [&](const Band &b) { return b.id == id; }), row.end());
    layout.erase(std::remove_if(layout.begin(), layout.end(), [](const auto &r) { return r.empty(); }), layout.end());
    auto rowOf = [&](int bandId) {
        return std::find_if(layout.begin(), layout.end(), [&](const auto &r) {
            return std::any_of(r.begin(), r.end(), [&](const Band &b) { return b.id == bandId; });
        });
    };
    auto row = target && anchor != id ? rowOf(anchor) : layout.end();
    if (row == layout.end()) {
        layout.push_back({band}); // below the last row: a row of its own
    } else {
        auto place = std::find_if(row->begin(), row->end(), [&](const Band &b) { return b.id == before; });
        row->insert(before ? place : row->end(), band);
    }
    std::vector<Band> old = bands_;
    setRows(layout);
    bool moved = old.size() != bands_.size() ||
                 !std::equal(old.begin(), old.end(), bands_.begin(), [](const Band &a, const Band &b) {
                     return a.id == b.id && a.breakBefore == b.breakBefore;
                 });
    if (moved) arrange(width());
    return moved;
}

} // namespace vetra
