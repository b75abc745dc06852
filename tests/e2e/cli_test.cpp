// vetra-cli end to end: the built program run on small fixtures, its output read back.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <filesystem>
#include <fstream>

#include "TempDir.h"
#include "support/ProgramFolder.h"

namespace {

struct Result {
    int code = -1;
    QByteArray out, err;
};

Result Cli(const QStringList &args, const QByteArray &input = {})
{
    QProcess p;
    p.start(QStringLiteral(VETRA_BINARY_DIR "/bin/vetra-cli"), args);
    EXPECT_TRUE(p.waitForStarted());
    p.write(input);
    p.closeWriteChannel();
    EXPECT_TRUE(p.waitForFinished(30000));
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
            p.readAllStandardError()};
}

QByteArray Bytes(const char *s, size_t n) { return QByteArray(s, qsizetype(n)); }
#define BYTES(lit) Bytes(lit, sizeof(lit) - 1)

QJsonObject Json(const QByteArray &out)
{
    QJsonParseError error;
    QJsonDocument doc = QJsonDocument::fromJson(out, &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    return doc.object();
}

QString ScreenRow(const QJsonObject &o, int row)
{
    return o["lines"].toArray()[o["screenTop"].toInt() + row].toObject()["chars"].toString();
}

// --help and --version print and succeed, with no display and without starting anything; an
// unknown option is one line naming it and --help, status 2. The program runs from a fresh
// program folder, which must stay as it was: no history holding "--help", no settings written.
TEST(CommandLine, HelpVersionAndUnknownOptions)
{
    TempDir dir;
    MakeProgramFolder(dir.path());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(name);
    env.insert("HOME", QString::fromStdString(dir.path().string()));
    const QString vetra = QString::fromStdString((dir.path() / "vetra").string());
    const QString cli = QStringLiteral(VETRA_BINARY_DIR "/bin/vetra-cli");
    const struct {
        QString program;
        QStringList args;
        int code;
        const char *out; // in standard output; empty: nothing there
        const char *err; // the one line on standard error; empty: nothing there
    } cases[] = {
        {vetra, {"--help"}, 0, "usage: vetra", ""},
        {vetra, {"-h"}, 0, "usage: vetra", ""},
        {vetra, {"--version"}, 0, "Vetra ", ""},
        {vetra, {"--foo"}, 2, "", "'--foo'"},
        {vetra, {"telnet://127.0.0.1", "-x"}, 2, "", "'-x'"},
        {cli, {"--help"}, 0, "usage: vetra-cli", ""},
        {cli, {"-h"}, 0, "usage: vetra-cli", ""},
        {cli, {"help"}, 0, "usage: vetra-cli", ""},
        {cli, {"--version"}, 0, "vetra-cli ", ""},
        {cli, {"--foo"}, 2, "", "'--foo'"},
        {cli, {"frobnicate"}, 2, "", "'frobnicate'"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE((c.program.section('/', -1) + " " + c.args.join(' ')).toStdString());
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(c.program, c.args);
        ASSERT_TRUE(p.waitForFinished(20000));
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), c.code);
        const QByteArray out = p.readAllStandardOutput(), err = p.readAllStandardError();
        if (*c.out) {
            EXPECT_TRUE(out.startsWith(c.out)) << out.toStdString();
        } else {
            EXPECT_TRUE(out.isEmpty()) << out.toStdString();
        }
        if (*c.err) {
            EXPECT_EQ(err.count('\n'), 1) << err.toStdString();
            EXPECT_TRUE(err.contains(c.err) && err.contains("--help")) << err.toStdString();
        } else {
            EXPECT_TRUE(err.isEmpty()) << err.toStdString();
        }
    }
    for (const char *written : {"Config", "History", "ExitLog"})
        EXPECT_FALSE(std::filesystem::exists(dir.path() / "Config" / written)) << written;
}

