#pragma once
// The settings dialogs joined to the program: the options sheet (with its follow-ups on the main
// window, the terminal view, the histories and the call-up key) and the current connection's sheet.
namespace vetra {

struct AppConfig;
class BbsView;
class CallUpHotKey;
class History;
class MainFrame;
class PasswordAsker;

void AddOptionsCommands(MainFrame &frame, BbsView &view, History &history, CallUpHotKey &hotKey, AppConfig &config,
                        PasswordAsker &asker);

} // namespace vetra
