// Game-server answers are whatever came back over the network: every answer, for every
// request tag, must go through GameServerHelper::callback and its answer handler without a
// fault, with or without a caller waiting, and leave the profile's balance a finite number.
//
// Input: the first byte picks the request tag (and whether a caller waits), the rest is the
// answer body.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "Classes/model/data/UserData.h"
#include "Classes/model/data/UserDataQueue.h"
#include "Classes/network/GameServerCallback.h"
#include "Classes/network/GameServerHelper.h"
#include "engine/base/Ref.h"
#include "engine/network/HttpRequest.h"
#include "engine/network/HttpResponse.h"
#include "engine/platform/Console.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/ProductSettings.h"
#include "engine/platform/UserDefault.h"

namespace {

const char* const kTags[] = {"USER__SIGNUP",      "USER__LOGIN",     "GIFT__SEND",     "GIFT__GET",
                             "GIFT__ACCEPT",      "USER__FACEBOOK_CONNECT", "ITEM__PRODUCT_LIST",
                             "ITEM__PRODUCT_BUY", "ITEM__GET",       "PROFILE__UPDATE", "ROOM__UPDATE",
                             "GIFT__CHECK_ALLOW_SEND", "XSE",        "ITEM__GET_TIME_LIMIT_OFFERS"};
constexpr std::size_t kTagCount = sizeof kTags / sizeof kTags[0];

// The caller of a request: counts the answers handed to it.
class Caller : public engine::Ref {
 public:
  void onAnswer(engine::Ref*) { ++calls; }
  int calls = 0;
};

// A private writable folder (profile store, queue.db) with the shipped content, removed at
// exit; its path is never destroyed, so the exit handler can still read it.
void setUpOnce() {
  static const bool done = [] {
    engine::Console::setLogHook([](const std::string&) {});
    std::string pattern = (std::filesystem::temp_directory_path() / "lumora-answers-fuzz-XXXXXX").string();
    static const std::string* folder = new std::string(::mkdtemp(pattern.data()));
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(*folder, ignored);
    });
    engine::FileUtils::getInstance()->setWritablePath(*folder + "/");
    engine::FileUtils::getInstance()->setSearchPaths({std::string(LUMORA_SOURCE_DIR) + "/content/"});
    engine::UserDefault::getInstance()->setFilePath(*folder + "/keyvalue.plist");
    engine::ProductSettings::getInstance()->reloadForTesting("");
    GameServerHelper::setDeviceFactsSource([] { return GameServerHelper::DeviceFacts{"fuzz-device", "1.0", "14", "Fuzz"}; });
    GameServerHelper::setLoginCheck([] { return true; });
    UserData::setSyncChecks([] { return true; }, {});
    return true;
  }();
  (void)done;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  setUpOnce();
  UserData* profile = UserData::getInstance();
  profile->setUserId(42);
  profile->setTotalCoin(10.0);
  profile->setExp(1.0);

  const char* tag = kTags[data[0] % kTagCount];
  const bool waiting = (data[0] / kTagCount) % 2 == 0;
  auto request = engine::HttpRequest::create();
  request->setTag(tag);
  auto caller = engine::RefPtr<Caller>::adopt(new Caller());
  if (waiting) {
    request->setUserData(GameServerCallback::create(caller.get(), GameServerCallback::member(&Caller::onAnswer)));
  }
  const std::string body(reinterpret_cast<const char*>(data + 1), size - 1);
  const auto response = engine::HttpResponse::createAnswered(request, 200, body);
  GameServerHelper::getInstance()->callback(nullptr, response.get());

  if (!std::isfinite(profile->getTotalCoin())) {
    std::fprintf(stderr, "answer to %s left the balance at %f\n", tag, profile->getTotalCoin());
    std::abort();
  }
  if (!waiting && caller->calls != 0) {
    std::fprintf(stderr, "answer to %s reached a caller nobody registered\n", tag);
    std::abort();
  }
  return 0;
}
