#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"

namespace engine {

class ActionManager;
class KeyDispatcher;
class Renderer;
class Scene;
class Scheduler;
class TouchDispatcher;

// The main loop's state: the scene stack, the scheduler, the action manager, the touch
// and key dispatchers, the design size and the installed renderer.
//
// Time advances only through `tick(dt)`: it applies a pending scene change, runs the
// scheduler and then the action manager (both skipped while paused), then the frame
// hooks (which run even while paused: they deliver outside events such as HTTP
// answers), then draws the running scene through the renderer, if one is installed.
//
// `runWithScene` on an empty stack starts the scene at once. Every other change
// (replace, push, pop) takes effect at the start of the next tick, so a scene can
// replace itself from its own callbacks. The replaced or popped scene exits and is
// cleaned up (actions and timers dropped); a scene covered by a push exits without
// cleanup and enters again when uncovered.
// Process-wide, created on first use, never destroyed; main thread only.
class Director {
 public:
  using FrameHook = std::function<void(float)>;

  static Director& getInstance();

  Scene* getRunningScene() const;
  void runWithScene(const RefPtr<Scene>& scene);
  void replaceScene(const RefPtr<Scene>& scene);
  void pushScene(const RefPtr<Scene>& scene);
  void popScene();
  // Scenes on the stack once pending changes are applied.
  std::size_t getSceneCount() const { return stack_.size(); }
  bool hasPendingSceneChange() const { return !pending_.empty(); }

  void pause() { paused_ = true; }
  void resume() { paused_ = false; }
  bool isPaused() const { return paused_; }

  void tick(float dt);
  std::uint64_t getTotalFrames() const { return frames_; }
  // Sum of the ticks' dt (game time, not the wall clock).
  double getTotalTime() const { return totalTime_; }

  // Called every tick with dt; returns an id for removal. Safe to add or remove from
  // inside a hook (a new hook first runs on the next tick).
  int addFrameHook(FrameHook hook);
  void removeFrameHook(int id);

  const Size& getWinSize() const { return designSize_; }
  const Size& getVisibleSize() const { return designSize_; }
  Vec2 getVisibleOrigin() const { return {}; }
  void setDesignSize(const Size& size) { designSize_ = size; }

  Scheduler* getScheduler() const { return scheduler_.get(); }
  ActionManager* getActionManager() const { return actionManager_.get(); }
  TouchDispatcher* getTouchDispatcher() const { return touchDispatcher_.get(); }
  KeyDispatcher* getKeyDispatcher() const { return keyDispatcher_.get(); }

  void setRenderer(std::shared_ptr<Renderer> renderer) { renderer_ = std::move(renderer); }
  Renderer* getRenderer() const { return renderer_.get(); }

  // Drops every scene (exiting the running one), pending change and the renderer, and
  // installs a fresh scheduler, action manager and dispatchers; design size 480 x 320.
  // Frame hooks stay: they belong to process-wide services (the HTTP client) that live
  // across tests; a test that adds a hook removes it. Nodes made before the reset keep
  // the old scheduler and action manager, which no longer tick.
  void resetForTesting();

 private:
  enum class Change { Replace, Push, Pop };
  struct PendingChange {
    Change change;
    RefPtr<Scene> scene;
  };
  struct Hook {
    int id;
    FrameHook fn;
    bool dead = false;
  };

  Director();
  void applyPendingChanges();
  static void enter(Scene* scene);
  static void exit(Scene* scene, bool cleanup);

  std::vector<RefPtr<Scene>> stack_;
  std::vector<PendingChange> pending_;
  std::vector<std::shared_ptr<Hook>> hooks_;
  int nextHookId_ = 1;
  bool paused_ = false;
  std::uint64_t frames_ = 0;
  double totalTime_ = 0.0;
  Size designSize_{480.0f, 320.0f};
  RefPtr<Scheduler> scheduler_;
  RefPtr<ActionManager> actionManager_;
  RefPtr<TouchDispatcher> touchDispatcher_;
  RefPtr<KeyDispatcher> keyDispatcher_;
  std::shared_ptr<Renderer> renderer_;
};

}  // namespace engine
