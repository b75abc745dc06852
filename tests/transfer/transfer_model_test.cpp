// The plain parts of a transfer: the free name a download lands under, which host names are
// taken as a file name, lrzsz's progress lines read at any split, and the progress dialog's
// figures.
#include <gtest/gtest.h>

#include <set>

#include "formats/SiteExtras.h"
#include "transfer/TransferDialogs.h"
#include "transfer/TransferModel.h"

namespace vetra {
namespace {

TEST(TransferModel, FreeFileNameNeverTakesAUsedName)
{
    struct Case {
        std::string name;
        std::set<std::string> taken;
        std::string expected;
    } cases[] = {
        {"a.txt", {}, "a.txt"},
        {"a.txt", {"a.txt"}, "a (1).txt"},
        {"a.txt", {"a.txt", "a (1).txt", "a (2).txt"}, "a (3).txt"},
        {"a.tar.gz", {"a.tar.gz"}, "a.tar (1).gz"},
        {"README", {"README"}, "README (1)"},
        {".bashrc", {".bashrc"}, ".bashrc (1)"},
        {"中文.txt", {"中文.txt"}, "中文 (1).txt"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FreeFileName(c.name, [&](const std::string &n) { return c.taken.count(n) > 0; }), c.expected);
    }
}

TEST(TransferModel, SafeDownloadNames)
{
    for (const char *ok : {"a.txt", "中文.zip", ".hidden", "a b"}) EXPECT_TRUE(SafeDownloadName(ok)) << ok;
    for (const char *bad : {"", ".", "..", "../x", "a/b", "/etc/passwd", "a\nb", "\x1b[2J"})
        EXPECT_FALSE(SafeDownloadName(bad)) << bad;
    EXPECT_FALSE(SafeDownloadName(std::string(256, 'a')));
}

TEST(TransferModel, LrzszReportAtEverySplit)
{
    const std::string err = "rz waiting to receive.Receiving: data.bin\n"
                            "Bytes received:    1024/ 300000   BPS:3965805 ETA 00:00  \r"
                            "Bytes received:  299008/ 300000   BPS:4105805 ETA 00:00  \r"
                            "\nTransfer complete\n";
    for (size_t piece = 1; piece <= err.size(); ++piece) {
        SCOPED_TRACE(piece);
        LrzszReport r;
        for (size_t at = 0; at < err.size(); at += piece) r.Feed(err.data() + at, std::min(piece, err.size() - at));
        EXPECT_EQ(r.fileName(), "data.bin");
        EXPECT_EQ(r.bytes(), 299008u);
        EXPECT_EQ(r.total(), 300000u);
        EXPECT_EQ(r.filesStarted(), 1);
        EXPECT_FALSE(r.securityViolation());
    }
    LrzszReport sent;
    const std::string s = "Sending: up.bin\nBytes Sent:  12288/ 300000   BPS:10825374 ETA 00:00  \r";
    sent.Feed(s.data(), s.size());
    EXPECT_EQ(sent.fileName(), "up.bin");
    EXPECT_EQ(sent.bytes(), 12288u);
    LrzszReport refused;
    const std::string v = "Receiving: ../x\nrz:\tSecurity Violation\n";
    refused.Feed(v.data(), v.size());
    EXPECT_TRUE(refused.securityViolation());
    // A line without an end never grows past its bound.
    LrzszReport flood;
    const std::string junk(1 << 20, 'x');
    flood.Feed(junk.data(), junk.size());
    EXPECT_EQ(flood.fileName(), "");
}

TEST(TransferModel, ProgressFigures)
{
    TransferProgressModel m(true);
    EXPECT_EQ(m.title(), "接收文件");
    m.Update("data.bin", 0, 50u << 20, 0);
    EXPECT_EQ(m.bytesText(), "0 B / 50.0 MB");
    EXPECT_EQ(m.rateText(), "");
    EXPECT_EQ(m.timeLeftText(), "");
    // 10 MB in two seconds: 5 MB/s, 40 MB left, 8 seconds.
    m.Update("data.bin", 5u << 20, 50u << 20, 1000);
    m.Update("data.bin", 10u << 20, 50u << 20, 2000);
    EXPECT_EQ(m.bytesText(), "10.0 MB / 50.0 MB");
    EXPECT_EQ(m.rateText(), "5.0 MB/s");
    EXPECT_EQ(m.timeLeftText(), "剩余 0:08");
    EXPECT_EQ(m.percent(), 20);
    // The rate follows the last seconds, not the whole run: it halves and the time left grows.
    for (int t = 3; t <= 8; ++t) m.Update("data.bin", (10u << 20) + uint64_t(t - 2) * (5u << 19), 50u << 20, t * 1000);
    EXPECT_EQ(m.rateText(), "2.5 MB/s");
    EXPECT_EQ(m.timeLeftText(), "剩余 0:10");
    // The words around the time are the interface language's, the time goes where it says.
    EXPECT_EQ(m.timeLeftText("%1 left"), "0:10 left");
    // A new file starts its own figures.
    m.Update("next.bin", 0, 1000, 9000);
    EXPECT_EQ(m.rateText(), "");
    EXPECT_EQ(m.percent(), 0);
    EXPECT_EQ(std::string(TransferProgressModel::kCancelText), "取消");
    // An hour or more shows its hours: 3999 MB at 1 MB/s.
    TransferProgressModel slow(false);
    slow.Update("big.iso", 0, 4000u << 20, 0);
    slow.Update("big.iso", 1u << 20, 4000u << 20, 1000);
    EXPECT_EQ(slow.timeLeftText(), "剩余 1:06:39");
}

// The first download's question: "once" leaves the site asking next time, the other two answers
// are what the site keeps; the folder is the site's own, else ~/Downloads.
TEST(TransferModel, DownloadPermissionAndFolder)
{
    struct Case {
        DownloadAnswer answer;
        int32_t stored, kept;
    } cases[] = {
        {DownloadAnswer::Once, SiteExtras::kDownloadsAsk, SiteExtras::kDownloadsAsk},
        {DownloadAnswer::Always, SiteExtras::kDownloadsAsk, SiteExtras::kDownloadsAllowed},
        {DownloadAnswer::Refuse, SiteExtras::kDownloadsAsk, SiteExtras::kDownloadsRefused},
    };
    for (const Case &c : cases) EXPECT_EQ(DownloadsAfter(c.answer, c.stored), c.kept) << int(c.answer);
    EXPECT_EQ(std::string(kAskDownloadButtons[int(DownloadAnswer::Always)]), "总是接收这个站点的文件");
    TransferRequest request;
    EXPECT_EQ(DownloadFolderFor(request, "/home/u"), "/home/u/Downloads");
    request.downloadFolder = "/srv/bbs";
    EXPECT_EQ(DownloadFolderFor(request, "/home/u"), "/srv/bbs");
    EXPECT_TRUE(AskDownloadText(QString::fromUtf8("水木")).contains(QString::fromUtf8("“水木”")));
}

} // namespace
} // namespace vetra
