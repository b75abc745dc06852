#pragma once
// The strip of bands across the top of the window. Bands are laid out left to right in rows as
// the stored band layout says; the address bar, else the last band of a row, takes what the row
// has left. Each band has a grip at its left: dragging it moves the band to another place or row.
#include <QWidget>
#include <array>
#include <vector>

#include "formats/AppConfig.h"

namespace vetra {

enum BandId { kBandToolbar = 1, kBandAddress = 2, kBandAnsi = 3, kBandClose = 4, kBandWeb = 5 };

constexpr int kBandGripWidth = 8;

class BarHost : public QWidget {
    Q_OBJECT
public:
    explicit BarHost(QWidget *parent = nullptr);

    void addBand(int id, QWidget *band); // in creation order
    QWidget *band(int id) const;
    void replaceBand(int id, QWidget *band); // keeps place, row and width; the caller frees the old one
    void setBandVisible(int id, bool visible);
    bool bandVisible(int id) const;
    // Order and row breaks from the stored layout; records naming no known band are skipped.
    void applyLayout(const std::array<BandRecord, kBandCount> &layout);
    void applyFirstStartLayout();
    std::array<BandRecord, kBandCount> layoutRecords() const;
    // Places the bands for the given width; returns the host's height (rows + 4, 0 when empty).
    int arrange(int width);
    // A band let go at `at` (host coordinates): into the row under it, before the first band whose
    // middle lies right of it; below the last row it starts a new row. False when nothing moved.
    bool dropBand(int id, QPoint at);

signals:
    void layoutChanged(); // after a band was moved by its grip

private:
    struct Band {
        int id;
        QWidget *widget;
        bool breakBefore;
        bool visible;
        int width; // stored width, 0 for the band's own
        QWidget *grip;
    };
    struct PlacedRow {
        int top, bottom;
        std::vector<std::pair<int, int>> middles; // band id, x of its middle
    };
    const Band *find(int id) const;
    std::vector<std::vector<Band>> rows() const;
    void setRows(const std::vector<std::vector<Band>> &rows);
    QWidget *makeGrip(int id);

    std::vector<Band> bands_;
    std::vector<PlacedRow> placed_; // the visible rows as last arranged
};

} // namespace vetra
