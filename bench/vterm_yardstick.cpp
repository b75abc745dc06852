// The yardstick for replay_bench: libvterm with its screen layer fed a file in 4096-byte writes,
// as a terminal reads a host, then the screen printed as text. The same work as
// `vetra-cli replay --format text FILE`, in the same kind of process.
#include <cstdio>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include <vterm.h>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: vterm_yardstick FILE\n");
        return 2;
    }
    const int fd = ::open(argv[1], O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        std::perror(argv[1]);
        return 2;
    }
    constexpr int kRows = 24, kCols = 80;
    constexpr size_t kWrite = 4096;
    VTerm *vt = vterm_new(kRows, kCols);
    vterm_set_utf8(vt, 0); // one byte per cell, as the host's GBK bytes are kept
    VTermScreen *screen = vterm_obtain_screen(vt);
    vterm_screen_reset(screen, 1);
    std::vector<char> block(16 * kWrite);
    for (;;) {
        const ssize_t n = ::read(fd, block.data(), block.size());
        if (n < 0) {
            std::perror(argv[1]);
            return 2;
        }
        if (n == 0) break;
        for (size_t pos = 0; pos < size_t(n); pos += kWrite)
            vterm_input_write(vt, block.data() + pos, std::min(kWrite, size_t(n) - pos));
    }
    ::close(fd);
    vterm_screen_flush_damage(screen);
    std::string out;
    for (int row = 0; row < kRows; ++row) {
        std::string line;
        for (int col = 0; col < kCols; ++col) {
            VTermScreenCell cell;
            vterm_screen_get_cell(screen, VTermPos{row, col}, &cell);
            line += cell.chars[0] ? char(cell.chars[0]) : ' ';
        }
        line.erase(line.find_last_not_of(' ') + 1);
        out += line + '\n';
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    vterm_free(vt);
    return 0;
}
