// Back-key fan-out; new handlers join at the end and do not hear the press in progress.
#include "engine/input/KeypadDispatcher.h"

#include <algorithm>

namespace eng {

// Keeps an ordered list of handlers and calls each one when the back key is pressed. While any
// dispatch runs, a removal only nulls its slot, so the indices of the running loop stay valid. The
// outermost dispatch sweeps the null slots out when it ends.
KeypadDispatcher& KeypadDispatcher::instance()
{
    static KeypadDispatcher dispatcher;
    return dispatcher;
}

void KeypadDispatcher::addHandler(BackKeyHandler* handler)
{
    if (handler && !hasHandler(handler)) handlers_.push_back(handler);
}

void KeypadDispatcher::removeHandler(BackKeyHandler* handler)
{
    auto found = std::find(handlers_.begin(), handlers_.end(), handler);
    if (found == handlers_.end()) return;
    if (dispatching_ > 0) {
        *found = nullptr;
    } else {
        handlers_.erase(found);
    }
}

bool KeypadDispatcher::hasHandler(const BackKeyHandler* handler) const
{
    // Null is refused first, since it would otherwise match a slot emptied during a dispatch.
    return handler && std::find(handlers_.begin(), handlers_.end(), handler) != handlers_.end();
}

void KeypadDispatcher::dispatchBackKey()
{
    ++dispatching_;
    // The count is fixed before the first call, so handlers appended by a callback lie beyond the
    // loop's end.
    const size_t count = handlers_.size();
    for (size_t i = 0; i < count; ++i) {
        if (handlers_[i]) handlers_[i]->onBackKey();
    }
    if (--dispatching_ == 0) {
        handlers_.erase(std::remove(handlers_.begin(), handlers_.end(), nullptr), handlers_.end());
    }
}

} // namespace eng
