#include "core/DataFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vetra {

FileRead ReadDataFile(const std::string &path, std::size_t limit, std::string &out)
{
    out.clear();
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) return errno == ENOENT || errno == ENOTDIR ? FileRead::Missing : FileRead::Unreadable;
    if (!S_ISREG(st.st_mode)) return FileRead::NotRegular;
    if (static_cast<std::size_t>(st.st_size) > limit) return FileRead::TooLarge;
    // O_NONBLOCK: should the path have become a FIFO since the stat, the open does not wait.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return FileRead::Unreadable;
    FileRead result = FileRead::Ok;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        result = FileRead::NotRegular;
    } else {
        // Read to the end rather than to the size stat gave: a file that grows while read
        // still stops at the limit.
        std::string bytes;
        char buf[64 * 1024];
        for (;;) {
            ssize_t n = ::read(fd, buf, sizeof buf);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                result = FileRead::Unreadable;
                break;
            }
            if (n == 0) break;
            if (bytes.size() + static_cast<std::size_t>(n) > limit) {
                result = FileRead::TooLarge;
                break;
            }
            bytes.append(buf, static_cast<std::size_t>(n));
        }
        if (result == FileRead::Ok) out = std::move(bytes);
    }
    ::close(fd);
    return result;
}

bool ReadWholeFile(const std::string &path, std::size_t limit, std::string &out)
{
    return ReadDataFile(path, limit, out) == FileRead::Ok;
}

} // namespace vetra