// IAC DO TERMINAL-TYPE, IAC SB TERMINAL-TYPE SEND IAC SE, IAC DO NAWS, then text.
const QByteArray kNegotiation = BYTES("\xff\xfd\x18\xff\xfa\x18\x01\xff\xf0\xff\xfd\x1fhi");

TEST(CliReplay, JsonShowsTheScreenAndTheTelnetReplies)
{
    struct Case {
        QStringList args;
        const char *sent;
    };
    const Case cases[] = {
        {{}, "fffb18fffa18005654313030fff0fffb1ffffa1f00500018fff0"},
        {{"--terminal-type", "ANSI", "--cols", "100", "--rows", "30"},
         "fffb18fffa1800414e5349fff0fffb1ffffa1f0064001efff0"},
        // split into one-byte receives, the commands still complete
        {{"--chunk", "1"}, "fffb18fffa18005654313030fff0fffb1ffffa1f00500018fff0"},
        // without the telnet layer nothing is answered
        {{"--no-telnet"}, ""},
    };
    for (const Case &c : cases) {
        Result r = Cli(QStringList{"replay"} + c.args + QStringList{"-"}, kNegotiation);
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
        QJsonObject o = Json(r.out);
        EXPECT_EQ(o["sent"].toString().toStdString(), c.sent) << c.args.join(' ').toStdString();
        int cols = o["cols"].toInt(), lines = o["lineCount"].toInt();
        ASSERT_EQ(o["lines"].toArray().size(), lines);
        QJsonObject top = o["lines"].toArray()[o["screenTop"].toInt()].toObject();
        EXPECT_EQ(top["chars"].toString().size(), cols);
        EXPECT_EQ(top["attrs"].toString(), QString("07").repeated(cols));
        if (c.args.isEmpty()) {
            EXPECT_TRUE(top["chars"].toString().startsWith("hi "));
            EXPECT_EQ(o["cursorX"].toInt(), 2);
        }
    }
}

TEST(CliReplay, JsonCharsAreTheBytesAndChunkingChangesNothing)
{
    const QByteArray input = BYTES("\x1b[1;31m\xbb\xb6\x1b[44mX\x1b[m\r\n\x1b[5;20r\x1b[3;5H\x1b[7mrev");
    Result whole = Cli({"replay", "-"}, input);
    Result bytewise = Cli({"replay", "--chunk", "1", "-"}, input);
    ASSERT_EQ(whole.code, 0);
    EXPECT_EQ(whole.out, bytewise.out);
    QJsonObject o = Json(whole.out);
    QString row0 = ScreenRow(o, 0);
    EXPECT_EQ(row0.left(3), QString::fromUtf16(u"\u00bb\u00b6X"));
    QString attrs = o["lines"].toArray()[o["screenTop"].toInt()].toObject()["attrs"].toString();
    EXPECT_EQ(attrs.left(8), "09094907"); // bright red twice, bright red on blue, default
    EXPECT_EQ(o["scrollTop"].toInt(), 4);
    EXPECT_EQ(o["scrollBottom"].toInt(), 19);
    EXPECT_TRUE(o["inverseOn"].toBool());
    EXPECT_EQ(o["cursorY"].toInt(), o["screenTop"].toInt() + 2);
    EXPECT_EQ(o["cursorX"].toInt(), 7);
}

// Links are found on the lines as they end up, whatever the receives: a link overwritten later is
// gone, one written and scrolled into the scroll-back within one receive is kept.
TEST(CliReplay, JsonMarksTheLinesThatEndWithALink)
{
    QByteArray input = BYTES("see http://a.example/ here\r\nhttp://gone.example/\r\x1b[Kplain\r\nlast http://b.example/");
    for (int i = 0; i < 30; ++i) input += "\r\n";
    for (const QString &chunk : {QString("1"), QString("7"), QString("4096")}) {
        Result r = Cli({"replay", "--no-telnet", "--chunk", chunk, "-"}, input);
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
        QJsonArray lines = Json(r.out)["lines"].toArray();
        std::vector<std::pair<std::string, bool>> marked;
        for (const QJsonValue &v : lines) {
            const QString chars = v.toObject()["chars"].toString().trimmed();
            if (!chars.isEmpty()) marked.emplace_back(chars.toStdString(), v.toObject()["hasLink"].toBool());
        }
        const std::vector<std::pair<std::string, bool>> expected = {
            {"see http://a.example/ here", true}, {"plain", false}, {"last http://b.example/", true}};
        EXPECT_EQ(marked, expected) << "chunk " << chunk.toStdString();
    }
}

