#pragma once

#include "engine/base/RefPtr.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/scene/Layer.h"

// The loading screen's picture and progress bar: the background, the bar's frame and the
// bar, which fills from the left. Created by the loading scene; main thread.
class LoadingLayer : public engine::Layer {
 public:
  static engine::RefPtr<LoadingLayer> create();
  bool init() override;

  void setPercentage(float percentage) { bar_->setPercentage(percentage); }
  float getPercentage() const { return bar_->getPercentage(); }
  engine::ProgressTimer* getBar() const { return bar_.get(); }

 protected:
  LoadingLayer() = default;
  template <typename T, typename... Args>
  friend engine::RefPtr<T> engine::makeInitialised(Args&&...);

 private:
  engine::RefPtr<engine::ProgressTimer> bar_;
};
