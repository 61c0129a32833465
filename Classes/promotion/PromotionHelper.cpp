/*
 * Takes an offer from the server's answer to the popup in two separate stages. checkPromotion()
 * asks for an offer, holds its values in the pending fields while the package downloads, and
 * stores them in the profile in downloadDone(). showPromotion() later works from the profile
 * alone, starts the offer's running time at its first showing and opens the popup once the product
 * list has answered.
 */
#include "Classes/promotion/PromotionHelper.h"

#include <cstdio>
#include <exception>
#include <memory>

#include "Classes/model/data/UserData.h"
#include "Classes/network/GameServerHelper.h"
#include "Classes/network/data/RefDictionary.h"
#include "Classes/promotion/PromotionPopupLayer.h"
#include "Classes/scenes/KVScene.h"
#include "Classes/store/IAPHelper.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Console.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"
#include "libs/GameUtils/include/Utils/FileDownloaderPool.h"

namespace {

// Returns a reference to the one slot, so getInstance() can fill it and destroyInstance() can
// empty it.
engine::RefPtr<PromotionHelper>& instance() {
  static engine::RefPtr<PromotionHelper> helper;
  return helper;
}

std::string writableDirectory() {
  std::string dir = engine::FileUtils::getInstance()->getWritablePath();
  // packageDirectory() adds its own slash, so a trailing one is dropped here to avoid a double
  // slash.
  if (!dir.empty() && dir.back() == '/') dir.pop_back();
  return dir;
}

// Never throws: "12" gives 12, while empty text, "abc" or a number too large for int gives 0.
int toInt(const std::string& text) {
  try {
    return text.empty() ? 0 : std::stoi(text);
  } catch (const std::exception&) {
    return 0;
  }
}

int now() { return static_cast<int>(engine::Clock::now()); }

}  // namespace

PromotionHelper* PromotionHelper::getInstance() {
  engine::RefPtr<PromotionHelper>& helper = instance();
  if (!helper) helper = engine::makeInitialised<PromotionHelper>();
  return helper.get();
}

void PromotionHelper::destroyInstance() {
  engine::RefPtr<PromotionHelper>& helper = instance();
  if (!helper) return;
  // The scheduled poll holds a plain pointer to the helper, so it is ended before the helper is
  // released.
  helper->stopPolling();
  helper->cancelPromotionCallback();
  helper = nullptr;
}

std::string PromotionHelper::packageDirectory(int version) {
  char path[512];
  // The version is padded to three digits: version 7 ends in "promo007", matching the archive name
  // "promo007.zip" made in checkPromotionCallback().
  std::snprintf(path, sizeof path, "%s%03d", (writableDirectory() + "/games/resources/promo").c_str(), version);
  return path;
}

void PromotionHelper::checkPromotion(engine::Ref* target, Callback callback) {
  target_ = target;
  callback_ = std::move(callback);
  UserData* user = UserData::getInstance();
  const int t = now();
  // While the offer runs or the standby time lasts, the profile stays as it is and the caller is
  // answered at once, without a request.
  if (t < user->getPromotionActiveEndTime() || t < user->getPromotionStandbyEndTime()) {
    callBack();
    return;
  }
  user->clearPromotion();
  GameServerHelper::getInstance()->getPromotion(this, [](engine::Ref* helper, engine::Ref* answer) {
    static_cast<PromotionHelper*>(helper)->checkPromotionCallback(answer);
  });
}

// Forgets the caller only. A running download goes on, and downloadDone() still stores the offer.
void PromotionHelper::cancelPromotionCallback() {
  target_ = nullptr;
  callback_ = nullptr;
}

void PromotionHelper::callBack() {
  // Once per check: the caller is forgotten before it is called.
  Callback callback = std::move(callback_);
  // The local reference keeps the target alive during the call. Because the members are emptied
  // beforehand, the callback may start a new check without having it wiped afterwards.
  engine::RefPtr<engine::Ref> target = std::move(target_);
  callback_ = nullptr;
  target_ = nullptr;
  if (callback) callback(target.get());
}

void PromotionHelper::checkPromotionCallback(engine::Ref* answer) {
  auto* offer = dynamic_cast<RefDictionary*>(answer);
  // A missing answer reads as empty text for every key, so the numbers become 0 and the result is
  // not "OK".
  const auto text = [offer](const char* key) { return offer ? offer->stringForKey(key) : std::string(); };
  const std::string url = text("downloadUrl");
  // These values wait in the pending fields until the package is there; a failed download
  // therefore leaves no offer in the profile.
  pendingDuration_ = toInt(text("validTime"));
  pendingProductId_ = text("vendorProductId");
  pendingVersion_ = toInt(text("version"));
  // The server sends a span and the profile needs a point in time: at time 1000 a span of 600
  // gives 1600.
  pendingStandbyEnd_ = now() + toInt(text("nextCheckTime"));
  if (text("result") != "OK") {
    callBack();
    return;
  }
  char fileName[32];
  std::snprintf(fileName, sizeof fileName, "promo%03d.zip", pendingVersion_);
  // A version unpacked earlier is used again without a download.
  if (engine::FileUtils::getInstance()->isDirectoryExist(packageDirectory(pendingVersion_))) {
    downloadDone();
    return;
  }
  downloadPromotionPackage(url, fileName);
}

