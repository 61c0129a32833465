#pragma once

#include <functional>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

// The time-limited offer: asks the game server for the current one, downloads its artwork
// package, keeps its timing in the profile and shows PromotionPopupLayer while it runs.
// A new offer is asked for only when both the offer's end and the server's standby time lie
// in the past. Process-wide, created on first use; main thread (the package download runs on
// its downloader thread and is watched by a poll every 0.3 s).
class PromotionHelper : public engine::Node {
 public:
  using Callback = std::function<void(engine::Ref* target)>;
  static constexpr const char* kDownloaderName = "promotion-package-downloader";
  static constexpr float kPollSeconds = 0.3f;

  static PromotionHelper* getInstance();
  // Drops the instance with its waiting caller and poll (tests).
  static void destroyInstance();
  // The folder of the unpacked package of `version`.
  static std::string packageDirectory(int version);

  // Refreshes the offer when needed, then calls `callback(target)` once.
  void checkPromotion(engine::Ref* target, Callback callback);
  void cancelPromotionCallback();
  // The game server's answer: a dictionary of strings.
  void checkPromotionCallback(engine::Ref* answer);
  void downloadPromotionPackage(const std::string& url, const std::string& fileName);
  void update(float dt) override;
  void checkDownloadProgress();
  void downloadDone();

  // Shows the offer popup when an offer runs (starting an announced one).
  void showPromotion();
  void displayPromotionPopup();

  bool isWaiting() const { return static_cast<bool>(callback_); }
  bool isPolling() const { return polling_; }

 private:
  void callBack();
  void stopPolling();

  engine::RefPtr<engine::Ref> target_;
  Callback callback_;
  int pendingDuration_ = 0;
  std::string pendingProductId_;
  int pendingVersion_ = 0;
  int pendingStandbyEnd_ = 0;
  float pollTimer_ = 0.0f;
  bool polling_ = false;
};
