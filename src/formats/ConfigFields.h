#pragma once
// The stored layout of "Config" and of a SiteSettings record, written once as a list of fields in
// file order. The reader, the writer and `vetra-cli config show` all walk this same list, so the
// byte layout, the names and the JSON cannot drift apart.
//
// A visitor provides: flag(name, bool&) one byte; flag32(name, bool&) four bytes; u8/u16/i32/u32
// (name, value&); text(name, std::string&, width) a zero-padded field; reserved(width);
// begin(name)/end() around a record; beginList(name)/endList() around a list of records
// (begin(nullptr) for each element). Const records work with a visitor that only reads them.
#include <cstddef>

#include "formats/AppConfig.h"

namespace vetra {

template <class V, class P> void PlacementFields(V &v, const char *name, P &p)
{
    v.begin(name);
    v.reserved(4);
    v.i32("showCmd", p.showCmd);
    v.i32("left", p.left);
    v.i32("top", p.top);
    v.i32("right", p.right);
    v.i32("bottom", p.bottom);
    v.end();
}

template <class V, class F> void FontFields(V &v, const char *name, F &f)
{
    v.begin(name);
    v.i32("height", f.height);
    v.i32("width", f.width);
    v.i32("escapement", f.escapement);
    v.i32("orientation", f.orientation);
    v.i32("weight", f.weight);
    v.u8("italic", f.italic);
    v.u8("underline", f.underline);
    v.u8("strikeOut", f.strikeOut);
    v.u8("charSet", f.charSet);
    v.u8("outPrecision", f.outPrecision);
    v.u8("clipPrecision", f.clipPrecision);
    v.u8("quality", f.quality);
    v.u8("pitchAndFamily", f.pitchAndFamily);
    v.text("faceName", f.faceName, kFaceNameField);
    v.end();
}

template <class V, class B> void BandFields(V &v, B &bands)
{
    v.beginList("bandLayout");
    for (auto &b : bands) {
        v.begin(nullptr);
        v.i32("id", b.id);
        v.u32("style", b.style);
        v.i32("width", b.width);
        v.end();
    }
    v.endList();
}

template <class V, class P> void PaletteFields(V &v, P &palette)
{
    v.beginList("palette");
    for (auto &c : palette) v.u32(nullptr, c);
    v.endList();
}

// The 336-byte general block.
template <class V, class C> void GeneralBlockFields(V &v, C &c)
{
    v.flag("allowMultipleInstances", c.allowMultipleInstances);
    v.flag("cycleTabs", c.cycleTabs);
    v.flag("confirmExit", c.confirmExit);
    v.flag("dblClickClosesTab", c.dblClickClosesTab);
    v.flag("numberTabs", c.numberTabs);
    v.flag("buttonTabs", c.buttonTabs);
    v.flag("showToolbar", c.showToolbar);
    v.flag("showStatusBar", c.showStatusBar);
    v.flag("showTabStrip", c.showTabStrip);
    v.flag("showAddressBar", c.showAddressBar);
    v.flag("showCloseBar", c.showCloseBar);
    v.flag("showAnsiBar", c.showAnsiBar);
    v.flag("tabsAtBottom", c.tabsAtBottom);
    v.flag("fullScreen", c.fullScreen);
    v.flag("fsShowToolbar", c.fsShowToolbar);
    v.flag("fsShowStatusBar", c.fsShowStatusBar);
    v.flag("fsShowTabStrip", c.fsShowTabStrip);
    v.flag("fsShowAddressBar", c.fsShowAddressBar);
    v.flag("fsShowCloseBar", c.fsShowCloseBar);
    v.flag("fsShowAnsiBar", c.fsShowAnsiBar);
    v.flag("minimizeToTray", c.minimizeToTray);
    v.u8("language", c.language);
    v.u16("callUpKey", c.callUpKey);
    v.u16("callUpModifiers", c.callUpModifiers);
    v.reserved(2);
    v.i32("historyLimit", c.historyLimit);
    v.i32("editorColumns", c.editorColumns);
    v.i32("editorRows", c.editorRows);
    PlacementFields(v, "mainWindowPlacement", c.mainWindowPlacement);
    PlacementFields(v, "siteListPlacement", c.siteListPlacement);
    PlacementFields(v, "stringsPlacement", c.stringsPlacement);
    BandFields(v, c.bandLayout);
    v.flag32("underlineLinks", c.underlineLinks);
    v.flag32("jumpToOpenedLink", c.jumpToOpenedLink);
    v.flag("autoDeselect", c.autoDeselect);
    v.flag("autoCopy", c.autoCopy);
    v.flag("enterReconnects", c.enterReconnects);
    v.flag("enterReopensLast", c.enterReopensLast);
    v.flag("closeTabOnDisconnect", c.closeTabOnDisconnect);
    v.flag("fontFollowsWindow", c.fontFollowsWindow);
    v.flag("confirmCloseConnected", c.confirmCloseConnected);
    v.flag("switchToMessageTab", c.switchToMessageTab);
    v.flag("flashOnMessage", c.flashOnMessage);
    v.flag("smoothDrawing", c.smoothDrawing);
    v.reserved(2);
    PaletteFields(v, c.palette);
    FontFields(v, "termFont", c.termFont);
    v.i32("backgroundMode", c.backgroundMode);
    v.i32("backgroundBrightness", c.backgroundBrightness);
    v.u8("messageSound", c.messageSound);
    v.flag("noCharByCharOutput", c.noCharByCharOutput);
    v.reserved(2);
    v.u32("activeTabTextColour", c.activeTabTextColour);
    v.flag("reopenLastConnections", c.reopenLastConnections);
    v.flag("returnToPreviousTab", c.returnToPreviousTab);
    v.reserved(2);
}

// The 48-byte SiteSettings block (its three strings follow it in the file).
template <class V, class S> void SiteBlockFields(V &v, S &s)
{
    v.i32("scrollbackLines", s.scrollbackLines);
    v.i32("idleSeconds", s.idleSeconds);
    v.i32("reconnectWithin", s.reconnectWithin);
    v.i32("reconnectDelay", s.reconnectDelay);
    v.i32("pasteWrapColumns", s.pasteWrapColumns);
    v.u16("columns", s.columns);
    v.u16("rows", s.rows);
    v.flag("idleEnabled", s.idleEnabled);
    v.flag("reconnectEnabled", s.reconnectEnabled);
    v.flag("showScrollBar", s.showScrollBar);
    v.flag("autoWrap", s.autoWrap);
    v.flag("pasteWrap", s.pasteWrap);
    v.flag("dbcsMouse", s.dbcsMouse);
    v.flag("dbcsArrows", s.dbcsArrows);
    v.flag("dbcsDelete", s.dbcsDelete);
    v.flag("dbcsBackspace", s.dbcsBackspace);
    v.flag("localEcho", s.localEcho);
    v.text("keyMapName", s.keyMapName, kKeyMapNameField);
    v.u8("conversion", s.conversion);
    v.reserved(2);
}

// The web block: eight one-byte options.
template <class V, class C> void WebBlockFields(V &v, C &c)
{
    v.flag("newPageFromAddressBar", c.newPageFromAddressBar);
    v.flag("blockPopups", c.blockPopups);
    v.flag("showWebBar", c.showWebBar);
    v.flag("fsShowWebBar", c.fsShowWebBar);
    v.flag("sortWebFavorites", c.sortWebFavorites);
    v.flag("closeScriptDebugger", c.closeScriptDebugger);
    v.flag("shareIeFavorites", c.shareIeFavorites);
    v.flag("wrapFavoritesMenu", c.wrapFavoritesMenu);
}

} // namespace vetra
