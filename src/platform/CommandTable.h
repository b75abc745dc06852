#pragma once
// The single commands by number: what each is called and, for those that have one, the tooltip of
// its tool bar button. Dispatch and the enable rules are built on this table; the numbers are
// stored in "UI" and "FUS", so they never change.
#include <cstdint>
#include <span>
#include <string_view>

namespace vetra {

struct CommandInfo {
    uint16_t number;
    const char *name;    // UTF-8, a short description of what the command does
    const char *tooltip; // UTF-8, empty when the command has none; shown through UiText
};

// In ascending order of number.
std::span<const CommandInfo> CommandList();
// The entry of that number, or null (favorites, history and string commands are not single ones).
const CommandInfo *FindCommand(uint16_t number);
// The tooltip, or an empty text (untranslated: the literal).
std::string_view CommandTooltip(uint16_t number);

} // namespace vetra