TEST(CliReplay, TextIsTheLiveScreenInUtf8)
{
    Result r = Cli({"replay", "--format", "text", "-"}, BYTES("\xbb\xb6\xd3\xad hello   \r\n\x1b[32mline2\x1b[m"));
    ASSERT_EQ(r.code, 0);
    QList<QByteArray> rows = r.out.split('\n');
    ASSERT_EQ(rows.size(), 25); // 24 rows, each ended by a line feed
    EXPECT_EQ(QString::fromUtf8(rows[0]), QString::fromUtf8("欢迎 hello"));
    EXPECT_EQ(rows[1], "line2");
    EXPECT_EQ(rows[2], "");
}

// Big5-UAO as a Taiwanese board sends it: kana, UAO-only characters, the symbols GB lacks and a
// character whose halves have two colours; the same text sent as UTF-8 lands in the same cells.
TEST(CliReplay, Big5AndUtf8HostsShowTheirOwnCharacters)
{
    const QByteArray big5 = BYTES("\xc6\xe7\x95\x4a\xf9\xd6\xa1\x45\xa1\x5a \x1b[31m\xa4\x1b[32m\x40\x1b[m\r\n"
                                  "\xaf\xb8\xaa\xf8");
    Result text = Cli({"replay", "--no-telnet", "--code-page", "big5", "--format", "text", "-"}, big5);
    ASSERT_EQ(text.code, 0) << text.err.toStdString();
    QList<QByteArray> rows = text.out.split('\n');
    EXPECT_EQ(QString::fromUtf8(rows[0]), QString::fromUtf8("ぁ堃碁‧╴ 一"));
    EXPECT_EQ(QString::fromUtf8(rows[1]), QString::fromUtf8("站長"));
    const QJsonObject asBig5 = Json(Cli({"replay", "--no-telnet", "--code-page", "big5", "-"}, big5).out);
    EXPECT_EQ(asBig5["codePage"].toString(), "big5");
    const QJsonObject line0 = asBig5["lines"].toArray()[asBig5["screenTop"].toInt()].toObject();
    EXPECT_EQ(line0["text"].toString(), QString::fromUtf8("ぁ堃碁‧╴ 一"));
    EXPECT_EQ(line0["attrs"].toString().mid(11 * 2, 4), "0102") << "the halves keep their colours";

    const QByteArray utf8 = QString::fromUtf8("ぁ堃碁‧╴\r\n站長").toUtf8();
    const QJsonObject asUtf8 = Json(Cli({"replay", "--no-telnet", "--code-page", "utf8-big5", "-"}, utf8).out);
    EXPECT_EQ(asUtf8["codePage"].toString(), "utf8-big5");
    EXPECT_EQ(ScreenRow(asUtf8, 0).left(10), ScreenRow(asBig5, 0).left(10));
    EXPECT_EQ(ScreenRow(asUtf8, 1), ScreenRow(asBig5, 1));
    // Each sequence cut across receives, and through the telnet stage.
    const QJsonObject bytewise = Json(Cli({"replay", "--chunk", "1", "--code-page", "utf8-big5", "-"}, utf8).out);
    EXPECT_EQ(ScreenRow(bytewise, 0), ScreenRow(asUtf8, 0));
    EXPECT_EQ(ScreenRow(bytewise, 1), ScreenRow(asUtf8, 1));

    // The same UTF-8 shown as GB: GBK codes, and what GBK lacks as □ (wide) or ? (narrow).
    Result gb = Cli({"replay", "--no-telnet", "--code-page", "utf8-gb", "--format", "text", "-"},
                    QString::fromUtf8("站ぁ▒▐x").toUtf8());
    EXPECT_EQ(QString::fromUtf8(gb.out.split('\n')[0]), QString::fromUtf8("站ぁ□?x"));
    // GB stays the default.
    EXPECT_EQ(Json(Cli({"replay", "-"}, "x").out)["codePage"].toString(), "gb");
}

