#include "formats/AnsiFile.h"

#include "core/AnsiText.h"
#include "core/TermScreen.h"

namespace vetra {

std::string AnsiFeedBytes(std::string_view file)
{
    std::string out(file);
    for (std::size_t i = 0; i < out.size(); ++i)
        if (out[i] == '\n' && (i == 0 || file[i - 1] != '\r')) out[i] = '\r';
    return out;
}

std::string AnsiFileText(const TermScreen &screen, bool dropTrailingBlankLines)
{
    int last = screen.lineCount - 1;
    if (dropTrailingBlankLines) {
        while (last > 0) {
            const TermLine *line = screen.line(last);
            if (line && !line->isBlankRun(0, screen.cols)) break;
            --last;
        }
    }
    return AnsiTextOfLines(screen, 0, last);
}

} // namespace vetra
