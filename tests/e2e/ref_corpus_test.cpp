// The reference corpus tests/ref/<case>/: the bytes a host sent (input.bin), the replay's
// arguments if it needs any (args, one line, split at spaces) and the final screen as
// `vetra-cli replay --format json` printed it (screen.json). Every case is replayed whole and in
// receives of 1 and 7 bytes; only the fields screen.json holds are compared, so a field added
// to the output later leaves the old cases as they are. tools/ref_case.py writes screen.json
// again when a case is meant to change.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

const fs::path kCorpus = fs::path(VETRA_SOURCE_DIR) / "tests" / "ref";

std::string ReadFile(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

QStringList CaseArgs(const fs::path &dir)
{
    QStringList args;
    std::istringstream line(ReadFile(dir / "args"));
    for (std::string word; line >> word;) args << QString::fromStdString(word);
    return args;
}

QByteArray Replay(const fs::path &dir, const QStringList &more, std::string &error)
{
    QProcess p;
    p.start(QStringLiteral(VETRA_BINARY_DIR "/bin/vetra-cli"),
            QStringList{"replay", "--format", "json"} + CaseArgs(dir) + more +
                QStringList{QString::fromStdString((dir / "input.bin").string())});
    if (!p.waitForStarted() || !p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit ||
        p.exitCode() != 0) {
        error = "replay failed: " + p.readAllStandardError().toStdString();
        return {};
    }
    return p.readAllStandardOutput();
}

std::string Shown(const QJsonValue &v)
{
    if (v.isObject()) return QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact).toStdString();
    if (v.isArray()) return QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact).toStdString();
    return QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact).toStdString();
}

// The first difference between what the case expects and what came, by path; empty when every
// field expected is there with its value. Fields that came beyond the expected ones are not read.
std::string FirstDifference(const QJsonValue &expected, const QJsonValue &got, const std::string &path)
{
    if (expected.isObject()) {
        if (!got.isObject()) return path + ": not an object";
        const QJsonObject e = expected.toObject(), g = got.toObject();
        for (auto it = e.begin(); it != e.end(); ++it) {
            const std::string key = path + "." + it.key().toStdString();
            if (!g.contains(it.key())) return key + ": missing";
            if (std::string d = FirstDifference(it.value(), g.value(it.key()), key); !d.empty()) return d;
        }
        return {};
    }
    if (expected.isArray()) {
        if (!got.isArray()) return path + ": not an array";
        const QJsonArray e = expected.toArray(), g = got.toArray();
        if (e.size() != g.size())
            return path + ": " + std::to_string(g.size()) + " entries, expected " + std::to_string(e.size());
        for (qsizetype i = 0; i < e.size(); ++i)
            if (std::string d = FirstDifference(e[i], g[i], path + "[" + std::to_string(i) + "]"); !d.empty())
                return d;
        return {};
    }
    if (expected != got) return path + ": " + Shown(got) + ", expected " + Shown(expected);
    return {};
}

std::vector<fs::path> Cases()
{
    std::vector<fs::path> cases;
    if (fs::is_directory(kCorpus))
        for (const auto &entry : fs::directory_iterator(kCorpus))
            if (entry.is_directory()) cases.push_back(entry.path());
    std::sort(cases.begin(), cases.end());
    return cases;
}

// The comparison itself: a field added later is not read, any change to a field held is found.
TEST(RefCorpus, ComparesOnlyTheFieldsTheCaseHolds)
{
    const QJsonObject expected{{"cols", 80}, {"lines", QJsonArray{QJsonObject{{"chars", "ab"}}}}, {"sent", ""}};
    struct Case {
        const char *what;
        QJsonObject got;
        std::string difference;
    } cases[] = {
        {"the same", expected, ""},
        {"a field more, also inside a line",
         {{"cols", 80}, {"lines", QJsonArray{QJsonObject{{"chars", "ab"}, {"new", 1}}}}, {"sent", ""}, {"board", 1}},
         ""},
        {"a value changed", {{"cols", 81}, {"lines", expected["lines"]}, {"sent", ""}}, "c.cols: [81], expected [80]"},
        {"a field gone", {{"cols", 80}, {"lines", expected["lines"]}}, "c.sent: missing"},
        {"a line more", {{"cols", 80}, {"lines", QJsonArray{QJsonObject{{"chars", "ab"}}, QJsonObject{}}}, {"sent", ""}},
         "c.lines: 2 entries, expected 1"},
        {"a line's text", {{"cols", 80}, {"lines", QJsonArray{QJsonObject{{"chars", "aB"}}}}, {"sent", ""}},
         "c.lines[0].chars: [\"aB\"], expected [\"ab\"]"},
        {"a number for a string", {{"cols", "80"}, {"lines", expected["lines"]}, {"sent", ""}},
         "c.cols: [\"80\"], expected [80]"},
    };
    for (const Case &c : cases) EXPECT_EQ(FirstDifference(expected, c.got, "c"), c.difference) << c.what;
}

TEST(RefCorpus, EveryCaseGivesItsScreenWholeAndInSmallReceives)
{
    const std::vector<fs::path> cases = Cases();
    ASSERT_FALSE(cases.empty()) << "no cases in " << kCorpus;
    for (const fs::path &dir : cases) {
        const std::string name = dir.filename().string();
        ASSERT_TRUE(fs::exists(dir / "input.bin")) << name;
        QJsonParseError parse;
        const QJsonDocument expected = QJsonDocument::fromJson(QByteArray::fromStdString(ReadFile(dir / "screen.json")), &parse);
        ASSERT_EQ(parse.error, QJsonParseError::NoError) << name << ": screen.json: " << parse.errorString().toStdString();
        ASSERT_TRUE(expected.isObject()) << name;
        const auto whole = std::to_string(std::max<uintmax_t>(1, fs::file_size(dir / "input.bin")));
        for (const std::string &chunk : {whole, std::string("1"), std::string("7")}) {
            std::string error;
            const QByteArray out = Replay(dir, {"--chunk", QString::fromStdString(chunk)}, error);
            ASSERT_TRUE(error.empty()) << name << ": " << error;
            const QJsonDocument got = QJsonDocument::fromJson(out, &parse);
            ASSERT_EQ(parse.error, QJsonParseError::NoError) << name << ": " << parse.errorString().toStdString();
            EXPECT_EQ(FirstDifference(expected.object(), got.object(), name), "")
                << "receives of " << chunk << " bytes; if the change is meant: tools/ref_case.py update tests/ref/" << name;
        }
    }
}

} // namespace