TEST(CliReplay, JsonCarriesTheRecognisedBoardScreen)
{
    // A GB post list drawn the way the boards draw it: colours, cursor moves, the mark last.
    const QByteArray list = BYTES("\x1b[2J\x1b[1;1H\x1b[1;44m\xb0\xe6\xd6\xf7: SYSOP\x1b[K\x1b[m\r\n"
                                  "\x1b[3;1H\x1b[1;37;44m  \xb1\xe0\xba\xc5   \xbf\xaf \xb5\xc7 \xd5\xdf  "
                                  "\xc8\xd5  \xc6\xda  \xb1\xea  \xcc\xe2\x1b[K\x1b[m\r\n"
                                  "     1   SYSOP  Jan  2  \xb2\xe2\xca\xd4\r\n"
                                  "     2   guest  Jan  2  Re: \xb2\xe2\xca\xd4\r\n"
                                  "\x1b[5;1H>\x1b[5;2H");
    QJsonObject board = Json(Cli({"replay", "-"}, list).out)["board"].toObject();
    EXPECT_EQ(board["kind"].toString(), "articleList");
    EXPECT_EQ(board["cursorRow"].toInt(), 4);
    EXPECT_EQ(board["firstRow"].toInt(), 3);
    EXPECT_EQ(board["lastRow"].toInt(), 22);
    EXPECT_TRUE(board["reader"].isNull());
    QJsonArray items = board["items"].toArray();
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0].toObject()["row"].toInt(), 3);
    EXPECT_EQ(items[0].toObject()["col"].toInt(), 5);
    EXPECT_EQ(items[0].toObject()["label"].toString(), QString::fromUtf8("SYSOP Jan 2 测试"));
    EXPECT_EQ(items[0].toObject()["keys"].toString(), "\x1b[A\r");
    EXPECT_EQ(items[1].toObject()["keys"].toString(), "\r");

    // A reader's footer gives its place; a plain screen is "other" with no items.
    board = Json(Cli({"replay", "-"}, BYTES("\x1b[24;1H\xcf\xc2\xc3\xe6\xbb\xb9\xd3\xd0\xe0\xb8(42%) "
                                            "\xb5\xda(1-22)\xd0\xd0 |")).out)["board"].toObject();
    EXPECT_EQ(board["kind"].toString(), "reader");
    EXPECT_EQ(board["reader"].toObject()["percent"].toInt(), 42);
    EXPECT_EQ(board["reader"].toObject()["lineFrom"].toInt(), 1);
    EXPECT_EQ(board["reader"].toObject()["lineTo"].toInt(), 22);
    board = Json(Cli({"replay", "-"}, "$ ls\r\n").out)["board"].toObject();
    EXPECT_EQ(board["kind"].toString(), "other");
    EXPECT_TRUE(board["items"].toArray().isEmpty());
    EXPECT_TRUE(board["cursorRow"].isNull());
}

