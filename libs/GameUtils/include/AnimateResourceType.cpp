/*
 * Reads an animation's settings from a descriptor map and builds the engine animation they
 * describe. createWithDescriptor() fills the fields that the other methods work from.
 * getAnimation() looks in the shared animation cache under the picture's name and, when nothing
 * there fits, calls build(), which takes the frames from numbered pictures or from the cells of
 * one sheet. createFirstFrameSprite() goes through getFrameImg() instead and gives a still picture
 * without building an animation.
 */
#include "libs/GameUtils/include/AnimateResourceType.h"

#include "engine/platform/Console.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "libs/GameUtils/include/SafeFormat.h"

namespace GameUtils {

engine::RefPtr<AnimateResourceType> AnimateResourceType::createWithDescriptor(const engine::ValueMap* d,
                                                                              Source source, bool readZOrder) {
  engine::RefPtr<AnimateResourceType> r = create();
  r->readPictures(d);
  if (readZOrder) r->setZOrder(intOf(d, "zOrder"));
  // An Entry descriptor has its frame size read as whole numbers. Its isReverse and baseNumber are
  // not looked at, so those two fields keep the values create() gave them.
  if (source == Source::Entry) {
    r->frameWidth_ = static_cast<float>(intOf(d, "imgWidth"));
    r->frameHeight_ = static_cast<float>(intOf(d, "imgHeight"));
  } else {
    r->frameWidth_ = floatOf(d, "imgWidth");
    r->frameHeight_ = floatOf(d, "imgHeight");
    r->reverse_ = boolOf(d, "isReverse");
    r->baseNumber_ = intOf(d, "baseNumber");
  }
  r->setSize(engine::Size(r->frameWidth_, r->frameHeight_));
  r->animated_ = boolOf(d, "isAnimate");
  r->multiFile_ = boolOf(d, "isMultiFile");
  r->frameCount_ = intOf(d, "numberOfAnimation");
  // Zero (or nonsense) timing falls back to the defaults rather than a frozen animation.
  const float perUnit = floatOf(d, "delayPerUnit");
  r->delayPerUnit_ = perUnit > 0.0f ? perUnit : kDefaultDelayPerUnit;
  const float perAction = floatOf(d, "delayPerAction");
  r->delayPerAction_ = perAction > 0.0f ? perAction : kDefaultDelayPerAction;
  const int loops = intOf(d, "loops");
  // Zero and negative counts play once. A -1 would otherwise turn into a huge number in the casts
  // to unsigned.
  r->loops_ = loops > 0 ? loops : 1;
  r->restoreOriginalFrame_ = boolOf(d, "restoreOriginalFrame");
  r->memoryDependent_ = boolOf(d, "memoryDependent");
  return r;
}

engine::RefPtr<engine::Animate> AnimateResourceType::getAnimate() const {
  engine::RefPtr<engine::Animation> animation = getAnimation();
  return animation ? engine::Animate::create(animation) : nullptr;
}

bool AnimateResourceType::matches(const engine::Animation& a) const {
  if (a.getDelayPerUnit() != delayPerUnit_ || a.getLoops() != static_cast<unsigned>(loops_) ||
      a.getRestoreOriginalFrame() != restoreOriginalFrame_)
    return false;
  const int frames = static_cast<int>(a.getFrames().size());
  if (frames == 0) return false;
  // Five pictures there and back are 5 + 3 = 8 frames, or 2 * 5 - 2, as addFiles() adds them. Two
  // pictures have nothing between the ends and stay 2.
  if (multiFile_) return frames == (reverse_ && frameCount_ > 2 ? 2 * frameCount_ - 2 : frameCount_);
  // A sheet may hold fewer cells than asked for; the cells must have this frame size.
  const engine::Size& cell = a.getFrames().front().spriteFrame->getRect().size;
  return frames <= frameCount_ && cell.width == frameWidth_ && cell.height == frameHeight_;
}

engine::RefPtr<engine::Animation> AnimateResourceType::getAnimation() const {
  if (frameCount_ <= 1) return nullptr;
  const std::string picture = getImg();
  engine::AnimationCache* cache = engine::AnimationCache::getInstance();
  // Two descriptors may share a picture with other timing; reuse only a matching build.
  engine::RefPtr<engine::Animation> cached = cache->getAnimation(picture);
  if (cached && matches(*cached)) return cached;
  engine::RefPtr<engine::Animation> animation = build(picture);
  // A failed build is not stored, so the next call tries again.
  if (animation) cache->addAnimation(animation, picture);
  return animation;
}

std::string AnimateResourceType::getFrameImg(int index) const {
  if (!multiFile_) return getImg();
  // The index counts from 0 and the pictures from baseNumber_ + 1: with baseNumber_ 4, index 0 is
  // picture 5. A bad pattern gives an empty name, which createFirstFrameSprite() checks for.
  std::optional<std::string> name = SafeFormat::format(getRawImg(), SafeFormat::pack(index + baseNumber_ + 1), 1024);
  return name ? resolveExt(*name) : std::string();
}

engine::RefPtr<engine::Sprite> AnimateResourceType::createFirstFrameSprite() const {
  const std::string first = getFrameImg(0);
  engine::RefPtr<engine::Sprite> sprite = first.empty() ? nullptr : engine::Sprite::create(first);
  if (!sprite) return engine::Sprite::create();
  // Cuts a sheet down to its first cell. With a count of 1 the picture is the frame, and without a
  // positive size it is shown whole.
  if (!multiFile_ && frameCount_ != 1 && frameWidth_ > 0.0f && frameHeight_ > 0.0f && sprite->hasTexture())
    sprite->setTextureRect(engine::Rect(0.0f, 0.0f, frameWidth_, frameHeight_));
  return sprite;
}

engine::RefPtr<engine::Animation> AnimateResourceType::build(const std::string& picture) const {
  engine::RefPtr<engine::Animation> animation = engine::Animation::create();
  animation->setDelayPerUnit(delayPerUnit_);
  animation->setLoops(static_cast<unsigned>(loops_));
  animation->setRestoreOriginalFrame(restoreOriginalFrame_);
  // The pattern is formatted before "[EXT]" is resolved: the base resources path is a
  // directory name and may hold a "%" of its own.
  const bool ok = multiFile_ ? addFiles(*animation, getRawImg()) : addSheetCells(*animation, picture);
  // addFiles() succeeds even when all the pictures were missing, so the empty list is tested too.
  if (!ok || animation->getFrames().empty()) return nullptr;
  return animation;
}

bool AnimateResourceType::addFiles(engine::Animation& animation, const std::string& pattern) const {
  std::string why;
  int missing = 0;
  // False only for a pattern that cannot be formatted; a missing picture is counted and skipped.
  auto add = [&](int number) {
    std::optional<std::string> formatted = SafeFormat::format(pattern, SafeFormat::pack(number), 1024, &why);
    if (!formatted) return false;
    const std::string name = resolveExt(*formatted);
    // A frame of a loaded sheet wins over a file of the same name, as for sprites.
    engine::RefPtr<engine::SpriteFrame> frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (!(frame ? animation.addSpriteFrame(frame) : animation.addSpriteFrameWithFile(name))) ++missing;
    return true;
  };
  // With frameCount_ 5 and baseNumber_ 0 this adds pictures 1 to 5, and the way back adds 4, 3 and
  // 2. The way back can ignore what add() answers, since the same numbers were already formatted
  // here.
  for (int j = 0; j < frameCount_; ++j) {
    if (!add(j + baseNumber_ + 1)) {
      engine::Console::log("animation \"%s\": bad frame pattern: %s", pattern.c_str(), why.c_str());
      return false;
    }
  }
  // Back again without repeating the two ends.
  if (reverse_)
    for (int i = frameCount_ - 2; i >= 1; --i) add(i + baseNumber_ + 1);
  if (missing > 0) engine::Console::log("animation \"%s\": %d frame pictures missing", pattern.c_str(), missing);
  return true;
}

bool AnimateResourceType::addSheetCells(engine::Animation& animation, const std::string& picture) const {
  engine::RefPtr<engine::Texture2D> sheet = engine::TextureCache::getInstance()->addImage(picture);
  if (!sheet) {
    engine::Console::log("animation \"%s\": sprite sheet cannot be loaded", picture.c_str());
    return false;
  }
  // Written as a negated >= so that NaN is refused too; a size of 0 would divide by zero below.
  if (!(frameWidth_ >= 1.0f) || !(frameHeight_ >= 1.0f)) {
    engine::Console::log("animation \"%s\": frame size %gx%g is not usable", picture.c_str(),
                         static_cast<double>(frameWidth_), static_cast<double>(frameHeight_));
    return false;
  }
  // Only whole cells count: a sheet 500 pixels wide with 120-pixel frames has 4 columns, and the
  // last 20 pixels are unused.
  const int columns = static_cast<int>(static_cast<float>(sheet->getPixelsWide()) / frameWidth_);
  const int rows = static_cast<int>(static_cast<float>(sheet->getPixelsHigh()) / frameHeight_);
  int index = 0;
  // Cells are taken row by row from the top left: with 4 columns, index 5 is row 1, column 1.
  for (int row = 0; row < rows && index < frameCount_; ++row)
    for (int column = 0; column < columns && index < frameCount_; ++column, ++index)
      animation.addSpriteFrameWithTexture(
          sheet, engine::Rect(frameWidth_ * static_cast<float>(column), frameHeight_ * static_cast<float>(row),
                              frameWidth_, frameHeight_));
  if (index < frameCount_)
    engine::Console::log("animation \"%s\": sheet holds %d of %d frames", picture.c_str(), index, frameCount_);
  return true;
}

}  // namespace GameUtils
