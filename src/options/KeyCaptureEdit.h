#pragma once
// The key-capture field over KeyCaptureModel; the hot-key dialog, the key map editor and the
// general page's call-up key use it, each with its own style byte.
#include <QLineEdit>
#include <cstdint>

#include "options/KeyCaptureModel.h"

namespace vetra {

// The key-capture field: records one key combination as it is pressed and shows its name.
class KeyCaptureEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit KeyCaptureEdit(uint8_t style = kCaptureStyleDefault, QWidget *parent = nullptr);
    KeyCaptureModel &model() { return model_; }
    void showKey(uint16_t vk, uint8_t flags);

signals:
    void captured(uint16_t vk, uint8_t flags);

protected:
    bool event(QEvent *e) override; // Tab and Backtab are keys here, not focus moves
    void keyPressEvent(QKeyEvent *e) override;
    void keyReleaseEvent(QKeyEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;

private:
    KeyCaptureModel model_;
};

} // namespace vetra