TEST(CliReplay, AnsiOutputReplaysToTheSameCells)
{
    const QByteArray picture = BYTES("\r\n\x1b[1;33;44m\xbb\xb6\xd3\xad\x1b[m plain \x1b[5;31mblink\x1b[m\r\n"
                                     "\x1b[41m     \x1b[m\x1b[42m   \r\n\r\n\x1b[7;36mrev\x1b[1mbold");
    Result ansi = Cli({"replay", "--format", "ansi", "-"}, picture);
    ASSERT_EQ(ansi.code, 0);
    EXPECT_TRUE(ansi.out.startsWith("\x1b[m\x1b[1;33;44m\xbb\xb6")); // the first line is not blank
    Result again = Cli({"replay", "-"}, ansi.out);
    QJsonObject a = Json(Cli({"replay", "-"}, picture).out), b = Json(again.out);
    for (int row = 1; row < 6; ++row) {
        QJsonObject la = a["lines"].toArray()[a["screenTop"].toInt() + row].toObject();
        QJsonObject lb = b["lines"].toArray()[b["screenTop"].toInt() + row - 1].toObject();
        EXPECT_EQ(la["chars"], lb["chars"]) << row;
        EXPECT_EQ(la["attrs"], lb["attrs"]) << row;
    }
    EXPECT_EQ(Cli({"replay", "--format", "ansi", "-"}, "\x1b[2J").out, QByteArray()); // blank: nothing
}

TEST(CliReplay, HtmlIsAStyledPage)
{
    Result r = Cli({"replay", "--format", "html", "-"}, BYTES("\x1b[1;31m<&>\x1b[5;44mB\x1b[m"));
    ASSERT_EQ(r.code, 0);
    const QString html = QString::fromUtf8(r.out);
    EXPECT_TRUE(html.startsWith("<!DOCTYPE html>"));
    EXPECT_TRUE(html.contains("<span class=\"f9 b0\">&lt;&amp;&gt;</span>"));
    EXPECT_TRUE(html.contains(".f9{color:#ff0000}"));
    EXPECT_TRUE(html.contains("<span class=\"f9 b4 k\">B</span>"));
    EXPECT_TRUE(html.contains("@keyframes"));
    EXPECT_FALSE(html.contains("<link") || html.contains("<script")); // self-contained
}

TEST(CliReplay, EditorModeGrowsFromTheTop)
{
    Result r = Cli({"replay", "--editor", "-"}, "ab\r\ncd");
    ASSERT_EQ(r.code, 0);
    QJsonObject o = Json(r.out);
    EXPECT_EQ(o["screenTop"].toInt(), 0);
    EXPECT_EQ(o["lineCount"].toInt(), 48);
    EXPECT_TRUE(ScreenRow(o, 0).startsWith("ab "));
    EXPECT_TRUE(ScreenRow(o, 1).startsWith("cd "));
    EXPECT_EQ(o["cursorY"].toInt(), 1);
}

