#include "FileReports.h"

#include <algorithm>
#include <cstdio>

#include <QCoreApplication>
#include <QFile>
#include <QMessageBox>
#include <QStringList>

namespace vetra {

namespace {

QString PathList(const std::vector<std::string> &paths)
{
    QStringList names;
    for (const std::string &p : paths) names << QFile::decodeName(QByteArray::fromStdString(p));
    return names.join('\n');
}

void Add(std::vector<std::string> &list, const std::string &path)
{
    if (std::find(list.begin(), list.end(), path) == list.end()) list.push_back(path);
}

} // namespace

void FileReports::noteLoaded(const DataFileState &state)
{
    if (state.untouchable()) Add(unreadable_, state.path);
}

void FileReports::showUnreadable(QWidget *parent)
{
    if (unreadable_.empty()) return;
    for (const std::string &p : unreadable_) std::fprintf(stderr, "vetra: cannot read %s; it is kept as it is\n", p.c_str());
    QMessageBox::warning(parent, QCoreApplication::translate("vetra::FileReports", "错误"),
                         QCoreApplication::translate("vetra::FileReports", "无法读取下列文件，本次运行使用默认值，且不会改写这些文件：\n") + PathList(unreadable_));
    unreadable_.clear();
}

void FileReports::noteSave(const std::string &path, FileWrite result, const DataFileState *state)
{
    if (result == FileWrite::Ok) {
        // Settings are saved at OK and again at exit: a later success mends an earlier failure.
        std::erase(unsaved_, path);
        return;
    }
    if (result == FileWrite::Refused && state && state->untouchable()) return;
    Add(unsaved_, path);
}

void FileReports::showUnsaved(QWidget *parent, bool quietly)
{
    if (unsaved_.empty() || unsavedShown_) return;
    unsavedShown_ = true;
    for (const std::string &p : unsaved_) std::fprintf(stderr, "vetra: cannot save %s; the old file is kept\n", p.c_str());
    if (quietly) return;
    QMessageBox::warning(parent, QCoreApplication::translate("vetra::FileReports", "错误"),
                         QCoreApplication::translate("vetra::FileReports", "无法保存下列文件，原来的文件保持不变：\n") + PathList(unsaved_));
}

} // namespace vetra
