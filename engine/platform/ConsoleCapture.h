#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "engine/platform/Console.h"

namespace engine {

// Records console lines and message boxes while it lives, then puts the previous hooks
// back. Made by tests on their own thread; the recording itself is locked because the
// engine may log from worker threads.
class ConsoleCapture {
 public:
  struct Box {
    std::string text;
    std::string title;
  };

  ConsoleCapture();
  ~ConsoleCapture();
  ConsoleCapture(const ConsoleCapture&) = delete;
  ConsoleCapture& operator=(const ConsoleCapture&) = delete;

  std::vector<std::string> lines() const;
  std::vector<Box> boxes() const;
  // True when some captured line contains the text.
  bool contains(const std::string& text) const;
  void clear();

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> lines_;
  std::vector<Box> boxes_;
  Console::LogHook previousLog_;
  Console::MessageBoxHook previousBox_;
};

}  // namespace engine
