#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "QMApp/XSEngine/XSECampaign.h"

// Carries a campaign list from the cross-sell engine's worker thread to the main thread.
// The screen that listens to the engine (the lobby's offer, the more-games popup) owns one:
// its listener calls deliver() on the worker thread, and the receiver given at construction
// runs later on the main thread through the main-thread task dispatcher, unless cancel() has
// been called by then (the screen's destructor does, on the main thread), so a screen that is
// gone is never touched.
class CampaignHandoff {
 public:
  using Receiver = std::function<void(const std::vector<QMFramework::XSECampaign>&)>;

  explicit CampaignHandoff(Receiver receiver);
  ~CampaignHandoff();
  CampaignHandoff(const CampaignHandoff&) = delete;
  CampaignHandoff& operator=(const CampaignHandoff&) = delete;

  // Any thread.
  void deliver(std::vector<QMFramework::XSECampaign> campaigns);
  // Main thread: no receiver call after this returns.
  void cancel();

 private:
  struct Shared;
  std::shared_ptr<Shared> shared_;
};
