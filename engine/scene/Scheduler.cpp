/*
 * Keeps timed callbacks per target and fires them as update adds up tick time. A live timer is
 * held twice: by its target's state, used for key lookup and pausing, and by a run list, which
 * sets the firing order. Removal unlinks it from the state at once but only marks it dead in the
 * run list. Timers added during a tick wait in pending_. The outermost update merges and sweeps
 * before and after its loops, so list indices stay valid while callbacks run.
 */
#include "engine/scene/Scheduler.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr double kEpsilon = 1e-6;
}

Scheduler::~Scheduler() {
  // Timers and their target's state point at each other; break the cycles.
  for (auto& [target, state] : targets_) {
    state->update.reset();
    state->timers.clear();
  }
}

// The paused argument counts only when the target has no state yet; a target that already has
// callbacks keeps its current flag.
std::shared_ptr<Scheduler::TargetState> Scheduler::stateFor(const void* target, bool paused) {
  auto& slot = targets_[target];
  if (!slot) {
    slot = std::make_shared<TargetState>();
    slot->paused = paused;
  }
  return slot;
}

void Scheduler::kill(std::shared_ptr<Timer> t) {
  if (!t || t->dead) return;
  t->dead = true;
  ++deadCount_;
  if (t->state) {
    // Dropping the state's reference breaks its cycle with the timer, which can then be freed once
    // the run list lets go of it.
    if (t->state->update == t) t->state->update.reset();
    auto& v = t->state->timers;
    v.erase(std::remove(v.begin(), v.end(), t), v.end());
  }
  // Dead timers are skipped and swept at the next update, so tearing down a big scene
  // does not rescan the lists once per timer.
}

// Erasing the entry also drops the target's pause flag, so the next callback scheduled for it sets
// the flag afresh.
void Scheduler::forgetIfEmpty(const void* target) {
  auto it = targets_.find(target);
  if (it != targets_.end() && !it->second->update && it->second->timers.empty()) targets_.erase(it);
}

void Scheduler::insertUpdate(const std::shared_ptr<Timer>& t) {
  // upper_bound lands behind equal priorities, which keeps scheduling order among them: a new 0
  // goes into 0, 0, 5 at index 2.
  auto pos = std::upper_bound(updates_.begin(), updates_.end(), t,
                              [](const auto& a, const auto& b) { return a->priority < b->priority; });
  updates_.insert(pos, t);
}

void Scheduler::scheduleUpdate(const void* target, int priority, Callback fn, bool paused) {
  auto state = stateFor(target, paused);
  if (state->update) kill(state->update);
  auto t = std::make_shared<Timer>();
  t->target = target;
  t->fn = std::move(fn);
  t->state = state;
  t->isUpdate = true;
  t->priority = priority;
  t->seq = nextSeq_++;
  state->update = t;
  if (updating_) pending_.push_back(t);
  else insertUpdate(t);
}

void Scheduler::unscheduleUpdate(const void* target) {
  auto it = targets_.find(target);
  if (it == targets_.end() || !it->second->update) return;
  kill(it->second->update);
  forgetIfEmpty(target);
}

bool Scheduler::isUpdateScheduled(const void* target) const {
  auto it = targets_.find(target);
  return it != targets_.end() && it->second->update != nullptr;
}

void Scheduler::schedule(Callback fn, const void* target, float interval, unsigned repeat, float delay,
                         bool paused, const std::string& key) {
  auto state = stateFor(target, paused);
  for (const auto& old : state->timers) {
    if (old->key == key) {
      kill(old);
      // kill has just erased from the vector being walked, so the loop must end here; a key occurs
      // at most once per target.
      break;
    }
  }
  auto t = std::make_shared<Timer>();
  t->target = target;
  t->key = key;
  t->fn = std::move(fn);
  t->state = state;
  t->seq = nextSeq_++;
  t->interval = std::max(0.0f, interval);
  t->delay = std::max(0.0f, delay);
  t->delayPending = t->delay > 0.0;
  t->repeat = repeat;
  state->timers.push_back(t);
  if (updating_) pending_.push_back(t);
  else timers_.push_back(t);
}

void Scheduler::unschedule(const std::string& key, const void* target) {
  auto it = targets_.find(target);
  if (it == targets_.end()) return;
  auto state = it->second;
  for (const auto& t : state->timers) {
    if (t->key == key) {
      kill(std::shared_ptr<Timer>(t));
      break;
    }
  }
  forgetIfEmpty(target);
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
  auto it = targets_.find(target);
  if (it == targets_.end()) return false;
  for (const auto& t : it->second->timers)
    if (t->key == key) return true;
  return false;
}

void Scheduler::unscheduleAllForTarget(const void* target) {
  auto it = targets_.find(target);
  if (it == targets_.end()) return;
  auto state = it->second;
  targets_.erase(it);
  if (state->update) kill(std::shared_ptr<Timer>(state->update));
  auto timers = state->timers;
  for (const auto& t : timers) kill(t);
}

