#pragma once
// What the data files of a run have to tell the user, each once: the files found at start that
// cannot be read (kept as they are, never written over), and the saves that failed (the old file
// kept). Also on standard error, for a run that ends from a signal with nobody at the window.
#include <string>
#include <vector>

#include "formats/WholeFile.h"

class QWidget;

namespace vetra {

class FileReports {
public:
    void noteLoaded(const DataFileState &state);
    // One box for every file noted as unreadable so far; nothing when there is none.
    void showUnreadable(QWidget *parent);

    // `state` is what loading found (null when the file was not loaded): a refusal to replace a
    // file already reported as unreadable is no news.
    void noteSave(const std::string &path, FileWrite result, const DataFileState *state = nullptr);
    // The failed saves, once; a box unless `quietly`.
    void showUnsaved(QWidget *parent, bool quietly);

private:
    std::vector<std::string> unreadable_;
    std::vector<std::string> unsaved_;
    bool unsavedShown_ = false;
};

} // namespace vetra
