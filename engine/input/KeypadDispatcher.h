// The back key (Android's back button; Escape or Backspace in a window). Every registered
// handler hears it, in the order registered; handlers may register and unregister at any
// time, also while the key is being dispatched. Handlers are not owned.
#pragma once

#include <vector>

namespace eng {

class BackKeyHandler {
public:
    virtual ~BackKeyHandler() = default;
    virtual void onBackKey() = 0;
};

class KeypadDispatcher {
public:
    /// The process-wide dispatcher.
    static KeypadDispatcher& instance();

    void addHandler(BackKeyHandler* handler);
    void removeHandler(BackKeyHandler* handler);
    bool hasHandler(const BackKeyHandler* handler) const;
    /// The back key was pressed.
    void dispatchBackKey();

private:
    KeypadDispatcher() = default;

    std::vector<BackKeyHandler*> handlers_; // null slots: removed during a dispatch
    int dispatching_ = 0;
};

} // namespace eng
