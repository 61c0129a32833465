#pragma once

#include <map>
#include <mutex>

#include "QMFoundation/QMFacebook/IQMFacebookHandler.h"

namespace QMFramework {

// The 32-bit callback value that travels with each social-network request down to the Java
// half and back with its result. A listener's address does not fit in it on 64-bit targets,
// so the value is a handle into this table: handles count up from 1 and are never reused, 0
// stands for no listener, and a forgotten or unknown handle finds nothing, so a late result
// for a listener that is gone calls nothing. Static only; any thread.
class CQMFBHandlerTable {
public:
    CQMFBHandlerTable() = delete;

    // A new handle for the listener (0 for none).
    static int Register(IQMFacebookHandler* handler);
    static void Forget(int handle);
    // The listener behind the handle, or nullptr.
    static IQMFacebookHandler* Find(int handle);

private:
    static std::mutex mutex_;
    static std::map<int, IQMFacebookHandler*> handlers_;
    static int lastHandle_;
};

}  // namespace QMFramework
