#pragma once

#include <cstddef>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/nodes/LayerColor.h"
#include "engine/scene/Layer.h"

namespace engine {
class Ref;
class Touch;
}  // namespace engine

// A full-screen overlay (loading indicator, alert, system popups and the other full-screen
// popups) and the process-wide overlay queue that lets only one of them be visible at a time.
//
// The queue holds the overlays that have been shown and not yet hidden, in order; its first
// element is the only visible one, the others wait until the ones before them are hidden.
// The queue keeps a reference to each queued overlay, so an overlay that its scene drops
// while it waits never leaves a dangling entry.
//
// A visible overlay claims every touch it is offered; it registers just above the engine's
// lowest priority, so nothing under it can be touched. Its own buttons must sit one value
// lower (`kMenuTouchPriority`) to be reachable.
//
// Overlays are created by scenes and popups and owned by the scene they are added to
// (`KVScene::addOverlay`). Main thread only; the queue is not guarded.
class OverlayLayer : public engine::Layer {
 public:
  static constexpr int kTouchPriority = -2147483646;
  // Where the menus and lists inside an overlay register, so they see touches first.
  static constexpr int kMenuTouchPriority = -2147483647;

  static engine::RefPtr<OverlayLayer> create();
  bool init() override;

  // Queues the overlay (once) and makes it visible when it is the first of the queue.
  virtual void show();
  // Takes the overlay out of the queue (first occurrence), removes it from its parent
  // (`remove`) or only hides it, then shows whatever is now first.
  virtual void hide(bool remove);

  bool onTouchBegan(engine::Touch* touch) override;

  // Number of overlays in the queue.
  static int getPopupCount();
  // Empties the queue (the overlays keep their visibility).
  static void cleanStack();
  // True when `object` is an overlay waiting or shown in the queue.
  static bool isDuplicatePopup(const engine::Ref* object);
  // The first (visible) overlay of the queue, or null.
  static OverlayLayer* getFrontPopup();
  // Drops from the queue every overlay whose scene is `scene` (that scene is going away),
  // then shows the new first element if it is not visible yet.
  static void removeOverlaysOfScene(const engine::Node* scene);

  engine::LayerColor* getDimLayer() const { return dim_.get(); }

  // Plays the layout's sound resource `name` ("soundEffectPopup", ...); nothing when the
  // resource names no file.
  static void playSoundEffect(const std::string& name);

 protected:
  OverlayLayer() = default;
  ~OverlayLayer() override = default;
  template <typename T, typename... Args>
  friend engine::RefPtr<T> engine::makeInitialised(Args&&...);

 private:
  engine::RefPtr<engine::LayerColor> dim_;
};
