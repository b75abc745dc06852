#pragma once

namespace vetra {

// What the connections need of the main window.
class MainWindowHooks {
public:
    virtual ~MainWindowHooks() = default;
    virtual bool IsForeground() = 0;
    virtual void BringToFront() = 0;
    virtual void FlashTitle() = 0; // one flash step; the view's timer repeats it
};

} // namespace vetra
