// Lazily built process-wide instances. getInst() constructs T on first use (thread-safe
// static initialisation) and keeps it until the process exits; renewInst() rebuilds it in
// place for a new game in the same process.
#pragma once

#include <new>

template <class T>
class SingletonTemplate {
public:
    /// The single instance of T, constructed on the first call.
    static T* getInst()
    {
        static T instance;
        return &instance;
    }

    /// Replaces the instance by a freshly constructed one at the same address, as a new
    /// process would have it. Only for a T whose construction registers it nowhere and that
    /// nothing points into meanwhile (no game running).
    static void renewInst()
    {
        T* instance = getInst();
        instance->~T();
        ::new (static_cast<void*>(instance)) T();
    }

protected:
    SingletonTemplate() = default;
    ~SingletonTemplate() = default;
};