void PromotionHelper::downloadPromotionPackage(const std::string& url, const std::string& fileName) {
  auto downloader = std::make_shared<GameUtils::FileDownloader>(kDownloaderName, url, writableDirectory(), fileName, -1);
  GameUtils::FileDownloaderPool::getDefaultPool()->start(downloader);
  pollTimer_ = 0.0f;
  // A second download during a running poll restarts the timer but does not schedule update()
  // twice.
  if (!polling_) {
    polling_ = true;
    engine::Director::getInstance().getScheduler()->scheduleUpdate(this, 0, [this](float dt) { update(dt); }, false);
  }
}

void PromotionHelper::update(float dt) {
  pollTimer_ += dt;
  // With frames of 0.25 s the first adds up to 0.25 and does nothing, the second reaches 0.5 and
  // polls. The timer then restarts from 0 and the surplus is not carried over.
  if (pollTimer_ > kPollSeconds) {
    checkDownloadProgress();
    pollTimer_ = 0.0f;
  }
}

void PromotionHelper::checkDownloadProgress() {
  try {
    GameUtils::FileDownloaderPool* pool = GameUtils::FileDownloaderPool::getDefaultPool();
    std::shared_ptr<GameUtils::FileDownloader> downloader = pool->getDownloader(kDownloaderName);
    // A downloader gone from the pool means success: the poll that saw it finish removed it, and
    // this later poll completes the offer.
    if (!downloader) {
      downloadDone();
      return;
    }
    if (downloader->hasFailed()) {
      // Nothing is stored, so the next check asks again; the caller (the loading scene)
      // is released rather than left waiting for a package that will not come.
      engine::Console::log("promotion package: %s", downloader->getErrorMessage().c_str());
      pool->removeDownloader(kDownloaderName);
      stopPolling();
      callBack();
      return;
    }
    // The factor holds back completion until the archive is unpacked: a full download counts as
    // 100 * 0.98 = 98 before that, below the 100 needed, and as 100 once the factor is 1.0.
    const double factor = downloader->getUnziped() && !downloader->deleteFile() ? 1.0 : 0.98;
    if (downloader->GetCurrentProgress() * factor >= 100.0) pool->removeDownloader(kDownloaderName);
  } catch (const std::exception& e) {
    engine::Console::log("promotion package: %s", e.what());
    stopPolling();
  }
}

void PromotionHelper::stopPolling() {
  if (!polling_) return;
  polling_ = false;
  engine::Director::getInstance().getScheduler()->unscheduleUpdate(this);
}

void PromotionHelper::downloadDone() {
  stopPolling();
  // Only the duration is stored, not an end time, so the offer does not start running until
  // showPromotion() first shows it.
  UserData* user = UserData::getInstance();
  user->setPromotionActiveDuration(pendingDuration_);
  user->setPromotionActiveProductId(pendingProductId_);
  user->setPromotionActiveVersion(pendingVersion_);
  user->setPromotionStandbyEndTime(pendingStandbyEnd_);
  callBack();
}

void PromotionHelper::showPromotion() {
  UserData* user = UserData::getInstance();
  user->setPromotionOpenInCoinShop(false);
  if (user->getPromotionPurchased()) return;
  const int t = now();
  // An end time of 0 marks an offer that has not started. It may start only before its standby
  // time is over: at time 1000 with a duration of 3600 it then ends at 4600. Later calls find that
  // end time and do not extend it.
  if (t >= user->getPromotionActiveEndTime()) {
    if (user->getPromotionActiveEndTime() != 0) return;  // it ran and is over
    if (t >= user->getPromotionStandbyEndTime()) return;
    user->setPromotionActiveEndTime(t + user->getPromotionActiveDuration());
  }
  IAPHelper::getInstance()->getProductList(
      this, [](engine::Ref* helper, engine::Ref*) { static_cast<PromotionHelper*>(helper)->displayPromotionPopup(); },
      false);
}

void PromotionHelper::displayPromotionPopup() {
  // The catalogue may answer again later (the store keeps its last listener): show only a
  // running, unbought offer.
  UserData* user = UserData::getInstance();
  if (user->getPromotionPurchased() || now() >= user->getPromotionActiveEndTime()) return;
  KVScene* scene = KVScene::getRunningKVScene();
  if (scene == nullptr) return;
  engine::RefPtr<PromotionPopupLayer> popup = PromotionPopupLayer::create();
  if (!popup) return;
  scene->addOverlay(popup.get());
  popup->show();
}
