#pragma once
// Command kCmdFind: the one modeless find dialog over the terminal view.
namespace vetra {

class BbsView;
class MainFrame;

void InstallFindCommand(MainFrame &frame, BbsView &view);

} // namespace vetra
