/*
 * Keeps one process-wide queue of overlays and shows the one at its front. show appends an overlay
 * but makes it visible only at the front; hide takes it out and calls show on the new front, so
 * the turn passes down the line. An overlay taken off the screen without hide or
 * removeOverlaysOfScene stays queued and holds back those behind it until cleanStack.
 */
#include "Classes/layers/OverlayLayer.h"

#include <algorithm>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/scene/Director.h"
#include "libs/GameUtils/include/GameConfigs.h"
#include "libs/GameUtils/include/GameResources.h"

namespace {

// Built at the first call, so it does not depend on the order in which globals are constructed.
std::vector<engine::RefPtr<OverlayLayer>>& queue() {
  static std::vector<engine::RefPtr<OverlayLayer>> overlays;
  return overlays;
}

bool inQueue(const OverlayLayer* overlay) {
  const auto& q = queue();
  return std::any_of(q.begin(), q.end(), [overlay](const auto& o) { return o.get() == overlay; });
}

}  // namespace

engine::RefPtr<OverlayLayer> OverlayLayer::create() { return engine::makeInitialised<OverlayLayer>(); }

bool OverlayLayer::init() {
  if (!engine::Layer::init()) return false;
  setVisible(false);
  setTouchPriority(kTouchPriority);
  setSwallowsTouches(true);
  setTouchEnabled(true);

  // The scene moves 480 x 320 content into the middle of the design area; the dimming
  // undoes that shift so it covers the whole window.
  auto config = GameUtils::GameConfigs::getInstance();
  // With a design width of 568 the shift is (568 - 480) / 2 = 44, so the dimming starts at x =
  // -44.
  const int dx = (config->getDesignedWidth() - 480) / 2;
  const int dy = (config->getDesignedHeight() - 320) / 2;
  const engine::Size win = engine::Director::getInstance().getWinSize();
  dim_ = engine::LayerColor::create(engine::Color4B(0, 0, 0, 200), win.width, win.height);
  if (!dim_) return false;
  dim_->setPosition(static_cast<float>(-dx), static_cast<float>(-dy));
  addChild(dim_);
  return true;
}

void OverlayLayer::show() {
  auto& q = queue();
  // hide calls show again on an overlay that is already queued; without this test it would be
  // entered twice and come back after being hidden.
  if (q.empty() || (q.front().get() != this && !inQueue(this))) q.emplace_back(this);
  if (q.front().get() != this) return;  // another overlay is showing: wait for it
  setVisible(true);
  playSoundEffect("soundEffectPopup");
}

void OverlayLayer::hide(bool remove) {
  engine::RefPtr<OverlayLayer> keep(this);  // the queue may hold the last reference
  auto& q = queue();
  auto it = std::find_if(q.begin(), q.end(), [this](const auto& o) { return o.get() == this; });
  if (it != q.end()) q.erase(it);
  if (remove) {
    removeFromParent(true);
  } else {
    setVisible(false);
  }
  // The next overlay is already at the front, so its show adds no entry and only makes it visible
  // and plays the sound.
  if (!q.empty()) {
    engine::RefPtr<OverlayLayer> next = q.front();
    next->show();
  }
}

bool OverlayLayer::onTouchBegan(engine::Touch* touch) {
  (void)touch;
  // A hidden overlay waiting in the queue lets touches pass to the one on show.
  return isVisible();
}

int OverlayLayer::getPopupCount() { return static_cast<int>(queue().size()); }

// Drops the queue's references and shows nothing new; an overlay held only by the queue is
// destroyed here.
void OverlayLayer::cleanStack() { queue().clear(); }

bool OverlayLayer::isDuplicatePopup(const engine::Ref* object) {
  const auto& q = queue();
  return std::any_of(q.begin(), q.end(), [object](const auto& o) { return o.get() == object; });
}

OverlayLayer* OverlayLayer::getFrontPopup() { return queue().empty() ? nullptr : queue().front().get(); }

void OverlayLayer::removeOverlaysOfScene(const engine::Node* scene) {
  auto& q = queue();
  // Kept only to compare addresses below; it is not dereferenced, since the erase may release that
  // overlay.
  const OverlayLayer* front = q.empty() ? nullptr : q.front().get();
  q.erase(std::remove_if(q.begin(), q.end(),
                         [scene](const auto& o) {
                           // The scene is found as the topmost ancestor. An overlay without a
                           // parent is its own root, so it stays queued unless it is the node
                           // passed in.
                           const engine::Node* root = o.get();
                           while (root->getParent() != nullptr) root = root->getParent();
                           if (root != scene) return false;
                           // A process-wide popup lives on; it must not come back visible
                           // next to another scene's overlay.
                           o->setVisible(false);
                           return true;
                         }),
          q.end());
  // If the front overlay survived, it is left alone, so its popup sound does not play a second
  // time.
  if (!q.empty() && q.front().get() != front && !q.front()->isVisible()) {
    engine::RefPtr<OverlayLayer> next = q.front();
    next->show();
  }
}

void OverlayLayer::playSoundEffect(const std::string& name) {
  auto sound = GameUtils::GameResources::getInstance()->getSoundEffectResource(name);
  if (!sound) return;
  const std::string file = sound->getSoundEffect();
  if (!file.empty()) engine::AudioEngine::getInstance()->playEffect(file, sound->getRepeat());
}
