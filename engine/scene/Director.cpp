/*
 * Drives the game one tick at a time: queued scene changes first, then timers and actions, then
 * frame hooks, then drawing. Scene requests made through replace, push or pop are only queued, so
 * the stack does not change under a scene that is in the middle of its own callback. The top of
 * the stack is the running scene; those below it have exited but keep their actions and timers.
 * Shared objects are copied into local references before callbacks run, since a callback may
 * replace them.
 */
#include "engine/scene/Director.h"

#include <algorithm>

#include "engine/actions/ActionManager.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/touch/KeyDispatcher.h"
#include "engine/touch/TouchDispatcher.h"

namespace engine {

Director& Director::getInstance() {
  // Never destroyed: nodes still alive at exit must find their managers.
  static Director* instance = new Director();
  return *instance;
}

Director::Director()
    : scheduler_(Scheduler::create()),
      actionManager_(ActionManager::create()),
      touchDispatcher_(TouchDispatcher::create()),
      keyDispatcher_(KeyDispatcher::create()) {}

Scene* Director::getRunningScene() const { return stack_.empty() ? nullptr : stack_.back().get(); }

void Director::enter(Scene* scene) {
  scene->onEnter();
  scene->onEnterTransitionDidFinish();
}

void Director::exit(Scene* scene, bool cleanup) {
  scene->onExitTransitionDidStart();
  scene->onExit();
  if (cleanup) scene->cleanup();
}

void Director::runWithScene(const RefPtr<Scene>& scene) {
  if (!scene) return;
  // With a change already queued, starting at once would let this scene overtake it, so it joins
  // the queue as a replacement.
  if (stack_.empty() && pending_.empty()) {
    stack_.push_back(scene);
    enter(scene.get());
    return;
  }
  replaceScene(scene);
}

void Director::replaceScene(const RefPtr<Scene>& scene) {
  if (scene) pending_.push_back({Change::Replace, scene});
}

void Director::pushScene(const RefPtr<Scene>& scene) {
  if (scene) pending_.push_back({Change::Push, scene});
}

void Director::popScene() { pending_.push_back({Change::Pop, nullptr}); }

void Director::applyPendingChanges() {
  // Handlers may queue further changes; those wait for the next tick.
  std::vector<PendingChange> changes;
  changes.swap(pending_);
  for (auto& c : changes) {
    // This reference keeps the old scene alive through its exit and until its slot on the stack
    // has been overwritten or popped.
    RefPtr<Scene> old = stack_.empty() ? nullptr : stack_.back();
    switch (c.change) {
      case Change::Replace:
        // Replacing the running scene with itself does nothing: it neither exits nor enters again.
        if (old == c.scene) break;
        if (old) {
          exit(old.get(), true);
          stack_.back() = c.scene;
        } else {
          stack_.push_back(c.scene);
        }
        enter(c.scene.get());
        break;
      case Change::Push:
        // A scene can be on the stack only once through a push; a second push of it is ignored.
        if (old == c.scene || std::find(stack_.begin(), stack_.end(), c.scene) != stack_.end()) break;
        if (old) exit(old.get(), false);
        stack_.push_back(c.scene);
        enter(c.scene.get());
        break;
      case Change::Pop:
        if (!old) break;
        exit(old.get(), true);
        stack_.pop_back();
        // Popping the last scene leaves the stack empty, and tick then draws nothing.
        if (!stack_.empty()) enter(stack_.back().get());
        break;
    }
  }
}

void Director::tick(float dt) {
  if (dt < 0.0f) dt = 0.0f;
  applyPendingChanges();
  if (!paused_) {
    // Kept alive for the tick even if a callback resets the director.
    RefPtr<Scheduler> scheduler = scheduler_;
    RefPtr<ActionManager> actions = actionManager_;
    scheduler->update(dt);
    actions->update(dt);
    totalTime_ += dt;
  }
  // Hooks may add or remove hooks while this runs, so the loop walks a copy. The dead flag is
  // shared with the copy, so a hook removed by an earlier one in the same tick is skipped.
  const auto hooks = hooks_;
  for (const auto& h : hooks)
    if (!h->dead) h->fn(dt);
  if (renderer_ && !stack_.empty()) {
    std::shared_ptr<Renderer> renderer = renderer_;
    RefPtr<Scene> scene = stack_.back();
    renderer->beginFrame(designSize_);
    scene->visit(*renderer, AffineTransform::identity());
    renderer->endFrame();
  }
  // Counts every tick, also paused ones, whereas totalTime_ grows only while not paused.
  ++frames_;
}

int Director::addFrameHook(FrameHook hook) {
  auto h = std::make_shared<Hook>();
  h->id = nextHookId_++;
  h->fn = std::move(hook);
  hooks_.push_back(h);
  return h->id;
}

void Director::removeFrameHook(int id) {
  for (auto it = hooks_.begin(); it != hooks_.end(); ++it) {
    if ((*it)->id == id) {
      (*it)->dead = true;
      hooks_.erase(it);
      return;
    }
  }
}

void Director::resetForTesting() {
  pending_.clear();
  if (!stack_.empty()) exit(stack_.back().get(), true);
  // Covered scenes exited when they were pushed over, so cleanup is all they still need.
  for (auto& s : stack_) s->cleanup();
  stack_.clear();
  renderer_.reset();
  paused_ = false;
  frames_ = 0;
  totalTime_ = 0.0;
  designSize_ = Size(480.0f, 320.0f);
  scheduler_ = Scheduler::create();
  actionManager_ = ActionManager::create();
  touchDispatcher_ = TouchDispatcher::create();
  keyDispatcher_ = KeyDispatcher::create();
}

}  // namespace engine
