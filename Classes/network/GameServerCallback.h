#pragma once

#include <functional>
#include <utility>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

// The caller's side of one game-server request: the target object and its member callback
// taking one engine object. Attached to the HTTP request as its user data (only when both
// are given) and read again when the answer arrives. The target is retained, so it lives
// until its answer has been handled or dropped. Main thread.
class GameServerCallback : public engine::Ref {
 public:
  // Called with the target as receiver and the answer's object (may be null).
  using Function = std::function<void(engine::Ref* target, engine::Ref* argument)>;

  // Wraps a member function `void T::f(engine::Ref*)` of the target's class.
  template <typename T>
  static Function member(void (T::*method)(engine::Ref*)) {
    return [method](engine::Ref* target, engine::Ref* argument) { (static_cast<T*>(target)->*method)(argument); };
  }

  static engine::RefPtr<GameServerCallback> create(engine::Ref* target, Function function) {
    return engine::RefPtr<GameServerCallback>::adopt(new GameServerCallback(target, std::move(function)));
  }

  engine::Ref* getTarget() const { return target_.get(); }
  const Function& getFunction() const { return function_; }

 private:
  GameServerCallback(engine::Ref* target, Function function) : target_(target), function_(std::move(function)) {}

  engine::RefPtr<engine::Ref> target_;
  Function function_;
};
