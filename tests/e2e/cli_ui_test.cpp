// vetra-cli ui: the menu file back in its readable form, which the generator builds again.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>

#include "TempDir.h"

namespace {

struct Outcome {
    int code = -1;
    QByteArray out, err;
};

Outcome Start(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    EXPECT_TRUE(p.waitForFinished(60000));
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(), p.readAllStandardError()};
}

Outcome Cli(const QStringList &args) { return Start(QStringLiteral(VETRA_BINARY_DIR "/bin/vetra-cli"), args); }

QByteArray ReadFile(const QString &path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return f.readAll();
}

const QString kShipped = QStringLiteral(VETRA_SOURCE_DIR "/data/dist/Config/UI");

TEST(CliUi, ShownFormBuildsTheSameFileAgain)
{
    Outcome shown = Cli({"ui", kShipped});
    ASSERT_EQ(shown.code, 0) << shown.err.toStdString();
    EXPECT_TRUE(shown.out.startsWith(QByteArray("menu 文件 (&F)\n  menu 新建网页 (&W)\n    item 32814 开新空白网页 (&B)\n")));
    EXPECT_TRUE(shown.out.contains("keys 32781 Ctrl+Tab, Ctrl+PageDown\n"));

    TempDir dir;
    const QString source = QString::fromStdString(dir.file("menu.txt"));
    const QString built = QString::fromStdString(dir.file("UI"));
    QFile f(source);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(shown.out);
    f.close();
    Outcome gen = Start("python3", {QStringLiteral(VETRA_SOURCE_DIR "/tools/gen_ui.py"), source, built});
    ASSERT_EQ(gen.code, 0) << gen.err.toStdString();
    EXPECT_EQ(ReadFile(built), ReadFile(kShipped));
}

TEST(CliUi, DamagedFileShowsWhatWasReadAndFails)
{
    TempDir dir;
    const QString cut = QString::fromStdString(dir.file("UI"));
    QFile f(cut);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(ReadFile(kShipped).left(400));
    f.close();
    Outcome shown = Cli({"ui", cut});
    EXPECT_EQ(shown.code, 2);
    EXPECT_TRUE(shown.out.startsWith("menu "));
    EXPECT_TRUE(shown.err.contains("damaged"));
    EXPECT_EQ(Cli({"ui", QString::fromStdString(dir.file("missing"))}).code, 2);
}

} // namespace
