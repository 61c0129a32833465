#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/render/SpriteFrame.h"

namespace engine {

// The data of a frame animation: the frames in order, each lasting a number of delay
// units, the seconds per unit, how often it plays and whether the sprite gets its first
// picture back at the end. The animate action plays it on a sprite.
//
// Built by the game (theme resources) and kept in the animation cache; main thread.
class Animation : public Ref {
 public:
  struct Frame {
    RefPtr<SpriteFrame> spriteFrame;
    float delayUnits = 1.0f;
  };

  static RefPtr<Animation> create() { return RefPtr<Animation>::adopt(new Animation()); }
  static RefPtr<Animation> create(const std::vector<RefPtr<SpriteFrame>>& frames, float delayPerUnit,
                                  unsigned loops = 1);

  // Each adds one frame of one unit; false (nothing added) when the picture is missing.
  bool addSpriteFrame(RefPtr<SpriteFrame> frame);
  bool addSpriteFrameWithFile(const std::string& fileName);
  bool addSpriteFrameWithTexture(RefPtr<Texture2D> texture, const Rect& rect);

  const std::vector<Frame>& getFrames() const { return frames_; }
  void setDelayPerUnit(float seconds) { delayPerUnit_ = seconds; }
  float getDelayPerUnit() const { return delayPerUnit_; }
  void setLoops(unsigned loops) { loops_ = loops; }
  unsigned getLoops() const { return loops_; }
  void setRestoreOriginalFrame(bool restore) { restoreOriginalFrame_ = restore; }
  bool getRestoreOriginalFrame() const { return restoreOriginalFrame_; }
  float getTotalDelayUnits() const;
  // One run through the frames, in seconds.
  float getDuration() const { return getTotalDelayUnits() * delayPerUnit_; }

 private:
  Animation() = default;

  std::vector<Frame> frames_;
  float delayPerUnit_ = 0.0f;
  unsigned loops_ = 1;
  bool restoreOriginalFrame_ = false;
};

}  // namespace engine
