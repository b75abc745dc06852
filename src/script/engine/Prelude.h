#pragma once

namespace vetra {

// The script side of the `vetra` object: an expression of one function taking the host object
// and returning { vetra, screenChanged, disconnected }.
const char *ScriptPrelude();

} // namespace vetra