// A file ending in ".ans" is an editor picture and replays as --editor does, so the picture is on
// the screen even when the file was saved with the editor's 47 blank lines after it; --terminal
// replays it as a board would have sent it.
TEST(CliReplay, AnsFilesReplayAsTheEditorShowsThem)
{
    TempDir dir;
    const QByteArray picture = "\x1b[1;33;44mPICTURE\x1b[m" + QByteArray("\r\n").repeated(47);
    for (const char *name : {"art.ans", "ART.ANS", "art.cap"}) {
        std::ofstream(dir.file(name), std::ios::binary) << picture.toStdString();
    }
    const struct {
        const char *file;
        QStringList options;
        bool shown; // the picture is on the first row of the screen
    } cases[] = {
        {"art.ans", {}, true},
        {"ART.ANS", {}, true},
        {"art.cap", {}, false},
        {"art.cap", {"--editor"}, true},
        {"art.ans", {"--terminal"}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE((c.file + (" " + c.options.join(' '))).toStdString());
        Result r = Cli(QStringList{"replay"} + c.options + QStringList{QString::fromStdString(dir.file(c.file))});
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
        EXPECT_EQ(ScreenRow(Json(r.out), 0).startsWith("PICTURE"), c.shown);
    }
    Result both = Cli({"replay", "--editor", "--terminal", QString::fromStdString(dir.file("art.ans"))});
    EXPECT_EQ(both.code, 2);
}

TEST(CliCtrl, DecodesAndEncodes)
{
    struct Case {
        QStringList args;
        QByteArray out;
    };
    const Case cases[] = {
        {{"decode", "^[OA^[OB"}, "1b4f411b4f42\n"},
        {{"decode", "\\X7F^C^H"}, "7f0308\n"},
        {{"decode", QString::fromUtf8("中^M")}, "d6d00d\n"},
        {{"encode", "1b5b"}, "^[[\n"},
        {{"encode", "7f 1e 41"}, "\\x7f^^A\n"},
        {{"encode", "d6d0"}, "中\n"},
    };
    for (const Case &c : cases) {
        Result r = Cli(QStringList{"ctrl"} + c.args);
        EXPECT_EQ(r.code, 0) << c.args.join(' ').toStdString();
        EXPECT_EQ(r.out, c.out) << c.args.join(' ').toStdString();
    }
}

TEST(CliConvert, ConvertsAWholeFileBothWays)
{
    TempDir dir;
    const QByteArray gb = BYTES("GB \xcc\xe5\xb9\xfa\r\n"), big5 = BYTES("GB \xc5\xe9\xb0\xea\r\n");
    std::ofstream(dir.file("gb.txt"), std::ios::binary).write(gb.data(), gb.size());
    Result toBig5 = Cli({"convert", "--to", "big5", QString::fromStdString(dir.file("gb.txt"))});
    ASSERT_EQ(toBig5.code, 0) << toBig5.err.toStdString();
    EXPECT_EQ(toBig5.out, big5);
    Result toGb = Cli({"convert", "--to", "gb", "-"}, big5);
    EXPECT_EQ(toGb.out, gb);
}

// A folder where a table should be: the one-line error, not an abort on the first read.
TEST(CliConvert, ATableThatIsNotAFileIsAnError)
{
    TempDir dir;
    std::filesystem::copy_file(VETRA_BINARY_DIR "/bin/vetra-cli", dir.file("vetra-cli"));
    std::filesystem::create_directories(dir.file("Conv/GB2Big5"));
    std::filesystem::create_symlink("/dev/zero", dir.file("Conv/Big52GB"));
    for (const char *to : {"big5", "gb"}) {
        QProcess p;
        p.start(QString::fromStdString(dir.file("vetra-cli")), {"convert", "--to", to, "-"});
        ASSERT_TRUE(p.waitForStarted());
        p.write("\xcc\xe5");
        p.closeWriteChannel();
        ASSERT_TRUE(p.waitForFinished(30000));
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << to;
        EXPECT_EQ(p.exitCode(), 2) << to;
        EXPECT_EQ(p.readAllStandardError().count('\n'), 1) << to;
    }
}

TEST(Cli, BadArgumentsAndUnreadableFilesExitWithOneLine)
{
    TempDir dir;
    const QString missing = QString::fromStdString(dir.file("missing"));
    const QStringList cases[] = {
        {"replay", "--cols", "10"},
        {"replay", "--rows", "65"},
        {"replay", "--lines", "x"},
        {"replay", "--chunk", "0"},
        {"replay", "--format", "pdf"},
        {"replay", "--code-page", "utf8"},
        {"replay", "--bogus"},
        {"replay", "a", "b"},
        {"replay", missing},
        {"replay", QString::fromStdString(dir.path().string())},
        {"replay", "--cols"},
        {"ctrl"},
        {"ctrl", "encode", "abc"},
        {"ctrl", "encode", "zz"},
        {"ctrl", "frob", "x"},
        {"convert"},
        {"convert", "--to", "utf8"},
        {"convert", "--to", "gb", missing},
        {"nosuchcommand"},
    };
    for (const QStringList &args : cases) {
        Result r = Cli(args);
        EXPECT_EQ(r.code, 2) << args.join(' ').toStdString();
        EXPECT_TRUE(r.out.isEmpty()) << args.join(' ').toStdString();
        EXPECT_EQ(r.err.count('\n'), 1) << args.join(' ').toStdString() << ": " << r.err.toStdString();
    }
}

} // namespace
