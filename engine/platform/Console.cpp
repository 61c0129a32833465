/*
 * Formats log lines and passes them, like message boxes, to an installed hook or else to stderr.
 * Senders copy the hook's shared pointer under the lock and call it after unlocking, so a swap on
 * another thread cannot destroy a function while it runs.
 */
#include "engine/platform/Console.h"

#include <cstdarg>
#include <cstdio>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {

namespace {

struct Hooks {
  std::mutex mutex;
  std::shared_ptr<const Console::LogHook> log;
  std::shared_ptr<const Console::MessageBoxHook> box;
};

Hooks& hooks() {
  // Built on first use, so logging also works while other static objects are being constructed.
  static Hooks h;
  return h;
}

}  // namespace

void Console::log(const char* format, ...) {
  char small[512];
  va_list args;
  va_start(args, format);
  va_list copy;
  // The first formatting pass uses up `args`; a second pass needs its own copy.
  va_copy(copy, args);
  int n = std::vsnprintf(small, sizeof small, format, args);
  va_end(args);
  std::string line;
  if (n < 0) {
    // Formatting failed, so the raw format string is logged instead.
    line = format;
  } else if (static_cast<std::size_t>(n) < sizeof small) {
    line.assign(small, static_cast<std::size_t>(n));
  } else {
    // n leaves out the terminator: 511 characters still fit the small buffer, while 512 need 513
    // bytes here.
    std::vector<char> big(static_cast<std::size_t>(n) + 1);
    std::vsnprintf(big.data(), big.size(), format, copy);
    line.assign(big.data(), static_cast<std::size_t>(n));
  }
  va_end(copy);
  logLine(line);
}

void Console::logLine(const std::string& line) {
  std::shared_ptr<const LogHook> hook;
  {
    std::lock_guard<std::mutex> lock(hooks().mutex);
    hook = hooks().log;
  }
  if (hook) {
    (*hook)(line);
  } else {
    std::fprintf(stderr, "%s\n", line.c_str());
  }
}

void Console::messageBox(const std::string& text, const std::string& title) {
  std::shared_ptr<const MessageBoxHook> hook;
  {
    std::lock_guard<std::mutex> lock(hooks().mutex);
    hook = hooks().box;
  }
  if (hook) {
    (*hook)(text, title);
  } else {
    std::fprintf(stderr, "[%s] %s\n", title.c_str(), text.c_str());
  }
}

Console::LogHook Console::setLogHook(LogHook hook) {
  // An empty function is stored as null, which the senders take to mean stderr.
  auto next = hook ? std::make_shared<const LogHook>(std::move(hook)) : nullptr;
  std::lock_guard<std::mutex> lock(hooks().mutex);
  auto previous = std::move(hooks().log);
  hooks().log = std::move(next);
  // Returns a copy, since a sender may still be running the shared one.
  return previous ? *previous : LogHook();
}

Console::MessageBoxHook Console::setMessageBoxHook(MessageBoxHook hook) {
  auto next = hook ? std::make_shared<const MessageBoxHook>(std::move(hook)) : nullptr;
  std::lock_guard<std::mutex> lock(hooks().mutex);
  auto previous = std::move(hooks().box);
  hooks().box = std::move(next);
  return previous ? *previous : MessageBoxHook();
}

}  // namespace engine