void Scheduler::unscheduleAll() {
  // Targets are collected first because unscheduleAllForTarget erases from targets_, which would
  // invalidate the iterator of a direct loop.
  std::vector<const void*> all;
  all.reserve(targets_.size());
  for (const auto& [target, state] : targets_) all.push_back(target);
  for (const void* t : all) unscheduleAllForTarget(t);
}

void Scheduler::pauseTarget(const void* target) {
  auto it = targets_.find(target);
  if (it != targets_.end()) it->second->paused = true;
}

void Scheduler::resumeTarget(const void* target) {
  auto it = targets_.find(target);
  if (it != targets_.end()) it->second->paused = false;
}

bool Scheduler::isTargetPaused(const void* target) const {
  auto it = targets_.find(target);
  return it != targets_.end() && it->second->paused;
}

std::size_t Scheduler::callbackCount() const {
  std::size_t n = 0;
  for (const auto& [target, state] : targets_) n += (state->update ? 1 : 0) + state->timers.size();
  return n;
}

void Scheduler::fire(const std::shared_ptr<Timer>& timer) {
  Timer& t = *timer;
  const float arg = static_cast<float>(t.sinceLastCall);
  t.sinceLastCall = 0.0;
  ++t.calls;
  // calls already includes this one: repeat 0 retires the timer on its first call, repeat 2 on its
  // third.
  if (t.repeat != kRepeatForever && t.calls > t.repeat) {
    // Done: retire it before the call so the callback may schedule the same key again.
    kill(timer);
    forgetIfEmpty(t.target);
  }
  // The caller's shared_ptr keeps the timer and its fn alive here even when it has just been
  // retired.
  t.fn(arg);
}

void Scheduler::advance(const std::shared_ptr<Timer>& timer, double dt) {
  Timer& t = *timer;
  t.sinceLastCall += dt;
  t.phase += dt;
  if (t.delayPending) {
    if (t.phase + kEpsilon < t.delay) return;
    // Phase now counts from the end of the delay. With delay 0.3, interval 0.25 and a first tick
    // of 1.0, phase becomes 0.7; the step below takes off two intervals, leaving 0.2, and the
    // callback runs once with 1.0.
    t.phase = std::max(0.0, t.phase - t.delay);
    t.delayPending = false;
  } else if (t.interval > 0.0) {
    if (t.phase + kEpsilon < t.interval) return;
    t.phase -= t.interval;
  } else {
    t.phase = 0.0;
  }
  // Grid points this tick skipped over merge into this one call.
  if (t.interval > 0.0 && t.phase + kEpsilon >= t.interval) {
    const double k = std::floor((t.phase + kEpsilon) / t.interval);
    t.phase = std::max(0.0, t.phase - k * t.interval);
  }
  if (t.interval <= 0.0) t.phase = 0.0;
  fire(timer);
}

void Scheduler::update(float dt) {
  if (!updating_) mergePendingAndSweep();
  // A nested call from a callback must leave merging and sweeping to the outermost update, whose
  // loops still index these vectors.
  const bool wasUpdating = updating_;
  updating_ = true;
  // A negative dt counts as zero; per-frame updates and zero-interval timers without a pending
  // delay still fire then.
  const double step = std::max(0.0f, dt);
  // Index loops: the vectors only grow through pending_ and shrink in the sweep, so
  // callbacks can (un)schedule freely.
  for (std::size_t i = 0; i < updates_.size(); ++i) {
    std::shared_ptr<Timer> t = updates_[i];
    if (t->dead || t->state->paused) continue;
    t->fn(static_cast<float>(step));
  }
  for (std::size_t i = 0; i < timers_.size(); ++i) {
    std::shared_ptr<Timer> t = timers_[i];
    // A paused timer gathers no time, so it resumes with the wait it had left.
    if (t->dead || t->state->paused) continue;
    advance(t, step);
  }
  updating_ = wasUpdating;
  if (!updating_) mergePendingAndSweep();
}

void Scheduler::mergePendingAndSweep() {
  if (deadCount_ > 0) {
    auto isDead = [](const std::shared_ptr<Timer>& t) { return t->dead; };
    updates_.erase(std::remove_if(updates_.begin(), updates_.end(), isDead), updates_.end());
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), isDead), timers_.end());
    pending_.erase(std::remove_if(pending_.begin(), pending_.end(), isDead), pending_.end());
    deadCount_ = 0;
  }
  // Dead entries are gone by now, so a timer added and removed within one tick never reaches the
  // run lists.
  for (auto& t : pending_) {
    if (t->isUpdate) insertUpdate(t);
    else timers_.push_back(t);
  }
  pending_.clear();
}

}  // namespace engine
