#include "shell/commands/MenuBuilder.h"

#include "platform/qt/QtText.h"
#include "shell/commands/AcceleratorKeys.h"

namespace vetra {
namespace {

constexpr const char *kCommandProperty = "vetraCommand";

void ApplyState(QAction *action, const CommandState &s)
{
    action->setEnabled(s.enabled);
    action->setCheckable(s.checkable);
    if (s.checkable) action->setChecked(s.checked);
}

// Before a menu shows, its items take the enabled and checked state of their commands.
void AskStateOnShow(QMenu *menu, const MenuHooks &hooks)
{
    if (!hooks.state) return;
    QObject::connect(menu, &QMenu::aboutToShow, menu, [menu, state = hooks.state] {
        for (QAction *a : menu->actions()) {
            if (a->isSeparator() || a->menu()) continue;
            const uint16_t command = uint16_t(a->property(kCommandProperty).toUInt());
            if (command) ApplyState(a, state(command));
        }
    });
}

void Fill(QMenu *menu, const MenuNode &node, const MenuHooks &hooks, BuiltMenus &out)
{
    for (const MenuNode &child : node.children) {
        if (child.isSeparator()) {
            menu->addSeparator();
        } else if (!child.shown()) {
            continue; // a hidden sub-menu goes with all its children
        } else if (child.isSubmenu()) {
            QMenu *sub = menu->addMenu(FromProgramText(child.text));
            AskStateOnShow(sub, hooks);
            Fill(sub, child, hooks, out);
        } else {
            // The text after a tab is the first hot key; QMenu shows it right-aligned.
            QAction *a = menu->addAction(FromProgramText(child.text));
            a->setData(int(child.command));
            a->setProperty(kCommandProperty, uint(child.command));
            if (hooks.trigger)
                QObject::connect(a, &QAction::triggered, a, [trigger = hooks.trigger, c = child.command] { trigger(c); });
            out.items.emplace(child.command, a);
        }
    }
}

} // namespace

QAction *BuiltMenus::action(uint16_t command) const
{
    // Equal keys keep their insertion order, so the lower bound is the first in the tree.
    auto it = items.lower_bound(command);
    return (it == items.end() || it->first != command) ? nullptr : it->second;
}

QMenu *BuiltMenus::submenu(int position, int item) const
{
    if (!bar) return nullptr;
    const QList<QAction *> top = bar->actions();
    if (position < 0 || position >= top.size() || !top[position]->menu()) return nullptr;
    const QList<QAction *> entries = top[position]->menu()->actions();
    if (item < 0 || item >= entries.size()) return nullptr;
    return entries[item]->menu();
}

BuiltMenus BuildMenus(const MenuFile &file, const MenuHooks &hooks, QWidget *parent)
{
    BuiltMenus out;
    out.bar = new QMenuBar(parent);
    int position = 0;
    for (const MenuNode &top : file.root.children) {
        if (top.isSeparator()) {
            out.bar->addSeparator();
            ++position;
            continue;
        }
        if (!top.shown()) continue;
        if (!top.isSubmenu()) {
            // An item on the bar itself: a command without a drop-down.
            QAction *a = out.bar->addAction(FromProgramText(top.text));
            a->setData(int(top.command));
            a->setProperty(kCommandProperty, uint(top.command));
            if (hooks.trigger)
                QObject::connect(a, &QAction::triggered, a, [trigger = hooks.trigger, c = top.command] { trigger(c); });
            out.items.emplace(top.command, a);
            ++position;
            continue;
        }
        QMenu *menu = out.bar->addMenu(FromProgramText(top.text));
        AskStateOnShow(menu, hooks);
        Fill(menu, top, hooks, out);
        if (position == kEditorMenuPosition) out.editorMenu = menu;
        ++position;
    }
    out.accelerators = MenuAccelerators(file);
    return out;
}

} // namespace vetra
