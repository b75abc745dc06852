// Which links get a picture preview, and the picture's address.
#include <gtest/gtest.h>

#include "board/ImageLinks.h"

using namespace vetra::board;

namespace {

TEST(ImageLinks, PicturesByTypeAndByTheHostTable)
{
    struct Case {
        const char *link;
        const char *picture; // nullptr: no preview
    };
    // The picture type is matched in any letter case and with a query or fragment after it, and
    // p.PNG?size=2#x comes back unchanged. An imgur or ibb page link is rebuilt from its id:
    // AbC123x becomes AbC123x.jpg on the image host, over https even when the link was http. A
    // table host's name inside another site's path gives nothing.
    for (const Case &c : std::vector<Case>{
             {"https://example.org/a/cat.jpg", "https://example.org/a/cat.jpg"},
             {"http://127.0.0.1:8080/p.PNG?size=2#x", "http://127.0.0.1:8080/p.PNG?size=2#x"},
             {"https://example.org/x.webp", "https://example.org/x.webp"},
             {"https://imgur.com/AbC123x", "https://i.imgur.com/AbC123x.jpg"},
             {"http://m.imgur.com/AbC123x", "https://i.imgur.com/AbC123x.jpg"},
             {"https://i.imgur.com/AbC123x", "https://i.imgur.com/AbC123x.jpg"},
             {"https://ibb.co/xYz789q", "https://i.ibb.co/xYz789q.jpg"},
             // No preview.
             {"https://imgur.com/gallery/AbC123x", nullptr}, // an album, not one picture
             {"https://imgur.com/a", nullptr},
             {"https://example.org/page", nullptr},
             {"https://example.org/.jpg", nullptr},
             {"https://example.org/cat.jpg.html", nullptr},
             {"ftp://example.org/cat.jpg", nullptr},
             {"file:///tmp/cat.jpg", nullptr},
             {"javascript:alert(1)//.png", nullptr},
             {"telnet://bbs.example.org", nullptr},
             {"https:///cat.jpg", nullptr},
             {"https://example.org/a b.jpg", nullptr},
             {"https://evil.example/imgur.com/AbC123x", nullptr},
         }) {
        const auto got = PreviewImageAddress(c.link);
        // value_or keeps a missing preview from being dereferenced: it compares as "(none)" and
        // fails with a readable message. In the else branch *got is evaluated only when the
        // expectation fails, that is, when there is an address to print.
        if (c.picture) EXPECT_EQ(got.value_or("(none)"), c.picture) << c.link;
        else EXPECT_FALSE(got.has_value()) << c.link << " -> " << *got;
    }
    EXPECT_TRUE(PreviewSchemeAllowed("HTTPS://example.org/x"));
    EXPECT_TRUE(PreviewSchemeAllowed("http://example.org/x"));
    // An empty address and one that starts at "//" name no scheme, and both are refused.
    for (const char *bad : {"file:///etc/passwd", "ftp://example.org/x", "data:image/png;base64,xx", "", "//example.org/x"})
        EXPECT_FALSE(PreviewSchemeAllowed(bad)) << bad;
}

} // namespace
