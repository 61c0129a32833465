#pragma once

#include <string>

#include "engine/actions/Animate.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Animation.h"
#include "libs/GameUtils/include/ImgResourceType.h"

namespace GameUtils {

// A frame animation of a screen: the image descriptor plus how its frames are found and
// played. Multi-file animations name one file (or loaded sheet frame) per frame with the
// "img" printf pattern; sprite-sheet animations cut the "img" picture into cells of
// "imgWidth" x "imgHeight", left to right from the top row.
//
// getAnimate() builds the engine animation once per picture name and keeps it in the
// engine's animation cache. A value object made per look-up by GameResources and
// SimpleResoucesParser; main thread.
class AnimateResourceType : public ImgResourceType {
 public:
  static constexpr float kDefaultDelayPerUnit = 0.1f;
  static constexpr float kDefaultDelayPerAction = 1.0f;

  enum class Source {
    Named,      // a named descriptor: all keys, "imgWidth"/"imgHeight" as reals
    Entry,      // a dictionary given directly (a symbol entry): sizes as integers,
                // no "isReverse" or "baseNumber"
  };

  static engine::RefPtr<AnimateResourceType> create() {
    return engine::RefPtr<AnimateResourceType>::adopt(new AnimateResourceType());
  }
  // `readZOrder`: layout sections of content packages also give animations a z-order.
  static engine::RefPtr<AnimateResourceType> createWithDescriptor(const engine::ValueMap* descriptor,
                                                                  Source source = Source::Named,
                                                                  bool readZOrder = false);

  // The animate action, or null when there is no animation (one frame or fewer, a sheet
  // that cannot be loaded, a bad frame size or pattern, no frame found).
  engine::RefPtr<engine::Animate> getAnimate() const;
  // The animation itself (from the cache when it was built before); null as above.
  engine::RefPtr<engine::Animation> getAnimation() const;

  // The picture a still sprite of this descriptor shows: for a multi-file animation the
  // file of frame `index` ("img" formatted with index + base number + 1, "[EXT]" resolved;
  // empty when the pattern is refused), otherwise the picture itself.
  std::string getFrameImg(int index = 0) const;
  // A sprite resting on the first frame: the first frame file of a multi-file animation,
  // the first cell of a sprite sheet of more than one frame (cut with the frame size), an
  // empty sprite when the picture cannot be read. Name and position are the caller's.
  engine::RefPtr<engine::Sprite> createFirstFrameSprite() const;

  bool getIsAnimate() const { return animated_; }
  void setIsAnimate(bool on) { animated_ = on; }
  bool getIsMultiFile() const { return multiFile_; }
  void setIsMultiFile(bool on) { multiFile_ = on; }
  bool getIsReverse() const { return reverse_; }
  void setIsReverse(bool on) { reverse_ = on; }
  int getNumberOfAnimation() const { return frameCount_; }
  void setNumberOfAnimation(int n) { frameCount_ = n; }
  int getBaseNumber() const { return baseNumber_; }
  void setBaseNumber(int n) { baseNumber_ = n; }
  float getFrameWidth() const { return frameWidth_; }
  void setFrameWidth(float w) { frameWidth_ = w; }
  float getFrameHeight() const { return frameHeight_; }
  void setFrameHeight(float h) { frameHeight_ = h; }
  float getDelayPerUnit() const { return delayPerUnit_; }
  void setDelayPerUnit(float s) { delayPerUnit_ = s; }
  float getDelayPerAction() const { return delayPerAction_; }
  void setDelayPerAction(float s) { delayPerAction_ = s; }
  int getLoops() const { return loops_; }
  void setLoops(int n) { loops_ = n; }
  bool getRestoreOriginalFrame() const { return restoreOriginalFrame_; }
  void setRestoreOriginalFrame(bool on) { restoreOriginalFrame_ = on; }
  bool getMemoryDependent() const { return memoryDependent_; }
  void setMemoryDependent(bool on) { memoryDependent_ = on; }

 private:
  AnimateResourceType() = default;

  engine::RefPtr<engine::Animation> build(const std::string& picture) const;
  bool addFiles(engine::Animation& animation, const std::string& pattern) const;
  bool addSheetCells(engine::Animation& animation, const std::string& picture) const;
  // Whether a cached animation is what this descriptor would build.
  bool matches(const engine::Animation& animation) const;

  bool animated_ = false;
  bool multiFile_ = false;
  bool reverse_ = false;
  int frameCount_ = 0;
  int baseNumber_ = 0;
  float frameWidth_ = 0.0f;
  float frameHeight_ = 0.0f;
  float delayPerUnit_ = kDefaultDelayPerUnit;
  float delayPerAction_ = kDefaultDelayPerAction;
  int loops_ = 1;
  bool restoreOriginalFrame_ = false;
  bool memoryDependent_ = false;
};

}  // namespace GameUtils
