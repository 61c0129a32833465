#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

namespace engine {

// Runs per-frame updates and timed callbacks; time advances only through `update(dt)`,
// which the director calls once per tick.
//
// Callbacks are keyed by (target, key); the target is any address (usually a node) and
// only identifies the owner. Per-frame updates run first, lower priority first (equal
// priorities in scheduling order), then timers in scheduling order.
//
// Timing: a timer fires at most once per tick. Its schedule is a fixed grid (delay, then
// every interval after it) measured on the summed tick times, so it never drifts; when one
// tick spans several grid points they merge into one call. The argument passed is the
// time since the previous call (or since scheduling). A timer with interval 0 fires every
// tick. Sums within 1 microsecond of a grid point count as reaching it, so float ticks
// (ten ticks of 0.1 s) land on the expected tick.
//
// (Un)scheduling from inside a callback is safe: a removed callback is not called again,
// even later in the same tick; a callback added during a tick first runs in the next one.
// Pause state belongs to a target while it has callbacks: `paused` given when a target's
// first callback is scheduled sets it, pause/resumeTarget change it.
// Owned by the director (and retained by nodes); main thread only.
class Scheduler : public Ref {
 public:
  using Callback = std::function<void(float)>;
  static constexpr unsigned kRepeatForever = 0xffffffffu;

  static RefPtr<Scheduler> create() { return RefPtr<Scheduler>::adopt(new Scheduler()); }
  ~Scheduler() override;

  void scheduleUpdate(const void* target, int priority, Callback fn, bool paused);
  void unscheduleUpdate(const void* target);
  bool isUpdateScheduled(const void* target) const;

  // First call after `delay` (or after `interval` when the delay is 0), then every
  // `interval`; `repeat` further calls after the first. Scheduling an existing key of the
  // target replaces it and restarts its timing.
  void schedule(Callback fn, const void* target, float interval, unsigned repeat, float delay, bool paused,
                const std::string& key);
  void schedule(Callback fn, const void* target, float interval, bool paused, const std::string& key) {
    schedule(std::move(fn), target, interval, kRepeatForever, 0.0f, paused, key);
  }
  void scheduleOnce(Callback fn, const void* target, float delay, bool paused, const std::string& key) {
    schedule(std::move(fn), target, 0.0f, 0, delay, paused, key);
  }
  void unschedule(const std::string& key, const void* target);
  bool isScheduled(const std::string& key, const void* target) const;

  void unscheduleAllForTarget(const void* target);
  void unscheduleAll();

  void pauseTarget(const void* target);
  void resumeTarget(const void* target);
  bool isTargetPaused(const void* target) const;

  void update(float dt);

  std::size_t callbackCount() const;

 private:
  struct TargetState;
  struct Timer {
    const void* target = nullptr;
    std::string key;
    Callback fn;
    std::shared_ptr<TargetState> state;
    bool isUpdate = false;
    int priority = 0;
    std::uint64_t seq = 0;
    double interval = 0.0;
    double delay = 0.0;
    unsigned repeat = 0;
    unsigned calls = 0;
    bool delayPending = false;
    double phase = 0.0;         // time since the last grid point
    double sinceLastCall = 0.0;
    bool dead = false;
  };
  struct TargetState {
    bool paused = false;
    std::shared_ptr<Timer> update;
    std::vector<std::shared_ptr<Timer>> timers;
  };

  Scheduler() = default;

  std::shared_ptr<TargetState> stateFor(const void* target, bool paused);
  void kill(std::shared_ptr<Timer> t);  // by value: callers pass elements of vectors it edits
  void forgetIfEmpty(const void* target);
  void advance(const std::shared_ptr<Timer>& t, double dt);
  void fire(const std::shared_ptr<Timer>& t);
  void mergePendingAndSweep();
  void insertUpdate(const std::shared_ptr<Timer>& t);

  std::unordered_map<const void*, std::shared_ptr<TargetState>> targets_;
  std::vector<std::shared_ptr<Timer>> updates_;
  std::vector<std::shared_ptr<Timer>> timers_;
  std::vector<std::shared_ptr<Timer>> pending_;
  std::uint64_t nextSeq_ = 0;
  std::size_t deadCount_ = 0;
  bool updating_ = false;
};

}  // namespace engine
