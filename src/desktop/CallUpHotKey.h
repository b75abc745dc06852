#pragma once
// The system-wide call-up hot key (`callUpKey`, `callUpModifiers`: 1 Alt, 2 Ctrl, 4 Shift). On
// X11 the key is grabbed on the root window, with and without Caps Lock and Num Lock, and its
// presses reach us through the native event filter. Elsewhere, or when another program holds the
// key, it simply does nothing.
#include <QAbstractNativeEventFilter>
#include <QObject>
#include <cstdint>
#include <functional>

namespace vetra {

// The X keysym of a Windows virtual-key code as "Config" stores them; 0 for a key without one.
unsigned long KeySymOfVirtualKey(uint16_t vk);

class CallUpHotKey : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    explicit CallUpHotKey(std::function<void()> pressed, QObject *parent = nullptr);
    ~CallUpHotKey() override;

    // Whether this desktop lets a program have a system-wide key at all (X11 does; Wayland
    // compositors and the offscreen platform do not), so the options can say so instead of
    // failing silently.
    static bool Available();

    // Releases any earlier key, then grabs this one; false when it could not be had.
    bool registerKey(uint16_t vk, uint16_t modifiers);
    void release();
    bool registered() const { return keycode_ != 0; }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    std::function<void()> pressed_;
    uint8_t keycode_ = 0;
    uint16_t mods_ = 0; // X modifier mask
};

} // namespace vetra
