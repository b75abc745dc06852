#include "platform/qt/QtShell.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

#include "platform/qt/QtText.h"

namespace vetra {

bool QtShell::OpenUrl(const std::string &url)
{
    QUrl u = QUrl::fromUserInput(FromProgramText(url));
    return u.isValid() && QDesktopServices::openUrl(u);
}

bool QtShell::StartProgram(const std::string &program, const std::string &argument)
{
    // An argument list, never a command line: host text must not reach a shell.
    return QProcess::startDetached(FromProgramText(program), {FromProgramText(argument)});
}

} // namespace vetra
