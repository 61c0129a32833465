/*
 * Answers the connectivity questions through state(), which calls the installed source if there is
 * one and otherwise asks the Java half afresh each time.
 */
#include "Classes/platform/InternetUtils.h"

#include <cstdlib>
#include <string>

#include "Classes/platform/AndroidUtils.h"
#include "engine/platform/ProductSettings.h"

namespace {

InternetUtils::Source& source() {
  // Built on first use, so setSource() works even from another file's static initialiser.
  static InternetUtils::Source installed;
  return installed;
}

}  // namespace

InternetUtils::State InternetUtils::desktopState() {
  // The environment wins over the settings file, as for the Java half.
  const char* env = std::getenv("LUMORA_NETWORK");
  // An empty variable counts as unset and falls through to the product setting.
  const std::string mode =
      env != nullptr && *env != '\0' ? std::string(env) : engine::ProductSettings::getInstance()->getString("desktopNetwork");
  if (mode == "offline") return {false, false};
  if (mode == "mobile") return {true, false};
  return {true, true};
}

InternetUtils::State InternetUtils::state() {
  if (source()) return source()();
  State s;
  s.internet = AndroidUtils::isInternetConnected();
  // Wi-Fi is asked for only when online, which saves a Java call and keeps wifi false without
  // internet.
  s.wifi = s.internet && AndroidUtils::isWifiConnected();
  return s;
}

bool InternetUtils::hasInternet() { return state().internet; }

bool InternetUtils::hasWifi() {
  // One reading serves both tests; an installed source may report wifi without internet, so both
  // are checked.
  const State s = state();
  return s.internet && s.wifi;
}

void InternetUtils::setSource(Source source_) { source() = std::move(source_); }
