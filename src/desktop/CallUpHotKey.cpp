#include "desktop/CallUpHotKey.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTimer>
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <xcb/xcb.h>

namespace vetra {

namespace {

struct KeyRange {
    uint16_t firstVk, lastVk;
    unsigned long firstSym;
};

// Runs of virtual keys whose keysyms are consecutive too.
constexpr KeyRange kRanges[] = {
    {0x30, 0x39, XK_0},     {0x41, 0x5A, XK_a},      {0x60, 0x69, XK_KP_0}, {0x70, 0x87, XK_F1},
    {0x21, 0x22, XK_Prior}, {0x25, 0x28, XK_Left},
};

struct KeyPair {
    uint16_t vk;
    unsigned long sym;
};

constexpr KeyPair kSingles[] = {
    {0x08, XK_BackSpace}, {0x09, XK_Tab},        {0x0D, XK_Return},      {0x13, XK_Pause},
    {0x1B, XK_Escape},    {0x20, XK_space},      {0x23, XK_End},         {0x24, XK_Home},
    {0x2D, XK_Insert},    {0x2E, XK_Delete},     {0x6A, XK_KP_Multiply}, {0x6B, XK_KP_Add},
    {0x6D, XK_KP_Subtract}, {0x6E, XK_KP_Decimal}, {0x6F, XK_KP_Divide}, {0xBA, XK_semicolon},
    {0xBB, XK_equal},     {0xBC, XK_comma},      {0xBD, XK_minus},       {0xBE, XK_period},
    {0xBF, XK_slash},     {0xC0, XK_grave},      {0xDB, XK_bracketleft}, {0xDC, XK_backslash},
    {0xDD, XK_bracketright}, {0xDE, XK_apostrophe},
};

constexpr uint16_t kAlt = 1, kCtrl = 2, kShift = 4;
// The lock keys a grab must not depend on: Caps Lock and Num Lock (Mod2 on every common layout).
constexpr uint16_t kLockVariants[] = {0, XCB_MOD_MASK_LOCK, XCB_MOD_MASK_2, XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2};
constexpr uint16_t kRelevantMods = XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1 | XCB_MOD_MASK_4;

uint16_t XModifiers(uint16_t m)
{
    return uint16_t((m & kAlt ? XCB_MOD_MASK_1 : 0) | (m & kCtrl ? XCB_MOD_MASK_CONTROL : 0) |
                    (m & kShift ? XCB_MOD_MASK_SHIFT : 0));
}

struct X11 {
    Display *display = nullptr;
    xcb_connection_t *connection = nullptr;
    xcb_window_t root = 0;
};

X11 CurrentX11()
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection() || !x11->display()) return {};
    X11 x{x11->display(), x11->connection(), 0};
    xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(x.connection)).data;
    if (!screen) return {};
    x.root = screen->root;
    return x;
}

} // namespace

bool CallUpHotKey::Available() { return CurrentX11().root != 0; }

unsigned long KeySymOfVirtualKey(uint16_t vk)
{
    for (const KeyRange &r : kRanges)
        if (vk >= r.firstVk && vk <= r.lastVk) return r.firstSym + (vk - r.firstVk);
    for (const KeyPair &p : kSingles)
        if (p.vk == vk) return p.sym;
    return 0;
}

CallUpHotKey::CallUpHotKey(std::function<void()> pressed, QObject *parent)
    : QObject(parent), pressed_(std::move(pressed))
{
    QCoreApplication::instance()->installNativeEventFilter(this);
}

CallUpHotKey::~CallUpHotKey()
{
    release();
    if (QCoreApplication::instance()) QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool CallUpHotKey::registerKey(uint16_t vk, uint16_t modifiers)
{
    release();
    X11 x = CurrentX11();
    unsigned long sym = KeySymOfVirtualKey(vk);
    if (!x.connection || sym == 0) return false;
    KeyCode code = XKeysymToKeycode(x.display, KeySym(sym));
    if (code == 0) return false;
    uint16_t mods = XModifiers(modifiers);
    bool ok = true;
    for (uint16_t lock : kLockVariants) {
        xcb_void_cookie_t c = xcb_grab_key_checked(x.connection, 1, x.root, uint16_t(mods | lock), code,
                                                   XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
        if (xcb_generic_error_t *error = xcb_request_check(x.connection, c)) {
            free(error);
            ok = false;
        }
    }
    keycode_ = code;
    mods_ = mods;
    if (!ok) release(); // held by another program
    return ok;
}

void CallUpHotKey::release()
{
    if (keycode_ == 0) return;
    X11 x = CurrentX11();
    if (x.connection) {
        for (uint16_t lock : kLockVariants) xcb_ungrab_key(x.connection, keycode_, x.root, uint16_t(mods_ | lock));
        xcb_flush(x.connection);
    }
    keycode_ = 0;
}

bool CallUpHotKey::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (keycode_ == 0 || eventType != "xcb_generic_event_t") return false;
    auto *event = static_cast<xcb_generic_event_t *>(message);
    if ((event->response_type & ~0x80) != XCB_KEY_PRESS) return false;
    auto *key = reinterpret_cast<xcb_key_press_event_t *>(event);
    if (key->detail != keycode_ || (key->state & kRelevantMods) != mods_) return false;
    // Out of the event reader first: the receiver raises windows.
    QTimer::singleShot(0, this, [this] {
        if (pressed_) pressed_();
    });
    return true;
}

} // namespace vetra
