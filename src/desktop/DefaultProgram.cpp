#include "desktop/DefaultProgram.h"
#include "core/UiText.h"
#include "platform/qt/UiLanguage.h"

#include <QCoreApplication>
#include <QDir>
#include <QMessageBox>
#include <QProcess>
#include <QStandardPaths>
#include <filesystem>

#include "formats/WholeFile.h"

namespace vetra {

const char *const kDefaultProgramQuestions[3] = {
    VETRA_TR_NOOP("vetra", "是否将 Vetra 设为默认的Telnet程序?"),
    VETRA_TR_NOOP("vetra", "是否将 Vetra 设为默认的浏览器?"),
    VETRA_TR_NOOP("vetra", "是否默认使用 Vetra 来打开ANSI彩色档(*.ans)?"),
};

namespace {

constexpr const char *kAnsType = "text/x-ansi";
const std::vector<std::string> kTelnetTypes{"x-scheme-handler/telnet", "x-scheme-handler/bbs"};
// Web addresses, HTML files, web archives and Internet shortcut files.
const std::vector<std::string> kWebTypes{"x-scheme-handler/http", "x-scheme-handler/https", "text/html",
                                         "application/x-mimearchive", "application/x-mswinurl"};

constexpr const char *kAnsPackage = R"(<?xml version="1.0" encoding="UTF-8"?>
<mime-info xmlns="http://www.freedesktop.org/standards/shared-mime-info">
  <mime-type type="text/x-ansi">
    <comment>ANSI colour art</comment>
    <glob pattern="*.ans"/>
  </mime-type>
</mime-info>
)";

std::vector<std::string> AcceptedTypes(const DefaultProgramAnswers &a)
{
    std::vector<std::string> types;
    if (a.telnet) types.insert(types.end(), kTelnetTypes.begin(), kTelnetTypes.end());
    if (a.web) types.insert(types.end(), kWebTypes.begin(), kWebTypes.end());
    if (a.ans) types.push_back(kAnsType);
    return types;
}

std::string DesktopEntry(const std::string &exec, const std::vector<std::string> &types)
{
    std::string text = "[Desktop Entry]\nType=Application\nName=Vetra\nComment=BBS and web client\n";
    text += "Exec=" + exec + " %u\nTerminal=false\nCategories=Network;\nStartupWMClass=VetraC\n";
    if (!types.empty()) {
        text += "MimeType=";
        for (const std::string &t : types) text += t + ";";
        text += "\n";
    }
    return text;
}

} // namespace

std::string DesktopExecArgument(const std::string &path)
{
    // Quoted, with the characters special inside quotes escaped; then the value's own escaping
    // doubles every backslash, and "%" is doubled so it is not a field code.
    std::string quoted = "\"";
    for (char c : path) {
        if (c == '"' || c == '`' || c == '$') quoted += std::string("\\\\") + c;
        else if (c == '\\') quoted += "\\\\\\\\";
        else if (c == '%') quoted += "%%";
        else quoted += c;
    }
    return quoted + "\"";
}

DefaultProgramPlan PlanDefaultProgram(const DefaultProgramAnswers &answers, const std::string &programPath,
                                      const std::string &dataHome)
{
    DefaultProgramPlan plan;
    const std::string apps = dataHome + "/applications";
    const std::string mime = dataHome + "/mime";
    plan.desktopPath = apps + "/" + kDesktopFileName;
    plan.mimePackagePath = mime + "/packages/vetra-ans.xml";
    bool writable = programPath.find_first_of("\r\n") == std::string::npos && !programPath.empty();
    std::vector<std::string> types = AcceptedTypes(answers);
    // Three times no makes Vetra the handler of nothing: no entry of its own is left to list it.
    plan.removeDesktop = types.empty();
    if (writable && !plan.removeDesktop) plan.desktopText = DesktopEntry(DesktopExecArgument(programPath), types);
    if (answers.ans) plan.mimePackageText = kAnsPackage;
    plan.runs.push_back({"update-mime-database", {mime}});
    if (writable && !types.empty()) {
        ProgramRun setDefault{"xdg-mime", {"default", kDesktopFileName}};
        setDefault.args.insert(setDefault.args.end(), types.begin(), types.end());
        plan.runs.push_back(setDefault);
    }
    plan.runs.push_back({"update-desktop-database", {apps}});
    return plan;
}

bool ApplyDefaultProgram(const DefaultProgramPlan &plan, const std::function<void(const ProgramRun &)> &run)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    bool ok = !plan.desktopText.empty() || plan.removeDesktop;
    if (plan.removeDesktop) {
        fs::remove(plan.desktopPath, ec);
    } else if (ok) {
        fs::create_directories(fs::path(plan.desktopPath).parent_path(), ec);
        ok = WriteWholeFile(plan.desktopPath, plan.desktopText);
    }
    if (plan.mimePackageText.empty()) {
        fs::remove(plan.mimePackagePath, ec);
    } else {
        fs::create_directories(fs::path(plan.mimePackagePath).parent_path(), ec);
        ok = WriteWholeFile(plan.mimePackagePath, plan.mimePackageText) && ok;
    }
    if (ok && run)
        for (const ProgramRun &r : plan.runs) run(r);
    return ok;
}

void RunDefaultProgramCommand(QWidget *parent)
{
    bool yes[3];
    for (int i = 0; i < 3; ++i)
        yes[i] = QMessageBox::question(parent, QCoreApplication::translate("DefaultProgram", "确认"), UiText(kDefaultProgramQuestions[i]),
                                       QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    DefaultProgramPlan plan = PlanDefaultProgram({yes[0], yes[1], yes[2]},
                                                 QFile::encodeName(QCoreApplication::applicationFilePath()).toStdString(),
                                                 QFile::encodeName(dataHome).toStdString());
    ApplyDefaultProgram(plan, [](const ProgramRun &r) {
        QStringList args;
        for (const std::string &a : r.args) args << QFile::decodeName(QByteArray::fromStdString(a));
        QProcess p;
        p.start(QString::fromStdString(r.program), args);
        p.waitForFinished(10000);
    });
}

} // namespace vetra
