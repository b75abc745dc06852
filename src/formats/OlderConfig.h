#pragma once
// The older version's settings: its "Config" (a flat run of values in its own order) and its
// favorites list "favorites.dat" (lines of name TAB host TAB port).
#include <string>
#include <string_view>
#include <vector>

#include "formats/AppConfig.h"

namespace vetra {

// Copies every value the bytes hold into `config`, in the older layout's order, as far as the
// bytes go: an item cut short and everything after it are left as they were.
void ReadOlderConfig(std::string_view bytes, AppConfig &config);

// Whether the bytes begin as an older "Config" does: its font record (weight 0-1000, a face name
// ending within its 32 bytes) and the 16 palette colours and the link colours after them as far as
// they go (colour values, whose top byte is 0). Random bytes, another program's file or a file cut
// before the palette are not one, so an import never replaces the settings with them.
bool LooksLikeOlderConfig(std::string_view bytes);

// The BBS favorite lines ('s' name TAB host ':' port) of an older favorites list, in file order.
// Empty lines and lines without a TAB are skipped; the port is kept even when it is "23".
std::vector<std::string> OlderFavoriteLines(std::string_view bytes);

} // namespace vetra
