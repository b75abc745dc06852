// vetra-cli ui: a menu file "UI" shown in the readable form tools/gen_ui.py builds it from, so an
// installed or damaged file can be read, edited and built again.
#include <set>
#include <sstream>

#include "cli/CliCommand.h"
#include "cli/CliInput.h"
#include "conn/KeyMap.h"
#include "core/CodePage.h"
#include "formats/MenuFile.h"

namespace vetra::cli {
namespace {

void WriteNodes(const MenuNode &menu, int depth, std::ostringstream &out)
{
    const std::string indent(size_t(depth) * 2, ' ');
    for (const MenuNode &n : menu.children) {
        if (n.isSeparator()) {
            out << indent << "---\n";
        } else if (n.isSubmenu()) {
            out << indent << (n.shown() ? "menu " : "hidden-menu ") << GbkToUtf8(n.text) << "\n";
            WriteNodes(n, depth + 1, out);
        } else {
            // The key text after the tab is made again from the keys.
            out << indent << (n.shown() ? "item " : "hidden ") << n.command << " " << GbkToUtf8(MenuCaption(n.text)) << "\n";
        }
    }
}

// One line per command, in the order its first key appears.
void WriteKeys(const std::vector<MenuAccel> &accels, std::ostringstream &out)
{
    std::set<uint16_t> done;
    for (const MenuAccel &first : accels) {
        if (!done.insert(first.command).second) continue;
        out << "keys " << first.command;
        const char *separator = " ";
        for (const MenuAccel &a : accels) {
            if (a.command != first.command) continue;
            out << separator << KeyStrokeText(a.vk, a.modifiers & kAccelKeyMods);
            separator = ", ";
        }
        out << "\n";
    }
}

int RunUi(const std::vector<std::string> &args)
{
    if (args.size() != 1) return Fail("ui: expected FILE");
    std::optional<std::string> bytes = ReadInput(args[0]);
    if (!bytes) return Fail("ui: cannot read '" + args[0] + "'");
    MenuFile file;
    const bool whole = ParseMenuFile(*bytes, file);
    std::ostringstream out;
    WriteNodes(file.root, 0, out);
    if (!file.accels.empty()) out << "\n";
    WriteKeys(file.accels, out);
    if (int rc = Emit(out.str())) return rc;
    return whole ? 0 : Fail("ui: '" + args[0] + "' is damaged; shown as far as it could be read");
}

const CliCommand kUi("ui", "ui FILE", RunUi);

} // namespace
} // namespace vetra::cli
