// vetra-cli replay --format png: the real program paints a replayed screen into a picture.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QProcess>

namespace {

QByteArray ReplayPng(const QByteArray &input, const QStringList &extra = {})
{
    QProcess p;
    p.start(QStringLiteral(VETRA_BINARY_DIR "/bin/vetra-cli"), QStringList{"replay", "--format", "png"} + extra);
    EXPECT_TRUE(p.waitForStarted());
    p.write(input);
    p.closeWriteChannel();
    EXPECT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return p.readAllStandardOutput();
}

int CountNear(const QImage &img, QRect cells, QColor want)
{
    int n = 0;
    for (int y = cells.top(); y <= cells.bottom(); ++y)
        for (int x = cells.left(); x <= cells.right(); ++x) {
            const QColor c = img.pixelColor(x, y);
            n += std::abs(c.red() - want.red()) + std::abs(c.green() - want.green()) + std::abs(c.blue() - want.blue()) < 90;
        }
    return n;
}

TEST(CliReplayPng, PictureIsTheGridAndSplitCharacterKeepsBothColours)
{
    // "中" with a bright red left half and a bright blue right half, then a green-backed word.
    const QByteArray input("\x1b[1;31m\xd6\x1b[34m\xd0\x1b[m \x1b[42mok\x1b[m", 25);
    for (const QStringList &extra : {QStringList{}, QStringList{"--cols", "100", "--rows", "30"}}) {
        const int cols = extra.isEmpty() ? 80 : 100, rows = extra.isEmpty() ? 24 : 30;
        QImage img;
        ASSERT_TRUE(img.loadFromData(ReplayPng(input, extra), "PNG"));
        ASSERT_EQ(img.width() % cols, 0);
        ASSERT_EQ(img.height() % rows, 0);
        const int cw = img.width() / cols, ch = img.height() / rows;
        EXPECT_GE(cw, 4);
        EXPECT_GE(ch, cw); // cells are taller than wide
        EXPECT_GT(CountNear(img, QRect(0, 0, cw, ch), Qt::red), 3);
        EXPECT_EQ(CountNear(img, QRect(0, 0, cw, ch), Qt::blue), 0);
        EXPECT_GT(CountNear(img, QRect(cw, 0, cw, ch), Qt::blue), 3);
        EXPECT_EQ(CountNear(img, QRect(cw, 0, cw, ch), Qt::red), 0);
        EXPECT_GT(CountNear(img, QRect(3 * cw, 0, 2 * cw, ch), QColor(0, 128, 0)), cw * ch);
    }
}

// The picture's cells follow --font-size, both painters give the same colours cell for cell, and
// "-o" writes the file instead of standard output.
TEST(CliReplayPng, FontSizeCellPainterAndOutputFile)
{
    const QByteArray input("\x1b[1;31m\xd6\x1b[34m\xd0\x1b[m \x1b[42mok\x1b[m", 25);
    QImage small, large, cells;
    ASSERT_TRUE(small.loadFromData(ReplayPng(input, {"--font-size", "12"}), "PNG"));
    ASSERT_TRUE(large.loadFromData(ReplayPng(input, {"--font-size", "24"}), "PNG"));
    ASSERT_TRUE(cells.loadFromData(ReplayPng(input, {"--font-size", "24", "--cell-painter"}), "PNG"));
    EXPECT_GT(large.height(), small.height() * 3 / 2);
    EXPECT_EQ(cells.size(), large.size());
    const int cw = large.width() / 80, ch = large.height() / 24;
    for (int col = 0; col < 5; ++col) {
        const QRect cell(col * cw, 0, cw, ch);
        for (QColor c : {QColor(Qt::red), QColor(Qt::blue), QColor(0, 128, 0)})
            EXPECT_EQ(CountNear(cells, cell, c) > 3, CountNear(large, cell, c) > 3) << "column " << col;
    }

    const QString file = QStringLiteral(VETRA_BINARY_DIR "/cli_png_test_output.png");
    QFile::remove(file);
    EXPECT_TRUE(ReplayPng(input, {"-o", file}).isEmpty());
    QImage written;
    EXPECT_TRUE(written.load(file, "PNG"));
    EXPECT_EQ(written.width() % 80, 0);
    QFile::remove(file);
}

} // namespace
