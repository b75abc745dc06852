#pragma once
// Whole-file reading and safe whole-file writing for the program's own files.
#include <string>

namespace vetra {

// Reads the whole file; false when it cannot be opened or read.
bool ReadWholeFile(const std::string &path, std::string &out);

// Writes to a temporary file in the same folder, then renames it over `path`, so a failed or
// interrupted save never leaves a truncated file behind. False (and `path` untouched) on failure.
bool WriteWholeFile(const std::string &path, const std::string &bytes);

} // namespace vetra
