#pragma once
// Small helpers the vetra-cli subcommands share: reading the input file and checking numbers.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace vetra::cli {

// The whole of FILE, or of standard input for "-" or an empty path. nullopt when it cannot be read.
[[nodiscard]] std::optional<std::string> ReadInput(const std::string &path);

// An input read a piece at a time, so its size never shows in memory: FILE, or standard input
// for "-" or an empty path.
class InputStream {
public:
    InputStream() = default;
    InputStream(const InputStream &) = delete;
    InputStream &operator=(const InputStream &) = delete;
    ~InputStream();

    // False when the input cannot be read (missing, a folder, no permission).
    bool Open(const std::string &path);
    // Fills buf with up to size bytes, fewer only where the input ends. The count, or -1 when
    // reading failed.
    long long Fill(uint8_t *buf, size_t size);

private:
    int fd_ = -1;
    bool owned_ = false;
};

// A decimal integer in [min, max] that is the whole of text; nullopt otherwise.
std::optional<int> ParseInt(const std::string &text, int min, int max);

// Bytes as lowercase hex, two digits each, no separators.
std::string ToHex(const std::string &bytes);
// Hex digits (either case) in pairs; blanks between pairs are allowed. nullopt when malformed.
std::optional<std::string> FromHex(const std::string &text);

// Writes bytes to standard output unchanged: exit status 0, or Fail's 2 when the write failed.
int Emit(const std::string &bytes);

// The program folder whose shipped files (Conv/, keyboard/) vetra-cli reads, ending in '/': the
// folder of the running vetra-cli when it is a portable program folder; for an installed one the
// user's program folder once the program has filled it, else the install's share/vetra/. It never
// creates or fills a folder.
std::string ProgramFolder();

} // namespace vetra::cli
