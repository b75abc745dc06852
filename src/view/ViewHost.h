#pragma once
// What the terminal view needs of the main window; the main window implements it.
#include <QCoreApplication>
#include <QString>
#include <cstdint>
#include <string>

#include "conn/Link.h"
#include "platform/CommandIds.h"

class QMenu;

namespace vetra {

class ViewHost : public LinkOpener {
public:
  using LinkOpener::LinkOpener;
  // A command the view does not carry out itself (popup menu choices, Enter with no tab: kCmdHistoryFirst).
  virtual void RunCommand(uint16_t command) = 0;
  // The menu the view's popup copies (the main menu's second submenu); null: the view's own.
  virtual QMenu *PopupTemplate() { return nullptr; }
  // The text of the full-screen item (command kCmdFullScreen) as the main menu shows it.
  virtual QString FullScreenText() { return QCoreApplication::translate("vetra::BbsView", "全屏浏览"); }
};

} // namespace vetra
