#pragma once
// The settings dialogs joined to the program: the options sheet (with its follow-ups on the main
// window, the terminal view, the histories, the call-up key and the web favorites menu) and the
// current connection's sheet.
#include <functional>

namespace vetra {

struct AppConfig;
class BbsView;
class CallUpHotKey;
class History;
class MainFrame;
class PasswordAsker;

// `rebuildWebFavorites` redoes the web favorites menu when the sheet changed how it is built;
// `saveSettings` writes "Config" after OK, so a crash later loses nothing the user confirmed.
void AddOptionsCommands(MainFrame &frame, BbsView &view, History &history, CallUpHotKey &hotKey, AppConfig &config,
                        PasswordAsker &asker, std::function<void()> rebuildWebFavorites,
                        std::function<void()> saveSettings);

} // namespace vetra
