#pragma once
// Command kCmdDefaultProgram: makes Vetra the desktop's handler for telnet/bbs addresses, web pages and
// ".ans" files. The same three questions as ever; on Linux the answers become a desktop entry
// (~/.local/share/applications/vetra.desktop) listing the accepted types, a shared-mime-info
// package for ".ans", and `xdg-mime default` for each accepted type. Programs are started with
// argument lists only; one that is missing or fails is not reported.
#include <functional>
#include <string>
#include <vector>

#include "platform/CommandIds.h"

class QWidget;

namespace vetra {

inline constexpr const char *kDesktopFileName = "vetra.desktop";

struct DefaultProgramAnswers {
    bool telnet = false;
    bool web = false;
    bool ans = false;
};

// UTF-8 texts of the three questions, in order; each box is titled "确认".
extern const char *const kDefaultProgramQuestions[3];

struct ProgramRun {
    std::string program;
    std::vector<std::string> args;
};

struct DefaultProgramPlan {
    std::string desktopPath, desktopText;
    bool removeDesktop = false; // every answer was no: an entry of an earlier yes goes, none is written
    std::string mimePackagePath, mimePackageText; // text empty: the package is removed
    std::vector<ProgramRun> runs;
};

// `programPath` is the program file; `dataHome` is $XDG_DATA_HOME or ~/.local/share. Empty
// desktopText when the path cannot be written into a desktop entry (a line break in it), or when
// nothing was accepted (then removeDesktop).
DefaultProgramPlan PlanDefaultProgram(const DefaultProgramAnswers &answers, const std::string &programPath,
                                      const std::string &dataHome);

// The program path as one argument of a desktop entry's Exec line.
std::string DesktopExecArgument(const std::string &path);

// Writes and removes the files, then runs the programs; false when a file could not be written.
bool ApplyDefaultProgram(const DefaultProgramPlan &plan, const std::function<void(const ProgramRun &)> &run);

// The command: asks, plans for this program and this user, applies with QProcess.
void RunDefaultProgramCommand(QWidget *parent);

} // namespace vetra
