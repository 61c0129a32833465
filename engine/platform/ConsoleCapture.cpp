/*
 * Installs hooks that append each log line and message box to locked lists, and reinstalls the
 * earlier hooks on destruction.
 */
#include "engine/platform/ConsoleCapture.h"

namespace engine {

ConsoleCapture::ConsoleCapture() {
  // The hooks hold `this`, so the object must stay in place while they are installed.
  previousLog_ = Console::setLogHook([this](const std::string& line) {
    std::lock_guard<std::mutex> lock(mutex_);
    lines_.push_back(line);
  });
  previousBox_ = Console::setMessageBoxHook([this](const std::string& text, const std::string& title) {
    std::lock_guard<std::mutex> lock(mutex_);
    boxes_.push_back({text, title});
  });
}

// Nested captures must end in reverse order, because each puts back the hooks it found.
ConsoleCapture::~ConsoleCapture() {
  Console::setLogHook(std::move(previousLog_));
  Console::setMessageBoxHook(std::move(previousBox_));
}

// Returns a copy, so the caller can read it while other threads go on logging.
std::vector<std::string> ConsoleCapture::lines() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return lines_;
}

std::vector<ConsoleCapture::Box> ConsoleCapture::boxes() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return boxes_;
}

bool ConsoleCapture::contains(const std::string& text) const {
  std::lock_guard<std::mutex> lock(mutex_);
  for (const auto& l : lines_) {
    if (l.find(text) != std::string::npos) return true;
  }
  return false;
}

void ConsoleCapture::clear() {
  std::lock_guard<std::mutex> lock(mutex_);
  lines_.clear();
  boxes_.clear();
}

}  // namespace engine
