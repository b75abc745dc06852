#include "platform/qt/QtShell.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QUrl>

#include "platform/qt/QtText.h"

namespace vetra {

namespace {

// Whether the desktop names a program for the scheme. Web and file addresses are left to Qt, which
// always has a way for them; for the others (mailto, news, ...) the desktop's own table is asked,
// because opening them with no program fails without a word. Without xdg-mime nobody can tell, so
// the open is tried.
bool DesktopHasHandler(const QString &scheme)
{
    static const QStringList kAlwaysTried = {"http", "https", "file", "ftp"};
    if (kAlwaysTried.contains(scheme, Qt::CaseInsensitive)) return true;
    const QString query = QStandardPaths::findExecutable("xdg-mime");
    if (query.isEmpty()) return true;
    QProcess p;
    p.start(query, {"query", "default", "x-scheme-handler/" + scheme.toLower()});
    if (!p.waitForFinished(3000)) {
        p.kill();
        p.waitForFinished();
        return true;
    }
    return !p.readAllStandardOutput().trimmed().isEmpty();
}

} // namespace

bool QtShell::OpenUrl(const std::string &url)
{
    QUrl u = QUrl::fromUserInput(FromProgramText(url));
    return u.isValid() && DesktopHasHandler(u.scheme()) && QDesktopServices::openUrl(u);
}

bool QtShell::StartProgram(const std::string &program, const std::string &argument)
{
    // An argument list, never a command line: host text must not reach a shell.
    return QProcess::startDetached(FromProgramText(program), {FromProgramText(argument)});
}

} // namespace vetra
