/*
 * Builds the frame list of an animation. The list factory and the file and texture variants all go
 * through addSpriteFrame(), so its null check covers each way a frame gets in.
 */
#include "engine/render/Animation.h"

namespace engine {

RefPtr<Animation> Animation::create(const std::vector<RefPtr<SpriteFrame>>& frames, float delayPerUnit,
                                    unsigned loops) {
  RefPtr<Animation> animation = create();
  // The result is ignored, so null entries are dropped and the animation can hold fewer frames
  // than the list.
  for (const auto& frame : frames) animation->addSpriteFrame(frame);
  animation->delayPerUnit_ = delayPerUnit;
  animation->loops_ = loops;
  return animation;
}

bool Animation::addSpriteFrame(RefPtr<SpriteFrame> frame) {
  if (!frame) return false;
  frames_.push_back({std::move(frame), 1.0f});
  return true;
}

bool Animation::addSpriteFrameWithFile(const std::string& fileName) { return addSpriteFrame(SpriteFrame::create(fileName)); }

bool Animation::addSpriteFrameWithTexture(RefPtr<Texture2D> texture, const Rect& rect) {
  return addSpriteFrame(SpriteFrame::createWithTexture(std::move(texture), rect));
}

float Animation::getTotalDelayUnits() const {
  float total = 0.0f;
  // Three added frames give 3.0 units; at 0.1 seconds per unit getDuration() returns 0.3.
  for (const Frame& f : frames_) total += f.delayUnits;
  return total;
}

}  // namespace engine
