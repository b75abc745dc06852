#pragma once
// Which links show a picture on hover, and where the picture is: an http(s) address whose path
// ends in an image type is its own picture; the page of a known image host names its picture by
// a rule of the table below. Nothing else is previewed (no other scheme, no guessing).
#include <optional>
#include <string>
#include <string_view>

namespace vetra::board {

// The picture's address for a link, or nullopt when the link shows none.
std::optional<std::string> PreviewImageAddress(std::string_view link);

// Whether an address may be fetched or followed to (a redirect): http and https only.
bool PreviewSchemeAllowed(std::string_view address);

} // namespace vetra::board
