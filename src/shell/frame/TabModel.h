#pragma once
// The tab strip's contents and the rules of numbering, switching and closing, without a widget.
// MainFrame keeps the strip on screen in step with it.
#include <string>
#include <vector>

#include "platform/TabHost.h"

namespace vetra {

constexpr std::size_t kTabNameBytes = 12;

// The first `max` bytes of a program-text name, never ending inside a double-byte character.
std::string CutName(const std::string &name, std::size_t max = kTabNameBytes);
// "%d.%s" with numbering (number counted from 1), the name alone without.
std::string TabLabel(int index, const std::string &shown, bool numbered);

struct TabEntry {
    TabObject *object = nullptr;
    std::string fullName; // the tooltip
    std::string shown;    // the label without its number
    int icon = kTabConnecting;
    std::string closedAt; // "HH:MM:SS" since its host closed, until it connects again
};

class TabModel {
public:
    bool numbered = true;
    bool cycle = false;
    TabObject *current = nullptr;
    TabObject *previous = nullptr;

    int count() const { return int(tabs_.size()); }
    bool valid(int i) const { return i >= 0 && i < count(); }
    const TabEntry &at(int i) const { return tabs_.at(i); }
    std::string label(int i) const { return TabLabel(i, tabs_.at(i).shown, numbered); }
    int indexOf(const TabObject *object) const;
    bool isOpen(const TabObject *object) const { return object && indexOf(object) >= 0; }

    // Appends when index is -1 or past the end; returns the index used.
    int insert(TabObject *object, const std::string &name, int icon, int index = -1);
    // Removes the tab; forgets the object as current or previous tab.
    TabObject *remove(int i);
    // Moves the tab at `from` to `to` keeping object, icon and name; false when nothing moves.
    bool move(int from, int to);
    void rename(int i, const std::string &name);
    void setIcon(int i, int icon);
    void setClosedAt(int i, std::string time);

    // Records a switch to tab i: the old current tab becomes the previous one.
    // Returns false when tab i already was current (nothing else to do).
    bool noteSwitch(int i);
    // The tab after / before the current one, or -1 when the switch does nothing.
    int nextIndex() const;
    int previousIndex() const;
    // Where the selection goes after tab `removed` is gone: the tab that took its place, the
    // previous tab with `returnToPrevious`; -1 with no tab left.
    int indexAfterClose(int removed, bool returnToPrevious) const;

private:
    std::vector<TabEntry> tabs_;
};

} // namespace vetra
