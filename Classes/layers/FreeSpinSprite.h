#pragma once

#include "engine/base/RefPtr.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"

// The free-spin badge on the header: a picture with the number of free spins left, shown
// while free spins run. Created by GameScene at room entry; main thread.
class FreeSpinSprite : public engine::Sprite {
 public:
  static engine::RefPtr<FreeSpinSprite> create();
  bool init() override;

  void setCount(int count);
  int getCount() const { return count_; }
  engine::Label* getLabel() const { return label_.get(); }

 private:
  int count_ = 0;
  engine::RefPtr<engine::Label> label_;
};
