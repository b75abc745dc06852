#include "options/KeyCaptureEdit.h"
#include "platform/qt/UiLanguage.h"

#include <QKeyEvent>

#include "conn/VirtualKey.h"
#include "view/VirtualKeys.h"

namespace vetra {
namespace {

// Modifier keys alone: the field shows "Ctrl+" and the like while they are held.
uint16_t ModifierVk(int key)
{
    switch (key) {
    case Qt::Key_Shift: return vk::kShift;
    case Qt::Key_Control: return vk::kControl;
    case Qt::Key_Alt: return vk::kMenu;
    default: return 0;
    }
}

} // namespace

KeyCaptureEdit::KeyCaptureEdit(uint8_t style, QWidget *parent) : QLineEdit(parent), model_(style)
{
    setReadOnly(true);
    setContextMenuPolicy(Qt::NoContextMenu);
}

void KeyCaptureEdit::showKey(uint16_t vk, uint8_t flags)
{
    model_.SetKey(vk, flags);
    setText(vk ? UiText(model_.text().c_str()) : QString());
}

bool KeyCaptureEdit::event(QEvent *e)
{
    if (e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) {
            keyPressEvent(k);
            return true;
        }
    }
    return QLineEdit::event(e);
}

void KeyCaptureEdit::keyPressEvent(QKeyEvent *e)
{
    if (const uint16_t modifier = ModifierVk(e->key())) {
        model_.KeyDown(modifier, true);
        setText(UiText(model_.text().c_str()));
        return;
    }
    const std::optional<KeyPress> key = VirtualKeyOf(e->key(), e->modifiers());
    if (!key) return;
    // Qt knows which modifiers are down, including those pressed before the field had the focus
    // or held over from the previous key.
    model_.SetKey(0, 0);
    if (key->shift) model_.KeyDown(vk::kShift, true);
    if (key->ctrl) model_.KeyDown(vk::kControl, true);
    if (key->alt) model_.KeyDown(vk::kMenu, true);
    const bool done = model_.KeyDown(key->vk, key->extended);
    setText(UiText(model_.text().c_str()));
    if (done) emit captured(model_.vk(), model_.flags());
}

void KeyCaptureEdit::keyReleaseEvent(QKeyEvent *e)
{
    if (const uint16_t modifier = ModifierVk(e->key())) model_.KeyUp(modifier);
    if (!model_.completed()) setText(model_.flags() ? UiText(model_.text().c_str()) : QString());
}

void KeyCaptureEdit::focusOutEvent(QFocusEvent *e)
{
    model_.FocusLost();
    if (!model_.completed()) clear();
    QLineEdit::focusOutEvent(e);
}

} // namespace vetra
