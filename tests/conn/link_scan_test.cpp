// The link scan over whole screen lines: a link anywhere in an 80-column line is seen, one that
// the line's first zero byte cuts is not, and a ':' that makes no link does not stop the scan.
#include <gtest/gtest.h>

#include <string>

#include "conn/Link.h"
#include "formats/AppConfig.h"

using namespace vetra;

namespace {

bool HasLink(const std::string &line)
{
    return LineHasLink(DefaultLinkHandlers(), reinterpret_cast<const uint8_t *>(line.data()),
                       int(line.size()));
}

TEST(LinkScan, LinkAtEveryColumnAndCutByAZero)
{
    struct Case {
        const char *link;
        size_t needed; // bytes of it that must lie before a zero for it to count
    } cases[] = {{"a://b", 4}, {"x@y.z", 5}};
    for (const Case &c : cases) {
        const std::string link = c.link;
        for (size_t pos = 0; pos + link.size() <= 80; ++pos) {
            std::string line(80, ' ');
            line.replace(pos, link.size(), link);
            // A decoy before it: a colon without "//".
            if (pos >= 5) line.replace(0, 4, "q:r/");
            EXPECT_TRUE(HasLink(line)) << c.link << " at " << pos;
            for (size_t zero = 0; zero < 80; ++zero) {
                std::string cut = line;
                cut[zero] = '\0';
                if (zero >= pos + link.size()) continue; // after the link: nothing changes
                const bool kept = zero >= pos + c.needed;
                EXPECT_EQ(HasLink(cut), kept) << c.link << " at " << pos << " zero " << zero;
            }
        }
    }
}

TEST(LinkScan, SeparatorsWithoutALink)
{
    std::string line(80, ' ');
    for (size_t i = 0; i < 80; i += 3) line[i] = i % 2 ? ':' : '/';
    EXPECT_FALSE(HasLink(line));
    line.replace(70, 3, "://");
    EXPECT_FALSE(HasLink(line)); // "://" after a space: no scheme name before it
    line[69] = 'w';
    EXPECT_TRUE(HasLink(line));
}

} // namespace
