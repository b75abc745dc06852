#include "shell/frame/TabModel.h"

#include <cstdio>

#include "core/ScreenText.h"

namespace vetra {

std::string CutName(const std::string &name, std::size_t max)
{
    std::size_t end = 0;
    while (end < name.size()) {
        uint8_t b = uint8_t(name[end]);
        std::size_t width = BeginsPair(b) && end + 1 < name.size() ? 2 : 1;
        if (end + width > max) break;
        end += width;
    }
    return name.substr(0, end);
}

std::string TabLabel(int index, const std::string &shown, bool numbered)
{
    return numbered ? std::to_string(index + 1) + "." + shown : shown;
}

int TabModel::indexOf(const TabObject *object) const
{
    for (int i = 0; i < count(); ++i)
        if (tabs_[i].object == object) return i;
    return -1;
}

int TabModel::insert(TabObject *object, const std::string &name, int icon, int index)
{
    if (index < 0 || index > count()) index = count();
    tabs_.insert(tabs_.begin() + index, TabEntry{object, name, name, icon});
    return index;
}

TabObject *TabModel::remove(int i)
{
    if (!valid(i)) return nullptr;
    TabObject *object = tabs_[i].object;
    tabs_.erase(tabs_.begin() + i);
    if (current == object) current = nullptr;
    if (previous == object) previous = nullptr;
    return object;
}

bool TabModel::move(int from, int to)
{
    if (!valid(from) || !valid(to) || from == to) return false;
    TabEntry entry = tabs_[from];
    tabs_.erase(tabs_.begin() + from);
    tabs_.insert(tabs_.begin() + to, entry);
    return true;
}

void TabModel::rename(int i, const std::string &name)
{
    if (!valid(i)) return;
    tabs_[i].fullName = name;
    tabs_[i].shown = CutName(name);
}

void TabModel::setIcon(int i, int icon)
{
    if (valid(i)) tabs_[i].icon = icon;
}

void TabModel::setClosedAt(int i, std::string time)
{
    if (valid(i)) tabs_[i].closedAt = std::move(time);
}

bool TabModel::noteSwitch(int i)
{
    TabObject *target = valid(i) ? tabs_[i].object : nullptr;
    previous = current;
    if (target == current && target) return false;
    current = target;
    return true;
}

int TabModel::nextIndex() const
{
    int i = indexOf(current);
    if (i < 0) return -1;
    if (i + 1 < count()) return i + 1;
    return cycle && count() > 1 ? 0 : -1;
}

int TabModel::previousIndex() const
{
    int i = indexOf(current);
    if (i < 0) return -1;
    if (i > 0) return i - 1;
    return cycle && count() > 1 ? count() - 1 : -1;
}

int TabModel::indexAfterClose(int removed, bool returnToPrevious) const
{
    if (count() == 0) return -1;
    int i = removed >= count() ? count() - 1 : removed;
    if (returnToPrevious && isOpen(previous)) i = indexOf(previous);
    return i;
}

} // namespace vetra
