#pragma once

#include <memory>

namespace QMFramework {

// The process-wide instance of T, created on first use and deleted at process exit by the
// static owner below. Creation is thread-safe (a function-local static), so a first use on
// a worker thread is harmless too.
template <typename T>
class Singleton {
public:
    static T* Instance() {
        static const std::unique_ptr<T> owner(new T());
        return owner.get();
    }

    Singleton() = delete;
};

}  // namespace QMFramework
