// Lazily built process-wide instances. getInst() constructs T on first use (thread-safe
// static initialisation) and keeps it until the process exits.
#pragma once

template <class T>
class SingletonTemplate {
public:
    /// The single instance of T, constructed on the first call.
    static T* getInst()
    {
        static T instance;
        return &instance;
    }

protected:
    SingletonTemplate() = default;
    ~SingletonTemplate() = default;
};
