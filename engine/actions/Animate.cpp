/*
 * Maps progress to a frame through a table of cumulative frame ends built once in the constructor.
 * Each start forgets the last frame shown and, if asked, saves the original, which stop puts back.
 */
#include "engine/actions/Animate.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

RefPtr<Animate> Animate::create(RefPtr<Animation> animation) {
  if (!animation) return nullptr;
  const unsigned loops = std::max(1u, animation->getLoops());
  const float duration = animation->getDuration() * static_cast<float>(loops);
  return RefPtr<Animate>::adopt(new Animate(std::move(animation), duration));
}

Animate::Animate(RefPtr<Animation> animation, float duration)
    : ActionInterval(duration), animation_(std::move(animation)) {
  loops_ = std::max(1u, animation_->getLoops());
  double at = 0.0;
  // Delays of 1, 2 and 1 units give ends 1, 3, 4 and 4 units per loop.
  for (const auto& f : animation_->getFrames()) {
    at += std::max(0.0f, f.delayUnits);
    ends_.push_back(at);
  }
  unitsPerLoop_ = at;
}

void Animate::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // Matches no real key, so the first update hands over its frame.
  shown_ = -1;
  original_ = animation_->getRestoreOriginalFrame() ? target->getDisplayFrame() : nullptr;
}

void Animate::stop() {
  if (target_ && original_) target_->setDisplayFrame(original_.get());
  original_.reset();
  ActionInterval::stop();
}

void Animate::update(float t) {
  const auto& frames = animation_->getFrames();
  if (!target_ || frames.empty()) return;
  const long long count = static_cast<long long>(frames.size());
  long long loop = 0;
  long long index = count - 1;
  if (t < 1.0f && unitsPerLoop_ > 0.0) {
    // With ends 1, 3, 4 and two loops, t = 0.75 gives pos 1.5, loop 1 and 2 units, which falls in
    // frame 1.
    const double pos = static_cast<double>(t) * loops_;
    loop = std::min<long long>(static_cast<long long>(std::floor(pos)), loops_ - 1);
    const double units = (pos - static_cast<double>(loop)) * unitsPerLoop_;
    // First frame whose end lies beyond the position.
    index = std::upper_bound(ends_.begin(), ends_.end(), units) - ends_.begin();
    index = std::min(index, count - 1);
  } else {
    loop = loops_ - 1;
  }
  // Counts the loop too, so a single-frame animation is handed over again on each loop.
  const long long key = loop * count + index;
  if (key == shown_) return;
  shown_ = key;
  target_->setDisplayFrame(frames[static_cast<std::size_t>(index)].spriteFrame.get());
}

}  // namespace engine
