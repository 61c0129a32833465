#pragma once

namespace QMFramework::QMFacebook {

// The session state as the Java half numbers it. Only the open states (a usable session
// with an access token) and the "not reachable" answer have a meaning on this side; every
// other value is the Java half's own.
using EQMFBSessionState = int;

constexpr EQMFBSessionState kSessionStateUnreachable = -1;  // Java class or method missing

inline bool IsOpenSessionState(EQMFBSessionState state) { return state == 1 || state == 3 || state == 4; }

}  // namespace QMFramework::QMFacebook
