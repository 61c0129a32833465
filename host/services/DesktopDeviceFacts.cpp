/*
 * Builds the facts a desktop host reports at sign-in. read() joins a device id kept on disk with
 * the version setting and the system's name and release; the id comes from the stored file when
 * that holds a well-formed UUID, else from a new random one.
 */
#include "host/services/DesktopDeviceFacts.h"

#include <Poco/UUIDGenerator.h>
#include <sys/utsname.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "engine/platform/FileUtils.h"
#include "engine/platform/ProductSettings.h"

namespace fs = std::filesystem;

namespace {

bool isUuid(const std::string& text) {
  if (text.size() != 36) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    if (dash ? c != '-' : !std::isxdigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

// A missing, empty or malformed file fails the read or the shape check, so a fresh id takes its
// place. The rename puts the finished file in place in one step.
std::string deviceId() {
  const fs::path dir = fs::path(engine::FileUtils::getInstance()->getWritablePath()) / "platform";
  const fs::path file = dir / "device-id";
  std::string stored;
  if (std::ifstream in(file); in >> stored && isUuid(stored)) return stored;
  const std::string made = Poco::UUIDGenerator::defaultGenerator().createRandom().toString();
  std::error_code ec;
  fs::create_directories(dir, ec);
  const fs::path temp = file.string() + ".tmp";
  {
    std::ofstream out(temp, std::ios::trunc);
    out << made;
    if (!out) return made;  // not kept: a new id next run, but this run signs in
  }
  fs::rename(temp, file, ec);
  return made;
}

}  // namespace

GameServerHelper::DeviceFacts DesktopDeviceFacts::read() {
  // The static makes the id once per process, so later calls agree even when it could not be
  // stored.
  static const std::string id = deviceId();
  utsname system{};
  const std::string release = ::uname(&system) == 0 ? std::string(system.sysname) + " " + system.release : "desktop";
  const std::string version = engine::ProductSettings::getInstance()->getString("appVersion", "1.0");
  return GameServerHelper::DeviceFacts{id, version.empty() ? "1.0" : version, release, "desktop"};
}
