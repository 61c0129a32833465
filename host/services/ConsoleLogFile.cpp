/*
 * Writes each engine log line to a file, through a hook that open installs once the file is ready.
 * The hook uses this object's members, so the destructor removes it before they go.
 */
#include "host/services/ConsoleLogFile.h"

#include <filesystem>
#include <system_error>

#include "engine/platform/Console.h"
#include "engine/platform/FileUtils.h"

ConsoleLogFile::~ConsoleLogFile() {
  if (out_.is_open()) engine::Console::setLogHook({});
}

bool ConsoleLogFile::open(const std::string& dataDir, const std::string& name) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path dir = dataDir.empty() ? fs::path(engine::FileUtils::getInstance()->getWritablePath())
                                       : fs::absolute(dataDir, ec);
  // The error code is not looked at; a folder that could not be made shows up as a failed open
  // below.
  fs::create_directories(dir / "logs", ec);
  const fs::path path = (dir / "logs" / name).lexically_normal();
  out_.open(path, std::ios::out | std::ios::trunc);
  if (!out_) return false;
  path_ = path.string();
  engine::Console::setLogHook([this](const std::string& line) {
    std::lock_guard<std::mutex> lock(mutex_);
    out_ << line << '\n';
    out_.flush();
  });
  return true;
}
