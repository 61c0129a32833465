#pragma once

#include <functional>
#include <string>

namespace engine {

// The engine's console log and message box.
//
// Process-wide and static. Any thread may log (property lists load off the main thread);
// hooks are swapped under a lock and called outside it, so a hook may log itself. With no
// hook, log lines and message boxes go to stderr. Tests and the desktop host install hooks
// to capture lines or to show a real window ("Assert error" boxes).
class Console {
 public:
  using LogHook = std::function<void(const std::string& line)>;
  using MessageBoxHook = std::function<void(const std::string& text, const std::string& title)>;

  // printf-style; a trailing newline is not needed and is not part of the line.
  static void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
  static void logLine(const std::string& line);
  static void messageBox(const std::string& text, const std::string& title);

  // An empty function restores the default (stderr). Returns the hook that was installed.
  static LogHook setLogHook(LogHook hook);
  static MessageBoxHook setMessageBoxHook(MessageBoxHook hook);
};

}  // namespace engine
